#pragma once

#include "dashboard/ForwardingHooks.h"

namespace korv {

class FieldOptions;

// Field hooks with the option commands plugged in: a field command goes to the options first
// and, when it is none of theirs, on to the next hooks; everything else goes on unchanged.
class OptionHooks : public ForwardingHooks {
public:
    explicit OptionHooks(FieldOptions& options, FieldHooks* next = nullptr)
        : ForwardingHooks(next), options_(options) {}

    bool handleFieldCommand(Field& field, int32_t command) override;

private:
    FieldOptions& options_;
};

} // namespace korv
