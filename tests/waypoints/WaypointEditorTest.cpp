// The "Edit Waypoint" dialog's model: the proposed comment, the wrapping spins, the three
// modes, the bounds of every entry, edited positions re-measured, and the voice link.

#include "navdata/Track.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/WaypointEditor.h"
#include "waypoints/WaypointSymbols.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

using korv::WaypointEditor;

// Calendar times in these tests are UTC.
const bool kUtc = [] {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    return true;
}();

constexpr double kRad = M_PI / 180.0;
constexpr int32_t kFixTime = 1700000000; // 14-11-2023 22:13:20 UTC

// Takes degrees and stores radians. The time lies an hour before the fix, so a stamp taken from
// the fix can be told from the point's own.
korv::RoutePoint named(const char* name, double lat = 50.0, double lon = 30.0) {
    korv::RoutePoint p;
    p.data.name = name;
    p.data.time = kFixTime - 3600;
    p.data.position.set(lat * kRad, lon * kRad);
    return p;
}

korv::CaptureFix fix(double lat = 55.0, double lon = 37.0) {
    korv::CaptureFix f;
    f.position.set(lat * kRad, lon * kRad);
    // Not a whole number on purpose: the dialog shows 152.
    f.altitude = 151.6;
    f.time = kFixTime;
    return f;
}

TEST(WaypointEditorTest, ProposesTheLastNumberPlusOne) {
    struct Case {
        std::vector<const char*> names;
        const char* proposed;
    };
    // The leading digits of a name count and the rest is ignored, so "12 km" proposes 13. A name
    // without digits starts at 1. So does a number whose successor does not fit an int: 2147483647
    // + 1 would overflow, and the twenty digits cannot be read as an int at all.
    const Case cases[] = {
        {{}, "1"}, {{"5"}, "6"}, {{"Camp"}, "1"}, {{"3", "12 km"}, "13"}, {{"0"}, "1"},
        {{"2147483647"}, "1"}, {{"99999999999999999999"}, "1"},
    };
    for (const Case& c : cases) {
        korv::Track t;
        for (const char* n : c.names)
            t.add(named(n));
        EXPECT_EQ(WaypointEditor::proposedComment(t), QString(c.proposed));
    }
}

TEST(WaypointEditorTest, SpinsWrapAtTheEndsOfTheirRanges) {
    struct Case {
        WaypointEditor::Field field;
        const char* from;
        int delta;
        const char* to;
    };
    // One step past either end comes in at the other: hour 23 goes to 0, and year 1971 goes back
    // to 2038, the last year that signed 32-bit seconds reach. Text that is no usable number also
    // ends inside the range, here at its lowest value: 0 for the hour and 1 for the day.
    const Case cases[] = {
        {WaypointEditor::Hour, "23", 1, "0"},     {WaypointEditor::Hour, "0", -1, "23"},
        {WaypointEditor::Minute, "59", 1, "0"},   {WaypointEditor::Second, "10", 1, "11"},
        {WaypointEditor::Day, "31", 1, "1"},      {WaypointEditor::Month, "1", -1, "12"},
        {WaypointEditor::Year, "1971", -1, "2038"}, {WaypointEditor::Year, "2038", 1, "1971"},
        {WaypointEditor::Hour, "2147483648", 1, "0"}, {WaypointEditor::Day, "x", 1, "1"},
    };
    korv::Track t;
    int32_t changed = 0;
    // Spinning works on the text of one field alone, so the editor need not be opened first.
    WaypointEditor e(t, changed);
    for (const Case& c : cases) {
        e.fields[c.field] = c.from;
        e.spin(c.field, c.delta);
        EXPECT_EQ(e.fields[c.field], QString(c.to)) << c.from;
    }
}

