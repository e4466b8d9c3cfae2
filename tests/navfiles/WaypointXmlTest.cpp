// The program's own waypoint XML: the golden file field by field and byte for byte, the time
// texts, and the documents it refuses or skips.

#include "NavFileTestSupport.h"
#include "navdata/Track.h"
#include "navfiles/WaypointXml.h"

#include <gtest/gtest.h>

namespace {

using korv::Track;
using korv::WaypointXml;
using namespace korv::test;

// Checks the reading and writing of waypoints as XML, with WaypointXml::decode adding points to a
// track and encode turning a track back into bytes. The golden file must come back byte for byte.
// Tables then cover the forms of time text, which parseTime reads on its own, and the documents
// that are refused or lose single points. A last test shows that encode leaves out characters that
// would make its own file unreadable.
TEST(WaypointXmlTest, GoldenFileReadsAndRewritesByteForByte) {
    const QByteArray golden = goldenBytes("small.xml");
    ASSERT_FALSE(golden.isEmpty());
    Track t;
    ASSERT_TRUE(WaypointXml::decode(golden, "w.xml", t, moscow()));
    ASSERT_EQ(t.size(), 3u);
    const auto& p = t.points();
    EXPECT_EQ(p[0].data.name, "Старт");
    EXPECT_NEAR(degrees(p[0].data.position.latitude.value), 55.75205, 1e-9);
    EXPECT_NEAR(degrees(p[0].data.position.longitude.value), 37.624267, 1e-9);
    EXPECT_EQ(p[0].data.time, 1714629600);
    EXPECT_EQ(p[2].data.symbol, "Bridge");
    EXPECT_EQ(p[2].data.insideTime, 1714629621);
    EXPECT_DOUBLE_EQ(p[2].data.altitude, -2.5);
    EXPECT_EQ(p[2].data.voiceFile, "/home/user/Documents/мост.wav");
    EXPECT_EQ(p[1].data.sourceFile, "w.xml");
    EXPECT_EQ(WaypointXml::encode(t, moscow().calendar), golden);
}

TEST(WaypointXmlTest, TimeTexts) {
    struct Case {
        const char* text;
        int64_t time;
    };
    // Taken once, while parseTime is later given a new context, so the test needs a clock in
    // moscow() that stands still.
    const int64_t now = moscow().now();
    // The program's own form is local time, with the same replacements as in the track records:
    // 25:10:00 reads as 04:10 in Moscow, which is 01:10 UTC. The ISO form carries its own offset,
    // and its fraction of a second is dropped. The year 2039 becomes 1970 in the first form only;
    // in the ISO form the text counts as unreadable and gives the current time, like an empty one.
    const Case cases[] = {
        {"09:00:20   02-05-2024", 1714629620},
        {"9:0:20 2-5-2024", 1714629620},
        {"25:10:00   02-05-2024", 1714612200},  // hour out of range reads 4
        {"23:61:99   02-05-2024", 1714680000},  // minute and second read 0
        {"12:00:00   02-05-2039", 10486800},    // 1970-05-02 12:00 Moscow
        {"2024-05-02T06:00:20Z", 1714629620},   // ISO 8601 as that instant
        {"2024-05-02T09:00:20+03:00", 1714629620},
        {"2024-05-02T06:00:20.750Z", 1714629620},
        {"2039-05-02T06:00:20Z", now},          // beyond 32-bit time: neither form
        {"", now},
        {"garbage", now},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WaypointXml::parseTime(c.text, moscow()), c.time);
    }
}

TEST(WaypointXmlTest, DocumentsAndPoints) {
    struct Case {
        const char* what;
        const char* xml;
        bool ok;
        std::size_t points;
    };
    // The name of the root must match exactly, in small letters. A wpt with a missing, unreadable
    // or out-of-range coordinate is skipped and the document still succeeds, but a fault in the
    // XML itself refuses the whole document.
    const Case cases[] = {
        {"empty gpx", "<gpx/>", true, 0},
        {"capital root", "<GPX><wpt lat=\"1\" lon=\"2\"/></GPX>", false, 0},
        {"other root", "<kml/>", false, 0},
        {"email and url are no points",
         "<gpx><email>a@b</email><url>u</url><wpt lat=\"1\" lon=\"2\"/></gpx>", true, 1},
        {"wpt without lon", "<gpx><wpt lat=\"1\"/><wpt lat=\"1\" lon=\"2\"/></gpx>", true, 1},
        {"lat 95", "<gpx><wpt lat=\"95\" lon=\"2\"/></gpx>", true, 0},
        {"lat that is no number", "<gpx><wpt lat=\"north\" lon=\"2\"/></gpx>", true, 0},
        {"not well formed", "<gpx><wpt lat=\"1\" lon=\"2\"></gpx>", false, 0},
        {"cut short", "<gpx><wpt lat=\"1\" lon=\"2\"/>", false, 0},
        {"not XML", "\r\n5545.123", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Track t;
        EXPECT_EQ(WaypointXml::decode(QByteArray(c.xml), "f.xml", t, moscow()), c.ok);
        // For a refused document this also checks that points read before the fault were not added
        // to the track.
        EXPECT_EQ(t.size(), c.points);
    }
}

TEST(WaypointXmlTest, ControlCharactersAreLeftOutSoTheFileStaysReadable) {
    Track t;
    // Decoding a small document is a short way to get a point with a valid position.
    ASSERT_TRUE(WaypointXml::decode("<gpx><wpt lat=\"1\" lon=\"2\"/></gpx>", "f", t, moscow()));
    Track named;
    korv::RoutePoint p = t.points()[0];
    // XML 1.0 forbids 01 and 1F even in escaped form, while a tab is allowed and stays. The
    // literal is split because b and d are hex digits and would join the escapes.
    p.data.name = "a\x01" "b\tc\x1f" "d";
    // Characters with a meaning in XML are not left out; they must come back unchanged.
    p.data.symbol = "<&>\"";
    named.add(p);
    const QByteArray bytes = WaypointXml::encode(named, moscow().calendar);
    Track back;
    ASSERT_TRUE(WaypointXml::decode(bytes, "f", back, moscow()));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.points()[0].data.name, "ab\tcd");
    EXPECT_EQ(back.points()[0].data.symbol, "<&>\"");
}

} // namespace
