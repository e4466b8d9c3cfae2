/*
 * Lets the user edit one waypoint held by a WaypointEditor. The constructor builds the widgets and
 * loads them from the editor; commit() copies the entries back and accept() lets the editor judge
 * them, keeping the dialog open if it says so. The voice control runs beside this on
 * editor_.voicePath: it is closed before the path changes or the dialog ends, and opened again
 * when editing goes on. The editor is held by reference and must outlive the dialog.
 */
#include "app/settings/EditWaypointDialog.h"

#include "app/settings/LatLonControl.h"
#include "app/settings/PageMessage.h"
#include "app/settings/SettingsPage.h"
#include "app/settings/VoiceControl.h"
#include "platform/DefaultRecordingName.h"
#include "platform/FileChooser.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/WaypointSymbols.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korv {

namespace {

// Indexed by WaypointEditor::Field, so the order must follow that enum. The names also form the
// object names of the spin buttons, such as hourUp and hourDown.
const char* const kFieldNames[] = {"hour", "minute", "second", "day", "month", "year"};

} // namespace

// The order matters: setTexts() and load() write to widgets that build() creates, and openVoice()
// needs both voiceArea_ and the editor's path. The editor's mode must be set beforehand, because
// the caption is chosen from it here.
EditWaypointDialog::EditWaypointDialog(WaypointEditor& editor, Prompter& prompter, FileChooser& chooser,
                                       VoiceControl* voice, QWidget* parent)
    : QDialog(parent), editor_(editor), prompter_(prompter), chooser_(chooser), voice_(voice) {
    setObjectName(QStringLiteral("editWaypoint"));
    build();
    setTexts();
    load();
    openVoice();
}

// Covers a dialog destroyed without OK or Cancel; after either of them this does nothing. The
// control is closed while voiceArea_ still exists, as child widgets are deleted later, by the base
// class.
EditWaypointDialog::~EditWaypointDialog() { closeVoice(); }

