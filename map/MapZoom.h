#pragma once

#include <array>
#include <optional>

namespace korv {

// The map's zoom steps in pixels per km. With the 40-pixel scale bar they read 100 km, 75 km,
// 50 km, 25 km, 10 km, 7.5 km, 5 km, 2.5 km, 1 km, 750 m, 500 m, 250 m, 100 m, 50 m and 25 m.
// The index follows the scale the steps set; a scale off the table (after fit all or a zoom
// window) steps to the nearest entry beyond it.
class MapZoom {
public:
    static constexpr std::array<double, 15> kTable = {
        0.4, 8.0 / 15.0, 0.8, 1.6, 4.0, 16.0 / 3.0, 8.0, 16.0, 40.0, 160.0 / 3.0,
        80.0, 160.0, 400.0, 800.0, 1600.0};

    int index = 1;

    // The scale to set, or nothing when the map is at its end.
    std::optional<double> zoomIn(double scale);
    std::optional<double> zoomOut(double scale);
};

} // namespace korv
