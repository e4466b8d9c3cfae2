#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace korv {

// Turns a picture file into the in-memory picture the map draws, at the colour depth the user
// chose: 4 bits (an 8-bit indexed picture limited to the sixteen standard colours), 8 bits (256
// colours) or 16 bits (RGB 5-6-5); 0 stands for the screen's depth, 16. GIF, JPEG, BMP, XBM and
// PNG go through Qt's readers; a bitmap with 2 bits per pixel, whatever its extension, goes to
// our own reader. Pictures wider or taller than 10000 pixels, and files cut short, are refused
// from their headers, before anything of the claimed size is allocated.
class ImageDecoder {
  public:
    static constexpr int kMaxSide = 10000;
    // The largest picture file read at all: a 10000 x 10000 bitmap of 24 bits is 300 MB.
    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
    // What Qt may allocate for one decoded picture, in MiB: the largest picture the side limit
    // admits at 64 bits per pixel (a PNG of 16 bits per channel).
    static constexpr int kAllocationLimitMiB = 763;
    // A full-colour picture of more pixels than this whose reader can read a band of rows
    // (JPEG) is decoded band by band, each of about this many pixels (twice as many at 16
    // bits), straight into the chosen depth: the full-colour picture never exists whole beside
    // the result. Other large pictures are turned into 16 colours so, after decoding.
    static constexpr qint64 kBandPixels = 2LL * 1024 * 1024;

    enum class Failure {
        None,
        NotOpened,  // no regular, readable file within kMaxFileBytes
        TooLarge,   // a header claims a side over kMaxSide
        Incomplete, // the file ends, or its pixels are placed, before what its headers promise
        NotDecoded, // no picture the readers know, or one they could not read
    };
    struct Result {
        QImage image; // null on failure
        Failure failure = Failure::None;
    };

    static Result decode(const QString& path, int depth);
    // The same for a file's bytes already in memory; bandPixels as kBandPixels.
    static Result decodeBytes(const QByteArray& bytes, int depth, qint64 bandPixels = kBandPixels);
    static QImage toDepth(QImage picture, int depth);
};

} // namespace korv