void EditWaypointDialog::build() {
    using pagewidgets::named;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(3, 3, 3, 3);
    column->setSpacing(2);

    auto* top = new QGridLayout;
    commentLabel_ = named<QLabel>(this, QStringLiteral("commentLabel"));
    comment_ = named<QLineEdit>(this, QStringLiteral("comment"));
    comment_->setMaxLength(WaypointEditor::kMaxComment);
    altitudeLabel_ = named<QLabel>(this, QStringLiteral("altitudeLabel"));
    altitude_ = named<QLineEdit>(this, QStringLiteral("altitude"));
    metres_ = named<QLabel>(this, QStringLiteral("metres"));
    symbol_ = named<QComboBox>(this, QStringLiteral("symbol"));
    top->addWidget(commentLabel_, 0, 0);
    top->addWidget(comment_, 0, 1, 1, 2);
    top->addWidget(altitudeLabel_, 1, 0);
    top->addWidget(altitude_, 1, 1);
    top->addWidget(metres_, 1, 2);
    top->addWidget(symbol_, 2, 0, 1, 3);
    column->addLayout(top);

    latLon_ = new LatLonControl(this);
    column->addWidget(latLon_);

    timeGroup_ = named<QGroupBox>(this, QStringLiteral("timeGroup"));
    dateGroup_ = named<QGroupBox>(this, QStringLiteral("dateGroup"));
    // One pass builds a row of three fields with their spin buttons. The time group starts at Hour
    // and the date group at Day, so each trio must be consecutive in the Field enum.
    for (QGroupBox* group : {timeGroup_, dateGroup_}) {
        auto* row = new QHBoxLayout(group);
        row->setContentsMargins(2, 2, 2, 2);
        row->setSpacing(1);
        const int first = group == timeGroup_ ? WaypointEditor::Hour : WaypointEditor::Day;
        for (int f = first; f < first + 3; ++f) {
            fields_[f] = named<QLineEdit>(group, QString::fromLatin1(kFieldNames[f]));
            pagewidgets::askInputPanel(fields_[f]);
            row->addWidget(fields_[f], 1);
            auto* spins = new QVBoxLayout;
            spins->setSpacing(0);
            for (int delta : {1, -1}) {
                auto* b = named<QToolButton>(group, QString::fromLatin1(kFieldNames[f]) +
                                                        (delta > 0 ? QStringLiteral("Up") : QStringLiteral("Down")));
                b->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
                b->setFixedSize(14, 10);
                // f and delta are captured by value because the loops have ended by the time a
                // button is clicked.
                connect(b, &QToolButton::clicked, this, [this, f, delta] {
                    const auto field = static_cast<WaypointEditor::Field>(f);
                    // The typed text goes to the editor first, so the spin starts from what the
                    // user sees and not from the value last loaded. Only this field is copied in
                    // either direction.
                    editor_.fields[f] = fields_[f]->text();
                    editor_.spin(field, delta);
                    fields_[f]->setText(editor_.fields[f]);
                });
                spins->addWidget(b);
            }
            row->addLayout(spins);
        }
    }
    column->addWidget(timeGroup_);
    column->addWidget(dateGroup_);

    voiceGroup_ = named<QGroupBox>(this, QStringLiteral("voiceGroup"));
    auto* voiceColumn = new QVBoxLayout(voiceGroup_);
    voiceColumn->setContentsMargins(2, 2, 2, 2);
    voiceArea_ = named<QWidget>(voiceGroup_, QStringLiteral("voiceArea"));
    // Keeps room for the voice control, which is created inside this otherwise empty widget.
    voiceArea_->setMinimumHeight(24);
    voiceColumn->addWidget(voiceArea_);
    auto* linkRow = new QHBoxLayout;
    linkLabel_ = named<QLabel>(voiceGroup_, QStringLiteral("linkLabel"));
    link_ = pagewidgets::wrappingLabel(voiceGroup_, QStringLiteral("link"));
    linkRow->addWidget(linkLabel_);
    linkRow->addWidget(link_, 1);
    voiceColumn->addLayout(linkRow);
    auto* voiceButtons = new QHBoxLayout;
    wavButton_ = named<CompactButton>(voiceGroup_, QStringLiteral("wavFile"));
    defaultButton_ = named<CompactButton>(voiceGroup_, QStringLiteral("defaultVoice"));
    voiceButtons->addWidget(wavButton_);
    voiceButtons->addWidget(defaultButton_);
    voiceColumn->addLayout(voiceButtons);
    column->addWidget(voiceGroup_);

    auto* buttons = new QHBoxLayout;
    ok_ = named<CompactButton>(this, QStringLiteral("ok"));
    cancel_ = named<CompactButton>(this, QStringLiteral("cancel"));
    ok_->setDefault(true);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    column->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &EditWaypointDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &EditWaypointDialog::reject);
    connect(wavButton_, &QPushButton::clicked, this, &EditWaypointDialog::chooseWav);
    // The control is closed while its old path still stands. showVoice() comes before openVoice(),
    // so the label shows the path as clearVoice() left it and not a default name that openVoice()
    // may fill in.
    connect(defaultButton_, &QPushButton::clicked, this, [this] {
        closeVoice();
        editor_.clearVoice();
        showVoice();
        openVoice();
    });
}

void EditWaypointDialog::setTexts() {
    setWindowTitle(StringCatalogue::text(editor_.mode() == WaypointEditor::Mode::Edit ? str::WpEditCaption
                                                                                      : str::WpNewCaption));
    commentLabel_->setText(StringCatalogue::text(str::WpColumnComment));
    altitudeLabel_->setText(StringCatalogue::text(str::WpColumnAltitude));
    metres_->setText(StringCatalogue::text(str::WpMetres));
    timeGroup_->setTitle(StringCatalogue::text(str::WpTimeGroup));
    dateGroup_->setTitle(StringCatalogue::text(str::WpDateGroup));
    voiceGroup_->setTitle(StringCatalogue::text(str::WpColumnVoice));
    linkLabel_->setText(StringCatalogue::text(str::WpLink));
    defaultButton_->setText(StringCatalogue::text(str::WpDefault));
    wavButton_->setText(StringCatalogue::text(str::WpWavFileButton));
    ok_->setText(StringCatalogue::text(str::PageOk));
    cancel_->setText(StringCatalogue::text(str::PageCancel));
    latLon_->setTexts();
}

