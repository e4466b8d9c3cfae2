// The CSV trip logs: the line's text and bytes, when lines are written, what opening does,
// and a full disk.

#include "recording/TripLogs.h"

#include "dashboard/ManualDeviceClock.h"
#include "geo/DecimalCommaLocale.h"
#include "platform/FileSizeLimit.h"
#include "platform/ScriptedPrompter.h"
#include "positioning/TempFolder.h"
#include "recording/CsvLine.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace {

using korv::CsvLine;
using korv::CsvLogDefinition;
using korv::TripLog;

// COORDS is followed by an empty title because latitude and longitude take a field each. That
// makes eleven fields and ten semicolons; a data line has eleven, as it ends with one.
constexpr const char* kHeader =
    "TIME;DATA;COORDS;;SPEED;ALTITUDE;COURSE;SATS IN USE;SATS IN VIEW;DOP;STATUS\n";

// Switches every column on. The period is in seconds, and 0 means a line at each tick.
CsvLogDefinition allColumns(int32_t period = 10) {
    CsvLogDefinition d;
    d.altitude = d.coords = d.course = d.dop = d.date = d.speed = d.status = d.satsInUse =
        d.satsInView = d.time = 1;
    d.period = period;
    return d;
}

// 55°45.240' N, 37°37.020' E at 2026-12-25 11:05:09 UTC.
GPSInfo knownFix() {
    GPSInfo fix;
    // One minute of arc in radians. The position is set in radians, so degrees and minutes are
    // first brought to minutes: 55 * 60 + 45.240 = 3345.240.
    const double minute = std::numbers::pi / 180.0 / 60.0;
    fix.position.set((55 * 60 + 45.240) * minute, (37 * 60 + 37.020) * minute);
    fix.fixTime = 1798196709;
    fix.speedKnots = 10.0;
    fix.altitude = 145.3;
    fix.course = 87.3;
    fix.satellitesUsed = 7;
    fix.satellitesInView = 11;
    fix.hdop = 1.2;
    fix.fixMode = 3;
    return fix;
}

// Formats a line as a log would, with the fix time moved to local time. The default zone is three
// hours ahead of UTC, which turns 11:05:09 into 14:05:09.
std::string lineOf(const GPSInfo& fix, const CsvLogDefinition& columns, int32_t zone = 3 * 3600) {
    const korv::ManualDeviceClock clock(0, zone);
    return CsvLine::format(fix, columns, clock.toLocal(fix.fixTime));
}

// Splits a file into lines that keep their newline. A last piece without one is returned as well,
// so a line cut short shows up as an extra entry instead of going unnoticed.
std::vector<std::string> linesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::string text = korvtest::readFile(path);
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end + 1 - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

TEST(CsvLineTest, FieldsInTheHeadersOrderInWindows1251) {
    struct Case {
        const char* name;
        GPSInfo fix;
        CsvLogDefinition columns;
        std::string line;
    };
    GPSInfo noPosition = knownFix();
    noPosition.position.invalidate();
    GPSInfo noMode = knownFix();
    noMode.fixMode = 0;
    GPSInfo acquiring = knownFix();
    acquiring.fixMode = 1;
    acquiring.speedKnots = 0.0;
    acquiring.altitude = -5.25;
    acquiring.course = 359.96;
    CsvLogDefinition speedOnly;
    speedOnly.speed = 1;
    CsvLogDefinition coordsOnly;
    coordsOnly.coords = 1;
    CsvLogDefinition statusOnly;
    statusOnly.status = 1;
    const Case cases[] = {
        {"every column", knownFix(), allColumns(),
         "14:05:09;25-12-2026;N 55\xB0 45.240';E 37\xB0 37.020';  18.5 km/h;  145.3 m; 87.3\xB0;7;11; "
         "1.2;3D Navigation;\n"},
        {"speed only", knownFix(), speedOnly, ";;;;  18.5 km/h;;;;;;;\n"},
        {"no position", noPosition, coordsOnly, ";;- 00\xB0 00.000';- 00\xB0 00.000';;;;;;;;\n"},
        {"fix mode 0", noMode, statusOnly, ";;;;;;;;;;;\n"},
        {"acquiring", acquiring, allColumns(),
         "14:05:09;25-12-2026;N 55\xB0 45.240';E 37\xB0 37.020';   0.0 km/h;   -5.2 m;360.0\xB0;7;11; "
         "1.2;Acquiring Sats;\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = lineOf(c.fix, c.columns);
        EXPECT_EQ(line, c.line);
        // The count must not depend on which columns are on, or the values would no longer stand
        // under their titles.
        EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 11);
    }
    EXPECT_EQ(CsvLine::statusText(2), std::string("2D Navigation"));
}

