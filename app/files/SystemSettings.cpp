/*
 * Builds the four default CSV logs, which differ only in period: 10, 30, 60 and 360.
 */
#include "app/files/SystemSettings.h"

namespace korv {

std::array<CsvLogDefinition, 4> SystemSettings::defaultCsvLogs() {
    std::array<CsvLogDefinition, 4> logs;
    const int32_t periods[] = {10, 30, 60, 360};
    for (std::size_t i = 0; i < logs.size(); ++i)
        logs[i].period = periods[i];
    return logs;
}

} // namespace korv
