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
    BoundedFileRead file =
        BoundedFileRead::read(NativeName::encodeToStd(path), ImageDecoder::kMaxFileBytes);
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

int bandRows(QSize size, qint64 bandPixels) {
    return static_cast<int>(std::clamp<qint64>(bandPixels / size.width(), 1, size.height()));
}

// Band by band: each band is read on its own (the reader skips the rows above it) and turned
// into the depth at once, so only one band exists at full colour.
Result decodeInBands(const QByteArray& bytes, QSize size, int depth, qint64 bandPixels) {
    BandedDepthWriter writer(size, depth);
    if (!writer.ok())
        return {QImage(), Failure::NotDecoded};
    // The memory a band may take grows with the result's: bands at 16 bits are twice as
    // large, and half as many rows are skipped again.
    const int rows = bandRows(size, depth == 4 || depth == 8 ? bandPixels : 2 * bandPixels);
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

// A large picture a reader can only give whole is turned into 16 colours band by band: Qt's
// conversion to a given palette makes a full-colour copy of its own first. (Its conversion to
// RGB 5-6-5 works in place, and the one to 256 colours without a copy.)
Result convertInBands(QImage picture, int depth, qint64 bandPixels) {
    BandedDepthWriter writer(picture.size(), depth);
    if (!writer.ok())
        return {QImage(), Failure::NotDecoded};
    const int rows = bandRows(picture.size(), bandPixels);
    for (int top = 0; top < picture.height(); top += rows) {
        const int height = std::min(rows, picture.height() - top);
        // The band's rows where they are, without a copy.
        const QImage band(picture.constScanLine(top), picture.width(), height,
                          picture.bytesPerLine(), picture.format());
        if (!writer.add(band, top))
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
    QImage picture = reader->read();
    if (depth == 4 && static_cast<qint64>(picture.width()) * picture.height() > bandPixels &&
        picture.format() == QImage::Format_RGB32)
        return convertInBands(std::move(picture), depth, bandPixels);
    QImage shown = ImageDecoder::toDepth(std::move(picture), depth);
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

ImageDecoder::Result ImageDecoder::decodeBytes(const QByteArray& bytes, int depth,
                                               qint64 bandPixels) {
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
