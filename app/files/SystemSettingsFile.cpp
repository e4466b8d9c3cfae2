/*
 * Loads and saves the settings file and tells the user through the prompter when that fails. A
 * load gets the bytes, lets SystemSettingsArchive fill the targets, then runs the steps that bring
 * the receiver, dashboard, logs and current track into line with them. Saving uses the current
 * path, or asks for one until a write succeeds or the user cancels. A failed load or write leaves
 * the current path and the modified mark as they were.
 */
#include "app/files/SystemSettingsFile.h"

#include "app/files/ArchiveFile.h"
#include "app/files/FactoryDefaults.h"
#include "app/files/SystemSettingsArchive.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QFileInfo>

namespace korv {

namespace {

// The path fills the text's first place marker and the reason the next one; a null reason skips
// the second filling.
void tell(Prompter& prompter, int textId, const QString& path, const QString& reason = {}) {
    QString text = StringCatalogue::text(textId).arg(path);
    if (!reason.isNull())
        text = text.arg(reason);
    prompter.warn(StringCatalogue::text(str::ProgramCaption), text);
}

// The current-track file is read back when it is there and named as a track, or has no
// extension at all.
bool isTrackFile(const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the text after the last dot counts, in either case: "day.TR" and "a.b.tr" pass,
    // "day.tr.bak" does not.
    return dot < 0 || name.mid(dot + 1).compare(QLatin1String("tr"), Qt::CaseInsensitive) == 0;
}

} // namespace

SystemSettingsFile::SystemSettingsFile(SettingsTargets targets, Prompter& prompter,
                                       FileChooser& chooser, SettingsLoadSteps* steps)
    : targets_(targets), prompter_(prompter), chooser_(chooser),
      steps_(steps ? steps : &defaultSteps_) {}

// Null brings back the default steps, so steps_ can be called without a check. Only the pointer is
// kept: the object must outlive its use here.
void SystemSettingsFile::setSteps(SettingsLoadSteps* steps) {
    steps_ = steps ? steps : &defaultSteps_;
}

SystemSettingsFile::LoadOutcome SystemSettingsFile::load(const QString& path) {
    std::vector<uint8_t> bytes;
    switch (ArchiveFile::load(path, bytes)) {
    case ArchiveFile::LoadStatus::NotFound:
        tell(prompter_, str::SettingsFileNotFound, path);
        return LoadOutcome::Missing;
    case ArchiveFile::LoadStatus::NotAFile:
        tell(prompter_, str::FileNotRegular, path);
        return LoadOutcome::Refused;
    case ArchiveFile::LoadStatus::Unreadable:
        tell(prompter_, str::FileCannotBeRead, path);
        return LoadOutcome::Refused;
    case ArchiveFile::LoadStatus::TooLarge:
        tell(prompter_, str::SettingsFileUnreadable, path);
        return LoadOutcome::Refused;
    case ArchiveFile::LoadStatus::Read:
        break;
    }
    // Unless the result is Ok the targets are unchanged, so returning without the later steps
    // leaves the running program as it was.
    switch (SystemSettingsArchive::read(bytes, targets_)) {
    case ArchiveResult::OldVersion:
        prompter_.warn(StringCatalogue::text(str::ProgramCaption),
                       StringCatalogue::text(str::FileOldVersion));
        return LoadOutcome::OldVersion;
    case ArchiveResult::Refused:
        tell(prompter_, str::SettingsFileUnreadable, path);
        return LoadOutcome::Refused;
    case ArchiveResult::Ok:
        break;
    }
    afterLoad();
    currentPath_ = path;
    modified_ = false;
    return LoadOutcome::Loaded;
}

// The order matters: attaching a port resets the position record, which the dashboard then
// takes over; the fix interval is checked last because an attach sets it too.
void SystemSettingsFile::afterLoad() {
    SystemSettings& s = targets_.settings;
    steps_->connectReceiver(targets_.link, s.general.portName, s.general.baudRate);
    steps_->takeOverPositionRecord();
    steps_->reopenCsvLogs(s.folders.customLogsFolder);
    // The recording goes on in the same file: a refused file is not appended to, while an
    // empty one is.
    steps_->restartCurrentTrackRecorder();
    const QString& trackFile = s.folders.currentTrackFile;
    RecordingRules& rules = s.recording.currentTrack;
    // Only refused content switches writing off. A path that isTrackFile turns down, such as a
    // file not there yet, leaves the rule as loaded, and the resume below can still run.
    if (isTrackFile(trackFile) && !steps_->loadCurrentTrack(trackFile))
        rules.writeToFile = 0;
    if (!trackFile.isEmpty() && rules.writeToFile == 1)
        steps_->resumeCurrentTrackFile(trackFile);
    GPSInfo& gps = targets_.gps;
    // An interval of 15 stays, while 20 becomes 0.
    if (gps.fixInterval < 1 || gps.fixInterval > 15)
        gps.fixInterval = 0;
}

bool SystemSettingsFile::writeTo(const QString& path) {
    const std::vector<uint8_t> bytes = SystemSettingsArchive::write(targets_);
    QString reason;
    bool existed = false;
    if (!ArchiveFile::save(path, bytes, &reason, &existed)) {
        tell(prompter_, existed ? str::FileNotSaved : str::NewFileNotSaved, path, reason);
        return false;
    }
    modified_ = false;
    return true;
}

bool SystemSettingsFile::save() {
    // After a failed write, already reported by writeTo, the user is asked for another place.
    if (!currentPath_.isEmpty() && writeTo(currentPath_))
        return true;
    return saveAs();
}

bool SystemSettingsFile::saveAs() {
    QString proposed = currentPath_.isEmpty() ? FactoryDefaults::documentsFolder() + kDefaultName
                                              : currentPath_;
    for (;;) {
        const QString chosen =
            chooser_.chooseSave({kSaveFilter, kExtension, proposed, /*confirmOverwrite=*/false,
                                 StringCatalogue::text(str::SaveDialogSaveAsTitle)});
        if (chosen.isEmpty())
            return false;
        // The path becomes the current one only once a file is there.
        if (writeTo(chosen)) {
            currentPath_ = chosen;
            return true;
        }
        // The next round proposes the path that just failed, so the user can correct it; only an
        // empty choice ends the loop without a save.
        proposed = chosen;
    }
}

bool SystemSettingsFile::open() {
    const QString chosen = chooser_.chooseOpen({kOpenFilter, kExtension, currentPath_, false, QString()});
    if (chosen.isEmpty())
        return false;
    return load(chosen) == LoadOutcome::Loaded;
}

void SystemSettingsFile::restoreDefaults(const QDateTime& now) {
    FactoryDefaults::apply(targets_, now);
    // Without a path the next save asks for a name, so the defaults do not silently replace the
    // file loaded before.
    currentPath_.clear();
    modified_ = true;
}

} // namespace korv
