/*
 * Words the outcome of reading and saving files, as constant rows reached through one function.
 * Several texts state not only what failed but also how the program or the file is left, so the
 * caller has to pick the row that fits what it did.
 */
#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of settings, layout and image-set files: number, English, Russian. "%1" marks
// where a caller puts the file's path, "%2" the system's reason.

namespace korv {

namespace {

using namespace str;

// Quotes and brackets are part of the texts, so callers pass bare values: a.set and disk full make
// NewFileNotSaved begin Cannot save "a.set" (disk full). FileNotSaved says an earlier file is
// intact, NewFileNotSaved that none was made, so the choice depends on whether one existed before.
// FileOldVersion has no marker and names no file.
constexpr StringRow kRows[] = {
    // The two spaces after "programm" have always been there.
    {FileOldVersion,
     "File includes an old version program  information. You can not use this settings.",
     "Файл содержит информацию старой версии программы. Этими настройками пользоваться нельзя."},
    {SettingsFileNotFound,
     "The file \"%1\" is not found. Korvantix will use default system settings.",
     "Файл \"%1\" не найден. Будут использованы системные настройки по умолчанию."},
    {SettingsFileUnreadable,
     "The file \"%1\" is damaged or is not a settings file. Nothing of it was used; the settings "
     "stay as they were.",
     "Файл \"%1\" повреждён или не является файлом настроек. Из него ничего не взято; настройки "
     "остались прежними."},
    {FileNotSaved,
     "Cannot save \"%1\" (%2). The file already there is left as it was.",
     "Не удалось сохранить \"%1\" (%2). Прежний файл оставлен без изменений."},
    {LayoutFileUnreadable,
     "The file \"%1\" is damaged or is not a layout file. The dashboard stays as it was.",
     "Файл \"%1\" повреждён или не является файлом раскладки. Раскладка осталась прежней."},
    {LayoutFileNotFound, "Cannot open the layout file \"%1\".",
     "Невозможно открыть файл раскладки \"%1\"."},
    {NewFileNotSaved, "Cannot save \"%1\" (%2). No file of that name was made.",
     "Не удалось сохранить \"%1\" (%2). Файл с таким именем не создан."},
    {FileNotRegular,
     "\"%1\" is not a file that can be read: it is a folder, a device or a pipe. Nothing was "
     "read from it.",
     "\"%1\" нельзя прочитать как файл: это папка, устройство или канал. Из него ничего не "
     "прочитано."},
    {FileCannotBeRead,
     "The file \"%1\" cannot be read: access to it is denied or reading it failed. Nothing of "
     "it was used.",
     "Файл \"%1\" не удаётся прочитать: доступ к нему запрещён или чтение не удалось. Из него "
     "ничего не взято."},
};

} // namespace

// The array's size travels with the span, so a new row needs no change here.
std::span<const StringRow> settingsFileRows() { return kRows; }

} // namespace korv