TEST(WaypointEditorTest, NewAtTheFixAddsThePointAndSetsTheChangedFlag) {
    korv::Track t;
    t.add(named("5"));
    int32_t changed = 0;
    WaypointEditor e(t, changed);
    // The boxes are filled here and nothing reaches the track until accept(): the comment follows
    // from the "5" already there, and the hour 22 relies on the zone set above.
    e.openAtFix(fix());
    EXPECT_EQ(e.comment, "6");
    EXPECT_EQ(e.altitude, "152");
    EXPECT_EQ(e.fields[WaypointEditor::Hour], "22");
    EXPECT_EQ(e.fields[WaypointEditor::Year], "2023");
    EXPECT_EQ(e.entry.latitude().degrees, 55);
    // Index 8 is "Campground"; the point stores the name, not the index.
    e.symbolIndex = 8;
    ASSERT_EQ(e.accept(), WaypointEditor::Outcome::Accepted);
    ASSERT_EQ(t.size(), 2u);
    const korv::RoutePointData& d = t.points().back().data;
    EXPECT_EQ(d.name, "6");
    EXPECT_EQ(d.symbol, "Campground");
    // What is stored is the text of the box, so the 151.6 of the fix is kept as 152.
    EXPECT_EQ(d.altitude, 152.0);
    // The time is put together again from the six fields and has to match to the second.
    EXPECT_EQ(d.time, kFixTime);
    EXPECT_EQ(d.insideTime, kFixTime);
    EXPECT_TRUE(d.voiceFile.empty());
    // The flag belongs to the caller, who passed it by reference; accept() raises it.
    EXPECT_EQ(changed, 1);
}

TEST(WaypointEditorTest, NewAtAGivenPositionStartsAtAltitudeZero) {
    korv::Track t;
    int32_t changed = 0;
    WaypointEditor e(t, changed);
    korv::GeoPoint where;
    where.set(-10 * kRad, -20 * kRad);
    // The place comes from the first argument. The fix is still passed, but its altitude is not
    // used for a place the receiver may not be at, so the box starts at "0".
    e.openAt(where, fix());
    EXPECT_EQ(e.mode(), WaypointEditor::Mode::NewAtPosition);
    EXPECT_EQ(e.altitude, "0");
    EXPECT_EQ(e.entry.latitude().letter, 'S');
    ASSERT_EQ(e.accept(), WaypointEditor::Outcome::Accepted);
    // The position has passed through minutes rounded to six decimals, a step of about 3e-10
    // radians, which this tolerance leaves room for.
    EXPECT_NEAR(t.points()[0].data.position.latitude.value, -10 * kRad, 1e-9);
}