TEST(CsvLineTest, DecimalCommaLocaleChangesNothing) {
    // Formatted before the locale changes, to have a line with decimal points to compare with.
    // Number formatting in the C library follows the locale, and a comma would alter the file's
    // format.
    const std::string expected = lineOf(knownFix(), allColumns());
    DecimalCommaLocale comma;
    if (!comma.ok())
        GTEST_SKIP() << "no locale with decimal commas is installed";
    EXPECT_EQ(lineOf(knownFix(), allColumns()), expected);
}

// Four logs over a temporary folder. The logs folder itself is not created here: tests that need
// it make it, and one relies on its absence. The language is set because message texts are
// compared.
struct Logs {
    Logs() { korv::StringCatalogue::setLanguage(korv::Language::English); }

    QString folder() const { return QString::fromStdString(temp.file("logs")); }
    std::string file(int n) const { return temp.file("logs/log" + std::to_string(n) + ".csv"); }

    korvtest::TempFolder temp{"korv-csv"};
    // The four logs cover a 10 s period, a line at each tick, all columns off, and a period longer
    // than the tests run.
    korv::CsvLogDefinitions definitions{allColumns(10), allColumns(0), CsvLogDefinition{}, allColumns(360)};
    korv::ManualDeviceClock clock{0, 0};
    korv::ScriptedPrompter prompter;
    // Comes last because it is built from the definitions, the clock and the prompter above.
    korv::TripLogs logs{definitions, clock, prompter};
};

// A line is due when the time since the last one exceeds the period: 40 ticks of 0.25 s make
// exactly 10 s and write nothing, the 41st does. The count then starts again from zero, without
// carrying over the extra 0.25 s.
TEST(TripLogsTest, LinesAfterMoreThanAPeriodOfTicks) {
    Logs l;
    std::filesystem::create_directories(l.temp.file("logs"));
    ASSERT_TRUE(l.logs.openAll(l.folder()));
    GPSInfo fix = knownFix();
    std::vector<int> writtenAt;
    for (int tick = 1; tick <= 123; ++tick) {
        const std::size_t before = linesOf(l.file(1)).size();
        fix.fixTime += tick % 4 == 0 ? 1 : 0;
        l.logs.tick(0.25, fix);
        if (linesOf(l.file(1)).size() > before)
            writtenAt.push_back(tick);
    }
    // 10.25 s > 10 s on the 41st tick, then 41 ticks more each time.
    EXPECT_EQ(writtenAt, (std::vector<int>{41, 82, 123}));
    EXPECT_EQ(linesOf(l.file(2)).size(), 1u + 123u);   // period 0: every tick
    EXPECT_EQ(linesOf(l.file(3)), std::vector<std::string>{kHeader}); // every column off
    // 123 ticks are 30.75 s, well short of this log's 360 s.
    EXPECT_EQ(linesOf(l.file(4)), std::vector<std::string>{kHeader});
    EXPECT_TRUE(l.prompter.shown().isEmpty());

    // The end of a replay starts the clocks again.
    for (int tick = 0; tick < 20; ++tick)
        l.logs.tick(0.25, fix);
    // Drops the 5 s gathered by the 20 ticks before it. Without this the next line would come 21
    // ticks later instead of 41.
    l.logs.resetClocks();
    for (int tick = 0; tick < 40; ++tick)
        l.logs.tick(0.25, fix);
    EXPECT_EQ(linesOf(l.file(1)).size(), 4u);
    l.logs.tick(0.25, fix);
    EXPECT_EQ(linesOf(l.file(1)).size(), 5u);
}

