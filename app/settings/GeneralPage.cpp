/*
 * Shows a GeneralPageModel and passes the user's choices to it as they are made, not at Ok. fill()
 * has the model load its state and then sets the widgets from it, while handlers for port, baud
 * rate and address call showEnabling() afterwards, because one choice can change what the others
 * allow. Signals caused by filling must not come back as choices, which filling_ and the use of
 * activated prevent. Ok and Cancel are simply forwarded to the model.
 */
#include "app/settings/GeneralPage.h"

#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace korv {

namespace {

// Creates a list whose width follows a minimum of six characters and not its longest entry, so a
// long port name does not widen the page.
QComboBox* compactList(QWidget* parent, const QString& name) {
    auto* list = pagewidgets::named<QComboBox>(parent, name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(6);
    return list;
}

} // namespace

GeneralPage::GeneralPage(std::unique_ptr<GeneralPageModel> model, QWidget* parent)
    : SettingsPage(SettingsSheet::General, str::PageTitleGeneral, parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("pageGeneral"));

    // The port section is a grid with labels in column 0 and controls in column 1; the problem
    // text and the NMEA button span both. Column 1 takes the spare width.
    portGroup_ = new PageSection(this);
    auto* ports = new QGridLayout(portGroup_->inner());
    ports->setContentsMargins(0, 0, 0, 0);
    portLabel_ = new QLabel(portGroup_);
    port_ = compactList(portGroup_, QStringLiteral("port"));
    baudLabel_ = new QLabel(portGroup_);
    baud_ = compactList(portGroup_, QStringLiteral("baud"));
    nmFile_ = pagewidgets::named<CompactButton>(portGroup_, QStringLiteral("nmFileSettings"));
    ports->addWidget(portLabel_, 0, 0);
    ports->addWidget(port_, 0, 1);
    ports->addWidget(baudLabel_, 1, 0);
    ports->addWidget(baud_, 1, 1);
    addressLabel_ = new QLabel(portGroup_);
    address_ = pagewidgets::named<QLineEdit>(portGroup_, QStringLiteral("address"));
    ports->addWidget(addressLabel_, 2, 0);
    ports->addWidget(address_, 2, 1);
    portProblem_ = pagewidgets::wrappingLabel(portGroup_, QStringLiteral("portProblem"));
    QPalette warning = portProblem_->palette();
    warning.setColor(QPalette::WindowText, Qt::darkRed);
    portProblem_->setPalette(warning);
    // Hidden until showEnabling() has a problem to show, so an empty row takes no space.
    portProblem_->hide();
    ports->addWidget(portProblem_, 3, 0, 1, 2);
    ports->addWidget(nmFile_, 4, 0, 1, 2);
    ports->setColumnStretch(1, 1);
    body()->addWidget(portGroup_);

    // The language buttons and the day and night buttons sit in separate sections. Radio buttons
    // exclude each other among siblings, so choosing a language does not clear the mode.
    languageGroup_ = new PageSection(this);
    auto* languages = new QHBoxLayout(languageGroup_->inner());
    languages->setContentsMargins(0, 0, 0, 0);
    english_ = pagewidgets::named<QRadioButton>(languageGroup_, QStringLiteral("english"));
    russian_ = pagewidgets::named<QRadioButton>(languageGroup_, QStringLiteral("russian"));
    languages->addWidget(english_);
    languages->addWidget(russian_);
    body()->addWidget(languageGroup_);

    modeGroup_ = new PageSection(this);
    auto* modes = new QVBoxLayout(modeGroup_->inner());
    modes->setContentsMargins(0, 0, 0, 0);
    day_ = pagewidgets::named<QRadioButton>(modeGroup_, QStringLiteral("dayMode"));
    night_ = pagewidgets::named<QRadioButton>(modeGroup_, QStringLiteral("nightMode"));
    modes->addWidget(day_);
    modes->addWidget(night_);
    body()->addWidget(modeGroup_);

    unitsGroup_ = new PageSection(this);
    units_ = compactList(unitsGroup_, QStringLiteral("units"));
    pagewidgets::columnOf(unitsGroup_)->addWidget(units_);
    body()->addWidget(unitsGroup_);
    connect(units_, &QComboBox::activated, this, [this](int index) { model_->chooseUnits(index); });

    reset_ = pagewidgets::named<CompactButton>(this, QStringLiteral("resetGps"));
    body()->addWidget(reset_);
    body()->addStretch(1);

