// The layout file: cell records with their states, the same grid and other grids, the values
// that do not fit the file's four-byte places, damaged files, and saving over an old file.

#include "app/files/LayoutFile.h"

#include "app/files/ArchiveFile.h"
#include "app/files/ArchiveWriter.h"
#include "dashboard/FieldGrid.h"
#include "dashboard/FieldStateRecord.h"
#include "app/support/LayoutTestSupport.h"
#include "app/support/SettingsTestSupport.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QFile>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using korv::ArchiveResult;
using korv::LayoutFile;
using korvtest::cellRect;
using korvtest::Dashboard;
using korvtest::kTallGrid;
using L = korv::CounterLayout;
using Bytes = std::vector<uint8_t>;

// The last four bytes of the header are the version, so other offsets in these tests reach it as
// kHeaderSize - 4. The header takes 74 bytes.
constexpr std::size_t kHeaderSize = 4 + 66 + 4;
// The tag takes 4 bytes of length and 4 characters of 2 bytes each. With three numbers after it
// the frame has 24 bytes, so the first cell record starts at 74 + 24 = 98.
constexpr std::size_t kFrameSize = 12 + 3 * 4; // tag, one, columns, rows

// Where the cell record of a pool field starts: its frame values come first, the state after.
std::size_t recordAt(const Bytes& bytes, std::size_t field) {
    // Walks over the records before the wanted one. The size of a state is not written down here:
    // the real reader consumes it, and the position it reaches is the answer. Field 0 gives 98.
    korv::ByteReader in(bytes);
    std::vector<uint8_t> skipped(kHeaderSize + kFrameSize);
    in.readRaw(skipped);
    // Eight four-byte values stand before each state: active, meaning, four sides, view and tap
    // command.
    std::vector<uint8_t> frame(32);
    for (std::size_t i = 0; i < field; ++i) {
        in.readRaw(frame);
        korv::FieldState scratch;
        korv::FieldStateRecord::read(scratch, in);
    }
    return in.position();
}

// The file with the record's rectangle (after active and meaning) replaced.
Bytes withRect(const Bytes& bytes, std::size_t field, const korv::Rect& rect) {
    Bytes out = bytes;
    // Skips active and meaning, four bytes each, so the sides go to offsets 8, 12, 16 and 20 of
    // the record.
    const std::size_t at = recordAt(bytes, field) + 8;
    const int32_t sides[] = {rect.left, rect.top, rect.right, rect.bottom};
    for (std::size_t k = 0; k < 4; ++k) {
        // Low byte first: 240 becomes F0 00 00 00. The size of the file does not change, so the
        // offsets of later records stay right.
        for (std::size_t i = 0; i < 4; ++i)
            out[at + 4 * k + i] = static_cast<uint8_t>(static_cast<uint32_t>(sides[k]) >> (8 * i));
    }
    return out;
}

// Every test starts from the same tall layout, as a pool in source and as the bytes in written.
// Tests damage copies of the bytes and compare refused targets with what they held before.
class LayoutFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        korvtest::buildTallLayout(source);
        written = LayoutFile::write(source.pool, kTallGrid);
    }

    Dashboard source{kTallGrid};
    Bytes written;
};

