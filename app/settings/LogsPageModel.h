#pragma once

#include "recording/CsvLogDefinition.h"

#include <QString>

#include <array>
#include <functional>

namespace korv {

class Prompter;

// The Logs page (dialog 147) without its window: each of the four CSV logs' period and its ten
// column switches, copied from the logs when the page is made and back at Ok or Apply. The
// files are not opened again: the logs write what the page chose from their next line on.
class LogsPageModel {
public:
    // The page's rows of check boxes, top to bottom.
    enum Column { Speed, Coords, Dop, Altitude, Course, Time, Date, Status, SatsInView, SatsInUse, kColumns };
    static constexpr int kLogs = 4;
    static constexpr int32_t kLongestPeriod = 1000000;

    LogsPageModel(CsvLogDefinitions& logs, Prompter& prompter, std::function<void()> markModified);

    // The text id of a row's label.
    static int labelId(Column column);

    void show();
    QString periodText(int log) const { return periods_[static_cast<std::size_t>(log)]; }
    void setPeriodText(int log, const QString& text) { periods_[static_cast<std::size_t>(log)] = text; }
    bool column(int log, Column column) const;
    void setColumn(int log, Column column, bool on);

    // Ok or Apply: -1 when stored; else the first log whose period is no whole number from 0
    // to 1000000, after the message, and nothing is stored.
    int accept();

private:
    CsvLogDefinitions& logs_;
    Prompter& prompter_;
    std::function<void()> markModified_;
    CsvLogDefinitions shown_;
    std::array<QString, kLogs> periods_;
};

} // namespace korv
