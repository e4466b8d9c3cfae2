#pragma once

#include "app/settings/SettingsSheet.h"

#include <QFrame>
#include <QPushButton>
#include <QWidget>

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace korv {

// A page of the settings sheet: its controls over a scrolling area, so that nothing is cut
// off on a small screen, and below them the page's own "Ok", "Cancel" and "Apply", which act
// on the whole sheet. The texts are set in the current language each time the page is shown.
// Every page of the sheet derives from it: the sheet's Ok and Apply reach the pages this way.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    SettingsPage(SettingsSheet::Page page, int titleId, QWidget* parent = nullptr);

    SettingsSheet::Page page() const { return page_; }

    // Ok or Apply of the sheet, first step: whether the page's values can be stored, with the
    // page's own message when not. Every visited page is checked before any stores, so that a
    // refusing page leaves all of them as they were.
    virtual bool checkPage() { return true; }
    // Ok or Apply of the sheet, second step: stores the checked values. False keeps the sheet
    // open on this page.
    virtual bool applyPage() = 0;
    // Cancel of the sheet.
    virtual void cancelPage() {}
    // The texts in the current language; the controls from the settings the first time.
    void showPage();
    // Whether the page has been shown since the sheet opened: only such pages are stored.
    bool visited() const { return visited_; }
    // The texts in the current language without showing the page (it stays unvisited), and
    // the size that shows them without scrolling sideways.
    void prepareTexts();
    QSize preferredSize() const;

    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* applyButton() const { return apply_; }

protected:
    // The layout the page's controls go into.
    QVBoxLayout* body() const { return body_; }
    virtual void setTexts() = 0;
    // The controls from the settings, the first time the page is shown.
    virtual void fill() = 0;
    // Every time the page is shown: what may have changed meanwhile.
    virtual void refresh() {}

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    SettingsSheet::Page page_;
    int titleId_;
    bool visited_ = false;
    QVBoxLayout* body_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
};

// A push button as narrow as its text allows: the style's usual minimum width would push
// three buttons in a row past a 240-pixel screen.
class CompactButton : public QPushButton {
    Q_OBJECT
public:
    explicit CompactButton(QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // What a push button needs around its text so that none of the text is clipped.
    static int padding(const QPushButton& button);
};

// A framed group of controls under a title that wraps: a group box's title would not, and
// some titles are wider than a small screen.
class PageSection : public QFrame {
    Q_OBJECT
public:
    explicit PageSection(QWidget* parent = nullptr);
    void setTitle(const QString& text);
    QString title() const;
    // Where the section's controls and their layout go.
    QWidget* inner() const { return inner_; }

private:
    QLabel* title_;
    QWidget* inner_;
};

// A check box whose text wraps onto more lines; a click on the text ticks it too.
class WrappingCheck : public QWidget {
    Q_OBJECT
public:
    explicit WrappingCheck(QWidget* parent = nullptr);
    QCheckBox* box() const { return box_; }
    QLabel* label() const { return label_; }
    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QCheckBox* box_;
    QLabel* label_;
};

// Widgets for the pages: a label that wraps, a path shown so that it can wrap at its
// separators, and the input panel asked for while an edit box has the focus.
namespace pagewidgets {
// A new widget with the object name tests and the page find it by.
template <class Widget>
Widget* named(QWidget* parent, const QString& objectName) {
    auto* widget = new Widget(parent);
    widget->setObjectName(objectName);
    return widget;
}
// A section whose controls stand in one column.
QVBoxLayout* columnOf(PageSection* section);
QLabel* wrappingLabel(QWidget* parent, const QString& objectName);
QString breakablePath(const QString& path);
void askInputPanel(QWidget* editor);
} // namespace pagewidgets

} // namespace korv
