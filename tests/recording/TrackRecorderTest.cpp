// The recorder's thinning rules over straight runs and turns, the final mark, closing, a
// failing file, and two recorders on the same fixes.

#include "recording/TrackRecorder.h"

#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"
#include "recording/support/RecordingRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using korv::RecordingRules;
using korv::RoutePoint;
using korv::TrackRecorder;
using korvtest::MemoryTrackOutput;

// One leg of a drive: metres east and north from the fix before (the first from the start).
struct Leg {
    // Metres along the east axis; a negative value goes west, as a negative north goes south.
    double east;
    double north;
    // Handed to record() as its final flag, which marks the last fix of a run.
    bool final = false;
};

// Turns legs into fixes by moving from the previous fix, so the offsets add up along the way. The
// times rise by one second a fix, which lets indicesOf tell apart two fixes at the same place.
// EXPECT is used because the fatal ASSERT macros do not compile in a function that returns a
// value.
std::vector<GPSInfo> drive(const std::vector<Leg>& legs) {
    std::vector<GPSInfo> fixes;
    korv::GeoPoint at = korvtest::driveStart();
    int32_t time = 1700000000;
    for (const Leg& leg : legs) {
        GPSInfo fix;
        EXPECT_TRUE(fix.position.moveBy(at, leg.east, leg.north));
        fix.altitude = 120.5;
        fix.fixTime = time++;
        at = fix.position;
        fixes.push_back(fix);
    }
    return fixes;
}

// Returns one fix more than the legs asked for, because the start is a leg of zero length. Index i
// therefore lies i * step metres north: with a step of 30, index 7 is at 210 m.
std::vector<Leg> straightNorth(int legs, double step) {
    std::vector<Leg> run{{0.0, 0.0}};
    for (int i = 0; i < legs; ++i)
        run.push_back({0.0, step});
    return run;
}

// The indices of the fixes among the points, in order.
std::vector<int> indicesOf(const std::vector<RoutePoint>& points, const std::vector<GPSInfo>& fixes) {
    std::vector<int> found;
    for (const RoutePoint& p : points) {
        // A point that matches no fix stays in the list as -1, so a stray point makes the
        // comparison fail instead of vanishing from it. Position and time must both match.
        int index = -1;
        for (std::size_t i = 0; i < fixes.size(); ++i)
            if (p.data.position.equals(fixes[i].position) && p.data.time == fixes[i].fixTime)
                index = static_cast<int>(i);
        found.push_back(index);
    }
    return found;
}

// A recorder with its file already open on an in-memory output, and the points its callback
// received. What reached the file and what was accepted are kept apart because closing can write a
// point that was never accepted.
struct Recording {
    explicit Recording(korv::Prompter* prompter = nullptr)
        : recorder(std::make_unique<MemoryTrackOutput>(file), prompter) {
        recorder.openFile(QStringLiteral("/tracks/CurTrack.tr"));
    }

    void offer(const std::vector<GPSInfo>& fixes, const std::vector<Leg>& legs, const RecordingRules& rules) {
        for (std::size_t i = 0; i < fixes.size(); ++i)
            recorder.record(fixes[i], rules, legs[i].final, [this](const RoutePoint& p) { accepted.push_back(p); });
    }

    // Declared before the recorder because the recorder's output holds a reference to it: it must
    // be built first and destroyed last.
    MemoryTrackOutput::State file;
    TrackRecorder recorder;
    std::vector<RoutePoint> accepted;
};

