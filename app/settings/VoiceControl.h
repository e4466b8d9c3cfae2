#pragma once

#include <QString>

#include <cstdint>

class QWidget;

namespace korv {

// The voice recorder control as the waypoint pages drive it: at most one at a time, recording
// to and playing from one WAV file. The program's voice bridge is one; without the bridge the
// operations do nothing and answer false.
class VoiceControl {
public:
    // The hidden control of the "Add Waypoint" page, driven by the page's own buttons, and
    // the visible control without OK of the "Edit Waypoint" dialog.
    static constexpr uint32_t HiddenControl = 0x80;
    static constexpr uint32_t EditDialogControl = 0x49;

    virtual ~VoiceControl() = default;

    // A control inside the dialog at x, y for the file (empty: the control chooses a name).
    virtual bool createControl(const QString& voiceFile, uint32_t flags, QWidget* dialog, int x, int y) = 0;
    virtual bool record() = 0;
    virtual bool stop() = 0;
    // Ends recording and keeps the note, then closes the control.
    virtual bool closeControl() = 0;
};

} // namespace korv
