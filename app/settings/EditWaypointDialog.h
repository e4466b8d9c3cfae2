#pragma once

#include "waypoints/WaypointEditor.h"

#include <QDialog>

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korv {

class FileChooser;
class LatLonControl;
class Prompter;
class VoiceControl;

// The "Edit Waypoint" dialog over its model: comment, altitude, symbol, time and date with
// their spin buttons, the latitude/longitude entry and the voice note with a visible voice
// control. The caller opens the model in one of its modes first.
class EditWaypointDialog : public QDialog {
    Q_OBJECT
public:
    // voice may be null: no voice control then.
    EditWaypointDialog(WaypointEditor& editor, Prompter& prompter, FileChooser& chooser, VoiceControl* voice,
                       QWidget* parent = nullptr);
    ~EditWaypointDialog() override;

    void accept() override;
    void reject() override;

    // The entries into the model as they stand (tests and OK).
    void commit();

private:
    void build();
    void setTexts();
    void load();
    void showVoice();
    void openVoice();
    void closeVoice();
    void chooseWav();

    WaypointEditor& editor_;
    Prompter& prompter_;
    FileChooser& chooser_;
    VoiceControl* voice_;
    bool voiceOpen_ = false;
    QLabel* commentLabel_;
    QLineEdit* comment_;
    QLabel* altitudeLabel_;
    QLineEdit* altitude_;
    QLabel* metres_;
    QComboBox* symbol_;
    QGroupBox* timeGroup_;
    QGroupBox* dateGroup_;
    std::array<QLineEdit*, WaypointEditor::FieldCount> fields_{};
    LatLonControl* latLon_;
    QGroupBox* voiceGroup_;
    QWidget* voiceArea_;
    QPushButton* wavButton_;
    QLabel* linkLabel_;
    QLabel* link_;
    QPushButton* defaultButton_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace korv
