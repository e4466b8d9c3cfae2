// The calibration's point editor: its title and text in both languages, the entry taken on
// OK, minutes out of bounds refused with the dialog kept, and Cancel leaving the point.

#include "app/settings/PointEditorDialog.h"
#include "geo/CachedGeoPoint.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringId.h"

#include "app/support/PageTestSupport.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

constexpr double kRad = M_PI / 180.0;

// Acts on the dialog once it is shown.
void whenShown(std::function<void(QDialog&)> act) {
    // A zero timer fires only when an event loop runs, and here that is the modal loop inside
    // edit(), which blocks its caller. So whenShown() must be called before edit(), and its action
    // must close the dialog or edit() does not return.
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        act(*d);
    });
}

// The axis forms the field's object name, so "latitude" finds latitudeMinutes. Selecting all first
// makes the typed keys replace the minutes already there.
void typeMinutes(QDialog& d, const char* axis, const QString& text) {
    auto* minutes = d.findChild<QLineEdit*>(QString::fromLatin1(axis) + "Minutes");
    ASSERT_TRUE(minutes);
    minutes->selectAll();
    QTest::keyClicks(minutes, text);
}

void press(QDialog& d, const char* name) { QTest::mouseClick(d.findChild<QPushButton*>(name), Qt::LeftButton); }

TEST(PointEditorDialogTest, TakesTheEntryOnOkAndRefusesMinutesOfSixty) {
    pagetest::app();
    korv::ScriptedPrompter prompter;
    korv::PointEditorDialog editor(prompter);
    korv::CachedGeoPoint point;
    point.set(55.5 * kRad, 37.5 * kRad);
    for (korv::Language language : {korv::Language::English, korv::Language::Russian}) {
        korv::StringCatalogue::setLanguage(language);
        const QString title = korv::StringCatalogue::text(korv::str::CalibrationPointTitle).arg(1);
        // Capturing by reference is sound because the action runs inside edit(), while title is
        // still in scope.
        whenShown([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), title);
            EXPECT_EQ(d.findChild<QLabel*>("explanation")->text(),
                      korv::StringCatalogue::text(korv::str::CalibrationEditorText));
            press(d, "cancel");
        });
        EXPECT_FALSE(editor.edit(title, point));
    }
    korv::StringCatalogue::setLanguage(korv::Language::English);
    // Both passes ended in Cancel, so the latitude is still the 55 degrees 30 minutes set at the
    // start.
    EXPECT_NEAR(point.latitude.value, 55.5 * kRad, 1e-12);
    EXPECT_EQ(korv::StringCatalogue::text(korv::str::CalibrationEditorText),
              "The point which will be used for attaching the image to the geographical coordinates is chosen.");

    whenShown([&](QDialog& d) {
        typeMinutes(d, "latitude", "60");
        press(d, "ok");
        // The click is handled before press() returns, so a dialog that accepted 60 would already
        // be hidden here.
        EXPECT_TRUE(d.isVisible()) << "minutes of 60 are refused";
        typeMinutes(d, "latitude", "59.999999");
        typeMinutes(d, "longitude", "15");
        press(d, "ok");
    });
    ASSERT_TRUE(editor.edit("Point 2", point));
    // One message in all: the first OK raised it, and the second, with 59.999999, raised none.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, "The minutes of the Latitude must be at least 0 and less than 60.");
    // Only the minutes were typed, so the degrees stay: 55 + 59.999999/60 for the latitude and 37
    // + 15/60 = 37.25 for the longitude.
    EXPECT_NEAR(point.latitude.value, (55 + 59.999999 / 60) * kRad, 1e-12);
    EXPECT_NEAR(point.longitude.value, 37.25 * kRad, 1e-12);
}

} // namespace
