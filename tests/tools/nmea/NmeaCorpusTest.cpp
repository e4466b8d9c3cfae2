// Decodes every real receiver capture of the corpus with the built decoder and compares the
// result with gpsd's decoding of the same bytes (the .chk beside each .log).
//
// How the two are lined up:
// - The decoder runs with --json --chunk 1, so each parse call accepts at most one sentence,
//   and the call that accepts the sentence starting at the '$' at offset p is the one after
//   which p + 84 bytes have been handed over (83 characters must follow the '$').
// - gpsd's .chk echoes every sentence it accepted, each followed by the reports it caused.
//   The echoed sentences are a subsequence of the log's sentences (gpsd drops some), so they
//   are matched in order.
// - A position sentence (GLL, GGA, RMC) is paired with the first TPV report after it and
//   before the next position sentence of any talker; gpsd reports once per cycle. Speed and
//   course (RMC) and altitude (GGA) stay in gpsd's reports for the rest of the cycle, so they
//   are taken from the first TPV carrying them before a position sentence with another time.
// Only what the sentence itself says is compared: position (1e-6 degree), time to the second,
// speed, course, altitude, satellites used (SKY right after the GGA), satellites in view and
// the satellite table (SKY right after the last GSV of a series). Every sentence the decoder
// accepts must be one gpsd accepted (the five sentences of every satellite system's talker
// and PGRMZ), every GP sentence with a bad checksum must be refused,
// and a GP position sentence gpsd took a position from must be accepted.
//
// Where the two systems legitimately differ, the comparison is left out and counted:
// - A sentence that calls its own fix invalid (RMC or GLL status other than 'A', GGA quality
//   0 or empty, GGA with no satellites used): gpsd reports no fix from it; the parser stores
//   what converts and the application's fix filter judges the status.
// - A date from such an RMC, or from an RMC whose date field is not ddmmyy ("2208-1"): the
//   parser stores it (reading the year -1 as 1999), gpsd takes no date from it, so later times
//   have no date on gpsd's side.
// - Times before the decoder's first date: gpsd also takes dates from sentences the parser
//   does not know (ZDA, other talkers).
// - An RMC followed by a VTG before gpsd's report: gpsd's speed and track come from the VTG.
//   An RMC with an empty course field: the record reads 0, gpsd reports no track.
// - The last GSV of a series the capture starts in the middle of: gpsd counts the satellites
//   it saw, the record takes the count field. A series after which gpsd sends no sky report
//   (one of no satellites, or tn200-all's, whose azimuths are all 0).
// - A GP RMC the parser refuses because its date field is not ddmmyy, while gpsd keeps its
//   position.

#include "MiniJson.h"

#include "CorpusFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace korv::nmea {
namespace {

namespace fs = std::filesystem;
using test::Json;

constexpr double kKnotsToMetresPerSecond = 0.514444;
// The decoder's call that accepts a sentence ends this many bytes after its '$'.
constexpr size_t kBytesAfterDollar = 84;

fs::path corpusDir() {
    const std::string folder = korvtest::corpusFolder().path;
    return folder.empty() ? fs::path() : fs::path(folder) / "nmea";
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> fieldsOf(const std::string& sentence) {
    std::string body = sentence.substr(1, sentence.find('*') - 1);
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = body.find(',', start);
        fields.push_back(body.substr(start, comma - start));
        if (comma == std::string::npos)
            return fields;
        start = comma + 1;
    }
}

// A sentence of the log: its '$' offset and its text up to the line end (or the next '$').
struct LogSentence {
    size_t dollar = 0;
    std::string text;
    std::string type() const { return text.size() >= 6 ? text.substr(3, 3) : ""; }
    std::string id() const { return text.substr(1, 5); }
    bool isGp() const { return text.compare(0, 3, "$GP") == 0; }
};

std::vector<LogSentence> sentencesOf(const std::string& bytes) {
    std::vector<LogSentence> out;
    for (size_t at = bytes.find('$'); at != std::string::npos; at = bytes.find('$', at + 1)) {
        const size_t end = bytes.find_first_of("\r\n$", at + 1);
        out.push_back({at, bytes.substr(at, end == std::string::npos ? end : end - at)});
    }
    return out;
}

bool isPositionType(const std::string& type) {
    return type == "GLL" || type == "GGA" || type == "RMC" || type == "GNS";
}

// Checksum state of a sentence: nullopt when it carries none.
std::optional<bool> checksumGood(const std::string& text) {
    const size_t star = text.find('*');
    if (star == std::string::npos || star + 3 > text.size())
        return std::nullopt;
    unsigned sum = 0;
    for (size_t i = 1; i < star; ++i)
        sum ^= static_cast<unsigned char>(text[i]);
    const std::string hex = text.substr(star + 1, 2);
    if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
        !std::isxdigit(static_cast<unsigned char>(hex[1])))
        return false;
    return std::strtoul(hex.c_str(), nullptr, 16) == sum;
}