// Meant to run once, since addItems() appends to the symbol list. The names go in before the index
// is set, because an empty combo box has no row to select.
void EditWaypointDialog::load() {
    comment_->setText(editor_.comment);
    altitude_->setText(editor_.altitude);
    symbol_->addItems(WaypointSymbols::names());
    symbol_->setCurrentIndex(editor_.symbolIndex);
    for (int f = 0; f < WaypointEditor::FieldCount; ++f)
        fields_[f]->setText(editor_.fields[f]);
    // Hands over a pointer to the editor's own entry, so commit() later needs no copying of
    // coordinates here.
    latLon_->bind(&editor_.entry);
    showVoice();
}

void EditWaypointDialog::showVoice() { link_->setText(pagewidgets::breakablePath(editor_.voicePath)); }

// Starts a control on the editor's path, taking a default name if there is none. Without a voice
// control the path is left as it is. The link label is not refreshed, so a name taken here does
// not appear in it.
void EditWaypointDialog::openVoice() {
    if (!voice_)
        return;
    // A control given no file records to a name of its own that the point would never learn;
    // the dialog names that same file, and OK links it once a note has been recorded there.
    if (editor_.voicePath.isEmpty())
        editor_.voicePath = DefaultRecordingName::inDocuments();
    // Keeps the result of the attempt, so closeVoice() does not close a control that failed to
    // open.
    voiceOpen_ = voice_->createControl(editor_.voicePath, VoiceControl::EditDialogControl, voiceArea_, 0, 0);
}

// May be called repeatedly: the flag is cleared, so a second call, such as the destructor's after
// accept(), does nothing.
void EditWaypointDialog::closeVoice() {
    if (voice_ && voiceOpen_)
        voice_->closeControl();
    voiceOpen_ = false;
}

void EditWaypointDialog::chooseWav() {
    FileRequest request;
    request.filter = StringCatalogue::text(str::WpEditorWavFilter);
    request.defaultExtension = QStringLiteral("wav");
    request.proposedPath = editor_.voicePath;
    const QString chosen = chooser_.chooseSave(request);
    // An empty answer means no file was chosen. Choosing the current path again also ends here,
    // which leaves the running control undisturbed.
    if (chosen.isEmpty() || chosen == editor_.voicePath)
        return;
    // The control has to let go of the old path before the editor takes the new one; openVoice()
    // then starts on the new file.
    closeVoice();
    editor_.voicePath = chosen;
    showVoice();
    openVoice();
}

void EditWaypointDialog::commit() {
    editor_.comment = comment_->text();
    editor_.altitude = altitude_->text();
    editor_.symbolIndex = symbol_->currentIndex();
    for (int f = 0; f < WaypointEditor::FieldCount; ++f)
        editor_.fields[f] = fields_[f]->text();
    latLon_->commit();
}

// Hands the entries to the editor and closes the dialog unless the outcome is StaysOpen. The
// entries are committed first, because the editor judges its own copies and not the widgets.
void EditWaypointDialog::accept() {
    commit();
    // The voice control writes the note when it closes; the model looks for the file after.
    closeVoice();
    if (editor_.accept() == WaypointEditor::Outcome::StaysOpen) {
        // The editor can keep the dialog open without naming a problem; no message appears then.
        if (editor_.problem().isSet())
            PageMessage::warn(prompter_, editor_.problem().messageId, editor_.problem().arguments);
        // The control was closed for the check above, so it must come back for further editing.
        openVoice();
        return;
    }
    QDialog::accept();
}

// Typed entries are not committed, but spin button results and voice path changes are already in
// the editor by now. Escape and the window's close button come through here as well.
void EditWaypointDialog::reject() {
    closeVoice();
    QDialog::reject();
}

} // namespace korv
