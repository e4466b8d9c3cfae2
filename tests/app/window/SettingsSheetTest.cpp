// The settings sheet with the pages of the application core and the dashboard: their order
// and captions, each page's Ok, Cancel and Apply acting on the whole sheet, the pages fitting a
// 240-pixel-wide screen in both languages, and a user's round trip through the program.

#include "app/window/LayoutDocument.h"
#include "app/dashboardview/DashboardView.h"
#include "app/window/KorvantixApp.h"
#include "app/window/MainWindow.h"
#include "app/settings/LayoutPage.h"
#include "app/settings/GeneralPage.h"
#include "app/settings/DefaultsPage.h"
#include "app/settings/NmeaPage.h"
#include "app/settings/PathsPage.h"
#include "app/settings/SettingsSheet.h"
#include "app/files/Registry.h"
#include "app/window/SettingsPages.h"
#include "app/files/SystemSettingsFile.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningDefaults.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"
#include "resources/StringId.h"

#include "app/support/PageTestSupport.h"
#include "app/support/XvfbRun.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolBar>

#include <memory>

namespace {

using korv::SettingsSheet;
using korv::Language;
using korv::SettingsPages;
using korv::StringCatalogue;

// Builds the sheet from the real pages over settings, defaults and a link owned by the test,
// without a whole program around it. The tests act on the widgets and then read these members to
// see what the sheet stored.
class SettingsSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        lib.link.setRecordingPath(lib.home.documents("NMEALogWrite.nm"));
        // The folder has to exist, because the Paths page refuses one that is not found;
        // OkWithAFolderNotFoundStaysOnThePathsPage later changes to it.
        QDir().mkpath(lib.home.path("Logs"));
        settings.folders.customLogsFolder = lib.home.documents();
        settings.folders.waypointsFolder = lib.home.documents();
    }
    // The language is shared by the whole process, so a test that leaves it Russian would change
    // the captions the next one sees.
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }

    // Returns a sheet that is already on the screen, which the visibility checks and the mouse
    // clicks of the tests rely on. Values the pages should show from the beginning are put into
    // the settings before this call.
    std::unique_ptr<SettingsSheet> sheet(QSize size = {240, 294}) {
        SettingsPages::Parts parts(settings, lib.link, lib.record(), defaults, prompter, chooser);
        // Stands in for the reopening of the CSV logs and only notes the folder, so a test can
        // check both that it was asked for and how often.
        parts.reopenCsvLogs = [this](const QString& folder) { reopened << folder; };
        auto made = std::make_unique<SettingsSheet>(SettingsPages::maker(std::make_shared<SettingsPages>(parts)));
        made->resize(size);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        return made;
    }
    // Looks the page up by its type among the sheet's children. findChild() gives null when there
    // is no such child, and the callers use the result unchecked, so the page must already be
    // there.
    template <class Page>
    Page* page(SettingsSheet& s) {
        return s.findChild<Page*>();
    }
    // The rest threshold 5 minutes, no reset questions, Russian; the General page shown last.
    void changeThreePages(SettingsSheet& s) {
        s.selectPage(SettingsSheet::Defaults);
        // Entry 0 is the 5 minutes: an applied sheet stores 5 * 60 = 300 seconds in place of the
        // 1800 that a cancelled one leaves.
        pagetest::chooseEntry(page<korv::DefaultsPage>(s)->findChild<QComboBox*>("restList"), 0);
        s.selectPage(SettingsSheet::Layout);
        // A tap toggles the box, so this means "no questions" only because the settings start with
        // confirmResets at 1.
        pagetest::tap(page<korv::LayoutPage>(s)->findChild<QCheckBox*>("confirmResetsBox"));
        s.selectPage(SettingsSheet::General);
        pagetest::tap(page<korv::GeneralPage>(s)->findChild<QRadioButton*>("russian"));
    }

    pagetest::LibraryState lib;
    korv::SystemSettings settings;
    korv::MeaningDefaults defaults;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    QStringList reopened;
};

