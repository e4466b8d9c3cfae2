#pragma once

#include "map/MapSurface.h"

#include <QRegion>

#include <vector>

// A map surface that writes down what the models ask of it.
struct MapSurfaceRecorder : korv::MapSurface {
    void invalidate(const QRect& rect) override {
        rects.push_back(rect);
        region += rect;
    }
    void invalidateAll() override { ++everything; }
    void updateNow() override { ++updates; }
    void drawStroke(const QLine& step) override { strokes.push_back(step); }
    void beginScroll() override { ++scrolls; }
    void showScrolled(QPoint shift) override { shifts.push_back(shift); }

    void clear() { *this = MapSurfaceRecorder(); }
    // The area asked for, counted in pixels.
    long area() const {
        long pixels = 0;
        for (const QRect& r : region)
            pixels += static_cast<long>(r.width()) * r.height();
        return pixels;
    }

    std::vector<QRect> rects;
    QRegion region;
    int everything = 0;
    int updates = 0;
    std::vector<QLine> strokes;
    int scrolls = 0;
    std::vector<QPoint> shifts;
};
