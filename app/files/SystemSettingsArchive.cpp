/*
 * Turns the settings held by their several owners into one byte sequence and back. Writing walks
 * the owners in a fixed order; reading follows the same order into a Body, a working copy, and
 * apply hands that to the owners once the whole body has been accepted. Writers and readers are
 * mostly paired by hand, so a value added, moved or retyped on one side must change on the other
 * too, or what follows it is read from the wrong place.
 */
#include "app/files/SystemSettingsArchive.h"

#include "app/files/ArchiveWriter.h"
#include "app/files/SettingsValueBounds.h"
#include "navdata/RouteMapRecord.h"
#include "resources/StringCatalogue.h"

#include <algorithm>
#include <string>

namespace korv {

namespace {

// Each tag opens its section, and reading gives up at the first one that does not match.
constexpr std::string_view kGpsTag = "gI2";
constexpr std::string_view kCsvTag = "lG2";
constexpr std::string_view kFoldersTag = "fP2";
constexpr std::string_view kReceiverTag = "nA2";
constexpr std::string_view kGeneralTag = "gS2";

// The receiver's section as read; ReceiverLink decides at applying what it takes.
struct ReceiverSection {
    ReplayOptions options;
    std::string replayPath;
    std::string recordingPath;
    int32_t status = 0;
};

// The zeros here never reach the owner: readBody checks the reader right after these four values,
// and a failed body is not applied.
struct CounterDefaults {
    double travelTarget = 0.0;
    int32_t restThreshold = 0;
    double accelTarget = 0.0;
    int32_t spareValue = 0;
};

// Everything a settings body holds, read over copies of the current values so that the
// reading rules (values taken only when acceptable) give the same result as reading in place.
struct Body {
    GPSInfo gps;
    SystemSettings settings;
    int32_t language = 0;
    // Filled in the order of eachFolder, which visits six folders; a seventh there needs a larger
    // array here, since apply indexes it once per visit.
    std::string folders[6];
    ReceiverSection receiver;
    std::string portName;
    CounterDefaults counters;
    std::size_t routeMapAt = 0;
};

// ---- writing

void writeGps(const GPSInfo& g, ArchiveWriter& out) {
    out.writeTag(kGpsTag);
    out.writeDouble(g.spare1);
    out.writeDouble(g.spare2);
    out.writePoint(g.position);
    out.writeDouble(g.verticalSpeed);
    out.writeInt32(g.fixInterval);
    out.writeTimeStamp(g.fixTime);
    out.writeDateTime(g.fixDateTime);
    out.writeInt32(g.satellitesUsed);
    out.writeInt32(g.satellitesInView);
    out.writeInt32(g.fixMode);
    out.writeDouble(g.course);
    out.writeDouble(g.speedKnots);
    out.writeChar(g.status);
    out.writeDouble(g.altitude);
    out.writeChar(g.altitudeUnit);
    for (double v : {g.altitudePgrmz, g.vdop, g.hdop, g.pdop, g.spare3, g.spare4, g.minTravelTime,
                     g.minAccelTime})
        out.writeDouble(v);
    // Each slot writes a satellite and the used PRN of the same index together, though they live
    // in separate arrays. The count is not written, so changing kMaxSatellites changes the file's
    // layout.
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        const SatelliteInfo& s = g.satellites[i];
        out.writeInt32(s.azimuth);
        out.writeInt32(s.elevation);
        out.writeInt32(s.prn);
        out.writeInt32(s.snr);
        out.writeInt32(g.usedPrns[i]);
    }
}

// Log is const when writing and changeable when reading, so this one list fixes the order for both
// directions. The members must share one type, or the braced list does not compile.
template <class Log, class Visit>
void eachCsvValue(Log& log, Visit&& visit) {
    for (auto* v : {&log.altitude, &log.coords, &log.course, &log.dop, &log.date, &log.period,
                    &log.speed, &log.status, &log.satsInUse, &log.satsInView, &log.time})
        visit(*v);
}

// This order decides both the file's layout and which entry of Body::folders apply puts into which
// member.
template <class Folders, class Visit>
void eachFolder(Folders& f, Visit&& visit) {
    for (auto* v : {&f.customLogsFolder, &f.waypointsFolder, &f.waypointFilesFolder,
                    &f.voiceNotesFolder, &f.currentTrackFile, &f.tracksFolder})
        visit(*v);
}

void writeBody(const SettingsTargets& t, ArchiveWriter& out) {
    const SystemSettings& s = t.settings;
    writeGps(t.gps, out);

    out.writeTag(kCsvTag);
    for (const CsvLogDefinition& log : s.csvLogs)
        eachCsvValue(log, [&](int32_t v) { out.writeInt32(v); });

    // The language comes from the string catalogue, not from the targets passed in.
    out.writeInt32(static_cast<int32_t>(StringCatalogue::language()));

    out.writeTag(kFoldersTag);
    eachFolder(s.folders, [&](const QString& v) { out.writeText(v.toStdString()); });

    s.spareRules.write(out);

    const ReplayOptions options = t.link.options();
    out.writeTag(kReceiverTag);
    out.writeInt32(options.reverse);
    out.writeInt32(options.loop);
    out.writeDouble(options.speedFactor);
    out.writeInt32(options.spareOption);
    out.writeText(t.link.replayPath().toStdString());
    out.writeText(t.link.recordingPath().toStdString());
    out.writeInt32(t.link.status());

    const GeneralSettings& g = s.general;
    out.writeTag(kGeneralTag);
    out.writeText(g.portName.toStdString());
    out.writeInt32(g.baudRate);
    out.writeInt32(g.fieldEditingPermitted);
    out.writeInt32(g.confirmResets);
    out.writeDouble(g.tunnelWidth);

    // These four follow the general section without a tag of their own, so only the values before
    // them fix their place.
    const MeaningDefaults& m = t.meaningDefaults;
    out.writeDouble(m.travelTarget);
    out.writeInt32(m.restThreshold);
    out.writeDouble(m.accelTarget);
    out.writeInt32(m.spareValue);

    RouteMapRecord::write(t.routeMap, out);

    s.recording.currentTrack.write(out);
    s.recording.trackBack.write(out);
    out.writeInt32(s.recording.logCurrentTrack);

    s.trackMaker.write(out);
}

// ---- reading

bool readGps(ArchiveReader& in, GPSInfo& g) {
    if (!in.readTag(kGpsTag))
        return false;
    // The results of the single reads are not looked at; the one in.ok() at the end answers for
    // the whole section.
    in.readDouble(g.spare1);
    in.readDouble(g.spare2);
    in.readPoint(g.position);
    in.readDouble(g.verticalSpeed);
    in.readInt32(g.fixInterval);
    in.readTimeStamp(g.fixTime);
    in.readDateTime(g.fixDateTime);
    in.readInt32(g.satellitesUsed);
    in.readInt32(g.satellitesInView);
    in.readInt32(g.fixMode);
    in.readDouble(g.course);
    in.readDouble(g.speedKnots);
    in.readChar(g.status);
    in.readDouble(g.altitude);
    in.readChar(g.altitudeUnit);
    for (double* v : {&g.altitudePgrmz, &g.vdop, &g.hdop, &g.pdop, &g.spare3, &g.spare4,
                      &g.minTravelTime, &g.minAccelTime})
        in.readDouble(*v);
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        SatelliteInfo& s = g.satellites[i];
        in.readInt32(s.azimuth);
        in.readInt32(s.elevation);
        in.readInt32(s.prn);
        in.readInt32(s.snr);
        in.readInt32(g.usedPrns[i]);
    }
    return in.ok();
}

