/*
 * Carries out picture commands on the route map and raster image it refers to, and reports back
 * through optional callbacks. Image sets are chosen in a file dialog, checked, then read into or
 * written from the map. Failures in opening or saving a set are shown through the prompter and
 * returned as false, while a cancelled dialog returns false silently.
 */
#include "app/settings/ImagePageModel.h"

#include "app/files/ImageSetFile.h"
#include "app/settings/PageMessage.h"
#include "map/RasterImage.h"
#include "map/RememberedPicture.h"
#include "navdata/RouteMap.h"
#include "platform/FileChooser.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QFileInfo>

namespace korv {

namespace {

FileRequest imageSetRequest(const QString& proposed, bool save) {
    FileRequest request;
    request.filter = StringCatalogue::text(str::ImageSetFilter);
    request.defaultExtension = QStringLiteral("uim");
    request.proposedPath = proposed;
    request.confirmOverwrite = save;
    return request;
}

} // namespace

bool ImagePageModel::loaded() const { return p_.image.loaded(); }

bool ImagePageModel::hidden() const { return p_.map.hideImage != 0; }

QString ImagePageModel::shownPath() const {
    return loaded() ? QString::fromStdString(p_.map.imagePath) : QString();
}

// Redraws first and then marks the data as modified; either callback may be empty.
void ImagePageModel::changed(bool fitAll) {
    if (p_.mapChanged)
        p_.mapChanged(fitAll);
    if (p_.markModified)
        p_.markModified();
}

void ImagePageModel::openNewImage() {
    if (!p_.calibrate)
        return;
    p_.calibrate(true);
    if (p_.markModified)
        p_.markModified();
}

void ImagePageModel::imageProperties() {
    // Tested here as well as on the page, so a direct call without a window or picture does
    // nothing.
    if (!p_.calibrate || !loaded())
        return;
    p_.calibrate(false);
    if (p_.markModified)
        p_.markModified();
}

void ImagePageModel::releaseImage() {
    p_.image.release();
    changed(false);
}

void ImagePageModel::setHidden(bool hidden) {
    p_.image.setHidden(hidden);
    changed(false);
}

bool ImagePageModel::openImageSet() {
    const QString path =
        p_.chooser.chooseOpen(imageSetRequest(QString::fromStdString(p_.map.blockFolder), false));
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    // The dialog's filter does not bind the user, so the file is checked again. "MAP.UIM" passes;
    // "map.uim.bak" has the suffix "bak" and is refused.
    if (!file.isFile() || file.suffix().compare(QStringLiteral("uim"), Qt::CaseInsensitive) != 0) {
        PageMessage::warn(p_.prompter, StringCatalogue::text(str::NavFileCantOpen).arg(path));
        return false;
    }
    if (ImageSetFile::load(path, p_.map) != ArchiveResult::Ok) {
        PageMessage::warn(p_.prompter, str::BlockImageSetNotOpened);
        return false;
    }
    // Despite its name this holds the full path of the set file, which the next open or save
    // dialog proposes.
    p_.map.blockFolder = path.toStdString();
    // The load has filled the map's data only; the picture itself is opened from it here, before
    // the map is redrawn.
    RememberedPicture::reopen(p_.map, p_.image, p_.prompter, p_.chooser);
    changed(true);
    return true;
}

bool ImagePageModel::saveImageSet() {
    if (!loaded())
        return false;
    // myDocuments already ends with a separator, so the file name is appended directly.
    const QString proposed = p_.map.blockFolder.empty() ? p_.myDocuments + QStringLiteral("image.uim")
                                                         : QString::fromStdString(p_.map.blockFolder);
    const QString path = p_.chooser.chooseSave(imageSetRequest(proposed, true));
    if (path.isEmpty())
        return false;
    if (!ImageSetFile::save(path, p_.map)) {
        PageMessage::warn(p_.prompter, str::BlockImageSetNotSaved);
        return false;
    }
    p_.map.blockFolder = path.toStdString();
    return true;
}

} // namespace korv
