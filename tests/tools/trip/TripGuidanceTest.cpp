// korvantix-trip guiding a simulated drive along a track: its own recorded track, the same
// reversed, a drive that goes on past the track's end, waypoints that sound, and a quit route
// with its track back.

#include "TripRun.h"

#include "navdata/Track.h"
#include "navfiles/FileContext.h"
#include "navfiles/TrackFile.h"
#include "platform/BoundedFileRead.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonObject>

#include <fstream>
#include <string>
#include <vector>

namespace {

using triptest::Folder;

korv::FileContext context() {
    korv::FileContext c;
    c.calendar = korv::LocalCalendar::system();
    return c;
}

// Loads a track file of at most 64 MiB (64 << 20 bytes). A failed decode is reported with EXPECT
// because ASSERT cannot be used in a function that returns a value; the caller then goes on with
// whatever the track holds.
korv::Track readTrack(const std::string& path) {
    korv::Track track;
    const korv::BoundedFileRead read = korv::BoundedFileRead::read(QString::fromStdString(path), 64 << 20);
    EXPECT_TRUE(korv::TrackFile::decode(read.bytes, false, path, track, nullptr, context())) << path;
    return track;
}

// The file is closed when out goes out of scope, so the bytes are on hand for the replay that the
// caller starts next. A failed ASSERT here leaves only this helper, not the test that called it.
void writeTrack(const korv::Track& track, const std::string& path) {
    QFile out(QString::fromStdString(path));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(korv::TrackFile::encode(track, "", false, context().calendar));
}

// The guidance lines of a run (those with a guide), in order.
std::vector<QJsonObject> guidanceOf(const triptest::Run& run) {
    std::vector<QJsonObject> lines;
    for (const QJsonObject& o : run.reports())
        if (o.contains("guide"))
            lines.push_back(o);
    return lines;
}

// Simulates 600 seconds of driving, then replays that log once to have its track recorded. Log and
// track therefore describe the same journey, which the tests rely on when they guide one along the
// other. EXPECT is used because ASSERT does not compile in a constructor.
struct Drive {
    Drive() {
        log = triptest::simulate(folder, "drive.nm", {"--duration", "600", "--seed", "1"});
        track = folder.file("drive.tr");
        const triptest::Run recorded = triptest::trip({"--current-track", track, log});
        EXPECT_EQ(recorded.code, 0) << recorded.err;
    }
    Folder folder;
    std::string log;
    std::string track;
};

Drive& drive() {
    static Drive d;
    return d;
}

// After the first fix on the road: the share of fixes on the road, and whether the nearest
// point's index only moved one way.
struct Followed {
    std::size_t lines = 0;
    std::size_t onRoad = 0;
    bool monotonic = true;
};

// Skips the lines before the first fix on the road; from then on off-road lines count too and
// lower the share. With increasing set, going from 12 to 11 is a failure, while staying at 12 is
// not; without it the test is mirrored.
Followed follow(const std::vector<QJsonObject>& lines, bool increasing) {
    Followed f;
    bool locked = false;
    int last = -1;
    for (const QJsonObject& o : lines) {
        if (!locked && !o["onRoad"].toBool())
            continue;
        locked = true;
        ++f.lines;
        f.onRoad += o["onRoad"].toBool();
        const int nearest = o["nearest"].toInt(-1);
        if (last >= 0 && nearest >= 0 && (increasing ? nearest < last : nearest > last)) {
            f.monotonic = false;
            ADD_FAILURE() << "tick " << o["tick"].toInt() << ": " << last << " -> " << nearest;
        }
        // A line without a nearest index keeps the previous one, so the next comparison reaches
        // across the gap.
        if (nearest >= 0)
            last = nearest;
    }
    return f;
}

TEST(TripGuidanceTest, ADriveAlongItsOwnTrackStaysOnTheRoadAndOnlyMovesOn) {
    const triptest::Run run = triptest::trip({"--or-track", drive().track, "--guidance", drive().log});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<QJsonObject> lines = guidanceOf(run);
    ASSERT_GT(lines.size(), 100u);
    const Followed f = follow(lines, true);
    // At least 95 percent, in whole numbers without division: of 600 lines, 570 pass (57000
    // against 57000) and 569 do not.
    EXPECT_GE(f.onRoad * 100, f.lines * 95) << f.onRoad << " of " << f.lines;
    EXPECT_TRUE(f.monotonic);
    const QJsonObject& last = lines.back();
    EXPECT_EQ(last["guide"].toString(), "orientatingTrack");
    EXPECT_TRUE(last["lat"].isDouble());
    EXPECT_TRUE(last["directionDegrees"].isDouble());
}

// Guides the unchanged drive along the same points stored in opposite order, so the nearest index
// has to fall where it rose before.
TEST(TripGuidanceTest, TheReversedTrackGivesTheMirror) {
    const korv::Track track = readTrack(drive().track);
    korv::Track reversed;
    for (auto it = track.points().rbegin(); it != track.points().rend(); ++it)
        reversed.add(*it);
    const std::string path = drive().folder.file("reversed.tr");
    writeTrack(reversed, path);
    const triptest::Run run = triptest::trip({"--or-track", path, "--guidance", drive().log});
    ASSERT_EQ(run.code, 0) << run.err;
    const Followed f = follow(guidanceOf(run), false);
    // Counts from the first fix on the road. A run that never reached the road has zero lines and
    // fails here, where the share check below would accept 0 >= 0.
    ASSERT_GT(f.lines, 100u);
    EXPECT_GE(f.onRoad * 100, f.lines * 95) << f.onRoad << " of " << f.lines;
    EXPECT_TRUE(f.monotonic);
    // One fix with a direction that is not straight is enough.
    bool against = false;
    for (const QJsonObject& o : guidanceOf(run))
        against = against || (o["direction"].toBool() && !o["straight"].toBool());
    EXPECT_TRUE(against) << "travel against the order of the points";
}

TEST(TripGuidanceTest, ADriveThatGoesOnPastTheTrackShowsOffRoadFromThere) {
    // The same journey twice as long: its first ten minutes are the recorded track.
    const std::string longer = triptest::simulate(drive().folder, "longer.nm", {"--duration", "1200", "--seed", "1"});
    const triptest::Run run = triptest::trip({"--or-track", drive().track, "--guidance", longer});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<QJsonObject> lines = guidanceOf(run);
    ASSERT_GT(lines.size(), 200u);
    const std::size_t half = lines.size() / 2;
    const Followed first = follow(std::vector<QJsonObject>(lines.begin(), lines.begin() + half * 8 / 10), true);
    EXPECT_GE(first.onRoad * 100, first.lines * 95);
    std::size_t offAtEnd = 0;
    const std::size_t tail = lines.size() / 5;
    for (std::size_t i = lines.size() - tail; i < lines.size(); ++i)
        offAtEnd += !lines[i]["onRoad"].toBool() && !lines[i]["direction"].toBool();
    EXPECT_EQ(offAtEnd, tail) << "far past the track's end every fix is off the road";
}

TEST(TripGuidanceTest, WaypointsSoundOnceAsTheDriveComesNear) {
    // A waypoint on a point of the recorded drive, and one far away.
    const korv::Track track = readTrack(drive().track);
    // Also catches a failed decode, which readTrack only reports, before the middle point is
    // taken.
    ASSERT_GT(track.size(), 4u);
    korv::Track waypoints;
    // Added first, so the sound is expected with index 0. Its non-ASCII name has to survive both
    // the track file and the JSON output.
    korv::RoutePoint near = track.points()[track.size() / 2];
    near.data.name = "Родник";
    waypoints.add(near);
    korv::RoutePoint far = near;
    far.data.name = "far";
    far.data.position.set(near.data.position.latitude.value + 0.01, near.data.position.longitude.value);
    waypoints.add(far);
    const std::string path = drive().folder.file("waypoints.tr");
    writeTrack(waypoints, path);
    const triptest::Run run = triptest::trip({"--waypoints", path, "--sounds", drive().log});
    ASSERT_EQ(run.code, 0) << run.err;
    std::vector<QJsonObject> sounds;
    // Guidance lines are left out by their guide key; what remains with a distance is a sound.
    // Exactly one means that the near waypoint did not repeat and the far one stayed silent.
    for (const QJsonObject& o : run.reports())
        if (o.contains("distanceMetres") && !o.contains("guide"))
            sounds.push_back(o);
    ASSERT_EQ(sounds.size(), 1u) << run.out;
    EXPECT_EQ(sounds[0]["entry"].toInt(), 0);
    EXPECT_EQ(sounds[0]["index"].toInt(), 0);
    EXPECT_EQ(sounds[0]["name"].toString(), QStringLiteral("Родник"));
    EXPECT_LE(sounds[0]["distanceMetres"].toDouble(), 160.0);
}

TEST(TripGuidanceTest, AQuitRouteAndGoBackGuideAlongTheWayRecordedSince) {
    // Guided along another journey's track, far off this one: the way out is all off the route.
    const std::string other = triptest::simulate(drive().folder, "other.nm",
                                                 {"--duration", "300", "--seed", "2", "--start", "55.80,37.70"});
    const std::string otherTrack = drive().folder.file("other.tr");
    ASSERT_EQ(triptest::trip({"--current-track", otherTrack, other}).code, 0);
    const triptest::Run run = triptest::trip(
        {"--or-track", otherTrack, "--guidance", "--quit-route-at", "60", "--go-back-at", "400", drive().log});
    ASSERT_EQ(run.code, 0) << run.err;
    std::size_t back = 0;
    for (const QJsonObject& o : guidanceOf(run)) {
        // A tick is a quarter of a second, so 400 seconds is tick 1600. Quitting the route at 60
        // seconds does not change the guide; it is still the orientating track until going back
        // begins, and the line at exactly 400 already belongs to the way back.
        const double seconds = o["tick"].toDouble() * 0.25;
        if (seconds < 400.0) {
            EXPECT_EQ(o["guide"].toString(), "orientatingTrack") << seconds;
            continue;
        }
        EXPECT_EQ(o["guide"].toString(), "trackBack") << seconds;
        EXPECT_GT(o["remainingMetres"].toDouble(), 0.0) << seconds;
        ++back;
    }
    // Makes sure the way back was really seen, since the loop would also pass with no such lines.
    EXPECT_GT(back, 20u);
}

// The run has to fail, and its error has to name the option that is missing.
TEST(TripGuidanceTest, GoBackWithoutAnEarlierQuitRouteIsRefused) {
    const triptest::Run run = triptest::trip({"--go-back-at", "10", drive().log});
    EXPECT_NE(run.code, 0);
    EXPECT_NE(run.err.find("--quit-route-at"), std::string::npos) << run.err;
}

} // namespace
