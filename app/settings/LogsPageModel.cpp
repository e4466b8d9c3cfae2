/*
 * Edits a private copy of the log definitions, with the switches in the copy itself and the
 * periods as raw text, so that a half-typed number can be held. accept() parses every period
 * before it writes anything back, which makes storing all or nothing. The Column enum indexes both
 * the label ids and the flag table, so all three must keep the same order.
 */
#include "app/settings/LogsPageModel.h"

#include "app/settings/PageMessage.h"
#include "resources/StringId.h"

namespace korv {

LogsPageModel::LogsPageModel(CsvLogDefinitions& logs, Prompter& prompter, std::function<void()> markModified)
    : logs_(logs), prompter_(prompter), markModified_(std::move(markModified)) {
    show();
}

int LogsPageModel::labelId(Column column) {
    static constexpr int kIds[kColumns] = {str::LogsSpeed,  str::LogsCoords, str::LogsDop,
                                           str::LogsAltitude, str::LogsCourse, str::LogsTime,
                                           str::LogsDate,   str::LogsStatus, str::LogsSatsInView,
                                           str::LogsSatsInUse};
    return kIds[column];
}

namespace {

// Pointers to members let column() and setColumn() reach a flag by its row number: Altitude is 3
// and picks the fourth entry.
constexpr int32_t CsvLogDefinition::*kFlags[LogsPageModel::kColumns] = {
    &CsvLogDefinition::speed,  &CsvLogDefinition::coords, &CsvLogDefinition::dop,
    &CsvLogDefinition::altitude, &CsvLogDefinition::course, &CsvLogDefinition::time,
    &CsvLogDefinition::date,   &CsvLogDefinition::status, &CsvLogDefinition::satsInView,
    &CsvLogDefinition::satsInUse};

} // namespace

void LogsPageModel::show() {
    shown_ = logs_;
    for (int i = 0; i < kLogs; ++i)
        periods_[static_cast<std::size_t>(i)] = QString::number(shown_[static_cast<std::size_t>(i)].period);
}

bool LogsPageModel::column(int log, Column c) const {
    return shown_[static_cast<std::size_t>(log)].*kFlags[c] != 0;
}

void LogsPageModel::setColumn(int log, Column c, bool on) {
    shown_[static_cast<std::size_t>(log)].*kFlags[c] = on ? 1 : 0;
}

int LogsPageModel::accept() {
    CsvLogDefinitions chosen = shown_;
    for (int i = 0; i < kLogs; ++i) {
        bool ok = false;
        // Spaces around the number are allowed, so " 15 " gives 15; an empty text or "1.5" leaves
        // ok false.
        const int period = periods_[static_cast<std::size_t>(i)].trimmed().toInt(&ok);
        if (!ok || period < 0 || period > kLongestPeriod) {
            PageMessage::warn(prompter_, str::LogsPeriodRefused);
            return i;
        }
        chosen[static_cast<std::size_t>(i)].period = period;
    }
    // Reached only when every period has passed.
    logs_ = chosen;
    shown_ = chosen;
    if (markModified_)
        markModified_();
    return -1;
}

} // namespace korv
