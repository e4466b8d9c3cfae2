#pragma once

#include <span>

namespace korv {

// One text of the catalogue in both languages, UTF-8.
struct StringRow {
    int id;
    const char* english;
    const char* russian;
};

// Every row of the catalogue, in no particular order; ids are unique.
std::span<const StringRow> stringRows();

// The rows of one area of the program, each kept in a file of its own (resources/<Area>Strings.cpp).
std::span<const StringRow> baseRows();
std::span<const StringRow> dashboardRows();
std::span<const StringRow> counterRows();
std::span<const StringRow> settingsFileRows();
std::span<const StringRow> windowRows();
std::span<const StringRow> editingRows();
std::span<const StringRow> settingsPageRows();
std::span<const StringRow> recordingRows();
std::span<const StringRow> rasterRows();
std::span<const StringRow> waypointRows();
std::span<const StringRow> navFileRows();
std::span<const StringRow> mapRows();
std::span<const StringRow> imagePageRows();


} // namespace korv