TEST(WaypointEditorTest, OutOfRangeEntriesKeepTheDialogOpenWithTheirMessage) {
    struct Case {
        const char* name;
        void (*change)(WaypointEditor&);
        int message;
    };
    // Every row spoils an entry that was valid after opening. For 31 February each field is within
    // its own range and only the date as a whole fails, so checking the fields one by one would
    // not be enough. "2147483648" does not fit an int and must be refused as out of range, not
    // wrapped. A new point without a letter has no position to fall back on, so it is refused.
    const Case cases[] = {
        {"altitude 20001", [](WaypointEditor& e) { e.altitude = "20001"; }, korv::str::WpNumberRange},
        {"altitude past int", [](WaypointEditor& e) { e.altitude = "2147483648"; }, korv::str::WpNumberRange},
        {"hour 24", [](WaypointEditor& e) { e.fields[WaypointEditor::Hour] = "24"; }, korv::str::WpNumberRange},
        {"year 1970", [](WaypointEditor& e) { e.fields[WaypointEditor::Year] = "1970"; }, korv::str::WpNumberRange},
        {"31 February", [](WaypointEditor& e) {
             e.fields[WaypointEditor::Month] = "2";
             e.fields[WaypointEditor::Day] = "31";
         }, korv::str::WpNumberRange},
        {"minutes 60", [](WaypointEditor& e) { e.entry.setLatitude({'N', 10, 60.0}); }, korv::str::WpMinutesRange},
        {"no letter", [](WaypointEditor& e) { e.entry.setLatitude({0, 10, 1.0}); }, korv::str::WpNoPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new track and flag for every row, so that the checks for no change speak of this row
        // alone.
        korv::Track t;
        int32_t changed = 0;
        WaypointEditor e(t, changed);
        e.openAtFix(fix());
        c.change(e);
        EXPECT_EQ(e.accept(), WaypointEditor::Outcome::StaysOpen);
        EXPECT_EQ(e.problem().messageId, c.message);
        EXPECT_TRUE(t.empty());
        EXPECT_EQ(changed, 0);
    }
}

TEST(WaypointEditorTest, EditingMovesThePointAndForgetsItsMeasuredOffsets) {
    korv::Track t;
    t.add(named("a", 10, 10));
    t.add(named("b", 20, 20));
    korv::RoutePoint b = named("b", 20, 20);
    b.data.symbol = "campground";
    // Replaces the second point by one with a symbol; it is added at the end and so keeps index 1.
    t.removeAt(1);
    t.add(b);
    // Gives the point a measured distance to the fix, so that its absence after accept() shows
    // that moving the point dropped it.
    t.points()[1].computeOffsetFrom(fix().position, korv::RoutePoint::kCurrentFixKey);
    int32_t changed = 0;
    WaypointEditor e(t, changed);
    // Index 2 is one past the last point; openEdit() reports false, and the next call can still
    // open a valid one.
    ASSERT_FALSE(e.openEdit(2, fix()));
    ASSERT_TRUE(e.openEdit(1, fix()));
    EXPECT_EQ(e.comment, "b");
    EXPECT_EQ(e.symbolIndex, 8) << "the first entry that begins with the symbol, ignoring case";
    // Only the latitude is replaced; the longitude stays as openEdit() filled it.
    e.entry.setLatitude({'N', 40, 0.0});
    ASSERT_EQ(e.accept(), WaypointEditor::Outcome::Accepted);
    const korv::RoutePoint& moved = t.points()[1];
    EXPECT_NEAR(moved.data.position.latitude.value, 40 * kRad, 1e-12);
    EXPECT_FALSE(moved.hasOffset(korv::RoutePoint::kCurrentFixKey)) << "distances are measured again";
    EXPECT_FALSE(moved.hasOffset(korv::RoutePoint::kMapCentreKey)) << "and the map draws it at its new place";
    // The track's northern edge was 20 degrees, set by this same point, and has to be worked out
    // again once it lies at 40.
    EXPECT_NEAR(t.north().value, 40 * kRad, 1e-12) << "the box follows the moved point";
    // Accepting an edit stamps the point with the time of the fix, an hour later than the time
    // named() gave it.
    EXPECT_EQ(moved.data.insideTime, kFixTime);
    EXPECT_EQ(changed, 1);
}

// The editor opens on the point's own symbol, and OK without touching the list keeps it; a point
// without a symbol keeps having none.
TEST(WaypointEditorTest, AnEditKeepsTheSymbol) {
    struct Case {
        const char* symbol;
        int index;
        const char* after;
    };
    // A stored symbol is matched by its beginning, so "Camp" selects "Campground" and is saved
    // under the full name. "Nowhere" matches nothing: the index is -1, and accept() must then
    // leave the stored text alone instead of looking up a name for -1.
    const Case cases[] = {
        {"", 0, ""},
        {"campground", 8, "Campground"},
        {"Camp", 8, "Campground"},
        {"Nowhere", -1, "Nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        korv::Track t;
        korv::RoutePoint p = named("a", 10, 10);
        p.data.symbol = c.symbol;
        t.add(p);
        int32_t changed = 0;
        WaypointEditor e(t, changed);
        ASSERT_TRUE(e.openEdit(0, fix()));
        EXPECT_EQ(e.symbolIndex, c.index);
        e.comment = "renamed";
        ASSERT_EQ(e.accept(), WaypointEditor::Outcome::Accepted);
        EXPECT_EQ(t.points()[0].data.symbol, c.after);
    }
}

TEST(WaypointEditorTest, AnEditWithoutALetterKeepsTheOldPosition) {
    korv::Track t;
    t.add(named("a", 10, 10));
    int32_t changed = 0;
    WaypointEditor e(t, changed);
    ASSERT_TRUE(e.openEdit(0, fix()));
    // Without a letter the position cannot be read. A new point is refused for that, but an edited
    // one has an old position to keep, so the other changes are still accepted.
    e.entry.setLongitude({0, 5, 0.0});
    e.comment = "renamed";
    ASSERT_EQ(e.accept(), WaypointEditor::Outcome::Accepted);
    EXPECT_NEAR(t.points()[0].data.position.latitude.value, 10 * kRad, 1e-12);
    EXPECT_EQ(t.points()[0].data.name, "renamed");
}

TEST(WaypointEditorTest, VoiceLinks) {
    QTemporaryDir dir;
    const QString note = dir.filePath("note.wav");
    QFile f(note);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
    // Closing flushes the bytes and releases the file before the editor looks for it.
    f.close();
    struct Case {
        const char* name;
        std::string stored;
        QString chosen; // null: left as the dialog proposed it
        std::string expected;
    };
    // A link is kept if its file exists or if it is an unchanged path from the handheld, which
    // begins with a backslash and cannot be found on this machine. A bare "1.wav" is dropped, and
    // so is a chosen path with no file behind it.
    const Case cases[] = {
        {"an existing note", note.toStdString(), QString(), note.toStdString()},
        {"a handheld link left unchanged", "\\My Documents\\1.wav", QString(), "\\My Documents\\1.wav"},
        {"a relative name is no link", "1.wav", QString(), ""},
        {"a new note chosen", "", note, note.toStdString()},
        {"a missing note chosen", "", dir.filePath("none.wav"), ""},
        {"Default", note.toStdString(), QString(""), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korv::Track t;
        korv::RoutePoint p = named("a");
        p.data.voiceFile = c.stored;
        t.add(p);
        int32_t changed = 0;
        WaypointEditor e(t, changed);
        ASSERT_TRUE(e.openEdit(0, fix()));
        // An empty string is not a null one: the Default row has to assign its empty path and
        // clear the link, so testing isEmpty() here would skip it.
        if (!c.chosen.isNull())
            e.voicePath = c.chosen;
        ASSERT_EQ(e.accept(), WaypointEditor::Outcome::Accepted);
        EXPECT_EQ(t.points()[0].data.voiceFile, c.expected);
    }
}

TEST(WaypointEditorTest, SymbolsInBothLanguages) {
    // Index 0 is the empty entry for no symbol, which leaves 77 real names, 1 to 77.
    EXPECT_EQ(korv::WaypointSymbols::names().size(), 78);
    EXPECT_EQ(korv::WaypointSymbols::name(0), "");
    struct Case {
        korv::Language language;
        int index;
        const char* text;
    };
    // Some names read the same in both languages, such as 47 and 60; they are expected in English
    // under Russian too.
    const Case cases[] = {
        {korv::Language::English, 1, "Airport"},       {korv::Language::English, 47, "Parachute area"},
        {korv::Language::English, 60, "Seaplane base"}, {korv::Language::English, 77, "Work"},
        {korv::Language::Russian, 1, "Аэропорт"},       {korv::Language::Russian, 47, "Parachute area"},
        {korv::Language::Russian, 60, "Seaplane base"}, {korv::Language::Russian, 77, "Работа"},
    };
    for (const Case& c : cases) {
        // The language is shared by the whole program, and name() follows whatever was set last.
        korv::StringCatalogue::setLanguage(c.language);
        EXPECT_EQ(korv::WaypointSymbols::name(c.index), QString::fromUtf8(c.text));
    }
    korv::StringCatalogue::setLanguage(korv::Language::Russian);
    for (int i = 1; i < 78; ++i)
        EXPECT_FALSE(korv::WaypointSymbols::name(i).isEmpty()) << i;
    // Put back for the tests that run after this one and expect English names. The checks above
    // are EXPECT, not ASSERT, so a failure among them does not skip this line.
    korv::StringCatalogue::setLanguage(korv::Language::English);
}

} // namespace
