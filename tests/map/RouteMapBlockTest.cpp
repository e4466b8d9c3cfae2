/*
 * Saves a map as a folder of files, opens that folder into another map and compares the two. The
 * fixture fills a map with distinguishable tracks; scripted prompters supply the answers and
 * record each message, so the tests can also tell which questions were asked. Callbacks stand in
 * for the image set and the guides. The rules checked are that an existing folder is not
 * overwritten, that tracks without a file in the folder keep their points, and that a failed image
 * set doesn't stop the tracks from being saved.
 */
#include "map/RouteMapBlock.h"
#include "map/BlockFixture.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace korv;

namespace {

using blocktest::fill;
using blocktest::filesUnder;

// The size check ends only this helper, not the calling test, but it keeps the loop from indexing
// past the shorter track.
void expectSamePoints(const Track& a, const Track& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const Offset d = a.points()[i].data.position.offsetTo(b.points()[i].data.position);
        // Within what the files keep of a coordinate.
        EXPECT_NEAR(d.east, 0.0, 2.0) << i;
        EXPECT_NEAR(d.north, 0.0, 2.0) << i;
    }
}

class RouteMapBlockTest : public ::testing::Test {
protected:
    // Starts and sizes differ, so a track loaded into the wrong place shows up as a wrong count or
    // a large offset. The two appended tracks become entries 4 and 5.
    void SetUp() override {
        StringCatalogue::setLanguage(Language::English);
        fill(map.currentTrack(), 0.0, 5);
        fill(map.waypoints(), 500.0, 2);
        fill(map.orientatingTrack(), 1000.0, 7);
        fill(map.trackBack(), 1500.0, 3);
        Track trip;
        trip.filePath = "/somewhere/Trip.tr";
        fill(trip, 2000.0, 4);
        map.appendTrack(trip);
        // Without a file path this track has no name to be saved under and ends up as Track.tr,
        // while the other keeps the file name from its path.
        Track untitled;
        fill(untitled, 2500.0, 3);
        map.appendTrack(untitled);
    }
    // Only the path is made here. The folder must not exist before the first save, since save
    // refuses an existing one.
    QString block() const { return dir.filePath(QStringLiteral("Trip.2024")); }

    QTemporaryDir dir;
    RouteMap map;
};

} // namespace

TEST_F(RouteMapBlockTest, ABlockIsSavedOnceAndReopensWithEqualEntries) {
    ScriptedPrompter prompter;
    RouteMapBlock saver(map, prompter);
    ASSERT_TRUE(saver.save(block()));
    // The track back has three points in the fixture but gets no file, which is why it is empty
    // after reopening.
    EXPECT_EQ(filesUnder(block()),
              QStringList({"CurTrack.tr", "OrTrack.tr", "Tracks/Track.tr", "Tracks/Trip.tr", "waypoint.lwp"}));
    EXPECT_TRUE(prompter.shown().isEmpty());

    // The second save fails with one message and leaves the five files in place.
    EXPECT_FALSE(saver.save(block()));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.contains(QStringLiteral("already exists"))) << prompter.shown()[0].text.toStdString();
    EXPECT_EQ(filesUnder(block()).size(), 5);

    RouteMap fresh;
    ScriptedPrompter answers({PromptAnswer::No, PromptAnswer::No});
    int guidesReset = 0;
    RouteMapBlock opener(fresh, answers);
    opener.resetGuides = [&] { ++guidesReset; };
    ASSERT_TRUE(opener.open(block(), false));
    EXPECT_EQ(answers.unusedAnswers(), 0); // no picture, no third question
    EXPECT_EQ(guidesReset, 1);
    expectSamePoints(fresh.currentTrack(), map.currentTrack());
    expectSamePoints(fresh.waypoints(), map.waypoints());
    expectSamePoints(fresh.orientatingTrack(), map.orientatingTrack());
    EXPECT_TRUE(fresh.trackBack().empty());
    ASSERT_EQ(fresh.entryCount(), map.entryCount());
    // Tracks/ in name order: Track.tr (the untitled one), then Trip.tr.
    expectSamePoints(*fresh.entry(4), *map.entry(5));
    expectSamePoints(*fresh.entry(5), *map.entry(4));
}

