/*
 * Edits a latitude and a longitude through a LatLonEntry that belongs to the caller. User changes
 * go through commit(), which reads both axes from the widgets into the entry; show() carries
 * values the other way. Until bind() supplies an entry, edits and clicks change nothing.
 */
#include "app/settings/LatLonControl.h"

#include "app/settings/SettingsPage.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korv {

LatLonControl::LatLonControl(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("latLon"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(2);
    latitude_ = makeAxis(QStringLiteral("latitude"), LatLonEntry::kMaxLatitudeDegrees);
    longitude_ = makeAxis(QStringLiteral("longitude"), LatLonEntry::kMaxLongitudeDegrees);
    int row = 0;
    // Each axis takes two rows: latitude has its label in row 0 and controls in row 1, longitude
    // rows 2 and 3.
    for (const AxisControls* a : {&latitude_, &longitude_}) {
        grid->addWidget(a->label, row, 0, 1, 3);
        grid->addWidget(a->letter, row + 1, 0);
        grid->addWidget(a->degrees, row + 1, 1);
        grid->addWidget(a->minutes, row + 1, 2);
        row += 2;
    }
    grid->setColumnStretch(2, 1);
    connect(latitude_.letter, &QPushButton::clicked, this, [this] {
        if (!entry_)
            return;
        // Typed values must reach the entry before the toggle, because show() then rewrites this
        // axis from the entry.
        commit();
        entry_->toggleLatitude();
        show(latitude_, entry_->latitude());
    });
    connect(longitude_.letter, &QPushButton::clicked, this, [this] {
        if (!entry_)
            return;
        commit();
        entry_->toggleLongitude();
        show(longitude_, entry_->longitude());
    });
    setTexts();
}

LatLonControl::AxisControls LatLonControl::makeAxis(const QString& name, int maxDegrees) {
    AxisControls a;
    a.label = pagewidgets::named<QLabel>(this, name + QStringLiteral("Label"));
    a.letter = pagewidgets::named<QPushButton>(this, name + QStringLiteral("Letter"));
    // A fixed width keeps the row from shifting when the letter changes.
    a.letter->setFixedWidth(a.letter->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 8);
    a.degrees = pagewidgets::named<QComboBox>(this, name + QStringLiteral("Degrees"));
    // Item d stands at index d, which lets read() and show() use the index as the degrees.
    for (int d = 0; d <= maxDegrees; ++d)
        a.degrees->addItem(QString::number(d));
    a.minutes = pagewidgets::named<QLineEdit>(this, name + QStringLiteral("Minutes"));
    pagewidgets::askInputPanel(a.minutes);
    // activated and textEdited are sent for user input only, so the values set by show() do not
    // trigger a commit.
    connect(a.degrees, &QComboBox::activated, this, [this] { commit(); });
    connect(a.minutes, &QLineEdit::textEdited, this, [this] { commit(); });
    return a;
}

void LatLonControl::setTexts() {
    latitude_.label->setText(StringCatalogue::text(str::WpColumnLatitude));
    longitude_.label->setText(StringCatalogue::text(str::WpColumnLongitude));
}

// The entry is not owned and must stay alive while bound. Binding null detaches it and leaves the
// last values on display.
void LatLonControl::bind(LatLonEntry* entry) {
    entry_ = entry;
    if (!entry_)
        return;
    show(latitude_, entry_->latitude());
    show(longitude_, entry_->longitude());
}

void LatLonControl::show(const AxisControls& controls, const LatLonEntry::Axis& axis) {
    controls.letter->setText(axis.letter ? QString(QLatin1Char(axis.letter)) : QString());
    // Degrees outside the list are shown as its nearest end; 95 on the latitude axis shows as the
    // last item.
    controls.degrees->setCurrentIndex(std::clamp(axis.degrees, 0, controls.degrees->count() - 1));
    controls.minutes->setText(QString::number(axis.minutes, 'f', 6));
}

LatLonEntry::Axis LatLonControl::read(const AxisControls& controls) {
    LatLonEntry::Axis axis;
    const QString letter = controls.letter->text();
    // An empty button reads as 0, the value that show() displays as empty.
    axis.letter = letter.isEmpty() ? 0 : letter.at(0).toLatin1();
    axis.degrees = controls.degrees->currentIndex();
    bool ok = false;
    axis.minutes = controls.minutes->text().trimmed().toDouble(&ok);
    if (!ok)
        axis.minutes = -1.0;
    return axis;
}

void LatLonControl::commit() {
    if (!entry_)
        return;
    entry_->setLatitude(read(latitude_));
    entry_->setLongitude(read(longitude_));
}

} // namespace korv
