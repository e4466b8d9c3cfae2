// korvantix-trip as a user runs it: the default dashboard, reports along the way, JSON and
// text, both languages, and logs it cannot replay or that hold nothing usable.

#include "TripRun.h"

#include "app/core/ReceiverLink.h"
#include "app/files/SystemSettings.h"
#include "app/files/SystemSettingsFile.h"
#include "dashboard/MeaningDefaults.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cstdio>
#include <random>

namespace {

using triptest::counters;
using triptest::Folder;
using triptest::trip;

// Runs the tool in the test's process through trip() and checks its exit code, its two output
// streams and the JSON reports parsed from them. A typical test has drive() simulate a log,
// replays it with some options, takes the last report and finds a field's counters by cell number.
// Several tests chain runs through a layout or settings file that one run writes and the next
// reads. The fixture's folder holds these files and is made anew for each test. The last test
// starts the built command through a shell instead.
class TripToolTest : public ::testing::Test {
  protected:
    // The log is drive.nm on each call, so a second drive() in one test writes over the first, and
    // paths returned earlier then name the new log.
    std::string drive(int seconds = 120) {
        return triptest::simulate(folder, "drive.nm",
                                  {"--duration", std::to_string(seconds), "--no-fix", "5"});
    }

    Folder folder;
};

TEST_F(TripToolTest, TheDefaultDashboardIsTheNineCellsOfANewDocument) {
    const auto run = trip({"--json", drive()});
    ASSERT_EQ(run.code, 0) << run.err;
    const QJsonArray fields = run.reports().back()["fields"].toArray();
    struct Cell {
        int cell;
        int meaning;
        const char* name;
    };
    // Cell 4 lies under the two-cell compass.
    const Cell expected[] = {{0, 21, "Coordinates"},   {1, 20, "Compass"},  {2, 8, "Status"},
                             {3, 0, "Speed"},          {5, 14, "Odometer"}, {6, 1, "Altitude"},
                             {7, 24, "TimeData(GPS)"}, {8, 38, "Tarnwhelm"}};
    ASSERT_EQ(fields.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QJsonObject f = fields[i].toObject();
        EXPECT_EQ(f["cell"].toInt(), expected[i].cell);
        EXPECT_EQ(f["meaning"].toInt(), expected[i].meaning);
        EXPECT_EQ(f["name"].toString(), QString::fromUtf8(expected[i].name));
    }
    const QJsonObject status = fields[2].toObject();
    EXPECT_EQ(status["text"].toString(), QStringLiteral("3D Navigation  "));
    // counters() goes by cell number, not by position in the array: the odometer is cell 5 but
    // entry 4.
    EXPECT_GT(counters(run.reports().back(), 5)["distance_m"].toDouble(), 100.0);
}

TEST_F(TripToolTest, AskedFieldsFillTheCellsInOrderAndMoreRowsWhenNeeded) {
    // On a grid three cells wide, 21 fields fill seven rows exactly and 25 need nine, with two
    // cells left over.
    for (int count : {1, 21, 25}) {
        SCOPED_TRACE(count);
        std::vector<std::string> args{"--json"};
        for (int i = 0; i < count; ++i) {
            args.push_back("--field");
            // The meanings repeat as 14, 0, 25, so odometers sit at 0, 3, 6 and so on. The
            // comparison at the end takes the last of them: for 25 fields 24 - 0 = 24, for 21
            // fields 20 - 2 = 18. For one field it is cell 0 against itself.
            args.push_back(std::to_string(i % 3 == 0 ? 14 : i % 3 == 1 ? 0 : 25));
        }
        args.push_back(drive(60));
        const auto run = trip(args);
        ASSERT_EQ(run.code, 0) << run.err;
        const QJsonArray fields = run.reports().back()["fields"].toArray();
        ASSERT_EQ(fields.size(), count);
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(fields[i].toObject()["cell"].toInt(), i);
            EXPECT_EQ(fields[i].toObject()["meaning"].toInt(), i % 3 == 0   ? 14
                                                               : i % 3 == 1 ? 0
                                                                            : 25);
        }
        // Each odometer is a counter of its own, and all saw the same drive.
        EXPECT_EQ(
            counters(run.reports().back(), 0)["distance_m"].toDouble(),
            counters(run.reports().back(), count - 1 - (count - 1) % 3)["distance_m"].toDouble());
    }
}