TEST_F(SettingsSheetTest, PagesInTheirOrderWithCaptionsOfTheLanguage) {
    struct Case {
        Language language;
        const char* caption;
        QStringList tabs;
    };
    const Case cases[] = {
        {Language::English, "Settings", {"General", "Layout", "Logs", "NMEA", "Paths", "Defaults", "About"}},
        {Language::Russian, "Настройки", {"Общие", "Раскладка", "Логи", "NMEA", "Пути", "Умолчания", "О программе"}},
    };
    for (const Case& c : cases) {
        // Set before the sheet is made, so that this case checks captions built in the language.
        // The change of language on an open sheet is checked by
        // ApplyOnOnePageStoresEveryVisitedPage.
        StringCatalogue::setLanguage(c.language);
        auto s = sheet();
        EXPECT_EQ(s->windowTitle(), QString::fromUtf8(c.caption));
        auto* tabs = s->findChild<QTabWidget*>();
        ASSERT_TRUE(tabs);
        QStringList shown;
        for (int i = 0; i < tabs->count(); ++i)
            shown << tabs->tabText(i);
        EXPECT_EQ(shown, c.tabs);
        const int order[] = {SettingsSheet::General, SettingsSheet::Layout, SettingsSheet::Logs, SettingsSheet::Nmea,
                             SettingsSheet::Paths, SettingsSheet::Defaults, SettingsSheet::About};
        // Each identifier must lead to the page that reports the same identifier, which the tab
        // captions alone would not prove.
        for (int page : order) {
            SCOPED_TRACE(page);
            ASSERT_TRUE(s->selectPage(page));
            EXPECT_EQ(s->currentPage(), page);
            EXPECT_EQ(qobject_cast<korv::SettingsPage*>(tabs->currentWidget())->page(), page);
        }
    }
}

TEST_F(SettingsSheetTest, NmFileSettingsSwitchesToTheNmeaPage) {
    // The replay port is chosen before the pages are made, so the General page opens with it.
    settings.general.portName = korv::ReceiverLink::kReplayName;
    auto s = sheet();
    QTest::mouseClick(page<korv::GeneralPage>(*s)->findChild<QPushButton*>("nmFileSettings"), Qt::LeftButton);
    EXPECT_EQ(s->currentPage(), SettingsSheet::Nmea);
}

TEST_F(SettingsSheetTest, OkWithAFolderNotFoundStaysOnThePathsPage) {
    auto s = sheet();
    s->selectPage(SettingsSheet::Paths);
    auto* logs = page<korv::PathsPage>(*s)->findChild<QLineEdit*>("logsFolder");
    // With the old text selected, the typed keys replace it; otherwise they would be added to the
    // folder already shown.
    logs->selectAll();
    QTest::keyClicks(logs, lib.home.path("Docu.ments/"));
    // Ok is pressed on another page on purpose: the refusal then has to bring the Paths page to
    // the front, and that can be told from simply staying where one was.
    s->selectPage(SettingsSheet::General);
    QTest::mouseClick(page<korv::GeneralPage>(*s)->okButton(), Qt::LeftButton);

    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("The folder \"%1\" was not found.").arg(lib.home.path("Docu.ments/")));
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->currentPage(), SettingsSheet::Paths);
    // The refused Ok must leave the stored folder alone, although the edit line still shows the
    // wrong one.
    EXPECT_EQ(settings.folders.customLogsFolder, lib.home.documents());

    // The same sheet goes on after the refusal: a corrected folder is enough for Ok to pass.
    logs->selectAll();
    QTest::keyClicks(logs, lib.home.path("Logs/"));
    QTest::mouseClick(page<korv::PathsPage>(*s)->okButton(), Qt::LeftButton);
    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->result(), QDialog::Accepted);
    EXPECT_EQ(settings.folders.customLogsFolder, lib.home.path("Logs/"));
    // Exactly one entry: the refused Ok did not reopen the logs, the accepted one did so once and
    // with the new folder.
    EXPECT_EQ(reopened, QStringList{lib.home.path("Logs/")});
}

