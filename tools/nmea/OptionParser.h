#pragma once

#include "tools/nmea/ToolOptions.h"

#include <cstdint>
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
    bool takeFlag(const std::string& name);
    bool takeValue(const std::string& name, const std::string& value);
    bool takeCount(const std::string& option, const std::string& text, uint64_t high,
                   const char* unit, uint64_t& out);
    bool takePort(const std::string& text);
    bool takeBaud(const std::string& text);
    bool takeSpeed(const std::string& text);
    bool takeInput(const std::string& path);
    bool takeSource(ToolOptions::Source source, const std::string& option);
    void checkTogether();

    ToolOptions options_;
    bool inputGiven_ = false;
    std::string sourceOption_; // the option that chose the port or the replay
    std::vector<std::string> given_;
    std::string error_;
};

} // namespace korv::nmea
