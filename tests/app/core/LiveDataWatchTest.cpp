// Old data must not look live: a replay that stops, a receiver that goes silent and a port that
// cannot open make the live values show no value and the Status field say why, within five
// seconds; when positions come again the values return. The program's dashboard model, polling
// loop and receiver link over the real positioning library.

#include "app/core/DashboardModel.h"
#include "app/core/LiveDataWatch.h"
#include "app/core/PollingLoop.h"
#include "app/core/ReceiverLink.h"
#include "app/core/ReceiverPoll.h"

#include "dashboard/CounterArea.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedPrompter.h"
#include "positioning/NmeaLogWriter.h"
#include "positioning/PtyReceiver.h"
#include "positioning/TempFolder.h"
#include "resources/StringCatalogue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using korv::MeaningId;
using korv::ValueFormatter;
using korvtest::joined;
using korvtest::nmeaEpochs;
using L = korv::CounterLayout;

// Ticks in five seconds of the 250 ms timer.
constexpr int kFiveSeconds = 20;

class LiveDataWatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("HOME", home.path().c_str(), 1);
        korv::StringCatalogue::setLanguage(korv::Language::English);
        ASSERT_TRUE(link.attachInfo());
        link.detach();
        model = std::make_unique<korv::DashboardModel>(8, *link.info(), clock);
        std::size_t i = 0;
        for (int32_t m : {MeaningId::Speed, MeaningId::Status, MeaningId::Course, MeaningId::SatsInUse,
                          MeaningId::Variometer, MeaningId::Odometer, MeaningId::MaxSpeed,
                          MeaningId::Altitude})
            model->pool().bind(model->pool().field(i++), m, korv::Rect{0, 0, 80, 45}, nullptr,
                               korv::Field::kNormal, 33011);
        loop = std::make_unique<korv::PollingLoop>(source, *link.info(), model->loopDashboard(),
                                                   hooks, prompter);
        watch = std::make_unique<korv::LiveDataWatch>(source, *link.info(), model->formatter(),
                                                      model->loopDashboard());
        loop->setLiveDataWatch(watch.get());
    }
    void TearDown() override {
        link.detach();
        for (const char* name : {"KORVANTIX_COM3", "KORVANTIX_COM5"})
            ::unsetenv(name);
    }

    const std::string& text(int32_t meaning) {
        return model->pool().fieldsOf(meaning).front()->state.valueText;
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i)
            loop->tick();
    }
    // Ticks until the dashboard shows the drive (the replay's pacing holds the first polls).
    void untilLive() {
        for (int i = 0; i < 40 && text(MeaningId::Speed) != "023.1"; ++i)
            loop->tick();
        ASSERT_EQ(text(MeaningId::Speed), "023.1");
        ASSERT_TRUE(watch->live());
    }
    void expectNoData(const std::string& why) {
        EXPECT_FALSE(watch->live());
        EXPECT_EQ(text(MeaningId::Status), why);
        EXPECT_EQ(text(MeaningId::Speed), ValueFormatter::kNoSpeed);
        EXPECT_EQ(text(MeaningId::Course), std::string(ValueFormatter::kNoSpeed) + "\u00B0");
        EXPECT_EQ(text(MeaningId::SatsInUse), ValueFormatter::kNoSatellites);
        EXPECT_EQ(text(MeaningId::Variometer), ValueFormatter::kNoVerticalSpeed);
    }

    korvtest::TempFolder home;
    korv::ReceiverLink link;
    korv::ReceiverPoll source{link};
    korv::ManualDeviceClock clock;
    korv::LoopHooks hooks;
    korv::ScriptedPrompter prompter;
    std::unique_ptr<korv::DashboardModel> model;
    std::unique_ptr<korv::PollingLoop> loop;
    std::unique_ptr<korv::LiveDataWatch> watch;
};

TEST_F(LiveDataWatchTest, AReplayThatStopsShowsNoDataAndTheCountersKeepTheirCounts) {
    // A log cut in the middle of a sentence, replayed once.
    const std::string log = joined(nmeaEpochs(8));
    const std::string path = home.file("cut.nm");
    korvtest::writeFile(path, log.substr(0, log.size() - 40));
    link.setOptions(ReplayOptions{0, 0, 4.0, 0});
    ASSERT_TRUE(link.setReplayPath(QString::fromStdString(path)));
    ASSERT_TRUE(link.startReplay());
    model->pool().fieldsOf(MeaningId::Odometer).front()->state.counterArea.set(L::Odometer::running, 1);
    untilLive();

    int end = 0;
    for (; end < 80 && link.status() != SourceStatus::Nothing; ++end)
        loop->tick();
    ASSERT_EQ(link.status(), SourceStatus::Nothing);
    const std::string odometer = text(MeaningId::Odometer);
    const std::string maxSpeed = text(MeaningId::MaxSpeed);
    ticks(1);
    expectNoData("No data");
    EXPECT_EQ(text(MeaningId::Odometer), odometer);
    EXPECT_EQ(text(MeaningId::MaxSpeed), maxSpeed);
    EXPECT_EQ(text(MeaningId::MaxSpeed), "023.1");
    ASSERT_EQ(prompter.shown().size(), 1); // "End of NMEA file", as before

    // Started again, the values return.
    ASSERT_TRUE(link.startReplay());
    untilLive();
    EXPECT_EQ(text(MeaningId::Status), "3D Navigation  ");
    EXPECT_EQ(text(MeaningId::SatsInUse), "08");
}

