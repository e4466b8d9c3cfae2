/*
 * Checks what the option commands of a dashboard field do to its unit, labels, counters and shown
 * text, and which hooks they call. In the fixture tests, bound() puts a field of a given meaning
 * into a pool slot, command() sends a command id to FieldOptions, and the test reads the field's
 * state and the recorded calls. Hooks, chooser and host are recording doubles, while the text
 * comes from a real ValueFormatter fed with one GPS record and a manually set clock. Further tests
 * cover the defaults set by bind, the passing of commands along chained hooks, and repainting when
 * a weekday label changes.
 */
#include "dashboard/CounterArea.h"
#include "dashboard/FieldOptions.h"
#include "dashboard/FieldPool.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningDefaults.h"
#include "dashboard/MeaningId.h"
#include "dashboard/MeaningTable.h"
#include "dashboard/OptionHooks.h"
#include "dashboard/UnitGroups.h"
#include "dashboard/ValueDisplay.h"
#include "dashboard/ValueFormatter.h"
#include "navdata/RouteMap.h"
#include "resources/DashboardStringId.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace korv {
namespace {

using L = CounterLayout;
using M = MeaningId;
using C = FieldOptions::Commands;

constexpr int64_t kFixUtc = 1709647629; // 2024-03-05 14:07:09 UTC
// With three hours added the fix is at 17:07:09 on the same day, so the expected date texts are
// alike for GMT and local time, and only the clock texts tell them apart.
constexpr int32_t kZone = 3 * 3600;

// Formats on every refresh, as the counters' refresh does after its step, and notes the calls.
class RecordingHooks : public FieldHooks {
public:
    RecordingHooks(const ValueFormatter& formatter, const GPSInfo& gps)
        : formatter_(formatter), gps_(gps) {}
    void refreshField(Field& f) override {
        calls.push_back("refresh");
        formatter_.formatValue(f.meaningId, gps_, f);
    }
    void invalidate(Field&) override { calls.push_back("invalidate"); }
    void setModified() override { calls.push_back("modified"); }

    // Order counts, since the tests compare the whole list. It grows until bound() or command()
    // clears it, and direct refreshField() calls in a test are noted too.
    std::vector<std::string> calls;

private:
    // Held by reference, so a change a test makes to the GPS record after construction shows at
    // the next refresh. Both objects must outlive the hooks.
    const ValueFormatter& formatter_;
    const GPSInfo& gps_;
};

// Plays the user's side of the value picker: it keeps a copy of each question and hands back the
// next scripted answer, where nullopt means Cancel.
class ScriptedChooser : public ValueChooser {
public:
    std::optional<int32_t> choose(const ValueChoice& choice) override {
        asked.push_back(choice);
        // An answer must be queued for each expected question, because front() on an empty deque
        // is undefined behaviour.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<std::optional<int32_t>> answers;
    std::vector<ValueChoice> asked;
};

class RecordingHost : public FieldOptions::Host {
public:
    void openSettingsPage(int page) override { pages.push_back(page); }
    // Counts how often a clock that would not be set was reported, so a test can tell one report
    // per command from a single one.
    void clockRefused() override { ++refusals; }
    std::vector<int> pages;
    int refusals = 0;
};

// Wires FieldOptions to a two-slot pool, a route map and the recording doubles. The clock starts
// 600 seconds ahead of the fix, so setting it from GPS makes a visible difference.
class FieldOptionsTest : public ::testing::Test {
protected:
    FieldOptionsTest()
        : clock_(kFixUtc + 600, kZone), formatter_(clock_), hooks_(formatter_, gps_),
          pool_(2, table_, defaults_, &hooks_),
          options_({&gps_, &routeMap_, &clock_, &chooser_, [this] { return flags_; }}, &host_) {
        gps_.fixTime = static_cast<int32_t>(kFixUtc);
        // The same instant as fixTime, but counted in days with Unix day 0 at 25569: 1709647629 /
        // 86400 is about 19787.588, which gives about 45356.588. Both fields must be changed
        // together to keep the record consistent.
        gps_.fixDateTime.value = static_cast<double>(kFixUtc) / 86400.0 + 25569.0;
        gps_.position.setFromDegreesMinutes(55, 45.0, 'N', 37, 37.0, 'E');
    }

