/*
 * Checks the field context menu in two ways: as a fixed resource compared row by row with a
 * literal table, and as it is built for a field bound to a given meaning. FieldMenuTest binds a
 * pooled field, changes its state or the shared receiver and route data, and builds a new menu to
 * see which items are appended, greyed or checked. GridCommandsTest goes the other way and sends
 * command numbers to a field through the grid's hooks, then looks at the field and the grid. Menus
 * are snapshots, so a state change shows up in the next menu built, not in one already held.
 */
#include "dashboard/Field.h"
#include "dashboard/CounterArea.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldMenu.h"
#include "dashboard/UnitGroups.h"
#include "dashboard/FieldOptions.h"
#include "dashboard/FieldPool.h"
#include "dashboard/GridCommandHooks.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"
#include "navdata/RouteMap.h"
#include "resources/DashboardStringId.h"
#include "resources/EditingStringId.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace korv {
namespace {

using M = MeaningId;
using L = CounterLayout;
using Kind = MenuItem::Kind;

std::string text(int id, Language language) {
    return StringCatalogue::text(id, language).toStdString();
}

// A textId of 0 marks an item that carries its own literal text, as waypoint entries such as "Hill
// Flag" do; other items are looked up in the catalogue for the language asked.
std::string textOf(const MenuItem& item, Language language) {
    return item.textId != 0 ? text(item.textId, language) : item.text;
}

// The menu flattened: one row per command, with the path of popups it stands in.
struct FlatItem {
    // Popup titles from the outside in, joined by " > ", for example "Change Meaning > Sats";
    // empty for a command at the top level.
    std::string path;
    int32_t command;
    std::string text;
    // Memberwise comparison lets whole vectors of rows be compared at once, so a wrong path,
    // number or text, or a row out of order, fails the test.
    bool operator==(const FlatItem&) const = default;
};

// Walks depth first in menu order and hands each popup's title down as a longer path. Separators
// leave no row, and neither does a popup itself: its title is seen through the commands inside it,
// so an empty popup would go unnoticed here.
void flatten(const MenuItem& menu, Language language, const std::string& path, std::vector<FlatItem>& out) {
    for (const MenuItem& item : menu.items) {
        if (item.kind == Kind::Popup) {
            const std::string name = textOf(item, language);
            flatten(item, language, path.empty() ? name : path + " > " + name, out);
        } else if (item.kind == Kind::Command) {
            out.push_back({path, item.command, textOf(item, language)});
        }
    }
}

// GoogleTest finds this operator by argument lookup and prints readable rows when a comparison
// fails, instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const FlatItem& f) {
    return os << "[" << f.path << "] " << f.command << " " << f.text;
}

