#pragma once

#include <QImage>
#include <QString>

class QPainter;

namespace korv {

class FileChooser;
class Prompter;
class RouteMap;

// The one picture laid under the map. It belongs with the route map, which keeps its path,
// colour depth, hidden flag and calibration; releasing the route map's picture drops the
// decoded bitmap here.
class RasterImage {
public:
    explicit RasterImage(RouteMap& map);
    ~RasterImage();
    RasterImage(const RasterImage&) = delete;
    RasterImage& operator=(const RasterImage&) = delete;

    bool loaded() const { return !bitmap_.isNull(); }
    int width() const { return bitmap_.width(); }
    int height() const { return bitmap_.height(); }
    const QImage& bitmap() const { return bitmap_; }
    // The file the bitmap was decoded from; empty while none is loaded.
    const QString& path() const { return path_; }

    // Replaces the bitmap with the file's picture at the depth; a file that cannot be read or
    // decoded leaves the bitmap as it was and returns false.
    bool decode(const QString& path, int depth);

    // Opens the picture the map lies on. A path with no readable file behind it asks whether
    // to find it; a picture that cannot be decoded is reported; calibration points outside the
    // picture are dropped and the scale recomputed from those left. The route map's path
    // becomes the file actually opened; a failure leaves the path and the picture as they were.
    bool openForRouteMap(const QString& path, int depth, Prompter& prompter,
                         FileChooser& chooser);

    // Zoom is screen pixels per picture pixel. A destination of -1 x -1 with zoom x 0 copies
    // the whole picture 1:1 to (x, y); otherwise the source rectangle at (sourceX, sourceY),
    // as large as the destination divided by the zoom, is stretched over the destination. A
    // zoom y of 0 takes zoom x.
    void draw(QPainter& painter, int x, int y, int width, int height, int sourceX, int sourceY,
              double zoomX, double zoomY) const;

    // Takes the other picture's bitmap (shared, not copied) and the file it came from.
    void adopt(const RasterImage& other);
    // Drops the bitmap only; the route map keeps the picture's path.
    void dropBitmap();
    // Drops the bitmap and forgets the route map's picture path and block folder.
    void release();
    void setHidden(bool hidden);
    bool hidden() const;

private:
    void dropOutsidePoints();

    RouteMap& map_;
    QImage bitmap_;
    QString path_;
};

} // namespace korv