// Reads the file one value at a time instead of through LayoutFile::read, so the written order is
// checked independently of that reader.
TEST_F(LayoutFileTest, FrameAndCellRecords) {
    korv::ArchiveReader in(written);
    ASSERT_EQ(in.readHeader(), ArchiveResult::Ok);
    int32_t one = 0, columns = 0, rows = 0;
    ASSERT_TRUE(in.readTag("fLu2"));
    // The results of these three reads are not tested, but the numbers start at 0, so a read that
    // fails shows up in the comparisons below.
    in.readInt32(one);
    in.readInt32(columns);
    in.readInt32(rows);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 7);
    // active, meaning, rectangle, normal view, tap command; then the state
    struct Frame {
        std::size_t field;
        int32_t values[8];
    };
    // Cells are 80 by 45, so field 1, from 80,0 to 160,90, is one column wide and two rows high.
    // Field 4 is spare: not active, meaning -1, yet it still has a full record.
    const Frame frames[] = {
        {0, {1, 21, 0, 0, 80, 45, 1, 33011}},    {1, {1, 20, 80, 0, 160, 90, 1, 33011}},
        {2, {1, 8, 160, 0, 240, 45, 1, 33011}},  {3, {1, 0, 0, 45, 80, 90, 0, 33011}},
        {4, {0, -1, 80, 45, 160, 90, 1, 33011}}, {5, {1, 14, 160, 45, 240, 90, 1, 33016}},
    };
    // The reader only moves forward, so the table must list the records in pool order without
    // gaps.
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.field);
        for (int32_t want : f.values) {
            int32_t got = 0;
            ASSERT_TRUE(in.readInt32(got));
            EXPECT_EQ(got, want);
        }
        korv::FieldState state;
        // Besides giving the state, this call moves the reader to the start of the next record;
        // without it the next eight values would come from the middle of a state.
        ASSERT_TRUE(korv::FieldStateRecord::read(state, in));
        EXPECT_EQ(state.unitFactor, source.pool.field(f.field).state.unitFactor);
    }
}

TEST_F(LayoutFileTest, SameGridRebuildsEveryCell) {
    Dashboard target{kTallGrid};
    int layOuts = 0;
    int fills = 0;
    // The first function is called with the index of the first free field when cells remain to be
    // filled, the second when the cells are to be laid out again. On the same grid only the second
    // may run, and once.
    LayoutFile::Dashboard around{[&](std::size_t) { ++fills; }, [&] { ++layOuts; }};
    ASSERT_EQ(LayoutFile::read(written, target.pool, kTallGrid, around), ArchiveResult::Ok);
    EXPECT_EQ(layOuts, 1);
    EXPECT_EQ(fills, 0);
    for (std::size_t i = 0; i < source.pool.size(); ++i) {
        SCOPED_TRACE(i);
        const korv::Field& want = source.pool.field(i);
        const korv::Field& got = target.pool.field(i);
        EXPECT_EQ(got.isSpare(), want.isSpare());
        if (!want.isSpare())
            korvtest::expectSameField(got, want, want.cellRect);
    }
    // Comparing bytes also covers the spare records, which the loop passes over.
    EXPECT_EQ(LayoutFile::write(target.pool, kTallGrid), written);
}

TEST_F(LayoutFileTest, ReadingOverAnotherLayoutLeavesNothingOfIt) {
    Dashboard target{kTallGrid};
    // Gives every cell an empty field, row by row, so field 4 lies at column 1, row 1 and field 20
    // at column 2, row 6. The two binds below use those same cells.
    LayoutFile::fillFreeCells(target.pool, kTallGrid, 0);
    target.bind(4, korv::MeaningId::Odometer, cellRect(1, 1));
    target.bind(20, korv::MeaningId::Speed, cellRect(2, 6));
    ASSERT_EQ(LayoutFile::read(written, target.pool, kTallGrid), ArchiveResult::Ok);
    // Both fields are spare in the file, so reading has to take away what the old layout put
    // there.
    EXPECT_TRUE(target.pool.field(4).isSpare());
    EXPECT_TRUE(target.pool.field(20).isSpare());
    // Each meaning keeps a list of its fields. Were the old field not unbound, two would be listed
    // here, one of them a leftover.
    EXPECT_EQ(target.meanings.fieldsOf(korv::MeaningId::Odometer).size(), 1u);
    EXPECT_EQ(target.meanings.fieldsOf(korv::MeaningId::Speed).size(), 1u);
    EXPECT_EQ(LayoutFile::write(target.pool, kTallGrid), written);
}

