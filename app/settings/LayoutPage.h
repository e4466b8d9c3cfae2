#pragma once

#include "app/settings/LayoutPageModel.h"
#include "app/settings/SettingsPage.h"

#include <QKeySequence>

#include <memory>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;

namespace korv {

// The Layout page (dialog 170): layout files and settings files, whose buttons act at once,
// the reset-confirmation switch and the hidden field-editing switch.
class LayoutPage : public SettingsPage {
    Q_OBJECT
public:
    explicit LayoutPage(std::unique_ptr<LayoutPageModel> model, QWidget* parent = nullptr);

    LayoutPageModel& model() { return *model_; }

    bool applyPage() override;

protected:
    void setTexts() override;
    void fill() override;

private:
    struct Command {
        const char* name;
        int textId;
        void (LayoutPageModel::*run)();
        QKeyCombination keys = QKeyCombination(Qt::Key(0)); // none
    };
    PageSection* addFileGroup(const Command (&commands)[4]);

    std::unique_ptr<LayoutPageModel> model_;
    PageSection* flGroup_;
    PageSection* setGroup_;
    std::vector<std::pair<QPushButton*, int>> buttons_; // with their texts
    WrappingCheck* confirm_;
    QLabel* explanation_;
    WrappingCheck* editing_;
};

} // namespace korv
