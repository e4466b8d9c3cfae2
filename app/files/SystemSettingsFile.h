#pragma once

#include "app/files/ArchiveReader.h"
#include "app/files/SettingsLoadSteps.h"
#include "app/files/SettingsTargets.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"

#include <QDateTime>
#include <QString>

namespace korv {

// The user's settings file: load, save, save as, "Open..." and "New", the current settings
// path and the settings modified mark. Messages go through the prompter in the current
// language; files are chosen through the file chooser.
class SystemSettingsFile {
public:
    static inline const QString kSaveFilter = QStringLiteral("Sys Settings Files(*.set)|*.set|");
    static inline const QString kOpenFilter =
        QStringLiteral("Sys Settings Files(*.set)|*.set|All Files (*.*)|*.*||");
    static inline const QString kExtension = QStringLiteral("set");
    static inline const QString kDefaultName = QStringLiteral("system.set");

    enum class LoadOutcome { Loaded, Missing, OldVersion, Refused };

    // The steps may be null: then only the receiver is connected after a load.
    SystemSettingsFile(SettingsTargets targets, Prompter& prompter, FileChooser& chooser,
                       SettingsLoadSteps* steps = nullptr);

    // Reads the file and, only when all of it was read, applies it and runs the steps after a
    // load; then the path becomes the current settings path and the mark is cleared. A missing
    // file, an old one and a damaged or foreign one each have their message; nothing changes.
    LoadOutcome load(const QString& path);

    // Saves to the current settings path; without one, or when it cannot be written, asks
    // for another through save-as. The file already on disk is replaced only by a complete
    // new one. True when the settings were saved.
    bool save();
    // Asks for a file (proposing the current path, else "system.set" in the documents
    // folder) until one is written or the user cancels.
    bool saveAs();
    // "Open...": asks for a file and loads it; false when cancelled or not loaded.
    bool open();
    // "New": the factory defaults, no current path, the mark set.
    void restoreDefaults(const QDateTime& now = QDateTime::currentDateTime());

    const QString& currentPath() const { return currentPath_; }
    void setCurrentPath(const QString& path) { currentPath_ = path; }
    bool isModified() const { return modified_; }
    void setModified(bool modified = true) { modified_ = modified; }

    void setSteps(SettingsLoadSteps* steps);

private:
    bool writeTo(const QString& path);
    void afterLoad();

    SettingsTargets targets_;
    Prompter& prompter_;
    FileChooser& chooser_;
    SettingsLoadSteps defaultSteps_;
    SettingsLoadSteps* steps_;
    QString currentPath_;
    bool modified_ = false;
};

} // namespace korv
