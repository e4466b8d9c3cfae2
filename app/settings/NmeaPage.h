#pragma once

#include "app/settings/NmeaPageModel.h"
#include "app/settings/SettingsPage.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace korv {

// The NMEA page: the replay of a log file and the recording of the receiver's stream. Every
// control acts at once; the page shows what the receiver is doing after each.
class NmeaPage : public SettingsPage {
    Q_OBJECT
public:
    explicit NmeaPage(std::unique_ptr<NmeaPageModel> model, QWidget* parent = nullptr);

    NmeaPageModel& model() { return *model_; }
    // Shows the model's state in the controls.
    void showState();

    bool applyPage() override { return true; }
    // While shown, the page follows the receiver (a replay that ends, a port that goes).
    static constexpr int kFollowMs = 500;

protected:
    void setTexts() override;
    void fill() override;
    void refresh() override;
    void hideEvent(QHideEvent* e) override;

private:
    std::unique_ptr<NmeaPageModel> model_;
    PageSection* readGroup_;
    QLabel* readLabel_;
    QLabel* readPath_;
    QPushButton* readSelect_;
    QPushButton* start_;
    QPushButton* stop_;
    QCheckBox* reverse_;
    QCheckBox* loop_;
    QLabel* rateLabel_;
    QComboBox* rate_;
    QLabel* timesMore_;
    PageSection* writeGroup_;
    QLabel* writeLabel_;
    QLabel* writePath_;
    QPushButton* writeSelect_;
    QCheckBox* onOff_;
    QTimer* follow_;
};

} // namespace korv
