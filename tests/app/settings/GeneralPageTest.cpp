// The General page: the port and baud lists and their enabling, the port and baud changes that
// act at once with the record kept across a re-attach, the language and day/night choices that
// wait for Ok, and "Reset GPS Data", on the real receiver library with a pseudo-terminal port.

#include "app/settings/GeneralPage.h"
#include "app/core/DashboardModel.h"
#include "app/files/FactoryDefaults.h"
#include "app/settings/GeneralPageModel.h"
#include "app/settings/NmeaPageModel.h"
#include "dashboard/ManualDeviceClock.h"
#include "dashboard/MeaningId.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"

#include "app/support/PageTestSupport.h"
#include "positioning/TcpTestServer.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeZone>

#include <vector>

namespace {

using korv::GeneralPageModel;
using korv::Language;
using korvtest::joined;
using korvtest::nmeaEpochs;
using pagetest::PortReceiver;

// Indices into portNames() count from zero, so "COM4:" is entry 3 and "From nm-file", after the
// nine COM ports, is entry 9.
constexpr int kCom4 = 3;
constexpr int kFromNmFile = 9;

// Models and pages made here share one library state and one set of settings, so a second model
// sees what the first one stored. The hooks count or record their calls, and the tests read those
// members to tell what acted at once from what waited for Ok.
class GeneralPageTest : public ::testing::Test {
protected:
    // The lambdas capture the fixture, so no model or page may outlive it.
    GeneralPageModel::Hooks hooks() {
        GeneralPageModel::Hooks h;
        h.refreshAllMeanings = [this] { ++refreshes; };
        h.markModified = [this] { ++marks; };
        // Besides recording the call, this hook really switches the catalogue, so texts asked for
        // afterwards come in the chosen language.
        h.applyLanguage = [this](Language l) {
            languages.push_back(l);
            korv::StringCatalogue::setLanguage(l);
        };
        // The picture is the preview shown while choosing; setDayMode below is the change itself,
        // which comes with Ok or Apply. Separate lists let a test tell them apart.
        h.showDayPicture = [this](bool day) { pictures.push_back(day); };
        h.setDayMode = [this](bool day) { modes.push_back(day); };
        h.openNmeaPage = [this] { ++nmeaOpened; };
        return h;
    }
    GeneralPageModel model() { return GeneralPageModel(settings.general, lib.link, lib.record(), hooks()); }
    // The page at the handheld's size, shown.
    std::unique_ptr<korv::GeneralPage> showPage() {
        // The page takes over its model but works on the fixture's settings and link, which
        // therefore have to outlast the page.
        auto page = std::make_unique<korv::GeneralPage>(
            std::make_unique<GeneralPageModel>(settings.general, lib.link, lib.record(), hooks()));
        page->resize(240, 294);
        page->show();
        return page;
    }

