#pragma once

// What the replay benchmarks share: a 24-hour log of 1-second fixes made once per process by
// the simulator, an output stream that throws everything away, and the process's peak memory.

#include "tools/sim/SimApp.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>

namespace korvbench {

class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The log (86,400 epochs) in the temporary folder, named after the stem and this process so
// that two benchmarks may run at once. It is made when constructed and removed with the
// simulator's truth file beside it when destroyed; a static one lives until the process ends.
class SimulatedDay {
  public:
    explicit SimulatedDay(const std::string& stem)
        : path_((std::filesystem::temp_directory_path() /
                 (stem + "-" + std::to_string(::getpid()) + ".nm"))
                    .string()) {
        std::ostringstream out, err;
        if (korv::sim::SimApp::run({"--duration", "86400", "--output", path_}, out, err) != 0)
            std::abort();
    }
    ~SimulatedDay() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
        std::filesystem::remove(path_ + ".truth.csv", ignored);
    }
    SimulatedDay(const SimulatedDay&) = delete;
    SimulatedDay& operator=(const SimulatedDay&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

inline double peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace korvbench
