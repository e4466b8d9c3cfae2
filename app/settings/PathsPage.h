#pragma once

#include "app/settings/PathsPageModel.h"
#include "app/settings/SettingsPage.h"

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;

namespace korv {

// The Paths page: the folders of the custom logs and of the waypoints, checked at Ok or Apply.
class PathsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit PathsPage(std::unique_ptr<PathsPageModel> model, QWidget* parent = nullptr);

    PathsPageModel& model() { return *model_; }

    bool checkPage() override;
    bool applyPage() override;

protected:
    void setTexts() override;
    void fill() override;

private:
    std::unique_ptr<PathsPageModel> model_;
    QLabel* explanation_;
    QLabel* logsLabel_;
    QLineEdit* logs_;
    QToolButton* logsBrowse_;
    QLabel* waypointsLabel_;
    QLineEdit* waypoints_;
    QToolButton* waypointsBrowse_;
};

} // namespace korv