    // Rebinds the slot from scratch, so a reference from an earlier call with the same index now
    // shows the new meaning. Tests that need two live fields use index 1 for the second.
    Field& bound(int32_t meaning, std::size_t index = 0) {
        Field& f = pool_.field(index);
        pool_.unbind(f);
        pool_.bind(f, meaning, Rect{0, 0, 80, 45}, nullptr, Field::kNormal, 33011);
        // Whatever binding itself reported is dropped, leaving the list to what the test does
        // next.
        hooks_.calls.clear();
        return f;
    }
    // Clears the calls first, so that afterwards the list holds what this one command caused. The
    // result says whether the options took the command, which is not the same as whether it
    // changed anything.
    bool command(Field& f, int32_t id) {
        hooks_.calls.clear();
        return options_.handleCommand(f, id);
    }
    RoutePoint waypoint(const std::string& name, double northMetres) {
        RoutePoint p;
        p.data.name = name;
        p.data.symbol = "Flag";
        // Placed due north of the fix, so the distance from the fix is simply northMetres: 2000.0
        // reads as "02000.0" in metres.
        p.data.position.moveBy(gps_.position, 0.0, northMetres);
        return p;
    }

    // Members are constructed in this declared order, whatever the initializer list says: the
    // clock before the formatter, the formatter before the hooks, the hooks before the pool, and
    // options_ after all it points to. Keep that order when adding a member.
    GPSInfo gps_;
    ManualDeviceClock clock_;
    ValueFormatter formatter_;
    RecordingHooks hooks_;
    MeaningTable table_;
    MeaningDefaults defaults_;
    FieldPool pool_;
    RouteMap routeMap_;
    ScriptedChooser chooser_;
    RecordingHost host_;
    int32_t flags_ = 0;
    FieldOptions options_;
};

// Calls expected of a command that alters labels or captions. Date order, time zone and course
// language commands leave out "invalidate", the altitude picker causes just a refresh, and the two
// direct altitude shift commands cause no call.
const std::vector<std::string> kUnitCalls = {"refresh", "invalidate", "modified"};

// Every unit command of every options menu, with the unit it selects and what a field of the
// menu's meaning then shows for the same record.
TEST_F(FieldOptionsTest, UnitCommandsSetFactorLabelsAndText) {
    // The factor multiplies the stored quantity: 10 knots * 1.8518518518518519 = 18.5185, shown as
    // "018.5". Factors are compared exactly, so a rounded constant fails.
    struct UnitCase {
        int32_t meaning;
        int32_t command;
        double factor;
        const char* english;
        const char* russian;
        const char* text;
    };
    // Rounding depends on the meaning. In feet, 1234.4 * 3.2808 is about 4049.9, shown as "4050"
    // by Altitude but cut to "4049" by MaxAltitude; in miles, 0.767 gives "0001" and "0000". The
    // odometer also cuts whole numbers, 18518.5 to "18518". Average speed units have two ids each,
    // such as 32964 and 32859 for km/h.
    const UnitCase cases[] = {
        {M::Speed, 32821, 1.8518518518518519, "k\n h", "км\n ч", "018.5"},
        {M::Speed, 32820, 0.5144032921810697, "m\n s", "м\n с", "005.1"},
        {M::Speed, 32871, 1.687674897119309, "ft\n s", "фт\n с", "016.9"},
        {M::Speed, 32872, 1.1506893004115004, "mi\n h", "мл\n ч", "011.5"},
        {M::Altitude, 32826, 0.001, "km", "км", "0001"},
        {M::Altitude, 32827, 1.0, "m", "м", "1234"},
        {M::Altitude, 32878, 3.280839895013123, "ft", "фт", "4050"},
        {M::Altitude, 32879, 0.00062137125, "mi", "мл", "0001"},
        {M::AverageSpeed, 32964, 1.8518518518518519, "k\n h", "км\n ч", "018.5"},
        {M::AverageSpeed, 32965, 0.5144032921810697, "m\n s", "м\n с", "005.1"},
        {M::AverageSpeed, 32874, 1.687674897119309, "ft\n s", "фт\n с", "016.9"},
        {M::AverageSpeed, 32966, 1.1506893004115004, "mi\n h", "мл\n ч", "011.5"},
        {M::AverageSpeed, 32859, 1.8518518518518519, "k\n h", "км\n ч", "018.5"},
        {M::AverageSpeed, 32860, 0.5144032921810697, "m\n s", "м\n с", "005.1"},
        {M::AverageSpeed, 32873, 1.1506893004115004, "mi\n h", "мл\n ч", "011.5"},
        {M::AverageSpeedWithStops, 32967, 1.687674897119309, "ft\n s", "фт\n с", "016.9"},
        {M::Odometer, 32886, 1.8518518518518519, "km", "км", " 18.52"},
        {M::Odometer, 32885, 1851.851851851852, "m", "м", "18518"},
        {M::Odometer, 32887, 6075.555555555556, "ft", "фт", "60755"},
        {M::Odometer, 32888, 1.1506851851851851, "mi", "мл", " 11.51"},
        {M::Variometer, 32951, 3.6, "k\n h", "км\n ч", "07.20 "},
        {M::Variometer, 32952, 1.0, "m\n s", "м\n с", "02.00 "},
        {M::Variometer, 32954, 3.280839895013123, "ft\n s", "фт\n с", "06.56 "},
        {M::Variometer, 32953, 2.23694, "mi\n h", "мл\n ч", "04.47 "},
        {M::MaxSpeed, 32981, 1.8518518518518519, "k\n h", "км\n ч", "018.5"},
        {M::MaxSpeed, 32982, 0.5144032921810697, "m\n s", "м\n с", "005.1"},
        {M::MaxSpeed, 32984, 1.687674897119309, "ft\n s", "фт\n с", "016.9"},
        {M::MaxSpeed, 32983, 1.1506893004115004, "mi\n h", "мл\n ч", "011.5"},
        {M::MaxAltitude, 32989, 0.001, "km", "км", "0001"},
        {M::MaxAltitude, 32988, 1.0, "m", "м", "1234"},
        {M::MaxAltitude, 32990, 3.280839895013123, "ft", "фт", "4049"},
        {M::MaxAltitude, 32991, 0.00062137125, "mi", "мл", "0000"},
        {M::Waypoint, 33047, 0.001, "km", "км", "00002.0"},
        {M::Waypoint, 33046, 1.0, "m", "м", "02000.0"},
        {M::Waypoint, 33048, 3.280839895013123, "ft", "фт", "06561.7"},
        {M::Waypoint, 33049, 0.00062137125, "mi", "мл", "00001.2"},
        {M::Track, 33182, 0.001, "km", "км", "kept"},
        {M::Track, 33181, 1.0, "m", "м", "kept"},
        {M::Track, 33183, 3.280839895013123, "ft", "фт", "kept"},
        {M::Track, 33184, 0.00062137125, "mi", "мл", "kept"},
    };
    gps_.speedKnots = 10.0;
    gps_.altitude = 1234.4;
    gps_.verticalSpeed = 2.0;
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.command);
        Field& f = bound(c.meaning);
        // Counters the refresh formats from (the hooks here take no counter step).
        f.state.counterArea.set(L::AverageSpeed::meanSpeed, 10.0);
        // The meaning's own counter is written after the general one above, so its value stands
        // should the two share bytes of the counter area.
        if (c.meaning == M::AverageSpeedWithStops)
            f.state.counterArea.set(L::AverageWithStops::meanSpeed, 10.0);
        if (c.meaning == M::MaxSpeed)
            f.state.counterArea.set(L::Maximum::maximum, 10.0);
        if (c.meaning == M::MaxAltitude)
            f.state.counterArea.set(L::Maximum::maximum, 1234.4);
        if (c.meaning == M::Odometer)
            f.state.counterArea.set(L::Odometer::distance, 10.0);
        if (c.meaning == M::Waypoint)
            f.state.targetWaypoint = waypoint("T", 2000.0);
        if (c.meaning == M::Track)
            f.state.valueText = "kept"; // no guidance: the Track text stays until the guide sets it

