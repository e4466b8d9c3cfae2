#pragma once

#include "dashboard/CField.h"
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
    CField& field(std::size_t index) { return *fields_.at(index); }
    const CField& field(std::size_t index) const { return *fields_.at(index); }

    // False, with the field unchanged, for a meaning outside -1..61. Without a state to copy
    // the state is initialised from the defaults and the field refreshed.
    bool bind(CField& field, int32_t meaningId, const Rect& cellRect,
              const FieldState* stateToCopy, int32_t displayMode, uint32_t tapCommand);
    void unbind(CField& field);
    // The empty look; the state is not touched.
    void resetField(CField& field);
    static bool canBeFullField(const CField& field);
    const std::vector<CField*>& fieldsOf(int32_t meaningId) const;

    // Change Meaning (MeaningId::None for "Empty Field"), and "Empty Button".
    void changeMeaning(CField& field, int32_t meaningId);
    void emptyButton(CField& field);
    // Records a tap command on the field and binds the action it stands for.
    void bindTapCommand(CField& field, int32_t command);

    bool handleCommand(CField& field, int32_t command);

    MeaningTable& meanings() { return meanings_; }
    const MeaningDefaults& defaults() const { return *defaults_; }
    void setDefaults(const MeaningDefaults& defaults) { defaults_ = &defaults; }
    FieldHooks& hooks() { return *hooks_; }
    void setHooks(FieldHooks* hooks) { hooks_ = hooks ? hooks : &noHooks_; }

private:
    void detach(CField& field);
    void sendTapCommand(CField& field, uint32_t command);

    MeaningTable& meanings_;
    const MeaningDefaults* defaults_;
    FieldHooks noHooks_;
    FieldHooks* hooks_;
    std::vector<std::unique_ptr<CField>> fields_;
};

} // namespace korv
