/*
 * Checks the dashboard's built-in meaning table against a second copy written out by hand, so that
 * a changed number, name or layout value shows up as a difference. The expected rows drive two
 * tests: one looks each meaning up by number and compares its columns, the other goes backwards
 * from selecting command to meaning. Columns that hold several numbers are kept as short texts,
 * and a helper builds the same texts from the real rows before comparing. Menu texts and numbers
 * outside the table have small case lists of their own.
 */
#include "dashboard/MeaningTable.h"

#include <gtest/gtest.h>

#include <string>

using korv::Meaning;
using korv::MeaningId;
using korv::MeaningTable;

namespace {

// The meaning table as the dashboard's users know it: number, names, selecting command,
// units menus (English/Russian), design size, fonts (value/caption/small), unit label
// position, value chars, label width, tap command.
struct ExpectedRow {
    // Lookups go by this number, not by the row's position, so each number from 0 to 61 has to
    // stand here once; the size check only compares totals.
    int id;
    const char* nameEnglish;
    const char* nameRussian;
    // 0 means that no command selects the meaning, as for 41 and 42.
    int selectCommand;
    // Spelled exactly as pair() joins the two numbers, without spaces; "0/0" stands for two zero
    // menu numbers.
    const char* unitsMenus;
    // Right edge, "x", bottom edge. This equals width and height because the test also requires
    // left and top to be 0.
    const char* designSize;
    // Three heights joined by slashes; a 0 in the last place is compared like any other height.
    const char* fonts;
    // X and y with a comma between them; negative values keep their sign, as in "-1,-1".
    const char* label;
    int valueChars;
    int labelWidth;
    int tapCommand;
};

// Names are not unique: "Course" stands at 2 and 16, "Compass" at 20 and 44, and many rows have
// empty names. Only the number identifies a row, so failures are reported by number. Doubled
// ampersands and backslashes belong to the compared text.
const ExpectedRow kExpected[] = {
    {0, "Speed", "Скорость", 32792, "135/148", "80x45", "24/12/0", "63,15", 5, 15, 33011},
    {1, "Altitude", "Высота", 32794, "136/145", "80x45", "24/12/0", "65,25", 5, 10, 33011},
    {2, "Course", "Курс", 32795, "0/0", "80x45", "24/12/0", "-1,-1", 6, 0, 33011},
    {3, "DOP", "Погрешность", 32793, "0/0", "80x45", "24/12/0", "-1,-1", 3, 0, 33011},
    {4, "Longitude", "Долгота", 32796, "0/0", "160x45", "24/12/12", "-1,-1", 12, 0, 33011},
    {5, "Latitude", "Широта", 32797, "0/0", "160x45", "24/12/12", "-1,-1", 12, 0, 33011},
    {6, "Time(GPS)", "Время(GPS)", 32798, "0/0", "160x45", "24/12/13", "-1,-1", 8, 0, 33011},
    {7, "Date(GPS)", "Дата(GPS)", 32799, "137/147", "160x45", "24/12/13", "82,2", 10, 0, 33011},
    {8, "Status", "Статус", 32800, "0/0", "160x45", "24/12/12", "-1,-1", 13, 0, 33011},
    {9, "Sats in view", "Видимые спутн", 32801, "0/0", "80x45", "24/12/0", "-1,-1", 2, 0, 33011},
    {10, "Sats in use", "Испол. спутн.", 32802, "0/0", "80x45", "24/12/0", "-1,-1", 2, 0, 33011},
    {11, "Avr. speed", "Средняя скор", 32805, "143/146", "80x45", "24/12/0", "63,15", 5, 15, 33007},
    {12, "Sats", "Sats", 32806, "0/0", "160x225", "14/12/0", "-1,-1", 2, 0, 33011},
    {13, "Time to accel", "Время разгона", 32807, "144/149", "80x45", "24/12/0", "70,25", 6, 8, 33010},
    {14, "Odometer", "Одометр", 32884, "151/152", "80x45", "20/12/0", "63,20", 6, 10, 33016},
    {15, "Traveling time", "Вр.прохожд.", 32898, "153/154", "80x45", "24/12/0", "70,25", 6, 8, 33009},
    {16, "Course", "Курс", 32911, "155/156", "80x45", "24/12/0", "-1,-1", 5, 0, 33011},
    {17, "Time", "Время", 32924, "0/0", "160x45", "24/12/13", "-1,-1", 8, 0, 33011},
    {18, "Date", "Дата", 32925, "137/147", "160x45", "24/12/13", "82,2", 10, 0, 33011},
    {19, "Variometer", "Вариометр", 32950, "162/161", "80x45", "24/12/0", "63,15", 5, 15, 33011},
    {20, "Compass", "Компас", 32957, "0/0", "80x90", "24/12/0", "-1,-1", 5, 0, 33011},
    {21, "Coordinates", "Координаты", 32958, "0/0", "80x45", "12/12/0", "-1,-1", 12, 0, 33011},
    {22, "Avr.spd.w.stp.", "Ср.скор.с ост", 32959, "163/164", "80x45", "24/12/0", "63,15", 5, 15, 33008},
    {23, "Time&&Data", "Время&&Дата", 32977, "137/147", "80x45", "12/12/0", "-1,-1", 12, 0, 33011},
    {24, "TimeData(GPS)", "Вр.Дата(GPS)", 32978, "137/147", "80x45", "12/12/0", "0,0", 0, 12, 33011},
    {25, "Max. speed", "Макс.скор.", 32979, "166/165", "80x45", "24/12/0", "63,15", 5, 15, 33012},
    {26, "Max. altitude", "Макс.высота", 32997, "167/168", "80x45", "24/12/0", "63,25", 5, 10, 33013},
    {27, "Min.accel.time", "Мин.вр.разгн.", 32999, "170/169", "80x45", "24/12/0", "70,25", 6, 8, 33015},
    {28, "Min.travel time", "Мин.вр.прохж", 32998, "172/171", "80x45", "24/12/0", "70,25", 6, 8, 33014},
    {29, "", "", 33021, "0/0", "80x45", "20/12/0", "-1,-1", 0, 0, 33011},
    {30, "", "", 33025, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {31, "", "", 33023, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {32, "", "", 33028, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {33, "", "", 33026, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {34, "", "", 33034, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {35, "", "", 33033, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {36, "", "", 33031, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {37, "", "", 33032, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {38, "Waypoint", "Закладка", 33041, "173/174", "80x45", "12/12/0", "25,25", 5, 0, 33105},
    {39, "Test", "Test", 33042, "0/0", "80x45", "12/12/0", "-1,-1", 3, 0, 33011},
    {40, "CourseComp.", "Курс\\Компас", 33058, "155/156", "80x45", "15/12/0", "-1,-1", 5, 0, 33011},
    {41, "Odometer2", "Одометр2", 0, "178/177", "80x45", "24/12/0", "68,25", 6, 10, 33011},
    {42, "Odometer3", "Одометр3", 0, "180/179", "80x45", "24/12/0", "68,25", 6, 10, 33011},
    {43, "", "", 33106, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {44, "Compass", "Компас", 33109, "0/0", "80x45", "24/12/13", "82,2", 10, 0, 33011},
    {45, "", "", 33161, "0/0", "80x45", "20/12/0", "-1,-1", 0, 0, 33011},
    {46, "", "", 33164, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {47, "", "", 33166, "0/0", "80x45", "20/12/0", "-1,-1", 0, 0, 33011},
    {48, "", "", 33168, "0/0", "80x45", "20/12/0", "-1,-1", 0, 0, 33011},
    {49, "", "", 33170, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {50, "", "", 33172, "0/0", "80x45", "20/12/0", "-1,-1", 0, 0, 33011},
    {51, "", "", 33174, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {52, "", "", 33178, "0/0", "80x45", "20/12/0", "-1,-1", 0, 0, 33011},
    {53, "Track", "Трек", 33180, "208/212", "80x45", "12/12/0", "25,25", 5, 0, 33011},
    {54, "", "", 33197, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {55, "", "", 33198, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {56, "", "", 33202, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {57, "", "", 33203, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {58, "", "", 33204, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {59, "", "", 33207, "0/0", "80x45", "15/12/0", "-1,-1", 0, 0, 33011},
    {60, "", "", 33209, "0/0", "80x45", "12/12/12", "-1,-1", 13, 0, 33011},
    {61, "Stop-watch", "Секундомер", 33212, "225/226", "80x45", "18/12/0", "-1,-1", 8, 0, 33315},
};

// Puts two numbers into the notation of the expected rows: 135 and 148 with "/" give "135/148", 80
// and 45 with "x" give "80x45". A mismatch then prints both values at once.
std::string pair(int a, int b, const char* separator) {
    return std::to_string(a) + separator + std::to_string(b);
}

} // namespace

TEST(MeaningTableTest, EveryRowIsAsTheDashboardDefinesIt) {
    // A meaning added to the table without a row here fails at this point, before any row is
    // compared. The 62 rows must match kCount.
    ASSERT_EQ(std::size(kExpected), static_cast<std::size_t>(MeaningId::kCount));
    MeaningTable table;
    for (const ExpectedRow& e : kExpected) {
        // Adds the meaning's number to each failure inside the loop, since the expectations below
        // don't mention it.
        SCOPED_TRACE(e.id);
        const Meaning* m = table.find(e.id);
        // Has to be an ASSERT: the lines below dereference the pointer. A missing meaning
        // therefore ends the test, and later rows are not compared.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->nameEnglish, e.nameEnglish);
        EXPECT_EQ(m->nameRussian, e.nameRussian);
        EXPECT_EQ(m->selectCommand, e.selectCommand);
        EXPECT_EQ(pair(m->unitsMenuEnglish, m->unitsMenuRussian, "/"), e.unitsMenus);
        // With the corner fixed at 0,0, right and bottom can be read as the size, so "80x45"
        // describes the whole rectangle.
        EXPECT_EQ(m->designRect.left, 0);
        EXPECT_EQ(m->designRect.top, 0);
        EXPECT_EQ(pair(m->designRect.right, m->designRect.bottom, "x"), e.designSize);
        // pair() joins only two numbers, so the third height is appended: "24/12" becomes
        // "24/12/0".
        EXPECT_EQ(pair(m->valueFontHeight, m->captionFontHeight, "/") + "/" +
                      std::to_string(m->smallFontHeight),
                  e.fonts);
        EXPECT_EQ(pair(m->labelX, m->labelY, ","), e.label);
        EXPECT_EQ(m->valueChars, e.valueChars);
        EXPECT_EQ(m->labelWidth, e.labelWidth);
        EXPECT_EQ(m->tapCommand, e.tapCommand);
        // The expected rows have no columns for these, because in a newly built table they are the
        // same for each meaning: no fixed labels, no text for an empty value and no fields bound.
        EXPECT_TRUE(m->fixedLabelEnglish.empty());
        EXPECT_TRUE(m->fixedLabelRussian.empty());
        EXPECT_TRUE(m->emptyValueText.empty());
        EXPECT_TRUE(m->fields.empty());
    }
}

TEST(MeaningTableTest, SelectCommandsLeadBackToTheirMeaning) {
    for (const ExpectedRow& e : kExpected) {
        // Two rows share the command 0, so it cannot lead back to either. For 41 the answer to 0
        // must be None, while 32884 must lead back to 14. A plain search of the column would
        // wrongly find 41 for 0.
        const int expected = e.selectCommand == 0 ? MeaningId::None : e.id;
        EXPECT_EQ(MeaningTable::meaningForSelectCommand(e.selectCommand), expected) << e.id;
    }
    // Neither number is in the selecting column. 33011 is the tap command of many rows, so this
    // also shows that tap commands are not searched.
    EXPECT_EQ(MeaningTable::meaningForSelectCommand(33017), MeaningId::None);
    EXPECT_EQ(MeaningTable::meaningForSelectCommand(33011), MeaningId::None);
}

// Menu texts are separate from names and can't be derived from them: 44 is named "Compass" but
// listed as "Flat Compass", and 29 has a menu text though its name is empty. The rows are read
// without building a table.
TEST(MeaningTableTest, MenuTextsOfTheSelectingCommands) {
    const auto& rows = MeaningTable::rows();
    // An empty text does not depend on a missing command: 12 and 39 have selecting commands and no
    // text, while 41 has neither.
    const std::pair<int, const char*> cases[] = {
        {0, "Speed"},        {6, "Time (GPS)"},         {12, ""},
        {16, "Course(XXX)"}, {24, "Time&&Date(GPS)"},   {39, ""},
        {40, "Course\\Compass"}, {41, ""},              {51, "Day\\Night Mode"},
        {44, "Flat Compass"}, {61, "Stop-watch"},       {29, "Reset For Avr. Speed"},
    };
    // Indexes the rows by meaning number, which holds only while row n describes meaning n. The
    // texts are compared by their characters, not by pointer.
    for (const auto& [id, text] : cases)
        EXPECT_STREQ(rows[static_cast<std::size_t>(id)].menuTextEnglish, text) << id;
}

// Unknown numbers must be harmless to both lookups: find() answers with a null pointer, fieldsOf()
// with an empty list, so a loop over the fields runs zero times.
TEST(MeaningTableTest, NumbersOutsideTheTableHaveNoMeaningAndNoFields) {
    MeaningTable table;
    // Covers both sides of the valid range 0 to 61: 62 is the first number past the end and -1 the
    // last one before the start.
    for (int id : {-2, -1, 62, 1000}) {
        EXPECT_EQ(table.find(id), nullptr) << id;
        EXPECT_TRUE(table.fieldsOf(id).empty()) << id;
    }
}