// One sentence gpsd accepted, with the reports it caused.
struct Echo {
    std::string text;
    std::vector<Json> reports;
};

std::vector<Echo> readCheckFile(const fs::path& path) {
    std::vector<Echo> echoes;
    for (const std::string& line : linesOf(slurp(path))) {
        if (line.empty())
            continue;
        if (line[0] == '{') {
            if (!echoes.empty())
                echoes.back().reports.push_back(Json::parse(line));
        } else {
            // A line with text before its '$' is echoed from the '$' on.
            const size_t dollar = line.find('$');
            echoes.push_back({dollar == std::string::npos ? line : line.substr(dollar), {}});
        }
    }
    return echoes;
}

struct Tally {
    int compared = 0;
    int agreed = 0;
};

struct FileResult {
    std::string name;
    int accepted = 0;   // sentences the decoder accepted
    int paired = 0;     // of those, found in gpsd's decoding
    std::map<std::string, Tally> tallies;
    std::map<std::string, int> exclusions;
    std::vector<std::string> disagreements;
};

class Comparison {
public:
    Comparison(const std::string& name, const std::string& log, std::vector<Echo> echoes)
        : sentences_(sentencesOf(log)), echoes_(std::move(echoes)) {
        result_.name = name;
        for (size_t i = 0; i < sentences_.size(); ++i)
            byOffset_[sentences_[i].dollar] = i;
        align();
    }

    FileResult& result() { return result_; }

    void disagree(const std::string& what) { result_.disagreements.push_back(what); }

    void accept(const Json& call) {
        const uint64_t bytes = static_cast<uint64_t>(call["bytes"].num());
        const int flags = static_cast<int>(call["flags"].num());
        auto found = bytes >= kBytesAfterDollar ? byOffset_.find(bytes - kBytesAfterDollar)
                                                : byOffset_.end();
        if (found == byOffset_.end()) {
            disagree("a call ending at byte " + std::to_string(bytes) +
                     " reported flags but no sentence starts 84 bytes before");
            return;
        }
        const LogSentence& s = sentences_[found->second];
        ++result_.accepted;
        const std::map<std::string, int> kFlag = {{"GLL", 0x01}, {"GGA", 0x02}, {"GSA", 0x04},
                                                  {"GSV", 0x08}, {"RMC", 0x10}, {"PGRMZ", 0x20}};
        const std::string talker = s.id().substr(0, 2);
        const bool knownTalker = talker == "GP" || talker == "GN" || talker == "GL" ||
                                 talker == "GA" || talker == "GB" || talker == "BD" ||
                                 talker == "GQ" || talker == "GI";
        auto expected = kFlag.find(knownTalker ? s.type() : s.id());
        if (expected == kFlag.end() || expected->second != flags) {
            disagree("flags " + std::to_string(flags) + " for " + s.text);
            return;
        }
        const std::optional<size_t> echo = echoOf_[found->second];
        if (!echo) {
            notEchoed(s);
            return;
        }
        ++result_.paired;
        if (s.id() == "GPRMC")
            noteDate(s);
        compare(s, *echo, call);
    }

    // gpsd decoded a position from a GP sentence that the decoder refused.
    void checkRefusals(const std::vector<bool>& acceptedSentence) {
        for (size_t i = 0; i < sentences_.size(); ++i) {
            const LogSentence& s = sentences_[i];
            const std::optional<bool> sum = checksumGood(s.text);
            if (s.isGp() && sum.has_value() && !*sum)
                tally("bad checksum refused", !acceptedSentence[i], s, "accepted");
            if (acceptedSentence[i] || !s.isGp() || !echoOf_[i] ||
                (s.type() != "GLL" && s.type() != "GGA" && s.type() != "RMC"))
                continue;
            const Json* tpv = pairedReport(*echoOf_[i], "TPV");
            if (!tpv || !tpv->has("lat"))
                continue;
            const std::vector<std::string> f = fieldsOf(s.text);
            if (s.type() == "RMC" && f.size() > 9 && !sixDigits(f[9])) {
                // A receiver with a broken date field ("2208-1"): the parser refuses the whole
                // sentence, gpsd still takes its position.
                exclude("RMC refused: date field '" + f[9] + "' is not ddmmyy");
                continue;
            }
            disagree("refused, while gpsd decoded a position: " + s.text);
        }
    }

