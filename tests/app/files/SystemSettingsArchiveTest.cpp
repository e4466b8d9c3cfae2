// The settings file's body: every section in its place, the reading rules, and that a
// refused file changes nothing at all.

#include "app/files/SystemSettingsArchive.h"

#include "app/files/ArchiveWriter.h"
#include "app/support/KnownSettings.h"
#include "app/support/SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using korv::ArchiveResult;
using korv::SystemSettingsArchive;
using korvtest::SettingsOwners;
using Bytes = std::vector<uint8_t>;

class SystemSettingsArchiveTest : public ::testing::Test {
protected:
    // The write has to come before the language is set, because the file takes its language from
    // the process and not from the owners. Each test then starts its reading in English, whatever
    // language the file holds.
    void SetUp() override {
        korvtest::fillKnownValues(source);
        written = SystemSettingsArchive::write(source.targets());
        korv::StringCatalogue::setLanguage(korv::Language::English);
    }

    // All that a read may change, as the bytes it would be saved as.
    Bytes snapshot(SettingsOwners& o) { return SystemSettingsArchive::write(o.targets()); }

    // A refused read has to leave o as it was, which the tests prove by comparing snapshots taken
    // before and after this call.
    ArchiveResult readInto(SettingsOwners& o, const Bytes& bytes) {
        korv::SettingsTargets t = o.targets();
        return SystemSettingsArchive::read(bytes, t);
    }

    // Where a tag text starts in the file.
    std::size_t tagAt(const Bytes& bytes, std::string_view tag) {
        // The tag is encoded the way the file holds it, a 4-byte length and then two bytes for
        // each character, so "gI2" becomes 10 bytes. Searching for the length as well makes a
        // chance match inside other data unlikely.
        korv::ByteWriter w;
        w.writeText(tag);
        const auto found = std::search(bytes.begin(), bytes.end(), w.bytes().begin(), w.bytes().end());
        // An absent tag gives npos, which callers have to rule out before doing arithmetic with
        // the offset.
        return found == bytes.end() ? std::string::npos
                                    : static_cast<std::size_t>(found - bytes.begin());
    }

    korvtest::TempHome home;
    SettingsOwners source;
    Bytes written;
};

TEST_F(SystemSettingsArchiveTest, EveryFieldComesBack) {
    SettingsOwners target;
    ASSERT_EQ(readInto(target, written), ArchiveResult::Ok);
    korvtest::expectKnownValues(target);
    // Saving the target again has to give the same bytes, which also covers values that the
    // field-by-field check might not look at, the language among them.
    EXPECT_EQ(snapshot(target), written);
}

TEST_F(SystemSettingsArchiveTest, SectionsFollowEachOtherInTheirOrder) {
    std::size_t previous = 0;
    for (const char* tag : {"gI2", "lG2", "fP2", "nA2", "gS2", "aW2"}) {
        SCOPED_TRACE(tag);
        const std::size_t at = tagAt(written, tag);
        ASSERT_NE(at, std::string::npos);
        // Strictly greater than the last offset, so two sections can neither swap places nor share
        // one.
        EXPECT_GT(at, previous);
        previous = at;
    }
    // After the header (4 + 66 + 4 bytes) the position record starts with its tag.
    EXPECT_EQ(tagAt(written, "gI2"), 74u);
    // The position record: tag, 2 doubles, point, double, int, stamp, date-time, 3 ints,
    // 2 doubles, byte, double, byte, 8 doubles, 12 x 5 ints.
    EXPECT_EQ(tagAt(written, "lG2") - 74u, 10u + 16 + 17 + 8 + 4 + 4 + 12 + 12 + 16 + 1 + 8 + 1 + 64 + 240);
    // Four logs of eleven ints, then the language.
    EXPECT_EQ(tagAt(written, "fP2") - tagAt(written, "lG2"), 10u + 4 * 11 * 4 + 4);
    // The file ends with the recording settings and the track maker's rules.
    const std::size_t afterRouteMap = written.size() - (3 * 28 + 4);
    korv::ByteReader tail(std::span<const uint8_t>(written).subspan(afterRouteMap));
    korv::RecordingRules rules;
    ASSERT_TRUE(rules.read(tail));
    EXPECT_EQ(rules, source.settings.recording.currentTrack);
}

