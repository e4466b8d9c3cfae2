#pragma once

#include "app/settings/SettingsPage.h"
#include "app/settings/WaypointsPageModel.h"

#include <memory>

class QComboBox;
class QLabel;

namespace korv {

class PointListView;
class VoiceControl;

// The "Waypoints" page: the list of waypoints with open, save, add, edit, delete, whole
// folders, and the proximity sound with its radius.
class WaypointsPage : public SettingsPage {
    Q_OBJECT
public:
    WaypointsPage(std::unique_ptr<WaypointsPageModel> model, VoiceControl* voice, QWidget* parent = nullptr);

    WaypointsPageModel& model() { return *model_; }
    bool applyPage() override { return true; }

protected:
    void setTexts() override;
    void fill() override;
    void refresh() override;

private:
    void fillList();
    void updateEnabling();
    void showSound();
    void edit();
    void add();

    std::unique_ptr<WaypointsPageModel> model_;
    VoiceControl* voice_;
    PointListView* list_;
    QPushButton* close_;
    QPushButton* open_;
    QPushButton* saveAs_;
    QPushButton* add_;
    QPushButton* delete_;
    QPushButton* edit_;
    QPushButton* deleteAll_;
    QPushButton* myDocuments_;
    QPushButton* customFolder_;
    WrappingCheck* sound_;
    QLabel* radiusLabel_;
    QComboBox* radius_;
    QLabel* metres_;
};

} // namespace korv
