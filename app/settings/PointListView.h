#pragma once

#include <QList>
#include <QStringList>
#include <QTreeWidget>

namespace korv {

class Track;

// A report list with full-row selection and movable headings: one row per point of a
// collection (or per loaded track), in collection order, each row remembering its index.
class PointListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit PointListView(QWidget* parent = nullptr);

    void setHeadings(const QStringList& headings);
    // The waypoint row of every point.
    void fillPoints(const Track& points);
    void setRowCells(int row, const QStringList& cells);
    void appendRow(const QStringList& cells);
    // The selected rows, lowest first.
    QList<int> selectedRows() const;
    void selectRow(int row);
};

} // namespace korv
