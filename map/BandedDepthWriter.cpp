/*
 * Converts full-colour bands one after another into a single low-depth picture, so the full-colour
 * whole need not be held at once. Depths 4 and 16 convert each band and copy its rows. Depth 8
 * collects own colours in a table and an index that grow together, and switches once, for good, to
 * the colour cube when the table is full. Bands must therefore arrive from the top down, without
 * gaps.
 */
#include "map/BandedDepthWriter.h"

#include <cstring>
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

constexpr int kOwnColoursAtMost = 256;

QImage toCube(const QImage& picture) {
    // Qt keeps a picture's own colours unless asked to prefer dithering; with threshold
    // "dithering" that is plain rounding to its colour cube, pixel by pixel.
    return picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::PreferDither);
}

} // namespace

QImage BandedDepthWriter::convert(QImage picture, int depth) {
    switch (depth) {
    case 4:
        return std::move(picture).convertToFormat(QImage::Format_Indexed8, sixteenColours(),
                                                  Qt::ThresholdDither | Qt::AvoidDither);
    case 8:
        return std::move(picture).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    default:
        return std::move(picture).convertToFormat(QImage::Format_RGB16);
    }
}

BandedDepthWriter::BandedDepthWriter(QSize size, int depth)
    : depth_(depth),
      picture_(size, depth == 4 || depth == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB16) {
    if (depth_ == 4)
        picture_.setColorTable(sixteenColours());
}

bool BandedDepthWriter::add(const QImage& band, int top) {
    // Comparing the height with the rows left below top avoids a sum that could overflow.
    if (!ok() || band.format() != QImage::Format_RGB32 || band.width() != picture_.width() ||
        top < 0 || band.height() > picture_.height() - top)
        return false;
    if (depth_ != 8)
        copyRows(convert(band, depth_), top);
    else if (cube_)
        copyRows(toCube(band), top);
    else
        addOwnColours(band, top);
    return true;
}

void BandedDepthWriter::addOwnColours(const QImage& band, int top) {
    for (int y = 0; y < band.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        uchar* out = picture_.scanLine(top + y);
        for (int x = 0; x < band.width(); ++x) {
            // The top byte of an RGB32 pixel carries no colour, so it is forced to opaque to keep
            // equal colours from being counted twice.
            const QRgb colour = in[x] | 0xFF000000u;
            auto found = ownIndex_.constFind(colour);
            if (found == ownIndex_.cend()) {
                // Colour 257 may turn up in the middle of a band. Only the rows above the band are
                // remapped; the band itself is converted again in full from its source, which
                // overwrites any rows already written with own indices.
                if (ownColours_.size() == kOwnColoursAtMost) {
                    moveToCube(top);
                    copyRows(toCube(band), top);
                    return;
                }
                // The size before the append is the new colour's place in the table: the first
                // colour gets 0, the last possible one 255.
                found = ownIndex_.insert(colour, static_cast<int>(ownColours_.size()));
                ownColours_.append(colour);
            }
            out[x] = static_cast<uchar>(*found);
        }
    }
    // New colours are only appended, so the indices in earlier rows keep their meaning under the
    // longer table.
    picture_.setColorTable(ownColours_);
}

void BandedDepthWriter::moveToCube(int rows) {
    cube_ = true;
    // The rows written so far hold only own colours: where each of them lands in the cube.
    QImage own(static_cast<int>(ownColours_.size()), 1, QImage::Format_RGB32);
    for (int i = 0; i < own.width(); ++i)
        own.setPixel(i, 0, ownColours_[i]);
    // Rounding works on each pixel alone, so a one-row picture of the own colours yields the
    // old-to-new index map: a pixel holding 3 takes the cube index found at position 3.
    const QImage landed = toCube(own);
    picture_.setColorTable(landed.colorTable());
    const uchar* to = landed.constScanLine(0);
    for (int y = 0; y < rows; ++y) {
        uchar* row = picture_.scanLine(y);
        for (int x = 0; x < picture_.width(); ++x)
            row[x] = to[row[x]];
    }
    ownIndex_.clear();
    ownColours_.clear();
}

void BandedDepthWriter::copyRows(const QImage& converted, int top) {
    // RGB16 pictures have no colour table; indexed ones take the table their new indices refer to.
    if (picture_.format() == QImage::Format_Indexed8)
        picture_.setColorTable(converted.colorTable());
    // Row strides include padding, so the smaller one keeps the copy inside both rows.
    const qsizetype bytes = std::min(converted.bytesPerLine(), picture_.bytesPerLine());
    for (int y = 0; y < converted.height(); ++y)
        std::memcpy(picture_.scanLine(top + y), converted.constScanLine(y),
                    static_cast<size_t>(bytes));
}

QImage BandedDepthWriter::take() {
    // A null picture stays behind, so ok turns false and further bands are refused.
    return std::exchange(picture_, QImage());
}

} // namespace korv
