/*
 * Owns a fixed set of fields and keeps each field in step with the list of fields its meaning
 * holds. bind enters a field in a list, detach takes it out, and changeMeaning runs unbind and
 * bind in turn; handleCommand maps menu commands onto these and passes the rest to the hooks. The
 * lists hold plain pointers, so a field must leave its old list before it gets another meaning.
 */
#include "dashboard/FieldPool.h"

#include "dashboard/FieldCommands.h"
#include "dashboard/MeaningId.h"

#include <algorithm>
#include <array>

namespace korv {

namespace {

const Rect kEmptyDesign{0, 0, 80, 45};

// Meanings whose layout does not scale up to a whole field.
constexpr std::array<int32_t, 18> kNeverFull = {
    MeaningId::Coordinates,       MeaningId::TimeAndDate,        MeaningId::GpsTimeAndDate,
    MeaningId::ResetAverageSpeed, MeaningId::ResetOdometer,      MeaningId::ResetAverageWithStops,
    MeaningId::ResetTravelTime,   MeaningId::ResetTimeToAccel,   MeaningId::ResetMinTimeToAccel,
    MeaningId::ResetMinTravelTime, MeaningId::ResetMaxSpeed,     MeaningId::ResetMaxAltitude,
    MeaningId::Waypoint,          MeaningId::CourseCompass,      MeaningId::AddWaypoint,
    MeaningId::FlatCompass,       MeaningId::Track,              MeaningId::UnionInformation,
};

} // namespace

FieldPool::FieldPool(std::size_t size, MeaningTable& meanings, const MeaningDefaults& defaults,
                     FieldHooks* hooks)
    : meanings_(meanings), defaults_(&defaults), hooks_(hooks ? hooks : &noHooks_) {
    fields_.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Each field is allocated separately so that its address stays fixed while meaning lists
        // point to it.
        fields_.push_back(std::make_unique<Field>(*this, i));
        resetField(*fields_.back());
    }
}

// The meaning table is not owned and must still exist here, as its lists are cleared of pointers
// to fields about to be destroyed.
FieldPool::~FieldPool() {
    for (const auto& f : fields_)
        detach(*f);
}

// Leaves field.meaning set and does nothing when the field is not in the list, so calling it twice
// is harmless; bind after unbind does just that.
void FieldPool::detach(Field& field) {
    if (!field.meaning)
        return;
    auto& list = field.meaning->fields;
    list.erase(std::remove(list.begin(), list.end(), &field), list.end());
}

void FieldPool::resetField(Field& f) {
    detach(f); // a field without a meaning must not stay in a meaning's list
    f.nameEnglish.clear();
    f.nameRussian.clear();
    f.valueFontHeight = Field::kEmptyValueFontHeight;
    f.captionFontHeight = Field::kEmptyCaptionFontHeight;
    f.designRect = kEmptyDesign;
    // Cleared only after detach, which finds the list through this pointer.
    f.meaning = nullptr;
    f.meaningId = MeaningId::None;
    f.inUse = 0;
}

bool FieldPool::canBeFullField(const Field& f) {
    if (!f.meaning || f.meaningId == MeaningId::None)
        return false;
    return std::find(kNeverFull.begin(), kNeverFull.end(), f.meaningId) == kNeverFull.end();
}

const std::vector<Field*>& FieldPool::fieldsOf(int32_t meaningId) const {
    return meanings_.fieldsOf(meaningId);
}

void FieldPool::sendTapCommand(Field& f, uint32_t command) {
    // The number is kept even when it is not dispatched, and the old action is dropped first so
    // that it cannot outlive its command.
    f.tapCommand = command;
    f.tapAction = {};
    // Only commands that bind tap actions are dispatched: a damaged layout must not make a
    // field change its own meaning in the middle of being bound.
    const auto asCommand = static_cast<int32_t>(command);
    if (command != 0 && FieldCommands::isTapBinding(asCommand))
        bindTapCommand(f, asCommand);
}

void FieldPool::bindTapCommand(Field& f, int32_t command) {
    f.tapCommand = static_cast<uint32_t>(command);
    f.tapAction = command == FieldCommands::kNoTapAction ? TapAction{}
                                                         : hooks_->tapActionFor(f, command);
    hooks_->setModified();
}