TEST_F(LayoutFileTest, SixtyFourBitCountersComeBackWhole) {
    Dashboard target{kTallGrid};
    ASSERT_EQ(LayoutFile::read(written, target.pool, kTallGrid), ArchiveResult::Ok);
    const korv::CounterArea& odometer = target.pool.field(5).state.counterArea;
    const korv::CounterArea& average = target.pool.field(9).state.counterArea;
    const korv::CounterArea& watch = target.pool.field(10).state.counterArea;
    // The comparison is exact, so a distance that passed through a four-byte number would fail.
    // Grouping the product differently can change its last bit.
    EXPECT_EQ(odometer.get(L::Odometer::distance), 7321 * (1.0 / 3600) * 23.456789012345);
    EXPECT_EQ(odometer.get(L::Odometer::meanSpeed), 23.456789012345);
    EXPECT_EQ(odometer.get(L::Odometer::running), 0);
    EXPECT_EQ(average.get(L::AverageSpeed::meanSpeed), 47.123456789012345);
    EXPECT_EQ(average.get(L::AverageSpeed::countedSeconds), 3600);
    // The value is above 2^32 = 4294967296. Keeping only the low four bytes would give 705032954
    // instead.
    EXPECT_EQ(watch.get(L::StopWatch::milliseconds), uint64_t{5000000250});
    EXPECT_EQ(watch.get(L::StopWatch::running), 1);
}

