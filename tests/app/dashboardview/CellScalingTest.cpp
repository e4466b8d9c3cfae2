// The grid's cells on clients larger and smaller than the grid: every cell line maps once,
// neighbours share their edges, the grid reaches the client's edges, and a pixel of the
// client leads back to the cell drawn there. A stretched view takes the stylus there too.

#include "app/dashboardview/CellScaling.h"

#include "app/support/EditingRig.h"

#include <gtest/gtest.h>

namespace {

using korv::CellScaling;
using korv::Rect;
using editingtest::EditingRig;

constexpr QSize kGrid(240, 315); // 3 x 7 cells of 80 x 45

TEST(CellScalingTest, CellsTileTheClientAndPixelsLeadBackToTheirCells) {
    for (QSize client : {QSize(240, 315), QSize(240, 294), QSize(1280, 774), QSize(800, 454),
                         QSize(100, 100), QSize(1921, 1079)}) {
        const CellScaling s(kGrid, client);
        const QString size = QStringLiteral("%1x%2").arg(client.width()).arg(client.height());
        const QRect whole = s.toScreen(s.toLayout(Rect{0, 0, 240, 315}));
        EXPECT_EQ(whole, QRect(QPoint(0, 0), client)) << size.toStdString();
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 7; ++row) {
                const Rect cell{column * 80, row * 45, column * 80 + 80, row * 45 + 45};
                const QRect r = s.toLayout(cell);
                if (column < 2) {
                    EXPECT_EQ(r.left() + r.width(), s.toLayout(Rect{cell.right, cell.top, cell.right + 80, cell.bottom}).left());
                }
                if (row < 6) {
                    EXPECT_EQ(r.top() + r.height(), s.toLayout(Rect{cell.left, cell.bottom, cell.right, cell.bottom + 45}).top());
                }
                // Every client pixel the cell covers leads back into the cell.
                const QRect shown = s.toScreen(r);
                for (QPoint p : {shown.topLeft() + QPoint(1, 1), shown.center(), shown.bottomRight() - QPoint(1, 1)}) {
                    const QPoint d = s.toDesign(p);
                    EXPECT_TRUE(d.x() >= cell.left && d.x() < cell.right && d.y() >= cell.top && d.y() < cell.bottom)
                        << size.toStdString() << " cell " << column << "," << row << " pixel " << p.x() << "," << p.y();
                }
            }
    }
}

TEST(CellScalingTest, TheLayoutPlaneNeverShrinksACell) {
    const CellScaling squeezed(kGrid, QSize(240, 268));
    EXPECT_EQ(squeezed.layout(), kGrid);
    EXPECT_EQ(squeezed.toLayout(Rect{0, 270, 80, 315}), QRect(0, 270, 80, 45));
    EXPECT_LT(squeezed.squeeze().m22(), 1.0);
    const CellScaling stretched(kGrid, QSize(1280, 774));
    EXPECT_EQ(stretched.layout(), QSize(1280, 774));
    EXPECT_TRUE(stretched.squeeze().isIdentity());
}

TEST(StretchedViewTest, TheStylusFindsTheFieldUnderItOnAStretchedDashboard) {
    EditingRig rig;
    rig.grid().defaultLayout();
    rig.view.resize(1280, 774);
    ASSERT_EQ(rig.view.canvas().client(), QSize(1280, 774));
    const korv::CellScaling& s = rig.view.canvas().scaling();
    // The middle of each cell of the grid, as the stretched view shows it.
    for (int column = 0; column < 3; ++column)
        for (int row = 0; row < 7; ++row) {
            const QPoint at = s.toScreen(QPoint(column * 80 + 40, row * 45 + 22));
            rig.press(at);
            EXPECT_EQ(rig.view.gestures().pressedIndex(), rig.view.fieldGrid().fieldAt(column * 80 + 40, row * 45 + 22))
                << column << "," << row;
            rig.release(at);
        }
}

} // namespace