TEST(TripLogsTest, EveryOpeningAppendsAHeaderAndKeepsTheLines) {
    Logs l;
    std::filesystem::create_directories(l.temp.file("logs"));
    const GPSInfo fix = knownFix();
    // The folder as the Paths page keeps it, and as typed without its separator.
    ASSERT_TRUE(l.logs.openAll(l.folder() + QLatin1Char('/')));
    l.logs.tick(0.25, fix);
    // Opened again with no closeAll in between: the earlier line must still be in the file,
    // followed by a new header.
    ASSERT_TRUE(l.logs.openAll(l.folder()));
    l.logs.tick(0.25, fix);
    l.logs.closeAll();
    // The fixture's clock is at UTC, so the expected line is made with zone 0.
    const std::string line = lineOf(fix, allColumns(), 0);
    EXPECT_EQ(linesOf(l.file(2)), (std::vector<std::string>{kHeader, line, kHeader, line}));
    EXPECT_EQ(linesOf(l.file(3)), (std::vector<std::string>{kHeader, kHeader}));
    // This is the name that joining folder and file without a separator would give.
    EXPECT_FALSE(std::filesystem::exists(l.temp.file("logslog1.csv")));
    EXPECT_EQ(TripLog::pathIn(QStringLiteral("C:\\My Documents\\"), QStringLiteral("log1.csv")),
              QStringLiteral("C:\\My Documents\\log1.csv"));
}

TEST(TripLogsTest, FolderThatIsNotThereIsToldOnce) {
    Logs l;
    // None of the logs can open its file, yet one message covers them all.
    EXPECT_FALSE(l.logs.openAll(l.folder()));
    ASSERT_EQ(l.prompter.shown().size(), 1);
    EXPECT_EQ(l.prompter.shown()[0].text,
              QStringLiteral("Error! Restart Pocket PC. If error'll appear again it means that there isn't "
                             "free memory for *.log files. You have to delete some *.log files to free memory."));
    // Without a file a log writes nothing and says nothing more.
    for (int tick = 0; tick < 100; ++tick)
        l.logs.tick(0.25, knownFix());
    EXPECT_EQ(l.prompter.shown().size(), 1);
}

// The second log writes at each tick and is the one that meets the limit: three lines fit, and the
// 40 bytes left are too few for a fourth. The first log stays out of it, since 40 ticks are not
// yet more than its 10 s. The limit ends with its block, before the last tick.
TEST(TripLogsTest, FullDiskIsToldOnceAndTheLinesWrittenStayWhole) {
    Logs l;
    std::filesystem::create_directories(l.temp.file("logs"));
    ASSERT_TRUE(l.logs.openAll(l.folder()));
    const GPSInfo fix = knownFix();
    const std::string line = lineOf(fix, allColumns(), 0);
    {
        // Room for the header and a little more than three lines.
        korvtest::FileSizeLimit limit(std::string(kHeader).size() + 3 * line.size() + 40);
        for (int tick = 0; tick < 40; ++tick)
            l.logs.tick(0.25, fix);
    }
    ASSERT_EQ(l.prompter.shown().size(), 1);
    EXPECT_EQ(l.prompter.shown()[0].text,
              QStringLiteral("Error! There isn't free memory for *.log files. You have to delete some *.log "
                             "files to free memory."));
    const std::vector<std::string> written = linesOf(l.file(2));
    // The header and three lines. A partly written fourth would count as a fifth entry here, so
    // what was written of it must have been taken back.
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written.back(), line);
    // With room again the log goes on in the same file.
    l.logs.tick(0.25, fix);
    // The next line follows directly after the whole ones, with no new header and no reopening by
    // the caller.
    EXPECT_EQ(linesOf(l.file(2)).size(), 5u);
    EXPECT_EQ(linesOf(l.file(2)).back(), line);
    EXPECT_EQ(l.prompter.shown().size(), 1);
}

} // namespace