    pagetest::LibraryState lib;
    korv::SystemSettings settings;
    int refreshes = 0;
    int marks = 0;
    int nmeaOpened = 0;
    std::vector<Language> languages;
    std::vector<bool> pictures;
    std::vector<bool> modes;
};

TEST_F(GeneralPageTest, ListsAndTheirEnabling) {
    EXPECT_EQ(GeneralPageModel::portNames(),
              QStringList({"COM1:", "COM2:", "COM3:", "COM4:", "COM5:", "COM6:", "COM7:", "COM8:", "COM9:",
                           "From nm-file", "gpsd", "NMEA over TCP"}));
    EXPECT_EQ(GeneralPageModel::baudEntries(),
              QStringList({"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "56000",
                           "57600", "115200", "128000", "256000"}));

    struct Case {
        const char* port;
        int32_t baud;
        int portIndex;
        int baudIndex;
        bool baudEnabled;
        bool nmFileEnabled;
        // Rows for ports without an address leave this out and get the empty default.
        const char* address = ""; // shown, and editable when not empty
    };
    // The two lists treat unknown values differently: the baud 4801 selects nothing (-1), while an
    // unknown port falls back to entry 0. A saved "gpsd" shows its default address, and
    // "gpsd:carpc:3000" shows what follows the prefix. Network entries keep their baud index
    // although the list is disabled.
    const Case cases[] = {
        {"COM1:", 4800, 0, 5, true, false},
        {"COM9:", 256000, 8, 14, true, false},
        {"From nm-file", 9600, 9, 6, false, true},
        {"COM3:", 4801, 2, -1, true, false}, // a rate no list entry has selects none
        {"gpsd", 4800, 10, 5, false, false, "localhost:2947"},
        {"gpsd:carpc:3000", 4800, 10, 5, false, false, "carpc:3000"},
        {"192.168.1.5:10110", 4800, 11, 5, false, false, "192.168.1.5:10110"},
        {"COM10:", 4800, 0, 5, true, false}, // no port of the list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        // The settings are filled before the model is made, as they would be when the page opens
        // on saved values.
        settings.general.portName = QString::fromUtf8(c.port);
        settings.general.baudRate = c.baud;
        GeneralPageModel m = model();
        EXPECT_EQ(m.portIndex(), c.portIndex);
        EXPECT_EQ(m.baudIndex(), c.baudIndex);
        EXPECT_EQ(m.baudEnabled(), c.baudEnabled);
        EXPECT_EQ(m.nmFileSettingsEnabled(), c.nmFileEnabled);
        EXPECT_EQ(m.address(), QString::fromUtf8(c.address));
        EXPECT_EQ(m.addressEnabled(), c.address[0] != 0);
    }
}

TEST_F(GeneralPageTest, PortEntriesShowTheirDevices) {
    ::setenv("KORVANTIX_COM2", "/dev/ttyUSB7", 1);
    // The variable replaces the device shown for COM2:.
    EXPECT_EQ(GeneralPageModel::portEntry(1), "COM2: /dev/ttyUSB7");
    ::unsetenv("KORVANTIX_COM2");
    // Without a variable just the beginning is checked, which leaves the device name itself open.
    EXPECT_TRUE(GeneralPageModel::portEntry(0).startsWith("COM1: /dev/"));
    EXPECT_EQ(GeneralPageModel::portEntry(kFromNmFile), "From nm-file");
    EXPECT_EQ(GeneralPageModel::portEntry(10), "gpsd");
    EXPECT_EQ(GeneralPageModel::portEntry(11), "NMEA over TCP");
    // 12 is one past the last entry and -1 is what an empty selection gives; both yield an empty
    // text instead of reading outside the list.
    EXPECT_EQ(GeneralPageModel::portEntry(12), QString());
    EXPECT_EQ(GeneralPageModel::portEntry(-1), QString());
}

// Entry 9 changes the saved name and which controls are enabled, but it does not detach: a port
// opened before goes on feeding the record.
TEST_F(GeneralPageTest, FromNmFileKeepsAnAttachedPortReading) {
    // The pseudo-terminal must exist before COM4: is chosen, because choosing a port opens it at
    // once.
    PortReceiver com4(4);
    ASSERT_TRUE(com4.receiver.ok());
    GeneralPageModel m = model();
    ASSERT_TRUE(m.choosePort(kCom4));
    EXPECT_EQ(settings.general.portName, "COM4:");
    ASSERT_EQ(lib.link.status(), SourceStatus::Serial);

    EXPECT_TRUE(m.choosePort(kFromNmFile));
    EXPECT_EQ(settings.general.portName, "From nm-file");
    EXPECT_EQ(lib.link.status(), SourceStatus::Serial);
    EXPECT_FALSE(m.baudEnabled());
    EXPECT_TRUE(m.nmFileSettingsEnabled());

    ASSERT_TRUE(com4.receiver.send(joined(nmeaEpochs(2))));
    int32_t flags = 0;
    // The flags tell which sentences the poll took in. An RMC among them proves that data still
    // arrives through the port after the switch to the file entry.
    EXPECT_EQ(lib.link.poll(flags), 0);
    EXPECT_NE(flags & SentenceFlags::RMC, 0);
    EXPECT_TRUE(lib.record().position.isValid());

    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    // A second model on the same settings and link, as the NMEA page would have: replay is offered
    // although a serial port is attached.
    korv::NmeaPageModel nmea(settings.general, lib.link, prompter, chooser);
    EXPECT_TRUE(nmea.view().replayControlsEnabled);
}

// A change of rate closes and reopens the port. The position, status and fix time must come
// through that, and a running recording must go on.
TEST_F(GeneralPageTest, ChangingTheBaudOfAnAttachedPortKeepsTheRecord) {
    for (bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "not recording");
        // Each pass gets its own pseudo-terminal, which goes at the end of the pass.
        PortReceiver com4(4);
        ASSERT_TRUE(com4.receiver.ok());
        // The pass before left COM4: in the shared settings. Starting from COM1: makes the choice
        // below a real change both times.
        settings.general.portName = "COM1:";
        GeneralPageModel m = model();
        ASSERT_TRUE(m.choosePort(kCom4));
        ASSERT_TRUE(com4.receiver.send(joined(nmeaEpochs(3))));
        // The record has to hold a valid fix first, or the comparison after the change would prove
        // nothing.
        ASSERT_TRUE(pagetest::pollUntilValid(lib.link));
        if (recording) {
            ASSERT_TRUE(lib.link.setRecordingPath(lib.home.path("rec.nm")));
            ASSERT_TRUE(lib.link.startRecording());
        }
        // A copy on purpose: lib.record() is the live record, which the re-attach works on.
        const GPSInfo before = lib.record();

        EXPECT_TRUE(m.chooseBaud(6)); // 9600
        EXPECT_EQ(settings.general.baudRate, 9600);
        EXPECT_EQ(lib.record().position.latitude.value, before.position.latitude.value);
        EXPECT_EQ(lib.record().position.longitude.value, before.position.longitude.value);
        EXPECT_EQ(lib.record().status, 'A');
        EXPECT_EQ(lib.record().fixTime, before.fixTime);
        EXPECT_EQ(lib.link.status(), recording ? SourceStatus::SerialRecording : SourceStatus::Serial);
        // Detaching here lets go of the port before its pseudo-terminal is destroyed and leaves
        // the link free for the next pass.
        lib.link.detach();
    }
}

