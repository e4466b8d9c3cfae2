// korvantix-trip over logs a receiver fault or line noise could produce with correct
// checksums: impossible speeds and courses, and fix times past the end of signed 32-bit
// seconds.

#include "TripRun.h"

#include "positioning/NmeaLogWriter.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <string>
#include <vector>

namespace {

using triptest::counters;
using triptest::Folder;
using triptest::trip;

// Finds a field by its cell number, which follows the order of the --field options. A cell that is
// not there gives an empty object, whose text reads as an empty string.
QJsonObject field(const QJsonObject& report, int cell) {
    for (const auto& value : report["fields"].toArray()) {
        if (value.toObject()["cell"].toInt() == cell)
            return value.toObject();
    }
    return {};
}

TEST(TripHostileLogTest, ImpossibleSpeedsAndCoursesNeverReachTheTripFigures) {
    struct Bad {
        int epoch;
        const char* speed;
        const char* course;
    };
    // Each entry replaces the good epoch of that number, so the log still has 40. The third keeps
    // a valid speed to try the course alone, and the last is a well-formed number that is merely
    // impossible.
    const Bad bad[] = {{10, "-20.0", "45.0"},
                       {14, "12345678901234567890", "45.0"},
                       {18, "20.0", "99999999"},
                       {22, "1852.0", "45.0"}};
    std::string text;
    for (int i = 0; i < 40; ++i) {
        std::string epoch = korvtest::nmeaEpoch(i, 20.0);
        for (const Bad& b : bad) {
            if (b.epoch == i)
                epoch = korvtest::nmeaEpochWith(i, b.speed, b.course);
        }
        text += epoch;
    }
    Folder folder;
    const auto run = trip({"--json", "--every", "1", "--field", "Odometer", "--field",
                           "Max. speed", "--field", "Avr. speed", "--field", "Speed", "--field",
                           "Course", folder.write("noise.nm", text)});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto reports = run.reports();
    ASSERT_GT(reports.size(), 40u);
    double distance = 0.0;
    for (const QJsonObject& report : reports) {
        SCOPED_TRACE(report["tick"].toInt());
        // Cells 3 and 4 are Speed and Course.
        for (int cell : {3, 4}) {
            const std::string shown = field(report, cell)["text"].toString().toStdString();
            // Looks for any one of these characters, not for the sequence: a minus sign, a digit 9
            // from the bad values, or letters of inf and nan. Good readings must therefore contain
            // none of them, which matters when the speed, course or units of this test change.
            EXPECT_EQ(shown.find_first_of("-9in"), std::string::npos) << shown;
        }
        const double now = counters(report, 0)["distance_m"].toDouble();
        EXPECT_GE(now, distance) << "the odometer never runs back";
        distance = now;
        // The good epochs all run at 20 knots, so anything higher came from a bad one.
        EXPECT_LE(counters(report, 1)["max_speed_kn"].toDouble(), 20.0);
        EXPECT_LE(counters(report, 2)["mean_speed_kn"].toDouble(), 20.0);
    }
    // The standing sample taken when the fields were bound counts as the one slow second.
    const QJsonObject last = reports.back();
    EXPECT_DOUBLE_EQ(counters(last, 1)["max_speed_kn"].toDouble(), 20.0);
    // One standing second in 40 would give 20 * 39 / 40 = 19.5, which still passes.
    EXPECT_GT(counters(last, 2)["mean_speed_kn"].toDouble(), 19.0);
    EXPECT_GT(counters(last, 0)["mean_speed_kn"].toDouble(), 19.0);
    // 20 knots is about 10.3 m/s, so this asks for roughly 29 seconds of travel and shows that the
    // good epochs were still counted.
    EXPECT_GT(distance, 300.0);
}

// The record's signed 32-bit seconds run out at 2038-01-19 03:14:08; the drive goes on past
// that moment and the time and date fields follow it.
TEST(TripHostileLogTest, ADriveAcrossTheEndOf32BitSecondsShows2038) {
    Folder folder;
    // The drive ends at 03:15:30. It crosses the limit after 68 seconds and goes on for 82 more.
    const std::string log =
        triptest::simulate(folder, "wrap.nm",
                           {"--start-time", "2038-01-19T03:13:00Z", "--duration", "150",
                            "--no-fix", "5"});
    const auto run = trip({"--json", "--every", "20", "--field", "Time(GPS)", "--field",
                           "Date(GPS)", "--field", "TimeData(GPS)", log});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto reports = run.reports();
    ASSERT_GT(reports.size(), 20u);
    for (const QJsonObject& report : reports) {
        SCOPED_TRACE(report["tick"].toInt());
        // Cells 1 and 2 show a date. A signed 32-bit count that wraps lands in December 1901, so
        // that year would give the wrap away.
        for (int cell : {1, 2}) {
            const QString shown = field(report, cell)["text"].toString();
            EXPECT_FALSE(shown.contains(QStringLiteral("1901"))) << shown.toStdString();
        }
    }
    const QJsonObject last = reports.back();
    // Compares only hour and minute, so the last report may fall on any second from 03:15:00 on.
    EXPECT_TRUE(field(last, 0)["text"].toString().startsWith(QStringLiteral("03:15:")))
        << field(last, 0)["text"].toString().toStdString();
    EXPECT_TRUE(field(last, 1)["text"].toString().contains(QStringLiteral("2038")))
        << field(last, 1)["text"].toString().toStdString();
    const QString both = field(last, 2)["text"].toString();
    EXPECT_TRUE(both.contains(QStringLiteral("03:15:")) && both.contains(QStringLiteral("2038")))
        << both.toStdString();
}

} // namespace