TEST(TrackRecorderTest, RulesOverStraightRunsAndTurns) {
    // A leg of 30 m turned 3 degrees off north: about 1.57 m aside and 29.96 m ahead.
    const double bend = 30.0 * std::sin(3.0 * std::numbers::pi / 180.0);
    const double ahead = 30.0 * std::cos(3.0 * std::numbers::pi / 180.0);
    struct Case {
        const char* name;
        RecordingRules rules;
        std::vector<Leg> legs;
        // Closes the recorder after the last fix, which may add a final mark to the file.
        bool closeAtEnd;
        // Indices of the fixes passed to the callback.
        std::vector<int> accepted;
        // Indices of the fixes that reached the file. They differ from the accepted ones when
        // closing adds the last looked-at fix, as {0} against {0, 2}, or when the rules keep
        // points out of the file.
        std::vector<int> written;
    };
    const RecordingRules usual = RecordingRules::make(5.0, 30.0, 200.0, 1);
    // A turn shows only once a fix beyond the corner arrives, so the point accepted is the one
    // after it: with the corner at index 2, index 3 is taken. A final fix is accepted however near
    // it is and ends the run, so the next fix counts as a first one even 1 m further on.
    const Case cases[] = {
        {"the first fix", usual, {{0, 0}}, false, {0}, {0}},
        {"29.9 m is not looked at", usual, {{0, 0}, {0, 29.9}, {0, 29.9}}, false, {0}, {0}},
        // Fixes 30 m apart: 180 m after six, 210 m after seven.
        {"a straight run", usual, straightNorth(21, 30.0), false, {0, 7, 14, 21}, {0, 7, 14, 21}},
        {"a right angle after three looked-at fixes", usual, {{0, 0}, {0, 30}, {0, 30}, {30, 0}},
         false, {0, 3}, {0, 3}},
        {"a right angle after two", usual, {{0, 0}, {0, 30}, {30, 0}}, false, {0, 2}, {0, 2}},
        {"a bend of 3 degrees at 5", usual, {{0, 0}, {0, 30}, {bend, ahead}}, false, {0}, {0}},
        {"a bend of 3 degrees at 0", RecordingRules::make(0.0, 30.0, 200.0, 1),
         {{0, 0}, {0, 30}, {bend, ahead}}, false, {0, 2}, {0, 2}},
        {"half a metre aside at 0", RecordingRules::make(0.0, 30.0, 200.0, 1),
         {{0, 0}, {0, 30}, {0.5, 30}}, false, {0, 2}, {0, 2}},
        {"a right angle at 180", RecordingRules::make(180.0, 30.0, 200.0, 1),
         {{0, 0}, {0, 30}, {0, 30}, {30, 0}}, false, {0}, {0}},
        {"turning back at 180", RecordingRules::make(180.0, 30.0, 200.0, 1),
         {{0, 0}, {0, 30}, {0, 30}, {1, -30}}, false, {0}, {0}},
        {"a final fix nearer than the step", usual, {{0, 0}, {0, 30}, {0, 10, true}}, false,
         {0, 2}, {0, 2}},
        {"a new run after the final fix", usual, {{0, 0}, {0, 10, true}, {0, 1}}, false,
         {0, 1, 2}, {0, 1, 2}},
        {"closing after rejected fixes", usual, {{0, 0}, {0, 30}, {0, 30}}, true, {0}, {0, 2}},
        {"closing after an accepted fix", usual, {{0, 0}}, true, {0}, {0}},
        {"closing after a final fix", usual, {{0, 0}, {0, 30}, {0, 10, true}}, true, {0, 2},
         {0, 2}},
        {"not to the file", RecordingRules::make(5.0, 30.0, 200.0, 0), {{0, 0}, {0, 30}}, false,
         {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GPSInfo> fixes = drive(c.legs);
        Recording r;
        r.offer(fixes, c.legs, c.rules);
        if (c.closeAtEnd) {
            r.recorder.close();
            // Closing a second time must not write the final mark again.
            r.recorder.close();
            EXPECT_FALSE(r.recorder.isFileOpen());
        }
        EXPECT_EQ(indicesOf(r.accepted, fixes), c.accepted);
        EXPECT_EQ(indicesOf(r.file.written, fixes), c.written);
    }
}

// The step is measured from the latest looked-at fix, not from the last accepted point: the third
// fix is 59.9 m from the start but 29.9 m from the second, and is passed over. Had it entered the
// history, small movements would blur the directions from which turns are judged.
TEST(TrackRecorderTest, FixNearerThanTheStepLeavesTheHistoryAlone) {
    const std::vector<Leg> legs{{0, 0}, {0, 30}, {0, 29.9}};
    const std::vector<GPSInfo> fixes = drive(legs);
    Recording r;
    const RecordingRules rules = RecordingRules::make(5.0, 30.0, 200.0, 1);
    EXPECT_TRUE(r.recorder.record(fixes[0], rules, false, [](const RoutePoint&) {}));
    // True here means the fix was looked at, not that it became a point: lastPut is still the
    // first fix at the end of the test.
    EXPECT_TRUE(r.recorder.record(fixes[1], rules, false, [](const RoutePoint&) {}));
    const RoutePoint latest = r.recorder.latest();
    const korv::CachedGeoPoint previous = r.recorder.previous();
    EXPECT_FALSE(r.recorder.record(fixes[2], rules, false, [](const RoutePoint&) {}));
    EXPECT_TRUE(r.recorder.latest() == latest);
    EXPECT_TRUE(r.recorder.previous().equals(previous));
    // Two fixes have been looked at so far, so there is none before the previous one.
    EXPECT_FALSE(r.recorder.beforePrevious().isValid());
    EXPECT_TRUE(r.recorder.lastPut().equals(fixes[0].position));
}

// Both times of the point come from the fix time, the text fields stay empty, and the file and the
// callback get equal points. The negative altitude checks that the sign survives.
TEST(TrackRecorderTest, AcceptedPointCarriesTheFix) {
    GPSInfo fix = korvtest::fixAt(0, 0, 1712345678);
    fix.altitude = -12.5;
    Recording r;
    r.recorder.record(fix, RecordingRules::make(5.0, 30.0, 200.0, 1), false, [&r](const RoutePoint& p) { r.accepted.push_back(p); });
    ASSERT_EQ(r.file.written.size(), 1u);
    const RoutePoint& p = r.file.written[0];
    EXPECT_TRUE(p.data.position.equals(fix.position));
    EXPECT_EQ(p.data.altitude, -12.5);
    EXPECT_EQ(p.data.time, 1712345678);
    EXPECT_EQ(p.data.insideTime, 1712345678);
    EXPECT_TRUE(p.data.name.empty() && p.data.symbol.empty() && p.data.voiceFile.empty());
    ASSERT_EQ(r.accepted.size(), 1u);
    EXPECT_TRUE(r.accepted[0] == p);
}

// A fix is considered only if a point would have somewhere to go: a callback, or an open file that
// the rules allow writing to. The same fix is offered three times, and the third is accepted as a
// first fix because the two refusals left no history behind.
TEST(TrackRecorderTest, NothingToDoWithoutCallbackOrFile) {
    const RecordingRules writing = RecordingRules::make(5.0, 30.0, 200.0, 1);
    const RecordingRules notWriting = RecordingRules::make(5.0, 30.0, 200.0, 0);
    MemoryTrackOutput::State file;
    TrackRecorder back(std::make_unique<MemoryTrackOutput>(file), nullptr);
    const GPSInfo fix = korvtest::fixAt(0, 0);
    // The track back's recorder: no callback, and its file not open yet.
    EXPECT_FALSE(back.record(fix, writing, false));
    EXPECT_FALSE(back.latest().isValid());
    back.openFile(QStringLiteral("/Quit Way tmp.tr"));
    EXPECT_FALSE(back.record(fix, notWriting, false));
    EXPECT_TRUE(back.record(fix, writing, false));
    EXPECT_EQ(file.written.size(), 1u);
    GPSInfo invalid = fix;
    invalid.position.invalidate();
    // The final flag does not let a fix without a position through.
    EXPECT_FALSE(back.record(invalid, writing, true));

}

// With a limit of 200 m the first fix beyond it is number 7 at 210 m; with 100 m it is number 4 at
// 120 m, then number 8 at 240 m. If the recorders shared a last point, each one's acceptance would
// shift the other's count.
TEST(TrackRecorderTest, TwoRecordersDecideFromTheirOwnLastPoint) {
    const std::vector<Leg> legs = straightNorth(10, 30.0);
    const std::vector<GPSInfo> fixes = drive(legs);
    Recording current;
    Recording back;
    const RecordingRules currentRules = RecordingRules::make(5.0, 30.0, 200.0, 1);
    const RecordingRules backRules = RecordingRules::make(5.0, 30.0, 100.0, 1);
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        current.recorder.record(fixes[i], currentRules, false, [&](const RoutePoint& p) { current.accepted.push_back(p); });
        back.recorder.record(fixes[i], backRules, false);
    }
    EXPECT_EQ(indicesOf(current.file.written, fixes), (std::vector<int>{0, 7}));
    EXPECT_EQ(indicesOf(back.file.written, fixes), (std::vector<int>{0, 4, 8}));
}

// One point is written before the disk fails. The write of fix 7 then fails, which shows the
// message and gives up the file; the later points go to the callback alone, with no further
// attempt that would bring up another message.
TEST(TrackRecorderTest, FailedWriteIsToldOnceAndRecordingGoesOnInMemory) {
    korv::StringCatalogue::setLanguage(korv::Language::English);
    korv::ScriptedPrompter prompter;
    Recording r(&prompter);
    const std::vector<Leg> legs = straightNorth(30, 30.0);
    const std::vector<GPSInfo> fixes = drive(legs);
    const RecordingRules rules = RecordingRules::make(5.0, 30.0, 200.0, 1);
    r.recorder.record(fixes[0], rules, false, [&](const RoutePoint& p) { r.accepted.push_back(p); });
    // Set after the first fix, so that the file holds a point which the failure must leave in
    // place.
    r.file.failWrites = true;
    for (std::size_t i = 1; i < fixes.size(); ++i)
        r.recorder.record(fixes[i], rules, false, [&](const RoutePoint& p) { r.accepted.push_back(p); });
    // Fixes 29 and 30 came after the last accepted point, yet closing adds no final mark, as the
    // file has already been given up.
    r.recorder.close();
    EXPECT_EQ(indicesOf(r.file.written, fixes), (std::vector<int>{0}));
    EXPECT_EQ(indicesOf(r.accepted, fixes), (std::vector<int>{0, 7, 14, 21, 28}));
    EXPECT_FALSE(r.recorder.isFileOpen());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text,
              QStringLiteral("Can't write to file \"/tracks/CurTrack.tr\" (No space left on device). The "
                             "points already in it are kept; the current track goes on in memory only."));

    // Opened again, it writes again, and a new failure is a new message.
    r.file.failWrites = false;
    ASSERT_TRUE(r.recorder.openFile(QStringLiteral("/tracks/CurTrack.tr")));
    r.recorder.record(fixes[29], rules, false);
    EXPECT_EQ(r.file.written.size(), 2u);
    r.file.failWrites = true;
    // The final flag makes this fix a point whatever its distance, so a write is sure to be tried
    // and to fail.
    r.recorder.record(fixes[0], rules, true);
    EXPECT_EQ(prompter.shown().size(), 2);
}