        // A refused command ends the whole test here, since the checks below would only repeat the
        // failure.
        ASSERT_TRUE(command(f, c.command));
        EXPECT_EQ(f.state.unitFactor, c.factor);
        EXPECT_EQ(f.state.unitLabelEnglish, c.english);
        EXPECT_EQ(f.state.unitLabelRussian, c.russian);
        EXPECT_EQ(hooks_.calls, kUnitCalls);
        // The text column is not compared for Track rows. Starting from "kept" and ending empty
        // shows that the command cleared the text and that the refresh put nothing back.
        if (c.meaning != M::Track)
            EXPECT_EQ(f.state.valueText, c.text);
        else
            EXPECT_EQ(f.state.valueText, ""); // emptied by the command
    }
}

// The two factors part at the sixth decimal, 1.150685 against 1.150689, so merging them into one
// shared mile constant would fail here. Both fields are bound at once, which takes both pool
// slots.
TEST_F(FieldOptionsTest, MileOfTheOdometerIsNotTheMileOfSpeeds) {
    Field& odometer = bound(M::Odometer, 0);
    Field& speed = bound(M::Speed, 1);
    command(odometer, 32888);
    command(speed, 32872);
    EXPECT_EQ(odometer.state.unitFactor, 1.1506851851851851);
    EXPECT_EQ(speed.state.unitFactor, 1.1506893004115004);
}

// Unit commands are matched by id without a look at the field's meaning, unlike the altitude,
// date, time zone, course language and waypoint commands, which return false on a field they do
// not fit.
TEST_F(FieldOptionsTest, UnitCommandsActOnAnyFieldByTheirNumber) {
    // The Odometer menu's "metre" on a Speed field still selects the odometer's metre.
    Field& f = bound(M::Speed);
    ASSERT_TRUE(command(f, 32885));
    EXPECT_EQ(f.state.unitFactor, 1851.851851851852);
    EXPECT_EQ(f.state.unitLabelEnglish, "m");
}

