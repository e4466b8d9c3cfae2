// GPSBabel as the peer: it reads the GPX 1.1 that korvantix-files writes with the same points
// and times, and korvantix-files reads the GPX that it writes from a simulated drive. Skipped
// where gpsbabel is not installed.

#include "FilesToolFixture.h"
#include "navfiles/NavFileCodec.h"
#include "navfiles/IsoTime.h"
#include "navfiles/NavFileStore.h"

#include <QProcess>
#include <QStandardPaths>

#include <sstream>

namespace {

using korv::NavFileContent;
using korv::files::test::FilesToolFixture;
using korv::test::degrees;
using korv::test::moscow;

class GpsbabelPeerTest : public FilesToolFixture {
protected:
    // A skip in SetUp keeps the test body from running, so the tests can count on gpsbabel_ being
    // a usable path.
    void SetUp() override {
        gpsbabel_ = QStandardPaths::findExecutable(QStringLiteral("gpsbabel"));
        if (gpsbabel_.isEmpty())
            GTEST_SKIP() << "gpsbabel is not installed (Debian package gpsbabel)";
    }

    // Runs a program with the arguments; its standard output, or a failure of the test.
    std::string runProgram(const QString& program, const QStringList& args) {
        QProcess p;
        // Gives the child a fixed time zone, the same one the tool runs in, so the results do not
        // depend on the machine's setting.
        p.setProcessEnvironment(environment());
        p.start(program, args);
        // Also fails when the program could not be started. These checks do not stop the test; the
        // caller then gets whatever output there was.
        EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput().toStdString();
    }
    std::string babel(const QStringList& args) { return runProgram(gpsbabel_, args); }

    static QProcessEnvironment environment() {
        // Starts from the full system environment, so the child keeps its search path and the
        // rest, and replaces just the time zone.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Moscow"));
        return env;
    }

    // Decodes as GPX whatever the file name says. After a failed read the content may be empty,
    // which the size checks in the tests bring to light.
    static NavFileContent readGpx(const std::string& path) {
        QByteArray bytes;
        NavFileContent content;
        EXPECT_EQ(korv::NavFileStore::read(path, bytes), korv::NavFileStore::ReadStatus::Read);
        EXPECT_TRUE(korv::NavFileCodec::decode(korv::NavFileKind::Gpx, bytes, path, content,
                                               moscow()));
        return content;
    }

