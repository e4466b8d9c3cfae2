#pragma once

#include "app/settings/DefaultsPageModel.h"
#include "app/settings/SettingsPage.h"

#include <memory>

class QComboBox;
class QLabel;

namespace korv {

// The Defaults page (dialog 177): the rest threshold, travel target and acceleration target
// that counter fields bound from now on receive.
class DefaultsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit DefaultsPage(std::unique_ptr<DefaultsPageModel> model, QWidget* parent = nullptr);

    DefaultsPageModel& model() { return *model_; }

    bool applyPage() override;

protected:
    void setTexts() override;
    void fill() override;

private:
    struct Choice {
        PageSection* group;
        QLabel* label;
        QComboBox* list;
        QLabel* units;
    };
    Choice addChoice(const char* name, const std::vector<int32_t>& values);

    std::unique_ptr<DefaultsPageModel> model_;
    Choice rest_;
    Choice travel_;
    Choice accel_;
};

} // namespace korv
