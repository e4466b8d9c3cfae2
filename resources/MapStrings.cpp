/*
 * Pairs each number of the map's texts with its wording in two languages and exposes the pairs
 * through one function. The numbers come from constants in korv::str, the table sits in an unnamed
 * namespace, and callers reach it only as a span of const rows. A new text therefore takes two
 * steps, a constant with an unused number and a row here. A constant without a row still compiles,
 * and a search of this table would then find nothing.
 */
#include "resources/StringId.h"
#include "resources/StringRow.h"

// The texts of the moving map and its frame: number, English, Russian.

namespace korv {

namespace {

using namespace str;

// The rows are not in numerical order: 62602 is followed by 61860, and the last four run from
// 61840 to 61843, so a search must not assume sorted rows. Both columns of a row carry the same
// markers, so one set of values fits either language: with trip for %1, BlockFolderNotFound
// becomes The folder "trip" was not found. The block filters hold a label and the closing double
// bar but no file pattern, since they ask for a folder. Adjacent literals join with nothing
// between them, so a space at a break belongs to the text.
constexpr StringRow kRows[] = {
    {MapFrameTitle, "Ways Viewer", "Ways Viewer"},
    {MapViewTitle, "Ways Viewer", "Ways Viewer"},

    {MapMenuAddWaypoint, "Add Waypoint...", "Добавить закладку..."},
    {MapMenuWaypointProperties, "Waypoint Properties...", "Свойства закладки..."},
    {MapMenuDeleteWaypoint, "Delete Waypoint", "Удалить закладку"},
    {MapMenuCloseWindow, "Close The Window", "Закрыть Окно"},
    {MapShowHiddenWaypoints, "Waypoints are hided now. Do you want to show them?",
     "Закладки сейчас скрыты. Показать закладки?"},

    {MapTipTrackProperties, "Track properties", "Свойства трек режима"},
    {MapTipShowAll, "Show all waypoints", "Показать все точки"},
    {MapTipZoomIn, "Zoom in", "Приблизить"},
    // The old Russian tip read "Delete" for zooming out; it says what the button does.
    {MapTipZoomOut, "Zoom out", "Отдалить"},
    {MapTipWindow, "Window", "Окошко"},
    {MapTipScrolling, "Scrolling", "Скроллинг"},
    {MapTipCurvimeter, "Curvimeter", "Курвиметр"},
    {MapTipMulticircuit, "Multicircuit distance calculator", "Многолинейный Калькулятор расстояний"},
    {MapTipTrackMaker, "Track maker", "Нарисовать трек"},
    {MapTipDistance, "Distance calculator", "Калькулятор расстояний"},
    {MapTipExit, "Exit", "Выход"},

    {BlockNotSaved,
     "The route map was not saved. \"%1\" already exists or incorrect symbols were used.",
     "Карта маршрута не сохранена, поскольку \"%1\" уже существует или были использованы "
     "некорректные символы."},
    {BlockImageSetNotSaved, "Can't save umi-file. (File with connecting image and track dialog.)",
     "Невозможно сохранить umi-файл. (Файл привязки имиджа к географическим координатам."},
    {BlockFolderNotFound, "The folder \"%1\" was not found.", "Каталог \"%1\" не найден."},
    {BlockDeleteWaypointsQuestion, "Do you want to delete all waypoints before opening new route map?",
     "Вы хотите удалить все закладки перед открытием новой карты маршрута?"},
    {BlockDeleteTracksQuestion, "Do you want to delete all tracks before opening new route map?",
     "Вы хотите удалить все треки перед открытием новой карты маршрута?"},
    {BlockDeletePictureQuestion,
     "Do you want to delete the old raster image before opening new route map and use?",
     "Вы хотите удалить растровый имидж и использовать новый?"},
    {BlockImageSetNotOpened, "Can't open umi-file. (File with connecting image and track dialog.)",
     "Невозможно открыть umi-файл. (Файл привязки имиджа к географическим координатам.)"},
    // A folder's name is typed into the save dialog; the open dialog picks an existing one.
    {BlockSaveFilter, "Type folder name.||", "Введите имя каталога.||"},
    {BlockOpenTitle, "Choose folder(opening block)", "Выберите каталог (открытие блока)"},
    {BlockOpenFilter, "Choose folder(opening blocks)||", "Выберите каталог (открытие блоков)||"},

    {MakerShowOrTrackQuestion, "Do you want to see the orientating track?",
     "Показать трек ориентирования?"},
    {MakerDeleteOrTrackQuestion, "Do you want to delete the orientating track before start new?",
     "Удалить трек ориентирования перед созданием нового?"},

    {CommandLineMap, "Open the map (Track Mode) at start; with --screenshot, draw the map.",
     "Открыть карту (трек режим) при запуске; с --screenshot снять карту."},
    {CommandLineOrTrack, "Load a track or GPX file as the orientating track.",
     "Загрузить трек или GPX-файл как ориентирующий трек."},
    {CommandLineWaypoints, "Load a waypoint or GPX file into the waypoints.",
     "Загрузить файл закладок или GPX-файл в закладки."},
    {CommandLineFileMissing, "The file \"%1\" was not found.", "Файл \"%1\" не найден."},
};

} // namespace

// Nothing is copied: the span points into kRows, whose rows last as long as the program. The
// length is deduced from the array, so added rows are included without a count to update.
std::span<const StringRow> mapRows() { return kRows; }

} // namespace korv
