/*
 * Builds a tabbed dialog from pages supplied by a maker function and translates between page
 * numbers and tab indexes. The two differ once the maker returns no widget for a page, so two
 * arrays hold the mapping in both directions. Before the sheet is first shown, its pages are given
 * their texts and measured, and the sheet is fitted to the screen. Once shown, it is brought to
 * the front from the event loop.
 */
#include "app/settings/SettingsSheet.h"

#include "app/settings/SettingsPage.h"
#include "platform/ScreenFit.h"
#include "platform/WindowFront.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QPointer>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>
#include <QTabWidget>

#include <algorithm>
#include <QVBoxLayout>

namespace korv {

SettingsSheet::SettingsSheet(PageMaker maker, QWidget* parent)
    : SettingsSheet(std::move(maker), str::SettingsSheetCaption, PageCount, parent) {}

// The count is capped at PageCount because the mapping arrays are filled and indexed by page
// number up to that limit.
SettingsSheet::SettingsSheet(PageMaker maker, int captionId, int pageCount, QWidget* parent)
    : QDialog(parent), maker_(std::move(maker)), captionId_(captionId), pageCount_(std::min<int>(pageCount, PageCount)),
      tabs_(new QTabWidget(this)) {
    setWindowTitle(StringCatalogue::text(captionId_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    // Ten tabs do not fit across a handheld's screen: the bar scrolls instead of widening
    // the sheet.
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setDocumentMode(true); // no frame round the pages: every pixel of width for them
    ScreenFit::keepFrameOnScreen(*this);
    // The whole of both arrays is set to -1, meaning absent, even when this sheet uses fewer
    // pages.
    for (int page = 0; page < PageCount; ++page) {
        indexOf_[page] = -1;
        pageAt_[page] = -1;
    }
    for (int page = 0; page < pageCount_; ++page) {
        QWidget* widget = maker_ ? maker_(static_cast<Page>(page), this) : nullptr;
        // A page without a widget gets no tab, and later pages move up. If only page 2 is missing,
        // page 3 sits at tab 2: indexOf_[3] is 2 and pageAt_[2] is 3.
        if (!widget)
            continue;
        const int index = tabs_->addTab(widget, widget->windowTitle());
        indexOf_[page] = index;
        pageAt_[index] = page;
    }
}

bool SettingsSheet::selectPage(int page) {
    // The range is tested before the array is read; a page that has no tab is refused too.
    if (page < 0 || page >= pageCount_ || indexOf_[page] < 0)
        return false;
    tabs_->setCurrentIndex(indexOf_[page]);
    return true;
}

int SettingsSheet::currentPage() const {
    const int index = tabs_->currentIndex();
    // Gives the page number, not the tab index, and -1 when there are no tabs.
    return index < 0 ? -1 : pageAt_[index];
}

// Counts the tabs really made, which can be fewer than pageCount_.
int SettingsSheet::pageCount() const { return tabs_->count(); }

QSize SettingsSheet::preferredSize() {
    QSize pages(0, 0);
    for (int i = 0; i < tabs_->count(); ++i) {
        if (auto* page = qobject_cast<SettingsPage*>(tabs_->widget(i))) {
            // Texts come before measuring, as their length decides the size. This does not mark
            // the page visited, so asking for the size does not make it one to be stored.
            page->prepareTexts();
            tabs_->setTabText(i, page->windowTitle());
            // Takes the largest width and the largest height separately, so one size suits all
            // tabs.
            pages = pages.expandedTo(page->preferredSize());
        } else if (QWidget* other = tabs_->widget(i)) {
            pages = pages.expandedTo(other->sizeHint());
        }
    }
    // Read after the loop, because the new tab texts can change the bar's size.
    const QSize bar = tabs_->tabBar()->sizeHint();
    const QSize wanted(pages.width(), pages.height() + bar.height());
    return wanted.expandedTo(sizeHint());
}

void SettingsSheet::fitToScreen() { ScreenFit::fit(*this, preferredSize()); }

void SettingsSheet::showEvent(QShowEvent* e) {
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored; these neither resize nor raise the sheet.
    if (!e->spontaneous()) {
        // A size already set explicitly is kept.
        if (!testAttribute(Qt::WA_Resized))
            fitToScreen();
        // Once it is mapped: without a window manager nothing else would put it over the
        // main window or give it the keyboard.
        QTimer::singleShot(0, this, [sheet = QPointer<SettingsSheet>(this)] {
            if (sheet)
                WindowFront::bringToFront(*sheet);
        });
    }
    QDialog::showEvent(e);
}

} // namespace korv
