/*
 * Puts the waypoints model on screen: clicks go to the model or to the edit dialog, and the list
 * and sound controls are then drawn again from the model. List rows serve directly as indices into
 * the waypoints, so the list has to keep their order and be refilled when points come or go.
 * refresh brings the whole page up to date, and fillList ends with updateEnabling because the
 * buttons depend on the selection.
 */
#include "app/settings/WaypointsPage.h"

#include "app/settings/EditWaypointDialog.h"
#include "app/settings/PointListView.h"
#include "app/settings/SettingsSheetActions.h"
#include "navdata/Track.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/ValueLists.h"
#include "waypoints/WaypointRow.h"
#include "waypoints/WaypointSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korv {

WaypointsPage::WaypointsPage(std::unique_ptr<WaypointsPageModel> model, VoiceControl* voice, QWidget* parent)
    : SettingsPage(SettingsSheet::Waypoints, str::WpPageTitleWaypoints, parent), model_(std::move(model)),
      voice_(voice) {
    setObjectName(QStringLiteral("pageWaypoints"));
    using pagewidgets::named;
    list_ = named<PointListView>(this, QStringLiteral("list"));
    body()->addWidget(list_, 1);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // These names and the button pointers below are matched by position, so a new button must be
    // added at the same place in both and the loop count raised. setTexts keeps a third list in
    // the same order.
    const QString names[] = {"close", "open", "saveAs", "add", "delete", "edit", "deleteAll", "myDocuments",
                             "customFolder"};
    QPushButton** buttons[] = {&close_, &open_, &saveAs_, &add_, &delete_, &edit_, &deleteAll_, &myDocuments_,
                               &customFolder_};
    for (int i = 0; i < 9; ++i) {
        *buttons[i] = named<CompactButton>(this, names[i]);
        // The first six buttons fill three rows of two; the rest get a row each across both
        // columns. Button 5 lands in row 2, column 1, and button 6 in row 6 - 3 = 3.
        if (i < 6)
            grid->addWidget(*buttons[i], i / 2, i % 2);
        else
            grid->addWidget(*buttons[i], i - 3, 0, 1, 2, Qt::AlignLeft);
    }
    body()->addLayout(grid);

    auto* soundRow = new QHBoxLayout;
    sound_ = named<WrappingCheck>(this, QStringLiteral("sound"));
    radiusLabel_ = named<QLabel>(this, QStringLiteral("radiusLabel"));
    radius_ = named<QComboBox>(this, QStringLiteral("radius"));
    // The entries follow the order of ValueLists::waypointRadius, since the model takes and
    // returns plain indices into that list.
    for (int m : ValueLists::waypointRadius())
        radius_->addItem(QString::number(m), m);
    metres_ = named<QLabel>(this, QStringLiteral("metres"));
    body()->addWidget(sound_);
    soundRow->addWidget(radiusLabel_);
    soundRow->addWidget(radius_);
    soundRow->addWidget(metres_);
    soundRow->addStretch(1);
    body()->addLayout(soundRow);

    connect(close_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Cancel); });
    connect(open_, &QPushButton::clicked, this, [this] {
        if (model_->open())
            fillList();
    });
    connect(saveAs_, &QPushButton::clicked, this, [this] {
        // The list is refilled whether or not the save went through.
        model_->saveAs();
        fillList();
    });
    connect(add_, &QPushButton::clicked, this, &WaypointsPage::add);
    connect(edit_, &QPushButton::clicked, this, &WaypointsPage::edit);
    connect(delete_, &QPushButton::clicked, this, [this] {
        model_->removeRows(list_->selectedRows());
        fillList();
    });
    connect(deleteAll_, &QPushButton::clicked, this, [this] {
        if (model_->deleteAll())
            fillList();
    });
    connect(myDocuments_, &QPushButton::clicked, this, [this] {
        if (model_->openMyDocuments())
            fillList();
    });
    connect(customFolder_, &QPushButton::clicked, this, [this] {
        if (model_->openCustomFolder())
            fillList();
    });
    // toggled also fires when showSound sets the box. That does no harm: the model gets the value
    // it already holds, and the nested setChecked changes nothing, so the calls end there.
    connect(sound_->box(), &QCheckBox::toggled, this, [this](bool on) {
        model_->setSoundEnabled(on);
        showSound();
    });
    // activated comes only from a choice by the user, so the index set in showSound does not
    // overwrite the stored radius with the list value that stands for it.
    connect(radius_, &QComboBox::activated, this, [this](int index) { model_->setRadiusIndex(index); });
    connect(list_, &QTreeWidget::itemSelectionChanged, this, &WaypointsPage::updateEnabling);
    // An item that is not at the top level gives -1, which play ignores.
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { model_->play(list_->indexOfTopLevelItem(item)); });
}