// The context menu of the program, item by item: popup path and text in both languages.
struct MenuTableRow {
    // Must be spelled exactly as flatten joins it, with " > " between titles and the doubled
    // ampersand of the menu text kept as it is.
    const char* pathEnglish;
    const char* pathRussian;
    int32_t command;
    const char* english;
    const char* russian;
};
// Rows stand in the order flatten visits the menu, and that order is compared too. A new menu item
// therefore needs its row at the matching place, not just somewhere in the table.
const MenuTableRow kContextMenu[] = {
    {"", "", 32786, "Break Cell Into Multiple", "Разбить Ячейку"},
    {"", "", 32803, "Full Field", "Во все поле"},
    {"", "", 33263, "Use click", "Реагировать на нажатие кнопки"},
    {"Change Meaning", "Изменить Значение", 33017, "Empty Field", "Пустое поле"},
    {"Change Meaning", "Изменить Значение", 32792, "Speed", "Скорость"},
    {"Change Meaning", "Изменить Значение", 32950, "Variometer", "Вариометр"},
    {"Change Meaning", "Изменить Значение", 32794, "Altitude", "Высота"},
    {"Change Meaning", "Изменить Значение", 32807, "Time To Accel", "Время Разгона"},
    {"Change Meaning", "Изменить Значение", 32898, "Travel Time", "Время Прохождения"},
    {"Change Meaning", "Изменить Значение", 33041, "Waypoint", "Ориентирование на з-ку"},
    {"Change Meaning", "Изменить Значение", 33180, "Track", "Ориентирование на трек"},
    {"Change Meaning", "Изменить Значение", 32884, "Odometer", "Одометр"},
    {"Change Meaning > Sats", "Изменить Значение > Спутники", 32802, "Sats In Use", "Используемые Спутники"},
    {"Change Meaning > Sats", "Изменить Значение > Спутники", 32801, "Sats In View", "Видимые Спутники"},
    {"Change Meaning > Sats", "Изменить Значение > Спутники", 32793, "DOP", "Погрешность"},
    {"Change Meaning > Sats", "Изменить Значение > Спутники", 32800, "Status", "Статус"},
    {"Change Meaning > Sats", "Изменить Значение > Спутники", 33209, "Union Information", "Общая информация"},
    {"Change Meaning > Average Speed", "Изменить Значение > Средняя скорость", 32805, "Average Speed", "Средняя скорость"},
    {"Change Meaning > Average Speed", "Изменить Значение > Средняя скорость", 32959, "Avr.Spd.W.Stops", "Средняя Скор.  с Остан."},
    {"Change Meaning > Course", "Изменить Значение > Курс", 32795, "Course", "Курс"},
    {"Change Meaning > Course", "Изменить Значение > Курс", 32911, "Course(XXX)", "Курс (XXX)"},
    {"Change Meaning > Course", "Изменить Значение > Курс", 32957, "Compass", "Компас"},
    {"Change Meaning > Course", "Изменить Значение > Курс", 33058, "Course\\Compass", "Курс\\Компас"},
    {"Change Meaning > Course", "Изменить Значение > Курс", 33109, "Flat Compass", "Плоский Компас"},
    {"Change Meaning > Date&&Time", "Изменить Значение > Дата&&Время", 32798, "Time (GPS)", "Время (GPS)"},
    {"Change Meaning > Date&&Time", "Изменить Значение > Дата&&Время", 32799, "Date (GPS)", "Дата (GPS)"},
    {"Change Meaning > Date&&Time", "Изменить Значение > Дата&&Время", 32978, "Time&&Date(GPS)", "Время&&Дата(GPS)"},
    {"Change Meaning > Date&&Time", "Изменить Значение > Дата&&Время", 32924, "Time", "Время"},
    {"Change Meaning > Date&&Time", "Изменить Значение > Дата&&Время", 32925, "Date", "Дата"},
    {"Change Meaning > Date&&Time", "Изменить Значение > Дата&&Время", 32977, "Time&&Data", "Время&&Дата"},
    {"Change Meaning > Date&&Time", "Изменить Значение > Дата&&Время", 33212, "Stop-watch", "Секундомер"},
    {"Change Meaning > Coordinates", "Изменить Значение > Координаты", 32796, "Longitude", "Долгота"},
    {"Change Meaning > Coordinates", "Изменить Значение > Координаты", 32797, "Latitude", "Широта"},
    {"Change Meaning > Coordinates", "Изменить Значение > Координаты", 32958, "Coordinates", "Координаты"},
    {"Change Meaning > Extreme Data", "Изменить Значение > Экстремальные Данные", 32979, "Max Speed", "Максимальная Скорость"},
    {"Change Meaning > Extreme Data", "Изменить Значение > Экстремальные Данные", 32997, "Max. Altitude", "Максимальная Высота"},
    {"Change Meaning > Extreme Data", "Изменить Значение > Экстремальные Данные", 32998, "Min Travel Time", "Мин. Время Прохождения"},
    {"Change Meaning > Extreme Data", "Изменить Значение > Экстремальные Данные", 32999, "Min Time To Accel", "Мин. Время Разгона"},
    {"Make Button W. Name", "Сдел.Кнопку с Назв.", 33030, "Empty Button", "Пустая Кнопка"},
    {"Make Button W. Name", "Сдел.Кнопку с Назв.", 33106, "Add Waypoint", "Добавить закладку"},
    {"Make Button W. Name", "Сдел.Кнопку с Назв.", 33021, "Reset For Avr. Speed", "Сброс Для Ср. Скор."},
    {"Make Button W. Name", "Сдел.Кнопку с Назв.", 33023, "Reset For Avr.Spd.W.Stops", "Сброс Для Ср. Скор. с  Ост."},
    {"Make Button W. Name", "Сдел.Кнопку с Назв.", 33028, "Reset For Travel Time", "Сброс Для Вр. Прохожд."},
    {"Make Button W. Name", "Сдел.Кнопку с Назв.", 33026, "Reset For Time To Accel", "Сброс Для Вр. Разгона"},
    {"Make Button W. Name", "Сдел.Кнопку с Назв.", 33025, "Reset For Odometer", "Сброс Для Одометра"},
    {"Make Button W. Name > Extreme Data", "Сдел.Кнопку с Назв. > Экстремальные Данные", 33031, "Reset For Max Speed", "Сброс Для Макс. Скор."},
    {"Make Button W. Name > Extreme Data", "Сдел.Кнопку с Назв. > Экстремальные Данные", 33032, "Reset For Max Altitude", "Сброс Для Макс. Высоты"},
    {"Make Button W. Name > Extreme Data", "Сдел.Кнопку с Назв. > Экстремальные Данные", 33033, "Reset For Min Travel Time", "Сброс Для Мин. Вр. Прохож."},
    {"Make Button W. Name > Extreme Data", "Сдел.Кнопку с Назв. > Экстремальные Данные", 33034, "Reset For Min Time To Accel", "Сброс Для Мин. Вр. Разгона"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33164, "Full/Regular Screen Mode", "Полноэкранный/Обычный Режим"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33161, "Settings", "Настройки"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33166, "Eraser", "Ластик"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33168, "Pen", "Ручка"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33170, "Change Layouts", "Сменить Раскладку"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33172, "Track Mode", "Трек Режим"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33174, "Day\\Night Mode", "Дневной/Ночной Режим"},
    {"Make Button W. Name > Tool Bar", "Сдел.Кнопку с Назв. > Панель Инструментов", 33178, "Exit", "Выход"},
    {"Make Button W. Name > Quit Route", "Сдел.Кнопку с Назв. > Уход с Маршрута", 33197, "Quit Route", "Уход с Маршрута"},
    {"Make Button W. Name > Quit Route", "Сдел.Кнопку с Назв. > Уход с Маршрута", 33202, "Go Back", "Назад"},
    {"Make Button W. Name > Quit Route", "Сдел.Кнопку с Назв. > Уход с Маршрута", 33207, "Delete Track Back", "Удалить Track Back"},
    {"Make Button W. Name > Quit Route", "Сдел.Кнопку с Назв. > Уход с Маршрута", 33198, "Stop Writing", "Прекратить Запись"},
    {"Make Button W. Name > Quit Route", "Сдел.Кнопку с Назв. > Уход с Маршрута", 33203, "Orientate Main Track", "Ориентир. на Гл.Трек"},
    {"Make Button W. Name > Quit Route", "Сдел.Кнопку с Назв. > Уход с Маршрута", 33204, "Continue Writing", "Продолжить Запись"},
};

TEST(FieldMenuResource, MatchesTheProgramsMenuInBothLanguages) {
    const MenuItem menu = FieldMenu::fieldMenuResource();
    std::vector<FlatItem> english;
    std::vector<FlatItem> russian;
    flatten(menu, Language::English, "", english);
    flatten(menu, Language::Russian, "", russian);
    // Both expected lists come from the same rows, so the two languages must agree on the commands
    // and their order and may differ in wording alone.
    std::vector<FlatItem> wantEnglish;
    std::vector<FlatItem> wantRussian;
    for (const MenuTableRow& row : kContextMenu) {
        wantEnglish.push_back({row.pathEnglish, row.command, row.english});
        wantRussian.push_back({row.pathRussian, row.command, row.russian});
    }
    EXPECT_EQ(english, wantEnglish);
    EXPECT_EQ(russian, wantRussian);
    // Three items, then the two popups; the nested popups stand inside them.
    ASSERT_EQ(menu.items.size(), 5u);
    // Other tests rely on these positions: they reach the two popups as items 3 and 4 and treat
    // what follows from index 5 on as appended for the meaning.
    EXPECT_EQ(menu.items[3].textId, str::MenuChangeMeaning);
    EXPECT_EQ(menu.items[4].textId, str::MenuMakeButtonWName);
    // Extreme Data is the title of a popup in both branches, so it is looked up within each
    // parent; a search over the whole menu could not tell the two apart.
    EXPECT_NE(menu.items[4].popupNamed(str::MenuExtremeData), nullptr);
    EXPECT_NE(menu.items[3].popupNamed(str::MenuExtremeData), nullptr);
}

