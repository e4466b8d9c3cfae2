/*
 * Shows rows of text cells in a flat tree whose top-level row number serves as the index into the
 * caller's collection. fillPoints() rebuilds the list in collection order, and the other methods
 * address rows by that number. Sorting the items here would break the match.
 */
#include "app/settings/PointListView.h"

#include "navdata/Track.h"
#include "waypoints/WaypointRow.h"

#include <QHeaderView>

#include <algorithm>

namespace korv {

PointListView::PointListView(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Lets the view measure one row instead of all of them, which requires rows of equal height.
    setUniformRowHeights(true);
    header()->setSectionsMovable(true);
    setMinimumHeight(60);
}

void PointListView::setHeadings(const QStringList& headings) {
    setColumnCount(static_cast<int>(headings.size()));
    setHeaderLabels(headings);
}

void PointListView::fillPoints(const Track& points) {
    clear();
    for (const RoutePoint& p : points.points())
        appendRow(WaypointRow::cells(p));
}

void PointListView::appendRow(const QStringList& cells) { addTopLevelItem(new QTreeWidgetItem(cells)); }

void PointListView::setRowCells(int row, const QStringList& cells) {
    // A row out of range yields null and is ignored.
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    for (int c = 0; c < cells.size(); ++c)
        item->setText(c, cells[c]);
}

QList<int> PointListView::selectedRows() const {
    QList<int> rows;
    for (QTreeWidgetItem* item : selectedItems())
        rows << indexOfTopLevelItem(item);
    // selectedItems() promises no order, so the indexes are sorted.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PointListView::selectRow(int row) {
    // Clearing comes first, so a row out of range leaves nothing selected.
    clearSelection();
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        item->setSelected(true);
        setCurrentItem(item);
    }
}

} // namespace korv
