/*
 * Connects two folder edit boxes and their browse buttons to a PathsPageModel, which holds the
 * working texts and does the checking and storing. Typed text goes to the model as it changes, and
 * whatever the model computes is written back into the boxes. The settings themselves change only
 * in applyPage(), so checkPage() has to run before it.
 */
#include "app/settings/PathsPage.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace korv {

namespace {

// A folder's caption, then its edit box with the "..." button beside it.
void addFolderRow(QWidget* page, QVBoxLayout* column, const QString& name, QLabel*& caption, QLineEdit*& edit,
                  QToolButton*& browse) {
    caption = pagewidgets::wrappingLabel(page, name + QStringLiteral("Label"));
    column->addWidget(caption);
    edit = pagewidgets::named<QLineEdit>(page, name + QStringLiteral("Folder"));
    pagewidgets::askInputPanel(edit);
    browse = pagewidgets::named<QToolButton>(page, name + QStringLiteral("Browse"));
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(browse);
    column->addLayout(row);
}

} // namespace

PathsPage::PathsPage(std::unique_ptr<PathsPageModel> model, QWidget* parent)
    : SettingsPage(SettingsSheet::Paths, str::PageTitlePaths, parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("pagePaths"));
    using pagewidgets::wrappingLabel;

    explanation_ = wrappingLabel(this, QStringLiteral("explanation"));
    body()->addWidget(explanation_);

    // The label, edit and button members have no value until addFolderRow() assigns them through
    // its reference parameters, so the connections below must come after these calls.
    addFolderRow(this, body(), QStringLiteral("logs"), logsLabel_, logs_, logsBrowse_);
    addFolderRow(this, body(), QStringLiteral("waypoints"), waypointsLabel_, waypoints_, waypointsBrowse_);
    body()->addStretch(1);

    // textEdited fires for the user's typing but not for setText(), so writing a model text back
    // into a box does not come round to the model again.
    connect(logs_, &QLineEdit::textEdited, this, [this](const QString& t) { model_->setLogsText(t); });
    connect(waypoints_, &QLineEdit::textEdited, this, [this](const QString& t) { model_->setWaypointsText(t); });
    connect(logsBrowse_, &QToolButton::clicked, this, [this] {
        model_->browseLogs();
        logs_->setText(model_->logsText());
    });
    connect(waypointsBrowse_, &QToolButton::clicked, this, [this] {
        model_->browseWaypoints();
        waypoints_->setText(model_->waypointsText());
    });
}

void PathsPage::setTexts() {
    explanation_->setText(StringCatalogue::text(str::PathsExplanation));
    logsLabel_->setText(StringCatalogue::text(str::PathsCustomLogs));
    waypointsLabel_->setText(StringCatalogue::text(str::PathsWaypoints));
    logsBrowse_->setText(StringCatalogue::text(str::PathsBrowse));
    waypointsBrowse_->setText(StringCatalogue::text(str::PathsBrowse));
    logsBrowse_->setToolTip(StringCatalogue::text(str::PathsChooseLogsFolder));
    waypointsBrowse_->setToolTip(StringCatalogue::text(str::PathsChooseWaypointsFolder));
}

void PathsPage::fill() {
    // Reloads the model from the settings first, which drops any working text it still held.
    model_->show();
    logs_->setText(model_->logsText());
    waypoints_->setText(model_->waypointsText());
}

bool PathsPage::checkPage() {
    model_->setLogsText(logs_->text());
    model_->setWaypointsText(waypoints_->text());
    const bool good = model_->checkFolders();
    // The check may have added a closing '/' to a text, so the boxes are written again, also when
    // the check failed.
    logs_->setText(model_->logsText());
    waypoints_->setText(model_->waypointsText());
    return good;
}

bool PathsPage::applyPage() {
    // Stores the model's texts without checking them again, and never keeps the sheet open.
    model_->store();
    return true;
}

} // namespace korv