TEST(FieldMenuResource, ChangeMeaningItemsAreTheMeaningsOwnCommands) {
    // Every meaning a menu item selects has that item's English text in the meaning table.
    const MenuItem menu = FieldMenu::fieldMenuResource();
    // The meaning number doubles as the index of its row in the table.
    for (int32_t m = 0; m < M::kCount; ++m) {
        const MeaningRow& row = MeaningTable::rows()[static_cast<std::size_t>(m)];
        const MenuItem* item = menu.find(row.selectCommand);
        // Sats and Test must stay out of the menu whatever their row holds. Rows without a command
        // are looked up with 0, and find has to return null for that as well.
        if (m == M::Sats || m == M::Test || row.selectCommand == 0) {
            EXPECT_EQ(item, nullptr) << m << " is in no menu";
            continue;
        }
        // Stops here on a missing item, because the next check dereferences it.
        ASSERT_NE(item, nullptr) << m;
        EXPECT_EQ(text(item->textId, Language::English), row.menuTextEnglish) << m;
    }
}

// A button face is the caption drawn on the field, with its own line breaks, and differs from the
// menu text: meaning 43 reads "Add\nWaypoint" on the button but "Add Waypoint" in the menu.
TEST(FieldMenuResource, ButtonFacesInBothLanguages) {
    struct Face {
        int32_t meaning;
        const char* english;
        const char* russian;
    };
    const Face faces[] = {
        {29, "Avr.Sp.\nReset", "Сбр.Ср.\nСкор."},
        {30, "Odometers\nReset", "Сброс\nОдометров"},
        {31, "Avr.Sp.Res.\nWith Stops", "Сброс.Ср.\nСкор.с Ост."},
        {32, "Travel Time\nReset", "Сбр.Врем.\nПрохожден"},
        {33, "Time To\nAccel Reset", "Сбр.Врем.\nРазгона"},
        {34, "Min Accel.\nTime Reset", "Сброс Мин.\nВр.Разгона"},
        {35, "Min Travel\nTime Reset", "Сброс Мин.\nВр.Прохож."},
        {36, "Max Speed\nReset", "Сбр.Макс.\nСкорости"},
        {37, "Max Altit.\nReset", "Сбр.Макс.\nВысоты"},
        {43, "Add\nWaypoint", "Добавить\nТочку"},
        {45, "Settings", "Наст-\nройки"},
        {46, "Full Screen\nRegul.Mode", "Полноэкр/\nОбычн.Реж"},
        {47, "Eraser", "Ластик"},
        {48, "Pen", "Ручка"},
        {49, "Change\nLayouts", "Сменить\nРаскладку"},
        {50, "Track\nMode", "Трек\nРежим"},
        {51, "Day/Night\nMode", "Дневной/\nНоч.Режим"},
        {52, "Exit", "Выход"},
        {54, "Quit \nRoute", "Уйти с \nМаршрута"},
        {55, "Stop \nWriting", "Прекратить\nЗапись"},
        {56, "Track \nBack", "Назад"},
        {57, "Orientate\nMain Track", "Ориентир.\nна гл.трек"},
        {58, "Continue\nWriting", "Продолж.\nЗапись"},
        {59, "Delete\ntrack back", "Удалить\ntrack back"},
    };
    for (const Face& f : faces) {
        const int32_t id = FieldMenu::buttonFace(f.meaning);
        // 0 is the answer for a meaning without a face, so it has to be ruled out before the texts
        // are compared.
        ASSERT_NE(id, 0) << f.meaning;
        EXPECT_EQ(text(id, Language::English), f.english) << f.meaning;
        EXPECT_EQ(text(id, Language::Russian), f.russian) << f.meaning;
    }
    // Meanings that are no captioned button give 0, and so does -1, which lies outside the table;
    // callers may ask about any of these without checking first.
    for (const int32_t notAButton : {-1, 0, 14, 38, 44, 53, 60, 61, 62})
        EXPECT_EQ(FieldMenu::buttonFace(notAButton), 0) << notAButton;
}

// Member order matters: the table, defaults and hooks are declared before the pool that is given
// them, and the receiver and route data before the options that hold their addresses. Members are
// built in that order and destroyed in reverse.
class FieldMenuTest : public ::testing::Test {
protected:
    // The flags are passed as a function over this fixture rather than as a value, so a test can
    // change flags_ later and the next menu sees the new number.
    FieldMenuTest()
        : pool_(4, table_, defaults_, &hooks_),
          options_({&gps_, &routeMap_, nullptr, nullptr, [this] { return flags_; }}) {
        // Gives the receiver a position for waypoint() to place its points from.
        gps_.position.setFromDegreesMinutes(55, 45.0, 'N', 37, 37.0, 'E');
    }

