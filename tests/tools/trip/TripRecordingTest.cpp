// korvantix-trip recording a simulated drive as the program records the current track and
// the CSV trip logs: the file reads back with the rules kept, a second run appends, killing
// the recorder at random moments loses nothing written before, a full disk is told once and
// keeps what is written, and the CSV lines carry the log's values at their epochs.

#include "TripRun.h"

#include "app/support/SettingsFileBytes.h"
#include "navdata/Track.h"
#include "navfiles/TrackFile.h"
#include "platform/BoundedFileRead.h"
#include "recording/TrackFileOutput.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace {

using triptest::Folder;

const std::string kTrip = std::string(KORV_BIN_DIR) + "/korvantix-trip";

korv::FileContext readingContext() {
    korv::FileContext context;
    context.calendar = korv::LocalCalendar::system();
    return context;
}

// The points of a track file, and whether all of it was records.
struct ReadBack {
    std::vector<korv::RoutePoint> points;
    std::string bytes;
    bool read = false;
    int64_t wholeLength = 0;
};

ReadBack readTrack(const std::string& path) {
    ReadBack r;
    const korv::BoundedFileRead file = korv::BoundedFileRead::read(path, 64 << 20);
    r.bytes = file.bytes.toStdString();
    korv::Track track;
    r.read = korv::TrackFile::decode(file.bytes, false, path, track, nullptr, readingContext());
    r.points = track.points();
    r.wholeLength = korv::TrackFileOutput::wholeLength(r.bytes, static_cast<int64_t>(r.bytes.size()),
                                                        readingContext());
    return r;
}

std::size_t recordsIn(const std::string& bytes) {
    std::size_t n = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++n;
    return n;
}

// korvantix-trip as a child process; with a file-size limit a write past it fails instead of
// ending the process.
pid_t spawnTrip(const std::vector<std::string>& args, rlim_t fileSizeLimit = RLIM_INFINITY,
                const std::string& output = "/dev/null") {
    const pid_t pid = ::fork();
    if (pid != 0)
        return pid;
    if (fileSizeLimit != RLIM_INFINITY) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{fileSizeLimit, fileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, 1);
    ::dup2(out, 2);
    std::vector<char*> argv{const_cast<char*>(kTrip.c_str())};
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kTrip.c_str(), argv.data());
    ::_exit(127);
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

std::string fixTimeText(int32_t time) {
    return QDateTime::fromSecsSinceEpoch(time, QTimeZone::utc()).toString(Qt::ISODate).toStdString();
}

