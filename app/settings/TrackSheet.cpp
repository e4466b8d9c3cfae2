/*
 * Runs the track sheet modally and remembers it while it is open, so that a second request made
 * from within its event loop raises it and gets -1.
 */
#include "app/settings/TrackSheet.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QPointer>

namespace korv {

namespace {

QPointer<SettingsSheet>& openSheet() {
    static QPointer<SettingsSheet> sheet;
    return sheet;
}

} // namespace

SettingsSheet* TrackSheet::current() { return openSheet().data(); }

int TrackSheet::open(int startPage, const SettingsSheet::PageMaker& maker, QWidget* parent) {
    if (SettingsSheet* shown = current()) {
        shown->raise();
        shown->activateWindow();
        return -1;
    }
    SettingsSheet sheet(maker, str::TrSheetCaption, PageCount, parent);
    // Registered before exec, because current() must find the sheet during it.
    openSheet() = &sheet;
    sheet.selectPage(startPage);
    const int result = sheet.exec();
    openSheet() = nullptr;
    return result;
}

} // namespace korv
