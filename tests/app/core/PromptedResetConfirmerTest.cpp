/*
 * Checks the reset confirmer against a scripted prompter that supplies the answers and keeps what
 * it was shown. One test covers the returned decision and the modal box count around the question,
 * the other the wording in each language. The language is static state shared with other tests, so
 * it is put back afterwards.
 */
#include "app/core/ModalBoxes.h"
#include "app/core/PromptedResetConfirmer.h"
#include "platform/ScriptedPrompter.h"
#include "resources/CounterStringId.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

using korv::PromptAnswer;
using korv::PromptedResetConfirmer;
using korv::ScriptedPrompter;
using korv::StringCatalogue;

namespace {

// Records how many modal boxes were open while the question was on screen.
class WatchingPrompter : public ScriptedPrompter {
public:
    using ScriptedPrompter::ScriptedPrompter;
    PromptAnswer askYesNo(const QString& caption, const QString& text) override {
        openWhileAsked = korv::ModalBoxes::open();
        return ScriptedPrompter::askYesNo(caption, text);
    }
    // Starts at -1 so that a confirmer that never asks cannot match the expected count of before +
    // 1.
    int openWhileAsked = -1;
};

class LanguageGuard {
public:
    // Runs even when a failed ASSERT leaves the test early; it sets language 0 rather than
    // whichever was active before.
    ~LanguageGuard() { StringCatalogue::setLanguage(0); }
};

} // namespace

TEST(PromptedResetConfirmer, OnlyYesConfirmsAndTheBoxCountsWhileShown) {
    struct Case {
        PromptAnswer answer;
        bool confirmed;
    };
    for (const Case c : {Case{PromptAnswer::Yes, true}, Case{PromptAnswer::No, false},
                         Case{PromptAnswer::Cancel, false}}) {
        WatchingPrompter prompter({c.answer});
        PromptedResetConfirmer confirmer(prompter);
        // Compared relatively: with 0 boxes open beforehand, the prompter must see 1, and the
        // count must be 0 again after confirm returns.
        const int before = korv::ModalBoxes::open();
        EXPECT_EQ(confirmer.confirm(korv::str::ResetOdometerQuestion), c.confirmed);
        EXPECT_EQ(prompter.openWhileAsked, before + 1);
        EXPECT_EQ(korv::ModalBoxes::open(), before);
        // Must stop the test on failure, because the next line indexes the first entry.
        ASSERT_EQ(prompter.shown().size(), 1u);
        EXPECT_EQ(prompter.shown()[0].kind, ScriptedPrompter::Kind::YesNo);
    }
}

TEST(PromptedResetConfirmer, AsksInTheInterfaceLanguage) {
    LanguageGuard restore;
    struct Case {
        int language;
        int id;
        const char* text;
    };
    const Case cases[] = {
        {0, korv::str::ResetOdometerQuestion, "Are you sure \nyou want to reset \nthe odometer?"},
        {1, korv::str::ResetOdometerQuestion,
         "Вы уверены, что \nхотите сбросить \nпоказания одометра?"},
        {0, korv::str::ResetAllOdometersQuestion, "Are you sure \nyou want to reset ALL odometers?"},
        {1, korv::str::ResetAllMaxAltitudesQuestion,
         "Вы уверены, что \nхотите сбросить \nпоказания ВСЕХ счетчиков максимальной \nвысоты?"},
        {0, korv::str::ResetMinAccelTimeQuestion,
         "Are you sure \nyou want to reset \nthe minimum accelerating\ntime counter?"},
    };
    for (const Case& c : cases) {
        // Has to precede confirm, which takes only a string id and so depends on the current
        // language.
        StringCatalogue::setLanguage(c.language);
        ScriptedPrompter prompter({PromptAnswer::No});
        PromptedResetConfirmer(prompter).confirm(c.id);
        ASSERT_EQ(prompter.shown().size(), 1u);
        EXPECT_EQ(prompter.shown()[0].text, QString::fromUtf8(c.text));
    }
}