// The counterpart of the test above: when the port cannot be reopened, the old position is not put
// back and the link is left with nothing attached.
TEST_F(GeneralPageTest, AFailedConnectionLeavesTheResetRecordAndNoPort) {
    PortReceiver com4(4);
    ASSERT_TRUE(com4.receiver.ok());
    GeneralPageModel m = model();
    ASSERT_TRUE(m.choosePort(kCom4));
    ASSERT_TRUE(com4.receiver.send(joined(nmeaEpochs(3))));
    ASSERT_TRUE(pagetest::pollUntilValid(lib.link));
    // Noted before the failure, to show afterwards that the record no longer holds the receiver's
    // position.
    const double latitude = lib.record().position.latitude.value;

    EXPECT_TRUE(m.portProblem().isEmpty());
    // From here on COM4: leads to a path that cannot be opened, which is the one the problem text
    // names.
    com4.vanish(lib.home.file("Documents"));
    EXPECT_FALSE(m.chooseBaud(7));
    // The chosen rate is stored although the port did not open: entry 7 is 14400.
    EXPECT_EQ(settings.general.baudRate, 14400);
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing);
    EXPECT_NE(lib.record().position.latitude.value, latitude);
    EXPECT_EQ(m.portProblem(), QStringLiteral("Can't open port \"COM4:\" (%1).").arg(lib.home.path("Documents")));

    // The language is switched before the next failure, so its text must come out in Russian.
    korv::StringCatalogue::setLanguage(Language::Russian);
    ::setenv("KORVANTIX_COM5", "/nonexistent/gps", 1);
    // Entry 4 is "COM5:". Its device is looked up when the port is opened, so the variable has to
    // be set around this call.
    EXPECT_FALSE(m.choosePort(4));
    ::unsetenv("KORVANTIX_COM5");
    EXPECT_EQ(m.portProblem(), QStringLiteral("Невозможно открыть порт \"COM5:\" (/nonexistent/gps)."));
    // The file entry opens no port, so it succeeds and clears the problem left by the failure
    // before.
    EXPECT_TRUE(m.choosePort(kFromNmFile));
    EXPECT_TRUE(m.portProblem().isEmpty());
}

