#pragma once

#include "app/settings/VoiceControl.h"

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;

namespace korv {

class Prompter;

// The program's side of the voice recorder bridge libsonimur.so: loaded at start-up by name,
// never linked, so that the program runs without it. Every operation looks its function up at
// the moment it is called; without the library, or without the function, it does nothing and
// answers false. The waypoint pages drive the control through the four operations.
class VoiceBridge : public VoiceControl {
public:
    // The library's name without folder, prefix or suffix.
    static constexpr const char* LibraryName = "sonimur";

    // The folder an installation puts the library in, relative to the program's folder.
    static constexpr const char* InstalledFolder = KORV_PRIVATE_LIBDIR_FROM_BINDIR;

    // Where the library is looked for, in order: the program's folder, the installed library
    // folder, then the system's library path.
    static QStringList defaultCandidates();

    explicit VoiceBridge(QStringList candidates = defaultCandidates());
    ~VoiceBridge() override;

    VoiceBridge(const VoiceBridge&) = delete;
    VoiceBridge& operator=(const VoiceBridge&) = delete;

    // Loads the library from the first candidate that has it; false when none has.
    bool load();
    // The same, and when no candidate has it the user is told once; later calls try again but
    // say nothing more.
    bool load(Prompter& prompter);
    bool isLoaded() const { return library_.isLoaded(); }
    // Lets the library go; done by the destructor as well.
    void release();

    // A control inside dialog at x, y recording to voiceFile (empty: the control chooses a name).
    bool createControl(const QString& voiceFile, uint32_t flags, QWidget* dialog, int x, int y) override;
    bool record() override;
    bool stop() override;
    // Stop, then OK.
    bool closeControl() override;

private:
    bool request(const char* function);

    QStringList candidates_;
    QLibrary library_;
    bool told_ = false;
};

} // namespace korv
