/*
 * Holds the texts of the setup launcher, the program caption and the voice notes as a table fixed
 * at compile time, and hands it out as a read-only span. The numbers come from the str namespace,
 * opened here so that the rows can name them bare; a row whose number is not declared does not
 * compile. Callers elsewhere ask for a text by number and fill its "%1" afterwards, as the track
 * recorder does with its own messages.
 */
#include "resources/StringRow.h"
#include "resources/StringId.h"

// The catalogue's rows. A new text is one more row: its number (resources/StringId.h), the
// English text and the Russian text. "%1" marks where a caller puts a value.

namespace korv {

namespace {

using namespace str;

// Neighbouring literals are joined with nothing between them, so a text split over lines must keep
// its space at the end of a piece. SetupIniMissingPrefix ends in spaces and SetupIniMissingSuffix
// starts with a full stop, so that a file name put between them reads as one message; change the
// two together. A "%1" must stand in both languages, or the value is lost in one of them. The
// version is spelled out in both SetupInstallNowQuestion and SetupQuestionCaption, in each
// language.
constexpr StringRow Rows[] = {
    // The desktop setup launcher. The English texts are the launcher's own and stay word for word.
    {SetupNoInstaller,
     "Setup error. Perhaps, the reason is that ActiveSync has not installed (or worked "
     "incorrectly). Tarnwhelm Korvantix was not installed. Files on discs were not changed. Would "
     "you try to install (reinstall) ActiveSync and launch the setup.exe again. \n\nThank you for "
     "your interest to Tarnwhelm Korvantix.",
     "Ошибка установки. Возможно, ActiveSync не установлен (или работает неправильно). "
     "Tarnwhelm Korvantix не установлен. Файлы на дисках не изменены. Попробуйте установить "
     "(переустановить) ActiveSync и снова запустить setup.exe. \n\nСпасибо за интерес к "
     "Tarnwhelm Korvantix."},
    {SetupIniFileName, "Korvantix.ini", "Korvantix.ini"},
    {SetupErrorCaption, "Tarnwhelm Korvantix. Setup error.", "Tarnwhelm Korvantix. Ошибка установки."},
    {SetupIniMissingPrefix, "Setup error. Could not find the ini-file  ",
     "Ошибка установки. Не найден ini-файл  "},
    {SetupUnknownError,
     "Unknown setup error. Tarnwhelm Korvantix was not installed. Files on discs were not "
     "changed. \n\nThank you for your interest to Tarnwhelm Korvantix.",
     "Неизвестная ошибка установки. Tarnwhelm Korvantix не установлен. Файлы на дисках не "
     "изменены. \n\nСпасибо за интерес к Tarnwhelm Korvantix."},
    {SetupIniMissingSuffix,
     ". Tarnwhelm Korvantix was not installed. Files on discs were not changed. \n\nThank you for "
     "your interest to Tarnwhelm Korvantix.",
     ". Tarnwhelm Korvantix не установлен. Файлы на дисках не изменены. \n\nСпасибо за интерес "
     "к Tarnwhelm Korvantix."},
    {SetupInstallNowQuestion, "Do you want to install Tarnwhelm Korvantix 2.0.30 now?",
     "Установить Tarnwhelm Korvantix 2.0.30 сейчас?"},
    {SetupQuestionCaption, "Tarnwhelm Korvantix 2.0.30", "Tarnwhelm Korvantix 2.0.30"},
    {SetupDeviceConnectedQuestion,
     "Check please whether your Pocket PC is connected with your desktop computer. If it is "
     "press \"yes\" please.",
     "Проверьте, пожалуйста, подключён ли ваш Pocket PC к настольному компьютеру. Если да, "
     "нажмите «Да»."},

    // The program as a whole.
    {ProgramCaption, "Korvantix", "Korvantix"},

    // Voice notes.
    {VoiceLibraryMissing, "Cannot find libsonimur.so. Put it to the folder where korvantix is.",
     "Файл libsonimur.so не найден. Скопируйте его в папку с программой."},
    {VoiceNoInputDevice, "No sound recording device was found. The voice note cannot be recorded.",
     "Не найдено устройство записи звука. Голосовую заметку записать нельзя."},
    {VoiceInputFailed, "The sound recording device stopped working. The voice note was not saved.",
     "Устройство записи звука перестало работать. Голосовая заметка не сохранена."},
    {VoiceFileNotWritable, "Cannot write the voice note file %1.",
     "Не удаётся записать файл голосовой заметки %1."},
    {VoicePlaybackFailed, "Cannot play the voice note %1.",
     "Не удаётся воспроизвести голосовую заметку %1."},
    {VoiceNoOutputDevice, "No sound playback device was found. The voice note cannot be played.",
     "Не найдено устройство воспроизведения звука. Голосовую заметку прослушать нельзя."},
    {VoiceFormatUnsupported,
     "The sound recording device cannot record 16-bit mono sound. The voice note cannot be "
     "recorded.",
     "Устройство записи звука не поддерживает 16-битный монофонический звук. Голосовую заметку "
     "записать нельзя."},
    {VoiceButtonRecord, "Record", "Запись"},
    {VoiceButtonPlay, "Play", "Слушать"},
    {VoiceButtonStop, "Stop", "Стоп"},
    {VoiceButtonOk, "OK", "ОК"},
    {VoiceCaption, "Voice note", "Голосовая заметка"},
};

} // namespace

// The span points at the static table and copies nothing, so it stays valid for the whole run. Its
// length follows the array, and a new row needs no count changed. The table itself has internal
// linkage and is reached from outside through this function.
std::span<const StringRow> baseRows() { return Rows; }

} // namespace korv
