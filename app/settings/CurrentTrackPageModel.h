#pragma once

#include "recording/RecordingSettings.h"
#include "waypoints/NumberEntry.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace korv {

class FileChooser;
class Prompter;
class Track;

// The "Current Track" page without its window: whether the current track is recorded, the
// recorder's rules, its file and whether the track is drawn; Delete removes track and file.
class CurrentTrackPageModel {
public:
    // The current-track recorder as the page drives it.
    struct Recorder {
        std::function<void()> close;
        std::function<bool(const QString& path)> openFile;
        std::function<bool()> isFileOpen;
        // Reads the file into the emptied current track; false only when its content is refused.
        std::function<bool(const QString& path)> loadTrack;
    };
    struct Parts {
        RecordingSettings& recording;
        QString& currentTrackFile;
        Track& currentTrack;
        Recorder recorder;
        Prompter& prompter;
        FileChooser& chooser;
        std::function<QString()> tracksFolder;
        std::function<int32_t()> fixTime;
        std::function<void()> markModified;
    };

    explicit CurrentTrackPageModel(Parts parts);

    // The controls from the settings.
    void show();
    // "Log current track" off disables (and clears) "Write to the file"; "Write to the file"
    // off disables the file's edit box and browse button.
    bool rulesEnabled() const { return log; }
    bool fileEnabled() const { return log && write; }
    void setLog(bool on);

    void browse();
    // The file's text must name a ".tr" file in a folder that exists; the problem otherwise.
    EntryProblem check() const;
    // Ok or Apply; false, with the problem, keeps the page.
    bool accept();
    // "Delete" after its question; false when the user said No.
    bool deleteTrack();
    const EntryProblem& problem() const { return problem_; }

    bool log = false;
    bool write = false;
    bool hide = false;
    int angle = 0;
    int step = 0;
    int anyway = 0;
    QString path;

private:
    Parts parts_;
    EntryProblem problem_;
};

} // namespace korv
