#pragma once

#include <QIcon>
#include <QImage>

namespace korv {

// The tool bar's pictures, drawn by the program: 17 x 16 design pixels, made at 1x and 2x so
// that they stay crisp on a dense screen.
class ToolBarIcons {
public:
    enum class Picture {
        FullScreen, // a window with an arrow
        Settings,   // tools
        Eraser,
        Pen,
        ChangeLayouts, // a page
        TrackMode,     // "Tr"
        Moon,          // bitmap 164, shown in day mode
        Sun,           // bitmap 163, shown in night mode
        Exit,          // a door
        Switch,        // bitmap 194, 16 x 16: the full-screen switch in the corner
    };
    static constexpr int kWidth = 17;
    static constexpr int kHeight = 16;

    static QImage image(Picture picture, int scale);
    static QIcon icon(Picture picture);
};

} // namespace korv
