#pragma once

// Runs korvantix-trip in the test's process on logs that korvantix-sim writes into a folder
// of the test's own, and reads its JSON reports back.

#include "positioning/TempFolder.h"
#include "tools/InProcessRun.h"
#include "tools/sim/SimApp.h"
#include "tools/trip/TripTool.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace triptest {

// The test's folder, with a way to put a file of given bytes into it.
class Folder : public korvtest::TempFolder {
  public:
    Folder() : TempFolder("korv-trip") {}

    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }
};

struct Run : korvtest::ToolResult {
    // The JSON reports, one per line.
    std::vector<QJsonObject> reports() const {
        std::vector<QJsonObject> all;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            all.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
        return all;
    }
};

inline Run trip(const std::vector<std::string>& args) {
    return {korvtest::runInProcess(korv::trip::TripTool::run, args)};
}

// Writes a log with its trajectory beside it (LOG.truth.csv); returns the log's path.
inline std::string simulate(const Folder& folder, const std::string& name,
                            std::vector<std::string> args) {
    const std::string path = folder.file(name);
    args.push_back("--output");
    args.push_back(path);
    std::ostringstream out;
    std::ostringstream err;
    korv::sim::SimApp::run(args, out, err);
    return path;
}

// The counters of the report's field in the given cell.
inline QJsonObject counters(const QJsonObject& report, int cell) {
    for (const auto& value : report["fields"].toArray()) {
        const QJsonObject field = value.toObject();
        if (field["cell"].toInt() == cell)
            return field["counters"].toObject();
    }
    return {};
}

} // namespace triptest