TEST_F(TripToolTest, ReportsEveryNTicksAndOnceAtTheEnd) {
    // 100 ticks are 25 s, so a 120 s drive reaches ticks 100, 200, 300 and 400; with the final
    // report that makes the five asked for below.
    const auto run = trip({"--json", "--every", "100", "--field", "Odometer", drive(120)});
    ASSERT_EQ(run.code, 0) << run.err;
    const auto reports = run.reports();
    ASSERT_GE(reports.size(), 5u);
    double distance = 0.0;
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reports[i]["tick"].toInt(), 100 * static_cast<int>(i + 1));
        EXPECT_EQ(reports[i]["seconds"].toDouble(), 25.0 * static_cast<double>(i + 1));
        EXPECT_FALSE(reports[i]["final"].toBool());
        const double now = counters(reports[i], 0)["distance_m"].toDouble();
        EXPECT_GE(now, distance) << "the odometer only grows";
        distance = now;
    }
    EXPECT_TRUE(reports.back()["final"].toBool());
    // Strictly later, so the final report must not repeat the tick of the last periodic one.
    // Indexing size() - 2 relies on the size check above.
    EXPECT_GT(reports.back()["tick"].toInt(), reports[reports.size() - 2]["tick"].toInt());
}

TEST_F(TripToolTest, TheTextFormShowsEachFieldAndItsCounterOnLinesOfTheirOwn) {
    const auto run = trip({"--field", "Odometer", "--field", "Coordinates", drive()});
    ASSERT_EQ(run.code, 0) << run.err;
    std::istringstream lines(run.out);
    std::string heading, odometer, odometerCounters, coordinates;
    std::getline(lines, heading);
    std::getline(lines, odometer);
    std::getline(lines, odometerCounters);
    std::getline(lines, coordinates);
    // rfind with position 0 can match only at the start, so a result of 0 means the line begins
    // with this text.
    EXPECT_EQ(heading.rfind("end of the log after ", 0), 0u) << heading;
    // A field line starts with cell, meaning number and name, the name padded so that the quoted
    // texts line up.
    EXPECT_EQ(odometer.rfind(" 0 14 Odometer         \"", 0), 0u) << odometer;
    EXPECT_NE(odometer.find("\"km\""), std::string::npos) << odometer;
    EXPECT_EQ(odometerCounters.rfind("        running=1 distance_nmi=", 0), 0u) << odometerCounters;
    // The two lines of the coordinates stay on one line of the report.
    EXPECT_EQ(coordinates.rfind(" 1 21 Coordinates      \"E37", 0), 0u) << coordinates;
    // The line break between longitude and latitude is printed as a backslash and an n, which
    // keeps getline from splitting the field in two.
    EXPECT_NE(coordinates.find("\\nN55"), std::string::npos) << coordinates;
    std::string rest;
    EXPECT_FALSE(std::getline(lines, rest)) << rest;
}

TEST_F(TripToolTest, RussianNamesAndTexts) {
    const auto run = trip({"--json", "--language", "ru", "--field", "8", "--field", "14", drive()});
    ASSERT_EQ(run.code, 0) << run.err;
    const QJsonArray fields = run.reports().back()["fields"].toArray();
    EXPECT_EQ(fields[0].toObject()["name"].toString(), QStringLiteral("Статус"));
    EXPECT_EQ(fields[1].toObject()["name"].toString(), QStringLiteral("Одометр"));
    EXPECT_EQ(fields[1].toObject()["unit"].toString(), QStringLiteral("км"));
}