// The shift is added to the received altitude. Zeroing at 152 stores -152, so the next refresh
// shows 152 - 152 = 0, and going back to sea level stores 0 again.
TEST_F(FieldOptionsTest, AltitudeShiftCommands) {
    Field& f = bound(M::Altitude);
    gps_.altitude = 152.0;
    hooks_.refreshField(f);
    EXPECT_EQ(f.state.valueText, "0152");

    ASSERT_TRUE(command(f, C::kCurrentAltitudeToZero));
    EXPECT_EQ(f.state.counterArea.get(L::Altitude::shift), -152.0);
    EXPECT_TRUE(hooks_.calls.empty()); // shows at the next refresh
    hooks_.refreshField(f);
    EXPECT_EQ(f.state.valueText, "0000");

    ASSERT_TRUE(command(f, C::kAltitudeAsSea));
    EXPECT_EQ(f.state.counterArea.get(L::Altitude::shift), 0.0);
    EXPECT_TRUE(hooks_.calls.empty());
    hooks_.refreshField(f);
    EXPECT_EQ(f.state.valueText, "0152");
}

// The picker starts from the stored shift rounded to a whole number, 12.6 to 13. Choosing -250 at
// an altitude of 100 stores -250.0 and shows "-0150", while Cancel leaves the shift alone and
// triggers no refresh.
TEST_F(FieldOptionsTest, AltitudePickerOffersTheShiftsAndStoresTheChoice) {
    Field& f = bound(M::Altitude);
    gps_.altitude = 100.0;
    f.state.counterArea.set(L::Altitude::shift, 12.6);
    // One answer for each of the two picker commands below, the second being Cancel.
    chooser_.answers = {-250, std::nullopt};

    ASSERT_TRUE(command(f, C::kAltitudeShift));
    ASSERT_EQ(chooser_.asked.size(), 1u);
    // Good only until the next question, whose push_back may move the vector's elements. That is
    // why the checks after Cancel use back() instead.
    const ValueChoice& asked = chooser_.asked[0];
    EXPECT_EQ(asked.captionId, str::AltitudeShiftCaption);
    EXPECT_EQ(asked.unitsId, str::AltitudeShiftUnits);
    EXPECT_EQ(asked.current, 13);
    const std::vector<int32_t> shifts = {
        -2000, -1500, -1300, -1000, -700, -500, -400, -300, -250, -200, -150, -100, -90, -80, -70,
        -60,   -50,   -40,   -30,   -20,  -10,  -8,   -5,   -3,   -1,   0,    1,    3,    5,   8,
        10,    15,    20,    30,    40,   50,   60,   70,   80,   90,   100,  150,  200,  250, 300,
        400,   500,   700,   1000,  1300, 1500, 2000, 3000, 4000, 5000, 7000, 10000};
    EXPECT_EQ(asked.choices, shifts);
    EXPECT_EQ(f.state.counterArea.get(L::Altitude::shift), -250.0);
    EXPECT_EQ(hooks_.calls, std::vector<std::string>{"refresh"});
    EXPECT_EQ(f.state.valueText, "-0150");

    ASSERT_TRUE(command(f, C::kAltitudeShift)); // Cancel
    EXPECT_EQ(chooser_.asked.back().current, -250);
    EXPECT_EQ(chooser_.asked.back().choices[chooser_.asked.back().choices.size() - 1], 10000);
    EXPECT_EQ(f.state.counterArea.get(L::Altitude::shift), -250.0);
    EXPECT_TRUE(hooks_.calls.empty());
}

