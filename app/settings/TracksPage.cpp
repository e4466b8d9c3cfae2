/*
 * Shows the loaded tracks as rows and turns button clicks into calls on the route map, the file
 * actions and tracks_. The list holds only a copy of what tracks_ reports, so each handler that
 * changes something also redraws. Actions that can change the number of rows go through fillList,
 * while those that alter tracks in place go through rewriteRow. The selection decides which
 * actions are open to the user, and updateEnabling carries that to the buttons and boxes.
 */
#include "app/settings/TracksPage.h"

#include "app/settings/PointListView.h"
#include "app/settings/SettingsSheetActions.h"
#include "app/settings/TrackSheet.h"
#include "navdata/CollectionRole.h"
#include "navdata/RouteMap.h"
#include "platform/FileChooser.h"
#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileActions.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korv {

// tracks_ is built from the member parts_, not from the argument, which has already been moved
// from. This relies on parts_ being declared before tracks_ in the class.
TracksPage::TracksPage(Parts parts, QWidget* parent)
    : SettingsPage(TrackSheet::page(TrackSheet::Tracks), str::TrTitleTracks, parent), parts_(std::move(parts)), tracks_(parts_.map) {
    setObjectName(QStringLiteral("pageTracks"));
    using pagewidgets::named;
    list_ = named<PointListView>(this, QStringLiteral("list"));
    body()->addWidget(list_, 1);
    auto* top = new QGridLayout;
    close_ = named<CompactButton>(this, QStringLiteral("close"));
    open_ = named<CompactButton>(this, QStringLiteral("open"));
    deleteAll_ = named<CompactButton>(this, QStringLiteral("deleteAll"));
    top->addWidget(close_, 0, 0);
    top->addWidget(open_, 0, 1);
    top->addWidget(deleteAll_, 1, 0);
    body()->addLayout(top);
    selected_ = named<PageSection>(this, QStringLiteral("selectedTrack"));
    auto* grid = new QGridLayout(selected_->inner());
    grid->setContentsMargins(0, 0, 0, 0);
    delete_ = named<CompactButton>(selected_->inner(), QStringLiteral("delete"));
    edit_ = named<CompactButton>(selected_->inner(), QStringLiteral("edit"));
    saveAs_ = named<CompactButton>(selected_->inner(), QStringLiteral("saveAs"));
    hideTrack_ = named<QCheckBox>(selected_->inner(), QStringLiteral("hideTrack"));
    hideName_ = named<QCheckBox>(selected_->inner(), QStringLiteral("hideName"));
    grid->addWidget(delete_, 0, 0);
    grid->addWidget(edit_, 0, 1);
    grid->addWidget(saveAs_, 1, 0);
    grid->addWidget(hideTrack_, 2, 0, 1, 2);
    grid->addWidget(hideName_, 3, 0, 1, 2);
    body()->addWidget(selected_);

    connect(close_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Ok); });
    connect(open_, &QPushButton::clicked, this, [this] {
        FileRequest request;
        request.filter = StringCatalogue::text(str::TrFilter);
        request.defaultExtension = QStringLiteral("tr");
        request.proposedPath = parts_.files.tracksFolder();
        const QString path = parts_.chooser.chooseOpen(request);
        // With no path chosen, or a file that fails to open, the list stays as it is.
        if (!path.isEmpty() && parts_.files.open(path, LoadedTracks))
            fillList();
    });
    connect(deleteAll_, &QPushButton::clicked, this, [this] {
        if (parts_.prompter.askYesNo(StringCatalogue::text(str::ProgramCaption),
                                     StringCatalogue::text(str::TrDeleteAllQuestion)) != PromptAnswer::Yes)
            return;
        parts_.map.removeLoadedTracks();
        fillList();
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        // Takes the whole selection, unlike Edit and Save As, which need exactly one row. Removing
        // tracks renumbers the rows after them, so the list is refilled instead of patched.
        tracks_.removeRows(list_->selectedRows());
        fillList();
    });
    connect(edit_, &QPushButton::clicked, this, [this] {
        const int row = selectedRow();
        // askName may be left unset, and calling an empty std::function would throw.
        if (row < 0 || !parts_.askName)
            return;
        const QString name = parts_.askName(tracks_.name(row));
        // A cancel gives a null text, while an empty name that was accepted is not null and still
        // reaches rename. Testing isEmpty here would merge the two cases.
        if (!name.isNull() && tracks_.rename(row, name))
            rewriteRow(row);
    });
    // The signal is clicked, not toggled, because updateEnabling calls setChecked on these boxes.
    // That emits toggled only, so showing a track's state is not mistaken for a change by the
    // user.
    connect(hideTrack_, &QCheckBox::clicked, this, [this](bool on) {
        const int row = selectedRow();
        if (tracks_.setHidden(row, on))
            rewriteRow(row);
        // Sets the boxes again from what tracks_ reports, also when the change was not taken.
        updateEnabling();
    });
    connect(hideName_, &QCheckBox::clicked, this, [this](bool on) {
        const int row = selectedRow();
        if (tracks_.setNameHidden(row, on))
            rewriteRow(row);
        updateEnabling();
    });
    connect(saveAs_, &QPushButton::clicked, this, [this] {
        const int row = selectedRow();
        if (row < 0)
            return;
        FileRequest request;
        request.filter = StringCatalogue::text(str::TrFilter);
        request.defaultExtension = QStringLiteral("tr");
        request.confirmOverwrite = true;
        // Without a fixTime source the time passed on is 0.
        request.proposedPath =
            tracks_.proposedSavePath(row, parts_.files.tracksFolder(), parts_.fixTime ? parts_.fixTime() : 0);
        const QString path = parts_.chooser.chooseSave(request);
        // entryOf turns the list row into the entry the file actions work with. After a save each
        // row is redrawn, not just the saved one.
        if (!path.isEmpty() && parts_.files.save(path, TrackList::entryOf(row)))
            for (int r = 0; r < tracks_.rowCount(); ++r)
                rewriteRow(r);
    });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &TracksPage::updateEnabling);
}