TEST_F(SettingsSheetTest, CancelOnAnyPageStoresNothingOfAnyPage) {
    auto s = sheet();
    changeThreePages(*s);
    QTest::mouseClick(page<korv::GeneralPage>(*s)->cancelButton(), Qt::LeftButton);

    EXPECT_FALSE(s->isVisible());
    EXPECT_EQ(s->result(), QDialog::Rejected);
    // The three values are those from before changeThreePages(): 1800 seconds, questions on,
    // English. Each belongs to a different page, so a page that stored its change too early is
    // found.
    EXPECT_EQ(defaults.restThreshold, 1800);
    EXPECT_EQ(settings.general.confirmResets, 1);
    EXPECT_EQ(StringCatalogue::language(), Language::English);
}

TEST_F(SettingsSheetTest, ApplyOnOnePageStoresEveryVisitedPage) {
    auto s = sheet();
    changeThreePages(*s);
    // Only the General page's button is pressed, yet the Defaults and Layout pages must store
    // their changes too.
    QTest::mouseClick(page<korv::GeneralPage>(*s)->applyButton(), Qt::LeftButton);

    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(defaults.restThreshold, 300);
    EXPECT_EQ(settings.general.confirmResets, 0);
    EXPECT_EQ(StringCatalogue::language(), Language::Russian);
    // The sheet stays open after Apply, so its title, tabs and buttons have to change language in
    // place. Texts from the sheet, the tab bar and the page are each looked at.
    EXPECT_EQ(s->windowTitle(), "Настройки");
    EXPECT_EQ(s->findChild<QTabWidget*>()->tabText(0), "Общие");
    EXPECT_EQ(page<korv::GeneralPage>(*s)->applyButton()->text(), "Применить");
    EXPECT_EQ(page<korv::GeneralPage>(*s)->findChild<QPushButton*>("resetGps")->text(), "Сбросить Показания GPS");
}

// Every widget a page shows lies inside its width and is at least as wide as it needs, so no
// text is cut off; the page scrolls down, never sideways.
void expectFits(QWidget* page, const QString& where) {
    SCOPED_TRACE(where.toStdString());
    auto* scroll = page->findChild<QScrollArea*>("pageScroll");
    ASSERT_TRUE(scroll);
    // The scrolled content is at least as wide as its minimum. Were that more than the viewport,
    // part of it could only be reached by scrolling sideways.
    EXPECT_LE(scroll->widget()->minimumSizeHint().width(), scroll->viewport()->width());
    for (QWidget* w : page->findChildren<QWidget*>()) {
        // Hidden widgets may have a place that was never laid out, and scroll bars belong to the
        // scroll area and not to the page's content.
        if (!w->isVisible() || qobject_cast<QScrollBar*>(w))
            continue;
        // The place is taken relative to the page, however deeply the widget is nested. Only left
        // and right are checked, since being below the visible part is allowed.
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        EXPECT_GE(r.left(), 0) << w->metaObject()->className() << " " << w->objectName().toStdString();
        // QRect::right() is left + width - 1, so a widget that fills a 240-pixel page from 0 has
        // its right edge at 239.
        EXPECT_LE(r.right(), page->width()) << w->metaObject()->className() << " " << w->objectName().toStdString();
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* push = qobject_cast<QPushButton*>(w);
        // A push button needs its text and a little bevel; others their own minimum.
        const int needed = push ? push->fontMetrics().horizontalAdvance(push->text()) + korv::CompactButton::padding(*push)
                                : w->minimumSizeHint().width();
        // Labels with word wrap are left out because they can take more lines instead of more
        // width. Check boxes and radio buttons are abstract buttons as well and are measured by
        // their minimum size.
        if ((label && !label->wordWrap()) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->width(), needed)
                << w->metaObject()->className() << " " << w->objectName().toStdString() << " "
                << (label ? label->text() : qobject_cast<QAbstractButton*>(w)->text()).toStdString();
        }
    }
}