TEST_F(FieldOptionsTest, AltitudePickerCopesWithADamagedShift) {
    Field& f = bound(M::Altitude);
    const struct {
        double shift;
        int32_t current;
    } cases[] = {{1e300, 2147483647}, {-1e300, -2147483647 - 1}, {-0.5, 0}, {-0.6, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        f.state.counterArea.set(L::Altitude::shift, c.shift);
        EXPECT_EQ(FieldOptions::altitudeShiftChoice(f).current, c.current);
    }
}

TEST_F(FieldOptionsTest, AltitudeCommandsLeaveOtherMeaningsAlone) {
    Field& f = bound(M::Odometer);
    // Acts as a marker: the counter area holds different counters for different meanings, so a
    // shift written into an odometer field could overwrite its running state.
    f.state.counterArea.set(L::Odometer::running, 1);
    for (const int32_t id : {C::kAltitudeShift, C::kAltitudeAsSea, C::kCurrentAltitudeToZero}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(command(f, id));
    }
    EXPECT_EQ(f.state.counterArea.get(L::Odometer::running), 1);
    EXPECT_TRUE(chooser_.asked.empty());
}

// checkedDateOrderItem() names the order in force, 0 for day first and 1 for month first, or 0 as
// an item where the meaning has no date. The fix day reads "05-03-2024" or "03-05-2024"; the
// search with find() allows for a time in the same text.
TEST_F(FieldOptionsTest, DateOrderOfTheDateFields) {
    for (const int32_t meaning : {M::GpsDate, M::Date, M::TimeAndDate, M::GpsTimeAndDate}) {
        SCOPED_TRACE(meaning);
        Field& f = bound(meaning);
        EXPECT_EQ(FieldOptions::checkedDateOrderItem(f), C::kDayFirst);
        ASSERT_TRUE(command(f, C::kMonthFirst));
        EXPECT_EQ(f.state.counterArea.get(L::LocalDate::dateOrder), 1);
        EXPECT_EQ(FieldOptions::checkedDateOrderItem(f), C::kMonthFirst);
        EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"refresh", "modified"}));
        EXPECT_NE(f.state.valueText.find("03-05-2024"), std::string::npos) << f.state.valueText;
        ASSERT_TRUE(command(f, C::kDayFirst));
        EXPECT_EQ(f.state.counterArea.get(L::LocalDate::dateOrder), 0);
        EXPECT_NE(f.state.valueText.find("05-03-2024"), std::string::npos) << f.state.valueText;
    }
    // Reuses slot 0, so the field from the loop is gone.
    Field& time = bound(M::GpsTime);
    EXPECT_FALSE(command(time, C::kMonthFirst));
    EXPECT_EQ(FieldOptions::checkedDateOrderItem(time), 0);
}

// timeZoneItem() names the choice to offer, which is the opposite of the one in force: with gmt at
// 0 it returns kGmt. Selecting GMT shows 14:07:09, and going back shows 17:07:09, three hours
// later.
TEST_F(FieldOptionsTest, GmtAndLocalTime) {
    for (const int32_t meaning : {M::GpsTime, M::GpsDate, M::GpsTimeAndDate}) {
        SCOPED_TRACE(meaning);
        Field& f = bound(meaning);
        f.state.counterArea.set(L::GpsTime::gmt, 0);
        EXPECT_EQ(FieldOptions::timeZoneItem(f), C::kGmt);
        ASSERT_TRUE(command(f, C::kGmt));
        EXPECT_EQ(f.state.counterArea.get(L::GpsTime::gmt), 1);
        EXPECT_EQ(FieldOptions::timeZoneItem(f), C::kLocalTime);
        EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"refresh", "modified"}));
        // A date-only text has no clock part to compare. In the other two the time comes first, so
        // eight characters are enough.
        if (meaning != M::GpsDate) {
            EXPECT_EQ(f.state.valueText.substr(0, 8), "14:07:09");
        }
        ASSERT_TRUE(command(f, C::kLocalTime));
        EXPECT_EQ(f.state.counterArea.get(L::GpsTime::gmt), 0);
        if (meaning != M::GpsDate) {
            EXPECT_EQ(f.state.valueText.substr(0, 8), "17:07:09");
        }
    }
    Field& local = bound(M::Time);
    EXPECT_FALSE(command(local, C::kGmt));
    EXPECT_EQ(FieldOptions::timeZoneItem(local), 0);
}

TEST_F(FieldOptionsTest, CourseLanguageOffersTheOtherLanguage) {
    // Due south, which gives "S" in English and "Ю" in Russian. The padding spaces belong to the
    // expected texts.
    gps_.course = 180.0;
    Field& f = bound(M::CourseText);
    EXPECT_EQ(FieldOptions::courseLanguageItem(f), C::kCourseInRussian);
    ASSERT_TRUE(command(f, C::kCourseInRussian));
    EXPECT_EQ(f.state.valueText, " Ю       ");
    EXPECT_EQ(FieldOptions::courseLanguageItem(f), C::kCourseInEnglish);
    EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"refresh", "modified"}));
    ASSERT_TRUE(command(f, C::kCourseInEnglish));
    EXPECT_EQ(f.state.valueText, " S      ");

    // Course\Compass stores the choice; its text keeps the English points.
    Field& both = bound(M::CourseCompass);
    ASSERT_TRUE(command(both, C::kCourseInRussian));
    EXPECT_EQ(both.state.counterArea.get(L::CourseText::language), 1);
    EXPECT_EQ(FieldOptions::courseLanguageItem(both), C::kCourseInEnglish);
    EXPECT_EQ(both.state.valueText, "180°\n S      ");

    Field& speed = bound(M::Speed);
    EXPECT_FALSE(command(speed, C::kCourseInRussian));
}

