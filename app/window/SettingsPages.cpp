#include "app/window/SettingsPages.h"

#include "app/dashboardview/DashboardView.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "app/settings/AboutPage.h"
#include "app/settings/LayoutPage.h"
#include "app/settings/LogsPage.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/DefaultsPage.h"
#include "app/settings/NmeaPage.h"
#include "app/settings/PathsPage.h"
#include "app/window/LayoutFileCommands.h"
#include "app/core/ReceiverLink.h"
#include "app/settings/SettingsSheetActions.h"
#include "app/files/SystemSettingsFile.h"
#include "app/dashboardview/ToolBarIcons.h"
#include "dashboard/CounterCommands.h"
#include "dashboard/FieldPool.h"
#include "dashboard/MeaningId.h"
#include "dashboard/UnitSystems.h"
#include "resources/StringCatalogue.h"

#include <QAction>

namespace korv {

SettingsPages::SettingsPages(Parts parts) : parts_(std::make_shared<const Parts>(std::move(parts))) {}

SettingsSheet::PageMaker SettingsPages::maker(std::shared_ptr<SettingsPages> pages, SettingsSheet::PageMaker next) {
    return [pages, next](SettingsSheet::Page page, QWidget* sheet) -> QWidget* {
        if (QWidget* made = pages->make(page, sheet))
            return made;
        return next ? next(page, sheet) : nullptr;
    };
}

QWidget* SettingsPages::make(SettingsSheet::Page page, QWidget* sheet) {
    SettingsSheet* owner = qobject_cast<SettingsSheet*>(sheet);
    QWidget* made = nullptr;
    switch (page) {
    case SettingsSheet::General:
        made = general(owner);
        break;
    case SettingsSheet::Layout:
        made = layout(owner);
        break;
    case SettingsSheet::Logs:
        made = logs();
        break;
    case SettingsSheet::Nmea:
        made = nmea();
        break;
    case SettingsSheet::Paths:
        made = paths();
        break;
    case SettingsSheet::Defaults:
        made = defaults();
        break;
    case SettingsSheet::About:
        made = new AboutPage;
        break;
    default:
        return nullptr;
    }
    made->setParent(sheet);
    return made;
}

void SettingsPages::markModified(const Parts& parts) {
    if (parts.settingsFile)
        parts.settingsFile->setModified();
}

void SettingsPages::applyLanguage(const Parts& parts, int language) {
    StringCatalogue::setLanguage(language);
    if (parts.frame)
        parts.frame->applyLanguage();
}

void SettingsPages::setDayMode(const Parts& parts, bool day) {
    if (parts.frame && parts.frame->modes().dayMode() != day)
        parts.frame->toggleDayNight();
}

void SettingsPages::showDayPicture(const Parts& parts, bool day) {
    if (!parts.frame)
        return;
    if (QAction* button = parts.frame->action(MainWindow::kDayNight))
        button->setIcon(ToolBarIcons::icon(day ? ToolBarIcons::Picture::Moon : ToolBarIcons::Picture::Sun));
}

// A new layout document resets the receiver link, which detaches the receiver; start-up
// connects it again afterwards, and so does the Layout page, keeping the shown position.
void SettingsPages::reconnectReceiver(const Parts& parts) {
    const GPSInfo copy = parts.record;
    const GeneralSettings& g = parts.settings.general;
    if (parts.link.connectPort(g.portName, static_cast<uint32_t>(g.baudRate)))
        parts.record = copy;
}

// After "New" or "Open...": the switches kept outside the settings record follow it.
void SettingsPages::afterSettingsReplaced(const Parts& parts) {
    if (parts.commands)
        parts.commands->setConfirmResets(parts.settings.general.confirmResets != 0);
    applyLanguage(parts, static_cast<int>(StringCatalogue::language()));
    setDayMode(parts, parts.settings.general.dayMode != 0);
    if (parts.refreshAllMeanings)
        parts.refreshAllMeanings();
}

QWidget* SettingsPages::general(SettingsSheet* sheet) {
    const Shared parts = parts_;
    GeneralPageModel::Hooks hooks;
    hooks.refreshAllMeanings = parts->refreshAllMeanings;
    hooks.markModified = [parts] { markModified(*parts); };
    hooks.applyLanguage = [parts](Language l) { applyLanguage(*parts, static_cast<int>(l)); };
    hooks.showDayPicture = [parts](bool day) { showDayPicture(*parts, day); };
    hooks.setDayMode = [parts](bool day) { setDayMode(*parts, day); };
    hooks.openNmeaPage = [sheet] {
        if (sheet)
            sheet->selectPage(SettingsSheet::Nmea);
    };
    if (FieldPool* pool = parts->pool) {
        hooks.unitSystem = [pool] {
            const std::optional<UnitSystems::System> system = UnitSystems::common(*pool);
            return system ? static_cast<int>(*system) + 1 : 0;
        };
        hooks.setUnitSystem = [parts, pool](int choice) {
            const auto system = static_cast<UnitSystems::System>(choice - 1);
            UnitSystems::apply(system, parts->meaningDefaults);
            UnitSystems::apply(system, *pool);
        };
    }
    auto model = std::make_unique<GeneralPageModel>(parts->settings.general, parts->link, parts->record,
                                                    std::move(hooks));
    return new GeneralPage(std::move(model));
}

QWidget* SettingsPages::layout(SettingsSheet* sheet) {
    const Shared parts = parts_;
    LayoutPageModel::Actions a;
    if (parts->document) {
        auto files = std::make_shared<LayoutFileCommands>(*parts->document, parts->chooser);
        a.defaultLayout = [files, parts] {
            if (!files->newLayout())
                return false;
            reconnectReceiver(*parts);
            return true;
        };
        a.openLayout = [files] { files->open(); };
        a.saveLayout = [files] { files->save(); };
        a.saveLayoutAs = [files] { files->saveAs(); };
    }
    if (SystemSettingsFile* file = parts->settingsFile) {
        a.newSettings = [parts, file] {
            file->restoreDefaults();
            afterSettingsReplaced(*parts);
        };
        a.openSettings = [parts, file] {
            if (!file->open())
                return false;
            afterSettingsReplaced(*parts);
            return true;
        };
        a.saveSettings = [file] { file->save(); };
        a.saveSettingsAs = [file] { file->saveAs(); };
    }
    a.markModified = [parts] { markModified(*parts); };
    a.dismissSheet = [sheet] {
        if (sheet)
            SettingsSheetActions::dismiss(*sheet);
    };
    auto model = std::make_unique<LayoutPageModel>(parts->settings.general, parts->commands, std::move(a));
    return new LayoutPage(std::move(model));
}

QWidget* SettingsPages::logs() {
    const Shared parts = parts_;
    auto model = std::make_unique<LogsPageModel>(parts->settings.csvLogs, parts->prompter,
                                                 [parts] { markModified(*parts); });
    return new LogsPage(std::move(model));
}

QWidget* SettingsPages::nmea() {
    auto model = std::make_unique<NmeaPageModel>(parts_->settings.general, parts_->link, parts_->prompter,
                                                 parts_->chooser);
    return new NmeaPage(std::move(model));
}

QWidget* SettingsPages::paths() {
    const Shared parts = parts_;
    PathsPageModel::Hooks hooks;
    hooks.reopenCsvLogs = parts->reopenCsvLogs;
    hooks.markModified = [parts] { markModified(*parts); };
    auto model = std::make_unique<PathsPageModel>(parts->settings.folders, parts->prompter, parts->chooser,
                                                  std::move(hooks));
    return new PathsPage(std::move(model));
}

QWidget* SettingsPages::defaults() {
    const Shared parts = parts_;
    auto model = std::make_unique<DefaultsPageModel>(parts->meaningDefaults, [parts] { markModified(*parts); });
    return new DefaultsPage(std::move(model));
}

SettingsSheet::PageMaker SettingsPages::forProgram(KorvantixApp& app, Prompter& prompter, FileChooser& chooser,
                                            SettingsSheet::PageMaker next) {
    DashboardView* view = app.view();
    Parts parts{app.settings(), ReceiverLink::instance(), *app.record(), app.meaningDefaults(), prompter, chooser};
    parts.commands = view ? &view->model().commands() : nullptr;
    parts.pool = view ? &view->model().pool() : nullptr;
    parts.settingsFile = app.settingsFile();
    parts.document = app.document();
    parts.frame = app.frame();
    if (Recorders* recorders = app.recorders())
        parts.reopenCsvLogs = [recorders](const QString& folder) { recorders->logs().openAll(folder); };
    if (view) {
        parts.refreshAllMeanings = [view] {
            for (int32_t meaning = 0; meaning < MeaningId::kCount; ++meaning)
                view->model().counters().refresh(meaning);
            view->canvas().renderAll();
        };
    }
    return maker(std::make_shared<SettingsPages>(std::move(parts)), std::move(next));
}

} // namespace korv
