/*
 * Holds the wording for opening an underlay picture, choosing its colour depth and tying it to the
 * ground by two points. There is no logic beyond one constant table and one function that gives
 * out a view of it. Some texts are templates, so the code that shows a row with a marker must
 * first put its values in. Some captions, such as "Zoom in" and "Exit", also stand in the map's
 * table under other numbers, and changing one leaves the other as it was.
 */
#include "resources/StringId.h"
#include "resources/StringRow.h"

// The texts of the underlay picture and its calibration: number, English, Russian.

namespace korv {

namespace {

using namespace str;

// Keep the filter's seven pairs in the same order in both columns, so that a chosen position means
// the same type in either language. The colour counts follow from the bit depth: 4 bits give 16
// and 16 bits give 65536. A picture of 1000 by 1000 pixels takes 500,000 bytes at 4 bits but
// 2,000,000 at 16, hence the advice in ImageTooLarge. Markers are numbered within a row: the point
// is %2 in CalibrationPointLabel, after a line break, but %1 in CalibrationPointTitle. The sign in
// "100%" is plain text, with no value to fill in.
constexpr StringRow kRows[] = {
    {ImageWrongType, "The file can't be opened because of wrong type.",
     "Файл не был открыт. Неверный тип файла."},
    {ImageFindMissingQuestion, "Can't open file \"%1\".Whould you like to find the file?",
     "Невозможно открыть файл \"%1\".Хотите найти файл?"},
    {ImageTooLarge,
     "The image can't be opened because of large size. You have to decrease the color bit depth "
     "in Open Dialog or increase memory and try again.",
     "Слишком большой размер имиджа. Если желаете открыть имидж, выберите меньше цветов в "
     "диалоге \"Открыть имидж\" или увеличьте объем памяти."},
    // PNG is not among the handheld's types; today's scanned and exported maps mostly are.
    {ImageFileFilter,
     "GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|2BP (*.2bp)|*.2bp|XBM (*.xbm)|*.xbm|"
     "PNG (*.png)|*.png|All Files (*.*)|*.*||",
     "GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg|BMP (*.bmp)|*.bmp|2BP (*.2bp)|*.2bp|XBM (*.xbm)|*.xbm|"
     "PNG (*.png)|*.png|Все файлы (*.*)|*.*||"},

    {ColoursCaption, "Colors", "Цвета"},
    {ColoursQuestion,
     "How many colors do you want to use to show image? (16 colors spends less memory, 65536 "
     "colors lets show image with better quality.)",
     "Сколько цветов вы желаете использовать для для отображения имиджа? (16 цветов требуют "
     "меньше памяти, 65536 цветов позволяют отображать имидж более качественно.)"},
    {Colours16, "16 Color Image (4 bits)", "16-цветный имидж (4 бита)"},
    {Colours256, "256 Color Image (8 bits)", "256-цветный имидж (8 бит)"},
    {Colours65536, "65536 Color Image (16 bits)", "65536-цветный имидж (16 бит)"},

    {CalibrationNotPutUnder,
     "The image is not opened (is not put under), because two points weren't defined or "
     "GPS-receiver and PocketPC are connected incorrectly. Check the connection and define two "
     "different points.",
     "Изображение не открыто (не подложено), поскольку две точки не заданы или ошибка "
     "соединения GPS-ресивера и КПК. Проверьте соединение и определите две различные точки для "
     "привязки имиджа."},
    {CalibrationNoFixStatus, "GPS-receiver connecting status is", "GPS-ресивер имеет статус"},
    {CalibrationNoFixAdvice, "Acquiring Sats. Check the status and define two different points.",
     "Acquiring Sats. Проверьте статус и определите две различные точки для привязки имиджа."},
    {CalibrationStatusFirst, " Where are you now? (First point)", " Где вы сейчас? (Первая точка)"},
    {CalibrationStatusSecond, " Where are you now? (Second point)",
     " Где вы сейчас? (Вторая точка)"},
    {CalibrationStatusDone, " Points are defined. Image is put under.",
     "Точки определены. Имидж подложен."},
    {CalibrationPointLabel, "%1\nPoint %2", "%1\nТочка %2"},
    {CalibrationPointTitle, "Point %1", "Точка %1"},
    {CalibrationEditorText,
     "The point which will be used for attaching the image to the geographical coordinates is "
     "chosen.",
     "Выбрана точка, по которой имидж будет привязан к географическим координатам."},
    {CalibrationCaption, "Image Viewer", "Просмотр имиджа"},

    {TipOpenNewMap, "Open new map", "Открыть новую карту"},
    {TipZoom100, "100%", "100%"},
    {TipWholeMap, "Whole map", "Вся карта"},
    {TipZoomIn, "Zoom in", "Приблизить"},
    {TipZoomOut, "Zoom out", "Удалить"},
    {TipWindow, "Window", "Окошко"},
    {TipScrolling, "Scrolling", "Скроллинг"},
    {TipShowBindingPoint, "Show binding point", "Указать точку привязки"},
    {TipMoveBindingPoint, "Move binding point", "Сдвинуть точку привязки"},
    {TipImageExit, "Exit", "Выход"},

    {MenuNewPoint, "New ...", "Новая ..."},
    {MenuNewInsteadFirst, "New instead of 1st ...", "Новая вместо 1-ой ..."},
    {MenuNewInsteadSecond, "New instead of 2nd ...", "Новая вместо 2-ой ..."},
    {MenuNewFromWaypoints, "New from waypoints", "Новая из путевых точек"},
    {MenuDeleteFirst, "Delete 1st", "Удалить 1-ую"},
    {MenuDeleteSecond, "Delete 2nd", "Удалить 2-ую"},
    {MenuPropertiesFirst, "Properties of 1st...", "Свойства 1-ой..."},
    {MenuPropertiesSecond, "Properties of 2nd...", "Свойства 2-ой..."},
    {MenuCancel, "Cancel", "Отмена"},
    {MenuWaypointEntry, "%1 %2...", "%1 %2..."},
    {MenuDelete, "Delete", "Удалить"},
    {MenuProperties, "Properties ...", "Свойства ..."},
};

} // namespace

// Gives the rows in the order they are written, which here is also rising order of number, from
// 59000 to 59071 with gaps between groups. Because of the gaps a row's index is not its number
// less 59000: ColoursCaption, 59010, stands at index 4.
std::span<const StringRow> rasterRows() { return kRows; }

} // namespace korv
