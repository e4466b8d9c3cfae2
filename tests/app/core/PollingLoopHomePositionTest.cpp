// The home position that every attach, and every new round of a looped replay, puts in the
// record before the receiver has a fix: the program shows it, but it is nobody's fix. Played
// through the real library, the timer handler and the program's recorders, it must not become
// a current-track point, a track-back point or a CSV row's position.

#include "app/core/NavigationHooks.h"
#include "app/core/PollingLoop.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ReceiverPoll.h"

#include "app/support/LoopRecorder.h"
#include "dashboard/ManualDeviceClock.h"
#include "geo/CoordinateText.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "positioning/NmeaLogWriter.h"
#include "positioning/TempFolder.h"
#include "recording/Recorders.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What a receiver sends while it has no fix: a warning, empty positions, no satellites used.
std::string noFixEpoch(int i) {
    char time[16];
    std::snprintf(time, sizeof time, "1200%02d.00", i);
    char body[120];
    std::string text;
    std::snprintf(body, sizeof body, "GPRMC,%s,V,,,,,,,170524,,,N", time);
    text += korvtest::withChecksum(body);
    std::snprintf(body, sizeof body, "GPGGA,%s,,,,,0,00,99.9,,,,,,", time);
    text += korvtest::withChecksum(body);
    text += korvtest::withChecksum("GPGSA,A,1,,,,,,,,,,,,,99.9,99.9,99.9");
    return text;
}

std::string epochs(int from, int to, double speedKnots) {
    std::string text;
    for (int i = from; i < to; ++i)
        text += korvtest::nmeaEpoch(i, speedKnots);
    return text;
}

std::string noFix(int from, int to) {
    std::string text;
    for (int i = from; i < to; ++i)
        text += noFixEpoch(i);
    return text;
}

korv::GeoPoint homePosition() {
    korv::GeoPoint home;
    home.setFromDegreesMinutes(55, 45.24, 'N', 37, 37.02, 'E');
    return home;
}

bool nearHome(const korv::GeoPoint& point) {
    const korv::Offset o = homePosition().offsetTo(point);
    return o.east * o.east + o.north * o.north < 1000.0 * 1000.0;
}

// One program run: the receiver link with its fix filter, the timer handler and the recorders,
// the track back writing its file and the first CSV log writing the position on every tick.
struct Program {
    Program() {
        ::setenv("HOME", home.path().c_str(), 1);
        korv::StringCatalogue::setLanguage(korv::Language::English);
        link.detach();
        recording.logCurrentTrack = 1;
        recording.trackBack.writeToFile = 1;
        csv[0].coords = 1;
        csv[0].period = 0;
        EXPECT_TRUE(recorders.logs().openAll(QString::fromStdString(home.path().string() + "/")));
        EXPECT_TRUE(recorders.trackBack().openFile(QString::fromStdString(trackBackPath())));
    }
    ~Program() { link.detach(); }

    static GPSInfo& attached(korv::ReceiverLink& link) {
        EXPECT_TRUE(link.attachInfo());
        return *link.info();
    }

    std::string trackBackPath() const { return home.file("back.tr"); }

    void replay(const std::string& text, int32_t loop, int ticks) {
        const std::string path = home.file("drive.nm");
        korvtest::writeFile(path, text);
        link.setOptions(ReplayOptions{0, loop, 4.0, 0});
        ASSERT_TRUE(link.setReplayPath(QString::fromStdString(path)));
        ASSERT_TRUE(link.startReplay());
        korv::PollingLoop timer(source, record, dashboard, hooks, prompter);
        for (int i = 0; i < ticks; ++i)
            timer.tick();
    }

    std::vector<korv::GeoPoint> currentTrack() { return points(routeMap.currentTrack()); }

    // The points the track-back recorder wrote, read back as a track.
    std::vector<korv::GeoPoint> trackBack() {
        recorders.closeAll();
        korv::RouteMap readBack;
        GPSInfo unused{};
        korv::Recorders reader{
            {recording, csv, readBack, unused, clock, prompter, korv::FileContext{}}};
        EXPECT_TRUE(reader.loadCurrentTrack(QString::fromStdString(trackBackPath())));
        return points(readBack.currentTrack());
    }

    static std::vector<korv::GeoPoint> points(korv::PointCollection& track) {
        std::vector<korv::GeoPoint> all;
        for (std::size_t i = 0; i < track.size(); ++i)
            all.push_back(track.at(i)->data.position);
        return all;
    }