TEST_F(SettingsSheetTest, EveryPageFitsA240PixelWideScreenAndGrowsOnALargerOne) {
    // What a user's pages show; only shown here, never checked or written.
    settings.general.portName = korv::ReceiverLink::kReplayName;
    settings.folders.customLogsFolder = "/home/user/Documents/Logs/";
    settings.folders.waypointsFolder = "/home/user/Documents/";
    // The link keeps the recording path itself, apart from the settings, so it is set there.
    ASSERT_TRUE(lib.link.setRecordingPath("/home/user/Documents/NMEALogWrite.nm"));
    for (Language language : {Language::English, Language::Russian}) {
        StringCatalogue::setLanguage(language);
        for (QSize size : {QSize(240, 320), QSize(480, 640)}) {
            // A new sheet for each language and size, four in all, so no layout is carried over
            // from a smaller size or the other language.
            auto s = sheet(size);
            // A window cannot be made smaller than its layout's minimum, so a page that needs 250
            // pixels would show here as a sheet wider than the 240 asked for.
            EXPECT_EQ(s->width(), size.width()) << "nothing forces the sheet wider: " << s->minimumSizeHint().width();
            EXPECT_EQ(s->height(), size.height()) << "nor taller: " << s->minimumSizeHint().height();
            auto* tabs = s->findChild<QTabWidget*>();
            for (int i = 0; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                QWidget* page = tabs->currentWidget();
                // A page just brought to the front gets its final layout through events; without
                // this the measures below could be those from before it was shown.
                QCoreApplication::processEvents();
                // The tab frame may take up to 16 pixels: a page has to be at least 224 wide on
                // the small screen and 464 on the large one, which shows that it grows with the
                // sheet.
                EXPECT_GE(page->width(), size.width() - 16);
                expectFits(page, QStringLiteral("%1 %2 %3").arg(int(language)).arg(size.width()).arg(tabs->tabText(i)));
                // Pictures are written only when this variable names a folder, and only for the
                // narrow size. A normal run leaves no files behind.
                const QString folder = qEnvironmentVariable("KORV_PAGE_SCREENSHOTS");
                if (!folder.isEmpty() && size.width() == 240) {
                    // The name is the page's object name without its first four characters, in
                    // lower case, followed by the language.
                    const QString name = QStringLiteral("%1/%2-%3.png")
                                             .arg(folder, page->objectName().mid(4).toLower(),
                                                  language == Language::English ? "en" : "ru");
                    EXPECT_TRUE(s->grab().save(name)) << name.toStdString();
                    // A page taller than the screen: a second picture scrolled to its end, so
                    // that together they show all of it.
                    QScrollBar* bar = page->findChild<QScrollArea*>()->verticalScrollBar();
                    // The maximum is 0 when the whole page fits its viewport, and then a second
                    // picture would be the same as the first.
                    if (bar->maximum() > 0) {
                        bar->setValue(bar->maximum());
                        QCoreApplication::processEvents();
                        // The replacement works on a copy of the name: "x-en.png" gives
                        // "x-en-end.png", and the first picture is kept.
                        const QString end = QString(name).replace(QStringLiteral(".png"), QStringLiteral("-end.png"));
                        EXPECT_TRUE(s->grab().save(end)) << end.toStdString();
                        bar->setValue(0);
                    }
                }
            }
        }
    }
}

// A new user's round trip: open the sheet, pick a log on the NMEA page and start it, switch
// to Russian, save the settings as a new file, quit saying Yes, start again.
class ProgramRoundTripTest : public ::testing::Test {
protected:
    // The program is closed first, so it is gone by the time the language changes back for the
    // next test.
    void TearDown() override {
        app.reset();
        StringCatalogue::setLanguage(Language::English);
    }
    // Starts the program, or starts it again over the same home folder. The old program goes
    // before its registry is replaced, because it was given that registry to work with. The new
    // registry reads the same ini file, which is how a second start finds what the first one left
    // there.
    korv::KorvantixApp& start(bool show = false) {
        app.reset();
        registry = std::make_unique<korv::Registry>(
            std::make_unique<QSettings>(lib.home.path("registry.ini"), QSettings::IniFormat));
        app = std::make_unique<korv::KorvantixApp>(korv::KorvantixApp::Services{
            *registry, prompter, chooser, asker, clock, [] { return true; }, [] {}});
        korv::KorvantixApp::StartOptions options;
        options.show = show;
        EXPECT_TRUE(app->start(options));
        return *app;
    }