// A missing high half must neither refuse the file nor let a NaN through to the fields.
TEST_F(LayoutFileTest, FileFromAWriterWithoutTheHighHalfStillGivesNumbers) {
    // Such a writer leaves whatever the field held in bytes 4-7; all ones makes the double
    // of an average speed or an odometer a NaN.
    struct Case {
        std::size_t field;
        double expected;
    };
    // Pool field 5 is the odometer and field 9 the average speed.
    const Case cases[] = {{5, 0.0}, {9, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Dashboard damaged{kTallGrid};
        korvtest::buildTallLayout(damaged);
        Bytes bytes = LayoutFile::write(damaged.pool, kTallGrid);
        // Bytes 0-7 of the counter area are the fourth of the five pieces of the state, so
        // bytes 4-7 end 12 bytes before the field's record does.
        const std::size_t carrierAt = recordAt(bytes, c.field + 1) - 8 - 4;
        for (std::size_t k = 0; k < 4; ++k)
            bytes[carrierAt + k] = 0xFF;
        Dashboard target{kTallGrid};
        ASSERT_EQ(LayoutFile::read(bytes, target.pool, kTallGrid), ArchiveResult::Ok);
        // One slot serves both cases, in place of the named slot of each layout. A NaN equals
        // nothing, so it could not pass the comparison with 0.0.
        const korv::CounterSlot<double> value{8};
        EXPECT_EQ(target.pool.field(c.field).state.counterArea.get(value), c.expected);
    }
}

// A changed byte or a foreign writer can leave any number in a counter; what cannot be a
// speed, distance, altitude, time or target starts again from what a new field holds.
TEST_F(LayoutFileTest, UnusableCounterNumbersStartAgain) {
    struct Case {
        const char* what;
        int32_t meaning;
        korv::CounterSlot<double> slot;
        double bad;
        double expected;
    };
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    // The bad numbers are NaN, infinities, values far too large, and negatives where only a
    // positive or zero makes sense. Most start again from 0, but the targets go back to 54.0 and
    // 0.21708, the values the factory defaults use. The last two rows show that usable numbers
    // stay as they are.
    const Case cases[] = {
        {"odometer distance", korv::MeaningId::Odometer, L::Odometer::distance, -1e300, 0.0},
        {"odometer mean", korv::MeaningId::Odometer, L::Odometer::meanSpeed, nan, 0.0},
        {"odometer mean backwards", korv::MeaningId::Odometer, L::Odometer::meanSpeed, -20.0, 0.0},
        {"max speed", korv::MeaningId::MaxSpeed, L::Maximum::maximum, 1e308, 0.0},
        {"max speed infinite", korv::MeaningId::MaxSpeed, L::Maximum::maximum, inf, 0.0},
        {"max altitude", korv::MeaningId::MaxAltitude, L::Maximum::maximum, -inf, 0.0},
        {"average", korv::MeaningId::AverageSpeed, L::AverageSpeed::meanSpeed, 1e19, 0.0},
        {"average with stops", korv::MeaningId::AverageSpeedWithStops,
         L::AverageWithStops::meanSpeed, nan, 0.0},
        {"altitude shift", korv::MeaningId::Altitude, L::Altitude::shift, 1e308, 0.0},
        {"accel target", korv::MeaningId::TimeToAccel, L::TimeToAccel::accelTarget, nan, 54.0},
        {"accel target zero", korv::MeaningId::TimeToAccel, L::TimeToAccel::accelTarget, 0.0, 54.0},
        {"accel elapsed", korv::MeaningId::TimeToAccel, L::TimeToAccel::elapsed, -5.0, 0.0},
        {"travel target", korv::MeaningId::TravelTime, L::TravelTime::travelTarget, -1.0, 0.21708},
        {"travel distance", korv::MeaningId::TravelTime, L::TravelTime::distance, inf, 0.0},
        {"travel elapsed", korv::MeaningId::TravelTime, L::TravelTime::elapsed, nan, 0.0},
        {"odometer kept", korv::MeaningId::Odometer, L::Odometer::distance, 1234.5, 1234.5},
        {"max speed kept", korv::MeaningId::MaxSpeed, L::Maximum::maximum, 999.5, 999.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dashboard bent{kTallGrid};
        // Fills the grid with empty fields first, so the file describes a complete layout and only
        // the one counter is wrong.
        LayoutFile::fillFreeCells(bent.pool, kTallGrid, 0);
        bent.bind(0, c.meaning, cellRect(0, 0)).state.counterArea.set(c.slot, c.bad);
        const Bytes bytes = LayoutFile::write(bent.pool, kTallGrid);
        Dashboard target{kTallGrid};
        // A bad counter is repaired and does not make the file count as damaged.
        ASSERT_EQ(LayoutFile::read(bytes, target.pool, kTallGrid), ArchiveResult::Ok);
        EXPECT_EQ(target.pool.field(0).state.counterArea.get(c.slot), c.expected);
    }
}

// Checks a grid with fewer rows: records are packed into the pool in file order, so after the
// spare record 4 is left out, target field 4 holds record 5.
TEST_F(LayoutFileTest, ShorterGridPlacesTheCellsThatStartInsideIt) {
    // On 3 x 5 the records of cells starting in rows 0-4 take the fields in their order; the
    // travel timer reaching into row 5 is clipped to one row; rows 5 and 6 are dropped.
    const std::size_t placedRecords[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 13, 14};
    Dashboard target{{3, 5}};
    // Starts at a number the reader should not give, so a function that is never called is
    // noticed. 13 is expected.
    std::size_t firstSpare = 99;
    // Notes the first free index and then does the filling itself. The other function is left
    // empty, which the reader has to accept.
    LayoutFile::Dashboard around{[&](std::size_t first) {
                                     firstSpare = first;
                                     LayoutFile::fillFreeCells(target.pool, target.grid, first);
                                 },
                                 {}};
    ASSERT_EQ(LayoutFile::read(written, target.pool, target.grid, around), ArchiveResult::Ok);
    EXPECT_EQ(firstSpare, std::size(placedRecords));
    for (std::size_t i = 0; i < std::size(placedRecords); ++i) {
        SCOPED_TRACE(i);
        const korv::Field& want = source.pool.field(placedRecords[i]);
        // Record 12, the travel timer, is the only one here whose rectangle changes; the others
        // keep the one they were saved with.
        const korv::Rect rect = placedRecords[i] == 12 ? cellRect(0, 4) : want.cellRect;
        korvtest::expectSameField(target.pool.field(i), want, rect);
    }
    // Every cell is covered, so nothing was left for empty fields.
    EXPECT_TRUE(target.pool.field(13).isSpare());
    EXPECT_TRUE(target.pool.field(14).isSpare());
    // A record that was dropped may not leave its meaning bound to a field.
    EXPECT_TRUE(target.meanings.fieldsOf(korv::MeaningId::Track).empty());
}

TEST_F(LayoutFileTest, NarrowerGridClipsWidthAndFillsTheRest) {
    // On 2 x 7 the cells of column 2 are dropped; the stop-watch over columns 1-2 keeps one.
    const std::size_t placedRecords[] = {0, 1, 3, 6, 7, 9, 10, 12, 13, 16, 18, 19};
    Dashboard target{{2, 7}};
    ASSERT_EQ(LayoutFile::read(written, target.pool, target.grid), ArchiveResult::Ok);
    for (std::size_t i = 0; i < std::size(placedRecords); ++i) {
        SCOPED_TRACE(i);
        const korv::Field& want = source.pool.field(placedRecords[i]);
        // Record 10 is the stop-watch. Its part in column 2 is cut away, which leaves the single
        // cell at column 1, row 3.
        const korv::Rect rect = placedRecords[i] == 10 ? cellRect(1, 3) : want.cellRect;
        korvtest::expectSameField(target.pool.field(i), want, rect);
    }
    // No functions are passed, yet free cells would have been given empty fields from index 12 on.
    // Spare fields there mean that the twelve cover the grid.
    EXPECT_TRUE(target.pool.field(12).isSpare());
    EXPECT_TRUE(target.pool.field(13).isSpare());
}

TEST_F(LayoutFileTest, TallerGridGetsEmptyFieldsBelow) {
    Dashboard target{{3, 8}};
    ASSERT_EQ(LayoutFile::read(written, target.pool, target.grid), ArchiveResult::Ok);
    // 17 fields in use in the file, then the three cells of row 7 as empty fields.
    for (std::size_t i = 17; i < 20; ++i) {
        SCOPED_TRACE(i);
        const korv::Field& f = target.pool.field(i);
        EXPECT_TRUE(f.isEmpty());
        EXPECT_EQ(f.cellRect, cellRect(static_cast<int32_t>(i - 17), 7));
        EXPECT_EQ(f.tapCommand, 33011u);
    }
    // Exactly three fields were added, one for each new cell, and the next one is untouched.
    EXPECT_TRUE(target.pool.field(20).isSpare());
}

TEST_F(LayoutFileTest, FileCutAtAnyLengthLeavesTheDashboardAsItWas) {
    Dashboard target{kTallGrid};
    LayoutFile::fillFreeCells(target.pool, kTallGrid, 0);
    // Makes the target differ from the file, so a partly applied read cannot go unnoticed.
    target.bind(4, korv::MeaningId::Odometer, cellRect(1, 1));
    const Bytes before = LayoutFile::write(target.pool, kTallGrid);
    // Every length short of the whole is tried, so the cut falls in the header, in the frame and
    // inside each record. All must be refused before the pool is touched, which means reading has
    // to be finished before anything is applied.
    for (std::size_t length = 0; length < written.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes cut(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_EQ(LayoutFile::read(cut, target.pool, kTallGrid), ArchiveResult::Refused);
        ASSERT_EQ(LayoutFile::write(target.pool, kTallGrid), before);
    }
}

TEST_F(LayoutFileTest, DamagedFramesAreRefused) {
    // Past the 12-byte tag and the number one: 74 + 12 + 4 = 90.
    const std::size_t columnsAt = kHeaderSize + 12 + 4;
    // The first record starts at 98 and opens with the active flag, which puts its meaning at 102.
    const std::size_t firstMeaningAt = kHeaderSize + kFrameSize + 4;
    const std::size_t spareMeaningAt = recordAt(written, 4) + 4; // pool field 4 is spare
    struct Case {
        const char* what;
        std::size_t at;
        int32_t value;
        ArchiveResult result;
    };
    // For a cell in use 61 is accepted and 62 is not, while a spare cell's meaning is ignored. The
    // huge column count times 7 rows does not fit 32 bits, so a size check may not rely on such a
    // product. Version 200000 is accepted, and one less is old and not damaged.
    const Case cases[] = {
        {"meaning 62 in a cell in use", firstMeaningAt, 62, ArchiveResult::Refused},
        {"meaning -2 in a cell in use", firstMeaningAt, -2, ArchiveResult::Refused},
        {"meaning 61 in a cell in use", firstMeaningAt, 61, ArchiveResult::Ok},
        {"any meaning in a spare cell", spareMeaningAt, 999, ArchiveResult::Ok},
        {"negative columns", columnsAt, -3, ArchiveResult::Refused},
        {"more columns than records", columnsAt, 4, ArchiveResult::Refused},
        {"a huge grid", columnsAt, 0x7FFFFFFF, ArchiveResult::Refused},
        {"version 199999", kHeaderSize - 4, 199999, ArchiveResult::OldVersion},
        {"version 200000", kHeaderSize - 4, 200000, ArchiveResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = written;
        for (int i = 0; i < 4; ++i)
            bytes[c.at + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.value) >> (8 * i));
        Dashboard target{kTallGrid};
        // The target already holds the layout that written describes, so after a refusal it must
        // still write exactly those bytes.
        korvtest::buildTallLayout(target);
        EXPECT_EQ(LayoutFile::read(bytes, target.pool, kTallGrid), c.result);
        if (c.result != ArchiveResult::Ok) {
            EXPECT_EQ(LayoutFile::write(target.pool, kTallGrid), written);
        }
    }
    Bytes wrongTag = written;
    // Past the header and the 4-byte length, characters take two bytes each, so this is the low
    // byte of the fourth one.
    wrongTag[kHeaderSize + 4 + 3 * 2] = '3'; // "fLu3"
    Dashboard target{kTallGrid};
    EXPECT_EQ(LayoutFile::read(wrongTag, target.pool, kTallGrid), ArchiveResult::Refused);
}

TEST_F(LayoutFileTest, CellsThatCannotLieOnTheGridAreRefused) {
    // The cells the reader would place must be whole cells inside the grid, each over cells no
    // other placed cell took; a file breaking that is damaged and changes nothing. Pool fields:
    // 0 Coordinates at 0,0; 1 the compass at 1,0-1,1; 2 Status at 2,0; 3 Speed at 0,1; 4 spare.
    struct Case {
        const char* what;
        korv::GridSize grid;
        std::size_t field;
        korv::Rect rect;
        ArchiveResult result;
    };
    // A cell is 80 by 45, so a right side of 79, a top of 1 or a bottom of 40 lies off the lines.
    // The overlap rule applies to the cells as placed: clipping to one column takes the first
    // field off the compass, and a cell reaching column 3 fits once the grid has four columns. A
    // spare record is not placed, so its rectangle does not matter.
    const Case cases[] = {
        {"reaching over the compass", kTallGrid, 0, cellRect(0, 0, 2, 1), ArchiveResult::Refused},
        {"on the cell of another field", kTallGrid, 3, cellRect(0, 0), ArchiveResult::Refused},
        {"off the cell lines", kTallGrid, 0, {0, 0, 79, 45}, ArchiveResult::Refused},
        {"off the cell lines at the top", kTallGrid, 0, {0, 1, 80, 45}, ArchiveResult::Refused},
        {"covering no cell", kTallGrid, 0, {0, 0, 0, 45}, ArchiveResult::Refused},
        {"turned inside out", kTallGrid, 0, {80, 0, 0, 45}, ArchiveResult::Refused},
        {"beyond the right edge", kTallGrid, 2, cellRect(2, 0, 2, 1), ArchiveResult::Refused},
        {"a spare record over a cell in use", kTallGrid, 4, cellRect(0, 0), ArchiveResult::Ok},
        {"over the compass on a shorter grid", {3, 5}, 0, cellRect(0, 0, 2, 1), ArchiveResult::Refused},
        {"on a placed cell on a shorter grid", {3, 5}, 3, cellRect(0, 0), ArchiveResult::Refused},
        {"off the cell lines on a shorter grid", {3, 5}, 2, {160, 0, 240, 40}, ArchiveResult::Refused},
        // Clipped back to its first cell, it no longer reaches the compass.
        {"over the compass and beyond a narrower grid", {1, 7}, 0, cellRect(0, 0, 2, 1), ArchiveResult::Ok},
        {"beyond the right edge of the grid it was saved on, on a wider one", {4, 7}, 2,
         cellRect(2, 0, 2, 1), ArchiveResult::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes damaged = withRect(written, c.field, c.rect);
        Dashboard target{c.grid};
        // The target gets a valid layout of its own, with Speed where the file has Coordinates, so
        // a refused read that changed the pool would show in the bytes.
        LayoutFile::fillFreeCells(target.pool, c.grid, 0);
        target.bind(0, korv::MeaningId::Speed, cellRect(0, 0));
        const Bytes before = LayoutFile::write(target.pool, c.grid);
        EXPECT_EQ(LayoutFile::read(damaged, target.pool, c.grid), c.result);
        // A refusal must leave the old bytes. An accepted file must give a pool that the grid
        // itself finds consistent, since a clipped or widened layout has no stored bytes to
        // compare with.
        if (c.result != ArchiveResult::Ok)
            EXPECT_EQ(LayoutFile::write(target.pool, c.grid), before);
        else
            EXPECT_EQ(korv::FieldGrid(target.pool, {c.grid.columns, c.grid.rows}).invariantViolation(),
                      std::nullopt);
    }
}

// Adds a temporary folder and a prompter that records messages instead of showing them, so tests
// can check both what lands on disk and what the user is told.
class LayoutFileOnDiskTest : public LayoutFileTest {
protected:
    korvtest::TempHome home;
    korv::ScriptedPrompter prompter;
};

TEST_F(LayoutFileOnDiskTest, SavedLayoutLoadsBack) {
    const QString path = home.path("fields.fl");
    ASSERT_TRUE(LayoutFile::save(path, source.pool, kTallGrid, prompter));
    Dashboard target{kTallGrid};
    EXPECT_EQ(LayoutFile::load(path, target.pool, kTallGrid, prompter), ArchiveResult::Ok);
    EXPECT_EQ(LayoutFile::write(target.pool, kTallGrid), written);
    // Neither the save nor the load may say anything when it succeeds.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(LayoutFileOnDiskTest, FailedSaveKeepsTheOldFileAndSaysSo) {
    const QString path = home.path("fields.fl");
    korvtest::writeFile(path.toStdString(), "the old layout");
    {
        // No file may grow past 100 bytes while limit lives. The layout is longer than that, so
        // the write fails partway; the block ends the limit before the checks.
        korvtest::FileSizeLimit limit(100);
        EXPECT_FALSE(LayoutFile::save(path, source.pool, kTallGrid, prompter));
    }
    // The old content must be whole, so the new bytes may not be written straight over the
    // existing file.
    EXPECT_EQ(korvtest::readFile(path.toStdString()), "the old layout");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].kind, korv::ScriptedPrompter::Kind::Warning);
    // The message is checked in three parts: the path at the start, what became of the old file at
    // the end, and the system's reason between them.
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Cannot save \"") + path));
    EXPECT_TRUE(prompter.shown()[0].text.endsWith(QStringLiteral("The file already there is left as it was.")));
    EXPECT_TRUE(prompter.shown()[0].text.contains(QStringLiteral("(File too large)")))
        << prompter.shown()[0].text.toStdString();
}

