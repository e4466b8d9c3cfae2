#pragma once

#include "app/settings/LogsPageModel.h"
#include "app/settings/SettingsPage.h"

#include <QLabel>

#include <array>
#include <memory>

class QCheckBox;
class QLineEdit;

namespace korv {

// A row's caption followed by dots up to the first column of the grid. A caption too long for
// one line wraps instead, without dots; the text itself is never cut.
class DotLeaderLabel : public QLabel {
    Q_OBJECT
public:
    explicit DotLeaderLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool fitsOneLine() const;
};

// The Logs page (dialog 147): one column per CSV log ("Log1" to "Log4"), its period in seconds
// and the ten columns it writes.
class LogsPage : public SettingsPage {
    Q_OBJECT
public:
    explicit LogsPage(std::unique_ptr<LogsPageModel> model, QWidget* parent = nullptr);

    LogsPageModel& model() { return *model_; }

    bool applyPage() override;

protected:
    void setTexts() override;
    void fill() override;

private:
    static constexpr int kLogs = LogsPageModel::kLogs;
    static constexpr int kColumns = LogsPageModel::kColumns;

    std::unique_ptr<LogsPageModel> model_;
    std::array<QLabel*, kLogs> headers_{};
    QLabel* frequencyLabel_ = nullptr;
    std::array<QLineEdit*, kLogs> periods_{};
    std::array<DotLeaderLabel*, kColumns> rowLabels_{};
    std::array<std::array<QCheckBox*, kLogs>, kColumns> boxes_{};
};

} // namespace korv
