#pragma once

#include "app/settings/SettingsPage.h"
#include "waypoints/TrackList.h"

#include <functional>

class QCheckBox;

namespace korv {

class FileChooser;
class PointListView;
class Prompter;
class RouteMap;
class RouteMapFileActions;

// The "Tracks" page of the track sheet: the loaded tracks with open, delete, rename, hide and
// save. Its changes act on the route map at once.
class TracksPage : public SettingsPage {
    Q_OBJECT
public:
    struct Parts {
        RouteMap& map;
        RouteMapFileActions& files;
        Prompter& prompter;
        FileChooser& chooser;
        std::function<int32_t()> fixTime;
        // The new name for a track, or a null text when the user cancelled.
        std::function<QString(const QString& name)> askName;
    };

    explicit TracksPage(Parts parts, QWidget* parent = nullptr);

    bool applyPage() override { return true; }
    // "Edit track name" (204) over the page.
    static QString askTrackName(QWidget* parent, const QString& name);

protected:
    void setTexts() override;
    void fill() override {}
    void refresh() override { fillList(); }

private:
    void fillList();
    void updateEnabling();
    int selectedRow() const;
    void rewriteRow(int row);

    Parts parts_;
    TrackList tracks_;
    PointListView* list_;
    QPushButton* close_;
    QPushButton* open_;
    QPushButton* deleteAll_;
    PageSection* selected_;
    QPushButton* delete_;
    QPushButton* edit_;
    QPushButton* saveAs_;
    QCheckBox* hideTrack_;
    QCheckBox* hideName_;
};

} // namespace korv
