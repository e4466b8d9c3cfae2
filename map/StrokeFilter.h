#pragma once

#include <optional>
#include <vector>

namespace korv {

// The track maker's thinning of a stylus stroke into orientating-track points, in screen
// pixels: a point is looked at only every step pixels, and kept when the stroke has run
// anyway pixels since the last kept point or turns there by more than the rules' angle.
class StrokeFilter {
public:
    struct Pixel {
        int x = 0;
        int y = 0;
        bool operator==(const Pixel&) const = default;
    };
    // Left and top inside, right and bottom outside.
    struct Area {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool contains(Pixel p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    };
    struct Rules {
        double step = 10.0;   // pixels
        double anyway = 50.0; // pixels
        // k|k| with k = cos(180 deg - angle); a straight stroke gives -1.
        double turnThreshold = -0.9330127018922194; // 15 degrees
        Area client;
    };
    struct Result {
        std::vector<Pixel> accepted;
        // Carried into the next stroke.
        std::optional<Pixel> lastAccepted;
    };

    static double turnThresholdFor(double angleDegrees);
    // The turn at b from a to c as c|c| of the cosine between b->a and b->c, clamped to -1..1;
    // -2 when a leg has no length.
    static double turnMeasure(Pixel a, Pixel b, Pixel c);

    static Result filter(const std::vector<Pixel>& stroke, const Rules& rules,
                         std::optional<Pixel> lastAccepted);
};

} // namespace korv
