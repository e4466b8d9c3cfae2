#pragma once

#include "platform/AppendFile.h"
#include "positioning/sentrel2.h"
#include "recording/CsvLogDefinition.h"

#include <QString>

#include <string>

namespace korv {

class DeviceClock;

// One CSV trip log, "log<n>.csv" in the logs folder: a header at every opening, then a line
// of the chosen columns every period. What it writes and how often comes from its definition,
// which the Logs page changes while the file stays open.
class TripLog {
public:
    enum class Tick { Waiting, Written, Skipped, Failed };

    TripLog(int number, const CsvLogDefinition& definition);

    // "log<n>.csv".
    QString fileName() const;
    // The folder and the file name, with one separator between them.
    static QString pathIn(const QString& folder, const QString& fileName);

    // Opens the file in the folder for appending and writes the header; the clock starts
    // again. False when either fails; the log then has no file until it is opened again.
    bool open(const QString& folder);
    void close();
    bool isOpen() const { return file_.isOpen(); }

    // The clock advances; once more than a period has gone by, a line is written and the
    // clock starts again. A period of 0 writes at every tick.
    Tick tick(double seconds, const GPSInfo& fix, const DeviceClock& clock);
    // False when there is no file, no column is on or the line did not reach the disk; a line
    // cut short is taken back, so the file still ends with whole lines.
    bool writeLine(const GPSInfo& fix, const DeviceClock& clock);
    void resetClock() { elapsed_ = 0.0; }

    double elapsed() const { return elapsed_; }
    int number() const { return number_; }
    QString path() const { return QString::fromStdString(file_.path()); }
    const std::string& error() const { return file_.error(); }

private:
    int number_;
    const CsvLogDefinition& definition_;
    AppendFile file_;
    double elapsed_ = 0.0;
};

} // namespace korv
