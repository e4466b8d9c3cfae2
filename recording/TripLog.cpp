/*
 * Appends one CSV line per period to a numbered file. tick() gathers time and, once the period is
 * exceeded, has writeLine() format the fix with its time made local.
 */
#include "recording/TripLog.h"

#include "dashboard/DeviceClock.h"
#include "recording/CsvLine.h"

#include <QFile>

namespace korv {

// The definition is held by reference: it must outlive the log, and a change to it counts from the
// next tick.
TripLog::TripLog(int number, const CsvLogDefinition& definition)
    : number_(number), definition_(definition) {}

QString TripLog::fileName() const { return QStringLiteral("log%1.csv").arg(number_); }

QString TripLog::pathIn(const QString& folder, const QString& fileName) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\')))
        return folder + fileName;
    return folder + QLatin1Char('/') + fileName;
}

bool TripLog::open(const QString& folder) {
    close();
    elapsed_ = 0.0;
    const QByteArray path = QFile::encodeName(pathIn(folder, fileName()));
    if (!file_.open(path.toStdString()))
        return false;
    if (!file_.append(CsvLine::kHeader)) {
        file_.close();
        return false;
    }
    return true;
}

void TripLog::close() { file_.close(); }

TripLog::Tick TripLog::tick(double seconds, const GPSInfo& fix, const DeviceClock& clock) {
    elapsed_ += seconds;
    // Strictly more: with a period of 5 and ticks of 1 second, the fifth tick waits and the sixth
    // writes. The surplus is dropped, not carried into the next period.
    if (!(elapsed_ > definition_.period))
        return Tick::Waiting;
    elapsed_ = 0.0;
    if (!file_.isOpen() || definition_.writesNothing())
        return Tick::Skipped;
    return writeLine(fix, clock) ? Tick::Written : Tick::Failed;
}

bool TripLog::writeLine(const GPSInfo& fix, const DeviceClock& clock) {
    if (!file_.isOpen() || definition_.writesNothing())
        return false;
    return file_.append(CsvLine::format(fix, definition_, clock.toLocal(fix.fixTime)));
}

} // namespace korv
