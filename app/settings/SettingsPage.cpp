/*
 * Provides the frame shared by the settings pages and the small widgets they are built from.
 * Showing a page sets its texts, fills its controls on the first showing and then refreshes it,
 * while its three buttons pass their action to SettingsSheetActions. A page can also be given its
 * texts and measured before it is shown, without counting as visited. The widgets serve narrow
 * screens: labels wrap instead of widening the page, and buttons ask for little more than their
 * text.
 */
#include "app/settings/SettingsPage.h"

#include "app/settings/SettingsSheetActions.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethod>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace korv {

namespace {

// Shows the platform's input panel while an edit box has the focus.
class InputPanelAsker : public QObject {
public:
    using QObject::QObject;

protected:
    // Only watches: the event goes on to the base filter, which lets it through, so the edit box
    // still handles its own focus change.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::FocusIn)
            QGuiApplication::inputMethod()->show();
        else if (e->type() == QEvent::FocusOut)
            QGuiApplication::inputMethod()->hide();
        return QObject::eventFilter(watched, e);
    }
};

} // namespace

SettingsPage::SettingsPage(SettingsSheet::Page page, int titleId, QWidget* parent)
    : QWidget(parent), page_(page), titleId_(titleId) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pageScroll"));
    // The content follows the width of the viewport, which is what makes the wrapping labels break
    // their lines.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, content wider than the viewport would be cut off, so
    // preferredSize() has to ask for enough width.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(2, 2, 2, 2);
    body_->setSpacing(4);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    ok_ = new CompactButton(this);
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_ = new CompactButton(this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    apply_ = new CompactButton(this);
    apply_->setObjectName(QStringLiteral("apply"));
    for (QPushButton* b : {ok_, cancel_, apply_})
        buttons->addWidget(b);
    outer->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Ok); });
    connect(cancel_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Cancel); });
    connect(apply_, &QPushButton::clicked, this, [this] { SettingsSheetActions::run(*this, SheetAction::Apply); });

    setWindowTitle(StringCatalogue::text(titleId_));
}

void SettingsPage::prepareTexts() {
    // The title is set here as well as in the constructor because the language may have changed;
    // SettingsSheet copies it to the tab after this call.
    setWindowTitle(StringCatalogue::text(titleId_));
    ok_->setText(StringCatalogue::text(str::PageOk));
    cancel_->setText(StringCatalogue::text(str::PageCancel));
    apply_->setText(StringCatalogue::text(str::PageApply));
    setTexts();
}

QSize SettingsPage::preferredSize() const {
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    // Falls back to the ordinary hint when the scroll area or its content cannot be found.
    if (!scroll || !scroll->widget())
        return sizeHint();
    // The controls as wide as they ask to be, a scroll bar beside them in case the screen is
    // too low, the buttons' row below, and the margins round both.
    const QSize content = scroll->widget()->sizeHint().expandedTo(scroll->widget()->minimumSizeHint());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const QMargins m = layout()->contentsMargins();
    int buttonsWidth = 0;
    int buttonsHeight = 0;
    for (const QPushButton* b : {ok_, cancel_, apply_}) {
        buttonsWidth += b->sizeHint().width() + layout()->spacing();
        buttonsHeight = std::max(buttonsHeight, b->sizeHint().height());
    }
    // The wider of content and button row decides. Content of 180 with a bar of 14 gives 194;
    // against a button row of 156 and margins of 2 on each side, the width is 198.
    const int width = std::max(content.width() + bar, buttonsWidth) + m.left() + m.right();
    // Content of 300, spacing of 2, buttons of 24 and margins of 2 above and below make 330.
    const int height = content.height() + layout()->spacing() + buttonsHeight + m.top() + m.bottom();
    return {width, height};
}

void SettingsPage::showPage() {
    prepareTexts();
    // Filling only once keeps the user's unsaved changes when they switch to another tab and back.
    // Nothing resets the flag, so a page object is filled once in its life.
    if (!visited_)
        fill();
    visited_ = true;
    // Runs after fill(), so on the first showing it already finds the controls filled.
    refresh();
}

