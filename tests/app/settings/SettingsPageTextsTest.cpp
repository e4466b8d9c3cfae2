// The texts of the settings pages in both languages, as the catalogue holds them, and every
// message of the pages shown in the language chosen, with its exact text.

#include "app/settings/AboutPage.h"
#include "app/settings/NmeaPageModel.h"
#include "app/settings/PageMessage.h"
#include "app/settings/PathsPageModel.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringId.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

using korv::Language;
using korv::StringCatalogue;
namespace str = korv::str;

// The texts expected for one catalogue id. A null russian means that the exact wording is not
// checked, only that the catalogue has some text for it; english must be set in every row.
struct Text {
    int id;
    const char* english;
    const char* russian;
};

// The two language names are the same in both columns, so each language is listed under its own
// name whichever one is chosen.
const Text kTexts[] = {
    {str::GeneralModeGroup, "Mode", "Режим"},
    {str::GeneralLanguageGroup, "Language", "Язык"},
    {str::GeneralPortGroup, "COM Port", "COM Порт"},
    {str::GeneralEnglish, "English", "English"},
    {str::GeneralRussian, "Русский", "Русский"},
    {str::GeneralDayMode, "Day Mode", "Дневной Режим"},
    {str::GeneralNightMode, "Night Mode", "Ночной Режим"},
    {str::GeneralResetGps, "Reset GPS Data", "Сбросить Показания GPS"},
    {str::GeneralNmFileSettings, "nm-file settings", "Настройки nm-файла"},
    {str::NmeaReverse, "Reverse", "Обратный ход"},
    {str::NmeaLoop, "Loop", "Цикл"},
    {str::NmeaOnOff, "On/off", "Вкл./выкл."},
    {str::NmeaSelect, "Select...", "Выбрать..."},
    {str::NmeaStart, "Start->", "Старт->"},
    {str::NmeaStop, "Stop", "Стоп"},
    {str::NmeaReadFileLabel, "Chosen file for reading", "Выбранный для чтения файл"},
    {str::NmeaRateLabel, "Reading rate", "Скорость чтения"},
    {str::NmeaTimesMore, "times more", "раз(а) быстрее"},
    {str::NmeaReadGroup, "Read", "Читать"},
    {str::NmeaWriteFileLabel, "Chosen File For Writing", "Выбранный Для Записи Файл"},
    {str::NmeaWriteGroup, "Write", "Писать"},
    {str::NmeaClose, "Close", "Закрыть"},
    {str::PathsCustomLogs, "Custom Logs (Logs)", "Пользовательские Логи(Logs)"},
    {str::PathsWaypoints, "Waypoints", "Закладки (Waypoints)"},
    {str::PathsExplanation, "You can set path where custom logs and waypoints will be saved.",
     "Вы можете указать путь к папке, где будут сохранены закладки и пользовательские log-файлы."},
    {str::PathsChooseLogsFolder, "Choose folder(custom logs)", nullptr},
    {str::PathsChooseWaypointsFolder, "Choose folder (waypoints)", nullptr},
    {str::DefaultsRestGroup, "Rest Time", "Продолжительность Остановок"},
    {str::DefaultsRestLabel, "Don't take into account", "Не учитывать"},
    {str::DefaultsRestUnits, "minute stops", "минутные остановки"},
    {str::DefaultsTravelGroup, "Traveling Time", "Время Прохождения Дистанции"},
    {str::DefaultsTravelLabel, "Start for", "Разгоняться в течение"},
    {str::DefaultsTravelUnits, "metres", "метров"},
    {str::DefaultsAccelGroup, "Accelerating Time", "Время разгона"},
    {str::DefaultsAccelLabel, "Accelerating Time", "Разгоняться до"},
    {str::DefaultsAccelUnits, "km/h", "км/ч"},
    {str::LayoutFlGroup, "fl-files", "fl-файлы"},
    {str::LayoutFlDefault, "Default", "По Умолчанию"},
    {str::LayoutFlOpen, "Open...", "Открыть..."},
    {str::LayoutFlSave, "Save", "Сохранить"},
    {str::LayoutFlSaveAs, "SaveAs...", "Сохран.Как..."},
    {str::LayoutSetGroup, "set-files", "set-файлы"},
    {str::LayoutSetNew, "New", "Новый"},
    {str::LayoutSetOpen, "Open...", "Открыть..."},
    {str::LayoutSetSave, "Save", "Сохранить"},
    {str::LayoutSetSaveAs, "Save As...", "Сохран.Как..."},
    {str::LayoutConfirmResets, "Ask confirmation before reset counters",
     "Запрашивать подтверждение при сбросе показателей счетчиков."},
    {str::LayoutExplanation,
     "You can save/open fl-files and set-files using this button. Such files keep main window layout and "
     "settings.",
     "Используя эти кнопки, вы можете открывать и сохранять fl-файлы и set-файлы. В них содержатся раскладка "
     "полей главного окна программы и пользовательские настройки."},
    {str::LayoutPermitEditing, "permit editing fields", "разрешить редактирование полей"},
};

