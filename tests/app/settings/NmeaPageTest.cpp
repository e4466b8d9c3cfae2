// The NMEA page: the reading-rate list, Reverse and Loop, choosing the files to read and to
// write, "Start->", "Stop" and "On/off" with their enabling rules and messages, on the real
// receiver library.

#include "app/settings/NmeaPage.h"
#include "app/settings/NmeaPageModel.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringId.h"

#include "app/support/PageTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <filesystem>

namespace {

using korv::NmeaPageModel;
using korv::ScriptedFileChooser;
using korv::ScriptedPrompter;
using korvtest::joined;
using korvtest::nmeaEpochs;

// The receiver link in lib is the shared state of these tests: paths, options and the running
// source live there, and the models are thin views on it. A test can therefore change the link
// directly and look at the model, or use the model and look at the link.
class NmeaPageTest : public ::testing::Test {
protected:
    // The replay controls work only while the replay is the selected port, so that is the starting
    // point; a test of another port overwrites the name.
    void SetUp() override { settings.general.portName = korv::ReceiverLink::kReplayName; }

    QString writeLog(const std::string& name, int epochs) {
        korvtest::writeFile(lib.home.file(name), joined(nmeaEpochs(epochs)));
        return lib.home.path(name);
    }
    // Every call gives a new model on the same settings and link, so what an earlier model wrote
    // to the link is still there for the next one.
    NmeaPageModel model() { return NmeaPageModel(settings.general, lib.link, prompter, chooser); }
    // Gives the texts of all messages since the start of the test, not just the new ones, and
    // checks on the way that each is a warning under the program's caption. Later expectations
    // therefore repeat the earlier messages.
    QStringList warnings() const {
        QStringList texts;
        for (const auto& shown : prompter.shown()) {
            EXPECT_EQ(shown.kind, ScriptedPrompter::Kind::Warning);
            EXPECT_EQ(shown.caption, korv::StringCatalogue::text(korv::str::ProgramCaption));
            texts << shown.text;
        }
        return texts;
    }

