/*
 * Builds a page with two groups of file buttons, a visible switch with its explanation and a
 * hidden switch. Buttons run their LayoutPageModel command on the click, while the switches pass
 * each change to the model, which takes them over in applyPage(). Captions are set apart from
 * construction in setTexts(), so they can be renewed when the language changes.
 */
#include "app/settings/LayoutPage.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korv {

namespace {

// The explanation's room in the dialog.
constexpr int kExplanationLength = 175;

WrappingCheck* namedCheck(QWidget* parent, const QString& name) {
    auto* check = pagewidgets::named<WrappingCheck>(parent, name);
    // The inner box needs a name of its own; "confirmResets" gets a box called "confirmResetsBox".
    check->box()->setObjectName(name + QStringLiteral("Box"));
    return check;
}

} // namespace

// Two buttons a row, in the dialog's order.
PageSection* LayoutPage::addFileGroup(const Command (&commands)[4]) {
    auto* group = new PageSection(this);
    auto* grid = new QGridLayout(group->inner());
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    for (int i = 0; i < 4; ++i) {
        const Command& c = commands[i];
        QPushButton* b = pagewidgets::named<CompactButton>(group, QString::fromLatin1(c.name));
        // run is copied into the lambda because the command tables are locals of the constructor
        // and are gone by the time of a click.
        connect(b, &QPushButton::clicked, this, [this, run = c.run] { (model_.get()->*run)(); });
        // Fills row by row: command 2 goes to row 1, column 0, and command 3 to row 1, column 1.
        grid->addWidget(b, i / 2, i % 2);
        // Remembered with its text id so that setTexts() can caption every button in one loop.
        buttons_.emplace_back(b, c.textId);
        // The main window's keys for the same commands.
        if (c.keys.toCombined() != 0)
            b->setToolTip(QKeySequence(c.keys).toString(QKeySequence::NativeText));
    }
    body()->addWidget(group);
    return group;
}

LayoutPage::LayoutPage(std::unique_ptr<LayoutPageModel> model, QWidget* parent)
    : SettingsPage(SettingsSheet::Layout, str::PageTitleLayout, parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("pageLayout"));
    using M = LayoutPageModel;
    const Command layoutFiles[4] = {
        {"flDefault", str::LayoutFlDefault, &M::defaultLayout},
        {"flOpen", str::LayoutFlOpen, &M::openLayout, QKeyCombination(Qt::CTRL, Qt::Key_O)},
        {"flSave", str::LayoutFlSave, &M::saveLayout, QKeyCombination(Qt::CTRL, Qt::Key_S)},
        {"flSaveAs", str::LayoutFlSaveAs, &M::saveLayoutAs, QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_S)},
    };
    const Command settingsFiles[4] = {
        {"setNew", str::LayoutSetNew, &M::newSettings},
        {"setOpen", str::LayoutSetOpen, &M::openSettings},
        {"setSave", str::LayoutSetSave, &M::saveSettings},
        {"setSaveAs", str::LayoutSetSaveAs, &M::saveSettingsAs},
    };
    // The groups go into the page body in the order of these calls, layout files above settings
    // files.
    flGroup_ = addFileGroup(layoutFiles);
    setGroup_ = addFileGroup(settingsFiles);

    confirm_ = namedCheck(this, QStringLiteral("confirmResets"));
    body()->addWidget(confirm_);
    explanation_ = pagewidgets::wrappingLabel(this, QStringLiteral("explanation"));
    body()->addWidget(explanation_);
    // Kept in the settings file only; the page never shows it.
    editing_ = namedCheck(this, QStringLiteral("fieldEditing"));
    editing_->hide();
    body()->addWidget(editing_);
    body()->addStretch(1);

    // toggled also fires when fill() changes a box, which merely hands the model the value just
    // read from it.
    connect(confirm_->box(), &QCheckBox::toggled, this, [this](bool on) { model_->setConfirmResets(on); });
    connect(editing_->box(), &QCheckBox::toggled, this, [this](bool on) { model_->setFieldEditing(on); });
}

void LayoutPage::setTexts() {
    flGroup_->setTitle(StringCatalogue::text(str::LayoutFlGroup));
    setGroup_->setTitle(StringCatalogue::text(str::LayoutSetGroup));
    for (const auto& [button, textId] : buttons_)
        button->setText(StringCatalogue::text(textId));
    confirm_->setText(StringCatalogue::text(str::LayoutConfirmResets));
    // Longer translations are cut after 175 characters; shorter ones are shown whole.
    explanation_->setText(StringCatalogue::text(str::LayoutExplanation).left(kExplanationLength));
    editing_->setText(StringCatalogue::text(str::LayoutPermitEditing));
}

void LayoutPage::fill() {
    // The model must load its values first, since the boxes are filled from it.
    model_->show();
    confirm_->box()->setChecked(model_->confirmResets());
    editing_->box()->setChecked(model_->fieldEditing());
}

// Nothing on this page can be refused, so applying it does not hold up the sheet.
bool LayoutPage::applyPage() {
    model_->accept();
    return true;
}

} // namespace korv
