/*
 * Decides which fixes become track points and carries those to a callback and a file. record()
 * filters a fix by distance, shifts it into a window of three positions, asks accepts() and then
 * hands the point on. The turn test reads that window, so it moves for every looked-at fix,
 * accepted or not. close() relies on latestWritten_ to add the run's last fix when the file lacks
 * it.
 */
#include "recording/TrackRecorder.h"

#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

TrackRecorder::TrackRecorder(std::unique_ptr<TrackOutput> output, Prompter* prompter)
    : output_(std::move(output)), prompter_(prompter) {}

bool TrackRecorder::record(const GPSInfo& fix, const RecordingRules& rules, bool final,
                           const Accepted& onAccepted) {
    if (!fix.position.isValid())
        return false;
    if (!onAccepted && (rules.writeToFile == 0 || !output_->isOpen()))
        return false;
    const bool haveLatest = latest_.data.position.isValid();
    // Squared lengths are compared, so no root is needed. With a step of 5, a fix 3 east and 3
    // north gives 18 < 25 and is dropped, while 3 and 4 gives 25 and passes. A final fix skips the
    // test, so the end of a log is kept.
    if (!final && haveLatest) {
        const Offset o = latest_.data.position.offsetTo(fix.position);
        if (o.east * o.east + o.north * o.north < rules.stepDistance * rules.stepDistance)
            return false;
    }

    RoutePoint candidate;
    candidate.data.position = fix.position;
    candidate.data.altitude = fix.altitude;
    candidate.data.time = fix.fixTime;
    candidate.data.insideTime = fix.fixTime;

    const Kind kind = final || !haveLatest ? Kind::First
                      : previous_.isValid() ? Kind::Later
                                            : Kind::Second;
    // Oldest first: in another order a position would be overwritten before it was moved down.
    beforePrevious_ = previous_;
    previous_ = latest_.data.position;
    latest_ = candidate;
    latestWritten_ = false;

    if (accepts(kind, rules)) {
        lastPut_ = candidate.data.position;
        ++acceptedCount_;
        if (rules.writeToFile == 1 && output_->isOpen())
            write(candidate);
        if (onAccepted)
            onAccepted(candidate);
    }
    if (final)
        forgetRun();
    return true;
}

bool TrackRecorder::accepts(Kind kind, const RecordingRules& rules) const {
    if (kind == Kind::First || !lastPut_.isValid())
        return true;
    const GeoPoint& position = latest_.data.position;
    const Offset o = lastPut_.offsetTo(position);
    if (o.east * o.east + o.north * o.north >= rules.anywayDistance * rules.anywayDistance)
        return true;
    // A turn needs three positions, and at the second fix of a run there are only two.
    return kind == Kind::Later &&
           GeoPoint::turnExceeds(beforePrevious_, previous_, position, rules.turnThreshold);
}

// The file is closed before the message: the timer runs under the message box, and the
// recorder must not try again and tell again meanwhile.
void TrackRecorder::write(const RoutePoint& point) {
    if (output_->append(point)) {
        latestWritten_ = true;
        ++writtenCount_;
        return;
    }
    const QString path = output_->path();
    const QString reason = output_->error();
    output_->close();
    if (prompter_)
        prompter_->warn(StringCatalogue::text(str::ProgramCaption),
                        StringCatalogue::text(str::RecorderCantWriteFile).arg(path, reason));
}

bool TrackRecorder::openFile(const QString& path) {
    // Closing first ends the old run, so the next fix looked at counts as a first one and is
    // accepted whatever its distance.
    close();
    if (output_->open(path))
        return true;
    if (prompter_)
        prompter_->warn(StringCatalogue::text(str::ProgramCaption),
                        StringCatalogue::text(str::NavFileCantOpen).arg(path));
    return false;
}

void TrackRecorder::close() {
    if (output_->isOpen()) {
        // This record counts as written but not as accepted. A failed write closes the file
        // itself, and the fix is then dropped with the run.
        if (latest_.data.position.isValid() && !latestWritten_)
            write(latest_);
        output_->close();
    }
    forgetRun();
}

void TrackRecorder::forgetRun() {
    latest_ = RoutePoint{};
    previous_ = CachedGeoPoint{};
    beforePrevious_ = CachedGeoPoint{};
    latestWritten_ = false;
}

} // namespace korv