    pagetest::LibraryState lib;
    korv::SystemSettings settings;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
};

TEST_F(NmeaPageTest, RateEntriesAndTheirSelection) {
    EXPECT_EQ(NmeaPageModel::rateEntries(), QStringList({"0.25", "0.5", "1", "2", "4"}));
    struct Case {
        double factor;
        int index;
    };
    // A factor above 1 is matched without its fraction, so 1.9 selects "1" at index 2 and 4.5
    // selects "4" at index 4. Below 1 there is no such rounding: 0.3 matches neither 0.25 nor 0.5
    // and gives -1, as do 0, negative factors and 8.
    const Case cases[] = {{0.25, 0}, {0.5, 1}, {1.0, 2}, {1.9, 2}, {2.0, 3}, {4.0, 4}, {4.5, 4},
                          {0.3, -1}, {8.0, -1}, {0.0, -1}, {-1.0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.factor);
        EXPECT_EQ(NmeaPageModel::rateIndexOf(c.factor), c.index);
        // The factor is put straight into the link, and a new model must find the same index from
        // there.
        lib.link.setOptions(ReplayOptions{0, 0, c.factor, 0});
        EXPECT_EQ(model().rateIndex(), c.index);
    }
}

// Which polls of a 250 ms timer read an epoch of a log with one fix a second: one letter a
// poll, E an epoch, - nothing.
std::string replayPattern(korv::ReceiverLink& link, std::vector<int32_t>& times) {
    // The loop ends when poll() returns 1, the end of the log, and that last poll adds no letter.
    // The limit of 400 keeps a replay that never ends from hanging the test; the longest use, 6
    // epochs at 16 polls each, stays far below it.
    std::string pattern;
    int32_t flags = 0;
    for (int poll = 0; poll < 400 && link.poll(flags) != 1; ++poll) {
        pattern += flags != 0 ? 'E' : '-';
        if (flags != 0)
            times.push_back(link.info()->fixTime);
    }
    return pattern;
}

TEST_F(NmeaPageTest, RateFourOnOneSecondDataReplaysOneEpochPerPollAndEightCannotBeChosen) {
    NmeaPageModel m = model();
    m.chooseRate(4);
    EXPECT_EQ(lib.link.options().speedFactor, 4.0);
    m.chooseRate(5); // there is no sixth entry, so no 8
    // An index of -1 is what a combo box reports when nothing is selected. Like an index past the
    // end, it must leave the factor at 4.
    m.chooseRate(-1);
    EXPECT_EQ(lib.link.options().speedFactor, 4.0);
    EXPECT_EQ(m.rateIndex(), 4);
    EXPECT_FALSE(NmeaPageModel::rateEntries().contains("8"));

    ASSERT_TRUE(lib.link.setReplayPath(writeLog("drive.nm", 12)));
    // The path was given to the link and not through the model, so the view is brought up to date
    // before it is asked whether Start is enabled.
    m.refresh();
    ASSERT_TRUE(m.view().startEnabled);
    m.start();
    ASSERT_EQ(lib.link.status(), SourceStatus::LogFile);
    std::vector<int32_t> times;
    const std::string pattern = replayPattern(lib.link, times);
    // The first poll only starts the replay's clock; from then on every poll reads one epoch.
    EXPECT_EQ(pattern, "-" + std::string(12, 'E'));
    ASSERT_EQ(times.size(), 12u);
    // Each time is one second after the one before, so at the highest rate no epoch is skipped,
    // read twice or taken out of order.
    for (std::size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ(times[i], times[i - 1] + 1);
}

TEST_F(NmeaPageTest, EveryRateReadsOneEpochInItsShareOfPolls) {
    struct Case {
        int index;
        std::size_t pollsPerEpoch;
    };
    // The polls for one epoch are 1000 ms divided by 250 ms times the factor: 0.25 needs 16 polls,
    // 1 needs 4 and 4 needs a single one.
    const Case cases[] = {{0, 16}, {1, 8}, {2, 4}, {3, 2}, {4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NmeaPageModel::rateEntries()[c.index].toStdString());
        NmeaPageModel m = model();
        m.chooseRate(c.index);
        ASSERT_TRUE(lib.link.setReplayPath(writeLog("drive.nm", 6)));
        m.start();
        std::vector<int32_t> times;
        const std::string pattern = replayPattern(lib.link, times);
        // This has to stop the case when epochs are missing, because the search below relies on
        // there being at least two letters E in the pattern.
        ASSERT_EQ(times.size(), 6u) << pattern;
        // After the second epoch the interval is known: the gaps are even, and the end of the
        // log is found when the next epoch would be due.
        const std::size_t second = pattern.find('E', pattern.find('E') + 1);
        // At 16 polls an epoch a gap is 15 dashes and an E. Six epochs less the first two leave
        // four such gaps, then 15 dashes; the sixteenth poll reports the end and adds nothing. At
        // one poll an epoch the gap is just "E" and the tail is empty.
        const std::string gap = std::string(c.pollsPerEpoch - 1, '-') + "E";
        std::string expected;
        for (int i = 0; i < 4; ++i)
            expected += gap;
        expected += std::string(c.pollsPerEpoch - 1, '-');
        EXPECT_EQ(pattern.substr(second + 1), expected);
    }
}

TEST_F(NmeaPageTest, EnablingRules) {
    const QString log = writeLog("drive.nm", 5);
    ASSERT_TRUE(lib.link.setReplayPath(log));
    // The receiver on port 5 has to live through the whole loop, since one of the cases connects
    // to it.
    pagetest::PortReceiver com5(5);
    ASSERT_TRUE(com5.receiver.ok());

    struct Case {
        const char* what;
        const char* port;
        int source; // 0 nothing, 1 port, 2 replay
        bool replayControls;
        bool start;
        bool stop;
    };
    // The selected port alone decides whether the replay controls are on. With them on, a running
    // replay turns Start off and Stop on; an attached port counts as no replay, so Start stays on
    // and Stop off.
    const Case cases[] = {
        {"a COM port selected", "COM2:", 0, false, false, false},
        {"a COM port selected while a replay runs", "COM2:", 2, false, false, false},
        {"nm-file, nothing attached", "From nm-file", 0, true, true, false},
        {"nm-file, a port attached", "From nm-file", 1, true, true, false},
        {"nm-file, a replay running", "From nm-file", 2, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the source of the case before would still be running, and a case meant to
        // have nothing attached would not be one.
        lib.link.detach();
        if (c.source == 1) {
            ASSERT_TRUE(lib.link.connectPort(5, 4800));
        } else if (c.source == 2) {
            ASSERT_TRUE(lib.link.startReplay());
        }
        settings.general.portName = QString::fromUtf8(c.port);
        // The model is made after the source and the port name are set, so its first view already
        // shows them and no refresh is needed.
        const NmeaPageModel m = model();
        EXPECT_EQ(m.view().replayControlsEnabled, c.replayControls);
        EXPECT_EQ(m.view().startEnabled, c.start);
        EXPECT_EQ(m.view().stopEnabled, c.stop);
        // The path of the log is shown in every case, even where the controls are disabled.
        EXPECT_EQ(m.view().readPath, log);
    }
}

TEST_F(NmeaPageTest, StartIsDisabledWhenTheReplayFileNoLongerExists) {
    const QString log = writeLog("gone.nm", 3);
    ASSERT_TRUE(lib.link.setReplayPath(log));
    NmeaPageModel m = model();
    EXPECT_TRUE(m.view().startEnabled);
    std::filesystem::remove(log.toStdString());
    // The file vanished without the model being told, so the view has to be refreshed before it
    // can show that.
    m.refresh();
    EXPECT_FALSE(m.view().startEnabled);
    // Calling start() while Start is disabled does nothing at all: no source is attached and no
    // message is shown, unlike a file that exists but cannot be read.
    m.start();
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(NmeaPageTest, ChoosingTheFileToRead) {
    const QString good = writeLog("good.nm", 2);
    korvtest::writeFile(lib.home.file("notes.txt"), "x");
    // The chooser gives its answers in the order they are queued, one for each dialog: a log that
    // is taken, a file that is refused and a cancelled dialog.
    chooser.addAnswer(good);
    chooser.addAnswer(lib.home.path("notes.txt"));
    chooser.addAnswer(QString()); // cancelled

    NmeaPageModel m = model();
    m.chooseReadFile();
    ASSERT_EQ(chooser.asked().size(), 1);
    const korv::FileRequest& asked = chooser.asked()[0].request;
    EXPECT_EQ(chooser.asked()[0].kind, ScriptedFileChooser::Kind::Open);
    // The filter is a row of label and pattern pairs parted by "|" and closed by "||". Reading
    // offers all files as a second choice, while the filter for writing has only the logs.
    EXPECT_EQ(asked.filter, "nm-Files (*.nm)|*.nm|All Files (*.*)|*.*||");
    EXPECT_EQ(asked.defaultExtension, "nm");
    // No log was chosen before, so the dialog is offered the bare pattern and not a path.
    EXPECT_EQ(asked.proposedPath, "*.nm");
    EXPECT_EQ(m.view().readPath, good);
    EXPECT_TRUE(prompter.shown().isEmpty());

    m.chooseReadFile();
    // The file exists, so it is its kind that is refused. The message names the file without its
    // folder, and the log chosen before stays in place.
    EXPECT_EQ(warnings(), QStringList{"Can't open file \"notes.txt\"."});
    EXPECT_EQ(m.view().readPath, good);

    m.chooseReadFile();
    // Still one message: a cancelled dialog is no error and changes nothing.
    EXPECT_EQ(warnings().size(), 1);
    EXPECT_EQ(m.view().readPath, good);

    settings.general.portName = "COM1:";
    m.refresh();
    m.chooseReadFile();
    // With a COM port selected the call returns before any dialog is opened, so the count stays at
    // the three from above.
    EXPECT_EQ(chooser.asked().size(), 3) << "the replay controls are disabled";
}

TEST_F(NmeaPageTest, ChoosingTheFileToWrite) {
    ASSERT_TRUE(lib.link.setRecordingPath(lib.home.path("Documents/NMEALogWrite.nm")));
    chooser.addAnswer(lib.home.path("trip.nm"));
    chooser.addAnswer(lib.home.path("trip.log"));
    NmeaPageModel m = model();
    m.chooseWriteFile();
    ASSERT_EQ(chooser.asked().size(), 1);
    const korv::FileRequest& asked = chooser.asked()[0].request;
    EXPECT_EQ(chooser.asked()[0].kind, ScriptedFileChooser::Kind::Save);
    EXPECT_EQ(asked.filter, "nm-Files (*.nm)|*.nm||");
    EXPECT_EQ(asked.defaultExtension, "nm");
    // Here a path is already set, so the dialog starts from it. Overwriting must be confirmed,
    // because recording goes into the chosen file.
    EXPECT_EQ(asked.proposedPath, lib.home.path("Documents/NMEALogWrite.nm"));
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_EQ(m.view().writePath, lib.home.path("trip.nm"));

    m.chooseWriteFile();
    // A name with another extension is refused for writing as well, and the earlier choice is
    // kept.
    EXPECT_EQ(warnings(), QStringList{"Can't open file \"trip.log\"."});
    EXPECT_EQ(m.view().writePath, lib.home.path("trip.nm"));
}

TEST_F(NmeaPageTest, StartWithRecordingAndStop) {
    ASSERT_TRUE(lib.link.setReplayPath(writeLog("drive.nm", 4)));
    ASSERT_TRUE(lib.link.setRecordingPath(lib.home.path("copy.nm")));
    NmeaPageModel m = model();
    // Recording is switched on before Start, while nothing is attached, so the replay begins with
    // its copy being written and the status is LogFileRecording from the start.
    m.setRecording(true);
    EXPECT_TRUE(m.view().recording);
    m.start();
    EXPECT_EQ(lib.link.status(), SourceStatus::LogFileRecording);
    EXPECT_TRUE(m.view().recording);
    EXPECT_FALSE(m.view().startEnabled);
    EXPECT_TRUE(m.view().stopEnabled);
    m.stop();
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing);
    // Stop ends the recording together with the replay, so the box has to be set again for the
    // next one.
    EXPECT_FALSE(m.view().recording);
    EXPECT_TRUE(m.view().startEnabled);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(NmeaPageTest, RecordingThatCannotWriteIsStoppedWithAMessage) {
    ASSERT_TRUE(lib.link.setReplayPath(writeLog("drive.nm", 4)));
    // A recording file in a folder that does not exist cannot be opened.
    ASSERT_TRUE(lib.link.setRecordingPath(lib.home.path("no/such/folder/copy.nm")));
    NmeaPageModel m = model();

    m.setRecording(true);
    EXPECT_EQ(warnings(), QStringList{"Can't write to the file."});
    // The box must not stay checked when the file could not be opened, or the page would show a
    // recording that does not exist.
    EXPECT_FALSE(m.view().recording);
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing) << "a failed start reports no port";

    // Recording a port's stream, then starting a replay whose recording file cannot be opened.
    pagetest::PortReceiver com6(6);
    ASSERT_TRUE(com6.receiver.ok());
    ASSERT_TRUE(lib.link.connectPort(6, 4800));
    ASSERT_TRUE(lib.link.setRecordingPath(lib.home.path("copy.nm")));
    m.setRecording(true);
    ASSERT_EQ(lib.link.status(), SourceStatus::SerialRecording);
    ASSERT_TRUE(m.view().recording);
    // The path is changed while the port's stream is being recorded. The bad path comes into play
    // when start() changes the source and the recording file has to be opened again.
    ASSERT_TRUE(lib.link.setRecordingPath(lib.home.path("no/such/folder/copy.nm")));
    m.start();
    EXPECT_EQ(lib.link.status(), SourceStatus::LogFile) << "the replay runs without recording";
    EXPECT_FALSE(m.view().recording);
    // The first text is the one from the earlier failure; only the second belongs to this start.
    EXPECT_EQ(warnings(), QStringList({"Can't write to the file.", "Can't write to the file."}));
}

TEST_F(NmeaPageTest, AReplayThatCannotBeReadHasItsMessage) {
    // A file without an extension may be chosen, but the library reads only "*.nm" logs.
    korvtest::writeFile(lib.home.file("plain"), joined(nmeaEpochs(3)));
    // The link takes the path without complaint, so the fault comes to light only when the replay
    // is started.
    ASSERT_TRUE(lib.link.setReplayPath(lib.home.path("plain")));
    NmeaPageModel m = model();
    m.start();
    EXPECT_EQ(warnings(), QStringList{"Can't read the file."});
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing);
    // The file still exists and nothing is running, so Start stays enabled after the message.
    EXPECT_TRUE(m.view().startEnabled);
}

TEST_F(NmeaPageTest, ReverseLoopAndRateWriteTheOptionsAtOnce) {
    // The 9 in spareOption is a marker. Each setter has to read the options, change its own field
    // and write them all back; one that built new options would lose the 9.
    lib.link.setOptions(ReplayOptions{0, 0, 1.0, 9});
    NmeaPageModel m = model();
    m.setReverse(true);
    m.setLoop(true);
    m.chooseRate(0);
    ReplayOptions o = lib.link.options();
    EXPECT_EQ(o.reverse, 1);
    EXPECT_EQ(o.loop, 1);
    EXPECT_EQ(o.speedFactor, 0.25);
    EXPECT_EQ(o.spareOption, 9);
    EXPECT_TRUE(m.view().reverse);
    EXPECT_TRUE(m.view().loop);
    // Taking back Reverse must leave the loop and the rate as they were set before.
    m.setReverse(false);
    o = lib.link.options();
    EXPECT_EQ(o.reverse, 0);
    EXPECT_EQ(o.loop, 1);
    EXPECT_EQ(o.speedFactor, 0.25);
}

TEST_F(NmeaPageTest, PageDrivenByTheUser) {
    const QString log = writeLog("drive.nm", 6);
    // The answer is queued before the click on Select, because the dialog is asked for and
    // answered within that click.
    chooser.addAnswer(log);
    korv::NmeaPage page(std::make_unique<NmeaPageModel>(settings.general, lib.link, prompter, chooser));
    page.resize(240, 294);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* start = page.findChild<QPushButton*>("start");
    auto* stop = page.findChild<QPushButton*>("stop");
    auto* select = page.findChild<QPushButton*>("readSelect");
    auto* reverse = page.findChild<QCheckBox*>("reverse");
    auto* rate = page.findChild<QComboBox*>("rate");
    ASSERT_TRUE(start && stop && select && reverse && rate);
    EXPECT_EQ(page.okButton()->text(), "Close");
    EXPECT_EQ(rate->count(), 5);

    QTest::mouseClick(select, Qt::LeftButton);
    EXPECT_EQ(page.findChild<QLabel*>("readPath")->toolTip(), log);
    // A click on a disabled button does nothing, so this is checked with ASSERT before the button
    // is used below.
    ASSERT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    // Entry 3 of the list is "2", which reaches the link as a factor of 2.0 at once, with no
    // button to confirm it.
    pagetest::chooseEntry(rate, 3);
    EXPECT_EQ(lib.link.options().speedFactor, 2.0);
    pagetest::tap(reverse);
    EXPECT_EQ(lib.link.options().reverse, 1);

    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(lib.link.status(), SourceStatus::LogFile);
    EXPECT_FALSE(start->isEnabled());
    ASSERT_TRUE(stop->isEnabled());
    QTest::mouseClick(stop, Qt::LeftButton);
    EXPECT_EQ(lib.link.status(), SourceStatus::Nothing);
    EXPECT_TRUE(start->isEnabled());
}

TEST_F(NmeaPageTest, ThePageFollowsAReplayThatEnds) {
    ASSERT_TRUE(lib.link.setReplayPath(writeLog("short.nm", 1)));
    korv::NmeaPage page(std::make_unique<NmeaPageModel>(settings.general, lib.link, prompter, chooser));
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    auto* start = page.findChild<QPushButton*>("start");
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_FALSE(start->isEnabled());
    int32_t flags = 0;
    // The test reads the log to its end on the link itself, behind the page's back. No events run
    // in this loop, so the page has had no chance to notice before the wait below.
    while (lib.link.poll(flags) != 1) {
    }
    // The wait runs the event loop, so the page can look at the link on its own. Five times
    // kFollowMs leaves room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return start->isEnabled(); }, 5 * korv::NmeaPage::kFollowMs));
}

} // namespace
