#pragma once

#include "geo/CachedGeoPoint.h"
#include "navdata/RoutePoint.h"
#include "positioning/sentrel2.h"
#include "recording/RecordingRules.h"
#include "recording/TrackOutput.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace korv {

class Prompter;

// Thins the stream of fixes into track points. A fix is looked at only when it lies a step or
// more from the last looked-at one; a looked-at fix becomes a point when it is the first of a
// run, when the direction of travel over the last three looked-at fixes turned by more than
// the rules' angle, or when it lies the anyway distance or farther from the last point this
// recorder accepted. Accepted points go to the callback (the current track) and, while the
// rules say so, one record each to the recorder's file.
//
// A write that fails is told once; the file is closed (what it holds stays readable) and the
// points go on to the callback only, until the file is opened again.
class TrackRecorder {
public:
    using Accepted = std::function<void(const RoutePoint&)>;

    // The prompter may be null: then failures are not told.
    TrackRecorder(std::unique_ptr<TrackOutput> output, Prompter* prompter);

    // Offers one fix; final marks the end of a replayed log and starts a new run after it.
    // False when the fix was not looked at (invalid, too near, or nowhere to put a point).
    bool record(const GPSInfo& fix, const RecordingRules& rules, bool final,
                const Accepted& onAccepted = {});

    // Closes first, then opens the file for appending; tells the user when it cannot.
    bool openFile(const QString& path);
    // Writes the last looked-at fix when the file does not end with it yet, closes the file
    // and forgets the run (not the last accepted point).
    void close();
    bool isFileOpen() const { return output_->isOpen(); }
    QString filePath() const { return output_->path(); }

    // Points accepted and records written since the recorder was made.
    int64_t acceptedCount() const { return acceptedCount_; }
    int64_t writtenCount() const { return writtenCount_; }

    const RoutePoint& latest() const { return latest_; }
    const CachedGeoPoint& previous() const { return previous_; }
    const CachedGeoPoint& beforePrevious() const { return beforePrevious_; }
    const CachedGeoPoint& lastPut() const { return lastPut_; }

private:
    enum class Kind { First, Second, Later };

    bool accepts(Kind kind, const RecordingRules& rules) const;
    void write(const RoutePoint& point);
    void forgetRun();

    std::unique_ptr<TrackOutput> output_;
    Prompter* prompter_;
    RoutePoint latest_;
    CachedGeoPoint previous_;
    CachedGeoPoint beforePrevious_;
    CachedGeoPoint lastPut_;
    // The file ends with latest_.
    bool latestWritten_ = false;
    int64_t acceptedCount_ = 0;
    int64_t writtenCount_ = 0;
};

} // namespace korv
