// The field's long-press menu as the Qt menu the user sees: the same entries as the model's
// description for every meaning in both languages, with its texts, greying and checks, and the
// waypoint choice.

#include "app/support/EditingRig.h"

#include "dashboard/FieldMenu.h"
#include "dashboard/MeaningId.h"
#include "navdata/RoutePoint.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using editingtest::EditingRig;
using korv::Field;
using korv::FieldMenu;
using korv::Language;
using korv::MenuItem;
using korv::StringCatalogue;
using M = korv::MeaningId;

// A text id of zero means that the item brings its own text, which is the same in both languages.
QString expectedText(const MenuItem& item, Language language) {
    return item.textId ? StringCatalogue::text(item.textId, language) : QString::fromStdString(item.text);
}

// Entry by entry: kind, text, command, greying and check mark.
void expectSameMenu(const QMenu& menu, const MenuItem& description, Language language, const std::string& where) {
    const QList<QAction*> actions = menu.actions();
    // A failed size check leaves this function at once, so the loop never indexes past the end of
    // the description. The caller carries on with its next entry.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(description.items.size())) << where;
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const MenuItem& item = description.items[static_cast<std::size_t>(i)];
        const QAction* a = actions[i];
        // The place grows with each level of recursion, as in "meaning 5 en / 3 Change Meaning / 0
        // ...", so a failure deep in a popup still names its whole path.
        const std::string at = where + " / " + std::to_string(i) + " " + expectedText(item, language).toStdString();
        if (item.kind == MenuItem::Kind::Separator) {
            EXPECT_TRUE(a->isSeparator()) << at;
            continue;
        }
        EXPECT_EQ(a->text(), expectedText(item, language)) << at;
        EXPECT_EQ(a->isEnabled(), item.enabled) << at;
        // A popup is compared by its text, its greying and, through the recursion, its entries.
        // The command and the check mark are compared only for plain entries.
        if (item.kind == MenuItem::Kind::Popup) {
            ASSERT_NE(a->menu(), nullptr) << at;
            expectSameMenu(*a->menu(), item, language, at);
            continue;
        }
        EXPECT_EQ(a->menu(), nullptr) << at;
        // The command number travels in the action's data, so that is where a choice is read back
        // from.
        EXPECT_EQ(a->data().toInt(), item.command) << at;
        EXPECT_EQ(a->isChecked(), item.checked) << at;
    }
}

// The menu's top level as shown: texts, "-" for a separator, a "~" before a greyed entry and a
// "*" before a checked one, "›" after a popup.
std::vector<QString> shownTopLevel(const QMenu& menu) {
    std::vector<QString> out;
    for (const QAction* a : menu.actions()) {
        if (a->isSeparator()) {
            out.push_back(QStringLiteral("-"));
            continue;
        }
        QString t = a->text();
        if (a->menu())
            t += QStringLiteral(" ›");
        // The marks are put on from the inside out: first the popup sign at the end, then "*",
        // then "~". An entry both checked and greyed would therefore read "~*text".
        if (a->isChecked())
            t = QStringLiteral("*") + t;
        if (!a->isEnabled())
            t = QStringLiteral("~") + t;
        out.push_back(t);
    }
    return out;
}

// Puts a dashboard of 3 x 7 single-letter cells and a valid position under each test. The helpers
// give the top left field a meaning and fill a Qt menu from the model's description of it.
class ContextMenuViewTest : public ::testing::Test {
protected:
    ContextMenuViewTest() {
        rig.lay({"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU"});
        rig.record.position.set(0.9730, 0.6565);
        rig.record.position.setFlag(korv::GeoPoint::kValidBit, true);
    }
    // The catalogue's language is shared by the whole program. Without this reset a test that
    // ended in Russian would hand that language on to the next one.
    ~ContextMenuViewTest() override { StringCatalogue::setLanguage(Language::English); }

