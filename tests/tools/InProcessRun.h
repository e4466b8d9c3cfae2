#pragma once

// A command-line tool run inside the test's process through its run(args, out, err): the exit
// code and everything it wrote to each stream.

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace korvtest {

struct ToolResult {
    int code = -1;
    std::string out;
    std::string err;
};

template <typename Run>
ToolResult runInProcess(Run run, const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ToolResult result;
    result.code = run(args, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

} // namespace korvtest