bool FieldPool::bind(Field& f, int32_t meaningId, const Rect& cellRect,
                     const FieldState* stateToCopy, int32_t displayMode, uint32_t tapCommand) {
    // Refused before anything is touched, so on false the field is as it was.
    if (meaningId < MeaningId::None || meaningId >= MeaningId::kCount)
        return false;
    f.pressed = 0;
    if (meaningId == MeaningId::None) {
        resetField(f);
        f.cellRect = cellRect;
        f.displayMode = Field::kNormal;
        hooks_->rebuildFonts(f);
        // Must follow resetField, which sets inUse to 0: an empty field placed in a cell is still
        // in use. stateToCopy is ignored on this path.
        f.inUse = 1;
        sendTapCommand(f, tapCommand);
        return true;
    }

    Meaning& m = meanings_.meaning(meaningId);
    detach(f); // callers unbind first; a field must never be in two lists
    // Meaning and number must be set before canBeFullField reads them below, and the font heights,
    // rectangle and mode before rebuildFonts is called.
    f.meaning = &m;
    f.meaningId = meaningId;
    f.valueFontHeight = m.valueFontHeight;
    f.captionFontHeight = m.captionFontHeight;
    f.designRect = m.designRect;
    f.nameEnglish = m.nameEnglish;
    f.nameRussian = m.nameRussian;
    f.cellRect = cellRect;
    // Full field only where the meaning allows it; anything else shows normally.
    f.displayMode = (displayMode == Field::kFullField && canBeFullField(f)) ? Field::kFullField
                                                                              : Field::kNormal;
    hooks_->rebuildFonts(f);
    m.fields.push_back(&f);
    f.inUse = 1;
    sendTapCommand(f, tapCommand);
    // A copied state is taken over as it is, without a refresh; otherwise the meaning's defaults
    // are applied first and the value is then refreshed from them.
    if (stateToCopy) {
        f.state = *stateToCopy;
    } else {
        defaults_->applyTo(f.state, meaningId);
        hooks_->refreshField(f);
    }
    return true;
}

// meaning and meaningId stay set although the field has left the list, so until the next bind they
// do not prove membership.
void FieldPool::unbind(Field& f) {
    f.inUse = 0;
    f.state.valueText.clear();
    if (f.meaning && f.meaningId != MeaningId::None)
        detach(f);
}

void FieldPool::changeMeaning(Field& f, int32_t meaningId) {
    // Tested before unbind, because bind would refuse the number and leave the field unbound.
    if (meaningId < MeaningId::None || meaningId >= MeaningId::kCount)
        return;
    unbind(f);
    // The field keeps its cell but loses full-field display and its tap action. Passing its own
    // cellRect by reference works because bind changes it only by assigning it to itself.
    bind(f, meaningId, f.cellRect, nullptr, Field::kNormal, FieldCommands::kNoTapAction);
    hooks_->setModified();
    if (meaningId != MeaningId::None)
        hooks_->refreshMeaning(meaningId);
    hooks_->invalidate(f);
    if (meaningId == MeaningId::TravelTime)
        hooks_->redrawTravelFields();
}

void FieldPool::emptyButton(Field& f) {
    bindTapCommand(f, FieldCommands::kNoTapAction);
    changeMeaning(f, MeaningId::None);
}

bool FieldPool::handleCommand(Field& f, int32_t command) {
    if (command == FieldCommands::kEmptyField) {
        changeMeaning(f, MeaningId::None);
        return true;
    }
    if (command == FieldCommands::kEmptyButton) {
        emptyButton(f);
        return true;
    }
    const int32_t selected = MeaningTable::meaningForSelectCommand(command);
    if (selected != MeaningId::None) {
        changeMeaning(f, selected);
        // Bound after changeMeaning, which has just removed the tap action; 0 means the meaning
        // brings no tap command of its own.
        if (const int32_t tap = FieldCommands::buttonTapCommand(selected))
            bindTapCommand(f, tap);
        return true;
    }
    if (FieldCommands::isTapBinding(command)) {
        bindTapCommand(f, command);
        return true;
    }
    return hooks_->handleFieldCommand(f, command);
}

} // namespace korv
