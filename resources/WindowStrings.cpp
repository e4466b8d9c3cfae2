/*
 * Holds the window, tool bar, start-up and command-line texts as a constant table and hands it out
 * as a span. stringRows() copies these rows in with those of the other areas, and StringCatalogue
 * finds a row there by its number and decodes one of its two texts as UTF-8. The number is the
 * sole key: TipSettings and SettingsSheetCaption carry the same words yet stay separate rows, so
 * one can be reworded without the other. A new text needs a constant in WindowStringId.h and a row
 * here.
 */
#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of the program window, its tool bar and start-up: number, English, Russian.

namespace korv {

namespace {

using namespace str;

// Each row is filled by position as id, English, Russian; both texts are const char*, so swapping
// them still compiles and shows the wrong language. For example, text(33278, Language::Russian)
// finds the TipFullScreen row and returns its third member. The order of rows is free, but a
// repeated id would be hidden, since the index keeps the first. Markers such as %1 appear in both
// texts of a row and must stay matched when one is edited. Adjacent literals are joined without a
// separator, so the blank ending "start " in ReplayLogInUse keeps the words apart.
constexpr StringRow kRows[] = {
    {TipFullScreen, "Full/Regular Screen Mode", "Полноэкранный/Обычный Режим"},
    {TipSettings, "Settings", "Настройки"},
    {TipEraser, "Eraser", "Ластик"},
    {TipPen, "Pen", "Ручка"},
    {TipChangeLayouts, "Change Layouts", "Сменить Раскладку"},
    {TipTrackMode, "Track Mode", "Трек Режим"},
    {TipDayNight, "Day/Night Mode", "Дневной/Ночной Режим"},
    {TipExit, "Exit", "Выход"},

    {SaveDialogQuestion, "Save changes to \"%1\"", "Сохранить изменения в \"%1\""},
    {SaveDialogYes, "Yes", "Да"},
    {SaveDialogNo, "No", "Нет"},
    {SaveDialogSaveAs, "Save As...", "Сохранить как..."},
    {SaveDialogSaveAsTitle, "Save settings as", "Сохранить настройки как"},
    {SettingsFileFilter, "Settings File(*.set)", "Файл настроек(*.set)"},

    {FontCreatingError, "Font creating error", "Ошибка создания шрифта"},
    {WaypointsChangedQuestion, "Waypoints were changed. Do you want to save changes?",
     "Закладки были изменены. Сохранить эти изменения?"},
    {EndOfNmeaFile, "End of NMEA file", "Конец NMEA файла"},
    {SettingsSheetCaption, "Settings", "Настройки"},
    {LayoutFileFilter, "Fields File(*.fl)", "Файл раскладки(*.fl)"},
    {LayoutSaveQuestion, "Save changes to %1?", "Сохранить изменения в %1?"},
    {UntitledLayout, "untitled.fl", "untitled.fl"},
    {WindowTitle, "%1%2 - Korvantix", "%1%2 - Korvantix"},
    {TipWithShortcut, "%1 (%2)", "%1 (%2)"},
    {AlreadyRunning, "Korvantix is already running; its window is brought to the front.",
     "Korvantix уже запущен; его окно выведено на передний план."},
    {AlreadyRunningNoAnswer,
     "Korvantix is already running (lock file \"%1\"), but it does not answer.",
     "Korvantix уже запущен (файл блокировки \"%1\"), но не отвечает."},

    {CommandLineDescription, "Korvantix, a GPS trip computer.", "Korvantix, бортовой GPS-компьютер."},
    {CommandLineReplay, "Replay the NMEA log FILE in a loop instead of a receiver.",
     "Воспроизводить NMEA-файл FILE по кругу вместо приёмника."},
    {CommandLineSize, "Open the window at WxH pixels, tool bar included (default 240x320).",
     "Открыть окно размером WxH точек вместе с панелью (по умолчанию 240x320)."},
    {CommandLineScreenshot, "Write the window into the PNG file FILE and exit.",
     "Записать окно в PNG-файл FILE и выйти."},
    {CommandLineAfter, "Replay time in seconds before the screenshot (default 0).",
     "Время воспроизведения в секундах перед снимком (по умолчанию 0)."},
    {CommandLineLayout, "Layout file (*.fl) to open.", "Файл раскладки (*.fl)."},
    {CommandLineBadSize, "The size \"%1\" is not of the form WxH with W and H from 80 to 4000.",
     "Размер \"%1\" не в виде WxH, где W и H от 80 до 4000."},
    {CommandLineBadAfter, "The time \"%1\" is not a number of seconds from 0 to 86400.",
     "Время \"%1\" не число секунд от 0 до 86400."},
    {CommandLineAfterWithoutShot, "--after needs --screenshot.", "--after требует --screenshot."},
    {CommandLineReplayMissing, "Cannot replay \"%1\": no such NMEA file (*.nm).",
     "Нельзя воспроизвести \"%1\": нет такого NMEA-файла (*.nm)."},
    {ScreenshotFailed, "Cannot write the screenshot \"%1\".", "Нельзя записать снимок \"%1\"."},
    {CommandLineLanguage, "Interface language: en or ru.", "Язык интерфейса: en или ru."},
    {CommandLineNight, "Start in night mode.", "Запустить в ночном режиме."},
    {CommandLineMaximized, "Open the window maximized; the dashboard's grid, made for --size, fills the screen.",
     "Открыть окно развёрнутым; сетка панели, сделанная для --size, заполняет экран."},
    {CommandLineHelp, "Show this text.", "Показать этот текст."},
    {CommandLineVersion, "Show the version and exit.", "Показать версию и выйти."},
    {CommandLineBadLanguage, "The language \"%1\" is neither en nor ru.",
     "Язык \"%1\" не en и не ru."},
    {ReplayLogInUse,
     "The NMEA log \"%1\" is in use by another replay or recording. Stop it there and start "
     "the replay again.",
     "NMEA-файл \"%1\" занят другим воспроизведением или записью. Остановите его там и "
     "запустите воспроизведение снова."},
    {ReplayLogNotReplayable,
     "Cannot replay \"%1\": it is not a readable NMEA log named *.nm.",
     "Невозможно воспроизвести \"%1\": это не читаемый NMEA-файл с именем *.nm."},
};

} // namespace

// The array converts to a span that takes its length from the type, so added rows need no count.
// Namespace-scope storage keeps the view valid for the whole run.
std::span<const StringRow> windowRows() { return kRows; }

} // namespace korv
