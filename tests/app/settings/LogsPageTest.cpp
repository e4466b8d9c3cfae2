// The Logs page: the four logs' periods and columns shown, stored at Apply with the settings
// marked, and a period that is no whole number from 0 to 1000000 refused in both languages.

#include "app/settings/LogsPage.h"
#include "app/settings/LogsPageModel.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using korv::CsvLogDefinition;
using korv::LogsPage;
using korv::LogsPageModel;

// The fixture owns the four logs, the scripted prompter and the mark counter, and every model
// built here works on them directly. Stored results are therefore read from logs itself, before
// and after Apply, with no getter on the page.
class LogsPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        pagetest::app();
        // The array counts from 0 while the widget names count from 1, so logs[0] is seen as
        // "log1Period" and logs[3] as "log4Period". logs[1] is left at its defaults for a test to
        // change.
        logs[0].period = 10;
        logs[0].speed = 1;
        logs[2].satsInUse = 1;
        logs[3].period = 360;
    }
    // The language belongs to the whole catalogue, not to a page, so a test that ends in Russian
    // would change the texts expected by the next one in the same process.
    void TearDown() override { korv::StringCatalogue::setLanguage(korv::Language::English); }

    std::unique_ptr<LogsPage> page() {
        auto made = std::make_unique<LogsPage>(
            std::make_unique<LogsPageModel>(logs, prompter, [this] { ++marks; }));
        // The page has to be a shown and exposed window, because the tests send it clicks and keys
        // and ask which box has the focus.
        made->resize(240, 294);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        return made;
    }
    // log counts from 1 here, and the row part of the object name is the number of the Column
    // enumerator. Reordering that enum changes which box is found.
    QCheckBox* box(LogsPage& p, int log, LogsPageModel::Column row) {
        return p.findChild<QCheckBox*>(QStringLiteral("log%1Row%2").arg(log).arg(int(row)));
    }
    QLineEdit* period(LogsPage& p, int log) {
        return p.findChild<QLineEdit*>(QStringLiteral("log%1Period").arg(log));
    }

    korv::CsvLogDefinitions logs;
    korv::ScriptedPrompter prompter;
    int marks = 0;
};

TEST_F(LogsPageTest, ShowsTheLogsAndStoresTheChoiceAtApply) {
    auto p = page();
    EXPECT_EQ(period(*p, 1)->text(), "10");
    EXPECT_EQ(period(*p, 4)->text(), "360");
    EXPECT_TRUE(box(*p, 1, LogsPageModel::Speed)->isChecked());
    EXPECT_TRUE(box(*p, 3, LogsPageModel::SatsInUse)->isChecked());
    EXPECT_FALSE(box(*p, 3, LogsPageModel::SatsInView)->isChecked());
    EXPECT_EQ(p->findChild<QLabel*>("log2Header")->text(), "Log2");
    EXPECT_EQ(p->findChild<QLabel*>("row9Label")->text(), "Sats In Use");

    pagetest::tap(box(*p, 2, LogsPageModel::Coords));
    pagetest::tap(box(*p, 1, LogsPageModel::Speed));
    // Selecting the old text first makes the typed 0 replace it; otherwise the digit would be
    // added to what is already there.
    period(*p, 2)->selectAll();
    QTest::keyClicks(period(*p, 2), "0");
    // The taps and the typed period are held back from logs until applyPage() runs, so the column
    // just tapped must still read 0 here.
    EXPECT_EQ(logs[1].coords, 0) << "nothing is stored before Apply";
    ASSERT_TRUE(p->applyPage());
    // The expected log is a default one with just two fields set, and it is compared whole, so a
    // column stored by mistake in log 2 is noticed as well.
    CsvLogDefinition second;
    second.period = 0;
    second.coords = 1;
    EXPECT_EQ(logs[1], second);
    EXPECT_EQ(logs[0].speed, 0);
    EXPECT_EQ(logs[2].satsInUse, 1);
    // Two logs changed through three edits, yet one Apply marks the settings once.
    EXPECT_EQ(marks, 1);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(LogsPageTest, PeriodOutsideTheRangeIsRefused) {
    const korv::CsvLogDefinitions before = logs;
    struct Case {
        const char* text;
        bool accepted;
    };
    // The cases sit on both sides of each limit: 1000000 is the last accepted value and 1000001
    // the first refused, 0 passes and -1 does not. An empty text is refused and not read as 0, and
    // spaces around a number are dropped.
    const Case cases[] = {{"1000000", true}, {"0", true}, {"1000001", false}, {"-1", false},
                          {"", false}, {"12a", false}, {" 42 ", true}};
    for (korv::Language language : {korv::Language::English, korv::Language::Russian}) {
        korv::StringCatalogue::setLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            // An accepted case writes into logs, and a refused one leaves a message in the
            // prompter. Both are reset before the model is made, so the single message expected
            // below can only come from this case.
            logs = before;
            prompter = korv::ScriptedPrompter();
            LogsPageModel m(logs, prompter, [this] { ++marks; });
            m.setPeriodText(2, QString::fromLatin1(c.text));
            // A valid change in another log goes along with the period. When the period of log
            // index 2 is refused, this change must not be stored either.
            m.setColumn(0, LogsPageModel::Dop, true);
            // accept() gives -1 when everything was stored, otherwise the index from 0 of the log
            // whose period was refused, here 2.
            const int refused = m.accept();
            if (c.accepted) {
                EXPECT_EQ(refused, -1);
                EXPECT_EQ(logs[0].dop, 1);
                EXPECT_EQ(logs[2].period, QString::fromLatin1(c.text).trimmed().toInt());
                continue;
            }
            EXPECT_EQ(refused, 2);
            EXPECT_EQ(logs, before);
            ASSERT_EQ(prompter.shown().size(), 1);
            EXPECT_EQ(prompter.shown()[0].text, language == korv::Language::English
                                                    ? "Please enter an integer between 0 and 1000000."
                                                    : "Введите целое число от 0 до 1000000.");
        }
    }
}

TEST_F(LogsPageTest, RefusedPeriodKeepsThePageOnItsBox) {
    auto p = page();
    // The box takes digits only; a period that no longer fits is refused at Apply.
    period(*p, 4)->setText("2000000");
    EXPECT_FALSE(p->applyPage());
    // The focus goes to the box of the refused period, so the user can correct it at once; the 360
    // from SetUp stays stored and nothing is marked.
    EXPECT_TRUE(period(*p, 4)->hasFocus());
    EXPECT_EQ(logs[3].period, 360);
    EXPECT_EQ(marks, 0);
}

} // namespace