TEST_F(RouteMapBlockTest, OpeningKeepsWhatTheBlockHasNoFileForAndAsksAboutThePicture) {
    ScriptedPrompter quiet;
    ASSERT_TRUE(RouteMapBlock(map, quiet).save(block()));
    // With this file gone, the block has nothing to put in place of the orientating track, so the
    // two points already there must survive the opening.
    ASSERT_TRUE(QFile::remove(QDir(block()).filePath(QStringLiteral("OrTrack.tr"))));

    RouteMap other;
    fill(other.orientatingTrack(), 0.0, 2); // not saved anywhere
    fill(other.waypoints(), 0.0, 1);
    ScriptedPrompter answers({PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes});
    RouteMapBlock opener(other, answers);
    QString imageSet;
    opener.openImageSet = [&](const QString& path) {
        imageSet = path;
        return true;
    };
    ASSERT_TRUE(opener.open(block(), true));
    EXPECT_EQ(answers.unusedAnswers(), 0);
    EXPECT_EQ(other.orientatingTrack().size(), 2u);
    // Without emptying first there would be three: the one from before and the two loaded.
    EXPECT_EQ(other.waypoints().size(), 2u); // emptied, then the block's two
    EXPECT_EQ(imageSet, QDir(block()).filePath(QStringLiteral("imagesets.uim")));
    EXPECT_EQ(other.blockFolder, block().toStdString());
}

// A missing file is a normal state of a block, not an error: on opening, only yes/no questions may
// appear, and the recorded drive of three points stays.
TEST_F(RouteMapBlockTest, AnEmptyTrackIsNotWrittenAndTheBlockOpensWithoutAMessage) {
    map.currentTrack().clear();
    map.waypoints().clear();
    ScriptedPrompter quiet;
    ASSERT_TRUE(RouteMapBlock(map, quiet).save(block()));
    EXPECT_EQ(filesUnder(block()), QStringList({"OrTrack.tr", "Tracks/Track.tr", "Tracks/Trip.tr"}));

    RouteMap other;
    fill(other.currentTrack(), 0.0, 3); // the drive recorded since
    ScriptedPrompter answers({PromptAnswer::No, PromptAnswer::No});
    ASSERT_TRUE(RouteMapBlock(other, answers).open(block(), false));
    for (const auto& shown : answers.shown())
        EXPECT_EQ(shown.kind, ScriptedPrompter::Kind::YesNo) << shown.text.toStdString();
    EXPECT_EQ(other.currentTrack().size(), 3u);
    expectSamePoints(other.orientatingTrack(), map.orientatingTrack());
}

// The folder is checked before anything is emptied, so a wrong path costs no data.
TEST_F(RouteMapBlockTest, AMissingFolderChangesNothing) {
    ScriptedPrompter prompter;
    RouteMapBlock opener(map, prompter);
    EXPECT_FALSE(opener.open(dir.filePath(QStringLiteral("nowhere")), false));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("The folder \""))) << prompter.shown()[0].text.toStdString();
    EXPECT_EQ(map.waypoints().size(), 2u);
    // The name isn't taken in this folder, so it comes back unchanged.
    EXPECT_EQ(RouteMapBlock::freeName(dir.path(), QStringLiteral("x.tr")), QStringLiteral("x.tr"));
}

// The result is false although all five track files are written, so a false from save doesn't mean
// that nothing was saved.
TEST_F(RouteMapBlockTest, AnImageSetThatCannotBeWrittenIsSaidAndTheRestIsSaved) {
    ScriptedPrompter prompter;
    RouteMapBlock saver(map, prompter);
    saver.saveImageSet = [](const QString&) { return false; };
    EXPECT_FALSE(saver.save(block()));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Can't save umi-file.")));
    EXPECT_EQ(filesUnder(block()).size(), 5);
}