    std::vector<std::string> csvRows() const {
        std::vector<std::string> rows;
        const std::string text = korvtest::readFile(home.file("log1.csv"));
        std::size_t start = text.find('\n') + 1; // after the header
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            rows.push_back(text.substr(start, end - start));
        return rows;
    }

    korvtest::TempFolder home;
    korv::ReceiverLink link;
    korv::ReceiverPoll source{link};
    GPSInfo& record = attached(link);
    looptest::Journal journal;
    looptest::JournalDashboard dashboard{journal};
    korv::RecordingSettings recording;
    korv::CsvLogDefinitions csv;
    korv::RouteMap routeMap;
    korv::ManualDeviceClock clock;
    korv::ScriptedPrompter prompter;
    korv::Recorders recorders{
        {recording, csv, routeMap, record, clock, prompter, korv::FileContext{}}};
    korv::NavigationHooks hooks{recorders};
};

// The minutes of the home position's latitude as a CSV row writes them; the drives of these
// tests are at 55 degrees 30 minutes.
constexpr const char* kHomeLatitudeMinutes = " 45.240';";

TEST(PollingLoopHomePositionTest, TheHomePositionOfAnAttachIsNeverRecordedNorLogged) {
    struct Case {
        const char* what;
        std::string log;
        int32_t loop;
        int ticks;
    };
    const Case cases[] = {
        {"no fix, then standing, then moving", noFix(0, 4) + epochs(4, 7, 0.0) + epochs(7, 30, 12.5),
         0, 60},
        {"moving at once", epochs(0, 30, 12.5), 0, 60},
        {"a looped replay going round", noFix(0, 2) + epochs(2, 24, 12.5), 1, 100},
        {"a looped replay that stands at its end", epochs(0, 20, 12.5) + epochs(20, 24, 0.0), 1,
         100},
        {"a log without a fix", noFix(0, 20), 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program program;
        program.replay(c.log, c.loop, c.ticks);

        for (const korv::GeoPoint& p : program.currentTrack())
            EXPECT_FALSE(nearHome(p)) << "a current-track point at the home position";
        for (const korv::GeoPoint& p : program.trackBack())
            EXPECT_FALSE(nearHome(p)) << "a track-back point at the home position";
        const std::vector<std::string> rows = program.csvRows();
        ASSERT_FALSE(rows.empty());
        for (const std::string& row : rows)
            EXPECT_EQ(row.find(kHomeLatitudeMinutes), std::string::npos) << row;
    }
}

// The home position of an attach is left out, but what the receiver did report is kept: the
// drive is recorded from its first fix, and a looped replay closes every round at its last.
TEST(PollingLoopHomePositionTest, TheDriveItselfIsRecordedFromItsFirstFixToItsLast) {
    Program program;
    program.replay(noFix(0, 2) + epochs(2, 24, 12.5), 1, 100);
    const std::vector<korv::GeoPoint> current = program.currentTrack();
    ASSERT_GE(current.size(), 4u) << "two rounds at least, each with its first and last fix";
    korv::GeoPoint first;
    first.setFromDegreesMinutes(55, 30.002, 'N', 37, 15.004, 'E');
    korv::GeoPoint last;
    last.setFromDegreesMinutes(55, 30.023, 'N', 37, 15.046, 'E');
    auto metresApart = [](const korv::GeoPoint& a, const korv::GeoPoint& b) {
        const korv::Offset o = a.offsetTo(b);
        return std::hypot(o.east, o.north);
    };
    EXPECT_LT(metresApart(current[0], first), 0.5);
    int roundEnds = 0;
    for (const korv::GeoPoint& p : current)
        roundEnds += metresApart(p, last) < 0.5 ? 1 : 0;
    EXPECT_GE(roundEnds, 2) << "every round closes at the drive's last fix";
}

// Before the receiver has a position the rows say so, as for any fix without one; the first
// position it reports, standing or not, is in the rows from then on.
TEST(PollingLoopHomePositionTest, CsvRowsHaveNoPositionUntilTheReceiverReportsOne) {
    Program program;
    program.replay(noFix(0, 3) + epochs(3, 20, 0.0), 0, 40);
    const std::vector<std::string> rows = program.csvRows();
    ASSERT_GT(rows.size(), 4u);
    EXPECT_EQ(rows.front().rfind(";;- 00", 0), 0u) << rows.front();
    EXPECT_NE(rows.back().find(" 30.003';"), std::string::npos) << rows.back();
}

} // namespace
