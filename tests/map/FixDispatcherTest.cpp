/*
 * Feeds fixes one at a time through the dispatcher, joined to a map and guidance on a plane
 * measured in metres, and checks which fixes are handled and which points sound. A handled fix
 * becomes the last handled one, moves the guide and sounds points that have newly come within
 * their list's radius. Two records are kept: the player lists the files played, the callback the
 * list, index and distance of each sound. Successive fixes must lie more than five metres apart,
 * or they are ignored.
 */
#include "map/FixDispatcher.h"
#include "map/GuideRig.h"
#include "platform/RecordingSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::test {
namespace {

const QString kBuiltIn = QString::fromLatin1(RecordingSoundPlayer::kBuiltIn);

struct DispatchRig : GuideRig {
    // The map and guidance belong to the base, so they exist before the dispatcher is built from
    // them. The callback captures this object's address, so a rig must stay where it was built.
    DispatchRig() : dispatcher(map, guidance, player) {
        dispatcher.onSound = [this](const FixDispatcher::Sound& s) {
            sounds.push_back({s.entry, s.index, s.distanceMetres});
        };
    }

    // Unlike the base's fix(), this does not step the guidance itself but leaves everything to the
    // dispatcher. The position is set first because the guidance was built on that member. The
    // result tells whether the fix was handled.
    bool at(double east, double north, bool final = false, double course = 90.0) {
        position = placeAt(east, north);
        GuideFix f;
        f.position = position;
        f.courseDegrees = course;
        f.speedKnots = 10.0;
        return dispatcher.dispatch(f, final);
    }

    void waypoint(double east, double north, const std::string& name) {
        RoutePoint p = routePointAt(east, north);
        p.data.name = name;
        map.waypoints().add(p);
    }

