/*
 * Attaches the positioning library to a port, a network receiver or a replay file, and polls it.
 * attachInfo() has to find the library's record first, as poll() filters only a record it knows. A
 * port attach or a started replay sets homePlaceholder_, and poll() uses that flag to tell the
 * filter whether the position is the receiver's. problem_ keeps the reason of a failed attach
 * until the next attach or a detach.
 */
#include "app/core/ReceiverLink.h"

#include "platform/FileInUse.h"
#include "platform/NativeName.h"
#include "positioning/ComPortTable.h"
#include "positioning/ReceiverAddress.h"
#include "resources/StringId.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>

namespace korv {
namespace {

constexpr uint8_t kByteSize = 8;
constexpr uint8_t kNoParity = 0;
constexpr uint8_t kOneStopBit = 0;

QByteArray nativePath(const QString& path) {
    return NativeName::encode(path);
}

// Looked up under the name's own bytes, which QFileInfo would turn into other ones.
bool isExistingNonFolder(const QString& path) {
    struct stat info {};
    return ::stat(nativePath(path).constData(), &info) == 0 && !S_ISDIR(info.st_mode);
}

QString extensionOf(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    // Only the last dot counts: "a.b.nm" gives "nm", and a name without a dot gives an empty
    // string.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

} // namespace

ReceiverLink& ReceiverLink::instance() {
    static ReceiverLink link;
    return link;
}

bool ReceiverLink::attachInfo() {
    GPSInfo* record = nullptr;
    // On failure info_ keeps its earlier value.
    if (NMEA_GetGPSInfo(&record) != 0 || !record)
        return false;
    info_ = record;
    return true;
}

int32_t ReceiverLink::status() const {
    int32_t value = 0;
    return NMEA_GetStatus(&value) == 0 ? value : 0;
}

bool ReceiverLink::connectPort(const QString& name, uint32_t baud) {
    // Choosing the replay opens nothing here and counts as success; startReplay() does the
    // attaching.
    if (name == kReplayName)
        return true;
    // The whole name has to match, colon included: "COM4:" opens port 4, while "COM4" and "COM12:"
    // go on to the network test.
    for (int number = 1; number <= 9; ++number) {
        if (name == QStringLiteral("COM%1:").arg(number))
            return connectPort(number, baud);
    }
    return isNetworkName(name) && connectNetwork(name, baud);
}

bool ReceiverLink::isNetworkName(const QString& name) {
    const auto address = sentrel::ReceiverAddress::parse(name.toStdString());
    return address && address->isNetwork();
}

// The library knows receivers only by port number, and reads its port table at every attach,
// the environment last: the network port's entry is set, for this process, to the receiver.
bool ReceiverLink::connectNetwork(const QString& name, uint32_t baud) {
    const QByteArray variable =
        "KORVANTIX_COM" + QByteArray::number(sentrel::ComPortTable::kNetworkPort);
    qputenv(variable.constData(), name.toUtf8());
    return connectPort(sentrel::ComPortTable::kNetworkPort, baud);
}

bool ReceiverLink::connectPort(int number, uint32_t baud) {
    // The library takes the number as one byte; without this check 256 would be cast to 0 and
    // address another port.
    if (number < 0 || number > 255)
        return false;
    const bool opened = NMEA_InitCom(static_cast<uint8_t>(number), baud, kByteSize, kNoParity,
                                     kOneStopBit) != SENTREL2_E_FAIL;
    // The library has put the home position in the record, whether the port opened or not.
    homePlaceholder_ = true;
    problem_ = {};
    if (!opened) {
        const std::optional<std::string> device = sentrel::ComPortTable::forUser().device(number);
        problem_ = {str::StatusNoReceiver,
                    {QStringLiteral("COM%1:").arg(number),
                     device ? QString::fromStdString(*device) : QStringLiteral("?")}};
    }
    return opened;
}

void ReceiverLink::noteFirstStart() {
    // Other problems, or none, stay as they are, so this has to come after the failed attach.
    if (problem_.textId == str::StatusNoReceiver)
        problem_.textId = str::StatusNoReceiverFirstStart;
}

bool ReceiverLink::isReplayFile(const QString& path) {
    if (path.isEmpty() || !isExistingNonFolder(path))
        return false;
    // A name without any dot is accepted as a log; with one, the extension must be nm in either
    // case, so "trip.NM" passes and "trip.txt" does not.
    if (!QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return true;
    return extensionOf(path).compare(QLatin1String("nm"), Qt::CaseInsensitive) == 0;
}

bool ReceiverLink::setReplayPath(const QString& path) {
    if (!isReplayFile(path))
        return false;
    replayPath_ = path;
    return true;
}

bool ReceiverLink::setRecordingPath(const QString& path) {
    // Case counts here: "trip.nm" is taken, "trip.NM" is refused and the earlier path stays. The
    // file need not exist yet.
    if (extensionOf(path) != QLatin1String("nm"))
        return false;
    recordingPath_ = path;
    return true;
}

bool ReceiverLink::replayFilePresent() const {
    return isReplayFile(replayPath_);
}

bool ReceiverLink::startReplay() {
    // Tested again because the file may have gone since the path was set.
    if (!replayFilePresent()) {
        problem_ = {str::StatusReplayNotStarted, {replayPath_}};
        return false;
    }
    int32_t rate = kReplayRateMs;
    const bool started = NMEA_InitFile(nativePath(replayPath_).constData(), &rate) == 0;
    if (started)
        homePlaceholder_ = true;
    problem_ = started ? SourceProblem{} : SourceProblem{str::StatusReplayNotStarted, {replayPath_}};
    return started;
}

bool ReceiverLink::replayFileInUse() const {
    return !replayPath_.isEmpty() && FileInUse::lockedElsewhere(NativeName::encodeToStd(replayPath_));
}

bool ReceiverLink::startRecording() {
    return NMEA_StartNMEAWriting(nativePath(recordingPath_).constData()) == 0;
}

void ReceiverLink::stopRecording() {
    NMEA_StopNMEAWriting();
}

void ReceiverLink::detach() {
    problem_ = {};
    NMEA_DetachComOrFile();
}

ReplayOptions ReceiverLink::options() const {
    ReplayOptions options;
    NMEA_GetOptions(&options.reverse, &options.loop, &options.speedFactor, &options.spareOption);
    return options;
}

void ReceiverLink::setOptions(const ReplayOptions& options) {
    NMEA_SetOptions(&options.reverse, &options.loop, &options.speedFactor, &options.spareOption);
}

int32_t ReceiverLink::poll(int32_t& flags) {
    flags = 0;
    int32_t current = 0;
    // With nothing attached the caller gets a failure and empty flags, and the parser is not run.
    if (NMEA_GetStatus(&current) != 0 || current == SourceStatus::Nothing)
        return SENTREL2_E_FAIL;
    const int32_t result = NMEA_ParseGetTypes(&flags);
    if (result == 0) {
        // Collected before the RMC bit may be removed below, so it also records sentences that
        // were not handed on.
        accumulatedFlags_ |= flags;
        if (info_) {
            // The record keeps what the receiver sent, but an implausible speed or course
            // is not handed on as a fix: the odometer, averages and maxima never see it.
            const bool plausible = FixFilter::isPlausible(*info_);
            // Only these sentences store a position, and only when it parsed.
            if (flags & (SentenceFlags::GLL | SentenceFlags::GGA | SentenceFlags::RMC))
                homePlaceholder_ = false;
            // Runs even when the poll brought only satellites. If the filter has a memory from an
            // earlier source, that position replaces the home one and the flag clears; without a
            // memory the flag stays set.
            homePlaceholder_ = !filter_.apply(*info_, !homePlaceholder_);
            // Plausibility was judged before apply(), which may overwrite a bad course with the
            // held one. Only the RMC bit goes, so a GGA from the same poll is still handed on.
            if (!plausible)
                flags &= ~SentenceFlags::RMC;
        }
    } else if (result == 1 && status() != SourceStatus::Nothing) {
        // A looped replay has started again from the home position.
        homePlaceholder_ = true;
    }
    return result;
}

void ReceiverLink::goHome() {
    NMEA_ToTarnwhelm();
    homePlaceholder_ = true;
}

void ReceiverLink::applyDefaults() {
    detach();
    setOptions(ReplayOptions{0, 0, 1.0, 0});
    // Takes effect only if the file exists; otherwise the earlier replay path stays. The recording
    // path below has no such condition.
    setReplayPath(documentsFile(QStringLiteral("NMEALogRead.nm")));
    setRecordingPath(documentsFile(QStringLiteral("NMEALogWrite.nm")));
}

QString ReceiverLink::documentsFile(const QString& name) {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') +
           name;
}

} // namespace korv