// Walks one model through the network entries in order: TCP without an address, bad addresses, a
// good one, gpsd, and then a server that has stopped. Later steps rely on the addresses chosen in
// earlier ones.
TEST_F(GeneralPageTest, NetworkReceiversAttachAtOnceAndKeepTheRecord) {
    korvtest::TcpTestServer server;
    ASSERT_TRUE(server.ok());
    constexpr int kGpsd = GeneralPageModel::kGpsdIndex;
    constexpr int kTcp = GeneralPageModel::kTcpIndex;
    GeneralPageModel m = model();

    // TCP waits for an address; a bad one is refused with the text written.
    EXPECT_TRUE(m.choosePort(kTcp));
    // Choosing the entry counts as success although nothing is attached yet, since there is no
    // address to try.
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing);
    EXPECT_TRUE(m.addressEnabled());
    EXPECT_FALSE(m.baudEnabled());
    // "port" is not a number, so the text is refused before any connection is tried.
    EXPECT_FALSE(m.chooseAddress("phone:port"));
    EXPECT_EQ(m.portProblem(), "\"phone:port\" is not HOST:PORT.");
    // Without its spaces this is a bare word with no port, so it is refused under the TCP entry.
    EXPECT_FALSE(m.chooseAddress(" gpsd "));

    // The spaces around the address are dropped, as the saved name below shows.
    ASSERT_TRUE(m.chooseAddress(" " + QString::fromStdString(server.address()) + " "));
    EXPECT_EQ(settings.general.portName, QString::fromStdString(server.address()));
    // An attached network receiver is reported with the same status as a serial port.
    EXPECT_EQ(lib.link.status(), SourceStatus::Serial);
    EXPECT_TRUE(m.portProblem().isEmpty());
    // The server has to take the connection before it can send sentences over it.
    ASSERT_TRUE(server.accept());
    ASSERT_TRUE(server.send(joined(nmeaEpochs(3))));
    ASSERT_TRUE(pagetest::pollUntilValid(lib.link));
    const GPSInfo before = lib.record();
    // Choosing the same address again still re-attaches. The record must survive that, as it does
    // for a change of baud.
    ASSERT_TRUE(m.chooseAddress(QString::fromStdString(server.address())));
    EXPECT_EQ(lib.record().position.latitude.value, before.position.latitude.value)
        << "the record survives the re-attach";
    // A second connection reaching the server proves that the link really connected anew and did
    // not just keep the first.
    ASSERT_TRUE(server.accept());

    // gpsd at its default address would be saved as "gpsd"; the test names a port of its own.
    const QString gpsdAddress = QStringLiteral("127.0.0.1:%1").arg(server.port());
    // The result is left unchecked because it depends on whether something answers at the default
    // address on the machine running the test.
    m.choosePort(kGpsd);
    EXPECT_EQ(m.address(), GeneralPageModel::kGpsdDefaultAddress);
    ASSERT_TRUE(m.chooseAddress(gpsdAddress));
    // The prefix marks the saved address as gpsd's; without it the same text would be read as
    // plain NMEA over TCP.
    EXPECT_EQ(settings.general.portName, "gpsd:" + gpsdAddress);
    ASSERT_TRUE(server.accept());
    int32_t flags = 0;
    // The flags do not matter here. The poll gives the link its turn before the server reads the
    // request, which asks gpsd to stream NMEA sentences.
    lib.link.poll(flags);
    EXPECT_EQ(server.receive(), "?WATCH={\"enable\":true,\"nmea\":true}\n");

    // The server goes away: the next attach fails and says where it tried.
    server.stop();
    korv::StringCatalogue::setLanguage(Language::Russian);
    EXPECT_FALSE(m.chooseAddress(gpsdAddress));
    EXPECT_EQ(m.portProblem(), "Невозможно подключиться к gpsd (" + gpsdAddress + ").");
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing);
    // The model kept the TCP address while gpsd was chosen, so going back tries it without new
    // typing. It fails because the server has stopped.
    EXPECT_FALSE(m.choosePort(kTcp)) << "the TCP address is remembered and tried again";
    EXPECT_EQ(m.address(), QString::fromStdString(server.address()));
    // The catalogue's language is set for the whole program and not for one model, so it is put
    // back once the Russian text has been checked.
    korv::StringCatalogue::setLanguage(Language::English);

    // What was saved shows again.
    GeneralPageModel again = model();
    // The failed attempt still stored its address, so a model built from the settings comes up on
    // the TCP entry.
    EXPECT_EQ(again.portIndex(), kTcp);
    EXPECT_EQ(again.address(), QString::fromStdString(server.address()));
}

