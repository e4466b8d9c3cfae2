// Standard GPX 1.1: the golden file, what the reader takes from files written elsewhere (both
// namespaces or none, routes, segments, times with offsets, extensions), and hostile input.

#include "NavFileTestSupport.h"
#include "navfiles/GpxReader.h"
#include "navfiles/GpxWriter.h"

#include <gtest/gtest.h>

namespace {

using korv::GpxReader;
using korv::GpxWriter;
using korv::NavFileContent;
using namespace korv::test;

// Reads under a fixed file name and the Moscow context. The content is returned after a refusal
// too, so that a caller can check that nothing was left in it.
NavFileContent readGpx(const QByteArray& xml, bool expectOk = true) {
    NavFileContent content;
    EXPECT_EQ(GpxReader::read(xml, "f.gpx", content, moscow()), expectOk);
    return content;
}

TEST(GpxTest, GoldenFileReadsAndRewritesByteForByte) {
    const QByteArray golden = goldenBytes("small.gpx");
    // goldenBytes() returns an empty array when the file cannot be opened; stopping here keeps
    // that apart from a parsing failure.
    ASSERT_FALSE(golden.isEmpty());
    const NavFileContent c = readGpx(golden);
    ASSERT_EQ(c.waypoints.size(), 1u);
    ASSERT_EQ(c.tracks.size(), 1u);
    const auto& w = c.waypoints.points()[0].data;
    EXPECT_EQ(w.name, "Мост");
    EXPECT_EQ(w.symbol, "Bridge");
    EXPECT_EQ(w.time, 1714629620);
    EXPECT_EQ(w.insideTime, 1714629621);
    EXPECT_EQ(w.voiceFile, "/home/user/Documents/мост.wav");
    EXPECT_DOUBLE_EQ(w.altitude, -2.5);
    const korv::Track& t = c.tracks[0];
    EXPECT_EQ(t.name, "Утренний путь");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_NEAR(degrees(t.points()[0].data.position.longitude.value), 37.624266667, 1e-12);
    EXPECT_EQ(t.points()[1].data.time, 1714629610);
    // The source is the name passed to read(), not the name of the golden file on disk.
    EXPECT_EQ(t.points()[1].data.sourceFile, "f.gpx");
    // The byte comparison also covers what the field checks above pass over, such as element order
    // and number formatting. It needs the same context for writing as for reading.
    EXPECT_EQ(GpxWriter::write(c, moscow()), golden);
}

TEST(GpxTest, FilesFromElsewhere) {
    const QByteArray gpx10 = R"(<?xml version="1.0"?>
<gpx version="1.0" creator="x" xmlns="http://www.topografix.com/GPX/1/0">
 <name>file name</name>
 <wpt lat="-33.5" lon="-70.25"><ele>520</ele><name>Cerro</name><cmt>a comment</cmt></wpt>
 <wpt lat="10" lon="20"><desc>only a description</desc></wpt>
 <rte><name>Route</name><rtept lat="1" lon="2"/><rtept lat="1.5" lon="2.5"/></rte>
 <trk><name>Two segments</name>
  <trkseg><trkpt lat="50" lon="8"><time>2024-05-02T09:00:20+03:00</time></trkpt></trkseg>
  <trkseg><trkpt lat="50.1" lon="8.1"><time>2024-05-02T06:00:21.5Z</time>
   <extensions><other:speed xmlns:other="urn:other">5</other:speed></extensions></trkpt>
   <trkpt lat="x" lon="8.2"/></trkseg>
 </trk>
</gpx>)";
    const NavFileContent c = readGpx(gpx10);
    ASSERT_EQ(c.waypoints.size(), 2u);
    // The name wins over the comment beside it; the next waypoint has no name, so its description
    // takes that place.
    EXPECT_EQ(c.waypoints.points()[0].data.name, "Cerro");
    EXPECT_DOUBLE_EQ(c.waypoints.points()[0].data.altitude, 520.0);
    EXPECT_NEAR(degrees(c.waypoints.points()[0].data.position.latitude.value), -33.5, 1e-12);
    EXPECT_EQ(c.waypoints.points()[1].data.name, "only a description");
    // The route becomes a track of its own, and the two segments are joined into one track: one
    // point plus two, less the unreadable one, makes 2.
    ASSERT_EQ(c.tracks.size(), 2u);
    EXPECT_EQ(c.tracks[0].name, "Route");
    EXPECT_EQ(c.tracks[0].size(), 2u);
    EXPECT_EQ(c.tracks[1].name, "Two segments");
    ASSERT_EQ(c.tracks[1].size(), 2u); // the point with lat "x" is left out
    // 09:00:20+03:00 is 06:00:20 UTC. The next point's 06:00:21.5 loses its half second and lands
    // one second later.
    EXPECT_EQ(c.tracks[1].points()[0].data.time, 1714629620);
    EXPECT_EQ(c.tracks[1].points()[1].data.time, 1714629621);

