#pragma once

#include "map/MapTool.h"

#include <QDialog>

#include <functional>
#include <map>

class QAction;
class QToolBar;
struct GPSInfo;

namespace korv {

class MapView;
class Prompter;
class RouteMap;

// The "Ways Viewer" frame: the map and its command bar of eleven buttons that choose the
// stylus tool and the zoom. Shown modally; the map inside lives and goes with it.
class WaysViewerFrame : public QDialog {
    Q_OBJECT
public:
    enum Command {
        TrackProperties = 33110,
        ShowAll = 33112,
        ZoomIn = 33113,
        ZoomOut = 33114,
        Window = 33116,
        Scrolling = 33117,
        Curvimeter = 33118,
        Multicircuit = 33124,
        TrackMaker = 33230,
        Distance = 33119,
        Exit = 33111,
    };
    static constexpr int kDialogId = 196;

    WaysViewerFrame(RouteMap& map, const GPSInfo& fix, QWidget* parent = nullptr,
                    std::function<void()> settingsChanged = {});
    ~WaysViewerFrame() override;

    MapView& view() { return *view_; }
    QToolBar* commandBar() const { return bar_; }
    QAction* action(Command command) const;

    // The track sheet behind "Track properties"; the button stays greyed without it.
    void setTrackSettings(std::function<void()> open);
    // The track maker asks its questions here; its button is greyed without it.
    void setPrompter(Prompter* prompter);

    void run(Command command);
    void applyLanguage();

private:
    void addButton(Command command, int picture, int tip);
    void selectTool(MapTool tool);
    void showToolStates();

    MapView* view_ = nullptr;
    QToolBar* bar_ = nullptr;
    std::map<int, QAction*> actions_;
    std::map<int, int> tips_;
    std::function<void()> trackSettings_;
    Prompter* prompter_ = nullptr;
    bool makerStarted_ = false;
};

} // namespace korv