// A save that fails before there was any file of that name does not speak of one.
TEST_F(LayoutFileOnDiskTest, FailedSaveOfANewFileSaysNothingWasMade) {
    // The language is shared by the whole program and another test may have changed it, so it is
    // set before the wording is compared.
    korv::StringCatalogue::setLanguage(korv::Language::English);
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {home.path("no folder/fields.fl"), "(No such file or directory)"},
        {home.path("new.fl"), "(File too large)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        korv::ScriptedPrompter asked;
        {
            // Holds for both cases, but the first already fails for want of its folder, as its
            // reason shows.
            korvtest::FileSizeLimit limit(100);
            EXPECT_FALSE(LayoutFile::save(c.path, source.pool, kTallGrid, asked));
        }
        // A half-written file under the asked name would also count as a failure here.
        EXPECT_FALSE(std::filesystem::exists(c.path.toStdString()));
        ASSERT_EQ(asked.shown().size(), 1);
        const QString text = asked.shown()[0].text;
        EXPECT_TRUE(text.contains(QLatin1String(c.reason))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("No file of that name was made."))) << text.toStdString();
    }
}

// Sends each kind of unusable path through load and checks three things: the result, the single
// message in the language set at that moment, and a dashboard that did not change.
TEST_F(LayoutFileOnDiskTest, RefusalsSayWhatHappenedInTheCurrentLanguage) {
    const QString damaged = home.path("damaged.fl");
    korvtest::writeFile(damaged.toStdString(), "not a layout");
    const QString old = home.path("old.fl");
    Bytes oldBytes = written;
    oldBytes[kHeaderSize - 2] = 0; // version 200030 -> 3422
    // Goes past LayoutFile::save, which would write a proper layout, and stores the altered bytes
    // as they are.
    korv::ArchiveFile::save(old, oldBytes);
    const QString overlapping = home.path("overlapping.fl");
    // Every value in it can be read, but field 0 now covers the compass as well. The user gets the
    // same message as for a damaged file.
    korv::ArchiveFile::save(overlapping, withRect(written, 0, cellRect(0, 0, 2, 1)));
    // Opening a FIFO as a layout blocked for ever; a device or a sparse 2 GB file filled memory.
    const QString pipe = home.path("pipe.fl");
    // Nothing ever writes to this pipe, so opening it for reading in the ordinary way would wait
    // without end.
    ASSERT_EQ(::mkfifo(pipe.toStdString().c_str(), 0600), 0);
    const QString zero = home.path("zero.fl");
    // Reached through a link, the device must be recognised by what the link points to, not by the
    // link.
    std::filesystem::create_symlink("/dev/zero", zero.toStdString());
    const QString sparse = home.path("sparse.fl");
    korvtest::writeFile(sparse.toStdString(), "");
    // 2 << 30 is 2147483648 bytes, one more than a signed 32-bit size can hold. It is an ordinary
    // file, so it gets the message for damaged files and not the one for devices.
    std::filesystem::resize_file(sparse.toStdString(), std::uintmax_t{2} << 30);
    const QString notAFile = QStringLiteral(
        "\"%1\" is not a file that can be read: it is a folder, a device or a pipe. Nothing was "
        "read from it.");
    struct Case {
        QString path;
        korv::Language language;
        ArchiveResult result;
        QString text;
    };
    // Two files appear in both languages with the same result, so only the text may follow the
    // language.
    const Case cases[] = {
        {damaged, korv::Language::English, ArchiveResult::Refused,
         QStringLiteral("The file \"%1\" is damaged or is not a layout file. The dashboard stays as it was.").arg(damaged)},
        {damaged, korv::Language::Russian, ArchiveResult::Refused,
         QStringLiteral("Файл \"%1\" повреждён или не является файлом раскладки. Раскладка осталась прежней.").arg(damaged)},
        {overlapping, korv::Language::English, ArchiveResult::Refused,
         QStringLiteral("The file \"%1\" is damaged or is not a layout file. The dashboard stays as it was.").arg(overlapping)},
        {old, korv::Language::English, ArchiveResult::OldVersion,
         QStringLiteral("File includes an old version program  information. You can not use this settings.")},
        {old, korv::Language::Russian, ArchiveResult::OldVersion,
         QStringLiteral("Файл содержит информацию старой версии программы. Этими настройками пользоваться нельзя.")},
        {home.path("missing.fl"), korv::Language::English, ArchiveResult::Refused,
         QStringLiteral("Cannot open the layout file \"%1\".").arg(home.path("missing.fl"))},
        {pipe, korv::Language::English, ArchiveResult::Refused, notAFile.arg(pipe)},
        {zero, korv::Language::English, ArchiveResult::Refused, notAFile.arg(zero)},
        {sparse, korv::Language::English, ArchiveResult::Refused,
         QStringLiteral("The file \"%1\" is damaged or is not a layout file. The dashboard stays as it was.").arg(sparse)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Set before load, because the message is made up during that call.
        korv::StringCatalogue::setLanguage(c.language);
        korv::ScriptedPrompter asked;
        Dashboard target{kTallGrid};
        // Holding the same layout as written lets the last check of the loop compare with those
        // bytes directly.
        korvtest::buildTallLayout(target);
        EXPECT_EQ(LayoutFile::load(c.path, target.pool, kTallGrid, asked), c.result);
        // One message for each failure; an ASSERT, since the next line takes the first entry.
        ASSERT_EQ(asked.shown().size(), 1);
        EXPECT_EQ(asked.shown()[0].text, c.text);
        EXPECT_EQ(LayoutFile::write(target.pool, kTallGrid), written);
    }
}

} // namespace