    QString gpsbabel_;
};

// Date and time stay as the text that gpsbabel printed, so they can be compared without passing
// through our own time code.
struct CsvPoint {
    double lat = 0;
    double lon = 0;
    std::string date;
    std::string time;
};

// The next line without its line end (gpsbabel ends lines with CR LF).
bool nextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

// gpsbabel's unicsv: a heading line naming the columns, then one line per point.
std::vector<CsvPoint> parseUnicsv(const std::string& text) {
    // The heading decides which cell is which, so the order of the columns does not matter.
    std::istringstream in(text);
    std::string line;
    nextLine(in, line);
    std::vector<std::string> names;
    std::stringstream heading(line);
    for (std::string n; std::getline(heading, n, ',');)
        names.push_back(n);
    // An absent name gives the number of columns, one past the last index. The cells are read with
    // at(), which throws instead of reading beyond the row.
    auto column = [&](const char* name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    const auto lat = column("Latitude"), lon = column("Longitude"), date = column("Date"),
               time = column("Time");
    std::vector<CsvPoint> points;
    while (nextLine(in, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        // Splits at every comma, so the listing must not hold cells with commas inside quotes.
        for (std::string c; std::getline(row, c, ',');)
            cells.push_back(c);
        CsvPoint p;
        p.lat = std::stod(cells.at(lat));
        p.lon = std::stod(cells.at(lon));
        p.date = cells.at(date);
        p.time = cells.at(time);
        points.push_back(p);
    }
    return points;
}

// Turns 2024/05/02 and 06:00:00 into 2024-05-02T06:00:00Z. Keeping eight characters of the time
// drops a fraction of a second.
std::string isoOf(const CsvPoint& p) {
    std::string date = p.date;
    std::replace(date.begin(), date.end(), '/', '-');
    return date + "T" + p.time.substr(0, 8) + "Z";
}

TEST_F(GpsbabelPeerTest, GpsbabelReadsOurGpxWithTheSamePointsAndTimes) {
    const std::string ours = path("ours.gpx");
    // Joins three kinds of input into one GPX file, which gpsbabel then reads and writes again.
    // Our reader loads both files, so a difference comes from what gpsbabel understood.
    const korvtest::ToolResult r = run({"convert", golden("small.tr"), golden("small.xml"),
                                        golden("small.gpx"), ours});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string again = path("babel.gpx");
    // -w and -t ask for waypoints and tracks alike, and the output is held to GPX 1.1, the version
    // we write.
    babel({"-w", "-t", "-i", "gpx", "-f", QString::fromStdString(ours), "-o", "gpx,gpxver=1.1",
           "-F", QString::fromStdString(again)});
    const NavFileContent a = readGpx(ours);
    const NavFileContent b = readGpx(again);
    // Equal counts are asserted first because the loops below index both files with the same i.
    ASSERT_EQ(b.waypoints.size(), a.waypoints.size());
    ASSERT_EQ(b.tracks.size(), a.tracks.size());
    auto same = [](const korv::RoutePoint& x, const korv::RoutePoint& y) {
        EXPECT_NEAR(degrees(x.data.position.latitude.value),
                    degrees(y.data.position.latitude.value), 1e-9);
        EXPECT_NEAR(degrees(x.data.position.longitude.value),
                    degrees(y.data.position.longitude.value), 1e-9);
        EXPECT_EQ(x.data.time, y.data.time);
        EXPECT_DOUBLE_EQ(x.data.altitude, y.data.altitude);
        if (!x.data.name.empty()) { // gpsbabel names unnamed waypoints itself
            EXPECT_EQ(x.data.name, y.data.name);
        }
    };
    for (std::size_t i = 0; i < a.waypoints.size(); ++i)
        same(a.waypoints.points()[i], b.waypoints.points()[i]);
    for (std::size_t t = 0; t < a.tracks.size(); ++t) {
        EXPECT_EQ(a.tracks[t].name, b.tracks[t].name);
        ASSERT_EQ(a.tracks[t].size(), b.tracks[t].size());
        for (std::size_t i = 0; i < a.tracks[t].size(); ++i)
            same(a.tracks[t].points()[i], b.tracks[t].points()[i]);
    }

    // And gpsbabel's own listing, independent of our reader, shows our times in UTC.
    const std::vector<CsvPoint> listed =
        parseUnicsv(babel({"-t", "-i", "gpx", "-f", QString::fromStdString(ours), "-o",
                           "unicsv,utc=0", "-F", "-"}));
    // The listing is flat, one line per track point, so the points of all tracks are put in one
    // row to match it.
    std::vector<korv::RoutePoint> trackPoints;
    for (const korv::Track& t : a.tracks)
        trackPoints.insert(trackPoints.end(), t.points().begin(), t.points().end());
    ASSERT_EQ(listed.size(), trackPoints.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(isoOf(listed[i]), korv::IsoTime::format(trackPoints[i].data.time));
        EXPECT_NEAR(listed[i].lat, degrees(trackPoints[i].data.position.latitude.value), 1e-6);
    }
}

TEST_F(GpsbabelPeerTest, WeReadTheGpxGpsbabelMakesOfASimulatedDrive) {
    const std::string drive = path("drive.nm");
    const std::string gpx = path("drive.gpx");
    // The simulator writes NMEA sentences, gpsbabel makes GPX of them, and the test then compares
    // two readings of that GPX: gpsbabel's own listing and ours.
    runProgram(QStringLiteral(KORV_BIN_DIR "/korvantix-sim"),
               {"--duration", "300", "--output", QString::fromStdString(drive)});
    babel({"-i", "nmea", "-f", QString::fromStdString(drive), "-o", "gpx", "-F",
           QString::fromStdString(gpx)});
    const std::vector<CsvPoint> listed =
        parseUnicsv(babel({"-t", "-i", "gpx", "-f", QString::fromStdString(gpx), "-o",
                           "unicsv,utc=0", "-F", "-"}));
    // Guards against a drive that came out empty or nearly so, for which the comparisons below
    // would prove little.
    ASSERT_GT(listed.size(), 200u);

    const NavFileContent c = readGpx(gpx);
    // The whole drive has to arrive as one track, with no break in it, for the index i to mean the
    // same point on both sides.
    ASSERT_EQ(c.tracks.size(), 1u);
    const korv::Track& t = c.tracks[0];
    ASSERT_EQ(t.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(degrees(t.points()[i].data.position.latitude.value), listed[i].lat, 1e-6);
        EXPECT_NEAR(degrees(t.points()[i].data.position.longitude.value), listed[i].lon, 1e-6);
        EXPECT_EQ(korv::IsoTime::format(t.points()[i].data.time), isoOf(listed[i]));
    }

    // The same drive as a track file the program loads.
    const korvtest::ToolResult r = run({"convert", gpx, path("drive.tr")});
    ASSERT_EQ(r.code, 0) << r.err;
    // Shows the converted file to check that the step from GPX to a track file lost no point.
    const korvtest::ToolResult shown = run({"show", path("drive.tr"), "--json"});
    ASSERT_EQ(shown.code, 0);
    // The closing brace pins the number down: with 300 points the text is "points":300}, which a
    // count of 3000 would not match.
    EXPECT_NE(shown.out.find("\"points\":" + std::to_string(listed.size()) + "}"),
              std::string::npos);
}

} // namespace