    struct Heard {
        std::size_t entry;
        std::size_t index;
        double distance;
    };
    RecordingSoundPlayer player;
    FixDispatcher dispatcher;
    std::vector<Heard> sounds;
};

TEST(FixDispatcherTest, FixesWithinFiveMetresOfTheLastHandledAreIgnoredWhole) {
    struct Case {
        double second;
        bool handled;
    };
    for (const Case& c : {Case{4.9, false}, Case{5.1, true}}) {
        DispatchRig rig;
        rig.orPoint(0, 0);
        rig.orPoint(100, 0);
        rig.waypoint(0, 0, "home");
        // Both second fixes are about 95 metres from "home", far outside this radius, so a handled
        // fix is silent too.
        rig.map.waypoints().soundRadius = 4.95;
        ASSERT_TRUE(rig.at(100, 0));
        const int32_t flags = rig.orGuide().flags();
        // Sounds of the first fix do not count; only the second is judged.
        rig.player.clear();
        EXPECT_EQ(rig.at(100 - c.second, 0), c.handled) << c.second;
        EXPECT_TRUE(rig.player.played().isEmpty()) << "not within the radius";
        // Within the gate not even the guide moves.
        if (!c.handled) {
            EXPECT_EQ(rig.orGuide().flags(), flags);
            // An ignored fix must not become the last handled one; otherwise someone moving 4.9
            // metres per fix would never be handled.
            EXPECT_TRUE(rig.dispatcher.lastHandled().equals(placeAt(100, 0)));
        } else {
            EXPECT_TRUE(rig.dispatcher.lastHandled().equals(placeAt(100 - c.second, 0)));
        }
    }
}

TEST(FixDispatcherTest, TheEndOfAReplayAndAnInvalidFixReturnAtOnce) {
    DispatchRig rig;
    rig.waypoint(0, 0, "home");
    EXPECT_FALSE(rig.at(10, 0, true));
    EXPECT_FALSE(rig.dispatcher.lastHandled().isValid());
    EXPECT_TRUE(rig.player.played().isEmpty());
    GuideFix nowhere;
    EXPECT_FALSE(rig.dispatcher.dispatch(nowhere, false));
    // The two refused fixes left no trace: the first ordinary one is handled, though it is at the
    // very place of the ended replay.
    ASSERT_TRUE(rig.at(10, 0));
    EXPECT_FALSE(rig.at(100, 0, true)) << "the end keeps the last handled fix";
    EXPECT_TRUE(rig.dispatcher.lastHandled().equals(placeAt(10, 0)));
}

TEST(FixDispatcherTest, AWaypointSoundsWhenItComesWithinItsRadiusAndAgainOnlyAfterLeavingIt) {
    DispatchRig rig;
    rig.waypoint(0, 0, "spring");
    rig.map.waypoints().soundRadius = 160;
    // Each pair is a distance and the total of sounds so far. With a radius of 160, 150 sounds,
    // 140 is still inside and silent, 170 leaves and re-arms the point, and 150 sounds again.
    const std::vector<std::pair<double, int>> steps = {{150, 1}, {140, 1}, {170, 1}, {150, 2}};
    for (const auto& [metres, heard] : steps) {
        ASSERT_TRUE(rig.at(metres, 0));
        EXPECT_EQ(rig.player.played().size(), heard) << "at " << metres << " m";
    }
    ASSERT_EQ(rig.sounds.size(), 2u);
    EXPECT_EQ(rig.sounds[0].entry, Waypoints);
    EXPECT_NEAR(rig.sounds[0].distance, 150.0, 0.01);
    EXPECT_EQ(rig.player.played().front(), kBuiltIn) << "no voice note: the built-in sound";
}

TEST(FixDispatcherTest, WithSoundOffNothingSoundsAndTheAnnouncedSetIsFrozen) {
    DispatchRig rig;
    rig.waypoint(0, 0, "spring");
    rig.waypoint(1000, 0, "well");
    ASSERT_TRUE(rig.at(150, 0));
    ASSERT_EQ(rig.player.played().size(), 1);
    rig.map.waypoints().soundEnabled = 0;
    // At 850 the fix is 150 metres from "well", as near as the one that made "spring" sound, yet
    // nothing is played and the set keeps its single entry.
    for (double east : {170.0, 850.0, 150.0}) {
        ASSERT_TRUE(rig.at(east, 0));
        EXPECT_EQ(rig.dispatcher.announced(Waypoints).size(), 1u);
    }
    EXPECT_EQ(rig.player.played().size(), 1);
    // Moving out of range while sound was off did not take "spring" out of the set, so coming back
    // within range with sound on is not a new arrival.
    rig.map.waypoints().soundEnabled = 1;
    ASSERT_TRUE(rig.at(140, 0));
    EXPECT_EQ(rig.player.played().size(), 1) << "still in the frozen set: no new sound";
}

TEST(FixDispatcherTest, InTrackBackOnlyTheTrackBacksPointsSoundAndOnlyWhenItsSoundIsOn) {
    DispatchRig rig;
    for (double x = 0; x <= 400; x += 100) {
        rig.orPoint(x, 0);
        rig.backPoint(x, 500);
    }
    rig.guidance.switchTrackBackMode(true);
    // 50 metres from the track back's first point and 450 from the orientating track, so silence
    // here comes from the sound setting and not from distance.
    ASSERT_TRUE(rig.at(0, 450));
    EXPECT_TRUE(rig.sounds.empty()) << "the track back is silent by default";
    rig.map.trackBack().soundEnabled = 1;
    ASSERT_TRUE(rig.at(150, 450, false, 270));
    ASSERT_FALSE(rig.sounds.empty());
    for (const auto& s : rig.sounds)
        EXPECT_EQ(s.entry, TrackBack);
    // Back on the orientating track: track back ends, and its points sound from this fix.
    rig.sounds.clear();
    // 20 metres from the orientating track and 480 from the track back. The guidance must be
    // stepped before the sounds are chosen, since this same fix both ends track back and sounds
    // the other list.
    ASSERT_TRUE(rig.at(150, 20, false, 180));
    EXPECT_FALSE(rig.guidance.trackBackMode());
    ASSERT_FALSE(rig.sounds.empty());
    EXPECT_EQ(rig.sounds.front().entry, OrientatingTrack);
}

TEST(FixDispatcherTest, WaypointsSoundBeforeTheOrientatingTrackAndAVoiceNotePlaysItsFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString note = QDir(dir.path()).filePath("3.wav");
    {
        // The inner block closes the file, so its bytes are on disk before the dispatcher looks
        // for it.
        QFile f(note);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("RIFF----WAVEfmt ");
    }
    DispatchRig rig;
    rig.orPoint(0, 0);
    rig.orPoint(100, 0);
    RoutePoint spoken = routePointAt(50, 0);
    spoken.data.voiceFile = note.toStdString();
    rig.map.waypoints().add(spoken);
    RoutePoint zero = routePointAt(60, 0);
    // This path exists and can be opened, but it is a device that never ends, not a regular file.
    zero.data.voiceFile = "/dev/zero";
    rig.map.waypoints().add(zero);
    // All four points are in range: the waypoints at 40 and 50 metres, the track's at 10 and 90.
    // The waypoints still come first, so the order goes by list and not by distance.
    ASSERT_TRUE(rig.at(10, 0));
    ASSERT_EQ(rig.sounds.size(), 4u);
    EXPECT_EQ(rig.sounds[0].entry, Waypoints);
    EXPECT_EQ(rig.sounds[1].entry, Waypoints);
    EXPECT_EQ(rig.sounds[2].entry, OrientatingTrack);
    EXPECT_EQ(rig.sounds[3].entry, OrientatingTrack);
    EXPECT_EQ(rig.player.played(),
              (QStringList{note, kBuiltIn, kBuiltIn, kBuiltIn}))
        << "a device as a voice note gets the built-in sound";
}

TEST(FixDispatcherTest, EqualPointsInsideTheRadiusSoundOnce) {
    DispatchRig rig;
    rig.waypoint(0, 0, "twin");
    rig.waypoint(0, 0, "twin");
    ASSERT_TRUE(rig.at(100, 0));
    EXPECT_EQ(rig.player.played().size(), 1);
    // The set holds one entry for both twins, so points are recognised by their content and not by
    // their index.
    EXPECT_EQ(rig.dispatcher.announced(Waypoints).size(), 1u);
    // Ten metres on, the fix is handled again, and the second twin must not sound belatedly.
    ASSERT_TRUE(rig.at(110, 0));
    EXPECT_EQ(rig.player.played().size(), 1);
}

} // namespace
} // namespace korv::test
