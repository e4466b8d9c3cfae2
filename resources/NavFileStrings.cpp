#include "resources/StringRow.h"
#include "resources/StringId.h"

// The texts of track, waypoint and GPX files: number, English, Russian. "%1" marks where a
// caller puts the file's path.

namespace korv {

namespace {

using namespace str;

constexpr StringRow kRows[] = {
    {NavFileCantOpen, "Can't open file \"%1\".", "Невозможно открыть файл \"%1\"."},
    {NavFileEmpty, "File \"%1\" is empty.", "Файл \"%1\" пуст."},
    {NavFileNotCorrect, "File \"%1\" isn't correct.", "Файл \"%1\" с ошибкой."},
    {NavFileCantWrite, "Can't write to file \"%1\".", "Невозможно записать в файл \"%1\"."},
    {NavFileTooLarge, "File \"%1\" is too large: more than 256 MB.",
     "Файл \"%1\" слишком велик: больше 256 МБ."},
    {NavFileNotAFile, "\"%1\" is not a file.", "\"%1\" не является файлом."},
};

} // namespace

std::span<const StringRow> navFileRows() { return kRows; }

} // namespace korv
