/*
 * Holds the fixed description of the meanings and answers lookups by meaning number and by select
 * command. A row's position in kRows is its meaning number: the constructor hands row i to meaning
 * i, and the number beside each row is only a remark, so a row moved or inserted renumbers those
 * after it. Lookups by number go through find, which checks the range; fieldsOf builds on it and
 * falls back to a shared empty list. Lookups by command scan kRows directly and need no
 * MeaningTable object.
 */
#include "dashboard/MeaningTable.h"

namespace korv {

namespace {

// nameEnglish, nameRussian, selectCommand, English menu text, units menus (English, Russian),
// design width and height, fonts (value, caption, small), label x and y, valueChars,
// labelWidth, tapCommand. Buttons have no names: they draw no caption. "&&" is a literal '&'
// in menu texts and is kept as the names were made.
constexpr std::array<MeaningRow, MeaningId::kCount> kRows = {{
    {"Speed", "Скорость", 32792, "Speed", 135, 148, 80, 45, 24, 12, 0, 63, 15, 5, 15, 33011}, // 0
    {"Altitude", "Высота", 32794, "Altitude", 136, 145, 80, 45, 24, 12, 0, 65, 25, 5, 10, 33011}, // 1
    {"Course", "Курс", 32795, "Course", 0, 0, 80, 45, 24, 12, 0, -1, -1, 6, 0, 33011}, // 2
    {"DOP", "Погрешность", 32793, "DOP", 0, 0, 80, 45, 24, 12, 0, -1, -1, 3, 0, 33011}, // 3
    {"Longitude", "Долгота", 32796, "Longitude", 0, 0, 160, 45, 24, 12, 12, -1, -1, 12, 0, 33011}, // 4
    {"Latitude", "Широта", 32797, "Latitude", 0, 0, 160, 45, 24, 12, 12, -1, -1, 12, 0, 33011}, // 5
    {"Time(GPS)", "Время(GPS)", 32798, "Time (GPS)", 0, 0, 160, 45, 24, 12, 13, -1, -1, 8, 0, 33011}, // 6
    {"Date(GPS)", "Дата(GPS)", 32799, "Date (GPS)", 137, 147, 160, 45, 24, 12, 13, 82, 2, 10, 0, 33011}, // 7
    {"Status", "Статус", 32800, "Status", 0, 0, 160, 45, 24, 12, 12, -1, -1, 13, 0, 33011}, // 8
    {"Sats in view", "Видимые спутн", 32801, "Sats In View", 0, 0, 80, 45, 24, 12, 0, -1, -1, 2, 0, 33011}, // 9
    {"Sats in use", "Испол. спутн.", 32802, "Sats In Use", 0, 0, 80, 45, 24, 12, 0, -1, -1, 2, 0, 33011}, // 10
    {"Avr. speed", "Средняя скор", 32805, "Average Speed", 143, 146, 80, 45, 24, 12, 0, 63, 15, 5, 15, 33007}, // 11
    {"Sats", "Sats", 32806, "", 0, 0, 160, 225, 14, 12, 0, -1, -1, 2, 0, 33011}, // 12
    {"Time to accel", "Время разгона", 32807, "Time To Accel", 144, 149, 80, 45, 24, 12, 0, 70, 25, 6, 8, 33010}, // 13
    {"Odometer", "Одометр", 32884, "Odometer", 151, 152, 80, 45, 20, 12, 0, 63, 20, 6, 10, 33016}, // 14
    {"Traveling time", "Вр.прохожд.", 32898, "Travel Time", 153, 154, 80, 45, 24, 12, 0, 70, 25, 6, 8, 33009}, // 15
    {"Course", "Курс", 32911, "Course(XXX)", 155, 156, 80, 45, 24, 12, 0, -1, -1, 5, 0, 33011}, // 16
    {"Time", "Время", 32924, "Time", 0, 0, 160, 45, 24, 12, 13, -1, -1, 8, 0, 33011}, // 17
    {"Date", "Дата", 32925, "Date", 137, 147, 160, 45, 24, 12, 13, 82, 2, 10, 0, 33011}, // 18
    {"Variometer", "Вариометр", 32950, "Variometer", 162, 161, 80, 45, 24, 12, 0, 63, 15, 5, 15, 33011}, // 19
    {"Compass", "Компас", 32957, "Compass", 0, 0, 80, 90, 24, 12, 0, -1, -1, 5, 0, 33011}, // 20
    {"Coordinates", "Координаты", 32958, "Coordinates", 0, 0, 80, 45, 12, 12, 0, -1, -1, 12, 0, 33011}, // 21
    {"Avr.spd.w.stp.", "Ср.скор.с ост", 32959, "Avr.Spd.W.Stops", 163, 164, 80, 45, 24, 12, 0, 63, 15, 5, 15, 33008}, // 22
    {"Time&&Data", "Время&&Дата", 32977, "Time&&Data", 137, 147, 80, 45, 12, 12, 0, -1, -1, 12, 0, 33011}, // 23
    {"TimeData(GPS)", "Вр.Дата(GPS)", 32978, "Time&&Date(GPS)", 137, 147, 80, 45, 12, 12, 0, 0, 0, 0, 12, 33011}, // 24
    {"Max. speed", "Макс.скор.", 32979, "Max Speed", 166, 165, 80, 45, 24, 12, 0, 63, 15, 5, 15, 33012}, // 25
    {"Max. altitude", "Макс.высота", 32997, "Max. Altitude", 167, 168, 80, 45, 24, 12, 0, 63, 25, 5, 10, 33013}, // 26
    {"Min.accel.time", "Мин.вр.разгн.", 32999, "Min Time To Accel", 170, 169, 80, 45, 24, 12, 0, 70, 25, 6, 8, 33015}, // 27
    {"Min.travel time", "Мин.вр.прохж", 32998, "Min Travel Time", 172, 171, 80, 45, 24, 12, 0, 70, 25, 6, 8, 33014}, // 28
    {"", "", 33021, "Reset For Avr. Speed", 0, 0, 80, 45, 20, 12, 0, -1, -1, 0, 0, 33011}, // 29
    {"", "", 33025, "Reset For Odometer", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 30
    {"", "", 33023, "Reset For Avr.Spd.W.Stops", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 31
    {"", "", 33028, "Reset For Travel Time", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 32
    {"", "", 33026, "Reset For Time To Accel", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 33
    {"", "", 33034, "Reset For Min Time To Accel", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 34
    {"", "", 33033, "Reset For Min Travel Time", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 35
    {"", "", 33031, "Reset For Max Speed", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 36
    {"", "", 33032, "Reset For Max Altitude", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 37
    {"Waypoint", "Закладка", 33041, "Waypoint", 173, 174, 80, 45, 12, 12, 0, 25, 25, 5, 0, 33105}, // 38
    {"Test", "Test", 33042, "", 0, 0, 80, 45, 12, 12, 0, -1, -1, 3, 0, 33011}, // 39
    {"CourseComp.", "Курс\\Компас", 33058, "Course\\Compass", 155, 156, 80, 45, 15, 12, 0, -1, -1, 5, 0, 33011}, // 40
    {"Odometer2", "Одометр2", 0, "", 178, 177, 80, 45, 24, 12, 0, 68, 25, 6, 10, 33011}, // 41
    {"Odometer3", "Одометр3", 0, "", 180, 179, 80, 45, 24, 12, 0, 68, 25, 6, 10, 33011}, // 42
    {"", "", 33106, "Add Waypoint", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 43
    {"Compass", "Компас", 33109, "Flat Compass", 0, 0, 80, 45, 24, 12, 13, 82, 2, 10, 0, 33011}, // 44
    {"", "", 33161, "Settings", 0, 0, 80, 45, 20, 12, 0, -1, -1, 0, 0, 33011}, // 45
    {"", "", 33164, "Full/Regular Screen Mode", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 46
    {"", "", 33166, "Eraser", 0, 0, 80, 45, 20, 12, 0, -1, -1, 0, 0, 33011}, // 47
    {"", "", 33168, "Pen", 0, 0, 80, 45, 20, 12, 0, -1, -1, 0, 0, 33011}, // 48
    {"", "", 33170, "Change Layouts", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 49
    {"", "", 33172, "Track Mode", 0, 0, 80, 45, 20, 12, 0, -1, -1, 0, 0, 33011}, // 50
    {"", "", 33174, "Day\\Night Mode", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 51
    {"", "", 33178, "Exit", 0, 0, 80, 45, 20, 12, 0, -1, -1, 0, 0, 33011}, // 52
    {"Track", "Трек", 33180, "Track", 208, 212, 80, 45, 12, 12, 0, 25, 25, 5, 0, 33011}, // 53
    {"", "", 33197, "Quit Route", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 54
    {"", "", 33198, "Stop Writing", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 55
    {"", "", 33202, "Go Back", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 56
    {"", "", 33203, "Orientate Main Track", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 57
    {"", "", 33204, "Continue Writing", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 58
    {"", "", 33207, "Delete Track Back", 0, 0, 80, 45, 15, 12, 0, -1, -1, 0, 0, 33011}, // 59
    {"", "", 33209, "Union Information", 0, 0, 80, 45, 12, 12, 12, -1, -1, 13, 0, 33011}, // 60
    {"Stop-watch", "Секундомер", 33212, "Stop-watch", 225, 226, 80, 45, 18, 12, 0, -1, -1, 8, 0, 33315}, // 61
}};

// fieldsOf returns a reference, so its empty answer needs a list that outlives the call; a local
// vector would leave the caller with a dangling reference. Being const, it cannot be filled by a
// caller and stays empty for everyone.
const std::vector<Field*> kNoFields;

} // namespace

// The meanings are default-constructed first and get their rows here. kRows is a compile-time
// constant, so it is ready even if a table is constructed during static initialisation.
MeaningTable::MeaningTable() {
    // Both arrays are sized by kCount, so the index that walks kRows also stays inside meanings_.
    for (std::size_t i = 0; i < kRows.size(); ++i)
        meanings_[i].setRow(kRows[i]);
}

// Static because the rows belong to the program and not to one table. The index is the meaning
// number: rows()[14] is the Odometer row with select command 32884. The reference stays valid for
// the whole run.
const std::array<MeaningRow, MeaningId::kCount>& MeaningTable::rows() {
    return kRows;
}

// Gives a pointer into the table's own array, so it stays valid as long as the table does and must
// not be deleted. find(61) gives the last meaning, find(62) and find(-1) give null. meaning() in
// the header differs: it throws std::out_of_range for such numbers.
Meaning* MeaningTable::find(int32_t id) {
    // The range test has to come before the cast: -1 converted to std::size_t becomes a huge
    // index.
    return MeaningId::isMeaning(id) ? &meanings_[static_cast<std::size_t>(id)] : nullptr;
}

// The overload a const table picks, as fieldsOf does; it has to keep the same range rule as the
// other one.
const Meaning* MeaningTable::find(int32_t id) const {
    return MeaningId::isMeaning(id) ? &meanings_[static_cast<std::size_t>(id)] : nullptr;
}

// Hands out the live list and not a copy. If a field is bound or unbound while a caller walks it,
// the caller's iterators may become invalid, so a loop that can trigger rebinding should walk a
// copy, as TripCounters does.
const std::vector<Field*>& MeaningTable::fieldsOf(int32_t id) const {
    const Meaning* m = find(id);
    return m ? m->fields : kNoFields;
}

// Searches the selectCommand column and returns the index of the matching row: 32884 is found in
// row 14 and gives Odometer, 32911 in row 16 gives CourseText. The first match wins, so a nonzero
// select command must appear in one row only or the later row can never be selected.
int32_t MeaningTable::meaningForSelectCommand(int32_t command) {
    // 0 means "no command", and the rows of Odometer2 and Odometer3 hold it. Without this test a
    // command of 0 would match row 41 and select Odometer2.
    if (command == 0)
        return MeaningId::None;
    // The column is not in ascending order (row 1 has 32794, row 3 has 32793), so a binary search
    // would miss entries.
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        if (kRows[i].selectCommand == command)
            return static_cast<int32_t>(i);
    }
    // Commands found only in other columns end here too, such as the tap command 33011.
    return MeaningId::None;
}

} // namespace korv