// Goes to the link directly, without a page model: the saved name alone must tell a TCP address, a
// gpsd address and a COM port apart.
TEST_F(GeneralPageTest, SavedNetworkReceiversAttachByName) {
    korvtest::TcpTestServer server;
    ASSERT_TRUE(server.ok());
    // No accept is needed on the server's side, because the system completes a TCP connection to a
    // listening socket by itself.
    EXPECT_TRUE(lib.link.connectPort(QString::fromStdString(server.address()), 4800));
    EXPECT_EQ(lib.link.status(), SourceStatus::Serial);
    EXPECT_TRUE(lib.link.connectPort(QString::fromStdString("gpsd:" + server.address()), 4800));
    server.stop();
    EXPECT_FALSE(lib.link.connectPort(QString::fromStdString(server.address()), 4800));
    EXPECT_FALSE(lib.link.connectPort("COM10:", 4800));
    EXPECT_FALSE(lib.link.connectPort("host:0", 4800));
}

TEST_F(GeneralPageTest, TheAddressIsTypedOnThePage) {
    korvtest::TcpTestServer server;
    ASSERT_TRUE(server.ok());
    // Starts from a serial port, so that the address line is disabled until the TCP entry is
    // chosen.
    settings.general.portName = "COM1:";
    const std::unique_ptr<korv::GeneralPage> shown = showPage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
    korv::GeneralPage& page = *shown;
    auto* port = page.findChild<QComboBox*>("port");
    auto* address = page.findChild<QLineEdit*>("address");
    auto* problem = page.findChild<QLabel*>("portProblem");
    ASSERT_TRUE(port && address && problem);

    // With no address saved, choosing TCP moves the focus into the empty line, so the user can
    // type at once.
    pagetest::chooseEntry(port, GeneralPageModel::kTcpIndex);
    EXPECT_TRUE(address->isEnabled());
    EXPECT_TRUE(address->hasFocus()) << "an empty address is asked for";
    QTest::keyClicks(address, "nowhere");
    // Return hands the typed text to the model; the problem label then shows the model's refusal.
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), "\"nowhere\" is not HOST:PORT.");

    // keyClicks adds to the text already there, so the refused word has to go first.
    address->clear();
    QTest::keyClicks(address, QString::fromStdString(server.address()));
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_FALSE(problem->isVisible());
    EXPECT_EQ(settings.general.portName, QString::fromStdString(server.address()));
    EXPECT_EQ(lib.link.status(), SourceStatus::Serial);

    // kCom4 - 2 is entry 1, "COM2:". A serial port has no address, so the line is emptied as well
    // as disabled, whether or not the port opens.
    pagetest::chooseEntry(port, kCom4 - 2);
    EXPECT_FALSE(address->isEnabled());
    EXPECT_EQ(address->text(), "");
}