    pagetest::LibraryState lib;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korv::ScriptedSaveChangesAsker asker{{korv::SaveChangesAnswer::Yes}};
    korv::ManualDeviceClock clock;
    std::unique_ptr<korv::Registry> registry;
    // Declared last and so destroyed first, before the registry and the scripted services it was
    // given.
    std::unique_ptr<korv::KorvantixApp> app;
};

TEST_F(ProgramRoundTripTest, SettingsMadeInTheSheetSurviveARestart) {
    const QString log = lib.home.documents("demo.nm");
    korvtest::writeFile(log.toStdString(), korvtest::joined(korvtest::nmeaEpochs(20)));
    const QString saved = lib.home.documents("mine.set");
    // The chooser's answers are queued in the order of the dialogs: first the log for the NMEA
    // page's select button, then the new settings file for "save as" on the Layout page.
    chooser.addAnswer(log);
    chooser.addAnswer(saved);

    xvfbtest::expectThePlatform();
    korv::KorvantixApp& first = start(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(first.frame()));
    bool shown = false;
    // The steps of the user run inside this function, which the program calls with its own sheet
    // while the settings command is being carried out. An ASSERT in here leaves only this
    // function, so "shown" and the checks after the click are needed as well.
    first.frame()->showSheet = [&](SettingsSheet& s) {
        shown = true;
        s.resize(240, 294);
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        auto* general = s.findChild<korv::GeneralPage*>();
        // Entry 9 is the replay port; after the restart it is expected back under the name "From
        // nm-file".
        pagetest::chooseEntry(general->findChild<QComboBox*>("port"), 9);
        QTest::mouseClick(general->findChild<QPushButton*>("nmFileSettings"), Qt::LeftButton);
        ASSERT_EQ(s.currentPage(), SettingsSheet::Nmea);
        auto* nmea = s.findChild<korv::NmeaPage*>();
        QTest::mouseClick(nmea->findChild<QPushButton*>("readSelect"), Qt::LeftButton);
        QTest::mouseClick(nmea->findChild<QPushButton*>("start"), Qt::LeftButton);
        EXPECT_EQ(lib.link.status(), SourceStatus::LogFile);

        s.selectPage(SettingsSheet::General);
        pagetest::tap(general->findChild<QRadioButton*>("russian"));
        // Apply, unlike Ok, leaves the sheet open, so the same visit can go on to the Layout page.
        QTest::mouseClick(general->applyButton(), Qt::LeftButton);
        EXPECT_EQ(StringCatalogue::language(), Language::Russian);

        s.selectPage(SettingsSheet::Layout);
        QTest::mouseClick(s.findChild<korv::LayoutPage*>()->findChild<QPushButton*>("setSaveAs"), Qt::LeftButton);
        QTest::mouseClick(s.findChild<korv::LayoutPage*>()->okButton(), Qt::LeftButton);
        EXPECT_FALSE(s.isVisible());
    };
    // The button on the tool bar is clicked itself, so the way from the button to the command is
    // covered too, which runCommand() would pass by.
    QWidget* settingsButton =
        first.frame()->commandBar()->widgetForAction(first.frame()->action(korv::MainWindow::kSettings));
    ASSERT_NE(settingsButton, nullptr);
    QTest::mouseClick(settingsButton, Qt::LeftButton);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(QFileInfo::exists(saved));
    // Replay was started inside the sheet; the ticks carry its data on to the dashboard's record.
    first.runTicks(4);
    EXPECT_TRUE(first.record()->position.isValid()) << "the replay reaches the dashboard";
    EXPECT_TRUE(first.settingsFile()->isModified()) << "Ok on the General page marks the settings";
    // The settings are modified at this point, so the end asks whether to save them. The scripted
    // Yes writes them to the file chosen in the sheet, and the question itself has to be in
    // Russian already.
    first.end();
    EXPECT_EQ(asker.texts(), QStringList{QStringLiteral("Сохранить изменения в \"%1\"").arg(saved)});
    EXPECT_EQ(first.settingsFile()->currentPath(), saved);

    // Language and link are shared by the process and would outlive the first program. Put back
    // here, the Russian seen after the second start can only come from the settings that were
    // loaded.
    StringCatalogue::setLanguage(Language::English);
    lib.link.detach();
    korv::KorvantixApp& second = start();
    // Nothing hands the path to the second program: it has to come from the registry file in the
    // home folder.
    EXPECT_EQ(second.settingsFile()->currentPath(), saved);
    EXPECT_EQ(StringCatalogue::language(), Language::Russian);
    EXPECT_EQ(second.settings().general.portName, "From nm-file");
    EXPECT_EQ(korv::ReceiverLink::instance().replayPath(), log);
    for (const auto& shown : prompter.shown())
        ADD_FAILURE() << "unexpected message: " << shown.text.toStdString();
}

