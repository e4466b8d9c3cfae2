#pragma once

#include <cstdint>
#include <functional>

namespace korv {

class Field;

using TapAction = std::function<void()>;

// What binding and the field commands need from the parts around the field model: the view
// that lays out and draws fields, the counters that refresh them, the document's modified
// flag, and the owners of the tap actions and option commands. Every operation does nothing
// here; each of those parts overrides its own.
class FieldHooks {
public:
    virtual ~FieldHooks() = default;

    // Fonts and offsets for the field's cell and display mode.
    virtual void rebuildFonts(Field&) {}
    // Recompute and draw this field alone.
    virtual void refreshField(Field&) {}
    // Recompute and draw every field of the meaning, in binding order.
    virtual void refreshMeaning(int32_t /*meaningId*/) {}
    // Redraw every travel field so that its caption follows its target.
    virtual void redrawTravelFields() {}
    // Redraw the field's cell.
    virtual void invalidate(Field&) {}
    virtual void setModified() {}
    // The action that a tap-binding command binds to the field; none when it has none.
    virtual TapAction tapActionFor(Field&, int32_t /*command*/) { return {}; }
    // Any other command sent to a field (units, options, counters); true when handled.
    virtual bool handleFieldCommand(Field&, int32_t /*command*/) { return false; }
};

} // namespace korv