    // Every call reuses field 0, so a reference kept from an earlier call names the same field
    // with its new meaning. The default cell is 80 by 45 and the default mode is normal, the state
    // in which Full Field is offered unchecked.
    Field& bound(int32_t meaning, Rect cell = {0, 0, 80, 45}, int32_t mode = Field::kNormal) {
        Field& f = pool_.field(0);
        // Unbinding comes first, so the state is wiped while no meaning is attached and the
        // following bind fills it from scratch.
        pool_.unbind(f);
        // A fresh field: binding keeps what an earlier meaning left in the counter bytes.
        f.state = FieldState{};
        // 33011 is the tap command of a field whose tap action is off; GridCommandsTest sees the
        // same number after switching Use click off. That is why the menus of freshly bound fields
        // show Use click unchecked.
        pool_.bind(f, meaning, cell, nullptr, mode, 33011);
        return f;
    }
    // Returns the menu by value. Pointers from find or appended point into it, so keep the menu in
    // a variable if they are used beyond one statement.
    MenuItem menuOf(const Field& f, Language language = Language::English) {
        return FieldMenu::contextMenu(f, language, &options_);
    }
    // The entries after the fixed part of the menu (its first five).
    static std::vector<const MenuItem*> appended(const MenuItem& menu) {
        // The pointers refer to items of the menu passed in. A temporary menu is fine while the
        // call is nested in one expression, but the list must not outlive it. A menu of five items
        // or fewer gives an empty list.
        std::vector<const MenuItem*> out;
        for (std::size_t i = 5; i < menu.items.size(); ++i)
            out.push_back(&menu.items[i]);
        return out;
    }
    // Reduces the tail to numbers that compare easily. Separators become 0, so the expected lists
    // also fix where the separators stand.
    static std::vector<int32_t> appendedCommands(const MenuItem& menu) {
        std::vector<int32_t> out;
        for (const MenuItem* item : appended(menu))
            out.push_back(item->kind == Kind::Separator ? 0 : item->command);
        return out;
    }
    // The offset from the receiver grows with the number of points already listed: 1000 for the
    // first, 5000 for the fifth. Add each point before making the next, or two of them get the
    // same place.
    RoutePoint waypoint(const std::string& name) {
        RoutePoint p;
        p.data.name = name;
        p.data.symbol = "Flag";
        p.data.position.moveBy(gps_.position, 0.0, 1000.0 * (routeMap_.waypoints().points().size() + 1));
        return p;
    }

    FieldHooks hooks_;
    MeaningTable table_;
    MeaningDefaults defaults_;
    FieldPool pool_;
    GPSInfo gps_{};
    RouteMap routeMap_;
    // Read through the function given to options_, so set it before building the menu under test.
    int32_t flags_ = 0;
    FieldOptions options_;
};

// What each meaning's menu appends after the fixed part (0 = separator), in each language, with
// the items the meaning adds; the default state of a newly bound field.
TEST_F(FieldMenuTest, OptionsOfEveryMeaningInBothLanguages) {
    struct Case {
        int32_t meaning;
        std::vector<int32_t> english;
        std::vector<int32_t> russian; // empty: as English
    };
    // A named empty list, because the loop binds references to whichever list applies. A meaning
    // without a case must append nothing, not even a separator.
    const std::vector<int32_t> none;
    // Two meanings differ by language: AverageSpeed has other numbers for four of its five items,
    // and Track uses 33049 in Russian where English has 33184.
    const Case cases[] = {
        {M::Speed, {0, 32821, 32820, 32871, 32872}, {}},
        {M::Altitude, {0, 32826, 32827, 32878, 32879, 33131, 33134, 33139}, {}},
        {M::GpsTime, {0, 33258}, {}},
        {M::GpsDate, {0, 33248, 33249, 33258}, {}},
        {M::AverageSpeed, {0, 32964, 32965, 32874, 32966, 32861}, {0, 32859, 32860, 32874, 32873, 32861}},
        {M::TimeToAccel, {0, 32864, 32870, 32880}, {}},
        {M::Odometer, {0, 32886, 32885, 32887, 32888, 33075, 33078, 32897}, {}},
        {M::TravelTime, {0, 32901, 32904, 32909}, {}},
        {M::CourseText, {0, 32912}, {}}, // in English: only the other language
        {M::Time, {0, 32935}, {}},
        {M::Date, {0, 33248, 33249, 32935}, {}},
        {M::Variometer, {0, 32951, 32952, 32954, 32953}, {}},
        {M::AverageSpeedWithStops, {0, 32964, 32965, 32967, 32966, 32969, 32963}, {}},
        {M::TimeAndDate, {0, 33248, 33249, 32935}, {}},
        {M::GpsTimeAndDate, {0, 33248, 33249, 33258}, {}},
        {M::MaxSpeed, {0, 32981, 32982, 32984, 32983, 32985}, {}},
        {M::MaxAltitude, {0, 32989, 32988, 32990, 32991, 32992}, {}},
        {M::MinTimeToAccel, {0, 33000}, {}},
        {M::MinTravelTime, {0, 33002}, {}},
        {M::Waypoint, {0, 33047, 33046, 33048, 33049, 33059}, {}},
        {M::CourseCompass, {0, 32912}, {}},
        {M::Odometer2, {0, 33087, 33088, 33089, 33090, 33091, 33092, 33093}, {}},
        {M::Odometer3, {0, 33094, 33095, 33096, 33097, 33098, 33099, 33100}, {}},
        {M::Track, {0, 33182, 33181, 33183, 33184, 33185}, {0, 33182, 33181, 33183, 33049, 33185}},
        {M::StopWatch, {0, 33223, 33224, 33225}, {}},
    };
    // Points into the cases array, which lives until the end of the test.
    std::map<int32_t, const Case*> byMeaning;
    for (const Case& c : cases)
        byMeaning[c.meaning] = &c;
    // Starts at -1 to cover a field bound to no row of the table.
    for (int32_t m = -1; m < M::kCount; ++m) {
        Field& f = bound(m);
        const auto it = byMeaning.find(m);
        const std::vector<int32_t>& english = it == byMeaning.end() ? none : it->second->english;
        // An empty Russian list falls back to the English one. Speed, for example, expects 0,
        // 32821, 32820, 32871, 32872 in both languages.
        const std::vector<int32_t>& russian =
            it == byMeaning.end() ? none : (it->second->russian.empty() ? english : it->second->russian);
        EXPECT_EQ(appendedCommands(menuOf(f, Language::English)), english) << "meaning " << m;
        EXPECT_EQ(appendedCommands(menuOf(f, Language::Russian)), russian) << "meaning " << m;
    }
}

