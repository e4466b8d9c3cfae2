/*
 * Finds a reason for a failed attach, replay or recording by examining the path or address again.
 * The checks run in order and the first that fails gives the message, so the closing sentence of a
 * method is what remains when they all pass. The answer describes the moment of the call, which
 * may differ from that of the failure. The file tests neither create nor truncate anything.
 */
#include "tools/nmea/AttachProblem.h"

#include "positioning/NetworkReceiver.h"
#include "positioning/ReceiverAddress.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace korv::nmea {

namespace {

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

// The folder part is dropped first, so the dot in "logs.nm/trip" does not count. A name that is
// only ".nm" gives "nm" here, while std::filesystem's own extension() would give nothing.
std::string extensionOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

} // namespace

// Returns an empty string when the open succeeds, which tells the caller to look for another
// cause.
std::string AttachProblem::openError(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::strerror(errno);
    ::close(fd);
    return {};
}

std::string AttachProblem::port(const std::string& shown, const std::string& device,
                                uint32_t baud) {
    const std::string head = "cannot open the receiver on " + shown + ": ";
    if (device.empty())
        return head + "no device is set for that port (see docs/serial-ports.md)";
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return head + std::strerror(errno);
    if (!S_ISCHR(info.st_mode))
        return head + "it is not a serial device";
    // O_NOCTTY keeps the device from becoming the controlling terminal of the program, and
    // O_NONBLOCK keeps the open from waiting for a carrier signal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return head + std::strerror(errno);
    // Being a character device is not enough: /dev/null passes the test above but is no terminal.
    const bool terminal = ::isatty(fd);
    ::close(fd);
    if (!terminal)
        return head + "it is not a serial device";
    return head + "it is in use by another program, or refused " + std::to_string(baud) + " baud";
}

std::string AttachProblem::network(const std::string& text) {
    // Text that does not parse is quoted as it was typed, since there is no address to show; the
    // messages further down use the parsed form.
    const auto address = sentrel::ReceiverAddress::parse(text);
    if (!address || !address->isNetwork())
        return "cannot connect to '" + text + "': not a network receiver";
    const std::string why = sentrel::NetworkReceiver::whyNot(*address);
    // An empty reason means that this second look found nothing wrong, so the message speaks of
    // the earlier attempt.
    return "cannot connect to " + address->shown() + ": " +
           (why.empty() ? "it refused the connection a moment ago" : why);
}

std::string AttachProblem::replay(const std::string& path) {
    const std::string head = "cannot replay " + quoted(path) + ": ";
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return head + std::strerror(errno);
    if (S_ISDIR(info.st_mode))
        return head + "it is a directory";
    std::string extension = extensionOf(path);
    // Replay takes the ending in either case, so TRIP.NM passes, while record compares it exactly.
    // The cast is needed because tolower is undefined for negative values other than EOF.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != "nm")
        return head + "the name must end in .nm";
    if (!S_ISREG(info.st_mode))
        return head + "it is not a regular file";
    const std::string error = openError(path, O_RDONLY);
    return head + (error.empty() ? "it is in use (being replayed or recorded)" : error);
}

std::string AttachProblem::record(const std::string& path) {
    const std::string head = "cannot record into " + quoted(path) + ": ";
    if (extensionOf(path) != "nm")
        return head + "the name must end in .nm";
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return head + "it is a directory";
        if (!S_ISREG(info.st_mode))
            return head + "it is not a regular file";
        // Opening for append without O_CREAT or O_TRUNC tests the write permission and leaves an
        // existing recording as it is.
        const std::string error = openError(path, O_WRONLY | O_APPEND);
        return head + (error.empty() ? "it is in use (being replayed or recorded)" : error);
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare name such as trip.nm has an empty parent path, so the current directory is tested.
    const std::string where = folder.empty() ? "." : folder;
    // Creating a file needs both write and search permission on its folder.
    if (::access(where.c_str(), W_OK | X_OK) != 0)
        return head + std::strerror(errno);
    return head + "the file cannot be created";
}

} // namespace korv::nmea