    void noteDate(const LogSentence& rmc) {
        const std::vector<std::string> f = fieldsOf(rmc.text);
        if (f.size() > 2 && f[2] != "A")
            lastDateSource_ = "status '" + f[2] + "'";
        else if (f.size() > 9 && !sixDigits(f[9]))
            lastDateSource_ = "date field '" + f[9] + "'";
        else
            gpsdHasDate_ = true;
    }

    static bool sixDigits(const std::string& field) {
        return field.size() == 6 &&
               std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    }

    size_t sentenceAt(uint64_t bytes) const {
        auto found = byOffset_.find(bytes - kBytesAfterDollar);
        return found == byOffset_.end() ? sentences_.size() : found->second;
    }
    size_t sentenceCount() const { return sentences_.size(); }

private:
    void align() {
        echoOf_.assign(sentences_.size(), std::nullopt);
        size_t e = 0;
        for (size_t i = 0; i < sentences_.size(); ++i) {
            while (e < echoes_.size() && echoes_[e].text.compare(0, 1, "$") != 0)
                ++e;
            if (e < echoes_.size() && echoes_[e].text == sentences_[i].text)
                echoOf_[i] = e++;
        }
        for (; e < echoes_.size(); ++e) {
            if (echoes_[e].text.compare(0, 1, "$") == 0) {
                disagree("gpsd's decoding could not be lined up with the log from: " +
                         echoes_[e].text);
                return;
            }
        }
    }

    void notEchoed(const LogSentence& s) {
        const std::optional<bool> sum = checksumGood(s.text);
        if (sum.has_value() && !*sum) {
            disagree("accepted a sentence with a bad checksum: " + s.text);
            return;
        }
        disagree("accepted a sentence gpsd did not: " + s.text);
    }

    // The first report of a class from the echo on, before the next position sentence.
    const Json* pairedReport(size_t echo, const std::string& klass) const {
        for (size_t e = echo; e < echoes_.size(); ++e) {
            if (e > echo && echoes_[e].text.size() >= 6 &&
                isPositionType(echoes_[e].text.substr(3, 3)))
                return nullptr;
            for (const Json& r : echoes_[e].reports) {
                if (r.has("class") && r["class"].str() == klass)
                    return &r;
            }
        }
        return nullptr;
    }

    // The time field of a position sentence; empty for other sentences.
    static std::string cycleTime(const std::string& text) {
        if (text.size() < 6 || !isPositionType(text.substr(3, 3)))
            return "";
        const std::vector<std::string> f = fieldsOf(text);
        const size_t at = text.substr(3, 3) == "GLL" ? 5 : 1;
        return at < f.size() ? f[at] : "";
    }

    // The first TPV with the key from the echo on, within the same cycle (until a position
    // sentence with another time: gpsd then derives speed and altitude changes itself) and
    // before the next sentence of a type that also sets that key. Sets spoiled when a
    // sentence of a spoiling type came first.
    const Json* reportWith(size_t echo, const std::string& key,
                           const std::vector<std::string>& stopTypes,
                           const std::vector<std::string>& spoilingTypes, bool& spoiled) const {
        spoiled = false;
        auto typeOf = [&](size_t e) {
            return echoes_[e].text.size() >= 6 ? echoes_[e].text.substr(3, 3) : std::string();
        };
        for (size_t e = echo; e < echoes_.size(); ++e) {
            if (e > echo) {
                const std::string type = typeOf(e);
                const std::string time = cycleTime(echoes_[e].text);
                if (!time.empty() && time != cycleTime(echoes_[echo].text))
                    return nullptr;
                if (std::find(stopTypes.begin(), stopTypes.end(), type) != stopTypes.end())
                    return nullptr;
                if (std::find(spoilingTypes.begin(), spoilingTypes.end(), type) !=
                    spoilingTypes.end()) {
                    spoiled = true;
                    return nullptr;
                }
            }
            for (const Json& r : echoes_[e].reports)
                if (r.has("class") && r["class"].str() == "TPV" && r.has(key))
                    return &r;
        }
        return nullptr;
    }

