/*
 * Feeds track records to a file that must stay readable after a crash. open() attaches the file
 * and trims a torn end before anything is appended, and append() goes back through open() when the
 * path has come to hold another file.
 */
#include "recording/TrackFileOutput.h"

#include "navdata/RoutePoint.h"
#include "navfiles/TrackRecord.h"

#include <QFile>

namespace korv {

namespace {

// Longer than any record with its voice-file path.
constexpr int64_t kLongestRecord = 8192;

} // namespace

TrackFileOutput::TrackFileOutput(FileContext context) : context_(std::move(context)) {}

QString TrackFileOutput::error() const {
    return error_.isEmpty() ? QString::fromStdString(file_.error()) : error_;
}

// A record starts with CR LF, so the last CR in the tail marks where the last record begins. With
// a file of 10000 bytes, a tail of 8192 and the CR at 8100, a torn record gives 1808 + 8100 =
// 9908.
int64_t TrackFileOutput::wholeLength(const std::string& tail, int64_t fileSize, const FileContext& context) {
    const std::size_t cr = tail.rfind('\r');
    if (cr == std::string::npos)
        return fileSize;
    const int64_t tailStart = fileSize - static_cast<int64_t>(tail.size());
    const char* begin = tail.data() + cr;
    const char* end = tail.data() + tail.size();
    RoutePoint point;
    const bool whole = end - begin >= 2 && begin[1] == '\n' &&
                       TrackRecord::parse(begin + 2, end, point, context) != nullptr;
    return whole ? fileSize : tailStart + static_cast<int64_t>(cr);
}

bool TrackFileOutput::cutTornEnd() {
    const int64_t size = file_.size();
    if (size <= 0)
        return true;
    const int64_t whole = wholeLength(file_.tail(kLongestRecord), size, context_);
    return whole == size || file_.truncate(whole);
}

bool TrackFileOutput::open(const QString& path) {
    error_.clear();
    path_ = path;
    if (!file_.open(QFile::encodeName(path).toStdString()))
        return false;
    if (!cutTornEnd()) {
        file_.close();
        return false;
    }
    return true;
}

bool TrackFileOutput::append(const RoutePoint& point) {
    error_.clear();
    // Reopening also trims the new file's end and may fail; the point is then not written.
    if (file_.isOpen() && !file_.stillAtPath() && !open(path_))
        return false;
    return file_.append(TrackRecord::bytes(point, context_.calendar, false));
}

} // namespace korv
