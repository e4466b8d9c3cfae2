#pragma once

#include "tools/nmea/InputSource.h"

#include <cstdio>
#include <string>

namespace korv::nmea {

// A file by name, or standard input for "-".
class FileInput : public InputSource {
public:
    FileInput() = default;
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

    // False with error() set when the file cannot be opened for reading.
    bool open(const std::string& path);

    long long read(char* buffer, size_t size) override;
    std::string error() const override { return error_; }

private:
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string name_;
    std::string error_;
};

} // namespace korv::nmea
