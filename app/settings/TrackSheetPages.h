#pragma once

#include "app/settings/CurrentTrackPageModel.h"
#include "app/settings/SettingsPage.h"
#include "recording/RecordingRules.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace korv {

class Prompter;
class RouteMap;
class Track;
class ValueCombo;

// "Current Track" (213): the current-track recorder's rules, its file, hiding and Delete.
class CurrentTrackPage : public SettingsPage {
    Q_OBJECT
public:
    explicit CurrentTrackPage(std::unique_ptr<CurrentTrackPageModel> model, QWidget* parent = nullptr);
    CurrentTrackPageModel& model() { return *model_; }
    bool applyPage() override;

protected:
    void setTexts() override;
    void fill() override;

private:
    void commit();
    void updateEnabling();

    std::unique_ptr<CurrentTrackPageModel> model_;
    WrappingCheck* logRow_;
    WrappingCheck* writeRow_;
    WrappingCheck* hideRow_;
    QCheckBox* log_;
    QLabel* angleLabel_;
    ValueCombo* angle_;
    QLabel* degrees_;
    QLabel* stepLabel_;
    ValueCombo* step_;
    QLabel* stepUnit_;
    QLabel* anywayLabel_;
    ValueCombo* anyway_;
    QLabel* anywayUnit_;
    QCheckBox* write_;
    QLineEdit* path_;
    QToolButton* browse_;
    QCheckBox* hide_;
    QPushButton* delete_;
    QPushButton* close_;
};

// "Or.Track" (216): hiding the orientating track and the track maker's rules (in screen points).
class OrTrackPage : public SettingsPage {
    Q_OBJECT
public:
    struct Parts {
        Track& orientatingTrack;
        RecordingRules& makingRules;
        std::function<void()> resetGuides;
        std::function<void()> markModified;
        std::function<void()> editTrack;     // the settings sheet at its "Track" page
        std::function<void()> soundAndRadius; // the "More options" dialog
    };
    explicit OrTrackPage(Parts parts, QWidget* parent = nullptr);
    bool applyPage() override;

protected:
    void setTexts() override;
    void fill() override;

private:
    Parts parts_;
    QCheckBox* hide_;
    QCheckBox* hideNames_;
    PageSection* making_;
    QLabel* angleLabel_;
    ValueCombo* angle_;
    QLabel* degrees_;
    QLabel* stepLabel_;
    ValueCombo* step_;
    QLabel* stepUnit_;
    QLabel* anywayLabel_;
    ValueCombo* anyway_;
    QLabel* anywayUnit_;
    QPushButton* editTrack_;
    QPushButton* sound_;
    QPushButton* close_;
};

// "General" (211): what the map shows, and the route map's block commands.
class TrackGeneralPage : public SettingsPage {
    Q_OBJECT
public:
    struct Parts {
        RouteMap& map;
        Prompter& prompter;
        std::function<void()> openWaypointsPage;
        std::function<void()> openRouteMap; // none: the button is disabled
        std::function<void()> saveRouteMap;
        std::function<void()> markModified;
    };
    explicit TrackGeneralPage(Parts parts, QWidget* parent = nullptr);
    bool applyPage() override { return true; }

protected:
    void setTexts() override;
    void fill() override {}
    void refresh() override;

private:
    void changed();

    Parts parts_;
    PageSection* waypoints_;
    QPushButton* waypointsButton_;
    QCheckBox* hideWaypoints_;
    QCheckBox* hideWaypointNames_;
    PageSection* tracks_;
    QPushButton* deleteAll_;
    QCheckBox* hideAll_;
    QCheckBox* hideAllNames_;
    PageSection* routeMap_;
    QPushButton* open_;
    QPushButton* save_;
    QCheckBox* accompaniment_;
    QPushButton* close_;
};

// "More options" (217): the tunnel width and the orientating track's approach sound.
class MoreOptionsDialog : public QDialog {
    Q_OBJECT
public:
    MoreOptionsDialog(Track& orientatingTrack, double& tunnelWidth, QWidget* parent = nullptr);
    void accept() override;

private:
    Track& track_;
    double& tunnelWidth_;
    ValueCombo* width_;
    QCheckBox* sound_;
    QLabel* radiusLabel_;
    ValueCombo* radius_;
    QLabel* radiusUnit_;
};

// "Decrease or.track" (218): the factor the orientating track's points are reduced by.
class DecreaseDialog : public QDialog {
    Q_OBJECT
public:
    explicit DecreaseDialog(QWidget* parent = nullptr);
    int factor() const;

private:
    ValueCombo* factor_;
};

} // namespace korv