TEST_F(TripToolTest, ALogItCannotReplayIsRefusedWithAMessage) {
    struct Case {
        std::string path;
        std::string error;
    };
    // Content is not what gets this file and DRIVE.NM refused, as a .nm file of pure noise replays
    // without an error; the name is, and its ending is matched with case.
    const std::string text = folder.write("drive.txt", "$GPRMC\r\n");
    const std::string capitals = folder.write("DRIVE.NM", "$GPRMC\r\n");
    const Case cases[] = {
        {folder.file("missing.nm"),
         "korvantix-trip: cannot replay '" + folder.file("missing.nm") + "': no such file\n"},
        {folder.file(""),
         "korvantix-trip: cannot replay '" + folder.file("") + "': no such file\n"},
        {text, "korvantix-trip: cannot replay '" + text +
                   "': the positioning library replays readable NMEA logs named *.nm\n"},
        {capitals, "korvantix-trip: cannot replay '" + capitals +
                       "': the positioning library replays readable NMEA logs named *.nm\n"},
    };
    for (const Case& c : cases) {
        const auto run = trip({c.path});
        EXPECT_EQ(run.code, korv::trip::TripTool::kReplayFailed);
        EXPECT_EQ(run.err, c.error);
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(TripToolTest, ABadCommandLineShowsTheReasonAndTheUsage) {
    // No x.nm is ever made, yet the answer is kBadUsage and not kReplayFailed: the options are
    // judged before the log is looked at.
    const auto run = trip({"--every", "0", "x.nm"});
    EXPECT_EQ(run.code, korv::trip::TripTool::kBadUsage);
    EXPECT_EQ(run.err.rfind("korvantix-trip: --every needs a whole number", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Usage: korvantix-trip"), std::string::npos);
    EXPECT_TRUE(run.out.empty());

    // Help that was asked for goes to the normal output with code 0; after a bad command line the
    // usage goes to the error output.
    const auto help = trip({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_EQ(help.out.rfind("Usage: korvantix-trip", 0), 0u);
}

TEST_F(TripToolTest, LogsWithNothingUsableEndAtOnceWithUntouchedCounters) {
    std::mt19937 random(7);
    std::string noise(20000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    std::string damaged;
    // A complete sentence with a fix and 30 knots, so the wrong checksum is what keeps it out.
    // Were it let through, max_speed_kn would show it by leaving 0.
    const std::string good = "$GPRMC,120000.00,A,5530.0000,N,03715.0000,E,30.0,45.0,170524,,,A";
    for (int i = 0; i < 400; ++i)
        damaged += good + "*00\r\n"; // every checksum wrong
    const struct {
        const char* what;
        std::string bytes;
    } logs[] = {
        {"empty", ""},
        {"noise", noise},
        {"wrong checksums", damaged},
    };
    for (const auto& log : logs) {
        SCOPED_TRACE(log.what);
        const auto run = trip({"--json", "--field", "Odometer", "--field", "Max Speed",
                               folder.write("log.nm", log.bytes)});
        ASSERT_EQ(run.code, 0) << run.err;
        const auto reports = run.reports();
        // Without --every there is just the final report, and even an empty log gets one.
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_TRUE(reports[0]["final"].toBool());
        EXPECT_EQ(counters(reports[0], 0)["distance_m"].toDouble(), 0.0);
        EXPECT_EQ(counters(reports[0], 1)["max_speed_kn"].toDouble(), 0.0);
    }
}

TEST_F(TripToolTest, ASavedDashboardGoesOnCountingOnTheNextDrive) {
    // Both runs replay this same log, so the second, going on from the saved counters, should end
    // at about twice the first.
    const std::string log = drive(300);
    const std::string layout = folder.file("trip.fl");
    const auto first = trip(
        {"--json", "--field", "Odometer", "--field", "Max Speed", "--save-layout", layout, log});
    ASSERT_EQ(first.code, 0) << first.err;
    const auto second = trip({"--json", "--layout", layout, log});
    ASSERT_EQ(second.code, 0) << second.err;

    const QJsonObject once = first.reports().back();
    // The counted time doubles less one second, because the first run alone took the extra sample
    // at binding: with N counted seconds in the first, the second adds N - 1. If N were 300, the
    // total would be 599.
    const QJsonObject twice = second.reports().back();
    ASSERT_EQ(twice["fields"].toArray().size(), 2) << "the empty cells show nothing";
    EXPECT_NEAR(counters(twice, 0)["distance_m"].toDouble(),
                2.0 * counters(once, 0)["distance_m"].toDouble(), 1.0);
    // Binding the new fields took one sample of the standing record; the layout's fields are
    // bound with their saved state.
    EXPECT_EQ(counters(twice, 0)["counted_s"].toDouble(),
              2.0 * counters(once, 0)["counted_s"].toDouble() - 1.0);
    EXPECT_EQ(counters(twice, 1)["max_speed_kn"].toDouble(),
              counters(once, 1)["max_speed_kn"].toDouble());
}

// A layout made on a larger grid (here 3 x 9 cells, for 25 fields) comes back on that grid,
// every field in its cell, and is saved on it again.
TEST_F(TripToolTest, ALayoutIsReplayedOnTheGridItWasSavedOn) {
    const std::string log = drive(60);
    std::vector<std::string> args{"--json"};
    for (int i = 0; i < 25; ++i) {
        args.push_back("--field");
        args.push_back(i % 2 == 0 ? "14" : "0");
    }
    // The first run writes layout, the second reads it and writes again, and the third reads that,
    // so fields lost on loading or on saving show up.
    const std::string layout = folder.file("tall.fl");
    const std::string again = folder.file("again.fl");
    args.insert(args.end(), {"--save-layout", layout, log});
    ASSERT_EQ(trip(args).code, 0);

    // No --field here: the parser refuses it next to --layout, which places the fields itself.
    const auto run = trip({"--json", "--layout", layout, "--save-layout", again, log});
    ASSERT_EQ(run.code, 0) << run.err;
    const QJsonArray fields = run.reports().back()["fields"].toArray();
    ASSERT_EQ(fields.size(), 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(fields[i].toObject()["cell"].toInt(), i);
        EXPECT_EQ(fields[i].toObject()["meaning"].toInt(), i % 2 == 0 ? 14 : 0);
    }
    const auto reread = trip({"--json", "--layout", again, log});
    ASSERT_EQ(reread.code, 0) << reread.err;
    EXPECT_EQ(reread.reports().back()["fields"].toArray().size(), 25);
}

TEST_F(TripToolTest, ASettingsFileGivesTheTargetsAndTheMinimumTimes) {
    // A settings file as the program saves it, with a 60 km/h acceleration target and a
    // quicker run than any of the drive's.
    korv::SystemSettings settings;
    GPSInfo gps;
    gps.minAccelTime = 3.5;
    // A minimum of -1 counts as no time yet: kept as a real minimum it could not be beaten, and
    // the check for a time above 0 at the end would fail.
    gps.minTravelTime = -1.0;
    korv::ReceiverLink link;
    korv::RouteMap routeMap;
    korv::MeaningDefaults defaults;
    // The target is kept in knots: 60 km/h * 0.54 = 32.4. The report gives it in km/h again, hence
    // the small tolerance below.
    defaults.accelTarget = 60.0 * 0.54;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korv::SystemSettingsFile file(korv::SettingsTargets{settings, gps, link, routeMap, defaults},
                                  prompter, chooser);
    const std::string path = folder.file("system.set");
    file.setCurrentPath(QString::fromStdString(path));
    ASSERT_TRUE(file.save());

    const auto run = trip({"--json", "--settings", path, "--field", "Time To Accel", "--field",
                           "Min Time To Accel", "--field", "Travel Time", "--field",
                           "Min Travel Time", drive(900)});
    ASSERT_EQ(run.code, 0) << run.err;
    const QJsonObject end = run.reports().back();
    EXPECT_NEAR(counters(end, 0)["target_kmh"].toDouble(), 60.0, 1e-9);
    // The saved record survives since no run of the drive beats it; 3.5 is exact in binary, so it
    // can be compared for equality.
    EXPECT_EQ(counters(end, 1)["min_accel_time_s"].toDouble(), 3.5);
    EXPECT_GT(counters(end, 3)["min_travel_time_s"].toDouble(), 0.0) << "a quarter mile ran";
}

// The settings a drive leaves: saved after it with the minimum time it reached, they bring
// that minimum and the target to the next drive; saved again, they keep both.
TEST_F(TripToolTest, SavedSettingsKeepTheMinimumTimesForTheNextDrive) {
    // This log must be replayed before the next drive() call, which writes over the same file.
    const std::string log = drive(900);
    const std::string first = folder.file("first.set");
    const std::string second = folder.file("second.set");
    const std::vector<std::string> fields = {"--field", "Time To Accel", "--field", "Min Time To Accel"};
    // Only this run names the target; the later ones must take it from the settings file.
    std::vector<std::string> args{"--json", "--accel-target", "60"};
    args.insert(args.end(), fields.begin(), fields.end());
    args.insert(args.end(), {"--save-settings", first, log});
    const auto once = trip(args);
    ASSERT_EQ(once.code, 0) << once.err;
    const double minimum = counters(once.reports().back(), 1)["min_accel_time_s"].toDouble();
    // Without a real minimum the comparisons below could pass on 0 alone.
    ASSERT_GT(minimum, 0.0) << "the drive made a run to 60 km/h";

    // The next drive is a short one without a run: the minimum comes from the file.
    std::vector<std::string> next{"--json", "--settings", first};
    next.insert(next.end(), fields.begin(), fields.end());
    next.insert(next.end(), {"--save-settings", second, drive(20)});
    const auto twice = trip(next);
    ASSERT_EQ(twice.code, 0) << twice.err;
    EXPECT_EQ(counters(twice.reports().back(), 1)["min_accel_time_s"].toDouble(), minimum);
    EXPECT_NEAR(counters(twice.reports().back(), 0)["target_kmh"].toDouble(), 60.0, 1e-9);

    // Reads the file written by the second run, which had itself loaded its minimum, so a value
    // dropped on saving again would show here.
    const auto third = trip({"--json", "--settings", second, "--field", "Min Time To Accel", drive(20)});
    ASSERT_EQ(third.code, 0) << third.err;
    EXPECT_EQ(counters(third.reports().back(), 0)["min_accel_time_s"].toDouble(), minimum);

    // The parent folder is never created, so the save must fail, after the replay has been
    // reported.
    const std::string nowhere = folder.file("missing-folder/trip.set");
    const auto refused = trip({"--field", "Odometer", "--save-settings", nowhere, drive(20)});
    EXPECT_EQ(refused.code, korv::trip::TripTool::kReplayFailed);
    EXPECT_EQ(refused.out.rfind("end of the log", 0), 0u) << "the report comes first";
    EXPECT_NE(refused.err.find(nowhere), std::string::npos) << refused.err;
}

TEST_F(TripToolTest, SettingsAndLayoutFilesItCannotUseAreRefusedWithTheirMessage) {
    const std::string log = drive();
    const std::string damaged = folder.write("damaged.set", "not a settings file");
    const std::string foreign = folder.write("foreign.fl", std::string(300, '\x07'));
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const Case cases[] = {
        {{"--settings", folder.file("none.set"), log},
         "korvantix-trip: cannot read the settings '" + folder.file("none.set") +
             "': no such file\n"},
        {{"--settings", damaged, log},
         "korvantix-trip: The file \"" + damaged +
             "\" is damaged or is not a settings file. Nothing of it was used; the settings "
             "stay as they were.\n"},
        {{"--layout", folder.file("none.fl"), log},
         "korvantix-trip: Cannot open the layout file \"" + folder.file("none.fl") + "\".\n"},
    };
    // Settings and layout are loaded before anything is reported, so a refusal leaves the output
    // empty, unlike a failed save, where the report is already out.
    for (const Case& c : cases) {
        const auto run = trip(c.args);
        EXPECT_EQ(run.code, korv::trip::TripTool::kReplayFailed);
        EXPECT_EQ(run.err, c.error);
        EXPECT_TRUE(run.out.empty());
    }
    const auto run = trip({"--layout", foreign, log});
    EXPECT_EQ(run.code, korv::trip::TripTool::kReplayFailed);
    EXPECT_NE(run.err.find(foreign), std::string::npos) << run.err;
}

TEST_F(TripToolTest, ALayoutThatCannotBeSavedIsToldAfterTheReport) {
    const std::string target = folder.file("missing-folder/trip.fl");
    const auto run = trip({"--field", "Odometer", "--save-layout", target, drive()});
    EXPECT_EQ(run.code, korv::trip::TripTool::kReplayFailed);
    EXPECT_EQ(run.out.rfind("end of the log", 0), 0u) << "the report comes first";
    EXPECT_EQ(run.err.rfind("korvantix-trip: Cannot save \"" + target + "\"", 0), 0u) << run.err;
}

TEST_F(TripToolTest, TheBuiltCommandFindsItsLibraryAndReplays) {
    const std::string log = drive(60);
    // Quotes keep the path one word for the shell, and 2>&1 brings error text into out, where the
    // assertions can show it.
    const std::string command =
        std::string(KORV_BIN_DIR) + "/korvantix-trip --json --field 14 '" + log + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    // Reads until the command closes its output; pclose comes after, so the child is not cut off
    // while still writing.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, n);
    const int status = ::pclose(pipe);
    ASSERT_EQ(status, 0) << out;
    // Takes the whole output as one JSON document, which works because there is one report without
    // --every; a stray message would make the object empty and the checks fail.
    const QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(out)).object();
    EXPECT_TRUE(report["final"].toBool()) << out;
    EXPECT_GT(counters(report, 0)["distance_m"].toDouble(), 100.0);
}

} // namespace
