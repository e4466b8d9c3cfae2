/*
 * Runs the way out as a small state machine: quitRoute starts recording to the file, goBack loads
 * that file into the track-back guide and turns track back on, and removeTrackBack returns to
 * Idle. When the guidance switches track back off, it calls removeTrackBack through the callback
 * set in the constructor, so the file and the lengths go too. The guidance and the recorder must
 * outlive this object.
 */
#include "map/QuitRoute.h"

#include "map/RouteGuidance.h"
#include "map/WayOutRecorder.h"
#include "navdata/RouteMap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <vector>

namespace korv {

QuitRoute::QuitRoute(RouteGuidance& guidance, WayOutRecorder& recorder, Loader loader,
                     QString filePath)
    : guidance_(guidance), recorder_(recorder), loader_(std::move(loader)),
      filePath_(std::move(filePath)) {
    // A leftover file does not let goBack run, which needs WritingOut, but it lets removeTrackBack
    // delete it.
    fileExists_ = !filePath_.isEmpty() && QFileInfo(filePath_).isFile();
    guidance_.clearTrack(guidance_.trackBackGuide());
    guidance_.setTrackBackEnded([this] { removeTrackBack(); });
}

QuitRoute::~QuitRoute() {
    // Unhooked first, so the guidance cannot call into an object that is going away.
    guidance_.setTrackBackEnded({});
    removeTrackBack();
}

QString QuitRoute::defaultFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (folder.isEmpty())
        return {};
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

// A new way out starts a new file: a file left by an earlier way out would otherwise lead the
// track back along both.
bool QuitRoute::openRecorder(bool startNew) {
    if (!filePath_.isEmpty()) {
        QDir().mkpath(QFileInfo(filePath_).absolutePath());
        if (startNew && QFileInfo(filePath_).isFile())
            QFile::resize(filePath_, 0);
    }
    fileExists_ = true;
    const bool opened = recorder_.open(filePath_);
    recorder_.setWriteFlag(true);
    return opened;
}

bool QuitRoute::quitRoute() {
    if (state_ != State::Idle)
        return false;
    state_ = State::WritingOut;
    writing_ = true;
    openRecorder(true);
    return true;
}

bool QuitRoute::stopWriting() {
    if (state_ != State::WritingOut || !writing_)
        return false;
    writing_ = false;
    recorder_.setWriteFlag(false);
    recorder_.close();
    return true;
}

bool QuitRoute::continueWriting() {
    if (state_ != State::WritingOut || writing_)
        return false;
    writing_ = true;
    openRecorder(false);
    return true;
}

bool QuitRoute::goBack() {
    if (state_ != State::WritingOut || !fileExists_)
        return false;
    stopWriting();
    guidance_.resetBothGuides();
    Track& back = guidance_.trackBackGuide().track();
    back.clear();
    // A failed load still returns true: recording has stopped, the state stays WritingOut and
    // continueWriting can resume.
    if (!loader_ || !loader_(filePath_, back)) {
        back.clear();
        return true;
    }
    std::vector<double> lengths;
    lengths.reserve(back.size());
    double along = 0.0;
    const auto& points = back.points();
    // Entry i is the distance along the track from the first point to point i: legs of 100 and 150
    // give 0, 100, 250.
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0)
            along += points[i - 1].data.position.distanceTo(points[i].data.position);
        lengths.push_back(along);
    }
    guidance_.setCumulativeLengths(std::move(lengths));
    guidance_.switchTrackBackMode(true);
    state_ = State::GoingBack;
    return true;
}

bool QuitRoute::orientateMainTrack() {
    stopWriting();
    guidance_.switchTrackBackMode(false); // which removes the track back
    state_ = State::Idle;
    return true;
}

bool QuitRoute::deleteTrackBack() {
    // Switching the mode off afterwards calls removeTrackBack again; by then fileExists_ is false,
    // so the file part is skipped.
    removeTrackBack();
    return orientateMainTrack();
}

void QuitRoute::removeTrackBack() {
    guidance_.clearCumulativeLengths();
    if (fileExists_) {
        // Must come before the state reset below, since stopWriting acts only in WritingOut, and
        // before the delete, so the recorder is closed first.
        stopWriting();
        guidance_.clearTrack(guidance_.trackBackGuide());
        if (!filePath_.isEmpty())
            QFile::remove(filePath_);
        fileExists_ = false;
    }
    state_ = State::Idle;
    writing_ = false;
}

} // namespace korv
