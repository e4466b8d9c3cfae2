#include "map/ImageDecoder.h"

#include "map/TwoBitBitmap.h"
#include "platform/BoundedFileRead.h"
#include "platform/NativeName.h"

#include <QBuffer>
#include <QImageReader>

#include <utility>

namespace korv {

namespace {

// The sixteen colours of a 4-bit display, in the order of the standard palette.
const QList<QRgb>& sixteenColours() {
    static const QList<QRgb> table = {
        qRgb(0x00, 0x00, 0x00), qRgb(0x80, 0x00, 0x00), qRgb(0x00, 0x80, 0x00),
        qRgb(0x80, 0x80, 0x00), qRgb(0x00, 0x00, 0x80), qRgb(0x80, 0x00, 0x80),
        qRgb(0x00, 0x80, 0x80), qRgb(0xC0, 0xC0, 0xC0), qRgb(0x80, 0x80, 0x80),
        qRgb(0xFF, 0x00, 0x00), qRgb(0x00, 0xFF, 0x00), qRgb(0xFF, 0xFF, 0x00),
        qRgb(0x00, 0x00, 0xFF), qRgb(0xFF, 0x00, 0xFF), qRgb(0x00, 0xFF, 0xFF),
        qRgb(0xFF, 0xFF, 0xFF)};
    return table;
}

// A regular file, never more than the cap: a device, a pipe or a folder named as a picture
// is refused without waiting on it, and the bytes taken are those actually there, not the
// size the file system claims.
bool readPictureFile(const QString& path, QByteArray& bytes) {
    BoundedFileRead file = BoundedFileRead::read(NativeName::encodeToStd(path), ImageDecoder::kMaxFileBytes);
    if (!file.ok())
        return false;
    bytes = std::move(file.bytes);
    return true;
}

QImage decodeWithQt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > ImageDecoder::kMaxSide ||
        size.height() > ImageDecoder::kMaxSide)
        return {};
    // The side limit above bounds the memory; Qt's own allocation limit would refuse large
    // pictures the user may well want at 4 bits.
    reader.setAllocationLimit(0);
    return reader.read();
}

} // namespace

QImage ImageDecoder::toDepth(const QImage& picture, int depth) {
    if (picture.isNull())
        return {};
    switch (depth) {
    case 4:
        return picture.convertToFormat(QImage::Format_Indexed8, sixteenColours(),
                                       Qt::ThresholdDither | Qt::AvoidDither);
    case 8:
        return picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    default:
        return picture.convertToFormat(QImage::Format_RGB16);
    }
}

ImageDecoder::Result ImageDecoder::decode(const QString& path, int depth) {
    QByteArray bytes;
    if (!readPictureFile(path, bytes))
        return {QImage(), Failure::NotOpened};
    const QImage picture =
        TwoBitBitmap::matches(bytes) ? TwoBitBitmap::decode(bytes) : decodeWithQt(bytes);
    QImage shown = toDepth(picture, depth);
    if (shown.isNull())
        return {QImage(), Failure::NotDecoded};
    return {std::move(shown), Failure::None};
}

} // namespace korv
