#pragma once

#include <QImage>
#include <QString>

namespace korv {

// Turns a picture file into the in-memory picture the map draws, at the colour depth the user
// chose: 4 bits (an 8-bit indexed picture limited to the sixteen standard colours), 8 bits (256
// colours) or 16 bits (RGB 5-6-5); 0 stands for the screen's depth, 16. GIF, JPEG, BMP, XBM and
// PNG go through Qt's readers; a bitmap with 2 bits per pixel, whatever its extension, goes to
// our own reader. Pictures wider or taller than 10000 pixels are refused.
class ImageDecoder {
public:
    static constexpr int kMaxSide = 10000;
    // The largest picture file read at all: a 10000 x 10000 bitmap of 24 bits is 300 MB.
    static constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

    enum class Failure { None, NotOpened, NotDecoded };
    struct Result {
        QImage image; // null on failure
        Failure failure = Failure::None;
    };

    static Result decode(const QString& path, int depth);
    static QImage toDepth(const QImage& picture, int depth);
};

} // namespace korv