// The two lists are independent: 38 is in both, so its Full Field item is greyed while Use click
// can be chosen; 21 is in the first alone, so both its items are greyed.
TEST_F(FieldMenuTest, GreyingAndChecksOfTheFixedItemsForEveryMeaning) {
    const std::vector<int32_t> neverFull = {-1, 21, 23, 24, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 43, 44, 53, 60};
    const std::vector<int32_t> ownTap = {11, 13, 14, 15, 22, 25, 26, 27, 28, 38, 61};
    for (int32_t m = -1; m < M::kCount; ++m) {
        const MenuItem menu = menuOf(bound(m));
        // Full Field is enabled unless the meaning is listed, while Use click on the next line is
        // the reverse, enabled only if listed.
        const bool full = std::find(neverFull.begin(), neverFull.end(), m) == neverFull.end();
        const bool tap = std::find(ownTap.begin(), ownTap.end(), m) != ownTap.end();
        // The field is bound in normal mode, so 32803 has to be present; a full field would show
        // 32804 in its place.
        ASSERT_NE(menu.find(32803), nullptr) << m;
        EXPECT_EQ(menu.find(32803)->enabled, full) << m;
        EXPECT_FALSE(menu.find(32803)->checked) << m;
        EXPECT_EQ(menu.find(33263)->enabled, tap) << m;
        EXPECT_FALSE(menu.find(33263)->checked) << m;
        // One cell: nothing to break, whatever the design size.
        EXPECT_FALSE(menu.find(32786)->enabled) << m;

        // The meaning's own item carries the check; meanings in no menu check nothing, and
        // without a selecting command both empty items are checked.
        const int32_t select = MeaningTable::rows()[static_cast<std::size_t>(std::max(m, 0))].selectCommand;
        std::vector<int32_t> checked;
        // Searches just the two popups, which keeps the checks of Full Field and Use click out of
        // the result.
        for (const MenuItem* popup : {&menu.items[3], &menu.items[4]}) {
            // An explicit stack visits nested popups in no useful order, which is why the numbers
            // are sorted before they are compared.
            std::vector<const MenuItem*> stack{popup};
            while (!stack.empty()) {
                const MenuItem* p = stack.back();
                stack.pop_back();
                for (const MenuItem& item : p->items) {
                    if (item.kind == Kind::Popup)
                        stack.push_back(&item);
                    else if (item.checked)
                        checked.push_back(item.command);
                }
            }
        }
        std::sort(checked.begin(), checked.end());
        // For -1 the select value was read from row 0 and says nothing, so -1 is tested by itself.
        // 33017 is Empty Field and 33030 is Empty Button, one in each popup.
        if (m == -1 || select == 0)
            EXPECT_EQ(checked, (std::vector<int32_t>{33017, 33030})) << m;
        else if (m == M::Sats || m == M::Test)
            EXPECT_TRUE(checked.empty()) << m;
        else
            EXPECT_EQ(checked, std::vector<int32_t>{select}) << m;
    }
}

TEST_F(FieldMenuTest, FullFieldTurnsIntoItsOppositeWithACheck) {
    Field& f = bound(M::Speed, {0, 0, 80, 45}, Field::kFullField);
    // Binding may refuse full mode, as Coordinates does in GridCommandsTest, so the test first
    // makes sure that Speed took it.
    ASSERT_EQ(f.displayMode, Field::kFullField);
    const MenuItem menu = menuOf(f);
    // The two commands replace each other: 32803 turns full mode on, 32804 turns it off, and both
    // show the same text. A full field must offer just the second.
    EXPECT_EQ(menu.find(32803), nullptr);
    ASSERT_NE(menu.find(32804), nullptr);
    EXPECT_TRUE(menu.find(32804)->checked);
    EXPECT_TRUE(menu.find(32804)->enabled);
    EXPECT_EQ(menu.find(32804)->textId, str::MenuFullField);
    // Compares addresses within the same menu object, so this holds only if the item really sits
    // at index 1.
    EXPECT_EQ(&menu.items[1], menu.find(32804)) << "in the same place";
}

// The check and the greying have different sources: the check follows the tap command recorded in
// the field, the greying follows whether the meaning has a tap action of its own.
TEST_F(FieldMenuTest, UseClickIsCheckedWhileATapActionIsBound) {
    Field& odometer = bound(M::Odometer);
    pool_.bindTapCommand(odometer, 33016);
    EXPECT_TRUE(menuOf(odometer).find(33263)->checked);
    EXPECT_TRUE(menuOf(odometer).find(33263)->enabled);
    // A reset button records its tap command; its meaning has none of its own.
    Field& button = bound(M::ResetOdometer);
    // From here on the earlier odometer reference names this button as well, since both are field
    // 0.
    pool_.bindTapCommand(button, 33016);
    EXPECT_TRUE(menuOf(button).find(33263)->checked);
    EXPECT_FALSE(menuOf(button).find(33263)->enabled);
}