TEST(TripRecordingTest, ReplayedDriveReadsBackWithTheRulesKeptAndASecondRunAppends) {
    Folder folder;
    const std::string log = triptest::simulate(folder, "drive.nm", {"--duration", "1800", "--seed", "11"});
    const std::string track = folder.file("CurTrack.tr");
    const triptest::Run first = triptest::trip({"--json", "--current-track", track, log});
    ASSERT_EQ(first.code, 0) << first.err;
    const QJsonObject counts = first.reports().back();
    const ReadBack r = readTrack(track);
    ASSERT_TRUE(r.read);
    ASSERT_GT(r.points.size(), 20u);
    EXPECT_EQ(counts["written"].toInt(), static_cast<int>(r.points.size()));
    EXPECT_EQ(counts["accepted"].toInt(), static_cast<int>(r.points.size()));
    EXPECT_EQ(recordsIn(r.bytes), r.points.size());

    // The log's fixes.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> all;
        std::istringstream in(korvtest::readFile(log));
        for (std::string line; std::getline(in, line);)
            if (line.rfind("$GPRMC", 0) == 0 && line.find(",A,") != std::string::npos)
                all.push_back(line);
        return all;
    }();
    ASSERT_FALSE(lines.empty());
    // The first point is the first moving fix, the last is the log's last fix.
    const std::string firstTime = fixTimeText(r.points.front().data.time);
    const std::string lastTime = fixTimeText(r.points.back().data.time);
    EXPECT_EQ(lastTime.substr(11, 8), lines.back().substr(7, 2) + ":" + lines.back().substr(9, 2) + ":" +
                                          lines.back().substr(11, 2));
    EXPECT_LT(firstTime, lastTime);
    // The first moving fix: an RMC with a fix and a speed; a poll reads the epoch from one RMC
    // to the next, so the record's time is that of the next second.
    const auto moving = std::find_if(lines.begin(), lines.end(), [](const std::string& rmc) {
        std::vector<std::string> f;
        std::istringstream in(rmc);
        for (std::string field; std::getline(in, field, ',');)
            f.push_back(field);
        return f.size() > 7 && !f[7].empty() && std::stod(f[7]) > 0.0;
    });
    ASSERT_NE(moving, lines.end());
    const int movingSecond = std::stoi(moving->substr(7, 2)) * 3600 + std::stoi(moving->substr(9, 2)) * 60 +
                             std::stoi(moving->substr(11, 2));
    const int firstSecond = static_cast<int>(r.points.front().data.time % 86400);
    EXPECT_GE(firstSecond, movingSecond) << firstTime;
    EXPECT_LE(firstSecond, movingSecond + 2) << firstTime;

    // Successive points a step apart at least (the last is the final fix), and on the
    // straight no farther apart than the anyway distance and the longest move between fixes.
    // A record keeps minutes to three decimals: up to 1.85 m of latitude.
    double longestMove = 0.0;
    for (std::size_t i = 1; i < r.points.size(); ++i) {
        const double d = r.points[i - 1].data.position.distanceTo(r.points[i].data.position);
        if (i + 1 < r.points.size()) {
            EXPECT_GE(d, 30.0 - 2.0) << "point " << i;
        }
        longestMove = std::max(longestMove, d);
    }
    EXPECT_LE(longestMove, 200.0 + 2 * 30.0 + 20.0);

    const triptest::Run second = triptest::trip({"--json", "--current-track", track, log});
    ASSERT_EQ(second.code, 0) << second.err;
    const ReadBack again = readTrack(track);
    ASSERT_TRUE(again.read);
    EXPECT_EQ(again.points.size(), 2 * r.points.size());
    EXPECT_EQ(again.bytes.substr(0, r.bytes.size()), r.bytes);
}

TEST(TripRecordingTest, RulesOfTheCommandLineThinTheTrack) {
    Folder folder;
    const std::string log = triptest::simulate(folder, "drive.nm", {"--duration", "900", "--seed", "4"});
    std::map<std::string, int> written;
    for (const char* rules : {"5,30,200", "5,30,100", "30,100,1000", "3,10,5"}) {
        const std::string track = folder.file(std::string("t") + rules + ".tr");
        const triptest::Run run = triptest::trip({"--current-track", track, "--track-rules", rules, log});
        ASSERT_EQ(run.code, 0) << run.err;
        written[rules] = static_cast<int>(readTrack(track).points.size());
    }
    EXPECT_GT(written["5,30,100"], written["5,30,200"]);
    EXPECT_LT(written["30,100,1000"], written["5,30,200"]);
    EXPECT_GT(written["3,10,5"], written["5,30,100"]);
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--current-track", folder.file("x.tr"), "--track-rules", "5,0,200"},
          {"--current-track", folder.file("x.tr"), "--track-rules", "190,30,200"},
          {"--current-track", folder.file("x.tr"), "--track-rules", "5,30"},
          {"--current-track", folder.file("x.gpx")}}) {
        std::vector<std::string> args = bad;
        args.push_back(log);
        EXPECT_EQ(triptest::trip(args).code, 2) << bad.back();
    }
    // A file there that is no track is not appended to.
    const std::string text = folder.write("notes.tr", "shopping list\n");
    const triptest::Run refused = triptest::trip({"--current-track", text, log});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(korvtest::readFile(text), "shopping list\n");
}