// A failed open returns false and shows one message in the current language, with the path in it.
// It does not stop recording: a callback is enough for record() to accept points.
TEST(TrackRecorderTest, FileThatCannotBeOpenedIsToldInBothLanguages) {
    for (const auto& [language, text] :
         {std::pair{korv::Language::English, QStringLiteral("Can't open file \"/x/CurTrack.tr\".")},
          std::pair{korv::Language::Russian, QStringLiteral("Невозможно открыть файл \"/x/CurTrack.tr\".")}}) {
        korv::StringCatalogue::setLanguage(language);
        korv::ScriptedPrompter prompter;
        MemoryTrackOutput::State file;
        file.failOpen = true;
        TrackRecorder recorder(std::make_unique<MemoryTrackOutput>(file), &prompter);
        EXPECT_FALSE(recorder.openFile(QStringLiteral("/x/CurTrack.tr")));
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, text);
        // The current track still grows in memory.
        int accepted = 0;
        EXPECT_TRUE(recorder.record(korvtest::fixAt(0, 0), RecordingRules::make(5.0, 30.0, 200.0, 1), false,
                                    [&accepted](const RoutePoint&) { ++accepted; }));
        EXPECT_EQ(accepted, 1);
    }
    // The language is shared by the whole process, so English is put back for the tests that
    // follow.
    korv::StringCatalogue::setLanguage(korv::Language::English);
}

} // namespace
