/*
 * Writes a file through C stdio in the order open, write, close, publish; each step returns a bool
 * and keeps its reason for failing in error_. The choice made in open between a temporary name and
 * the target itself steers publish and discard later. The destructor discards, so leaving before
 * publish drops the temporary.
 */
#include "tools/sim/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace korv::sim {

namespace {

constexpr size_t kBufferBytes = 1 << 20;

} // namespace

OutputFile::~OutputFile() {
    discard();
}

bool OutputFile::fail(const std::string& what) {
    error_ = "cannot write '" + path_ + "': " + what;
    return false;
}

bool OutputFile::open(const std::string& path) {
    path_ = path;
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    viaTemporary_ = !std::filesystem::exists(status) || std::filesystem::is_regular_file(status);
    writingPath_ = path;
    if (viaTemporary_) {
        std::random_device entropy;
        writingPath_ += ".part" + std::to_string(entropy() % 1000000u);
    }
    // Cleared so that an older errno is not reported as the reason here.
    errno = 0;
    file_ = std::fopen(writingPath_.c_str(), "wb");
    if (!file_)
        return fail(errno ? std::strerror(errno) : "the file cannot be created");
    // setvbuf has to come before the first write to the stream.
    std::setvbuf(file_, nullptr, _IOFBF, kBufferBytes);
    return true;
}

bool OutputFile::write(std::string_view bytes) {
    if (!file_)
        return fail("the file is not open");
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        return fail(errno ? std::strerror(errno) : "the write failed");
    return true;
}

bool OutputFile::close() {
    if (!file_)
        return error_.empty();
    errno = 0;
    const bool flushed = std::fflush(file_) == 0 && !std::ferror(file_);
    // Saved at once, because fclose may overwrite errno; fclose runs even after a failed flush, or
    // the handle would leak.
    const int flushError = errno;
    errno = 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!flushed)
        return fail(flushError ? std::strerror(flushError) : "the write failed");
    if (!closed)
        return fail(errno ? std::strerror(errno) : "closing the file failed");
    return true;
}

bool OutputFile::publish() {
    if (file_ && !close())
        return false;
    if (viaTemporary_ && !published_) {
        std::error_code ec;
        std::filesystem::rename(writingPath_, path_, ec);
        if (ec)
            return fail(ec.message());
    }
    // Keeps a second publish from renaming again and discard from removing anything.
    published_ = true;
    return true;
}

void OutputFile::discard() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (viaTemporary_ && !published_ && !writingPath_.empty()) {
        std::error_code ec;
        std::filesystem::remove(writingPath_, ec);
    }
    writingPath_.clear();
}

} // namespace korv::sim
