// Feeds arbitrary bytes to the reader of 2-bit bitmaps and to the check of picture headers
// that runs before every decoder, and checks what must hold for any input: bytes that are no
// 2-bit bitmap give no picture; a picture is an indexed one within the side limit, of four
// colours, every pixel one of them, its rows were all in the file, and the header check finds
// it whole at that size; it turns into each colour depth the user can choose at its size.

#include "map/ImageDecoder.h"
#include "map/PictureFileCheck.h"
#include "map/TwoBitBitmap.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace korv;
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const PictureFileCheck::Verdict verdict = PictureFileCheck::inspect(bytes);
    const QImage image = TwoBitBitmap::decode(bytes);
    if (image.isNull())
        return 0;
    require(TwoBitBitmap::matches(bytes));
    require(verdict.complete && verdict.claimed == image.size());
    require(image.format() == QImage::Format_Indexed8);
    require(image.width() >= 1 && image.width() <= TwoBitBitmap::kMaxSide);
    require(image.height() >= 1 && image.height() <= TwoBitBitmap::kMaxSide);
    require(image.colorCount() == 4);
    // Each row of the file takes whole 32-bit words of 2-bit pixels.
    const qint64 stride = (static_cast<qint64>(image.width()) * 2 + 31) / 32 * 4;
    require(stride * image.height() <= static_cast<qint64>(size));
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            require(row[x] < 4);
    }
    for (int depth : {4, 8, 16})
        require(ImageDecoder::toDepth(image, depth).size() == image.size());
    return 0;
}