    // Each call gives a new meaning to the same top left field, so a reference from an earlier
    // call shows the new meaning too.
    Field& bound(int32_t meaning) {
        Field& f = rig.at(0, 0);
        rig.pool().changeMeaning(f, meaning);
        return f;
    }
    // The language goes to two places, the catalogue and the description, and both have to agree
    // for the texts to match. The menu should come in empty, since the tests compare all of its
    // entries.
    void shown(const Field& f, Language language, QMenu& menu) {
        StringCatalogue::setLanguage(language);
        korv::FieldMenuRunner::fill(menu, FieldMenu::contextMenu(f, language, rig.view.model().options()));
    }
    void addWaypoint(const std::string& name) {
        korv::RoutePoint p;
        p.data.name = name;
        p.data.symbol = "Flag";
        // The offset grows with the number of waypoints already there: 1000 for the first, 5000
        // for the fifth. No two of them share a place.
        p.data.position.moveBy(rig.record.position, 0.0, 1000.0 * (rig.routeMap.waypoints().points().size() + 1));
        rig.routeMap.waypoints().add(p);
    }

    EditingRig rig{QSize(240, 294)};
};

TEST_F(ContextMenuViewTest, TheQtMenuShowsTheDescriptionOfEveryMeaningInBothLanguages) {
    for (int32_t meaning = M::None; meaning <= 61; ++meaning) {
        for (const Language language : {Language::English, Language::Russian}) {
            // The meaning is set again for each language, and the menu is a new one on each turn,
            // so no entries are left from the turn before.
            Field& f = bound(meaning);
            QMenu menu;
            shown(f, language, menu);
            expectSameMenu(menu, FieldMenu::contextMenu(f, language, rig.view.model().options()), language,
                           "meaning " + std::to_string(meaning) + (language == Language::Russian ? " ru" : " en"));
        }
    }
}

TEST_F(ContextMenuViewTest, WhatTheUserSeesAtTheTopOfSomeMenus) {
    const QString fixedEn[] = {"Break Cell Into Multiple", "Full Field", "Use click", "Change Meaning ›",
                               "Make Button W. Name ›"};
    const QString fixedRu[] = {"Разбить Ячейку", "Во все поле", "Реагировать на нажатие кнопки",
                               "Изменить Значение ›", "Сдел.Кнопку с Назв. ›"};
    struct Case {
        int32_t meaning;
        Language language;
        std::vector<QString> fixed; // the first five entries
        std::vector<QString> appended;
    };
    // Copies the five common entries and replaces those at the given indexes. With changes for 0
    // and 2, the first and third entries become the greyed texts while 1, 3 and 4 stay as they
    // are.
    auto fixed = [](const QString (&rows)[5], std::initializer_list<std::pair<int, QString>> changes) {
        std::vector<QString> out(std::begin(rows), std::end(rows));
        for (const auto& [i, t] : changes)
            out[static_cast<std::size_t>(i)] = t;
        return out;
    };
    // The Odometer is the one case here that keeps "Use click" enabled, so only entry 0 is
    // replaced. It also shows two check marks at once, one on the unit and one on the running
    // state.
    const Case cases[] = {
        {M::Speed, Language::English, fixed(fixedEn, {{0, "~Break Cell Into Multiple"}, {2, "~Use click"}}),
         {"-", "*km/h", "metre/sec", "feet/sec", "mile/h"}},
        {M::Speed, Language::Russian,
         fixed(fixedRu, {{0, "~Разбить Ячейку"}, {2, "~Реагировать на нажатие кнопки"}}),
         {"-", "*км/ч", "м/сек", "фут/сек", "миля/ч"}},
        {M::Odometer, Language::Russian,
         fixed(fixedRu, {{0, "~Разбить Ячейку"}}),
         {"-", "*километр", "метр", "фут", "миля", "*Старт", "Стоп", "Сброс"}},
        {M::CourseText, Language::English, fixed(fixedEn, {{0, "~Break Cell Into Multiple"}, {2, "~Use click"}}),
         {"-", "Course In Russian"}},
        {M::GpsTime, Language::Russian,
         fixed(fixedRu, {{0, "~Разбить Ячейку"}, {2, "~Реагировать на нажатие кнопки"}}),
         {"-", "GMT"}},
        {M::Time, Language::English, fixed(fixedEn, {{0, "~Break Cell Into Multiple"}, {2, "~Use click"}}),
         {"-", "Set As GPS Time"}},
    };
    for (const Case& c : cases) {
        Field& f = bound(c.meaning);
        QMenu menu;
        shown(f, c.language, menu);
        std::vector<QString> expected = c.fixed;
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(shownTopLevel(menu), expected) << c.meaning;
    }
}