// Any of the bits 0x01, 0x02 and 0x10 permits setting the clock; 0x04, 0x08 and 0x20 do not, even
// combined. Without permission the command still counts as handled but sends the clock no request.
TEST_F(FieldOptionsTest, SetAsGpsTimeNeedsATimeBearingSentence) {
    Field& f = bound(M::Time);
    const struct {
        int32_t flags;
        bool allowed;
    } cases[] = {{0, false}, {0x04, false}, {0x08 | 0x20, false}, {0x01, true}, {0x02, true},
                 {0x10, true}, {0x3f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        flags_ = c.flags;
        EXPECT_EQ(options_.canSetAsGpsTime(), c.allowed);
    }

    flags_ = 0x04;
    ASSERT_TRUE(command(f, C::kSetAsGpsTime));
    EXPECT_FALSE(clock_.lastRequest().has_value());

    flags_ = 0x10;
    ASSERT_TRUE(command(f, C::kSetAsGpsTime));
    ASSERT_TRUE(clock_.lastRequest().has_value());
    // The clock is asked for local civil time, 14:07:09 + 3 h = 17:07:09, yet its UTC reading ends
    // exactly on the fix, 600 seconds back from where it started.
    const CivilTime local = *clock_.lastRequest();
    EXPECT_EQ(ValueFormatter::clockText(local), "17:07:09");
    EXPECT_EQ(ValueFormatter::dateText(local, 0), "05-03-2024");
    EXPECT_EQ(clock_.utcNow(), kFixUtc);
    EXPECT_EQ(host_.refusals, 0);
}

TEST_F(FieldOptionsTest, SetAsGpsTimeReportsARefusingClock) {
    // All three permitting bits at once (0x01 + 0x02 + 0x10), so that the refusal can come from
    // nothing but the clock.
    flags_ = 0x13;
    clock_.setRefusing(true);
    for (const int32_t meaning : {M::Time, M::Date, M::TimeAndDate}) {
        SCOPED_TRACE(meaning);
        Field& f = bound(meaning);
        ASSERT_TRUE(command(f, C::kSetAsGpsTime));
    }
    // One report per command, and each command still returned true: a refusal reaches the user
    // through the host, not through the return value.
    EXPECT_EQ(host_.refusals, 3);
    EXPECT_EQ(clock_.utcNow(), kFixUtc + 600);
    Field& gps = bound(M::GpsTime);
    EXPECT_FALSE(command(gps, C::kSetAsGpsTime));
}

// A menu command is 3000 plus the point's index in the list, and the checked item is the one equal
// to the field's target. Up to four points sit directly in the menu; the fifth moves them to a
// submenu.
TEST_F(FieldOptionsTest, WaypointChoiceListsValidPointsAndChecksTheTarget) {
    Track& list = routeMap_.waypoints();
    list.add(waypoint("Home", 1000.0));
    list.add(waypoint("Lake", 2000.0));
    list.add(waypoint("Hill", 3000.0));
    Field& f = bound(M::Waypoint);
    f.state.targetWaypoint = list.points()[1];

    FieldOptions::WaypointMenu menu = options_.waypointMenu(f);
    EXPECT_FALSE(menu.inSubmenu);
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].command, 3000);
    EXPECT_EQ(menu.items[0].text, "Home Flag");
    EXPECT_FALSE(menu.items[0].checked);
    EXPECT_TRUE(menu.items[1].checked);
    EXPECT_EQ(menu.items[2].command, 3002);

    list.add(waypoint("Ford", 4000.0));
    EXPECT_FALSE(options_.waypointMenu(f).inSubmenu); // four stay in the menu
    list.add(waypoint("Mill", 5000.0));
    EXPECT_TRUE(options_.waypointMenu(f).inSubmenu);

    EXPECT_TRUE(options_.waypointMenu(bound(M::Track, 1)).items.empty());
}

// Skipping a point does not renumber the others: Lake is the sole item but keeps 3001, so commands
// still match list indices. Sending the skipped point's 3000 is taken but changes neither target
// nor caption.
TEST_F(FieldOptionsTest, WaypointChoiceSkipsPointsWithoutPosition) {
    Track& list = routeMap_.waypoints();
    list.add(waypoint("Home", 1000.0));
    list.add(waypoint("Lake", 2000.0));
    // A point that lost its position after being listed (the list keeps only valid points).
    const_cast<RoutePoint&>(list.points()[0]).data.position.invalidate();
    Field& f = bound(M::Waypoint);
    const FieldOptions::WaypointMenu menu = options_.waypointMenu(f);
    ASSERT_EQ(menu.items.size(), 1u);
    EXPECT_EQ(menu.items[0].command, 3001);

    const std::string before = f.state.targetWaypoint.data.name;
    EXPECT_TRUE(command(f, 3000));
    EXPECT_EQ(f.state.targetWaypoint.data.name, before);
    EXPECT_EQ(f.state.captionEnglish, before);
    EXPECT_TRUE(hooks_.calls.empty());
}

