#pragma once

#include "app/window/KorvantixApp.h"

#include <QString>
#include <QStringList>

namespace korv {

// The korvantix command line:
//   korvantix [--replay FILE.nm] [--size WxH] [--screenshot FILE.png [--after SECONDS]]
//             [--language en|ru] [--night] [--maximized] [--map] [--or-track FILE]
//             [--waypoints FILE] [--image-set FILE.uim] [--show-current-track]
//             [--image-viewer] [LAYOUT.fl]
//   korvantix --help | --version
// Errors are texts in the current language, one line each, for the terminal.
class CommandLine {
public:
    KorvantixApp::StartOptions start;
    QString screenshotPath;
    double afterSeconds = 0.0;
    bool help = false;
    bool version = false;
    // The "Image Viewer" on the image set's picture at start; with a screenshot, drawn instead.
    bool imageViewer = false;
    QString error;
    QString helpText;
    // "Tarnwhelm Korvantix 2.0.30", as the About page says it.
    QString versionText;

    static constexpr int kMinSide = 80;
    static constexpr int kMaxSide = 4000;
    static constexpr double kMaxAfter = 86400.0;

    // The arguments of main, the program's name first; a file name that is not UTF-8 keeps
    // its bytes (NativeName), which QCoreApplication::arguments() would replace.
    static QStringList arguments(int argc, char** argv);
    static CommandLine parse(const QStringList& arguments);
    // Replay seconds as timer ticks of 250 ms.
    int screenshotTicks() const;
};

} // namespace korv