bool readReceiver(ArchiveReader& in, ReceiverSection& r) {
    if (!in.readTag(kReceiverTag))
        return false;
    in.readInt32(r.options.reverse);
    in.readInt32(r.options.loop);
    in.readDouble(r.options.speedFactor);
    in.readInt32(r.options.spareOption);
    in.readText(r.replayPath);
    in.readText(r.recordingPath);
    in.readInt32(r.status);
    return in.ok();
}

bool readGeneral(ArchiveReader& in, Body& b) {
    if (!in.readTag(kGeneralTag))
        return false;
    GeneralSettings& g = b.settings.general;
    // Kept as plain text in the Body, outside the general settings; apply converts it to a
    // QString.
    in.readText(b.portName);
    in.readInt32(g.baudRate);
    in.readInt32(g.fieldEditingPermitted);
    in.readInt32(g.confirmResets);
    in.readDouble(g.tunnelWidth);
    return in.ok();
}

bool readBody(ArchiveReader& in, Body& b) {
    if (!readGps(in, b.gps))
        return false;

    if (!in.readTag(kCsvTag))
        return false;
    for (CsvLogDefinition& log : b.settings.csvLogs)
        eachCsvValue(log, [&](int32_t& v) { in.readInt32(v); });

    in.readInt32(b.language);

    if (!in.readTag(kFoldersTag))
        return false;
    for (std::string& folder : b.folders)
        in.readText(folder);

    b.settings.spareRules.read(in);
    if (!readReceiver(in, b.receiver) || !readGeneral(in, b))
        return false;

    in.readDouble(b.counters.travelTarget);
    in.readInt32(b.counters.restThreshold);
    in.readDouble(b.counters.accelTarget);
    in.readInt32(b.counters.spareValue);
    // Stops on a failed read here, so that the position taken next comes from a reading that is
    // still good.
    if (!in.ok())
        return false;

    // The route map's record is checked on a map of its own and read again into the real one
    // once the whole body has been accepted.
    b.routeMapAt = in.position();
    // The scratch map is thrown away, but reading it also moves the reader past the record to the
    // recording rules behind it.
    RouteMap scratch;
    if (!RouteMapRecord::read(scratch, in))
        return false;

    b.settings.recording.currentTrack.read(in);
    b.settings.recording.trackBack.read(in);
    in.readInt32(b.settings.recording.logCurrentTrack);
    b.settings.trackMaker.read(in);
    return in.ok();
}

