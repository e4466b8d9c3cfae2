/*
 * Shows the orientating track's points and lets the user load, save, add, edit, delete and thin
 * them. The handlers work straight on the track in parts_ and then rebuild the list with fillList,
 * which also brings the Delete and Edit buttons up to date. That is why applyPage has nothing to
 * store. List row n is always taken to be track point n, so the list has to be refilled after any
 * change to the track before a row is used again.
 */
#include "app/settings/TrackPointsPage.h"

#include "app/settings/EditWaypointDialog.h"
#include "app/settings/PointListView.h"
#include "app/settings/SettingsSheetActions.h"
#include "app/settings/TrackSheetPages.h"
#include "navdata/CollectionRole.h"
#include "navdata/Track.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "platform/VoiceNote.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileActions.h"
#include "waypoints/WaypointRow.h"
#include "waypoints/WaypointSession.h"

#include <QGridLayout>

#include <algorithm>

namespace korv {

namespace {

QString text(int id) { return StringCatalogue::text(id); }

// The or.track list's columns: an empty one first, then the waypoint row's from the voice note
// back to the comment, latitude still before longitude.
QStringList orTrackOrder(QStringList row) {
    // Traced with nine cells c0 to c8: c8 is dropped, the reversal gives c7 to c0, the swap puts
    // c1 before c2, and the empty cell goes in front: "", c7, c6, c5, c4, c3, c1, c2, c0. The swap
    // needs at least seven cells left after the drop.
    row.removeLast();
    std::reverse(row.begin(), row.end());
    row.swapItemsAt(5, 6);
    row.prepend(QString());
    return row;
}

} // namespace

TrackPointsPage::TrackPointsPage(Parts parts, QWidget* parent)
    : SettingsPage(SettingsSheet::Track, str::WpPageTitleTrack, parent), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("pageTrack"));
    using pagewidgets::named;
    list_ = named<PointListView>(this, QStringLiteral("list"));
    body()->addWidget(list_, 1);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // The names here, the member pointers below and both arrays in setTexts share one order. A new
    // button has to go into all four at the same position, and the count of 9 in both loops has to
    // follow.
    const QString names[] = {"close", "open", "saveAs", "deleteAll", "delete", "add", "edit", "deletePart",
                             "soundAndRadius"};
    QPushButton** buttons[] = {&close_, &open_, &saveAs_, &deleteAll_, &delete_, &add_, &edit_, &deletePart_, &sound_};
    for (int i = 0; i < 9; ++i) {
        *buttons[i] = named<CompactButton>(this, names[i]);
        // Two buttons to a row: button 5 lands in row 2, column 1, and the ninth, index 8, stands
        // alone in row 4.
        grid->addWidget(*buttons[i], i / 2, i % 2);
    }
    body()->addLayout(grid);

    // Close can run as Cancel because this page's edits are already in the track; the other
    // visited pages of the sheet are cancelled with it.
    connect(close_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Cancel); });
    connect(open_, &QPushButton::clicked, this, [this] {
        FileRequest request;
        request.filter = text(str::OrPointsOpenFilter);
        request.defaultExtension = QStringLiteral("lwp");
        request.proposedPath = parts_.files.waypointsFolder() + QStringLiteral("*.lwp");
        const QString path = parts_.chooser.chooseOpen(request);
        if (path.isEmpty())
            return;
        resetGuides();
        parts_.files.open(path, OrientatingTrack);
        fillList();
    });
    connect(saveAs_, &QPushButton::clicked, this, [this] {
        FileRequest request;
        request.filter = text(str::OrPointsSaveFilter);
        request.defaultExtension = QStringLiteral("lwp");
        request.confirmOverwrite = true;
        request.proposedPath = QString::fromStdString(parts_.track.filePath);
        // A track without a file path yet is offered a dated name in the waypoints folder, with
        // time 0 when there is no fix source.
        if (request.proposedPath.isEmpty())
            request.proposedPath = parts_.files.waypointsFolder() +
                                   WaypointRow::datedName(QStringLiteral("OrTrack"), parts_.fix ? parts_.fix().time : 0);
        const QString path = parts_.chooser.chooseSave(request);
        if (!path.isEmpty())
            parts_.files.save(path, OrientatingTrack);
        fillList();
    });
    connect(deleteAll_, &QPushButton::clicked, this, [this] {
        if (parts_.prompter.askYesNo(text(str::ProgramCaption), text(str::WpDeleteAllQuestion)) != PromptAnswer::Yes)
            return;
        if (parts_.clearTrack)
            parts_.clearTrack();
        else
            parts_.track.clear();
        fillList();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        resetGuides();
        QList<int> rows = list_->selectedRows();
        // Rows go from the highest down, since each removal shifts the points behind it. For rows
        // 1 and 3, removing 1 first would make index 3 hit the point that was at 4.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        for (int row : rows)
            parts_.track.removeAt(static_cast<std::size_t>(row));
        fillList();
    });
    connect(add_, &QPushButton::clicked, this, &TrackPointsPage::add);
    connect(edit_, &QPushButton::clicked, this, &TrackPointsPage::edit);
    connect(deletePart_, &QPushButton::clicked, this, [this] {
        DecreaseDialog dialog(this);
        if (dialog.exec() == QDialog::Accepted && parts_.reduce)
            parts_.reduce(dialog.factor());
        fillList();
    });
    connect(sound_, &QPushButton::clicked, this, [this] {
        if (parts_.soundAndRadius)
            parts_.soundAndRadius();
    });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &TrackPointsPage::updateEnabling);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The index is -1 for an item that is not a top-level row, so both bounds are tested
        // before the point is read.
        const int row = list_->indexOfTopLevelItem(item);
        if (row >= 0 && row < static_cast<int>(parts_.track.size()))
            VoiceNote::play(parts_.sounds, QString::fromStdString(parts_.track.points()[row].data.voiceFile));
    });
}

