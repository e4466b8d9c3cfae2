/*
 * Joins the rows of the separate areas into one vector on the first call and returns a view of it
 * on each call. The vector is never changed afterwards, which keeps row pointers taken from the
 * view valid.
 */
#include "resources/StringRow.h"

#include <vector>

namespace korv {

std::span<const StringRow> stringRows() {
    static const std::vector<StringRow> all = [] {
        std::vector<StringRow> rows;
        for (std::span<const StringRow> area : {
            baseRows(),
            dashboardRows(),
            counterRows(),
            settingsFileRows(),
            windowRows(),
            editingRows(),
            settingsPageRows(),
            recordingRows(),
            rasterRows(),
            waypointRows(),
            navFileRows(),
            mapRows(),
            imagePageRows(),
         })
            rows.insert(rows.end(), area.begin(), area.end());
        return rows;
    }();
    return all;
}

} // namespace korv