    // The first report of a class caused by this very sentence.
    const Json* ownReport(size_t echo, const std::string& klass, const std::string& key) const {
        for (const Json& r : echoes_[echo].reports)
            if (r.has("class") && r["class"].str() == klass && r.has(key))
                return &r;
        return nullptr;
    }

    void tally(const std::string& what, bool agreed, const LogSentence& s,
               const std::string& detail) {
        Tally& t = result_.tallies[what];
        ++t.compared;
        if (agreed)
            ++t.agreed;
        else
            disagree(what + ": " + detail + " in " + s.text);
    }

    void exclude(const std::string& why) { ++result_.exclusions[why]; }

    static std::string number(double v) {
        std::ostringstream out;
        out.precision(12);
        out << v;
        return out.str();
    }

    void compareNumber(const std::string& what, double ours, double theirs, double tolerance,
                       const LogSentence& s) {
        tally(what, std::fabs(ours - theirs) <= tolerance, s,
              "ours " + number(ours) + ", gpsd " + number(theirs));
    }

    // Minutes written with more than four decimals; counted on their own, since a reader that
    // kept only some of the decimals would be off by up to 2 m on exactly these.
    static bool longMinutes(const std::string& field) {
        const size_t dot = field.find('.');
        return dot != std::string::npos && field.size() - dot - 1 > 4;
    }

    void compare(const LogSentence& s, size_t echo, const Json& call) {
        const std::vector<std::string> f = fieldsOf(s.text);
        const std::string type = s.type();
        if (type == "GLL" || type == "GGA" || type == "RMC")
            comparePosition(s, echo, call, f);
        if (type == "GGA")
            compareFixData(s, echo, call, f);
        if (type == "RMC" && invalidFix(s, f).empty())
            compareMotion(s, echo, call);
        if (type == "GSV")
            compareSatellites(s, echo, call, f);
    }

    void comparePosition(const LogSentence& s, size_t echo, const Json& call,
                         const std::vector<std::string>& f) {
        const Json* tpv = pairedReport(echo, "TPV");
        if (!tpv) {
            exclude("no TPV from gpsd before the next position sentence");
            return;
        }
        const std::string type = s.type();
        if (!tpv->has("lat") || !tpv->has("lon")) {
            // gpsd makes no fix of a sentence that calls its own fix invalid; the parser
            // stores what converts and leaves the judgement to the application's fix filter.
            const std::string reason = invalidFix(s, f);
            if (reason.empty())
                disagree("gpsd reports no position for " + s.text);
            else
                exclude(type + ": " + reason + ", gpsd reports no fix");
            return;
        }
        const size_t latField = type == "GLL" ? 1 : (type == "GGA" ? 2 : 3);
        const bool longFields = longMinutes(f[latField]) || longMinutes(f[latField + 2]);
        const double tolerance = 1e-6;
        const std::string name = longFields ? "position (5+ decimals)" : "position";
        compareNumber(name + " lat", call["lat"].num(), (*tpv)["lat"].num(), tolerance, s);
        compareNumber(name + " lon", call["lon"].num(), (*tpv)["lon"].num(), tolerance, s);
        compareTime(s, *tpv, call);

    }

    // Why gpsd would take no fix from this sentence; empty when it would.
    static std::string invalidFix(const LogSentence& s, const std::vector<std::string>& f) {
        auto field = [&](size_t i) { return i < f.size() ? f[i] : std::string(); };
        const std::string type = s.type();
        if (type == "RMC" && field(2) != "A")
            return "status '" + field(2) + "'";
        if (type == "GLL" && field(6) != "A")
            return "status '" + field(6) + "'";
        if (type == "GGA") {
            if (field(6).empty() || field(6) == "0")
                return "quality '" + field(6) + "'";
            if (std::atoi(field(7).c_str()) == 0)
                return "satellites used '" + field(7) + "'";
        }
        return "";
    }

    void compareTime(const LogSentence& s, const Json& tpv, const Json& call) {
        const bool ours = !call["utc"].isNull();
        const bool theirs = tpv.has("time");
        if (ours && theirs) {
            const std::string a = call["utc"].str().substr(0, 19);
            const std::string b = tpv["time"].str().substr(0, 19);
            tally("time", a == b, s, "ours " + a + ", gpsd " + b);
        } else if (theirs) {
            // The record has no date before the first GP RMC; gpsd also takes dates from
            // sentences the parser does not know (ZDA, other talkers).
            exclude(s.type() + ": time before our first date");
        } else if (!ours) {
            return; // neither knows the date yet
        } else if (!gpsdHasDate_) {
            // gpsd takes no date from an RMC that calls its fix invalid or whose date field is
            // not ddmmyy; the parser stores such a date.
            exclude(s.type() + ": our date is from an RMC with " + lastDateSource_);
        } else {
            disagree("gpsd reports no time for " + s.text);
        }
    }

