// Ok and Apply of the sheet are all-or-nothing: every visited page is checked before any page
// stores, so a page that refuses leaves every page's values as they were, wherever it stands
// in the order and whichever page's button was pressed.

#include "app/settings/SettingsPage.h"
#include "app/settings/SettingsSheet.h"
#include "app/settings/SettingsSheetActions.h"
#include "resources/StringId.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <vector>

namespace {

using korv::SettingsSheet;
using korv::SheetAction;

// A page whose value is stored only at Apply; its check refuses when told to.
class RecordingPage : public korv::SettingsPage {
public:
    RecordingPage(SettingsSheet::Page page, bool refuses)
        : SettingsPage(page, korv::str::PageTitleGeneral), refuses_(refuses) {}

    bool checkPage() override {
        ++checks;
        return !refuses_;
    }
    bool applyPage() override {
        stored = edited;
        return true;
    }

    int edited = 1;
    int stored = 0;
    int checks = 0;

protected:
    void setTexts() override {}
    void fill() override {}

private:
    bool refuses_;
};

constexpr SettingsSheet::Page kOrder[] = {SettingsSheet::General, SettingsSheet::Layout, SettingsSheet::Nmea,
                                          SettingsSheet::Paths, SettingsSheet::Defaults, SettingsSheet::About};

struct Sheet {
    explicit Sheet(int refusing) {
        sheet = std::make_unique<SettingsSheet>([this, refusing](SettingsSheet::Page page, QWidget* parent) -> QWidget* {
            for (std::size_t i = 0; i < std::size(kOrder); ++i) {
                if (kOrder[i] != page)
                    continue;
                auto* made = new RecordingPage(page, static_cast<int>(i) == refusing);
                made->setParent(parent);
                pages.push_back(made);
                return made;
            }
            return nullptr;
        });
        sheet->resize(240, 294);
        sheet->show();
        // Every page visited, the last one left shown.
        for (SettingsSheet::Page page : kOrder)
            sheet->selectPage(page);
    }
    std::unique_ptr<SettingsSheet> sheet;
    std::vector<RecordingPage*> pages;
};

TEST(SettingsSheetActionsTest, ARefusingPageLeavesEveryPageUnstored) {
    pagetest::app();
    for (SheetAction action : {SheetAction::Ok, SheetAction::Apply}) {
        for (int refusing = 0; refusing < static_cast<int>(std::size(kOrder)); ++refusing) {
            for (int pressed : {0, refusing, static_cast<int>(std::size(kOrder)) - 1}) {
                SCOPED_TRACE(testing::Message() << (action == SheetAction::Ok ? "Ok" : "Apply") << " refusing "
                                                << refusing << " pressed on " << pressed);
                Sheet s(refusing);
                ASSERT_EQ(s.pages.size(), std::size(kOrder));
                EXPECT_FALSE(korv::SettingsSheetActions::run(*s.pages[static_cast<std::size_t>(pressed)], action));
                for (const RecordingPage* page : s.pages)
                    EXPECT_EQ(page->stored, 0) << "page " << page->page();
                EXPECT_EQ(s.sheet->currentPage(), kOrder[refusing]) << "the refusing page is shown";
                EXPECT_TRUE(s.sheet->isVisible());
            }
        }
        // With no page refusing, every visited page stores.
        Sheet s(-1);
        EXPECT_TRUE(korv::SettingsSheetActions::run(*s.pages.front(), action));
        for (const RecordingPage* page : s.pages) {
            EXPECT_EQ(page->stored, 1) << "page " << page->page();
            EXPECT_EQ(page->checks, 1) << "page " << page->page();
        }
        EXPECT_EQ(s.sheet->isVisible(), action == SheetAction::Apply);
    }
}

} // namespace