void SettingsPage::showEvent(QShowEvent* e) {
    showPage();
    QWidget::showEvent(e);
}

void SettingsPage::hideEvent(QHideEvent* e) {
    // Puts the input panel away when the page disappears, whichever box had asked for it.
    QGuiApplication::inputMethod()->hide();
    QWidget::hideEvent(e);
}

PageSection::PageSection(QWidget* parent) : QFrame(parent), title_(new QLabel(this)), inner_(new QWidget(this)) {
    setFrameShape(QFrame::StyledPanel);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(2);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setWordWrap(true);
    // The Ignored policy keeps a long title from widening the page; it wraps within the width it
    // is given.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(title_);
    column->addWidget(inner_);
}

void PageSection::setTitle(const QString& text) { title_->setText(text); }

QString PageSection::title() const { return title_->text(); }

CompactButton::CompactButton(QWidget* parent) : QPushButton(parent) {
    // Buttons in a dialog are auto-default otherwise, which lets Enter press them and can make
    // some styles reserve extra room for a frame.
    setAutoDefault(false);
}

QSize CompactButton::minimumSizeHint() const {
    // The text, the style's margin and frame on both sides, and the icon if there is one.
    int width = fontMetrics().horizontalAdvance(text()) + padding(*this);
    if (!icon().isNull())
        width += iconSize().width() + 4;
    // The height must come from the base class by its qualified name: this class's sizeHint()
    // calls minimumSizeHint(), so the two would call each other without end.
    return {width, QPushButton::sizeHint().height()};
}

// Hint and minimum are equal, so a layout gets no wider wish from the button than its text needs.
QSize CompactButton::sizeHint() const { return minimumSizeHint(); }

int CompactButton::padding(const QPushButton& button) {
    const QStyle* style = button.style();
    return 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button) +
                style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
}

WrappingCheck::WrappingCheck(QWidget* parent) : QWidget(parent), box_(new QCheckBox(this)), label_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(box_, 0, Qt::AlignTop);
    label_->setWordWrap(true);
    label_->setBuddy(box_);
    // The label has no click signal, so its mouse events are caught in eventFilter().
    label_->installEventFilter(this);
    row->addWidget(label_, 1);
}

void WrappingCheck::setText(const QString& text) {
    label_->setText(text);
    // The check box has no text of its own, so screen readers get the label's text as its name.
    box_->setAccessibleName(text);
}

bool WrappingCheck::eventFilter(QObject* watched, QEvent* e) {
    // With the box disabled the release goes to the base filter and ticks nothing.
    if (watched == label_ && e->type() == QEvent::MouseButtonRelease && box_->isEnabled()) {
        const auto* mouse = static_cast<QMouseEvent*>(e);
        // click() toggles the box and emits its signals just as a click on the box does. Releases
        // of other buttons are swallowed without effect.
        if (mouse->button() == Qt::LeftButton)
            box_->click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

namespace pagewidgets {

QVBoxLayout* columnOf(PageSection* section) {
    auto* column = new QVBoxLayout(section->inner());
    // PageSection's own layout already has margins, so the inner column adds none.
    column->setContentsMargins(0, 0, 0, 0);
    return column;
}

QLabel* wrappingLabel(QWidget* parent, const QString& objectName) {
    auto* label = named<QLabel>(parent, objectName);
    label->setWordWrap(true);
    // The label's text width is left out of the layout's reckoning, so a long text wraps instead
    // of forcing the page wider.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMinimumWidth(0);
    return label;
}

QString breakablePath(const QString& path) {
    QString shown;
    // Room for the worst case, in which each character is followed by a break mark.
    shown.reserve(path.size() * 2);
    for (QChar c : path) {
        shown += c;
        // A zero-width space after each of these characters allows a line break there: "a/b.c"
        // grows from 5 characters to 7. The result is for display only, since the invisible marks
        // make it a different path.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('.') || c == QLatin1Char('_'))
            shown += QChar(0x200B);
    }
    return shown;
}

void askInputPanel(QWidget* editor) {
    // The editor owns its filter, so the two are deleted together.
    editor->installEventFilter(new InputPanelAsker(editor));
}

} // namespace pagewidgets

} // namespace korv