TEST_F(FieldOptionsTest, ChoosingAWaypointMakesItTheTarget) {
    Track& list = routeMap_.waypoints();
    list.add(waypoint("Home", 1000.0));
    list.add(waypoint("Lake", 2000.0));
    Field& f = bound(M::Waypoint);

    ASSERT_TRUE(command(f, 3001));
    EXPECT_TRUE(f.state.targetWaypoint == list.points()[1]);
    EXPECT_EQ(f.state.captionEnglish, "Lake");
    EXPECT_EQ(f.state.captionRussian, "Lake");
    EXPECT_EQ(hooks_.calls, kUnitCalls);
    // Lake lies 2000 m north and a new waypoint field counts in kilometres, hence 2.0.
    EXPECT_EQ(f.state.valueText, "00002.0");

    // An index that is gone changes nothing.
    EXPECT_TRUE(command(f, 3002));
    // Ids 3000 to 3399 belong to waypoint choice on a Waypoint field whether or not a point exists
    // there; 3400 is the first one outside.
    EXPECT_TRUE(command(f, 3399));
    EXPECT_EQ(f.state.captionEnglish, "Lake");
    EXPECT_TRUE(hooks_.calls.empty());
    // Beyond the offered range, and on a field of another meaning, it is not a choice at all.
    EXPECT_FALSE(command(f, 3400));
    EXPECT_FALSE(command(bound(M::Track, 1), 3000));
}

TEST_F(FieldOptionsTest, EditorsOpenTheirSettingsPages) {
    EXPECT_TRUE(command(bound(M::Waypoint), C::kWaypointEditor));
    EXPECT_TRUE(command(bound(M::Track), C::kTrackEditor));
    EXPECT_FALSE(command(bound(M::Track), C::kWaypointEditor));
    EXPECT_EQ(host_.pages, (std::vector<int>{FieldOptions::kWaypointsPage, FieldOptions::kTrackPage}));
}

// These ids must come back false, because OptionHooks hands on just what the options decline;
// taking one here would keep it from the next hooks.
TEST_F(FieldOptionsTest, CounterCommandsAreNotOptions) {
    for (const int32_t id : {32861, 32963, 32969, 32985, 32992, 32897, 33075, 33078, 32864, 32870,
                             32880, 32901, 32904, 32909, 33223, 33224, 33225, 33087, 33100}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(command(bound(M::Odometer), id));
    }
}

// The defaults a newly bound field gets: its unit from the unit groups, its options at 0.
TEST(UnitDefaultsTest, NewFieldsTakeTheirGroupsDefaultUnit) {
    using G = UnitGroups;
    // Length serves two defaults: altitudes start with its second unit, waypoint and track
    // distances with its first.
    const struct {
        int32_t meaning;
        G::Group group;
        G::Unit unit;
    } cases[] = {
        {M::Speed, G::Speed, G::First},         {M::AverageSpeed, G::Speed, G::First},
        {M::AverageSpeedWithStops, G::Speed, G::First}, {M::MaxSpeed, G::Speed, G::First},
        {M::Altitude, G::Length, G::Second},    {M::MaxAltitude, G::Length, G::Second},
        {M::Variometer, G::VerticalSpeed, G::Second}, {M::Odometer, G::Odometer, G::First},
        {M::Waypoint, G::Length, G::First},     {M::Track, G::Length, G::First},
    };
    MeaningTable table;
    MeaningDefaults defaults;
    FieldPool pool(1, table, defaults);
    Field& f = pool.field(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meaning);
        pool.unbind(f);
        // Junk left in the slot between unbind and bind imitates a previous field's data, so what
        // is read afterwards has to come from bind.
        f.state.counterArea.bytes.fill(0xAB);
        pool.bind(f, c.meaning, Rect{0, 0, 80, 45}, nullptr, Field::kNormal, 33011);
        const UnitChoice& unit = G::choice(c.group, c.unit);
        EXPECT_EQ(f.state.unitFactor, unit.factor);
        EXPECT_EQ(f.state.unitLabelEnglish, unit.labelEnglish);
        EXPECT_EQ(f.state.unitLabelRussian, unit.labelRussian);
    }
    for (const int32_t timer : {M::TimeToAccel, M::TravelTime, M::MinTimeToAccel, M::MinTravelTime}) {
        SCOPED_TRACE(timer);
        pool.unbind(f);
        pool.bind(f, timer, Rect{0, 0, 80, 45}, nullptr, Field::kNormal, 33011);
        EXPECT_EQ(f.state.unitLabelEnglish, "s");
        // The Russian label is the Cyrillic letter, not a Latin "c" that looks the same.
        EXPECT_EQ(f.state.unitLabelRussian, "с");
    }
    for (const int32_t dated : {M::GpsDate, M::Date, M::TimeAndDate, M::GpsTimeAndDate}) {
        SCOPED_TRACE(dated);
        pool.unbind(f);
        f.state.counterArea.bytes.fill(0xAB);
        pool.bind(f, dated, Rect{0, 0, 80, 45}, nullptr, Field::kNormal, 33011);
        EXPECT_EQ(FieldOptions::checkedDateOrderItem(f), FieldOptions::Commands::kDayFirst);
    }
    pool.unbind(f);
    f.state.counterArea.bytes.fill(0xAB);
    pool.bind(f, M::CourseText, Rect{0, 0, 80, 45}, nullptr, Field::kNormal, 33011);
    EXPECT_EQ(f.state.counterArea.get(L::CourseText::language), 0);
}

