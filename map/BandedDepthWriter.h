#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSize>

namespace korv {

// Builds a picture at a colour depth (4: the sixteen standard colours, 8: 256 colours, else
// RGB 5-6-5) from bands of full-colour rows, the same picture that converting the whole at once
// gives. Depths 4 and 16 map each pixel on its own. Depth 8 keeps the picture's own colours
// while it has at most 256 of them, in the order they first appear, and otherwise rounds every
// pixel to a 6 x 6 x 6 colour cube: until the bands show which, they are written with the own
// colours, and the rows already written are moved to the cube when colour 257 turns up.
class BandedDepthWriter {
  public:
    BandedDepthWriter(QSize size, int depth);

    // False when the picture could not be allocated.
    bool ok() const { return !picture_.isNull(); }
    // Writes a band of RGB32 rows at row top, bands in order from the top; false for a band
    // that does not fit.
    bool add(const QImage& band, int top);
    QImage take();

    // The whole picture at once.
    static QImage convert(QImage picture, int depth);

  private:
    void addOwnColours(const QImage& band, int top);
    void moveToCube(int rows);
    void copyRows(const QImage& converted, int top);

    int depth_;
    QImage picture_;
    bool cube_ = false;
    QHash<QRgb, int> ownIndex_;
    QList<QRgb> ownColours_;
};

} // namespace korv