// Fills the record with values that differ from the reset ones, so that each check shows a real
// change or a field deliberately left alone.
TEST_F(GeneralPageTest, ResetGpsDataSetsEveryValueAndShowsAtOnce) {
    // A reference to the library's own record, which the model and the dashboard below share. The
    // reset therefore shows in r without another fetch.
    GPSInfo& r = lib.record();
    r.position.set(0.6, 0.9);
    // All four start at 7: the reset clears the first two and leaves the last two, as the checks
    // below tell.
    r.spare1 = r.spare2 = r.spare3 = r.spare4 = 7.0;
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        // The numbers begin at 30 and the reset writes the index itself, so satellite 5 goes from
        // 35 to 5. The used list gets the same numbers but must keep them.
        r.satellites[i] = SatelliteInfo{30 + i, 40, 50, 60};
        r.usedPrns[i] = 30 + i;
    }
    r.satellitesUsed = 8;
    r.satellitesInView = 11;
    r.fixMode = 3;
    r.course = 45.0;
    r.speedKnots = 12.5;
    r.status = 'A';
    r.altitude = 150.0;
    r.altitudeUnit = 'F';
    r.altitudePgrmz = 400.0;
    r.vdop = 1.3;
    r.hdop = 0.9;
    r.pdop = 1.6;
    r.fixInterval = 1;
    r.minAccelTime = 6.5;
    r.minTravelTime = 14.0;
    r.verticalSpeed = 0.7;

    // The dashboard the hook refreshes.
    korv::ManualDeviceClock clock;
    korv::DashboardModel dashboard(4, r, clock);
    // The order fixes the cells: DOP in field 0, latitude in 1, longitude in 2. The text
    // comparisons at the end rely on it.
    const int32_t shown[] = {korv::MeaningId::Dop, korv::MeaningId::Latitude, korv::MeaningId::Longitude,
                             korv::MeaningId::Speed};
    for (std::size_t i = 0; i < 4; ++i)
        dashboard.pool().bind(dashboard.pool().field(i), shown[i], korv::Rect{0, 0, 80, 45}, nullptr,
                              korv::Field::kNormal, 33011);
    GeneralPageModel::Hooks h = hooks();
    // Replaces the counting hook with one that also refreshes this test's dashboard. It captures
    // locals by reference, so the model must not call it after the test has ended.
    h.refreshAllMeanings = [&] {
        ++refreshes;
        for (int32_t meaning = 0; meaning < korv::MeaningId::kCount; ++meaning)
            dashboard.counters().refresh(meaning);
    };
    GeneralPageModel m(settings.general, lib.link, r, h);

    // The time is passed in and is in UTC, so the expected fix time does not depend on the clock
    // or the zone of the machine.
    const QDateTime now(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    m.resetGpsData(now);

    // The reset position is the factory's home, asked for in the same way here, so the test holds
    // no coordinates of its own.
    const korv::GeoPoint home = korv::FactoryDefaults::homePosition(lib.link);
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(r.position.latitude.value, home.latitude.value);
    EXPECT_EQ(r.position.longitude.value, home.longitude.value);
    EXPECT_EQ(r.spare1, 0.0);
    EXPECT_EQ(r.spare2, 0.0);
    EXPECT_EQ(r.fixTime, now.toSecsSinceEpoch());
    // The date counts days from 30 December 1899, in which 1 January 1970 is day 25569. The time
    // above is 20516 days and 18367 seconds after 1970, which gives about 46085.2126.
    EXPECT_DOUBLE_EQ(r.fixDateTime.value, 25569.0 + now.toSecsSinceEpoch() / 86400.0);
    EXPECT_EQ(r.fixDateTime.status, OleDateTime::Valid);
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(r.satellites[i].prn, i);
        EXPECT_EQ(r.satellites[i].snr, 0);
        EXPECT_EQ(r.satellites[i].elevation, 0);
        EXPECT_EQ(r.satellites[i].azimuth, 0);
        EXPECT_EQ(r.usedPrns[i], 30 + i) << "not touched";
    }
    EXPECT_EQ(r.satellitesUsed, 0);
    EXPECT_EQ(r.satellitesInView, 0);
    EXPECT_EQ(r.fixMode, 0);
    EXPECT_EQ(r.course, 0.0);
    EXPECT_EQ(r.speedKnots, 0.0);
    EXPECT_EQ(r.altitude, 0.0);
    EXPECT_EQ(r.altitudePgrmz, 0.0);
    // V is the NMEA mark for a fix that is not valid, as A is for a valid one.
    EXPECT_EQ(r.status, 'V');
    EXPECT_EQ(r.altitudeUnit, 'M');
    EXPECT_EQ(r.vdop, 20.0);
    EXPECT_EQ(r.hdop, 20.0);
    EXPECT_EQ(r.pdop, 20.0);
    EXPECT_EQ(r.fixInterval, 2);
    EXPECT_EQ(r.verticalSpeed, 0.0);
    // From here to the two best times the values set at the start must still stand: the reset
    // clears neither the last two spares nor the user's records.
    EXPECT_EQ(r.spare3, 7.0);
    EXPECT_EQ(r.spare4, 7.0);
    EXPECT_EQ(r.minAccelTime, 6.5);
    EXPECT_EQ(r.minTravelTime, 14.0);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(marks, 1);

    // At once on the dashboard: the DOP field and the coordinates of the home position.
    EXPECT_EQ(dashboard.pool().field(0).state.valueText, "20.0");
    // A second dashboard on a record that holds just the home position. Comparing its texts with
    // the first one's spares the test from spelling out how coordinates are written.
    GPSInfo atHome;
    atHome.position = home;
    korv::DashboardModel reference(2, atHome, clock);
    reference.pool().bind(reference.pool().field(0), korv::MeaningId::Latitude, korv::Rect{0, 0, 80, 45}, nullptr,
                          korv::Field::kNormal, 33011);
    reference.pool().bind(reference.pool().field(1), korv::MeaningId::Longitude, korv::Rect{0, 0, 80, 45}, nullptr,
                          korv::Field::kNormal, 33011);
    reference.counters().refresh(korv::MeaningId::Latitude);
    reference.counters().refresh(korv::MeaningId::Longitude);
    // Without this, two empty texts would compare equal and the checks below would pass with
    // nothing shown.
    EXPECT_FALSE(reference.pool().field(0).state.valueText.empty());
    // The reference has no DOP field, so its cells are one lower: latitude is field 1 there
    // against field 0 here.
    EXPECT_EQ(dashboard.pool().field(1).state.valueText, reference.pool().field(0).state.valueText);
    EXPECT_EQ(dashboard.pool().field(2).state.valueText, reference.pool().field(1).state.valueText);
}