// OptionHooks asks the options first and otherwise returns the next hooks' own answer: 32861 is
// true and 12345 false because Next says so. An id the options took must not show up in
// next.passed.
TEST_F(FieldOptionsTest, OptionHooksTakeOptionCommandsAndPassTheRestOn) {
    struct Next : FieldHooks {
        bool handleFieldCommand(Field&, int32_t command) override {
            passed.push_back(command);
            return command == 32861;
        }
        std::vector<int32_t> passed;
    } next;
    OptionHooks hooks(options_, &next);
    Field& f = bound(M::AverageSpeed);
    EXPECT_TRUE(hooks.handleFieldCommand(f, 32965)); // m/s: an option
    EXPECT_EQ(f.state.unitLabelEnglish, "m\n s");
    EXPECT_TRUE(hooks.handleFieldCommand(f, 32861)); // "Reset": the counters'
    EXPECT_FALSE(hooks.handleFieldCommand(f, 12345));
    EXPECT_EQ(next.passed, (std::vector<int32_t>{32861, 12345}));
}

// From the field's own command entry, as the context menu sends it.
TEST_F(FieldOptionsTest, FieldCommandsReachTheOptionsThroughThePoolsHooks) {
    OptionHooks hooks(options_, &hooks_);
    // Refresh, invalidate and modified now also travel through OptionHooks, so the recorded list
    // below proves that it forwards them to hooks_ in order.
    pool_.setHooks(&hooks);
    Field& f = bound(M::Odometer);
    f.state.counterArea.set(L::Odometer::distance, 1.0);
    EXPECT_TRUE(f.handleCommand(32885));
    EXPECT_EQ(f.state.valueText, "01851");
    EXPECT_EQ(hooks_.calls, kUnitCalls);
    EXPECT_FALSE(f.handleCommand(33087)); // the second odometer's unhandled units
    // The local hooks object dies at the end of this test while pool_ lives on until the fixture
    // is destroyed, so the pool must not be left pointing at it.
    pool_.setHooks(&hooks_);
}

// A date field's label changes at midnight; the display has the whole field repainted.
class CountingHooks : public FieldHooks {
public:
    void invalidate(Field&) override { ++invalidated; }
    int invalidated = 0;
};

// A repaint is requested when the label changes, not at each formatting. The first call sets the
// weekday and counts 1, the second finds it unchanged, and one second later 1709596800, exactly
// 19787 * 86400, starts Tuesday and makes it 2.
TEST(ValueDisplayTest, RepaintsAFieldWhoseWeekdayChanged) {
    MeaningTable table;
    MeaningDefaults defaults;
    CountingHooks hooks;
    FieldPool pool(1, table, defaults, &hooks);
    Field& f = pool.field(0);
    pool.bind(f, M::Date, Rect{0, 0, 160, 45}, nullptr, Field::kNormal, 33011);
    ManualDeviceClock clock(1709596799); // Monday 23:59:59 UTC
    const ValueFormatter formatter(clock);
    ValueDisplay display(formatter);
    const GPSInfo gps;

    display.formatValue(f, gps);
    EXPECT_EQ(hooks.invalidated, 1);
    display.formatValue(f, gps);
    EXPECT_EQ(hooks.invalidated, 1);
    clock.advance(1);
    display.formatValue(f, gps);
    EXPECT_EQ(hooks.invalidated, 2);
    EXPECT_EQ(f.state.unitLabelEnglish, "Tuesday");
}

} // namespace
} // namespace korv
