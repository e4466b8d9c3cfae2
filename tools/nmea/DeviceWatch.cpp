/*
 * Compares the file status taken at construction with a fresh one on each call. If the first could
 * not be taken, stillThere stays false, even when the device appears later.
 */
#include "tools/nmea/DeviceWatch.h"

#include <utility>

namespace korv::nmea {

DeviceWatch::DeviceWatch(std::string device) : device_(std::move(device)) {
    known_ = ::stat(device_.c_str(), &attached_) == 0;
}

// Inode numbers can be used again, so the change time is compared too, down to the nanosecond.
bool DeviceWatch::sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool DeviceWatch::stillThere() const {
    struct stat now {};
    return known_ && ::stat(device_.c_str(), &now) == 0 && sameFile(attached_, now);
}

} // namespace korv::nmea
