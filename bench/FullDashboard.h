/*
 * Gives the first 21 fields of a dashboard model their meanings and places, then has the canvas
 * render everything, so that a benchmark starts from a filled dashboard. The model's pool must
 * already hold at least 21 fields.
 */
#pragma once

// The 3 x 7 dashboard the window benchmarks draw: 21 fields of the meanings that change
// with every fix, compasses and a waypoint included, drawn once whole.

#include "app/core/DashboardModel.h"
#include "app/dashboardview/DashboardCanvas.h"
#include "dashboard/FieldCommands.h"
#include "dashboard/MeaningId.h"

#include <cstddef>
#include <cstdint>

namespace korvbench {

inline void bindFullDashboard(korv::DashboardModel& model, korv::DashboardCanvas& canvas) {
    using korv::MeaningId;
    const int32_t meanings[21] = {
        MeaningId::Speed,      MeaningId::Altitude,     MeaningId::Course,       MeaningId::Dop,
        MeaningId::Longitude,  MeaningId::Latitude,     MeaningId::GpsTime,      MeaningId::GpsDate,
        MeaningId::Status,     MeaningId::SatsInView,   MeaningId::SatsInUse,    MeaningId::AverageSpeed,
        MeaningId::Odometer,   MeaningId::CourseText,   MeaningId::Variometer,   MeaningId::Compass,
        MeaningId::Coordinates, MeaningId::MaxSpeed,    MeaningId::CourseCompass, MeaningId::FlatCompass,
        MeaningId::Waypoint,
    };
    for (std::size_t i = 0; i < 21; ++i) {
        // Fields fill the grid row by row in the order of the table, each cell 80 wide and 45
        // high. For i = 5, c is 2 and r is 1, so Latitude gets the rectangle 160, 45, 240, 90; the
        // last field ends at 240, 315.
        const auto c = static_cast<int32_t>(i % 3);
        const auto r = static_cast<int32_t>(i / 3);
        model.pool().bind(model.pool().field(i), meanings[i],
                          korv::Rect{c * 80, r * 45, c * 80 + 80, r * 45 + 45}, nullptr,
                          korv::Field::kNormal, korv::FieldCommands::kNoTapAction);
    }
    canvas.renderAll();
}

} // namespace korvbench