// The same round trip on a real window system.
TEST(ProgramRoundTripUnderX, TheSameRoundTripWorksUnderXvfb) {
    // The run under Xvfb starts tests of its own; without this check it could start itself again
    // and again.
    if (xvfbtest::underXvfb())
        GTEST_SKIP() << "this is the run under Xvfb itself";
    if (const std::string missing = xvfbtest::whatIsMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    // The test is picked by its full name as text, so renaming it or its fixture means changing
    // this string too.
    xvfbtest::rerunUnderXvfb(QStringLiteral("ProgramRoundTripTest.SettingsMadeInTheSheetSurviveARestart"));
}

// Night chosen on the tool bar is the mode the General page shows, and the page's Ok or Cancel
// keeps it.
TEST_F(ProgramRoundTripTest, NightFromTheToolBarSurvivesTheGeneralPage) {
    korv::KorvantixApp& a = start();
    korv::MainWindow& frame = *a.frame();
    // The command switches between day and night, so one call gives night only because the program
    // starts in day mode. The ASSERT below makes sure of that.
    frame.runCommand(korv::MainWindow::kDayNight);
    ASSERT_FALSE(frame.modes().dayMode());
    // Both rounds use the same running program, so the second also shows that the mode outlived
    // the first sheet's Ok.
    for (const bool ok : {true, false}) {
        bool nightShown = false;
        frame.showSheet = [&](SettingsSheet& s) {
            s.show();
            auto* general = s.findChild<korv::GeneralPage*>();
            nightShown = general->findChild<QRadioButton*>("nightMode")->isChecked();
            QTest::mouseClick(ok ? general->okButton() : general->cancelButton(), Qt::LeftButton);
        };
        frame.runCommand(korv::MainWindow::kSettings);
        EXPECT_TRUE(nightShown) << (ok ? "Ok" : "Cancel");
        EXPECT_FALSE(frame.modes().dayMode()) << (ok ? "Ok" : "Cancel");
        // The stored setting must agree with the mode in use, or the next sheet would open with
        // the wrong button checked.
        EXPECT_EQ(a.settings().general.dayMode, 0) << (ok ? "Ok" : "Cancel");
    }
}

// The set-files group on the program's own sheet: "New" and "Open..." act at once and close
// the sheet; a file that cannot be read leaves the sheet open with the loader's message.
TEST_F(ProgramRoundTripTest, SettingsFilesFromTheLayoutPage) {
    korv::KorvantixApp& a = start();
    korv::SystemSettingsFile& file = *a.settingsFile();
    const QString good = lib.home.documents("good.set");
    // good.set is saved with Russian and no reset questions, both the opposite of what "New" gives
    // (English, questions on). So each of the first two cases changes both values, and a button
    // that did nothing would be noticed.
    StringCatalogue::setLanguage(Language::Russian);
    a.settings().general.confirmResets = 0;
    file.setCurrentPath(good);
    ASSERT_TRUE(file.save());
    korvtest::writeFile(lib.home.file("bad.set"), "not settings");

    struct Case {
        const char* button;
        QString chosen;
        bool closes;
        Language language;
        bool confirm;
    };
    // The order matters, since each case starts from the state the one before left: "New" goes to
    // English, opening good.set goes back to Russian, and the last two must leave that as it is.
    const Case cases[] = {
        {"setNew", QString(), true, Language::English, true},
        {"setOpen", good, true, Language::Russian, false},
        {"setOpen", lib.home.path("bad.set"), false, Language::Russian, false},
        {"setOpen", QString(), false, Language::Russian, false}, // the dialog's own Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.chosen.toStdString());
        // For an empty choice nothing is queued, and the chooser without an answer acts as the
        // user's Cancel.
        if (!c.chosen.isEmpty())
            chooser.addAnswer(c.chosen);
        // The prompter keeps its messages over all the cases, so each case compares with the count
        // at its start: one more for bad.set, none for the others.
        const qsizetype messages = prompter.shown().size();
        bool closed = false;
        a.frame()->showSheet = [&](SettingsSheet& s) {
            s.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
            s.selectPage(SettingsSheet::Layout);
            QTest::mouseClick(s.findChild<korv::LayoutPage*>()->findChild<QPushButton*>(c.button), Qt::LeftButton);
            // Noted before reject(), which hides the sheet in every case and would make all of
            // them look closed.
            closed = !s.isVisible();
            s.reject();
        };
        a.frame()->runCommand(korv::MainWindow::kSettings);
        EXPECT_EQ(closed, c.closes);
        EXPECT_EQ(StringCatalogue::language(), c.language);
        // Asked of the running dashboard and not of the settings, to show that the loaded value
        // has reached the place where it is used.
        EXPECT_EQ(a.view()->model().commands().confirmResets(), c.confirm);
        EXPECT_EQ(prompter.shown().size(), messages + (c.chosen.endsWith("bad.set") ? 1 : 0));
    }
    // Neither the unreadable file nor the cancelled dialog may become the current one.
    EXPECT_EQ(file.currentPath(), good);
}

// "Default" on the Layout page builds the default layout and closes the sheet; the receiver
// that the new document's reset detached is attached again, with the shown position kept.
TEST_F(ProgramRoundTripTest, DefaultLayoutKeepsTheReceiverReading) {
    // Plays the receiver at the other end of port 4; what it sends arrives through the link like
    // serial data.
    pagetest::PortReceiver com4(4);
    ASSERT_TRUE(com4.receiver.ok());
    korv::KorvantixApp& a = start();
    // The port is named in the settings as well as connected, so the settings and the link agree
    // on the port when the receiver is attached again.
    a.settings().general.portName = "COM4:";
    ASSERT_TRUE(korv::ReceiverLink::instance().connectPort(4, 4800));
    ASSERT_TRUE(com4.receiver.send(korvtest::joined(korvtest::nmeaEpochs(3))));
    a.runTicks(2);
    ASSERT_TRUE(a.record()->position.isValid());
    const double latitude = a.record()->position.latitude.value;
    // The first field is changed away from Coordinates, so that finding Coordinates there
    // afterwards proves that the default layout was built.
    a.view()->model().pool().changeMeaning(a.view()->model().pool().field(0), korv::MeaningId::Speed);
    // With both marks cleared, the modified settings seen at the end can only come from the
    // "Default" button.
    a.document()->setModified(false);
    a.settingsFile()->setModified(false);

    bool closed = false;
    a.frame()->showSheet = [&](SettingsSheet& s) {
        s.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
        s.selectPage(SettingsSheet::Layout);
        QTest::mouseClick(s.findChild<korv::LayoutPage*>()->findChild<QPushButton*>("flDefault"), Qt::LeftButton);
        closed = !s.isVisible();
    };
    a.frame()->runCommand(korv::MainWindow::kSettings);
    EXPECT_TRUE(closed);
    EXPECT_EQ(a.view()->model().pool().field(0).meaningId, korv::MeaningId::Coordinates);
    EXPECT_TRUE(a.document()->path().isEmpty());
    EXPECT_TRUE(a.settingsFile()->isModified());
    EXPECT_EQ(lib.link.status(), SourceStatus::Serial);
    // Compared exactly, because the value has to be kept and not worked out again. No new data has
    // been sent up to here.
    EXPECT_EQ(a.record()->position.latitude.value, latitude);
    // A status of Serial alone does not prove that data still flows, so one more epoch is sent and
    // polled from the link.
    ASSERT_TRUE(com4.receiver.send(korvtest::nmeaEpoch(3)));
    int32_t flags = 0;
    EXPECT_EQ(korv::ReceiverLink::instance().poll(flags), 0);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

} // namespace