// Killed at random moments, the recorder leaves a file whose records all read back, with at
// most one record torn at its end; the next run cuts that back and appends.
TEST(TripRecordingTest, KilledAtRandomMomentsTheFileKeepsEveryRecordWritten) {
    Folder folder;
    const std::string log = triptest::simulate(folder, "drive.nm", {"--duration", "600", "--seed", "5"});
    const std::string track = folder.file("CurTrack.tr");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(waitFor(spawnTrip({"--current-track", track, "--track-rules", "3,10,20", log})), 0);
    const auto runTime = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    std::mt19937 random(20261225);
    std::uniform_int_distribution<int64_t> moment(0, runTime.count() * 11 / 10);
    ReadBack before = readTrack(track);
    ASSERT_TRUE(before.read);
    int cutShort = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE(kill);
        const pid_t pid = spawnTrip({"--current-track", track, "--track-rules", "3,10,20", log});
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        ::kill(pid, SIGKILL);
        cutShort += WIFSIGNALED(waitFor(pid)) ? 1 : 0;
        const ReadBack after = readTrack(track);
        ASSERT_TRUE(after.read);
        // Nothing written before is lost; the new records follow.
        ASSERT_EQ(after.bytes.substr(0, static_cast<std::size_t>(before.wholeLength)),
                  before.bytes.substr(0, static_cast<std::size_t>(before.wholeLength)));
        EXPECT_GE(after.points.size(), before.points.size() - 1);
        // At most one torn record, at the end.
        EXPECT_GE(after.points.size() + 1, recordsIn(after.bytes));
        EXPECT_LE(static_cast<int64_t>(after.bytes.size()) - after.wholeLength, 256);
        before = after;
    }
    EXPECT_GT(cutShort, 10) << "the kills landed after the runs had ended";
    ASSERT_EQ(waitFor(spawnTrip({"--current-track", track, "--track-rules", "3,10,20", log})), 0);
    const ReadBack last = readTrack(track);
    ASSERT_TRUE(last.read);
    EXPECT_EQ(last.points.size(), recordsIn(last.bytes));
    EXPECT_EQ(last.wholeLength, static_cast<int64_t>(last.bytes.size()));
    EXPECT_GT(last.points.size(), before.points.size());
}

std::string settingsWithEveryColumn(const Folder& folder) {
    korv::SystemSettings settings;
    for (korv::CsvLogDefinition& d : settings.csvLogs)
        d = korvtest::everyCsvColumn(d.period);
    settings.csvLogs[1].period = 0;
    return folder.write("logs.set", korvtest::settingsFileBytes(settings));
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(TripRecordingTest, FullDiskIsToldOnceAndWhatWasWrittenStaysReadable) {
    Folder folder;
    const std::string log = triptest::simulate(folder, "drive.nm", {"--duration", "1800", "--seed", "6"});
    const std::string settings = settingsWithEveryColumn(folder);
    const std::string track = folder.file("CurTrack.tr");
    const std::string output = folder.file("output.txt");
    const int status = waitFor(spawnTrip({"--settings", settings, "--current-track", track, "--track-rules",
                                          "5,30,100", "--csv-folder", folder.path().string(), log},
                                         4000, output));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string said = korvtest::readFile(output);
    const std::vector<std::string> lines = linesOf(said);
    const auto count = [&](const std::string& text) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("Can't write to file \"" + track + "\""), 1) << said;
    EXPECT_EQ(count("There isn't free memory for *.log files"), 1) << said;
    // The current track went on in memory.
    const std::string lead = "Current track " + track + ": ";
    const auto summary = std::find_if(lines.begin(), lines.end(),
                                      [&](const std::string& l) { return l.rfind(lead, 0) == 0; });
    ASSERT_NE(summary, lines.end()) << said;
    int accepted = 0;
    int written = 0;
    ASSERT_EQ(std::sscanf(summary->c_str() + lead.size(), "%d points accepted, %d written", &accepted, &written), 2)
        << said;
    EXPECT_GT(accepted, written);
    const ReadBack r = readTrack(track);
    ASSERT_TRUE(r.read);
    EXPECT_EQ(static_cast<int>(r.points.size()), written);
    EXPECT_EQ(r.wholeLength, static_cast<int64_t>(r.bytes.size()));
    for (int n = 1; n <= 4; ++n) {
        const std::string csv = korvtest::readFile(folder.file("log" + std::to_string(n) + ".csv"));
        ASSERT_FALSE(csv.empty());
        EXPECT_EQ(csv.back(), '\n') << n;
        for (const std::string& line : linesOf(csv)) {
            if (line.rfind("TIME;", 0) != 0) {
                EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 11) << n << ": " << line;
            }
        }
    }
}