    // Speed and course stay in gpsd's reports until another RMC or a VTG replaces them, so
    // the report may come after the other position sentences of the same cycle.
    void compareMotion(const LogSentence& s, size_t echo, const Json& call) {
        const std::vector<std::string> f = fieldsOf(s.text);
        bool spoiled = false;
        const Json* tpv = reportWith(echo, "speed", {"RMC"}, {"VTG"}, spoiled);
        if (spoiled) {
            // gpsd takes speed and track from a VTG as well; one that arrives between the RMC
            // and the report overrides what the RMC said.
            exclude("RMC: a VTG before gpsd's report set its speed and course");
            return;
        }
        if (!tpv) {
            exclude("RMC: no report of speed from gpsd within its cycle");
            return;
        }
        compareNumber("speed", call["speedKnots"].num() * kKnotsToMetresPerSecond,
                      (*tpv)["speed"].num(), 0.001, s);
        if (tpv->has("track"))
            compareNumber("course", call["course"].num(), (*tpv)["track"].num(), 0.001, s);
        else if (f.size() > 8 && f[8].empty())
            // An empty course field reads as 0 in the record; gpsd reports no track.
            exclude("RMC: empty course field");
        else
            disagree("gpsd reports no course for " + s.text);
    }

    void compareFixData(const LogSentence& s, size_t echo, const Json& call,
                        const std::vector<std::string>& f) {
        // The altitude stays in gpsd's reports until another sentence with one arrives.
        bool spoiled = false;
        const Json* tpv = reportWith(echo, "altMSL", {"GGA", "GNS", "RMZ"}, {}, spoiled);
        if (tpv && invalidFix(s, f).empty() && f.size() > 10 && f[10] == "M")
            compareNumber("altitude", call["altitude"].num(), (*tpv)["altMSL"].num(), 0.001, s);
        if (const Json* sky = ownReport(echo, "SKY", "uSat"))
            compareNumber("satellites used", call["satellitesUsed"].num(), (*sky)["uSat"].num(),
                          0.0, s);
    }

    void compareSatellites(const LogSentence& s, size_t echo, const Json& call,
                           const std::vector<std::string>& f) {
        // Only the last message of a series completes gpsd's sky view.
        if (f.size() < 4 || f[1] != f[2])
            return;
        if (!seriesComplete(s, std::atoi(f[1].c_str()))) {
            // gpsd counts the satellites it was told about, the record keeps the count field.
            exclude("GSV: the capture starts inside the series");
            return;
        }
        const Json* sky = ownReport(echo, "SKY", "nSat");
        if (!sky) {
            exclude("GSV: no sky report from gpsd");
            return;
        }
        compareNumber("satellites in view", call["satellitesInView"].num(), (*sky)["nSat"].num(),
                      0.0, s);
        compareSatelliteList(s, call, *sky);
    }

    // The messages 1 .. total of this series are the GP GSV sentences right before it.
    bool seriesComplete(const LogSentence& last, int total) const {
        size_t i = static_cast<size_t>(&last - sentences_.data());
        for (int message = total - 1; message >= 1; --message) {
            do {
                if (i == 0)
                    return false;
                --i;
            } while (sentences_[i].id() != "GPGSV");
            const std::vector<std::string> f = fieldsOf(sentences_[i].text);
            if (f.size() < 3 || std::atoi(f[2].c_str()) != message)
                return false;
        }
        return true;
    }