// Choices are held in the model until accept; just the day or night picture follows at once, and
// cancel has to take that back.
TEST_F(GeneralPageTest, LanguageAndModeWaitForOkOrApply) {
    korv::StringCatalogue::setLanguage(Language::English);
    settings.general.dayMode = 1;
    GeneralPageModel m = model();
    EXPECT_EQ(m.language(), Language::English);
    EXPECT_TRUE(m.dayChosen());

    m.chooseLanguage(Language::Russian);
    m.chooseDayMode(false);
    EXPECT_TRUE(languages.empty());
    EXPECT_TRUE(modes.empty());
    EXPECT_EQ(pictures, std::vector<bool>{false}) << "the picture changes at once";
    EXPECT_EQ(settings.general.dayMode, 1);

    m.accept();
    EXPECT_EQ(languages, std::vector<Language>{Language::Russian});
    EXPECT_EQ(modes, std::vector<bool>{false});
    EXPECT_EQ(settings.general.dayMode, 0);
    // Language and mode were stored together with a single mark.
    EXPECT_EQ(marks, 1);

    m.accept();
    EXPECT_EQ(languages.size(), 1u) << "an unchanged language is not applied again";
    // Ok marks the settings as modified even when nothing has changed since the last one.
    EXPECT_EQ(marks, 2);

    m.chooseDayMode(true);
    m.cancel();
    // The first two entries come from the choices and the last from cancel, which shows the stored
    // night mode again. The two accepts added none.
    EXPECT_EQ(pictures, (std::vector<bool>{false, true, false})) << "Cancel shows the stored mode";
    EXPECT_EQ(settings.general.dayMode, 0);
}

