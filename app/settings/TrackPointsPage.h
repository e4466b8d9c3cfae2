#pragma once

#include "app/settings/SettingsPage.h"
#include "waypoints/WaypointEditor.h"

#include <functional>

namespace korv {

class FileChooser;
class PointListView;
class Prompter;
class RouteMapFileActions;
class SoundPlayer;
class Track;
class VoiceControl;
struct WaypointSession;

// The settings sheet's "Track" page: the orientating track's points with open, save, delete,
// add, edit, reduce and the approach sound. Its edits take effect at once.
class TrackPointsPage : public SettingsPage {
    Q_OBJECT
public:
    struct Parts {
        Track& track;
        WaypointSession& session;
        RouteMapFileActions& files;
        SoundPlayer& sounds;
        Prompter& prompter;
        FileChooser& chooser;
        VoiceControl* voice = nullptr;
        std::function<CaptureFix()> fix;
        std::function<void()> resetGuides;
        std::function<void()> clearTrack;       // both guides reset, then the track emptied
        std::function<bool(int factor)> reduce; // keeps every factor-th point
        std::function<void()> soundAndRadius;   // the "More options" dialog
    };

    explicit TrackPointsPage(Parts parts, QWidget* parent = nullptr);
    bool applyPage() override { return true; }

protected:
    void setTexts() override;
    void fill() override {}
    void refresh() override { fillList(); }

private:
    void fillList();
    void updateEnabling();
    void resetGuides();
    void add();
    void edit();

    Parts parts_;
    PointListView* list_;
    QPushButton* close_;
    QPushButton* open_;
    QPushButton* saveAs_;
    QPushButton* deleteAll_;
    QPushButton* delete_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* deletePart_;
    QPushButton* sound_;
};

} // namespace korv