TEST(SettingsPageTexts, BothLanguages) {
    for (const Text& t : kTexts) {
        // Adds the id to any failure, since a mismatch inside the loop would otherwise not say
        // which row it came from.
        SCOPED_TRACE(t.id);
        // The language is passed in the call, so this test neither depends on the language chosen
        // for the process nor changes it.
        EXPECT_EQ(StringCatalogue::text(t.id, Language::English), QString::fromUtf8(t.english));
        if (t.russian)
            EXPECT_EQ(StringCatalogue::text(t.id, Language::Russian), QString::fromUtf8(t.russian));
        else
            EXPECT_FALSE(StringCatalogue::text(t.id, Language::Russian).isEmpty());
    }
    // An upper limit on the longest Russian text. QString counts UTF-16 units, so each Cyrillic
    // letter counts as one here, though it takes two bytes in the UTF-8 source.
    EXPECT_LE(StringCatalogue::text(str::LayoutExplanation, Language::Russian).size(), 175);
}

TEST(SettingsPageTexts, AboutShowsTheProductLineInBothLanguages) {
    pagetest::app();
    for (Language language : {Language::English, Language::Russian}) {
        // Set before the page is built, so that the page takes its texts in this language from the
        // start.
        StringCatalogue::setLanguage(language);
        // The same literal is expected on both passes: the product line is not translated, unlike
        // the legal text checked below.
        EXPECT_EQ(korv::AboutPage::productLine(), "Tarnwhelm Korvantix 2.0.30");
        korv::AboutPage page;
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        EXPECT_EQ(page.findChild<QLabel*>("product")->text(), "Tarnwhelm Korvantix 2.0.30");
        // The labels are named contact1 to contact3. They are only required to hold some text, so
        // their wording can change without touching this test.
        for (int i = 1; i <= 3; ++i)
            EXPECT_FALSE(page.findChild<QLabel*>(QStringLiteral("contact%1").arg(i))->text().isEmpty());
        EXPECT_EQ(page.findChild<QLabel*>("legal")->text(), StringCatalogue::text(str::AboutLegal, language));
    }
    // Without this, the check in the loop would also pass if the catalogue gave one and the same
    // legal text for both languages.
    EXPECT_NE(StringCatalogue::text(str::AboutLegal, Language::English),
              StringCatalogue::text(str::AboutLegal, Language::Russian));
    // The language is shared by all tests in the process, so the loop's last choice, Russian, must
    // not be left behind.
    StringCatalogue::setLanguage(Language::English);
}

