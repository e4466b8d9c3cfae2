/*
 * Converts between a route map's picture settings and the bytes of an image-set file. Reading goes
 * through a temporary Body, which is copied into the map only after the container and all its
 * fields were accepted. load() adds the step that read() cannot do from bytes alone: finding the
 * picture relative to the file's own folder.
 */
#include "app/files/ImageSetFile.h"

#include "app/files/ArchiveFile.h"
#include "app/files/ArchiveWriter.h"
#include "navdata/UnderlayRecord.h"

#include <QDir>
#include <QFileInfo>

#include <string>

namespace korv {

namespace {

struct Body {
    std::string imagePath;
    int32_t colourDepth = 0;
    UnderlayRecord::Entries entries;
};

bool readBody(ArchiveReader& in, Body& b) {
    if (!in.readTag(ImageSetFile::kTag))
        return false;
    // These results need no check here, because ArchiveReader::read() tests the reader's state
    // after the body and refuses the file if a read failed.
    in.readText(b.imagePath);
    in.readInt32(b.colourDepth);
    return UnderlayRecord::readCalibration(b.entries, in);
}

} // namespace

std::vector<uint8_t> ImageSetFile::write(const RouteMap& map) {
    return ArchiveWriter::write([&](ArchiveWriter& out) {
        out.writeTag(kTag);
        out.writeText(map.imagePath);
        out.writeInt32(map.colourDepth);
        UnderlayRecord::writeCalibration(map.calibration, out);
    });
}

ArchiveResult ImageSetFile::read(std::span<const uint8_t> bytes, RouteMap& map) {
    Body body;
    const ArchiveResult result =
        ArchiveReader::read(bytes, [&](ArchiveReader& in) { return readBody(in, body); });
    if (result != ArchiveResult::Ok)
        return result;
    // Nothing before this point touches the map, so the returns above leave the current picture in
    // use.
    map.releaseImage();
    map.imagePath = body.imagePath;
    map.colourDepth = UnderlayRecord::colourDepth(body.colourDepth);
    UnderlayRecord::applyCalibration(body.entries, map);
    return ArchiveResult::Ok;
}

bool ImageSetFile::save(const QString& path, const RouteMap& map, QString* reason) {
    return ArchiveFile::save(path, write(map), reason);
}

ArchiveResult ImageSetFile::load(const QString& path, RouteMap& map) {
    std::vector<uint8_t> bytes;
    if (ArchiveFile::load(path, bytes) != ArchiveFile::LoadStatus::Read)
        return ArchiveResult::Refused;
    const ArchiveResult result = read(bytes, map);
    const QString picture = QString::fromStdString(map.imagePath);
    // A set at /maps/a.uim naming "b.bmp" ends up with /maps/b.bmp. An empty path stays empty
    // instead of turning into the folder, and a leading backslash is tested separately because Qt
    // on Unix counts such a path as relative. After a refusal the map still holds its old path,
    // hence the check for Ok.
    if (result == ArchiveResult::Ok && !picture.isEmpty() && QDir::isRelativePath(picture) &&
        !picture.startsWith(QLatin1Char('\\')))
        map.imagePath = QFileInfo(path).absoluteDir().filePath(picture).toStdString();
    return result;
}

} // namespace korv
