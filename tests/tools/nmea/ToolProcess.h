#pragma once

// Runs a built tool as a process of its own (korvantix-nmea: so that every run starts with a
// freshly loaded positioning library), with standard output and error going to files.

#include "positioning/TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace korv::nmea::test {

struct ToolRun {
    int exitCode = -1; // -1: killed or crashed
    std::string out;
    std::string err;

    std::vector<std::string> outLines() const {
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};

class ToolProcess {
  public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    ToolProcess(const std::string& program, const std::vector<std::string>& args,
                const korvtest::TempFolder& folder, const Environment& environment = {})
        : outPath_(folder.file(program + ".out")), errPath_(folder.file(program + ".err")) {
        std::vector<std::string> argv{std::string(KORV_BIN_DIR) + "/" + program};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = ::fork();
        if (pid_ == 0)
            child(argv, environment);
    }
    ~ToolProcess() {
        if (pid_ > 0 && !finished_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    void signal(int number) const { ::kill(pid_, number); }
    pid_t pid() const { return pid_; }

    // Nothing when the process had not ended within the limit; it is then killed.
    std::optional<ToolRun> wait(std::chrono::milliseconds limit = std::chrono::seconds(60)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                finished_ = true;
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        finished_ = true;
        ToolRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = korvtest::readFile(outPath_);
        run.err = korvtest::readFile(errPath_);
        return run;
    }

  private:
    [[noreturn]] void child(const std::vector<std::string>& argv,
                            const Environment& environment) const {
        const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
            ::_exit(127);
        // Nothing of the test's own: a pseudo-terminal's master side held here would keep
        // the receiver alive after the test pulls it away.
        ::close_range(3, ~0u, 0);
        for (const auto& [name, value] : environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> pointers;
        for (const std::string& arg : argv)
            pointers.push_back(const_cast<char*>(arg.c_str()));
        pointers.push_back(nullptr);
        ::execv(pointers[0], pointers.data());
        ::_exit(127);
    }

    std::string outPath_;
    std::string errPath_;
    pid_t pid_ = -1;
    bool finished_ = false;
};

// A run of korvantix-nmea to its end.
inline ToolRun runTool(const std::vector<std::string>& args, const korvtest::TempFolder& folder,
                       const ToolProcess::Environment& environment = {}) {
    ToolProcess process("korvantix-nmea", args, folder, environment);
    return process.wait().value_or(ToolRun{});
}

} // namespace korv::nmea::test
