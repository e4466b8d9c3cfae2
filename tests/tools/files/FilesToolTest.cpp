// korvantix-files: the listing of show, conversions between every kind with nothing lost on
// the way round, joined inputs, and errors that write nothing.

#include "FilesToolFixture.h"
#include "navfiles/FileContext.h"
#include "navfiles/NavFileCodec.h"
#include "navfiles/NavFileStore.h"
#include "resources/StringCatalogue.h"

#include <QFile>

#include <cmath>
#include <sstream>

namespace {

using korv::NavFileContent;
using korv::RoutePoint;
using korv::files::test::FilesToolFixture;
using korv::test::degrees;
using korv::test::moscow;

// Gives these tests a suite name of their own.
class FilesToolTest : public FilesToolFixture {};

// Picks the decoder by the kind that the path stands for. The EXPECTs do not stop the test: after
// a failed read the content is returned as it is, so callers check sizes before they index.
NavFileContent readAny(const std::string& path) {
    QByteArray bytes;
    NavFileContent content;
    EXPECT_EQ(korv::NavFileStore::read(path, bytes), korv::NavFileStore::ReadStatus::Read);
    EXPECT_TRUE(korv::NavFileCodec::decode(korv::NavFileKinds::of(path), bytes, path, content,
                                           moscow()));
    return content;
}

// Puts waypoints first and then the points of the tracks in order, so that files which keep their
// points in different places can be compared as one list.
std::vector<RoutePoint> allPoints(const NavFileContent& c) {
    std::vector<RoutePoint> out(c.waypoints.points().begin(), c.waypoints.points().end());
    for (const korv::Track& t : c.tracks)
        out.insert(out.end(), t.points().begin(), t.points().end());
    return out;
}

// A track of varied points: every hemisphere, Cyrillic and quoted names, voice notes, times
// on both sides of midnight.
NavFileContent variedTrack() {
    // The signs go by i: 0 is north-east, 1 south-west, 2 north-west and 3 south-east. Latitude
    // reaches 83.3 degrees and longitude 175.1 at i = 39. A longer loop would leave the valid
    // range, as i = 41 already gives a longitude of 183.98.
    NavFileContent c;
    korv::Track t;
    t.name = "Поездка \"на дачу\"";
    for (int i = 0; i < 40; ++i) {
        RoutePoint p;
        const double lat = (i % 2 ? -1 : 1) * (0.5 + i * 2.123456);
        const double lon = (i % 3 ? -1 : 1) * (1.25 + i * 4.456789);
        p.data.position.setValidated(lat, lon, false);
        // Starts below sea level: -50, -12.7, then 24.6.
        p.data.altitude = -50.0 + i * 37.3;
        // Steps of an hour and seven seconds change the seconds as well as the hour, and the 40
        // points span about 39 hours. The second time is two seconds later, so a mix-up of the two
        // would show.
        p.data.time = 1714600000 + i * 3607;
        p.data.insideTime = p.data.time + 2;
        // The characters <, & and > need escaping in XML. Points without a name must come back
        // without one.
        if (i % 4 == 0)
            p.data.name = "Точка " + std::to_string(i) + " <&>";
        if (i % 5 == 0)
            p.data.symbol = "Flag";
        if (i % 7 == 0)
            p.data.voiceFile = "/home/user/Documents/заметка " + std::to_string(i) + ".wav";
        t.add(p);
    }
    c.tracks.push_back(t);
    return c;
}

TEST_F(FilesToolTest, RoundTripThroughEveryKindKeepsEveryPoint) {
    const std::string start = path("start.tr");
    ASSERT_TRUE(korv::NavFileStore::write(
        start, korv::NavFileCodec::encode(korv::NavFileKind::Plain, variedTrack(),
                                          variedTrack().tracks[0].name, moscow())));
    const std::vector<std::string> chain = {start, path("a.gpx"), path("b.lwp"), path("c.xml"),
                                            path("d.tr")};
    // Four conversions, each reading what the one before wrote, so the loop stops at the first
    // failure.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        const korvtest::ToolResult r = run({"convert", chain[i], chain[i + 1]});
        ASSERT_EQ(r.code, 0) << r.err;
    }
    const std::vector<RoutePoint> before = allPoints(readAny(start));
    const std::vector<RoutePoint> after = allPoints(readAny(chain.back()));
    // The fixed count keeps two empty lists from passing as equal, and the next check makes
    // after[i] valid.
    ASSERT_EQ(before.size(), 40u);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& a = before[i].data;
        const auto& b = after[i].data;
        // A millionth of a degree of latitude is about 11 cm on the ground.
        EXPECT_NEAR(degrees(a.position.latitude.value), degrees(b.position.latitude.value), 1e-6);
        EXPECT_NEAR(degrees(a.position.longitude.value), degrees(b.position.longitude.value),
                    1e-6);
        EXPECT_DOUBLE_EQ(a.altitude, b.altitude);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.symbol, b.symbol);
        EXPECT_EQ(a.voiceFile, b.voiceFile);
        EXPECT_EQ(a.time, b.time);
        EXPECT_EQ(a.insideTime, b.insideTime);
    }
}