TEST_F(GeneralPageTest, PageDrivenByTheUser) {
    PortReceiver com4(4);
    ASSERT_TRUE(com4.receiver.ok());
    settings.general.portName = "COM1:";
    const std::unique_ptr<korv::GeneralPage> shown = showPage();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(shown.get()));
    korv::GeneralPage& page = *shown;

    auto* port = page.findChild<QComboBox*>("port");
    auto* baud = page.findChild<QComboBox*>("baud");
    auto* nmFile = page.findChild<QPushButton*>("nmFileSettings");
    ASSERT_TRUE(port && baud && nmFile);
    // Nine COM ports, the nm-file entry, gpsd and NMEA over TCP.
    EXPECT_EQ(port->count(), 12);
    auto* address = page.findChild<QLineEdit*>("address");
    ASSERT_TRUE(address);
    EXPECT_FALSE(address->isEnabled());
    EXPECT_TRUE(port->itemText(3).startsWith("COM4: /dev/"));
    EXPECT_TRUE(baud->isEnabled());
    EXPECT_FALSE(nmFile->isEnabled());

    auto* problem = page.findChild<QLabel*>("portProblem");
    ASSERT_TRUE(problem);
    EXPECT_FALSE(problem->isVisible());
    ::setenv("KORVANTIX_COM3", "/nonexistent/gps", 1);
    // The page was built before the variable was set, yet the message names its path: the device
    // is looked up when the port is chosen.
    pagetest::chooseEntry(port, 2);
    ::unsetenv("KORVANTIX_COM3");
    EXPECT_TRUE(problem->isVisible());
    EXPECT_EQ(problem->text(), "Can't open port \"COM3:\" (/nonexistent/gps).");
    // A port that opens clears the message of the failed one before it.
    pagetest::chooseEntry(port, kCom4);
    EXPECT_EQ(settings.general.portName, "COM4:");
    EXPECT_EQ(lib.link.status(), SourceStatus::Serial);
    EXPECT_FALSE(problem->isVisible());
    pagetest::chooseEntry(port, kFromNmFile);
    EXPECT_EQ(settings.general.portName, "From nm-file");
    EXPECT_FALSE(baud->isEnabled());
    // A disabled button ignores clicks, so the test stops here rather than fail later on the count
    // of opened pages.
    ASSERT_TRUE(nmFile->isEnabled());
    QTest::mouseClick(nmFile, Qt::LeftButton);
    EXPECT_EQ(nmeaOpened, 1);

    pagetest::tap(page.findChild<QRadioButton*>("nightMode"));
    EXPECT_EQ(pictures, std::vector<bool>{false});
    // The reset acts on the record at once, without Ok or Apply. The refresh count of 1 below also
    // shows that the port choices before it caused none.
    QTest::mouseClick(page.findChild<QPushButton*>("resetGps"), Qt::LeftButton);
    EXPECT_EQ(lib.record().status, 'V');
    EXPECT_EQ(refreshes, 1);
    pagetest::tap(page.findChild<QRadioButton*>("russian"));
    // Apply stores what is still waiting: the language just tapped and the night mode chosen
    // before the reset.
    QTest::mouseClick(page.applyButton(), Qt::LeftButton);
    EXPECT_EQ(languages, std::vector<Language>{Language::Russian});
    EXPECT_EQ(settings.general.dayMode, 0);
}

} // namespace
