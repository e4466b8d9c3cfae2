/*
 * Checks the table of English and Russian texts, then the lookup that picks one of them by number.
 * The table tests walk all its rows, so a new row is covered without touching them; the lookup
 * tests use chosen numbers with known texts. The current language is state shared by the whole
 * process: setLanguage changes it, text() without a language argument reads it, and the fixture
 * puts it back after each test. While a Qt application object exists, the language is also carried
 * in one of its properties.
 */
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "resources/StringRow.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <set>

namespace korv {
namespace {

// Sets the language back to English after each test, since a Russian left behind would change what
// later tests in the same process read.
class StringCatalogueTest : public ::testing::Test {
protected:
    void TearDown() override { StringCatalogue::setLanguage(Language::English); }
};

TEST_F(StringCatalogueTest, EveryRowHasAUniqueNumberAndBothTexts) {
    std::set<int> seen;
    for (const StringRow& row : stringRows()) {
        SCOPED_TRACE(row.id);
        // insert reports false for a number already in the set. The check is not fatal, so one run
        // names each faulty row.
        EXPECT_TRUE(seen.insert(row.id).second) << "number used twice";
        EXPECT_FALSE(QString::fromUtf8(row.english).isEmpty());
        EXPECT_FALSE(QString::fromUtf8(row.russian).isEmpty());
    }
}

// A Russian text that is the English one pasted over, or that lost a placeholder, shows up
// wrong on screen without any other test noticing.
TEST_F(StringCatalogueTest, RussianTextsAreTranslatedAndKeepTheirPlaceholders) {
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    // One digit after the percent sign, the form that QString::arg fills in.
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    for (const StringRow& row : stringRows()) {
        SCOPED_TRACE(row.id);
        const QString english = QString::fromUtf8(row.english);
        const QString russian = QString::fromUtf8(row.russian);
        if (english != russian && english.contains(QRegularExpression("[A-Za-z]{3} [A-Za-z]{3}"))) {
            EXPECT_TRUE(russian.contains(cyrillic)) << russian.toStdString();
        }
        QStringList englishMarks, russianMarks;
        for (const auto& m : placeholder.globalMatch(english))
            englishMarks << m.captured();
        for (const auto& m : placeholder.globalMatch(russian))
            russianMarks << m.captured();
        // Sorted because a translation may need its values in another order: %2 before %1 is fine.
        // Repeats stay in the lists, so a placeholder used twice in one language must be used
        // twice in the other.
        englishMarks.sort();
        russianMarks.sort();
        EXPECT_EQ(englishMarks, russianMarks);
    }
}

// The launcher's own texts, word for word, misspellings included.
TEST_F(StringCatalogueTest, SetupTextsAreTheLaunchersOwn) {
    const struct {
        int id;
        const char* english;
    } cases[] = {
        {110, "Setup error. Perhaps, the reason is that ActiveSync has not installed (or worked "
              "incorrectly). Tarnwhelm Korvantix was not installed. Files on discs were not "
              "changed. Would you try to install (reinstall) ActiveSync and launch the setup.exe "
              "again. \n\nThank you for your interest to Tarnwhelm Korvantix."},
        {111, "Korvantix.ini"},
        {112, "Tarnwhelm Korvantix. Setup error."},
        {113, "Setup error. Could not find the ini-file  "},
        {114, "Unknown setup error. Tarnwhelm Korvantix was not installed. Files on discs were not "
              "changed. \n\nThank you for your interest to Tarnwhelm Korvantix."},
        {115, ". Tarnwhelm Korvantix was not installed. Files on discs were not changed. \n\nThank "
              "you for your interest to Tarnwhelm Korvantix."},
        {116, "Do you want to install Tarnwhelm Korvantix 2.0.30 now?"},
        {117, "Tarnwhelm Korvantix 2.0.30"},
        {118, "Check please whether your Pocket PC is connected with your desktop computer. If "
              "it is press \"yes\" please."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The language is passed explicitly, so the result does not depend on the current one.
        EXPECT_EQ(StringCatalogue::text(c.id, Language::English), QString::fromUtf8(c.english));
    }
    // The file name is a name, not a phrase: it is the same in every language.
    EXPECT_EQ(StringCatalogue::text(str::SetupIniFileName, Language::Russian),
              QStringLiteral("Korvantix.ini"));
}

// Of the stored settings tried here 1 selects Russian, and unknown ones such as 7 and -1 fall back
// to English. The Russian row comes first, so the row after it proves a real change back.
TEST_F(StringCatalogueTest, CurrentLanguageSelectsTheText) {
    const struct {
        int setting;
        Language expected;
        const char* text;
    } cases[] = {
        {1, Language::Russian, "Запись"},
        {0, Language::English, "Record"},
        {7, Language::English, "Record"},
        {-1, Language::English, "Record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        StringCatalogue::setLanguage(c.setting);
        EXPECT_EQ(StringCatalogue::language(), c.expected);
        EXPECT_EQ(StringCatalogue::text(str::VoiceButtonRecord), QString::fromUtf8(c.text));
    }
}

// An unknown number gives a null string, not merely an empty one, so a caller can tell it from a
// text. The last check shows that contains does not simply refuse everything.
TEST_F(StringCatalogueTest, UnknownNumberGivesNoText) {
    EXPECT_FALSE(StringCatalogue::contains(1));
    EXPECT_TRUE(StringCatalogue::text(1).isNull());
    EXPECT_TRUE(StringCatalogue::contains(str::SetupNoInstaller));
}

// A second copy of the catalogue (the one inside the voice bridge library) sees only the
// application object; the language chosen through either copy must reach both.
TEST_F(StringCatalogueTest, LanguageTravelsWithTheApplicationObject) {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are declared before it and outlast it. The name is an array because argv needs writable
    // characters.
    int argc = 1;
    char name[] = "StringCatalogueTest";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    StringCatalogue::setLanguage(Language::Russian);
    EXPECT_EQ(app.property("korvantix.language").toInt(), 1);

    // Writing the property directly plays the part of the other copy. language() must therefore
    // look at the property at each call; a value remembered from setLanguage would still say
    // Russian.
    app.setProperty("korvantix.language", 0);
    EXPECT_EQ(StringCatalogue::language(), Language::English);
    app.setProperty("korvantix.language", 1);
    // The lookup without a language argument must follow the property as well, not just
    // language().
    EXPECT_EQ(StringCatalogue::text(str::VoiceButtonStop), QStringLiteral("Стоп"));
}

} // namespace
} // namespace korv
