#pragma once

#include "dashboard/Field.h"
#include "dashboard/FieldHooks.h"
#include "dashboard/FieldState.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningTable.h"
#include "dashboard/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace korv {

// All fields of the dashboard, allocated together (one per grid cell) and addressed by their
// index, which is their order in the layout file. A field is spare (not in use), empty (in use
// without a meaning) or bound to a meaning, and then it is in that meaning's list.
class FieldPool {
public:
    // The table and the defaults must outlive the pool; hooks may be null (nothing around).
    FieldPool(std::size_t size, MeaningTable& meanings, const MeaningDefaults& defaults,
              FieldHooks* hooks = nullptr);
    ~FieldPool();
    FieldPool(const FieldPool&) = delete;
    FieldPool& operator=(const FieldPool&) = delete;

    std::size_t size() const { return fields_.size(); }
    Field& field(std::size_t index) { return *fields_.at(index); }
    const Field& field(std::size_t index) const { return *fields_.at(index); }

    // False, with the field unchanged, for a meaning outside -1..61. Without a state to copy
    // the state is initialised from the defaults and the field refreshed.
    bool bind(Field& field, int32_t meaningId, const Rect& cellRect,
              const FieldState* stateToCopy, int32_t displayMode, uint32_t tapCommand);
    void unbind(Field& field);
    // The empty look; the state is not touched.
    void resetField(Field& field);
    static bool canBeFullField(const Field& field);
    const std::vector<Field*>& fieldsOf(int32_t meaningId) const;

    // Change Meaning (MeaningId::None for "Empty Field"), and "Empty Button".
    void changeMeaning(Field& field, int32_t meaningId);
    void emptyButton(Field& field);
    // Records a tap command on the field and binds the action it stands for.
    void bindTapCommand(Field& field, int32_t command);

    bool handleCommand(Field& field, int32_t command);

    MeaningTable& meanings() { return meanings_; }
    const MeaningDefaults& defaults() const { return *defaults_; }
    void setDefaults(const MeaningDefaults& defaults) { defaults_ = &defaults; }
    FieldHooks& hooks() { return *hooks_; }
    void setHooks(FieldHooks* hooks) { hooks_ = hooks ? hooks : &noHooks_; }

private:
    void detach(Field& field);
    void sendTapCommand(Field& field, uint32_t command);

    MeaningTable& meanings_;
    const MeaningDefaults* defaults_;
    FieldHooks noHooks_;
    FieldHooks* hooks_;
    std::vector<std::unique_ptr<Field>> fields_;
};

} // namespace korv
