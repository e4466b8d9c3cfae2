#pragma once

// What the replay benchmarks share: a 24-hour log of 1-second fixes made once per process by
// the simulator, an output stream that throws everything away, and the process's peak memory.

#include "tools/sim/SimApp.h"

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <streambuf>
#include <string>

namespace korvbench {

class NullBuffer : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The log in the temporary folder under the given name (*.nm), 86,400 epochs.
inline std::string simulatedDay(const std::string& name) {
    const std::string file = (std::filesystem::temp_directory_path() / name).string();
    std::ostringstream out, err;
    if (korv::sim::SimApp::run({"--duration", "86400", "--output", file}, out, err) != 0)
        std::abort();
    return file;
}

inline double peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace korvbench