    void compareSatelliteList(const LogSentence& s, const Json& call, const Json& sky) {
        if (!sky.has("satellites"))
            return;
        const std::vector<Json>& theirs = sky["satellites"].items;
        const std::vector<Json>& ours = call["satellites"].items;
        if (theirs.size() != ours.size()) {
            exclude("GSV: gpsd listed another number of satellites than it counted");
            return;
        }
        // gpsd writes an empty field as a missing key; the record holds 0 for it.
        auto value = [](const Json& sat, const char* key) {
            return sat.has(key) ? sat[key].num() : 0.0;
        };
        bool same = true;
        std::string detail;
        for (size_t i = 0; i < ours.size(); ++i) {
            const Json& a = ours[i];
            const Json& b = theirs[i];
            const bool entry = a["prn"].num() == value(b, "PRN") &&
                               a["elevation"].num() == value(b, "el") &&
                               a["azimuth"].num() == value(b, "az") &&
                               a["snr"].num() == value(b, "ss");
            if (!entry && same)
                detail = "entry " + std::to_string(i) + " prn " + number(a["prn"].num()) +
                         " el " + number(a["elevation"].num()) + " az " +
                         number(a["azimuth"].num()) + " snr " + number(a["snr"].num()) +
                         ", gpsd prn " + number(value(b, "PRN")) + " el " +
                         number(value(b, "el")) + " az " + number(value(b, "az")) + " ss " +
                         number(value(b, "ss"));
            same = same && entry;
        }
        tally("satellite table", same, s, detail);
    }

    std::vector<LogSentence> sentences_;
    std::vector<Echo> echoes_;
    std::vector<std::optional<size_t>> echoOf_;
    std::map<size_t, size_t> byOffset_;
    FileResult result_;
    bool gpsdHasDate_ = false;
    std::string lastDateSource_;
};

std::vector<std::string> corpusLogs() {
    std::vector<std::string> names;
    std::error_code ec;
    if (!corpusDir().empty() && fs::is_directory(corpusDir(), ec)) {
        for (const fs::directory_entry& e : fs::directory_iterator(corpusDir(), ec))
            if (e.path().extension() == ".log" && fs::exists(e.path().string() + ".chk"))
                names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    if (names.empty())
        names.push_back(""); // lets the test report the missing corpus as a skip
    return names;
}

std::string runDecoder(const fs::path& log, int& exitCode) {
    const fs::path out = fs::temp_directory_path() /
                         ("korv-corpus-" + std::to_string(::getpid()) + ".jsonl");
    const std::string command = std::string(KORV_BIN_DIR) + "/korvantix-nmea --json --chunk 1 '" +
                                log.string() + "' >'" + out.string() + "'";
    const int status = std::system(command.c_str());
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string text = slurp(out);
    fs::remove(out);
    return text;
}

class NmeaCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(NmeaCorpusTest, AgreesWithGpsd) {
    if (GetParam().empty())
        GTEST_SKIP() << (korvtest::corpusFolder().path.empty()
                             ? korvtest::corpusFolder().whyMissing
                             : "no *.log with its gpsd check file (*.log.chk) in " + corpusDir().string());
    const fs::path log = corpusDir() / GetParam();
    int exitCode = 0;
    const std::string output = runDecoder(log, exitCode);
    ASSERT_EQ(exitCode, 0) << "the decoder failed on " << log;

    Comparison comparison(GetParam(), slurp(log), readCheckFile(log.string() + ".chk"));
    std::vector<bool> accepted(comparison.sentenceCount(), false);
    for (const std::string& line : linesOf(output)) {
        Json call;
        ASSERT_NO_THROW(call = Json::parse(line)) << line;
        comparison.accept(call);
        const size_t i = comparison.sentenceAt(static_cast<uint64_t>(call["bytes"].num()));
        if (i < accepted.size())
            accepted[i] = true;
    }
    comparison.checkRefusals(accepted);

    const FileResult& r = comparison.result();
    std::ostringstream summary;
    summary << r.name << ": accepted " << r.accepted << ", found in gpsd's decoding "
            << r.paired;
    for (const auto& [what, t] : r.tallies)
        summary << "; " << what << " " << t.agreed << "/" << t.compared;
    for (const auto& [why, n] : r.exclusions)
        summary << "; not compared: " << why << " x" << n;
    std::cout << summary.str() << "\n";
    RecordProperty("agreement", summary.str());

    std::string details;
    for (size_t i = 0; i < r.disagreements.size() && i < 12; ++i)
        details += "\n  " + r.disagreements[i];
    if (r.disagreements.size() > 12)
        details += "\n  ... and " + std::to_string(r.disagreements.size() - 12) + " more";
    EXPECT_TRUE(r.disagreements.empty()) << r.disagreements.size() << " disagreements" << details;
}

INSTANTIATE_TEST_SUITE_P(Receivers, NmeaCorpusTest, ::testing::ValuesIn(corpusLogs()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.empty() ? "none" : info.param;
                             name = name.substr(0, name.rfind(".log"));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace korv::nmea