TEST_F(FieldMenuTest, BreakCellNeedsOneAndAHalfDesignSizes) {
    struct Case {
        int32_t meaning;
        Rect cell;
        bool enabled;
    };
    // The cases sit on the limit. Compass stays greyed at 80x90 and is enabled at 80x135, which is
    // 1.5 times 90, so reaching the limit counts. Longitude likewise goes from 160 to 240 wide.
    // One side that is long enough suffices, as Speed shows at 80x90 and at 160x45.
    const Case cases[] = {
        {M::Speed, {0, 0, 80, 90}, true},      {M::Speed, {0, 0, 160, 45}, true},
        {M::Speed, {0, 0, 80, 45}, false},     {M::Compass, {0, 0, 80, 90}, false},
        {M::Compass, {0, 0, 80, 135}, true},   {M::Compass, {0, 0, 160, 90}, true},
        {M::Longitude, {0, 0, 160, 45}, false}, {M::Longitude, {0, 0, 240, 45}, true},
        {M::None, {0, 0, 80, 90}, true},       {M::Sats, {0, 0, 160, 225}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(menuOf(bound(c.meaning, c.cell)).find(32786)->enabled, c.enabled)
            << c.meaning << " in " << c.cell.width() << "x" << c.cell.height();
    }
}

TEST_F(FieldMenuTest, DateOrderIsChecked) {
    // All four meanings are driven through the GpsDate slot, so their counter layouts must keep
    // the date order in the same place.
    for (const int32_t m : {M::GpsDate, M::Date, M::TimeAndDate, M::GpsTimeAndDate}) {
        Field& f = bound(m);
        MenuItem menu = menuOf(f);
        EXPECT_TRUE(menu.find(33249)->checked) << m;
        EXPECT_FALSE(menu.find(33248)->checked) << m;
        // 1 selects 33248, the MM-dd-yyyy order, and the initial state selects 33249. The menu has
        // to be rebuilt to show it.
        f.state.counterArea.set(L::GpsDate::dateOrder, 1);
        menu = menuOf(f, Language::Russian);
        EXPECT_TRUE(menu.find(33248)->checked) << m;
        EXPECT_FALSE(menu.find(33249)->checked) << m;
    }
}

// The units menu marks the unit the field shows, in both languages, also after a change; a
// unit no item offers (knots) leaves every item unmarked.
TEST_F(FieldMenuTest, TheCurrentUnitIsChecked) {
    struct Case {
        int32_t meaning;
        int32_t defaultItem; // a new field's unit
        int32_t otherItem;
    };
    const Case cases[] = {
        {M::Speed, 32821, 32872},     {M::Altitude, 32827, 32878}, {M::AverageSpeed, 32964, 32966},
        {M::Odometer, 32886, 32888},  {M::Variometer, 32952, 32954}, {M::AverageSpeedWithStops, 32964, 32967},
        {M::MaxSpeed, 32981, 32983},  {M::MaxAltitude, 32988, 32990}, {M::Waypoint, 33047, 33049},
        {M::Track, 33182, 33184},
    };
    // Counts only checked commands that belong to a unit group. Without that filter a checked
    // option such as the Odometer's Start or Stop would be taken for a unit.
    auto checkedUnits = [](const MenuItem& menu) {
        std::vector<int32_t> out;
        for (const MenuItem* item : appended(menu))
            if (item->kind == Kind::Command && item->checked && korv::UnitGroups::forCommand(item->command))
                out.push_back(item->command);
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        Field& f = bound(c.meaning);
        EXPECT_EQ(checkedUnits(menuOf(f)), std::vector<int32_t>{c.defaultItem});
        // Changes the unit the way a menu choice does. Speed goes from 32821, km/h, to 32872,
        // mile/h, and the check has to move along rather than appear twice.
        ASSERT_TRUE(options_.handleCommand(f, c.otherItem));
        EXPECT_EQ(checkedUnits(menuOf(f)), std::vector<int32_t>{c.otherItem});
        // Compares the count and not the number, since the Russian menu may use another command
        // for the same unit: Track has 33049 where English has 33184.
        EXPECT_EQ(checkedUnits(menuOf(f, Language::Russian)).size(), 1u);
        // A factor of 1.0 stands for knots. It is written straight into the state because no menu
        // command could set it.
        f.state.unitFactor = 1.0;
        if (c.meaning == M::Speed) {
            EXPECT_TRUE(checkedUnits(menuOf(f)).empty()) << "knots are on no menu";
        }
    }
}

TEST_F(FieldMenuTest, CourseLanguageOffersOnlyTheOtherOne) {
    for (const int32_t m : {M::CourseText, M::CourseCompass}) {
        Field& f = bound(m);
        EXPECT_EQ(appendedCommands(menuOf(f)), (std::vector<int32_t>{0, 32912})) << m;
        // CourseCompass is set through the CourseText slot too, so both layouts must share it.
        // With 0 stored the menu offers 32912, with 1 it offers 32917.
        f.state.counterArea.set(L::CourseText::language, 1);
        EXPECT_EQ(appendedCommands(menuOf(f)), (std::vector<int32_t>{0, 32917})) << m;
    }
}

TEST_F(FieldMenuTest, StartOrStopIsChecked) {
    struct Case {
        int32_t meaning;
        // Carrying the slot in the case lets one loop drive two meanings whose running flags are
        // kept in different layouts.
        CounterSlot<int32_t> running;
        int32_t start, stop;
    };
    const Case cases[] = {
        {M::Odometer, L::Odometer::running, 33075, 33078},
        {M::StopWatch, L::StopWatch::running, 33223, 33224},
    };
    for (const Case& c : cases) {
        // Both states are written explicitly, so the result does not hang on the default. In
        // either one exactly one of the two items is checked: Start while running, Stop otherwise.
        for (const int32_t running : {0, 1}) {
            Field& f = bound(c.meaning);
            f.state.counterArea.set(c.running, running);
            const MenuItem menu = menuOf(f);
            EXPECT_EQ(menu.find(c.start)->checked, running == 1) << c.meaning;
            EXPECT_EQ(menu.find(c.stop)->checked, running == 0) << c.meaning;
        }
    }
}

// The last item names the setting the field would change to, not the present one: with gmt at 0 it
// offers GMT, with gmt at 1 it offers local time.
TEST_F(FieldMenuTest, TimeZoneItemFollowsTheField) {
    for (const int32_t m : {M::GpsTime, M::GpsDate, M::GpsTimeAndDate}) {
        Field& f = bound(m);
        f.state.counterArea.set(L::GpsTime::gmt, 0);
        MenuItem menu = menuOf(f);
        EXPECT_EQ(menu.items.back().command, 33258) << m;
        EXPECT_EQ(text(menu.items.back().textId, Language::English), "GMT");
        f.state.counterArea.set(L::GpsTime::gmt, 1);
        menu = menuOf(f, Language::Russian);
        EXPECT_EQ(menu.items.back().command, 33255) << m;
        EXPECT_EQ(text(menu.items.back().textId, Language::Russian), "Местное время");
        // The menu was built for Russian, yet its item also yields the English text, because it
        // stores a text id and not a finished string.
        EXPECT_EQ(text(menu.items.back().textId, Language::English), "Local time");
    }
}

TEST_F(FieldMenuTest, SetAsGpsTimeNeedsATimeBearingSentence) {
    struct Case {
        int32_t flags;
        bool enabled;
    };
    // Bits 0x01, 0x02 and 0x10 each suffice alone, while 0x04 and the pair 0x08 and 0x20 do not.
    // 0x3F shows that the extra bits do no harm once an enabling one is set.
    const Case cases[] = {{0, false}, {0x04, false}, {0x08 | 0x20, false}, {0x01, true}, {0x02, true}, {0x10, true}, {0x3F, true}};
    for (const int32_t m : {M::Time, M::Date, M::TimeAndDate}) {
        for (const Case& c : cases) {
            flags_ = c.flags;
            const MenuItem menu = menuOf(bound(m));
            EXPECT_EQ(menu.items.back().command, 32935);
            EXPECT_EQ(menu.items.back().enabled, c.enabled) << m << " flags " << c.flags;
        }
        // 0x13 is the three enabling bits together, so the greying checked next can come only from
        // leaving out the options argument.
        flags_ = 0x13;
        EXPECT_FALSE(FieldMenu::contextMenu(bound(m), Language::English).items.back().enabled)
            << "without the receiver's flags nothing tells the time is real";
    }
    EXPECT_EQ(text(str::MenuSetAsGpsTime, Language::Russian), "Установить Как На GPS");
}

// Up to four waypoints are listed in the menu itself; from the fifth on they all move into a
// popup. Their commands are 3000 plus the position in the list.
TEST_F(FieldMenuTest, WaypointChoiceStandsInTheMenuOrInAPopup) {
    Field& f = bound(M::Waypoint);
    EXPECT_EQ(appendedCommands(menuOf(f)).size(), 6u) << "no waypoints: the options alone";
    Track& list = routeMap_.waypoints();
    // Each point is added before the next is made, as waypoint() needs for its distances.
    for (const char* name : {"Home", "Lake", "Hill", "Ford"})
        list.add(waypoint(name));
    // Index 2 is Hill, hence the check on command 3002 below.
    f.state.targetWaypoint = list.points()[2];
    EXPECT_EQ(appendedCommands(menuOf(f)),
              (std::vector<int32_t>{0, 33047, 33046, 33048, 33049, 33059, 0, 3000, 3001, 3002, 3003}));
    const MenuItem four = menuOf(f);
    // The entry joins the waypoint's name and symbol. With a textId of 0 it reads the same in both
    // languages.
    EXPECT_EQ(four.find(3002)->text, "Hill Flag");
    EXPECT_EQ(four.find(3002)->textId, 0);
    EXPECT_TRUE(four.find(3002)->checked);
    EXPECT_FALSE(four.find(3001)->checked);

    // The fifth point crosses the limit.
    list.add(waypoint("Mill"));
    const MenuItem five = menuOf(f, Language::Russian);
    const std::vector<const MenuItem*> tail = appended(five);
    // Separator, five options, separator and the popup make eight entries; the five waypoints
    // inside the popup are not counted here.
    ASSERT_EQ(tail.size(), 8u);
    EXPECT_EQ(tail[6]->kind, Kind::Separator);
    ASSERT_EQ(tail[7]->kind, Kind::Popup);
    EXPECT_EQ(text(tail[7]->textId, Language::Russian), "Закладки");
    EXPECT_EQ(tail[7]->items.size(), 5u);
    EXPECT_EQ(tail[7]->items[4].command, 3004);
    // The search goes down into the popup, and the target keeps its check and its number after the
    // move.
    EXPECT_TRUE(five.find(3002)->checked);

    // Other meanings get no waypoint choice.
    EXPECT_EQ(five.find(3000) != nullptr, true);
    // This rebinds field 0, so f is a Track field afterwards. The waypoint list is still full,
    // which shows that the meaning decides and not the data.
    EXPECT_EQ(menuOf(bound(M::Track)).find(3000), nullptr);
}

TEST_F(FieldMenuTest, UnitAndOptionTextsInBothLanguages) {
    struct Case {
        int32_t meaning;
        int32_t command;
        const char* english;
        const char* russian;
    };
    // Just commands present in both language menus fit here, since each is looked up in both. The
    // same unit may be worded differently by menu: 32821 is km/h for Speed, 32951 is km/hour for
    // Variometer.
    const Case cases[] = {
        {M::Speed, 32821, "km/h", "км/ч"},          {M::Speed, 32820, "metre/sec", "м/сек"},
        {M::Speed, 32871, "feet/sec", "фут/сек"},   {M::Speed, 32872, "mile/h", "миля/ч"},
        {M::Variometer, 32951, "km/hour", "км/ч"},  {M::Variometer, 32953, "mile/hour", "миля/ч"},
        {M::Altitude, 32826, "km", "километр"},     {M::Altitude, 32827, "metre", "метр"},
        {M::Altitude, 32878, "feet", "фут"},        {M::Altitude, 32879, "mile", "миля"},
        {M::Altitude, 33131, "Altitude...", "Смещение высоты..."},
        {M::Altitude, 33134, "As sea", "Как над уровнем моря"},
        {M::Odometer, 33075, "Start", "Старт"},     {M::Odometer, 32897, "Reset", "Сброс"},
        {M::TimeToAccel, 32864, "From 0 to 100km/h", "От 0 до 100 км/ч"},
        {M::TravelTime, 32901, "1/4 miles", "1/4 мили"},
        {M::AverageSpeedWithStops, 32969, "Set Duration Stops...", "Длительность остановок..."},
        {M::Waypoint, 33059, "Waypoint Editor...", "Редактор закладок..."},
        {M::Track, 33185, "Track Editor...", "Редактор трека..."},
        {M::GpsDate, 33248, "MM-dd-yyyy", "ММ-дд-гггг"},
    };
    for (const Case& c : cases) {
        Field& f = bound(c.meaning);
        for (const Language language : {Language::English, Language::Russian}) {
            const MenuItem menu = menuOf(f, language);
            const MenuItem* item = menu.find(c.command);
            // Ends the test on a missing command, because the item is dereferenced right after.
            ASSERT_NE(item, nullptr) << c.command;
            EXPECT_EQ(text(item->textId, language), language == Language::English ? c.english : c.russian)
                << c.command;
        }
    }
}

TEST_F(FieldMenuTest, CommandsWithoutAHandlerAreGreyed) {
    for (const int32_t m : {M::Odometer2, M::Odometer3}) {
        // Separators count as enabled, so the comparison below expects the separator alone to be
        // enabled and all commands of these two meanings greyed.
        const MenuItem menu = menuOf(bound(m));
        for (const MenuItem* item : appended(menu))
            EXPECT_EQ(item->enabled, item->kind == Kind::Separator) << m << " " << item->command;
    }
    // The counterpart: the plain Odometer has handlers for its whole menu, so greying follows the
    // command and is not a trait of odometers.
    const MenuItem odometer = menuOf(bound(M::Odometer));
    for (const MenuItem* item : appended(odometer))
        EXPECT_TRUE(item->enabled);
}

TEST(FieldMenuUnits, EveryOptionsMenuOfTheMeaningTableExists) {
    for (const MeaningRow& row : MeaningTable::rows()) {
        // The table names a menu for each language, and 0 means that the meaning has no options
        // there. Both texts are checked for either menu, since any menu may be shown in either
        // language.
        for (const int32_t menu : {row.unitsMenuEnglish, row.unitsMenuRussian}) {
            if (menu == 0)
                continue;
            EXPECT_TRUE(FieldMenu::isUnitsMenu(menu)) << menu;
            for (const MenuItem& item : FieldMenu::unitsMenu(menu).items) {
                EXPECT_FALSE(text(item.textId, Language::English).empty()) << menu << " " << item.command;
                EXPECT_FALSE(text(item.textId, Language::Russian).empty()) << menu << " " << item.command;
            }
        }
    }
    EXPECT_FALSE(FieldMenu::isUnitsMenu(131));
    // An unknown number gives an empty menu rather than an error, so a caller that needs to tell
    // the two apart has to ask isUnitsMenu.
    EXPECT_TRUE(FieldMenu::unitsMenu(999).items.empty());
}

// The grid's own commands, sent to the field as the menu sends them.
class GridCommandsTest : public ::testing::Test {
protected:
    // Stands behind the grid's hooks and records what they pass on.
    class Counting : public FieldHooks {
    public:
        void setModified() override { ++modified; }
        void rebuildFonts(Field&) override { ++fonts; }
        // The command is noted when the returned action runs, not when it is bound, so taps shows
        // real taps. The action keeps a pointer to this object, which must outlive it.
        TapAction tapActionFor(Field&, int32_t command) override {
            return [this, command] { taps.push_back(command); };
        }
        int modified = 0;
        int fonts = 0;
        std::vector<int32_t> taps;
    };

    // The hooks need the grid and the grid needs the pool, so the pool starts without hooks and
    // gets them in the body, before the dashboard is created.
    GridCommandsTest() : pool_(4, table_, defaults_), grid_(pool_, {2, 2}), commands_(grid_, &counting_) {
        pool_.setHooks(&commands_);
        grid_.createDashboard();
    }

    MeaningTable table_;
    MeaningDefaults defaults_;
    FieldPool pool_;
    FieldGrid grid_;
    Counting counting_;
    GridCommandHooks commands_;
};

TEST_F(GridCommandsTest, FullFieldAndBack) {
    Field& f = pool_.field(0);
    f.handleCommand(32792); // Speed
    // Choosing Speed may already have reported changes; zeroing the count ties the later check to
    // the full field command.
    counting_.modified = 0;
    EXPECT_TRUE(f.handleCommand(32803));
    EXPECT_EQ(f.displayMode, Field::kFullField);
    EXPECT_GT(counting_.modified, 0);
    EXPECT_TRUE(f.handleCommand(32804));
    EXPECT_EQ(f.displayMode, Field::kNormal);

    f.handleCommand(32958); // Coordinates never fill the field
    // True means that the command was taken, not that it had an effect: the mode stays normal for
    // this meaning.
    EXPECT_TRUE(f.handleCommand(32803));
    EXPECT_EQ(f.displayMode, Field::kNormal);
}

TEST_F(GridCommandsTest, UseClickSwitchesTheMeaningsTapActionOnAndOff) {
    Field& f = pool_.field(0);
    f.handleCommand(32884); // Odometer, tap 33016
    // Choosing a meaning leaves the tap action off even if the meaning has one; it takes 33263 to
    // switch it on.
    ASSERT_EQ(f.tapCommand, 33011u);
    EXPECT_TRUE(f.handleCommand(33263));
    EXPECT_EQ(f.tapCommand, 33016u);
    // Guards the call on the next line, which needs a bound action.
    ASSERT_TRUE(static_cast<bool>(f.tapAction));
    f.tapAction();
    EXPECT_EQ(counting_.taps, std::vector<int32_t>{33016});
    // The same command switches off again, and both the number and the action must go, or a tap
    // would still fire.
    EXPECT_TRUE(f.handleCommand(33263));
    EXPECT_EQ(f.tapCommand, 33011u);
    EXPECT_FALSE(static_cast<bool>(f.tapAction));

    f.handleCommand(32957); // Compass: no tap action of its own
    // Makes sure that the meaning did change, so the next check really concerns one without a tap
    // action. The tap command then stays at 33011.
    EXPECT_EQ(f.meaningId, M::Compass);
    f.handleCommand(33263);
    EXPECT_EQ(f.tapCommand, 33011u);
}

TEST_F(GridCommandsTest, BreakCellAndOtherCommandsGoOn) {
    grid_.defaultLayout();
    Field& compass = pool_.field(1);
    // Confirms that the layout hands out fields in the expected order, so that field 0 below is
    // the cell meant.
    ASSERT_EQ(compass.meaningId, M::Compass);
    // The stroke runs from y 43 to y 47 and so crosses the border at 45, with x staying inside the
    // first 80 wide column. The two 80x45 cells become one of 80x90, held by field 0.
    ASSERT_TRUE(grid_.eraserJoin({20, 43}, {60, 47})); // Coordinates over the Status below
    Field& wide = pool_.field(0);
    ASSERT_EQ(wide.cellRect, (Rect{0, 0, 80, 90}));
    // 90 is twice 45, so the joined cell is tall enough to break, and field 0 keeps the upper
    // part.
    EXPECT_TRUE(wide.handleCommand(32786));
    EXPECT_EQ(wide.cellRect, (Rect{0, 0, 80, 45}));
    // No value means that the grid is consistent; breaking a cell must leave it so, not just give
    // field 0 the right rectangle.
    EXPECT_EQ(grid_.invariantViolation(), std::nullopt);
    // False leaves the command to others; in FieldMenuTest the options object is what takes unit
    // commands.
    EXPECT_FALSE(wide.handleCommand(32821)) << "a unit command is not the grid's";
}

} // namespace
} // namespace korv
