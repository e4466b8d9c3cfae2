#pragma once

// Reads back what korvantix-sim writes, independently of the program's own parser: the
// sentences of the log split into fields and grouped by epoch, and the rows of the
// trajectory CSV by column name.

#include "positioning/TempFolder.h"
#include "tools/InProcessRun.h"
#include "tools/sim/SimApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace simtest {

using RunResult = korvtest::ToolResult;

inline RunResult runSim(const std::vector<std::string>& args) {
    return korvtest::runInProcess(korv::sim::SimApp::run, args);
}

using korvtest::readFile;

// Seconds since 1970 of "YYYY-MM-DDThh:mm:ssZ".
inline int64_t unixSeconds(const std::string& iso) {
    std::tm tm{};
    tm.tm_year = std::stoi(iso.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(iso.substr(5, 2)) - 1;
    tm.tm_mday = std::stoi(iso.substr(8, 2));
    tm.tm_hour = std::stoi(iso.substr(11, 2));
    tm.tm_min = std::stoi(iso.substr(14, 2));
    tm.tm_sec = std::stoi(iso.substr(17, 2));
    return static_cast<int64_t>(timegm(&tm));
}

inline std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

// One sentence: fields[0] is the address ("GPRMC"), the checksum is cut off.
struct Sentence {
    std::string line; // without CR LF
    std::vector<std::string> fields;
    const std::string& address() const { return fields[0]; }
};

// The lines of a log; every one must end in CR LF (a line that does not is returned as
// it stands so that a test sees it).
inline std::vector<std::string> crlfLines(const std::string& text, bool& allCrlf) {
    std::vector<std::string> lines;
    allCrlf = true;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            allCrlf = false;
            lines.push_back(text.substr(start));
            break;
        }
        if (lf == start || text[lf - 1] != '\r') {
            allCrlf = false;
            lines.push_back(text.substr(start, lf - start));
        } else {
            lines.push_back(text.substr(start, lf - 1 - start));
        }
        start = lf + 1;
    }
    return lines;
}

// True when the line is "$BODY*hh" with hh the XOR of BODY in upper-case hexadecimal.
inline bool checksumCorrect(const std::string& line) {
    const size_t star = line.rfind('*');
    if (line.empty() || line[0] != '$' || star == std::string::npos || star + 3 != line.size())
        return false;
    unsigned sum = 0;
    for (size_t i = 1; i < star; ++i)
        sum ^= static_cast<unsigned char>(line[i]);
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", sum);
    return line.compare(star + 1, 2, hex) == 0;
}

inline std::vector<Sentence> sentences(const std::string& text) {
    bool crlf = true;
    std::vector<Sentence> out;
    for (const std::string& line : crlfLines(text, crlf)) {
        Sentence s;
        s.line = line;
        const size_t star = line.rfind('*');
        s.fields =
            split(line.substr(1, star == std::string::npos ? std::string::npos : star - 1), ',');
        out.push_back(s);
    }
    return out;
}

// The sentences of one fix epoch: everything from a GGA up to the next GGA.
inline std::vector<std::vector<Sentence>> epochs(const std::string& text) {
    std::vector<std::vector<Sentence>> out;
    for (Sentence& s : sentences(text)) {
        if (s.address() == "GPGGA" || out.empty())
            out.emplace_back();
        out.back().push_back(std::move(s));
    }
    return out;
}

inline const Sentence* find(const std::vector<Sentence>& epoch, const std::string& address) {
    for (const Sentence& s : epoch)
        if (s.address() == address)
            return &s;
    return nullptr;
}

// "ddmm.mmmm" / "dddmm.mmmm" and its letter to signed degrees; NAN when malformed.
inline double coordinateDegrees(const std::string& field, const std::string& letter,
                                int degreeDigits) {
    if (field.size() < static_cast<size_t>(degreeDigits) + 3 || field[degreeDigits + 2] != '.')
        return NAN;
    const double degrees = std::stod(field.substr(0, degreeDigits));
    const double minutes = std::stod(field.substr(degreeDigits));
    const double value = degrees + minutes / 60.0;
    if (letter == "S" || letter == "W")
        return -value;
    return letter == "N" || letter == "E" ? value : NAN;
}

// The decimals after the point of a coordinate field.
inline int minuteDecimals(const std::string& field) {
    const size_t point = field.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(field.size() - point - 1);
}

using CsvRow = std::map<std::string, std::string>;

inline std::vector<CsvRow> csvRows(const std::string& text) {
    std::vector<CsvRow> rows;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> header;
    while (std::getline(in, line)) {
        const auto cells = split(line, ',');
        if (header.empty()) {
            header = cells;
            continue;
        }
        CsvRow row;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        row["#cells"] = std::to_string(cells.size());
        rows.push_back(row);
    }
    return rows;
}

} // namespace simtest

#include <filesystem>
#include <unistd.h>

namespace simtest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "korv-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string file(const std::string& name) const { return (path_ / name).string(); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename().string());
        return out;
    }

  private:
    std::filesystem::path path_;
};

} // namespace simtest