TEST_F(ContextMenuViewTest, WaypointsStandInTheMenuUpToFourThenInAPopup) {
    Field& f = bound(M::Waypoint);
    for (const char* name : {"Home", "Lake", "Hill", "Ford"})
        addWaypoint(name);
    {
        QMenu menu;
        shown(f, Language::English, menu);
        const std::vector<QString> top = shownTopLevel(menu);
        ASSERT_GE(top.size(), 4u);
        // The last five entries are the separator and the four waypoints, in the order in which
        // they were added.
        EXPECT_EQ(std::vector<QString>(top.end() - 5, top.end()),
                  (std::vector<QString>{"-", "Home Flag", "Lake Flag", "Hill Flag", "Ford Flag"}));
    }
    // The fifth waypoint is one too many for the top level: all five now move into a popup, which
    // stands last in the menu.
    addWaypoint("Mill");
    QMenu menu;
    shown(f, Language::Russian, menu);
    const QAction* popup = menu.actions().back();
    ASSERT_NE(popup->menu(), nullptr);
    EXPECT_EQ(popup->text(), "Закладки");
    ASSERT_EQ(popup->menu()->actions().size(), 5);
    EXPECT_EQ(popup->menu()->actions()[4]->text(), "Mill Flag");
    // The last of the five, at index 4, must carry command 3004; a command that did not follow the
    // order of the list would pick another waypoint.
    EXPECT_EQ(popup->menu()->actions()[4]->data().toInt(), 3004);
}

TEST_F(ContextMenuViewTest, ChoosingAWaypointFromTheMenuMakesItTheTarget) {
    rig.lay({"ABC", "DEF", "GHI", "JKL", "MNO", "PQR", "STU"}, {{'B', M::Waypoint}});
    for (const char* name : {"Home", "Lake", "Hill", "Ford", "Mill"})
        addWaypoint(name);
    // The point lies in the second column, x from 80 to 160, of the top row. That is the cell of
    // the letter B, to which the layout gave the Waypoint meaning, and the same field that is read
    // back below.
    rig.longPress({120, 22}, {"Waypoints", "Hill Flag"});
    EXPECT_TRUE(rig.menuError.isEmpty()) << rig.menuError.toStdString();
    const Field& f = rig.at(1, 0);
    EXPECT_EQ(f.state.targetWaypoint.data.name, "Hill");
    EXPECT_EQ(f.state.captionEnglish, "Hill");
}

TEST_F(ContextMenuViewTest, SetAsGpsTimeIsGreyedUntilATimeBearingSentenceCame) {
    Field& f = bound(M::Time);
    // The first four values miss the mask 0x13 and leave the entry greyed. The last three, 0x01,
    // 0x02 and 0x10, are its single bits, and each is enough by itself to enable the entry.
    for (const int32_t flags : {0x00, 0x04, 0x08, 0x20, 0x01, 0x02, 0x10}) {
        rig.sentenceFlags = flags;
        QMenu menu;
        shown(f, Language::English, menu);
        EXPECT_EQ(menu.actions().back()->text(), "Set As GPS Time");
        EXPECT_EQ(menu.actions().back()->isEnabled(), (flags & 0x13) != 0) << flags;
    }
}

} // namespace
