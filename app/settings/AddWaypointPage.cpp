/*
 * Lets the user store a waypoint with a comment, symbol, altitude, position and spoken note. The
 * widgets hold what is typed, the capture holds the state: fill opens the capture and shows its
 * values, commit writes the edits back, and addNow asks the capture to store them. The voice
 * control is open while the page is in use and is closed whenever its file must be complete,
 * before a move, a store or a hide. Problems are kept by the capture and shown through
 * warnProblem.
 */
#include "app/settings/AddWaypointPage.h"

#include "app/settings/LatLonControl.h"
#include "app/settings/PageMessage.h"
#include "app/settings/PointListView.h"
#include "app/settings/SettingsSheetActions.h"
#include "app/settings/VoiceControl.h"
#include "navdata/Track.h"
#include "platform/FileChooser.h"
#include "platform/VoiceNote.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "waypoints/RouteMapFileActions.h"
#include "waypoints/WaypointRow.h"
#include "waypoints/WaypointSymbols.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korv {

AddWaypointPage::AddWaypointPage(std::unique_ptr<WaypointCapture> capture, Track& waypoints, Parts parts,
                                 QWidget* parent)
    : SettingsPage(SettingsSheet::AddWaypoint, str::WpPageTitleAdd, parent), capture_(std::move(capture)),
      waypoints_(waypoints), parts_(std::move(parts)) {
    setObjectName(QStringLiteral("pageAddWaypoint"));
    using pagewidgets::named;
    auto* commands = new QGridLayout;
    addNow_ = named<CompactButton>(this, QStringLiteral("addNow"));
    rec_ = named<CompactButton>(this, QStringLiteral("rec"));
    stop_ = named<CompactButton>(this, QStringLiteral("stop"));
    cancel_ = named<CompactButton>(this, QStringLiteral("cancelCapture"));
    int at = 0;
    // Two buttons to a row: positions 0 and 1 fill row 0, positions 2 and 3 fill row 1.
    for (QPushButton* b : {addNow_, rec_, stop_, cancel_}) {
        commands->addWidget(b, at / 2, at % 2);
        ++at;
    }
    body()->addLayout(commands);

    auto* grid = new QGridLayout;
    commentLabel_ = named<QLabel>(this, QStringLiteral("commentLabel"));
    comment_ = named<QLineEdit>(this, QStringLiteral("comment"));
    pagewidgets::askInputPanel(comment_);
    symbol_ = named<QComboBox>(this, QStringLiteral("symbol"));
    altitudeLabel_ = named<QLabel>(this, QStringLiteral("altitudeLabel"));
    altitude_ = named<QLineEdit>(this, QStringLiteral("altitude"));
    pagewidgets::askInputPanel(altitude_);
    metres_ = named<QLabel>(this, QStringLiteral("metres"));
    grid->addWidget(commentLabel_, 0, 0);
    grid->addWidget(comment_, 0, 1, 1, 2);
    grid->addWidget(symbol_, 1, 0, 1, 3);
    grid->addWidget(altitudeLabel_, 2, 0);
    grid->addWidget(altitude_, 2, 1);
    grid->addWidget(metres_, 2, 2);
    body()->addLayout(grid);

    latLon_ = new LatLonControl(this);
    body()->addWidget(latLon_);

    auto* files = new QHBoxLayout;
    wavFile_ = named<CompactButton>(this, QStringLiteral("wavFile"));
    wpFile_ = named<CompactButton>(this, QStringLiteral("wpFile"));
    files->addWidget(wavFile_);
    files->addWidget(wpFile_);
    body()->addLayout(files);

    list_ = named<PointListView>(this, QStringLiteral("list"));
    body()->addWidget(list_, 1);

    connect(addNow_, &QPushButton::clicked, this, &AddWaypointPage::addNow);
    connect(rec_, &QPushButton::clicked, this, &AddWaypointPage::record);
    connect(stop_, &QPushButton::clicked, this, &AddWaypointPage::stop);
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // Closed before the sheet acts on Cancel, so no recording is still running then.
        closeVoice();
        SettingsSheetActions::run(*this, SheetAction::Cancel);
    });
    connect(wavFile_, &QPushButton::clicked, this, &AddWaypointPage::chooseWav);
    connect(wpFile_, &QPushButton::clicked, this, &AddWaypointPage::chooseWp);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Rows follow the order of the track's points, so the row number is the point's index. The
        // range test covers a track that became shorter after the list was filled.
        const int row = list_->indexOfTopLevelItem(item);
        if (row >= 0 && row < static_cast<int>(waypoints_.size()))
            VoiceNote::play(parts_.sounds, QString::fromStdString(waypoints_.points()[static_cast<std::size_t>(row)].data.voiceFile));
    });
}

// The voice control is used once more here, so it must outlive the page.
AddWaypointPage::~AddWaypointPage() { closeVoice(); }

void AddWaypointPage::setTexts() {
    addNow_->setText(StringCatalogue::text(str::WpAddNow));
    rec_->setText(StringCatalogue::text(str::WpRec));
    stop_->setText(StringCatalogue::text(str::WpStop));
    cancel_->setText(StringCatalogue::text(str::WpCancel));
    commentLabel_->setText(StringCatalogue::text(str::WpColumnComment));
    altitudeLabel_->setText(StringCatalogue::text(str::WpColumnAltitude));
    metres_->setText(StringCatalogue::text(str::WpMetres));
    wavFile_->setText(StringCatalogue::text(str::WpWavFileButton));
    wpFile_->setText(StringCatalogue::text(str::WpWpFileButton));
    latLon_->setTexts();
    list_->setHeadings(WaypointRow::headings());
}