// A 10 s log writes a line every 41 ticks that read text (10.25 s of polls). A replay at the
// log's pace reads one fix every fourth poll and nothing in between, so its lines come 41
// fixes apart, each with the values the log's sentences gave at that line's epoch.
TEST(TripRecordingTest, CsvLinesEveryFortyOneTicksWithTheValuesOfTheirEpochs) {
    Folder folder;
    const std::string log = triptest::simulate(folder, "drive.nm", {"--duration", "600", "--seed", "8"});
    const std::string settings = settingsWithEveryColumn(folder);
    const triptest::Run run = triptest::trip({"--settings", settings, "--csv-folder", folder.path().string(), log});
    ASSERT_EQ(run.code, 0) << run.err;
    const std::vector<std::string> lines = linesOf(korvtest::readFile(folder.file("log1.csv")));
    ASSERT_GE(lines.size(), 1u + 600 / 41);
    EXPECT_EQ(lines[0], "TIME;DATA;COORDS;;SPEED;ALTITUDE;COURSE;SATS IN USE;SATS IN VIEW;DOP;STATUS");

    // The record after each epoch of the same replay, as korvantix-nmea shows it.
    std::map<int64_t, QJsonObject> epochs;
    FILE* pipe = ::popen((std::string(KORV_BIN_DIR) + "/korvantix-nmea --json --fast --replay '" + log + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string decoded;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        decoded.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0);
    for (const std::string& line : linesOf(decoded)) {
        const QJsonObject epoch = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        epochs[epoch["fixTime"].toInteger()] = epoch;
    }
    const auto number = [](const std::string& field) { return std::stod(field); };
    int compared = 0;
    int64_t previous = 0;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        SCOPED_TRACE(lines[n]);
        std::vector<std::string> f;
        std::istringstream in(lines[n]);
        for (std::string field; std::getline(in, field, ';');)
            f.push_back(field);
        ASSERT_EQ(f.size(), 11u);
        const QDateTime at = QDateTime::fromString(QString::fromStdString(f[1] + " " + f[0]), "dd-MM-yyyy HH:mm:ss");
        const int64_t fixTime = QDateTime(at.date(), at.time(), QTimeZone::utc()).toSecsSinceEpoch();
        if (previous != 0) {
            EXPECT_EQ(fixTime - previous, 41);
        }
        previous = fixTime;
        ASSERT_TRUE(epochs.count(fixTime));
        const QJsonObject& e = epochs[fixTime];
        EXPECT_EQ(f[7], std::to_string(e["satellitesUsed"].toInt()));
        EXPECT_EQ(f[8], std::to_string(e["satellitesInView"].toInt()));
        EXPECT_NEAR(number(f[9]), e["hdop"].toDouble(), 0.051);
        EXPECT_NEAR(number(f[4]), e["speedKnots"].toDouble() * 1.8518518518518519, 0.051);
        EXPECT_NEAR(number(f[5]), e["altitude"].toDouble(), 0.051);
        const int mode = e["fixMode"].toInt();
        EXPECT_EQ(f[10], mode == 3 ? "3D Navigation" : mode == 2 ? "2D Navigation" : mode == 1 ? "Acquiring Sats" : "");
        // Position and course are the epoch's own while it moves with a fix; else the
        // program holds those of the last moving fix.
        if (e["status"].toString() != "A" || e["speedKnots"].toDouble() * 1.8518518518518519 < 0.1)
            continue;
        ++compared;
        EXPECT_NEAR(number(f[6]), e["course"].toDouble(), 0.051);
        const double lat = e["lat"].toDouble();
        EXPECT_EQ(f[2].substr(0, 1), lat >= 0 ? "N" : "S");
        EXPECT_EQ(f[2].substr(4, 1), "\xB0");
        EXPECT_NEAR(std::stoi(f[2].substr(2, 2)) + number(f[2].substr(6)) / 60.0, std::fabs(lat), 0.00001);
        const double lon = e["lon"].toDouble();
        EXPECT_EQ(f[3].substr(0, 1), lon >= 0 ? "E" : "W");
        EXPECT_NEAR(std::stoi(f[3].substr(2, 2)) + number(f[3].substr(6)) / 60.0, std::fabs(lon), 0.00001);
    }
    EXPECT_GT(compared, 8);
}

} // namespace