    // Clearing the modified flag gives up address text not yet handed over, so showEnabling() can
    // replace it with the model's address for the new port. If that port takes an address and has
    // none, the cursor goes straight to the field.
    connect(port_, &QComboBox::activated, this, [this](int index) {
        model_->choosePort(index);
        address_->setModified(false);
        showEnabling();
        if (model_->addressEnabled() && model_->address().isEmpty())
            address_->setFocus();
    });
    connect(baud_, &QComboBox::activated, this, [this](int index) {
        model_->chooseBaud(index);
        showEnabling();
    });
    // editingFinished comes on Enter and again when focus leaves. The modified flag lets through
    // only text the user has changed, and clearing it first makes the second signal do nothing and
    // lets showEnabling() write the model's address back into the field.
    connect(address_, &QLineEdit::editingFinished, this, [this] {
        if (address_->isModified()) {
            address_->setModified(false);
            model_->chooseAddress(address_->text());
            showEnabling();
        }
    });
    connect(nmFile_, &QPushButton::clicked, this, [this] { model_->nmFileSettings(); });
    // toggled fires for the button being switched off as well as the one switched on; testing on
    // makes one choice out of the two signals. filling_ drops those that fill() causes.
    connect(english_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !filling_)
            model_->chooseLanguage(Language::English);
    });
    connect(russian_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !filling_)
            model_->chooseLanguage(Language::Russian);
    });
    connect(day_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !filling_)
            model_->chooseDayMode(true);
    });
    connect(night_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !filling_)
            model_->chooseDayMode(false);
    });
    // Acts on the click itself and does not wait for Ok.
    connect(reset_, &QPushButton::clicked, this, [this] { model_->resetGpsData(); });
}

void GeneralPage::setTexts() {
    portGroup_->setTitle(StringCatalogue::text(str::GeneralPortGroup));
    portLabel_->setText(StringCatalogue::text(str::GeneralPortLabel));
    baudLabel_->setText(StringCatalogue::text(str::GeneralBaudLabel));
    addressLabel_->setText(StringCatalogue::text(str::GeneralAddressLabel));
    nmFile_->setText(StringCatalogue::text(str::GeneralNmFileSettings));
    languageGroup_->setTitle(StringCatalogue::text(str::GeneralLanguageGroup));
    english_->setText(StringCatalogue::text(str::GeneralEnglish));
    russian_->setText(StringCatalogue::text(str::GeneralRussian));
    modeGroup_->setTitle(StringCatalogue::text(str::GeneralModeGroup));
    day_->setText(StringCatalogue::text(str::GeneralDayMode));
    night_->setText(StringCatalogue::text(str::GeneralNightMode));
    reset_->setText(StringCatalogue::text(str::GeneralResetGps));
    unitsGroup_->setTitle(StringCatalogue::text(str::GeneralUnitsGroup));
    // The unit names are the list's entries, so a change of texts rebuilds the list. clear() loses
    // the selection, which is why the model's choice is set again at the end. The order of the ids
    // must match the model's unit numbering, since chooseUnits() receives the bare row.
    const QSignalBlocker blockUnits(units_);
    units_->clear();
    for (int id : {str::GeneralUnitsPerField, str::GeneralUnitsMetric, str::GeneralUnitsImperial,
                   str::GeneralUnitsNautical})
        units_->addItem(StringCatalogue::text(id));
    units_->setCurrentIndex(model_->unitsChosen());
}

// Reloads the model and then the widgets, so it can run again at any time: the port and baud lists
// are cleared before they are filled.
void GeneralPage::fill() {
    // Must be set before the radio buttons change, because setChecked() emits toggled, unlike
    // activated, which programmatic changes do not emit.
    filling_ = true;
    model_->show();
    {
        const QSignalBlocker blockPorts(port_);
        port_->clear();
        const int ports = static_cast<int>(GeneralPageModel::portNames().size());
        // Added in index order, so a row in the list is the port index that choosePort() expects.
        for (int i = 0; i < ports; ++i)
            port_->addItem(GeneralPageModel::portEntry(i));
        port_->setCurrentIndex(model_->portIndex());
    }
    {
        const QSignalBlocker blockBauds(baud_);
        baud_->clear();
        baud_->addItems(GeneralPageModel::baudEntries());
        baud_->setCurrentIndex(model_->baudIndex());
    }
    // Both buttons of a pair are set, because a checked exclusive button ignores
    // setChecked(false). Going from English to Russian, the first call has no effect and the
    // second checks Russian, which unchecks English.
    english_->setChecked(model_->language() == Language::English);
    russian_->setChecked(model_->language() == Language::Russian);
    day_->setChecked(model_->dayChosen());
    night_->setChecked(!model_->dayChosen());
    {
        const QSignalBlocker blockUnits(units_);
        units_->setCurrentIndex(model_->unitsChosen());
    }
    filling_ = false;
    // Comes last, as it reads the enabled states and the address that belong to the freshly loaded
    // choices.
    showEnabling();
}

// Brings the dependent widgets in line with the model; called after filling and after a port, baud
// rate or address choice.
void GeneralPage::showEnabling() {
    baud_->setEnabled(model_->baudEnabled());
    address_->setEnabled(model_->addressEnabled());
    // Text the user is still typing is left alone, so a baud rate change does not wipe an
    // unfinished address. setText() also resets the modified flag.
    if (!address_->isModified())
        address_->setText(model_->address());
    nmFile_->setEnabled(model_->nmFileSettingsEnabled());
    portProblem_->setText(model_->portProblem());
    portProblem_->setVisible(!model_->portProblem().isEmpty());
}

// Reads no widget, because the handlers pass choices on as they happen. It returns true in every
// case, so this page does not hold the sheet open.
bool GeneralPage::applyPage() {
    model_->accept();
    return true;
}

// The model has already received the choices made on the page, so it has to be told that they were
// cancelled.
void GeneralPage::cancelPage() { model_->cancel(); }

} // namespace korv
