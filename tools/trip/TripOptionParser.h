#pragma once

#include "tools/trip/TripOptions.h"

#include <string>
#include <vector>

namespace korv::trip {

// Turns the arguments after the program name into TripOptions. Options are rows of one table
// ("--name VALUE", "--name=VALUE" or a bare switch), so a new one is a row and a handler. On a
// bad command line ok() is false and error() says what is wrong in one line.
class TripOptionParser {
  public:
    explicit TripOptionParser(const std::vector<std::string>& args);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const TripOptions& options() const { return options_; }

    static std::string usage();

  private:
    void parse(const std::vector<std::string>& args);
    void takeLog(const std::string& path);

    TripOptions options_;
    std::string error_;
};

} // namespace korv::trip
