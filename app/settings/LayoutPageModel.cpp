/*
 * Passes the page's buttons on to the callbacks it was built with, and keeps two switches as a
 * working copy of the general settings. show() loads the copy and accept() writes it back, so a
 * switch changed in between leaves the settings record as it was.
 */
#include "app/settings/LayoutPageModel.h"

#include "dashboard/CounterCommands.h"

namespace korv {

namespace {

void call(const std::function<void()>& f) {
    if (f)
        f();
}

} // namespace

LayoutPageModel::LayoutPageModel(GeneralSettings& general, CounterCommands* commands, Actions actions)
    : general_(general), commands_(commands), actions_(std::move(actions)) {
    show();
}

void LayoutPageModel::show() {
    confirmResets_ = general_.confirmResets != 0;
    fieldEditing_ = general_.fieldEditingPermitted != 0;
}

void LayoutPageModel::defaultLayout() {
    // A missing callback counts as a yes here; one that returns false ends the command before
    // anything is marked modified or the sheet goes.
    if (actions_.defaultLayout && !actions_.defaultLayout())
        return;
    call(actions_.markModified);
    call(actions_.dismissSheet);
}

void LayoutPageModel::openLayout() { call(actions_.openLayout); }

void LayoutPageModel::saveLayout() { call(actions_.saveLayout); }

void LayoutPageModel::saveLayoutAs() { call(actions_.saveLayoutAs); }

void LayoutPageModel::newSettings() {
    call(actions_.newSettings);
    call(actions_.markModified);
    call(actions_.dismissSheet);
}

void LayoutPageModel::openSettings() {
    // Unlike in defaultLayout(), a missing callback counts as a no, and the sheet stays.
    if (actions_.openSettings && actions_.openSettings())
        call(actions_.dismissSheet);
}

void LayoutPageModel::saveSettings() { call(actions_.saveSettings); }

void LayoutPageModel::saveSettingsAs() { call(actions_.saveSettingsAs); }

void LayoutPageModel::accept() {
    // show() takes any nonzero value as on, but only 1 or 0 is written back.
    general_.confirmResets = confirmResets_ ? 1 : 0;
    general_.fieldEditingPermitted = fieldEditing_ ? 1 : 0;
    if (commands_)
        commands_->setConfirmResets(confirmResets_);
}

} // namespace korv
