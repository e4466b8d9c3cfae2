/*
 * Joins three drop-down lists to a DefaultsPageModel, which owns the values and the conversions.
 * fill() lets the model work out its row numbers and copies them to the lists, a user's pick goes
 * back as a row number, and applyPage() sends the three rows once more before the model stores
 * them. Page and model share nothing but row numbers, so the lists must hold the model's values in
 * the model's order.
 */
#include "app/settings/DefaultsPage.h"

#include "dashboard/ValuePicker.h"
#include "geo/CFormat.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korv {

// Builds one titled section: a label above a row with the list and its units. The name becomes the
// prefix of the object names, so "rest" gives restLabel, restList and restUnits. Texts stay empty
// here, since setTexts() supplies them.
DefaultsPage::Choice DefaultsPage::addChoice(const char* name, const std::vector<int32_t>& values) {
    Choice c;
    c.group = new PageSection(this);
    auto* column = new QVBoxLayout(c.group->inner());
    column->setContentsMargins(0, 0, 0, 0);
    c.label = pagewidgets::wrappingLabel(c.group, QStringLiteral("%1Label").arg(QLatin1String(name)));
    column->addWidget(c.label);
    auto* row = new QHBoxLayout;
    c.list = new QComboBox(c.group);
    c.list->setObjectName(QStringLiteral("%1List").arg(QLatin1String(name)));
    // Entries go in unsorted and unfiltered, which keeps a row number valid as an index into the
    // same vector in the model.
    for (int32_t value : values)
        c.list->addItem(QString::fromStdString(CFormat::format(ValuePicker::entryFormat(), value)), value);
    pagewidgets::askInputPanel(c.list);
    c.units = pagewidgets::wrappingLabel(c.group, QStringLiteral("%1Units").arg(QLatin1String(name)));
    row->addWidget(c.list);
    row->addWidget(c.units, 1);
    column->addLayout(row);
    body()->addWidget(c.group);
    return c;
}

DefaultsPage::DefaultsPage(std::unique_ptr<DefaultsPageModel> model, QWidget* parent)
    : SettingsPage(SettingsSheet::Defaults, str::PageTitleDefaults, parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("pageDefaults"));
    rest_ = addChoice("rest", DefaultsPageModel::restMinutes());
    travel_ = addChoice("travel", DefaultsPageModel::travelMetres());
    accel_ = addChoice("accel", DefaultsPageModel::accelKmh());
    body()->addStretch(1);

    // activated comes from the user's picks only, so the setCurrentIndex calls in fill() do not
    // echo back into the model.
    connect(rest_.list, &QComboBox::activated, this, [this](int i) { model_->chooseRest(i); });
    connect(travel_.list, &QComboBox::activated, this, [this](int i) { model_->chooseTravel(i); });
    connect(accel_.list, &QComboBox::activated, this, [this](int i) { model_->chooseAccel(i); });
}

void DefaultsPage::setTexts() {
    rest_.group->setTitle(StringCatalogue::text(str::DefaultsRestGroup));
    rest_.label->setText(StringCatalogue::text(str::DefaultsRestLabel));
    rest_.units->setText(StringCatalogue::text(str::DefaultsRestUnits));
    travel_.group->setTitle(StringCatalogue::text(str::DefaultsTravelGroup));
    travel_.label->setText(StringCatalogue::text(str::DefaultsTravelLabel));
    travel_.units->setText(StringCatalogue::text(str::DefaultsTravelUnits));
    accel_.group->setTitle(StringCatalogue::text(str::DefaultsAccelGroup));
    accel_.label->setText(StringCatalogue::text(str::DefaultsAccelLabel));
    accel_.units->setText(StringCatalogue::text(str::DefaultsAccelUnits));
}

void DefaultsPage::fill() {
    model_->show();
    rest_.list->setCurrentIndex(model_->restIndex());
    travel_.list->setCurrentIndex(model_->travelIndex());
    accel_.list->setCurrentIndex(model_->accelIndex());
}

// Returns true in every case, because a pick from a fixed list cannot be refused. A list without a
// selection reports -1, which the model turns into row 0.
bool DefaultsPage::applyPage() {
    model_->chooseRest(rest_.list->currentIndex());
    model_->chooseTravel(travel_.list->currentIndex());
    model_->chooseAccel(accel_.list->currentIndex());
    model_->accept();
    return true;
}

} // namespace korv
