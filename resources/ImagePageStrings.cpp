/*
 * Supplies the wording of the image page and of the command line's image options as one constant
 * table, which a single function hands out as a read-only view.
 */
#include "resources/StringId.h"
#include "resources/StringRow.h"

// The texts of the "Image" page: number, English, Russian.

namespace korv {

namespace {

using namespace str;

// In the filter a bar parts a label from its pattern and a double bar ends the list, so "UIM
// (*.uim)|*.uim||" offers one type.
constexpr StringRow kRows[] = {
    {ImageSetFilter, "UIM (*.uim)|*.uim||", "UIM (*.uim)|*.uim||"},
    {ImgOpenNew, "Open new image...", "Открыть новый имидж..."},
    {ImgRelease, "Release image", "Убрать имидж"},
    {ImgProperties, "Image properties...", "Св-ва имиджа(перепривязка)..."},
    {ImgHide, "Hide image", "Скрыть имидж"},
    {ImgOpenSet, "Open image ...", "Откр. имидж ..."},
    {ImgSaveSet, "Save image ...", "Сохр. имидж ..."},
    {ImgPathGroup, "Path to the opened image", "Путь к открытому имиджу"},
    {CommandLineImageSet, "Load an image set (.uim): a calibrated picture under the map.",
     "Загрузить набор имиджа (.uim): привязанный имидж под картой."},
    {CommandLineShowCurrentTrack, "Keep the current track and show it on the map.",
     "Вести текущий трек и показывать его на карте."},
    {CommandLineImageViewer,
     "Open the Image Viewer on the image set's picture at start; with --screenshot, draw it.",
     "Открыть просмотр имиджа при запуске; с --screenshot снять его."},
};

} // namespace

// The view covers static storage, so it stays valid for the whole run.
std::span<const StringRow> imagePageRows() { return kRows; }

} // namespace korv
