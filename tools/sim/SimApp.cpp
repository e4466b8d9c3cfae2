/*
 * Takes the command from its arguments to an exit code: it opens the outputs, pulls epochs from
 * the simulator one by one, renders them into memory blocks and writes these out as they fill. One
 * EpochRecord is reused for each step and feeds both log and trajectory, so the two describe the
 * same moments. An early return before publishing lets the files' destructors remove the
 * temporaries.
 */
#include "tools/sim/SimApp.h"

#include "tools/sim/EpochRecord.h"
#include "tools/sim/NmeaEpochWriter.h"
#include "tools/sim/OutputFile.h"
#include "tools/sim/SimOptionParser.h"
#include "tools/sim/Simulator.h"
#include "tools/sim/TruthCsvWriter.h"

#include <memory>
#include <ostream>

namespace korv::sim {

namespace {

constexpr const char* kName = "korvantix-sim: ";
constexpr size_t kBlockBytes = 256 * 1024;

// Where the log goes: a file, or the stream the command was given (standard output).
class LogSink {
  public:
    explicit LogSink(std::ostream& stream) : stream_(stream) {}

    bool openFile(const std::string& path) {
        file_ = std::make_unique<OutputFile>();
        return file_->open(path);
    }
    bool write(const std::string& bytes) {
        if (file_)
            return file_->write(bytes);
        stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(stream_);
    }
    // Flushing the stream here brings out a late write error while it can still change the exit
    // code.
    bool close() {
        if (file_)
            return file_->close();
        stream_.flush();
        return static_cast<bool>(stream_);
    }
    // A stream has no temporary to move, so there is nothing left to do for it.
    bool publish() { return file_ ? file_->publish() : true; }
    std::string error() const { return file_ ? file_->error() : "cannot write to standard output"; }

  private:
    std::ostream& stream_;
    std::unique_ptr<OutputFile> file_;
};

int report(std::ostream& err, const std::string& message, int code) {
    err << kName << message << '\n';
    return code;
}

} // namespace

int SimApp::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedCommandLine parsed = SimOptionParser::parse(args);
    // Tested before help, so a bad option next to --help still ends with kBadUsage.
    if (!parsed.error.empty()) {
        err << kName << parsed.error << "\nTry 'korvantix-sim --help' for the options.\n";
        return kBadUsage;
    }
    const SimOptions& options = parsed.options;
    if (options.help) {
        out << SimOptionParser::usage();
        return kOk;
    }

    LogSink log(out);
    if (!options.outputPath.empty() && !log.openFile(options.outputPath))
        return report(err, log.error(), kWriteFailed);
    std::string truthPath = options.truthPath;
    // With --output trip.nmea the trajectory goes to trip.nmea.truth.csv; a log on standard output
    // gets one only if --truth names it.
    if (truthPath.empty() && !options.outputPath.empty())
        truthPath = options.outputPath + ".truth.csv";
    OutputFile truth;
    const bool withTruth = !truthPath.empty();
    if (withTruth && !truth.open(truthPath))
        return report(err, truth.error(), kWriteFailed);

    Simulator simulator(options);
    NmeaEpochWriter writer(options.pgrmz, options.talkers);
    EpochRecord epoch;
    std::string logBlock;
    std::string truthBlock = TruthCsvWriter::header();
    // Reserved beyond the threshold because an epoch is appended whole before the size is tested.
    logBlock.reserve(kBlockBytes + 4096);
    truthBlock.reserve(kBlockBytes + 4096);
    bool more = true;
    while (more) {
        more = simulator.next(epoch);
        if (more) {
            writer.write(epoch, logBlock);
            if (withTruth)
                TruthCsvWriter::row(epoch, truthBlock);
        }
        // A block goes out at 262144 bytes or more, and the last one at any size once the
        // simulator has no more epochs.
        if (logBlock.size() >= kBlockBytes || !more) {
            if (!log.write(logBlock))
                return report(err, log.error(), kWriteFailed);
            logBlock.clear();
        }
        if (withTruth && (truthBlock.size() >= kBlockBytes || !more)) {
            if (!truth.write(truthBlock))
                return report(err, truth.error(), kWriteFailed);
            truthBlock.clear();
        }
    }
    // Both files are complete before either replaces an older one.
    if (!log.close())
        return report(err, log.error(), kWriteFailed);
    if (withTruth && !truth.close())
        return report(err, truth.error(), kWriteFailed);
    if (!log.publish())
        return report(err, log.error(), kWriteFailed);
    if (withTruth && !truth.publish())
        return report(err, truth.error(), kWriteFailed);
    return kOk;
}

} // namespace korv::sim
