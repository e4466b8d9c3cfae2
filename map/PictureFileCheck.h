#pragma once

#include <QByteArrayView>
#include <QSize>

namespace korv {

// Looks at a picture file's structure without decoding a pixel: the size its headers claim
// and whether all the data they promise is there. Qt's readers allocate the claimed size
// before they read the pixels and hand out what they got from a cut JPEG, BMP or XBM as if it
// were the picture; this check comes first so that neither happens.
class PictureFileCheck {
  public:
    struct Verdict {
        // The largest width and height any header of the file claims; invalid when the file
        // says nothing we read (an unknown kind, or an XBM, whose size Qt reads).
        QSize claimed;
        // False when the file ends, or its pixel data is placed, before what its structure
        // promises: a PNG without its closing chunk, a JPEG without the end of its scans, a
        // GIF cut inside a block, a BMP whose rows or run-length codes run past the end, an
        // XBM without its closing brace. Kinds we do not know pass.
        bool complete = true;
    };

    static Verdict inspect(QByteArrayView bytes);
};

} // namespace korv