TEST_F(LiveDataWatchTest, AReceiverThatGoesSilentShowsNoDataAfterFiveSeconds) {
    korvtest::PtyReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    ::setenv("KORVANTIX_COM3", receiver.device().c_str(), 1);
    ASSERT_TRUE(link.connectPort(QStringLiteral("COM3:"), 4800));
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(receiver.send(korvtest::nmeaEpoch(i)));
        ticks(1);
    }
    ASSERT_EQ(text(MeaningId::Speed), "023.1");
    ASSERT_EQ(watch->silenceLimit(), 5.0);

    // Still attached, but silent: live for just under five seconds, then old.
    ticks(kFiveSeconds - 1);
    EXPECT_TRUE(watch->live());
    EXPECT_EQ(text(MeaningId::Speed), "023.1");
    ticks(1);
    expectNoData("No data");

    // Satellites alone are no position; a fix is.
    ASSERT_TRUE(receiver.send(korvtest::withChecksum("GPGSA,A,3,02,05,07,09,13,17,20,30,,,,,1.6,0.9,1.3")));
    ticks(1);
    EXPECT_FALSE(watch->live());
    ASSERT_TRUE(receiver.send(korvtest::nmeaEpoch(10)));
    ticks(1);
    EXPECT_TRUE(watch->live());
    EXPECT_EQ(text(MeaningId::Speed), "023.1");
    EXPECT_EQ(text(MeaningId::Status), "3D Navigation  ");
}

TEST_F(LiveDataWatchTest, APortThatCannotOpenIsNamedWithItsDeviceInBothLanguages) {
    ::setenv("KORVANTIX_COM5", home.file("no-such-tty").c_str(), 1);
    ASSERT_FALSE(link.connectPort(QStringLiteral("COM5:"), 4800));
    ticks(1);
    const std::string device = home.file("no-such-tty");
    expectNoData("No receiver on COM5: (" + device + ")");
    model->formatter().setLanguage(korv::Language::Russian);
    model->counters().refresh(MeaningId::Status);
    EXPECT_EQ(text(MeaningId::Status), "Нет приёмника на COM5: (" + device + ")");
    model->formatter().setLanguage(korv::Language::English);

    // On a first start it also says where another port is chosen.
    link.noteFirstStart();
    ticks(1);
    EXPECT_EQ(text(MeaningId::Status),
              "No receiver on COM5: (" + device + "). Another port: General page.");
    // A detach on purpose is no failure.
    link.detach();
    ticks(1);
    expectNoData("No data");
}

// A settings file's copy of the record is old: no value until the receiver brings a position.
TEST_F(LiveDataWatchTest, ARecordReadFromSettingsIsOldUntilAPositionComes) {
    korvtest::PtyReceiver receiver;
    ASSERT_TRUE(receiver.ok());
    ::setenv("KORVANTIX_COM3", receiver.device().c_str(), 1);
    ASSERT_TRUE(link.connectPort(QStringLiteral("COM3:"), 4800));
    ASSERT_TRUE(receiver.send(korvtest::nmeaEpoch(0)));
    ticks(1);
    ASSERT_TRUE(watch->live());
    link.info()->speedKnots = 80.0; // what the file held
    watch->recordReplaced();
    expectNoData("No data");
    ticks(1);
    EXPECT_FALSE(watch->live()) << "nothing new came";
    ASSERT_TRUE(receiver.send(korvtest::nmeaEpoch(1)));
    ticks(1);
    EXPECT_TRUE(watch->live());
    EXPECT_EQ(text(MeaningId::Speed), "023.1");
}

TEST_F(LiveDataWatchTest, SlowFixesGetThreeIntervalsBeforeTheyCountAsOld) {
    link.info()->fixInterval = 4;
    EXPECT_EQ(watch->silenceLimit(), 12.0);
    link.info()->fixInterval = 1;
    EXPECT_EQ(watch->silenceLimit(), 5.0);
}

} // namespace
