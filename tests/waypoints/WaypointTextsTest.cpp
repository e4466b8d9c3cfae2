// Every message and label the waypoint and track pages show, word for word in both languages.

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <gtest/gtest.h>

namespace {

using namespace korv::str;

// One expected pair of texts. The pointers refer to string literals, which live as long as the
// program, so the rows can be constants without owning anything.
struct Text {
    // The catalogue is asked by this id, so the order of the rows has no effect on the result.
    int id;
    const char* english;
    // Null where the Russian wording is not fixed here; the test then asks only that there is some
    // text, as for the sheet caption in the last row.
    const char* russian;
};

// The comparison is exact, down to dots, capitals and abbreviations: WpSaveAs ends in two dots and
// TrSaveAs in three. Ids with equal English cannot be merged, because their Russian may differ, as
// for WpOpen and TrOpen or for MoSoundCheck and MoSoundLabel. The %s marks are part of the text
// and have to survive translation, since a folder, file or track name goes there. In Qt button
// texts a doubled ampersand is drawn as a single one, while a lone one would mark a shortcut key,
// so "Sound&&Radius..." has to keep both.
const Text kTexts[] = {
    {WaypointsChangedQuestion, "Waypoints were changed. Do you want to save changes?",
     "Закладки были изменены. Сохранить эти изменения?"},
    {WpWavWhileRecording,
     "It's impossible to change WAV file folder during recording. You can do it after you finish recording.",
     "Невозможно изменить путь к WAV файлу во время записи. Вы можете сделать это после завершения записи."},
    {WpDeleteAllQuestion, "Are you sure you want to delete all waypoints?", "Вы уверены, что хотите удалить все закладки?"},
    {WpOpenFolderQuestion, "Are you sure you want to open all wp-files in folder \"%s\"",
     "Открыть все wp-файлы в папке \"%s\"?"},
    {WpSomeIncorrect, "Some wp-files are incorrect", "Некоторые wp-файлы некорректны"},
    {TrDeleteAllQuestion, "Are you sure you want to delete all tracks?", "Вы уверены, что хотите удалить все треки?"},
    {TrEditName, "Edit track name", "Введите имя трека"},
    {CtWrongExtension, "\"%s\" has a wrong extension.", "\"%s\" имеет неверное расширение."},
    {PathsFolderNotFound, "The folder \"%s\" was not found.", "Каталог \"%s\" не найден."},
    {CtDeleteQuestion, "Are you sure you want to delete current track \"%s\"?",
     "Вы уверены, что хотите удалить текущий трек \"%s\"?"},
    {WpColumnComment, "Comment", "Комментарий"},
    {WpColumnSymbol, "Fixed Comment", "Фиксир. Комментарий"},
    {WpColumnLatitude, "Latitude", "Широта"},
    {WpColumnLongitude, "Longitude", "Долгота"},
    {WpColumnAltitude, "Altitude", "Высота"},
    {WpColumnFile, "File", "Файл"},
    {WpColumnTime, "Time", "Время"},
    {WpColumnDate, "Date", "Дата"},
    {WpColumnVoice, "wav-file", "wav-файл"},
    {WpMetres, "m", "м"},
    {WpWavFileButton, "WAV-file", "WAV-файл"},
    {WpWpFileButton, "WP-file", "WP-файл"},
    {WpOpen, "Open...", "Открыть"},
    {WpSaveAs, "Save As..", "СохрКак"},
    {WpAdd, "Add...", "Добавить"},
    {WpDelete, "Delete", "Удалить"},
    {WpEdit, "Edit...", "Редактировать"},
    {WpDeleteAll, "Delete All", "Удалить Все"},
    {WpMyDocuments, "My Documents", "Мои Документ."},
    {WpCustomFolder, "Custom Folder", "Пользов.Папка"},
    {WpSound, "Sound", "Звук"},
    {WpRadius, "Radius", "Радиус"},
    {WpTimeGroup, "Time", "Время"},
    {WpDateGroup, "Data", "Дата"},
    {WpLink, "Link", "Ссылка"},
    {WpDefault, "Default", "По Умолчанию"},
    {OrPointsDeletePart, "Delete Part...", "Удалить Часть..."},
    {OrSoundAndRadius, "Sound&&Radius...", "Звук&&Радиус..."},
    {TrSelectedTrack, "Selected track", "Выбранный трек"},
    {TrOpen, "Open...", "Открыть.."},
    {TrDeleteAll, "Delete all", "Удал. все"},
    {TrSaveAs, "Save as...", "Сохр.как.."},
    {TrEdit, "Edit...", "Редакт..."},
    {TrHideName, "Hide tr. name", "Скрыть им.тр."},
    {TrHideTrack, "Hide track", "Скрыть трек"},
    {TrColumnNameStatus, "Name Status", "Статус Имени"},
    {TrColumnName, "Track Name", "Имя трека"},
    {TrColumnStatus, "Status", "Статус"},
    {TrColumnTracks, "Tracks", "Треки"},
    {TrVisible, "Visible", "Visible"},
    {TrInvisible, "Invisible", "Invisible"},
    {CtLog, "Log current track", "Регистрировать текущий трек"},
    {CtWriteToFile, "Write to the file", "Записывать в файл:"},
    {CtHide, "Hide current track", "Скрыть текущий трек"},
    {CtAngleLabel, "Put a point if the track angle has been changed more than", "Занести точку, если угол поворота больше"},
    {CtStepLabel, "Check the track angle every", "Проверять величину угла поворота каждые"},
    {CtAnywayLabel, "Put a point every", "Заносить точку каждые"},
    {OtHide, "Hide the orientating track", "Скрыть трек ориентирования"},
    {OtPoints, "points", "точек"},
    {OtMakingGroup, "Making or.track options", "Опции проведения ор.трека"},
    {OtEditTrack, "Edit track...", "Редактировать трек..."},
    {MoTunnelWidth, "Width of orientating track tunnel", "Ширина коридора около ор. трека"},
    {MoSoundCheck, "Sound when approaching an orientating track point",
     "Проигрывать звуковые сообщения при приближении к закладкам трека"},
    {MoSoundLabel, "Sound when approaching an orientating track point",
     "Проигрывать звуковые сообщения при приближении к закладке трека на"},
    {DeReduceBy, "Reduce the orientating track points number by", "Уменьшить кол-во точек в треке в"},
    {DeTimes, "times", "раз(а)"},
    {TgWaypointsGroup, "Waypoints", "Закладки"},
    {TgWaypointsButton, "Waypoints...", "Закладки..."},
    {TgHideWaypoints, "Hide WPs", "Скрыть з-ки"},
    {TgHideWaypointNames, "Hide waypoints names", "Скрыть имена закладок"},
    {TgTracksGroup, "Tracks", "Треки"},
    {TgDeleteAllTracks, "Delete all tracks", "Удалить все треки"},
    {TgHideAllTracks, "Hide all tracks", "Скрыть все треки"},
    {TgHideAllTrackNames, "Hide all tracks names", "Скрыть имена всех треков"},
    {TgRouteMapGroup, "Route map (wps&&tracks)", "Карта маршрута (закладки&&треки)"},
    {TgOpenRouteMap, "Open route map(wps&&tracks)..", "Открыть карту маршрута..."},
    {TgSaveRouteMap, "Save route map(wps&&tracks)..", "Сохранить карту маршрута..."},
    {TgAccompaniment, "GPS accompaniment", "GPS-сопровождение"},
    {TrSheetCaption, "Track Settings", nullptr},
};

// Both languages are named in the call to text(), so the program's current language is neither
// used nor changed and nothing has to be put back afterwards. A text reworded in the catalogue has
// to be reworded in the table too, and a new one is covered only once it has a row there.
TEST(WaypointTextsTest, EveryTextWordForWordInBothLanguages) {
    // One loop goes through the whole table, and its checks are not fatal, so a single run reports
    // each text that differs and does not stop at the first.
    for (const Text& t : kTexts) {
        // Adds the id to a failure's message, since all rows fail on the same source lines.
        SCOPED_TRACE(t.id);
        // The literals are read as UTF-8, which the Cyrillic ones need; this file therefore has to
        // stay saved in that encoding.
        EXPECT_EQ(korv::StringCatalogue::text(t.id, korv::Language::English), QString::fromUtf8(t.english));
        // The null case needs its own branch. QString::fromUtf8() turns a null pointer into a null
        // string, which compares equal to an empty one, so a plain comparison would demand that
        // the caption be empty, the opposite of what is wanted.
        if (t.russian)
            EXPECT_EQ(korv::StringCatalogue::text(t.id, korv::Language::Russian), QString::fromUtf8(t.russian));
        else
            EXPECT_FALSE(korv::StringCatalogue::text(t.id, korv::Language::Russian).isEmpty());
    }
}

} // namespace
