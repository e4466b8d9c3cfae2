/*
 * Runs one receiver or replay session from attaching to the exit status. The static run builds a
 * Session, which attaches the source, then the recording, and gives the link to a PollLoop. The
 * loop calls back into printRecord and printEnd, which answer false once the output stream has
 * failed. How the loop ended then decides the message and the status in finish.
 */
#include "tools/nmea/LibrarySession.h"

#include "geo/CFormat.h"
#include "tools/nmea/AttachProblem.h"
#include "tools/nmea/FastPacer.h"
#include "tools/nmea/JsonFormatter.h"
#include "tools/nmea/LibraryLink.h"
#include "tools/nmea/NmeaTool.h"
#include "tools/nmea/PollLoop.h"
#include "tools/nmea/PortDevice.h"
#include "tools/nmea/ReadableFormatter.h"
#include "tools/nmea/SleepingPacer.h"

#include <optional>
#include <ostream>
#include <string>

namespace korv::nmea {

namespace {

class Session {
public:
    Session(const ToolOptions& options, std::ostream& out, std::ostream& err)
        : options_(options), out_(out), err_(err) {}

    int run(PollPacer* pacer);

private:
    std::string attach();
    int finish(PollLoop::Ending ending);
    bool printRecord(uint64_t poll, int32_t flags, const GPSInfo& record);
    bool printEnd(uint64_t poll, bool again);
    void noteSpeedCap();
    int fail(const std::string& message);

    // The options and both streams are held by reference, so the caller's objects must outlive the
    // session.
    const ToolOptions& options_;
    std::ostream& out_;
    std::ostream& err_;
    LibraryLink link_;
    // Filled for --port runs only; finish reads it without a test when the device has gone, which
    // needs a watched port.
    std::optional<PortDevice> port_;
    // Filled only for a device on this machine. For a network receiver or a replay it stays empty,
    // and the loop gets a null watch.
    std::optional<DeviceWatch> device_;
    bool speedChecked_ = false;
};

int Session::fail(const std::string& message) {
    err_ << NmeaTool::kName << ": " << message << "\n";
    return NmeaTool::kExitInput;
}

// The problem in one line, or nothing when the source and the recording are attached.
std::string Session::attach() {
    if (options_.source == ToolOptions::Source::Port) {
        // Dereferenced without a test because OptionParser::takePort stores only text that
        // PortName::parse accepted.
        const PortName name = *PortName::parse(options_.port);
        port_.emplace(name);
        if (!link_.connectPort(port_->number(), options_.baud))
            return name.network ? AttachProblem::network(name.device)
                                : AttachProblem::port(port_->shown(), port_->device(),
                                                      options_.baud);
        // A network receiver does not go away: the library connects again when it can.
        if (!name.network)
            device_.emplace(port_->device());
    } else {
        const ReplayOptions replay{options_.reverse ? 1 : 0, options_.loop ? 1 : 0, options_.speed,
                                   0};
        if (!link_.startReplay(options_.replay, replay))
            return AttachProblem::replay(options_.replay);
    }
    if (!options_.record.empty() && !link_.startRecording(options_.record))
        return AttachProblem::record(options_.record);
    return {};
}

int Session::run(PollPacer* pacer) {
    if (!link_.info())
        return fail("the positioning library gives no position record");
    // When the source attached but the recording did not, the early return leaves detaching to the
    // destructor of link_.
    if (const std::string problem = attach(); !problem.empty())
        return fail(problem);
    FastPacer fast;
    SleepingPacer sleeping;
    // A pacer from the caller wins over --fast. Both local ones live on this stack frame, past the
    // end of loop.run. The cast gives the two arms of the choice a common pointer type.
    if (!pacer)
        pacer = options_.fast ? static_cast<PollPacer*>(&fast) : &sleeping;
    PollLoop loop(link_, *pacer, options_.polls, device_ ? &*device_ : nullptr);
    const PollLoop::Ending ending =
        loop.run([this](uint64_t poll, int32_t flags,
                        const GPSInfo& record) { return printRecord(poll, flags, record); },
                 [this](uint64_t poll, bool again) { return printEnd(poll, again); });
    return finish(ending);
}

int Session::finish(PollLoop::Ending ending) {
    // Detaching closes the recording, with everything read so far in it.
    link_.detach();
    // Pushes out what is still buffered, so that a late write error shows in the stream state
    // tested below, and the output comes before any message.
    out_.flush();
    switch (ending) {
    case PollLoop::Ending::DeviceGone:
        return fail(
            "the receiver on " + port_->shown() + " went away (unplugged?)" +
            (options_.record.empty() ? "" : "; '" + options_.record + "' keeps what was received"));
    case PollLoop::Ending::ReplayLost:
        return fail("the replay cannot start again: " + AttachProblem::replay(options_.replay));
    case PollLoop::Ending::OutputFailed:
        return fail("cannot write the output");
    // These three are ordinary ends, including a stop by the user; they lead to status 0 unless
    // the output failed.
    case PollLoop::Ending::EndOfLog:
    case PollLoop::Ending::PollLimit:
    case PollLoop::Ending::Stopped:
        break;
    }
    if (!out_)
        return fail("cannot write the output");
    return NmeaTool::kExitOk;
}

// The library lowers a speed factor that the log's fix interval cannot keep up with once it
// reads the first epoch; say so rather than replay slower than asked without a word.
void Session::noteSpeedCap() {
    // One check per session, made when the first record arrives and not right after attaching,
    // when the factor would still be the one asked for. With one-second fixes, which the usage
    // text limits to 4 times real time, --speed 10 reports a replay at 4.
    if (speedChecked_ || options_.source != ToolOptions::Source::Replay)
        return;
    speedChecked_ = true;
    const double used = link_.options().speedFactor;
    if (used < options_.speed)
        err_ << NmeaTool::kName << ": "
             << CFormat::format("--speed %g is faster than this log allows; replaying at %g\n",
                                options_.speed, used);
}

bool Session::printRecord(uint64_t poll, int32_t flags, const GPSInfo& record) {
    noteSpeedCap();
    // Flags of 0 mean that the poll accepted no sentence, so nothing is printed. JSON reports each
    // poll with flags, readable output only those with a fix. The flush per line lets a reader on
    // a pipe follow live and makes a write error visible in the result at once.
    if (options_.json && flags != 0)
        out_ << JsonFormatter::format("poll", poll, flags, record) << "\n" << std::flush;
    else if (!options_.json && ReadableFormatter::isFix(flags))
        out_ << ReadableFormatter::format(flags, record) << "\n" << std::flush;
    return static_cast<bool>(out_);
}

bool Session::printEnd(uint64_t poll, bool again) {
    if (options_.json)
        out_ << "{\"poll\":" << poll
             << ",\"endOfLog\":true,\"again\":" << (again ? "true" : "false") << "}\n"
             << std::flush;
    else
        out_ << "-- end of the log file" << (again ? ", starting again" : "") << "\n" << std::flush;
    return static_cast<bool>(out_);
}

} // namespace

int LibrarySession::run(const ToolOptions& options, std::ostream& out, std::ostream& err,
                        PollPacer* pacer) {
    Session session(options, out, err);
    return session.run(pacer);
}

} // namespace korv::nmea
