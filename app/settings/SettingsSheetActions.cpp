/*
 * Carries a button press on one page through to the whole sheet around it. The sheet is found by
 * climbing the page's parents, and its visited pages are gathered in page order. Every page is
 * checked before the first is applied, and a refusal shows that page and ends the run with the
 * sheet still open.
 */
#include "app/settings/SettingsSheetActions.h"

#include "app/settings/SettingsSheet.h"
#include "app/settings/SettingsPage.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QTabWidget>

#include <algorithm>

namespace korv {

namespace {

SettingsSheet* sheetOf(QWidget* page) {
    // A tab widget puts its own container between a page and the sheet, so the climb goes past the
    // direct parent.
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget())
        if (auto* sheet = qobject_cast<SettingsSheet*>(w))
            return sheet;
    return nullptr;
}

QList<SettingsPage*> pagesOf(SettingsSheet* sheet, SettingsPage& from) {
    if (!sheet)
        return {&from};
    QList<SettingsPage*> pages;
    // The page that was clicked takes part even if it does not count as visited.
    for (SettingsPage* page : sheet->findChildren<SettingsPage*>())
        if (page->visited() || page == &from)
            pages << page;
    // With the pages in order, the first refusal met is that of the lowest page number.
    std::sort(pages.begin(), pages.end(), [](SettingsPage* a, SettingsPage* b) { return a->page() < b->page(); });
    return pages;
}

// The texts the sheet itself shows, after a language change.
void retitle(SettingsSheet* sheet, const QList<SettingsPage*>& pages) {
    sheet->setWindowTitle(StringCatalogue::text(sheet->captionId()));
    auto* tabs = sheet->findChild<QTabWidget*>();
    for (SettingsPage* page : pages) {
        if (page->isVisible())
            page->showPage();
        if (tabs && tabs->indexOf(page) >= 0)
            tabs->setTabText(tabs->indexOf(page), page->windowTitle());
    }
}

} // namespace

void SettingsSheetActions::dismiss(SettingsSheet& sheet) {
    for (SettingsPage* page : sheet.findChildren<SettingsPage*>())
        if (page->visited())
            page->cancelPage();
    sheet.reject();
}

bool SettingsSheetActions::run(SettingsPage& from, SheetAction action) {
    SettingsSheet* sheet = sheetOf(&from);
    const QList<SettingsPage*> pages = pagesOf(sheet, from);
    if (action == SheetAction::Cancel) {
        if (sheet) {
            dismiss(*sheet);
        } else {
            from.cancelPage();
        }
        return true;
    }
    for (SettingsPage* page : pages) {
        if (!page->checkPage()) {
            if (sheet)
                sheet->selectPage(page->page());
            return false;
        }
    }
    for (SettingsPage* page : pages) {
        if (!page->applyPage()) {
            if (sheet)
                sheet->selectPage(page->page());
            return false;
        }
    }
    if (!sheet)
        return true;
    if (action == SheetAction::Ok)
        sheet->accept();
    else
        retitle(sheet, pages);
    return true;
}

} // namespace korv
