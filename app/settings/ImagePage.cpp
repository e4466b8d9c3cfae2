/*
 * Lays out the buttons, checkbox and path label of a settings page and passes clicks on to the
 * ImagePageModel it owns. The page keeps no picture state of its own: refresh() reads the model
 * and sets what is enabled, ticked and shown. Commands that can change the picture therefore run
 * the model first and refresh afterwards.
 */
#include "app/settings/ImagePage.h"

#include "app/settings/SettingsSheetActions.h"
#include "app/settings/TrackSheet.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace korv {

namespace {

using pagewidgets::named;

QString text(int id) { return StringCatalogue::text(id); }

} // namespace

ImagePage::ImagePage(std::unique_ptr<ImagePageModel> model, QWidget* parent)
    : SettingsPage(TrackSheet::page(TrackSheet::Image), str::TrTitleImage, parent), model_(std::move(model)) {
    setObjectName(QStringLiteral("pageTrackImage"));
    openNew_ = named<CompactButton>(this, QStringLiteral("openNewImage"));
    release_ = named<CompactButton>(this, QStringLiteral("releaseImage"));
    properties_ = named<CompactButton>(this, QStringLiteral("imageProperties"));
    hide_ = named<QCheckBox>(this, QStringLiteral("hideImage"));
    openSet_ = named<CompactButton>(this, QStringLiteral("openImageSet"));
    saveSet_ = named<CompactButton>(this, QStringLiteral("saveImageSet"));
    pathGroup_ = named<PageSection>(this, QStringLiteral("pathGroup"));
    path_ = pagewidgets::wrappingLabel(pathGroup_->inner(), QStringLiteral("imagePath"));
    pagewidgets::columnOf(pathGroup_)->addWidget(path_);
    close_ = named<CompactButton>(this, QStringLiteral("close"));
    // The order of this list is the order from top to bottom on the page.
    for (QWidget* w : std::initializer_list<QWidget*>{openNew_, release_, properties_, hide_, openSet_, saveSet_,
                                                      pathGroup_, close_})
        body()->addWidget(w);
    body()->addStretch(1);

    // Each command is followed by the page shown anew: what is enabled depends on the picture.
    auto command = [this](void (ImagePageModel::*run)()) {
        // The member pointer is captured by value because the click comes long after the
        // constructor has returned. unique_ptr has no ->* operator, hence get().
        return [this, run] {
            (model_.get()->*run)();
            refresh();
        };
    };
    connect(openNew_, &QPushButton::clicked, this, command(&ImagePageModel::openNewImage));
    connect(release_, &QPushButton::clicked, this, command(&ImagePageModel::releaseImage));
    connect(properties_, &QPushButton::clicked, this, command(&ImagePageModel::imageProperties));
    // clicked comes from the user alone, whereas toggled would also fire for the setChecked() in
    // refresh() and send the state back to the model.
    connect(hide_, &QCheckBox::clicked, this, [this](bool on) { model_->setHidden(on); });
    // openImageSet() returns a bool, so its pointer does not fit command(), which takes void
    // methods.
    connect(openSet_, &QPushButton::clicked, this, [this] {
        model_->openImageSet();
        refresh();
    });
    // Needs no refresh: saving changes just the remembered file path, which the page does not
    // show.
    connect(saveSet_, &QPushButton::clicked, this, [this] { model_->saveImageSet(); });
    connect(close_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Ok); });
}

void ImagePage::setTexts() {
    openNew_->setText(text(str::ImgOpenNew));
    release_->setText(text(str::ImgRelease));
    properties_->setText(text(str::ImgProperties));
    hide_->setText(text(str::ImgHide));
    openSet_->setText(text(str::ImgOpenSet));
    saveSet_->setText(text(str::ImgSaveSet));
    pathGroup_->setTitle(text(str::ImgPathGroup));
    close_->setText(text(str::WpClose));
}

void ImagePage::refresh() {
    const bool loaded = model_->loaded();
    openNew_->setEnabled(model_->canCalibrate());
    // Calibrating an existing picture needs both a picture and a calibration window; opening a new
    // one needs the window alone.
    properties_->setEnabled(loaded && model_->canCalibrate());
    for (QWidget* w : std::initializer_list<QWidget*>{release_, hide_, saveSet_, pathGroup_})
        w->setEnabled(loaded);
    hide_->setChecked(model_->hidden());
    // With no picture loaded the path is empty, which clears the label.
    path_->setText(pagewidgets::breakablePath(model_->shownPath()));
}

} // namespace korv