// A tracks folder must be a folder: its last part carries no extension.
bool isFolderPath(const QString& path) {
    // Trailing separators go first: "C:\Tracks\" becomes "C:\Tracks", whose last part "Tracks" has
    // no dot and is accepted, while "C:\Tracks\day.tr" is refused. A path of separators alone ends
    // up empty and is refused.
    QString trimmed = path;
    while (trimmed.endsWith(QLatin1Char('/')) || trimmed.endsWith(QLatin1Char('\\')))
        trimmed.chop(1);
    if (trimmed.isEmpty())
        return false;
    // Either separator may come last. With none, both searches give -1 and the whole text counts
    // as the last part. Dots in earlier parts do not matter: "C:\my.data\tracks" is accepted.
    const qsizetype cut = std::max(trimmed.lastIndexOf(QLatin1Char('/')),
                                   trimmed.lastIndexOf(QLatin1Char('\\')));
    return !trimmed.mid(cut + 1).contains(QLatin1Char('.'));
}

void apply(const Body& b, std::span<const uint8_t> bytes, SettingsTargets& t) {
    t.gps = b.gps;

    SystemSettings settings = b.settings;
    FolderSettings& folders = settings.folders;
    // Stands in for the file's tracks folder when that one is refused, for instance an empty text.
    const QString tracksBefore = t.settings.folders.tracksFolder;
    std::size_t i = 0;
    eachFolder(folders, [&](QString& v) { v = QString::fromStdString(b.folders[i++]); });
    if (!isFolderPath(folders.tracksFolder))
        folders.tracksFolder = tracksBefore;
    settings.general.portName = QString::fromStdString(b.portName);
    t.settings = settings;

    StringCatalogue::setLanguage(b.language);

    t.link.setOptions(b.receiver.options);
    t.link.setReplayPath(QString::fromStdString(b.receiver.replayPath));
    t.link.setRecordingPath(QString::fromStdString(b.receiver.recordingPath));
    t.link.savedStatus = b.receiver.status;

    MeaningDefaults& m = t.meaningDefaults;
    m.travelTarget = b.counters.travelTarget;
    m.restThreshold = b.counters.restThreshold;
    m.accelTarget = b.counters.accelTarget;
    m.spareValue = b.counters.spareValue;
    // The counters are settled only here because settleTargets works on the owner's type, not on
    // CounterDefaults. A travel target of 0 lies below the lowest accepted 1e-9 and becomes the
    // factory value.
    SettingsValueBounds::settleTargets(m);

    // The offset counts from the start of bytes, so this must be the same span that readBody went
    // through. The result is not checked, as the same record was already accepted on the scratch
    // map.
    ByteReader again(bytes.subspan(b.routeMapAt));
    RouteMapRecord::read(t.routeMap, again);
}

} // namespace

std::vector<uint8_t> SystemSettingsArchive::write(const SettingsTargets& from) {
    return ArchiveWriter::write([&](ArchiveWriter& out) { writeBody(from, out); });
}

ArchiveResult SystemSettingsArchive::read(std::span<const uint8_t> bytes, SettingsTargets& into) {
    Body body;
    // Starting from the current values keeps what the file does not carry: apply assigns the
    // settings as a whole, and dayMode and guidanceAngle would otherwise fall back to their
    // initial values.
    body.gps = into.gps;
    body.settings = into.settings;
    const ArchiveResult result = ArchiveReader::read(
        bytes, [&](ArchiveReader& in) { return readBody(in, body); });
    if (result == ArchiveResult::Ok) {
        // Settled in the copy, so that the owners receive numbers already in range: a replay speed
        // factor of 5000 exceeds 1000 and arrives as 1.0.
        SettingsValueBounds::settleRecord(body.gps);
        SettingsValueBounds::settleGeneral(body.settings.general);
        SettingsValueBounds::settleReplay(body.receiver.options);
        apply(body, bytes, into);
    }
    return result;
}

} // namespace korv
