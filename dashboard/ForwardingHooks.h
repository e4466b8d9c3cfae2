#pragma once

#include "dashboard/FieldHooks.h"

namespace korv {

// Field hooks that hand every call on to the next hooks of a chain (none: nothing happens).
// A part that plugs into the chain derives from it and overrides only what it takes over.
class ForwardingHooks : public FieldHooks {
public:
    explicit ForwardingHooks(FieldHooks* next = nullptr) : next_(next ? next : &none_) {}

    void setNext(FieldHooks* next) { next_ = next ? next : &none_; }
    FieldHooks& next() { return *next_; }

    void rebuildFonts(Field& field) override { next_->rebuildFonts(field); }
    void refreshField(Field& field) override { next_->refreshField(field); }
    void refreshMeaning(int32_t meaningId) override { next_->refreshMeaning(meaningId); }
    void redrawTravelFields() override { next_->redrawTravelFields(); }
    void invalidate(Field& field) override { next_->invalidate(field); }
    void setModified() override { next_->setModified(); }
    TapAction tapActionFor(Field& field, int32_t command) override {
        return next_->tapActionFor(field, command);
    }
    bool handleFieldCommand(Field& field, int32_t command) override {
        return next_->handleFieldCommand(field, command);
    }

private:
    FieldHooks none_;
    FieldHooks* next_;
};

} // namespace korv