TEST_F(FilesToolTest, ShowJsonGivesTheHeadingThenOneObjectPerPoint) {
    const korvtest::ToolResult r = run({"show", golden("small.lwp"), "--json"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::istringstream lines(r.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, "{\"file\":\"" + golden("small.lwp") +
                        "\",\"kind\":\"scrambled\",\"name\":\"Утренний путь\",\"points\":3}");
    ASSERT_TRUE(std::getline(lines, line));
    // The tool runs in Moscow, yet the times are printed in UTC: 06:00 here is 09:00 there.
    EXPECT_EQ(line, "{\"lat\":55.75205,\"lon\":37.624266667,\"name\":\"Старт\",\"symbol\":\"\","
                    "\"time\":\"2024-05-02T06:00:00Z\",\"insideTime\":\"2024-05-02T06:00:00Z\","
                    "\"altitude\":150,\"voiceFile\":\"\"}");
    // Skips the second point; the third carries the voice note. The heading and three points make
    // four lines, and the last getline checks that no fifth follows.
    std::getline(lines, line);
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_NE(line.find("\"voiceFile\":\"/home/user/Documents/мост.wav\""), std::string::npos);
    EXPECT_FALSE(std::getline(lines, line));

    // The lambda returns a value, so it has to use EXPECT: a failing ASSERT returns nothing and
    // would not compile here.
    const korvtest::ToolResult unset = [&] {
        QFile f(QString::fromStdString(path("u.gpx")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<gpx><wpt lat='1' lon='2'/></gpx>");
        f.close();
        return run({"show", path("u.gpx"), "--json"});
    }();
    // Times that the file does not give are null in the listing, not an empty text or a date.
    EXPECT_NE(unset.out.find("\"time\":null,\"insideTime\":null"), std::string::npos);
}

TEST_F(FilesToolTest, SeveralInputsAreJoinedAndNamed) {
    const korvtest::ToolResult r =
        run({"convert", golden("small.tr"), golden("small.xml"), path("j.lwp"), "--name", "Всё"});
    ASSERT_EQ(r.code, 0) << r.err;
    const NavFileContent joined = readAny(path("j.lwp"));
    // Three points from each input, all stored as waypoints in this kind of file.
    EXPECT_EQ(joined.waypoints.size(), 6u);
    EXPECT_EQ(joined.waypoints.name, "Всё");

    // The same file given twice counts twice: 3 + 3 points in one track, with no duplicates
    // dropped.
    ASSERT_EQ(run({"convert", golden("small.tr"), golden("small.tr"), path("j.gpx"), "--name",
                   "One"}).code, 0);
    const NavFileContent gpx = readAny(path("j.gpx"));
    ASSERT_EQ(gpx.tracks.size(), 1u);
    EXPECT_EQ(gpx.tracks[0].size(), 6u);
    EXPECT_EQ(gpx.tracks[0].name, "One");
}

TEST_F(FilesToolTest, ErrorsGiveTheProgramsMessagesAndWriteNothing) {
    QFile bad(QString::fromStdString(path("bad.tr")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a track");
    bad.close();
    // An output file that already exists. The failing conversions aim at it, and the end of the
    // test checks that its text is still there.
    QFile old(QString::fromStdString(path("old.gpx")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("keep me");
    old.close();
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string message;
    };
    // Code 1 is for files that cannot be read, decoded or written, and code 2 for a wrong command
    // line. In the first row a good input comes before the bad one, so output begun too early
    // would show. /dev/zero never ends, so it has to be refused before it is read.
    const Case cases[] = {
        {{"convert", golden("small.tr"), path("bad.tr"), path("old.gpx")}, 1,
         "File \"" + path("bad.tr") + "\" isn't correct."},
        {{"convert", path("missing.tr"), path("old.gpx")}, 1,
         "Can't open file \"" + path("missing.tr") + "\"."},
        {{"convert", golden("small.tr"), path("no/folder.gpx")}, 1,
         "Can't write to file \"" + path("no/folder.gpx") + "\"."},
        {{"show", "/dev/zero"}, 1, "\"/dev/zero\" is not a file."},
        {{"show", path("missing.tr"), "--lang", "ru"}, 1,
         "Невозможно открыть файл \"" + path("missing.tr") + "\"."},
        {{"convert", golden("small.tr")}, 2, "wrong arguments for convert"},
        {{"frobnicate"}, 2, "wrong arguments for frobnicate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.back());
        const korvtest::ToolResult r = run(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // The row with --lang ru ran in this process and shares its string catalogue, so the language
    // is set back for the tests that follow.
    korv::StringCatalogue::setLanguage(0);
    QFile kept(QString::fromStdString(path("old.gpx")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}

} // namespace
