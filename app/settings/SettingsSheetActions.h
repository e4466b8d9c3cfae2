#pragma once

namespace korv {

class SettingsSheet;
class SettingsPage;

enum class SheetAction { Ok, Cancel, Apply };

// What a page's own "Ok", "Cancel" and "Apply" do to the whole sheet: Ok and Apply store
// every page (a page that refuses is shown and the sheet stays); Ok then closes the sheet;
// Cancel tells every page and closes it storing nothing more. A page outside a sheet acts
// on itself alone.
class SettingsSheetActions {
public:
    // False when a page refused.
    static bool run(SettingsPage& from, SheetAction action);
    // The sheet goes as by Cancel.
    static void dismiss(SettingsSheet& sheet);
};

} // namespace korv
