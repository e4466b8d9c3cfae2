#pragma once

#include <QString>

#include <functional>

namespace korv {

class FileChooser;
class Prompter;
class RasterImage;
class RouteMap;

// The "Image" page's work: the picture under the map opened through the calibration window,
// released, hidden, and kept or read as an image set (*.uim). Every command takes effect at
// once; the page only shows what this says.
class ImagePageModel {
public:
    struct Parts {
        RouteMap& map;
        RasterImage& image;
        Prompter& prompter;
        FileChooser& chooser;
        // The user's documents folder, ending with its separator: where a first image set goes.
        QString myDocuments;
        // The calibration window, for a new picture or on the current one; none: the two
        // commands are disabled.
        std::function<void(bool newPicture)> calibrate;
        // The map shows the picture's change; after an image set it fits everything in view.
        std::function<void(bool fitAll)> mapChanged;
        std::function<void()> markModified;
    };

    explicit ImagePageModel(Parts parts) : p_(std::move(parts)) {}

    bool loaded() const;
    bool hidden() const;
    bool canCalibrate() const { return static_cast<bool>(p_.calibrate); }
    // The picture's file while one is loaded, else nothing.
    QString shownPath() const;

    void openNewImage();
    void releaseImage();
    void imageProperties();
    void setHidden(bool hidden);
    // The file dialog and the reading; false when nothing was read (a message said why, or
    // the dialog was cancelled) and the route map is as it was.
    bool openImageSet();
    // Only with a picture loaded; false when cancelled or not written (a message said so).
    bool saveImageSet();

private:
    void changed(bool fitAll);

    Parts p_;
};

} // namespace korv