void WaypointsPage::setTexts() {
    const int ids[] = {str::WpClose,  str::WpOpen,      str::WpSaveAs,      str::WpAdd,         str::WpDelete,
                       str::WpEdit,   str::WpDeleteAll, str::WpMyDocuments, str::WpCustomFolder};
    QPushButton* buttons[] = {close_, open_, saveAs_, add_, delete_, edit_, deleteAll_, myDocuments_, customFolder_};
    for (int i = 0; i < 9; ++i)
        buttons[i]->setText(StringCatalogue::text(ids[i]));
    sound_->setText(StringCatalogue::text(str::WpSound));
    radiusLabel_->setText(StringCatalogue::text(str::WpRadius));
    metres_->setText(StringCatalogue::text(str::WpMetres));
    list_->setHeadings(WaypointRow::headings());
}

// Nothing to do here, as refresh loads both the sound settings and the list.
void WaypointsPage::fill() {}

void WaypointsPage::refresh() {
    showSound();
    fillList();
}

// Shows the stored sound state, and greys out the radius with its label and unit while the sound
// is off. The radius stays visible and is not altered.
void WaypointsPage::showSound() {
    const bool on = model_->soundEnabled();
    sound_->box()->setChecked(on);
    radius_->setCurrentIndex(model_->radiusIndex());
    for (QWidget* w : {static_cast<QWidget*>(radiusLabel_), static_cast<QWidget*>(radius_),
                       static_cast<QWidget*>(metres_)})
        w->setEnabled(on);
}

void WaypointsPage::fillList() {
    list_->fillPoints(model_->waypoints());
    updateEnabling();
}

// Delete works on any number of rows, Edit on exactly one.
void WaypointsPage::updateEnabling() {
    const QList<int> rows = list_->selectedRows();
    delete_->setEnabled(!rows.isEmpty());
    edit_->setEnabled(rows.size() == 1);
}

// The editor starts from the current fix. The list is refilled whatever the dialog returns, which
// also drops the selection.
void WaypointsPage::add() {
    WaypointEditor editor(model_->waypoints(), model_->session().changed);
    editor.openAtFix(model_->fix());
    EditWaypointDialog dialog(editor, model_->prompter(), model_->chooser(), voice_, this);
    dialog.exec();
    fillList();
}

void WaypointsPage::edit() {
    const QList<int> rows = list_->selectedRows();
    if (rows.size() != 1)
        return;
    WaypointEditor editor(model_->waypoints(), model_->session().changed);
    // The editor can refuse the row, and then no dialog is shown.
    if (!editor.openEdit(static_cast<std::size_t>(rows.front()), model_->fix()))
        return;
    EditWaypointDialog dialog(editor, model_->prompter(), model_->chooser(), voice_, this);
    // Editing keeps the point at its index, so rewriting its one row is enough, and only after the
    // dialog was accepted.
    if (dialog.exec() == QDialog::Accepted)
        list_->setRowCells(rows.front(), WaypointRow::cells(model_->waypoints().points()[rows.front()]));
}

} // namespace korv
