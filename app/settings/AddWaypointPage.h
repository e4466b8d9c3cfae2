/*
 * Declares a settings page that edits one waypoint capture and lists the track's points. The page
 * owns the capture, but only refers to the track and the services in Parts, so those must outlive
 * it.
 */
#pragma once

#include "app/settings/SettingsPage.h"
#include "waypoints/WaypointCapture.h"

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace korv {

class FileChooser;
class LatLonControl;
class SoundPlayer;
class PointListView;
class Prompter;
class VoiceControl;

// The "Add Waypoint" page: one tap on "Add Now" stores the position with its comment, symbol
// and spoken note, recorded through a hidden voice control by "Rec" and "Stop".
class AddWaypointPage : public SettingsPage {
    Q_OBJECT
public:
    // What the page borrows from the program; the references are mandatory, the last two members
    // optional.
    struct Parts {
        Prompter& prompter;
        FileChooser& chooser;
        SoundPlayer& sounds;
        // When null, the page works without recording.
        VoiceControl* voice = nullptr;
        // Asked at each fill; when empty, a default fix is used.
        std::function<CaptureFix()> fix;
    };

    AddWaypointPage(std::unique_ptr<WaypointCapture> capture, Track& waypoints, Parts parts,
                    QWidget* parent = nullptr);
    ~AddWaypointPage() override;

    WaypointCapture& capture() { return *capture_; }
    // Nothing is left to apply, since addNow stores the waypoint itself.
    bool applyPage() override { return true; }
    void cancelPage() override { closeVoice(); }

protected:
    void setTexts() override;
    void fill() override;
    void refresh() override;
    void hideEvent(QHideEvent* e) override;

private:
    void openVoice();
    void closeVoice();
    void record();
    void stop();
    void chooseWav();
    void chooseWp();
    void addNow();
    void commit();
    void warnProblem();

    std::unique_ptr<WaypointCapture> capture_;
    Track& waypoints_;
    Parts parts_;
    // True only between a successful createControl and the next closeVoice, which keeps the
    // control from being created twice.
    bool voiceOpen_ = false;
    QPushButton* addNow_;
    QPushButton* rec_;
    QPushButton* stop_;
    QPushButton* cancel_;
    QLabel* commentLabel_;
    QLineEdit* comment_;
    QComboBox* symbol_;
    QLabel* altitudeLabel_;
    QLineEdit* altitude_;
    QLabel* metres_;
    LatLonControl* latLon_;
    QPushButton* wavFile_;
    QPushButton* wpFile_;
    PointListView* list_;
};

} // namespace korv
