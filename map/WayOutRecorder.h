#pragma once

#include <QString>

namespace korv {

// The recorder of the way out as the quit route drives it: the track-back recorder, which
// thins every fix the polling loop hands it and appends the points it keeps to its file only
// while its write flag is raised and the file is open.
class WayOutRecorder {
public:
    virtual ~WayOutRecorder() = default;

    // Opens the file for appending, creating it when missing.
    virtual bool open(const QString& path) = 0;
    // Stores a kept point not yet written, then closes the file.
    virtual void close() = 0;
    virtual void setWriteFlag(bool on) = 0;
};

} // namespace korv