void AddWaypointPage::fill() {
    // The capture is opened first because the fields below show the values it then holds. Without
    // a fix source it starts from a default CaptureFix.
    capture_->open(parts_.fix ? parts_.fix() : CaptureFix{});
    comment_->setText(capture_->comment);
    altitude_->setText(capture_->altitude);
    // The position control works on the capture's own entry, so commit needs no copying back for
    // it.
    latLon_->bind(&capture_->entry);
}

void AddWaypointPage::refresh() {
    // Names are added again to follow the current language, and the selection is kept by index. An
    // empty box has index -1, so the first refresh leaves no symbol selected.
    const int selected = symbol_->currentIndex();
    symbol_->clear();
    symbol_->addItems(WaypointSymbols::names());
    symbol_->setCurrentIndex(selected);
    list_->fillPoints(waypoints_);
    rec_->setEnabled(!capture_->recording());
    openVoice();
}

void AddWaypointPage::hideEvent(QHideEvent* e) {
    // A hidden page must not go on recording. The next refresh opens the control again.
    closeVoice();
    rec_->setEnabled(true);
    SettingsPage::hideEvent(e);
}

void AddWaypointPage::openVoice() {
    // Does nothing when there is no voice control or one is already open, so callers need not
    // check. If creation fails, voiceOpen_ stays false and a later call tries again.
    if (parts_.voice && !voiceOpen_)
        voiceOpen_ = parts_.voice->createControl(capture_->names().voicePath, VoiceControl::HiddenControl, this, 50, 50);
}

void AddWaypointPage::closeVoice() {
    if (parts_.voice && voiceOpen_)
        parts_.voice->closeControl();
    // Both flags are reset even when nothing was open, so after this call the capture never counts
    // as recording.
    voiceOpen_ = false;
    capture_->setRecording(false);
}

void AddWaypointPage::record() {
    rec_->setEnabled(false);
    // Closing and reopening gives the recording a newly created control. The flag is set only
    // afterwards, because closeVoice clears it.
    closeVoice();
    openVoice();
    capture_->setRecording(true);
    if (parts_.voice)
        parts_.voice->record();
}

void AddWaypointPage::stop() {
    // The control stays open after a stop; the note is written only when closeVoice runs, for
    // example from addNow.
    rec_->setEnabled(true);
    capture_->setRecording(false);
    if (parts_.voice)
        parts_.voice->stop();
}

void AddWaypointPage::warnProblem() {
    // Silent when the capture has no problem set, so it may be called without a test.
    if (capture_->problem().isSet())
        PageMessage::warn(parts_.prompter, capture_->problem().messageId, capture_->problem().arguments);
}

void AddWaypointPage::chooseWav() {
    // No file can be chosen during a recording. The capture is called with an empty path, and the
    // problem it sets, if any, is shown instead of the dialog.
    if (capture_->recording()) {
        capture_->chooseVoicePath(QString());
        warnProblem();
        return;
    }
    FileRequest request;
    request.filter = StringCatalogue::text(str::WpWavFilter);
    request.defaultExtension = QStringLiteral("wav");
    request.proposedPath = capture_->names().voicePath;
    request.confirmOverwrite = true;
    const QString chosen = parts_.chooser.chooseSave(request);
    // A cancelled dialog or an unchanged path leaves the control open as it was.
    if (chosen.isEmpty() || chosen == capture_->names().voicePath)
        return;
    // The note is written when the control closes; only then can it be moved.
    closeVoice();
    if (capture_->chooseVoicePath(chosen) == WaypointCapture::VoiceMove::Failed)
        warnProblem();
    // Reopened after a failed move too, on whichever voice path the capture holds now.
    openVoice();
}

void AddWaypointPage::chooseWp() {
    FileRequest request;
    request.filter = StringCatalogue::text(str::WpWpFilter);
    request.defaultExtension = QStringLiteral("lwp");
    request.proposedPath = capture_->names().waypointPath;
    request.confirmOverwrite = true;
    // The answer is passed on as it is, an empty one included; what that means is left to the
    // capture.
    capture_->chooseWaypointPath(parts_.chooser.chooseSave(request));
}

// Copies the fields into the capture. It must run before capture_->addNow(), which otherwise would
// work with the values from the last fill or commit.
void AddWaypointPage::commit() {
    capture_->comment = comment_->text();
    capture_->altitude = altitude_->text();
    capture_->symbolIndex = symbol_->currentIndex();
    latLon_->commit();
}

void AddWaypointPage::addNow() {
    commit();
    // Closing writes the note to its file, so it is complete before the capture stores the
    // waypoint.
    closeVoice();
    rec_->setEnabled(true);
    const WaypointCapture::Added added = capture_->addNow();
    // A repeated tap for a waypoint already added ends here, without a message and without closing
    // the sheet.
    if (added == WaypointCapture::Added::AlreadyAdded)
        return;
    // After a refusal the page stays open for a correction, so the voice control is opened again.
    if (added == WaypointCapture::Added::Refused) {
        warnProblem();
        openVoice();
        return;
    }
    // Here the user is warned, but the sheet still closes with OK, just as after a full success.
    if (added == WaypointCapture::Added::NotWritten)
        warnProblem();
    SettingsSheetActions::run(*this, SheetAction::Ok);
}

} // namespace korv
