#pragma once

namespace korv {

class SettingsSheet;
class SettingsPage;

enum class SheetAction { Ok, Cancel, Apply };

// What a page's own "Ok", "Cancel" and "Apply" do to the whole sheet: Ok and Apply check every
// visited page and only when none refuses store them all (a page that refuses is shown, the
// sheet stays and no page has stored anything); Ok then closes the sheet;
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
