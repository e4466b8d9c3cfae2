#pragma once

#include "app/files/SystemSettings.h"

#include <functional>

namespace korv {

class CounterCommands;

// The Layout page (dialog 170) without its window: the layout-file and settings-file commands,
// which act at once, and the reset-confirmation and field-editing switches, stored at Ok or
// Apply.
class LayoutPageModel {
public:
    struct Actions {
        // fl-files: a new layout document with the default layout (false when the user kept
        // the old one); open, save, save as.
        std::function<bool()> defaultLayout;
        std::function<void()> openLayout;
        std::function<void()> saveLayout;
        std::function<void()> saveLayoutAs;
        // set-files: the factory defaults; open (true when a file was loaded); save, save as.
        std::function<void()> newSettings;
        std::function<bool()> openSettings;
        std::function<void()> saveSettings;
        std::function<void()> saveSettingsAs;
        // The sheet goes as by its Cancel.
        std::function<void()> dismissSheet;
        std::function<void()> markModified;
    };

    // The commands may be null: then only the settings record holds the switch.
    LayoutPageModel(GeneralSettings& general, CounterCommands* commands, Actions actions);

    void show();
    bool confirmResets() const { return confirmResets_; }
    bool fieldEditing() const { return fieldEditing_; }
    void setConfirmResets(bool on) { confirmResets_ = on; }
    void setFieldEditing(bool on) { fieldEditing_ = on; }

    void defaultLayout();
    void openLayout();
    void saveLayout();
    void saveLayoutAs();
    void newSettings();
    void openSettings();
    void saveSettings();
    void saveSettingsAs();

    // Ok or Apply.
    void accept();

private:
    GeneralSettings& general_;
    CounterCommands* commands_;
    Actions actions_;
    bool confirmResets_ = true;
    bool fieldEditing_ = true;
};

} // namespace korv