TEST_F(SystemSettingsArchiveTest, WrongTagOfAnySectionRefusesAllOfIt) {
    for (const char* tag : {"gI2", "lG2", "fP2", "nA2", "gS2", "aW2"}) {
        SCOPED_TRACE(tag);
        Bytes damaged = written;
        const std::size_t at = tagAt(damaged, tag);
        ASSERT_NE(at, std::string::npos);
        // Skips the 4-byte length and two 2-byte characters to reach the low byte of the third, so
        // "gI2" becomes "gI9" while the length stays right.
        damaged[at + 4 + 2 * 2] = '9'; // the tag's last character
        SettingsOwners target;
        // With the last tag, "aW2", damaged, the five sections before it are intact. The target
        // may still not show any of them, so a read cannot store sections as it goes along.
        const Bytes before = snapshot(target);
        EXPECT_EQ(readInto(target, damaged), ArchiveResult::Refused);
        EXPECT_EQ(snapshot(target), before);
    }
}

TEST_F(SystemSettingsArchiveTest, FileCutAtAnyLengthIsRefusedAndChangesNothing) {
    SettingsOwners target;
    // Values set by hand, different from those in the file, so that both a partly applied read and
    // a fall back to defaults would show in the snapshot.
    target.settings.folders.tracksFolder = QStringLiteral("/before/");
    target.gps.fixInterval = 9;
    const Bytes before = snapshot(target);
    // Runs from the empty file to the one that lacks only its last byte, so each field boundary
    // and each place inside a field is a cut once.
    for (std::size_t length = 0; length < written.size(); ++length) {
        SCOPED_TRACE(length);
        const Bytes cut(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(length));
        ASSERT_EQ(readInto(target, cut), ArchiveResult::Refused);
        ASSERT_EQ(snapshot(target), before);
    }
    // The same target still accepts the whole file, so the refusals above came from the missing
    // bytes and not from the target.
    EXPECT_EQ(readInto(target, written), ArchiveResult::Ok);
}

TEST_F(SystemSettingsArchiveTest, VersionDecidesBeforeAnythingIsRead) {
    struct Case {
        int32_t version;
        ArchiveResult result;
    };
    // 200000 is the oldest version accepted and 199999 the newest one turned away. The old one
    // reports OldVersion and not Refused, although the rest of its bytes are good.
    const Case cases[] = {{199999, ArchiveResult::OldVersion},
                          {200000, ArchiveResult::Ok},
                          {200030, ArchiveResult::Ok}};
    // The version follows the signature text, a 4-byte length and 66 bytes of characters, so it
    // starts at offset 70.
    const std::size_t versionAt = 4 + 66;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes = written;
        // Stored with the low byte first: 199999 is 0x00030D3F and goes in as 3F 0D 03 00.
        for (int i = 0; i < 4; ++i)
            bytes[versionAt + i] = static_cast<uint8_t>(static_cast<uint32_t>(c.version) >> (8 * i));
        SettingsOwners target;
        const Bytes before = snapshot(target);
        EXPECT_EQ(readInto(target, bytes), c.result);
        if (c.result == ArchiveResult::Ok)
            korvtest::expectKnownValues(target);
        else
            EXPECT_EQ(snapshot(target), before);
    }
}