// Runs a modal dialog, so it returns only once the user has closed it. Cancel or closing the
// window gives a null text, and OK gives a text that is not null, which is the difference the Edit
// handler tests.
QString TracksPage::askTrackName(QWidget* parent, const QString& name) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("editTrackName"));
    dialog.setWindowTitle(StringCatalogue::text(str::TrEditNameCaption));
    auto* column = new QVBoxLayout(&dialog);
    auto* label = pagewidgets::named<QLabel>(&dialog, QStringLiteral("label"));
    label->setText(StringCatalogue::text(str::TrEditName));
    auto* edit = pagewidgets::named<QLineEdit>(&dialog, QStringLiteral("name"));
    // A name longer than 255 characters is cut when it is shown, so accepting it untouched returns
    // the shortened text.
    edit->setMaxLength(255);
    edit->setText(name);
    pagewidgets::askInputPanel(edit);
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(StringCatalogue::text(str::PageOk), QDialogButtonBox::AcceptRole)->setObjectName("ok");
    buttons->addButton(StringCatalogue::text(str::PageCancel), QDialogButtonBox::RejectRole)->setObjectName("cancel");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    column->addWidget(label);
    column->addWidget(edit);
    column->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // QStringLiteral("") is empty but not null, which keeps an accepted empty field apart from a
    // cancel.
    return edit->text().isNull() ? QStringLiteral("") : edit->text();
}

void TracksPage::setTexts() {
    close_->setText(StringCatalogue::text(str::WpClose));
    open_->setText(StringCatalogue::text(str::TrOpen));
    deleteAll_->setText(StringCatalogue::text(str::TrDeleteAll));
    selected_->setTitle(StringCatalogue::text(str::TrSelectedTrack));
    delete_->setText(StringCatalogue::text(str::TrDelete));
    edit_->setText(StringCatalogue::text(str::TrEdit));
    saveAs_->setText(StringCatalogue::text(str::TrSaveAs));
    hideTrack_->setText(StringCatalogue::text(str::TrHideTrack));
    hideName_->setText(StringCatalogue::text(str::TrHideName));
    list_->setHeadings(TrackList::headings());
}

// Appending in order keeps the list's row numbers equal to those of tracks_, which the handlers
// rely on. Clearing drops the selection, so the enabling is worked out again at the end.
void TracksPage::fillList() {
    list_->clear();
    for (int row = 0; row < tracks_.rowCount(); ++row)
        list_->appendRow(tracks_.cells(row));
    updateEnabling();
}

void TracksPage::rewriteRow(int row) { list_->setRowCells(row, tracks_.cells(row)); }

// Gives -1 for several selected rows as well as for none: rows {2} give 2, rows {2, 5} give -1.
int TracksPage::selectedRow() const {
    const QList<int> rows = list_->selectedRows();
    return rows.size() == 1 ? rows.front() : -1;
}

void TracksPage::updateEnabling() {
    const TrackList::Enabling e = tracks_.enabling(list_->selectedRows());
    saveAs_->setEnabled(e.saveAs);
    edit_->setEnabled(e.edit);
    hideTrack_->setEnabled(e.hideTrack);
    hideName_->setEnabled(e.hideName);
    delete_->setEnabled(e.remove);
    // The ticks are set only when the hide boxes are usable; otherwise they keep their last state.
    if (e.hideTrack) {
        hideTrack_->setChecked(e.trackHidden);
        hideName_->setChecked(e.nameHidden);
    }
}

} // namespace korv