void TrackPointsPage::setTexts() {
    const int ids[] = {str::WpClose,  str::WpOpen, str::WpSaveAs, str::WpDeleteAll,        str::WpDelete,
                       str::WpAdd,    str::WpEdit, str::OrPointsDeletePart, str::OrSoundAndRadius};
    QPushButton* buttons[] = {close_, open_, saveAs_, deleteAll_, delete_, add_, edit_, deletePart_, sound_};
    for (int i = 0; i < 9; ++i)
        buttons[i]->setText(text(ids[i]));
    list_->setHeadings(orTrackOrder(WaypointRow::headings()));
}

void TrackPointsPage::fillList() {
    list_->clear();
    for (const RoutePoint& p : parts_.track.points()) {
        list_->appendRow(orTrackOrder(WaypointRow::cells(p)));
    }
    updateEnabling();
}

// No selection disables both buttons, one row enables both, and several rows leave only Delete
// enabled.
void TrackPointsPage::updateEnabling() {
    const QList<int> rows = list_->selectedRows();
    delete_->setEnabled(!rows.isEmpty());
    edit_->setEnabled(rows.size() == 1);
}

void TrackPointsPage::resetGuides() {
    if (parts_.resetGuides)
        parts_.resetGuides();
}

void TrackPointsPage::add() {
    const std::size_t before = parts_.track.size();
    WaypointEditor editor(parts_.track, parts_.session.changed);
    editor.openAtFix(parts_.fix ? parts_.fix() : CaptureFix{});
    EditWaypointDialog dialog(editor, parts_.prompter, parts_.chooser, parts_.voice, this);
    dialog.exec();
    fillList();
    // The dialog may be left without adding a point. Only when the track grew by exactly one is
    // there a new last row, whose index is the old size.
    if (parts_.track.size() == before + 1)
        list_->selectRow(static_cast<int>(before));
}

void TrackPointsPage::edit() {
    const QList<int> rows = list_->selectedRows();
    if (rows.size() != 1)
        return;
    WaypointEditor editor(parts_.track, parts_.session.changed);
    if (!editor.openEdit(static_cast<std::size_t>(rows.front()), parts_.fix ? parts_.fix() : CaptureFix{}))
        return;
    EditWaypointDialog dialog(editor, parts_.prompter, parts_.chooser, parts_.voice, this);
    dialog.exec();
    resetGuides();
    fillList();
    // Refilling the list dropped its selection, so the edited row is selected again by the index
    // taken before the dialog.
    list_->selectRow(rows.front());
}

} // namespace korv