TEST_F(SystemSettingsArchiveTest, TracksFolderIsTakenOnlyWhenItIsAFolder) {
    struct Case {
        const char* stored;
        bool taken;
    };
    // The last name in the path decides. A dot there, as in "track.tr" or "my.tracks/", means it
    // is not taken, with or without a closing separator, while the dot in "/data.old/tracks/" does
    // no harm. An empty path and a bare "/" name no folder either.
    const Case cases[] = {
        {"/data/tracks/", true},     {"/data/tracks", true},     {"C:\\Tracks\\", true},
        {"/data.old/tracks/", true}, {"/data/track.tr", false},  {"/data/my.tracks/", false},
        {"\\My Documents\\a.b", false}, {"", false},             {"/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        source.settings.folders.tracksFolder = QString::fromUtf8(c.stored);
        const Bytes bytes = SystemSettingsArchive::write(source.targets());
        SettingsOwners target;
        // A folder that is not taken has to leave this one standing; the read as a whole still
        // succeeds.
        target.settings.folders.tracksFolder = QStringLiteral("/previous/");
        ASSERT_EQ(readInto(target, bytes), ArchiveResult::Ok);
        EXPECT_EQ(target.settings.folders.tracksFolder,
                  c.taken ? QString::fromUtf8(c.stored) : QStringLiteral("/previous/"));
        // The other folders are taken whatever they hold.
        EXPECT_EQ(target.settings.folders.currentTrackFile, QStringLiteral("/data/CurTrack.tr"));
    }
}

TEST_F(SystemSettingsArchiveTest, ReceiverPathsGoThroughTheLinksChecks) {
    // The replay file has to exist when the link checks it, which is the difference between the
    // first case and the second with its "deleted.nm".
    const QString present = home.path("present.nm");
    korvtest::writeFile(present.toStdString(), "$GPGGA\r\n");
    struct Case {
        QString replay;
        QString recording;
        bool replayTaken;
        bool recordingTaken;
    };
    const Case cases[] = {
        {present, home.path("rec.nm"), true, true},
        {home.path("deleted.nm"), home.path("rec.txt"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay.toStdString());
        SettingsOwners writer;
        korvtest::fillKnownValues(writer);
        // Paths the link itself refuses are written as the link holds them, so set them in a
        // file made by hand: replace the two texts after the receiver's options.
        korv::ArchiveWriter out;
        out.writeText(c.replay.toStdString());
        out.writeText(c.recording.toStdString());
        Bytes bytes = SystemSettingsArchive::write(writer.targets());
        // Past the 10-byte tag and 20 bytes of options (two 4-byte numbers, the 8-byte speed
        // factor and another 4-byte number), so the two paths begin 30 bytes after the start of
        // "nA2".
        const std::size_t texts = tagAt(bytes, "nA2") + 10 + 4 + 4 + 8 + 4;
        // Reading both texts once is how their stored size is found: position() then tells how
        // many bytes to cut out.
        korv::ByteReader skip(std::span<const uint8_t>(bytes).subspan(texts));
        std::string a;
        std::string b;
        ASSERT_TRUE(skip.readText(a) && skip.readText(b));
        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(texts),
                    bytes.begin() + static_cast<std::ptrdiff_t>(texts + skip.position()));
        // The new texts may be longer or shorter than the old ones. That is fine, because the
        // sections follow one another without stored offsets and simply move along.
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(texts), out.bytes().begin(),
                     out.bytes().end());

        SettingsOwners target;
        // Set beforehand to show that a refused recording path leaves the earlier one in place and
        // does not clear it.
        target.link.setRecordingPath(home.path("before.nm"));
        ASSERT_EQ(readInto(target, bytes), ArchiveResult::Ok);
        EXPECT_EQ(target.link.replayPath(), c.replayTaken ? c.replay : QString());
        EXPECT_EQ(target.link.recordingPath(),
                  c.recordingTaken ? c.recording : home.path("before.nm"));
    }
}

TEST_F(SystemSettingsArchiveTest, SavedStatusIsTakenFromTheFile) {
    Bytes bytes = written;
    // The status is the last 4-byte number before "gS2". Only its low byte is changed, so the
    // result is 2 as long as the three bytes above it are zero.
    const std::size_t statusAt = tagAt(bytes, "gS2") - 4;
    bytes[statusAt] = 2;
    SettingsOwners target;
    ASSERT_EQ(readInto(target, bytes), ArchiveResult::Ok);
    EXPECT_EQ(target.link.savedStatus, 2);
}

} // namespace
