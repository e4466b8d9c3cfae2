#pragma once

#include "app/settings/GeneralPageModel.h"
#include "app/settings/SettingsPage.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korv {

// The General page: receiver port and baud rate (or the address of a network receiver), language, day or night, "Reset GPS Data"
// and the way to the NMEA page. The work is the model's; the page shows and forwards.
class GeneralPage : public SettingsPage {
    Q_OBJECT
public:
    explicit GeneralPage(std::unique_ptr<GeneralPageModel> model, QWidget* parent = nullptr);

    GeneralPageModel& model() { return *model_; }

    bool applyPage() override;
    void cancelPage() override;

protected:
    void setTexts() override;
    void fill() override;

private:
    void showEnabling();

    std::unique_ptr<GeneralPageModel> model_;
    PageSection* portGroup_;
    QLabel* portLabel_;
    QComboBox* port_;
    QLabel* baudLabel_;
    QComboBox* baud_;
    QLabel* addressLabel_;
    QLineEdit* address_;
    QPushButton* nmFile_;
    QLabel* portProblem_;
    PageSection* languageGroup_;
    QRadioButton* english_;
    QRadioButton* russian_;
    PageSection* modeGroup_;
    QRadioButton* day_;
    QRadioButton* night_;
    PageSection* unitsGroup_;
    QComboBox* units_;
    QPushButton* reset_;
    bool filling_ = false;
};

} // namespace korv
