// The map menu's waypoint editor in both languages: a new waypoint starts at the held place with
// the next comment, an edit starts on the point; OK stores and marks the waypoints changed,
// Cancel and a missing point leave the list and the flag alone.

#include "app/settings/EditWaypointDialog.h"
#include "app/settings/MapWaypointEditor.h"
#include "navdata/RouteMap.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "waypoints/WaypointSession.h"

#include "app/support/PageTestSupport.h"

#include <QLineEdit>
#include <QTimer>

#include <cmath>

namespace {

using namespace korv;

// Positions are set in radians, so the tests write degrees times this factor: 55.5 * kDegree is 55
// degrees 30 minutes.
constexpr double kDegree = M_PI / 180.0;

struct Words {
    Language language;
    const char* newCaption;
    const char* editCaption;
};

// Each test runs once for each entry of kWords. The editor works on the fixture's own waypoint
// list and session, so the tests check the outcome there, and the dialogs it opens are answered by
// whenDialogOpens().
class MapWaypointEditorTest : public ::testing::TestWithParam<Words> {
protected:
    MapWaypointEditorTest() {
        pagetest::app();
        // The members, the editor among them, are already constructed when this line runs. The
        // captions can only come out in the right language because they are looked up after this,
        // when a dialog opens.
        StringCatalogue::setLanguage(GetParam().language);
        RoutePoint five;
        // The name is a number on purpose: the comment proposed for the next waypoint is counted
        // on from it, giving "6".
        five.data.name = "5";
        five.data.time = 1700000000;
        five.data.position.set(55.0 * kDegree, 37.0 * kDegree);
        waypoints.add(five);
    }
    ~MapWaypointEditorTest() override { StringCatalogue::setLanguage(Language::English); }

    // The next dialog: looked at and changed by the callback, then OK or Cancel.
    static void whenDialogOpens(std::function<void(EditWaypointDialog&)> act, bool ok) {
        // The call that opens the dialog does not return until the dialog closes, so the checks
        // must be queued before that call. The zero timer fires once the dialog's own event loop
        // runs, when the dialog is the active modal widget.
        QTimer::singleShot(0, [act, ok] {
            auto* dialog = qobject_cast<EditWaypointDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dialog);
            act(*dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>(ok ? QStringLiteral("ok") : QStringLiteral("cancel")),
                              Qt::LeftButton);
            // If the button did not close the dialog, the editor's call would wait for ever.
            // Rejecting it after noting the failure lets the test run to its end.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                dialog->reject();
            }
        });
    }
    static QString text(EditWaypointDialog& d, const char* name) {
        return d.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    korvtest::TempHome home;
    Track waypoints;
    WaypointSession session;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    // The fix has an altitude of 120, so the 0 expected for a waypoint placed on the map shows
    // that the altitude is not taken from the receiver.
    CaptureFix fix{{}, 120.0, 1700000000};
    // Members are built in the order they are declared and destroyed in reverse, so the editor
    // stands last, after all that it is given. The lambda returns the fix as it is at the moment
    // of the call.
    MapWaypointEditor editor{{waypoints, session, prompter, chooser, nullptr, [this] { return fix; }, nullptr}};
};

TEST_P(MapWaypointEditorTest, ANewWaypointStartsAtTheHeldPlace) {
    GeoPoint held;
    held.set(55.5 * kDegree, 37.25 * kDegree);
    whenDialogOpens(
        [](EditWaypointDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(GetParam().newCaption));
            EXPECT_EQ(text(d, "comment"), "6");
            EXPECT_EQ(text(d, "altitude").toDouble(), 0.0) << "a place on the map has no altitude";
            // The held place is 55.5 and 37.25 degrees; the half degree shows as 30 minutes and
            // the quarter as 15.
            EXPECT_EQ(text(d, "latitudeMinutes").toDouble(), 30.0);
            EXPECT_EQ(text(d, "longitudeMinutes").toDouble(), 15.0);
        },
        true);
    EXPECT_TRUE(editor.addAt(held));
    ASSERT_EQ(waypoints.size(), 2u);
    // The place passes through the dialog's degree and minute boxes as text, so the stored
    // position is compared by its distance from the held one and not for equality.
    const Offset d = held.offsetTo(waypoints.points()[1].data.position);
    EXPECT_LT(std::hypot(d.east, d.north), 0.5);
    EXPECT_EQ(waypoints.points()[1].data.name, "6");
    EXPECT_EQ(session.changed, 1);

    // The flag still holds the 1 from the stored waypoint, so it is cleared first; otherwise the
    // check after Cancel would say nothing.
    session.changed = 0;
    whenDialogOpens([](EditWaypointDialog&) {}, false);
    EXPECT_FALSE(editor.addAt(held));
    EXPECT_EQ(waypoints.size(), 2u);
    EXPECT_EQ(session.changed, 0);
}

TEST_P(MapWaypointEditorTest, AnEditStartsOnThePointAndCancelKeepsIt) {
    whenDialogOpens(
        [](EditWaypointDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(GetParam().editCaption));
            EXPECT_EQ(text(d, "comment"), "5");
            // The comment is really changed before Cancel is clicked, so the check that the point
            // keeps "5" proves that typed text is dropped.
            d.findChild<QLineEdit*>(QStringLiteral("comment"))->setText(QStringLiteral("Bridge"));
        },
        false);
    EXPECT_FALSE(editor.edit(0));
    EXPECT_EQ(waypoints.points()[0].data.name, "5");
    EXPECT_EQ(session.changed, 0);

    whenDialogOpens(
        [](EditWaypointDialog& d) { d.findChild<QLineEdit*>(QStringLiteral("comment"))->setText(QStringLiteral("Bridge")); },
        true);
    EXPECT_TRUE(editor.edit(0));
    EXPECT_EQ(waypoints.points()[0].data.name, "Bridge");
    EXPECT_EQ(session.changed, 1);

    // No answer is queued for this call, because index 7 is past the single point and edit() must
    // return false without opening a dialog. A dialog opened here would have nobody to close it.
    EXPECT_FALSE(editor.edit(7)) << "no point there: no dialog";
    EXPECT_EQ(waypoints.size(), 1u);
}

const Words kWords[] = {
    {Language::English, "New Waypoint", "Edit Waypoint"},
    {Language::Russian, "Новая закладка", "Редактировать закладку"},
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, MapWaypointEditorTest, ::testing::ValuesIn(kWords),
                         [](const ::testing::TestParamInfo<Words>& info) {
                             // GoogleTest builds the test name from this text and accepts only
                             // letters, digits and underscores, so the language gives the name and
                             // not the caption, which has spaces.
                             return info.param.language == Language::English ? "English" : "Russian";
                         });

} // namespace