// Arguments replace the %s places from left to right, and text that has been put in is not
// searched for places again.
TEST(SettingsPageTexts, PlacesAreFilledInTurnAndOnlyOnce) {
    StringCatalogue::setLanguage(Language::English);
    struct Case {
        int id;
        QStringList arguments;
        const char* text;
    };
    // In turn: two places and two arguments; one argument too few, which leaves the second %s as
    // it stands; an argument that itself contains %s, which is kept literally; one argument too
    // many, which is dropped; and a text with no places at all.
    const Case cases[] = {
        {str::GeneralPortFailed, {"COM1:", "/dev/ttyUSB0"}, "Can't open port \"COM1:\" (/dev/ttyUSB0)."},
        {str::GeneralPortFailed, {"COM1:"}, "Can't open port \"COM1:\" (%s)."},
        {str::NmeaCantOpenFile, {"50%s off.nm"}, "Can't open file \"50%s off.nm\"."},
        {str::NmeaCantOpenFile, {"a.nm", "extra"}, "Can't open file \"a.nm\"."},
        {str::NmeaCantWrite, {}, "Can't write to the file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(korv::PageMessage::text(c.id, c.arguments), QString::fromUtf8(c.text));
    }
}

// Each message of the NMEA and Paths pages, made to appear as a user would meet it.
TEST(SettingsPageTexts, EveryMessageInTheLanguageChosen) {
    // One expected warning: what names the step for failure output, and the other two are its full
    // text in each language.
    struct Message {
        const char* what;
        const char* english;
        const char* russian;
    };
    // Matched by position with the warnings the steps below raise, so a row and its step must be
    // added, moved or removed together.
    const Message messages[] = {
        {"unreadable file to read", "Can't open file \"notes.txt\".", "Невозможно открыть файл \"notes.txt\"."},
        {"file to write without .nm", "Can't open file \"trip.log\".", "Невозможно открыть файл \"trip.log\"."},
        {"recording that cannot start", "Can't write to the file.", "Невозможно писать в файл."},
        {"replay that cannot start", "Can't read the file.", "Невозможно прочесть файл."},
        {"folder not found", "The folder \"\\\" was not found.", "Каталог \"\\\" не найден."},
    };
    for (Language language : {Language::English, Language::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Built anew for each language, so the files, the link and the paths set during the first
        // pass cannot affect the second.
        pagetest::LibraryState lib;
        StringCatalogue::setLanguage(language);
        korv::SystemSettings settings;
        settings.general.portName = korv::ReceiverLink::kReplayName;
        korv::ScriptedPrompter prompter;
        korv::ScriptedFileChooser chooser;
        korvtest::writeFile(lib.home.file("notes.txt"), "x");
        korvtest::writeFile(lib.home.file("plain"), korvtest::nmeaEpoch(0));
        // The answers are taken in the order queued: the first goes to chooseReadFile() and the
        // second to chooseWriteFile(), so these lines and those calls must keep the same order.
        chooser.addAnswer(lib.home.path("notes.txt"));
        chooser.addAnswer(lib.home.path("trip.log"));

        korv::NmeaPageModel nmea(settings.general, lib.link, prompter, chooser);
        nmea.chooseReadFile();
        nmea.chooseWriteFile();
        // The link accepts a path whose folder does not exist; the failure comes only when
        // recording is switched on. The assertion makes sure that the warning belongs to that
        // later step.
        ASSERT_TRUE(lib.link.setRecordingPath(lib.home.path("no/folder/rec.nm")));
        nmea.setRecording(true);
        // The path is set on the link directly, behind the model's back, so refresh() has to come
        // before start() for the model to take it up.
        ASSERT_TRUE(lib.link.setReplayPath(lib.home.path("plain")));
        nmea.refresh();
        nmea.start();
        korv::PathsPageModel paths(settings.folders, prompter, chooser, {});
        // A lone backslash stands for a folder that is not found. It also shows that the text
        // reaches the message unchanged, as "\" between the quotes.
        paths.setLogsText(QStringLiteral("\\"));
        EXPECT_FALSE(paths.accept());

        // Five steps must give exactly five warnings. This is an assertion rather than an
        // expectation because the loop below indexes both lists by the same number.
        ASSERT_EQ(prompter.shown().size(), static_cast<qsizetype>(std::size(messages)));
        for (std::size_t i = 0; i < std::size(messages); ++i) {
            SCOPED_TRACE(messages[i].what);
            const auto& shown = prompter.shown()[static_cast<qsizetype>(i)];
            EXPECT_EQ(shown.kind, korv::ScriptedPrompter::Kind::Warning);
            // The caption is looked up in the language of this pass, so a window title left in the
            // other language would fail as well as a wrong text.
            EXPECT_EQ(shown.caption, StringCatalogue::text(str::ProgramCaption, language));
            EXPECT_EQ(shown.text,
                      QString::fromUtf8(language == Language::English ? messages[i].english : messages[i].russian));
        }
    }
}

} // namespace
