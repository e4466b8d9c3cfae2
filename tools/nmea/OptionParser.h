#pragma once

#include "tools/nmea/ToolOptions.h"

#include <string>
#include <vector>

namespace korv::nmea {

// Turns the arguments after the program name into ToolOptions. On a bad command line ok()
// is false and error() says what is wrong in one line.
class OptionParser {
public:
    explicit OptionParser(const std::vector<std::string>& args);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const ToolOptions& options() const { return options_; }

    static std::string usage();

private:
    void parse(const std::vector<std::string>& args);
    bool takeChunk(const std::string& text);
    bool takeInput(const std::string& path);

    ToolOptions options_;
    bool inputGiven_ = false;
    std::string error_;
};

} // namespace korv::nmea