    // Neither an XML declaration, a version nor a namespace is needed.
    const NavFileContent bare = readGpx("<gpx><trk><trkseg><trkpt lat='1' lon='1'/></trkseg></trk></gpx>");
    ASSERT_EQ(bare.tracks.size(), 1u);
    EXPECT_EQ(bare.tracks[0].size(), 1u);
}

TEST(GpxTest, RefusedDocumentsLeaveNothing) {
    // The first three are a wrong root, a root left open and a mismatched closing tag. In the
    // second the waypoint is complete before the error shows, so points read so far must be
    // dropped as well. The nested entities grow tenfold a level, from 10 characters to 10,000, and
    // four uses would make 40,000.
    const char* cases[] = {
        "<kml/>",
        "<gpx><wpt lat='1' lon='2'/>",
        "<gpx><wpt lat='1' lon='2'></gpx>",
        // An entity bomb: refused for its document type declaration before any expansion.
        "<?xml version='1.0'?><!DOCTYPE gpx [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;"
        "&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'><!ENTITY d '&c;&c;&c;"
        "&c;&c;&c;&c;&c;&c;&c;'>]><gpx><wpt lat='1' lon='2'><name>&d;&d;&d;&d;</name></wpt></gpx>",
        "<?xml version='1.0'?><!DOCTYPE gpx [<!ENTITY x SYSTEM 'file:///etc/passwd'>]>"
        "<gpx><wpt lat='1' lon='2'><name>&x;</name></wpt></gpx>",
        "<gpx><wpt lat='1' lon='2'><name>&undeclared;</name></wpt></gpx>",
    };
    for (const char* xml : cases) {
        SCOPED_TRACE(xml);
        const NavFileContent c = readGpx(QByteArray(xml), false);
        EXPECT_EQ(c.pointCount(), 0u);
        EXPECT_TRUE(c.tracks.empty());
    }
}

TEST(GpxTest, UnsetTimesAreLeftOutAndReadBackUnset) {
    // An unreadable time does not refuse the document: the point is kept with time 0, which stands
    // for unset.
    NavFileContent c = readGpx("<gpx><wpt lat='1' lon='2'><time>not a time</time></wpt></gpx>");
    ASSERT_EQ(c.waypoints.size(), 1u);
    EXPECT_EQ(c.waypoints.points()[0].data.time, 0);
    const QByteArray written = GpxWriter::write(c, moscow());
    // Reading back cannot prove this alone, since a written 1970-01-01T00:00:00Z would also come
    // back as 0.
    EXPECT_FALSE(written.contains("<time>1970"));
    const NavFileContent back = readGpx(written);
    EXPECT_EQ(back.waypoints.points()[0].data.time, 0);
    EXPECT_EQ(back.waypoints.points()[0].data.insideTime, 0);
}

} // namespace
