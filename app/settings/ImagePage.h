#pragma once

#include "app/settings/ImagePageModel.h"
#include "app/settings/SettingsPage.h"

#include <memory>

class QCheckBox;
class QLabel;

namespace korv {

// "Image" (214) of the track sheet: the picture under the map, its calibration, hiding, and
// its image set. The commands act at once; the sheet's Ok has nothing left to store.
class ImagePage : public SettingsPage {
    Q_OBJECT
public:
    explicit ImagePage(std::unique_ptr<ImagePageModel> model, QWidget* parent = nullptr);
    ImagePageModel& model() { return *model_; }
    bool applyPage() override { return true; }

protected:
    void setTexts() override;
    void fill() override {}
    void refresh() override;

private:
    std::unique_ptr<ImagePageModel> model_;
    QPushButton* openNew_;
    QPushButton* release_;
    QPushButton* properties_;
    QCheckBox* hide_;
    QPushButton* openSet_;
    QPushButton* saveSet_;
    PageSection* pathGroup_;
    QLabel* path_;
    QPushButton* close_;
};

} // namespace korv
