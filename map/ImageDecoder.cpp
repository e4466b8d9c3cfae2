#include "map/ImageDecoder.h"

#include "map/BandedDepthWriter.h"
#include "map/PictureFileCheck.h"
#include "map/TwoBitBitmap.h"
#include "platform/BoundedFileRead.h"
#include "platform/NativeName.h"

#include <QBuffer>
#include <QImageReader>

#include <algorithm>
#include <utility>

namespace korv {

namespace {

using Failure = ImageDecoder::Failure;
using Result = ImageDecoder::Result;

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

bool sidesFit(QSize size) {
    return size.width() <= ImageDecoder::kMaxSide && size.height() <= ImageDecoder::kMaxSide;
}

// A reader of the bytes with Qt's own allocation limit replaced by ours: the side limit and
// this bound the memory, and Qt's default would refuse large pictures the user may well want
// at 4 bits.
class PictureReader {
public:
    explicit PictureReader(const QByteArray& bytes) {
        buffer_.setData(bytes);
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        reader_.setDecideFormatFromContent(true);
        reader_.setAllocationLimit(ImageDecoder::kAllocationLimitMiB);
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }

private:
    QBuffer buffer_;
    QImageReader reader_;
};

// Band by band: each band is read on its own (the reader skips the rows above it) and turned
// into the depth at once, so only one band exists at full colour.
Result decodeInBands(const QByteArray& bytes, QSize size, int depth, qint64 bandPixels) {
    BandedDepthWriter writer(size, depth);
    if (!writer.ok())
        return {QImage(), Failure::NotDecoded};
    const int rows = static_cast<int>(std::clamp<qint64>(bandPixels / size.width(), 1, size.height()));
    for (int top = 0; top < size.height(); top += rows) {
        const QRect band(0, top, size.width(), std::min(rows, size.height() - top));
        PictureReader reader(bytes);
        reader->setClipRect(band);
        const QImage part = reader->read();
        if (part.size() != band.size() || !writer.add(part, top))
            return {QImage(), Failure::NotDecoded};
    }
    return {writer.take(), Failure::None};
}

Result decodeWithQt(const QByteArray& bytes, int depth, qint64 bandPixels) {
    PictureReader reader(bytes);
    const QSize size = reader->size();
    if (!size.isValid())
        return {QImage(), Failure::NotDecoded};
    if (!sidesFit(size))
        return {QImage(), Failure::TooLarge};
    if (static_cast<qint64>(size.width()) * size.height() > bandPixels &&
        reader->supportsOption(QImageIOHandler::ClipRect) &&
        reader->imageFormat() == QImage::Format_RGB32)
        return decodeInBands(bytes, size, depth, bandPixels);
    QImage shown = ImageDecoder::toDepth(reader->read(), depth);
    if (shown.isNull())
        return {QImage(), Failure::NotDecoded};
    return {std::move(shown), Failure::None};
}

} // namespace

QImage ImageDecoder::toDepth(QImage picture, int depth) {
    if (picture.isNull())
        return {};
    return BandedDepthWriter::convert(std::move(picture), depth);
}

ImageDecoder::Result ImageDecoder::decode(const QString& path, int depth) {
    QByteArray bytes;
    if (!readPictureFile(path, bytes))
        return {QImage(), Failure::NotOpened};
    return decodeBytes(bytes, depth);
}

ImageDecoder::Result ImageDecoder::decodeBytes(const QByteArray& bytes, int depth, qint64 bandPixels) {
    const PictureFileCheck::Verdict verdict = PictureFileCheck::inspect(bytes);
    if (verdict.claimed.isValid() && !sidesFit(verdict.claimed))
        return {QImage(), Failure::TooLarge};
    if (!verdict.complete)
        return {QImage(), Failure::Incomplete};
    if (!TwoBitBitmap::matches(bytes))
        return decodeWithQt(bytes, depth, bandPixels);
    QImage shown = toDepth(TwoBitBitmap::decode(bytes), depth);
    if (shown.isNull())
        return {QImage(), Failure::NotDecoded};
    return {std::move(shown), Failure::None};
}

} // namespace korv
