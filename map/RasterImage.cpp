#include "map/RasterImage.h"

#include "map/ImageDecoder.h"
#include "map/ImageFileChoice.h"
#include "navdata/RouteMap.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <utility>

namespace korv {

namespace {

// The wait cursor while a large picture decodes, where there is a screen to show it on.
class WaitCursor {
public:
    WaitCursor() : shown_(qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor() {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool shown_;
};

bool readableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

} // namespace

RasterImage::RasterImage(RouteMap& map) : map_(map) {
    map_.setImageReleaseHook([this] { dropBitmap(); });
}

RasterImage::~RasterImage() { map_.setImageReleaseHook({}); }

bool RasterImage::decode(const QString& path, int depth) {
    WaitCursor wait;
    // The new picture replaces the old one only once it is whole: a file that fails keeps the
    // picture the route map's path and calibration still describe.
    QImage decoded = ImageDecoder::decode(path, depth).image;
    if (decoded.isNull())
        return false;
    bitmap_ = std::move(decoded);
    path_ = path;
    return true;
}

bool RasterImage::openForRouteMap(const QString& path, int depth, Prompter& prompter,
                                  FileChooser& chooser) {
    QString opened = path;
    // A folder, a device or a pipe named as the picture counts as missing: decoding it would
    // only end in the wrong message.
    if (!readableFile(opened)) {
        const QString question = StringCatalogue::text(str::ImageFindMissingQuestion).arg(path);
        if (prompter.askYesNo(StringCatalogue::text(str::ProgramCaption), question) !=
            PromptAnswer::Yes)
            return false;
        opened = ImageFileChoice::choose(chooser, prompter, QFileInfo(path).suffix());
        if (opened.isEmpty())
            return false;
    }
    if (!decode(opened, depth)) {
        prompter.warn(StringCatalogue::text(str::ProgramCaption),
                      StringCatalogue::text(str::ImageTooLarge));
        return false;
    }
    map_.imagePath = opened.toStdString();
    dropOutsidePoints();
    return true;
}

void RasterImage::dropOutsidePoints() {
    auto& points = map_.calibration;
    const std::size_t before = points.size();
    for (std::size_t i = points.size(); i-- > 0;) {
        const CalibrationEntry& p = points[i];
        if (p.pixelX < 0 || p.pixelY < 0 || p.pixelX >= width() || p.pixelY >= height())
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The scale came from the points; with one of them gone it must not outlive them.
    if (points.size() != before)
        map_.computeScale();
}

void RasterImage::draw(QPainter& painter, int x, int y, int width, int height, int sourceX,
                       int sourceY, double zoomX, double zoomY) const {
    if (!loaded())
        return;
    if (width == -1 && height == -1 && zoomX == 0.0) {
        painter.drawImage(QPoint(x, y), bitmap_);
        return;
    }
    if (zoomY == 0.0)
        zoomY = zoomX;
    if (!(zoomX > 0.0) || !(zoomY > 0.0) || !std::isfinite(zoomX) || !std::isfinite(zoomY))
        return;
    const double sourceWidth = std::floor(width / zoomX + 0.5);
    const double sourceHeight = std::floor(height / zoomY + 0.5);
    // A zoom far below one would ask for a source larger than any picture; the painter only
    // needs the part that exists.
    const QRect source(sourceX, sourceY, static_cast<int>(std::min(sourceWidth, 1e9)),
                       static_cast<int>(std::min(sourceHeight, 1e9)));
    painter.drawImage(QRect(x, y, width, height), bitmap_, source);
}

void RasterImage::adopt(const RasterImage& other) {
    bitmap_ = other.bitmap_;
    path_ = other.path_;
}

void RasterImage::dropBitmap() {
    bitmap_ = QImage();
    path_.clear();
}

void RasterImage::release() { map_.releaseImage(); }

void RasterImage::setHidden(bool hidden) { map_.hideImage = hidden ? 1 : 0; }

bool RasterImage::hidden() const { return map_.hideImage != 0; }

} // namespace korv
