// The settings file as the user meets it: loading with its messages and the steps after it,
// saving without ever losing the old file, save as, "Open..." and "New", and the modified
// mark.

#include "app/files/SystemSettingsFile.h"

#include "app/files/ArchiveFile.h"
#include "app/files/SystemSettingsArchive.h"
#include "app/support/KnownSettings.h"
#include "app/support/SettingsTestSupport.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDateTime>
#include <QTimeZone>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using korv::SystemSettingsFile;
using Outcome = korv::SystemSettingsFile::LoadOutcome;
using Kind = korv::ScriptedPrompter::Kind;
using Bytes = std::vector<uint8_t>;

// The version sits behind the signature's 4-byte length and its 66 bytes of text, at offset 70.
constexpr std::size_t kVersionAt = 4 + 66;

// The writer supplies what goes into files and the reader is what the tested object loads into and
// saves from. Keeping them apart means that a value found in the reader after a load has come
// through the file.
class SystemSettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        korvtest::fillKnownValues(writer);
        korv::StringCatalogue::setLanguage(korv::Language::English);
        // Differs from the known values, so a load that skips the folder can be told from one that
        // takes it.
        reader.settings.folders.tracksFolder = QStringLiteral("/previous/");
    }

    // A settings file of the known values, with the port and the stored fix interval given.
    QString knownFile(const std::string& name, const QString& port = QStringLiteral("COM3:"),
                      int32_t fixInterval = 3) {
        // Both values are set on each call, so a port or interval given by an earlier call does
        // not linger. Other changes a test makes to the writer do stay and go into the file.
        writer.settings.general.portName = port;
        writer.gps.fixInterval = fixInterval;
        const QString path = home.path(name);
        // The language is the process's: the file says Russian, the reader starts in English.
        korv::StringCatalogue::setLanguage(korv::Language::Russian);
        // An EXPECT and not an ASSERT, because GoogleTest's ASSERT macros return without a value
        // and cannot be used in a function that returns one.
        EXPECT_TRUE(korv::ArchiveFile::save(path, korv::SystemSettingsArchive::write(writer.targets())));
        // Back to English before the caller loads, so the language can only become Russian by
        // being read from the file.
        korv::StringCatalogue::setLanguage(korv::Language::English);
        return path;
    }

    // The reader's whole state as the bytes a save would write. The process's language is part of
    // them, so two snapshots compare equal only when taken in the same language.
    Bytes snapshot() { return korv::SystemSettingsArchive::write(reader.targets()); }

    korvtest::TempHome home;
    korvtest::SettingsOwners writer;
    korvtest::SettingsOwners reader;
    korv::ScriptedPrompter prompter;
    korv::ScriptedFileChooser chooser;
    korvtest::RecordedSteps steps;
    // Declared last on purpose: members are built in the order of declaration, and this one is
    // given the reader's targets, the prompter, the chooser and the steps, which have to exist
    // first and be destroyed after it.
    SystemSettingsFile file{reader.targets(), prompter, chooser, &steps};
};

TEST_F(SystemSettingsFileTest, LoadAppliesEverythingThenRunsTheStepsInOrder) {
    writer.settings.folders.currentTrackFile = home.path("CurTrack.tr");
    // An empty file is enough, because the steps are only recorded here; it has to exist for the
    // "track" step to be run.
    korvtest::writeFile(home.file("CurTrack.tr"), "");
    const QString path = knownFile("system.set");
    // Set before the load so that the cleared mark further down is the work of the load and not
    // the starting state.
    file.setModified();
    ASSERT_EQ(file.load(path), Outcome::Loaded);
    const std::string track = home.file("CurTrack.tr");
    // The order counts: the receiver is connected first, and the track is loaded before recording
    // resumes on the same file. The texts also show that the steps already see the loaded values,
    // such as the port and the csv folder.
    const std::vector<std::string> expected = {
        "connect COM3: 9600", "dashboard", "csv /data/logs/", "recorder", "track " + track,
        "resume " + track};
    EXPECT_EQ(steps.calls, expected);
    EXPECT_EQ(file.currentPath(), path);
    EXPECT_FALSE(file.isModified());
    EXPECT_TRUE(prompter.shown().isEmpty());
    // The known values hold this fixed path, while the file was written with one in the temporary
    // folder, so it is put back before the comparison.
    reader.settings.folders.currentTrackFile = QStringLiteral("/data/CurTrack.tr");
    korvtest::expectKnownValues(reader);
}

TEST_F(SystemSettingsFileTest, CurrentTrackFileDecidesTheTrackSteps) {
    // "missing.tr" is left out on purpose, since its case needs a file that is not there.
    for (const char* name : {"there.tr", "THERE.TR", "there.txt", "there"})
        korvtest::writeFile(home.file(name), "");
    struct Case {
        const char* file;
        int32_t writeToFile;
        bool loads;
        std::vector<const char*> trackSteps; // "track" and "resume", each with the path
        int32_t writeToFileAfter;
    };
    // The track is loaded when the file exists and its extension is .tr in either case or absent;
    // "there.txt" exists but is not loaded. Recording resumes when writing to file is on and a
    // path is set, even for a missing file, unless a load was tried and failed.
    const Case cases[] = {
        {"there.tr", 1, true, {"track", "resume"}, 1},
        {"THERE.TR", 1, true, {"track", "resume"}, 1},
        {"there", 1, true, {"track", "resume"}, 1},
        {"there.tr", 0, true, {"track"}, 0},
        // A refused file is not appended to.
        {"there.tr", 1, false, {"track"}, 0},
        {"missing.tr", 1, true, {"resume"}, 1},
        {"there.txt", 1, true, {"resume"}, 1},
        {"", 1, true, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " write " + std::to_string(c.writeToFile));
        // An empty name has to stay an empty path; joined to the temporary folder it would name
        // the folder itself.
        writer.settings.folders.currentTrackFile = *c.file ? home.path(c.file) : QString();
        writer.settings.recording.currentTrack.writeToFile = c.writeToFile;
        writer.settings.recording.logCurrentTrack = 0;
        const QString path = knownFile("system.set");
        // The recorder is shared by all cases, so calls of the case before would otherwise be
        // counted again.
        steps.calls.clear();
        // The answer the recorded track step gives, which plays a refused track without needing a
        // damaged one on disk.
        steps.trackLoads = c.loads;
        ASSERT_EQ(file.load(path), Outcome::Loaded);
        std::vector<std::string> expected;
        for (const char* step : c.trackSteps)
            expected.push_back(std::string(step) + " " + home.file(c.file));
        // Skips the four steps that come before the track: connect, dashboard, csv and recorder.
        // What is left is empty for the case without a path.
        const std::vector<std::string> trackSteps(steps.calls.begin() + 4, steps.calls.end());
        EXPECT_EQ(trackSteps, expected);
        // For the refused track the setting goes from 1 to 0 and no "resume" follows, so a file
        // that could not be read is not written to.
        EXPECT_EQ(reader.settings.recording.currentTrack.writeToFile, c.writeToFileAfter);
        EXPECT_EQ(reader.settings.recording.logCurrentTrack, 0);
    }
}

TEST_F(SystemSettingsFileTest, StoredFixIntervalOutsideOneToFifteenBecomesZero) {
    struct Case {
        int32_t stored;
        int32_t loaded;
    };
    // Both ends are included: 1 and 15 stay, while 0 and 16, one step outside, become 0. A stored
    // 20 becomes 0 and is not cut down to 15.
    const Case cases[] = {{20, 0}, {16, 0}, {0, 0}, {-1, 0}, {1, 1}, {15, 15}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(file.load(knownFile("system.set", korv::ReceiverLink::kReplayName, c.stored)),
                  Outcome::Loaded);
        EXPECT_EQ(reader.gps.fixInterval, c.loaded);
    }
}

TEST_F(SystemSettingsFileTest, ReplayPortKeepsTheLoadedPositionRecord) {
    file.setSteps(nullptr); // the real receiver step: "From nm-file" attaches nothing
    ASSERT_EQ(file.load(knownFile("system.set", korv::ReceiverLink::kReplayName)), Outcome::Loaded);
    korvtest::expectKnownGps(reader.gps);
}

TEST_F(SystemSettingsFileTest, RefusedFilesChangeNothingAndSaySo) {
    const QString known = knownFile("good.set");
    std::vector<uint8_t> good;
    ASSERT_EQ(korv::ArchiveFile::load(known, good), korv::ArchiveFile::LoadStatus::Read);

    Bytes old = good;
    // Only the two low bytes need changing, because 200000 is 0x00030D40 and shares its two high
    // bytes with 199999.
    old[kVersionAt] = 0x3F; // 199999 = 0x00030D3F
    old[kVersionAt + 1] = 0x0D;
    Bytes foreign = good;
    // Offset 6 is the signature's second character: 4 bytes of length, then 2 bytes for the first.
    foreign[6] = 'X'; // a letter of the signature
    Bytes wrongTag = good;
    // Offset 82 is the third character of the first section's tag, which starts at 74 with its own
    // 4-byte length.
    wrongTag[4 + 66 + 4 + 4 + 4] = '3'; // "gI3"
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    korv::ArchiveFile::save(home.path("old.set"), old);
    korv::ArchiveFile::save(home.path("foreign.set"), foreign);
    korv::ArchiveFile::save(home.path("tag.set"), wrongTag);
    korv::ArchiveFile::save(home.path("cut.set"), cut);
    // Far beyond any settings file: refused before it is read (the file is sparse).
    korvtest::writeFile(home.file("huge.set"), "");
    // One byte over the largest size accepted, so the limit itself is what decides.
    std::filesystem::resize_file(home.file("huge.set"), korv::ArchiveFile::kMaxSize + 1);
    std::filesystem::create_directories(home.file("folder.set"));
    // A FIFO without a writer and a device that never ends would hold the program for ever.
    ASSERT_EQ(::mkfifo(home.file("pipe.set").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", home.file("zero.set"));
    // Reading the process's own memory at offset 0 fails with EIO, for root too.
    std::filesystem::create_symlink("/proc/self/mem", home.file("mem.set"));
    korvtest::writeFile(home.file("sparse.set"), "");
    // 2 GiB, one byte more than a signed 32-bit size can hold, so a size squeezed into an int
    // would turn negative and slip under the limit. The wide type keeps the shift itself from
    // overflowing.
    std::filesystem::resize_file(home.file("sparse.set"), std::uintmax_t{2} << 30);

    const QString notAFileEn = QStringLiteral(
        "\"%1\" is not a file that can be read: it is a folder, a device or a pipe. Nothing was "
        "read from it.");
    const QString unreadableEn =
        QStringLiteral("The file \"%1\" is damaged or is not a settings file. Nothing of it was "
                       "used; the settings stay as they were.");
    const QString unreadableRu = QStringLiteral(
        "Файл \"%1\" повреждён или не является файлом настроек. Из него ничего не взято; "
        "настройки остались прежними.");
    struct Case {
        const char* name;
        korv::Language language;
        Outcome outcome;
        QString text; // %1 is the path
    };
    // Each way of failing has its own text: not found, too old, not a file, present but
    // unreadable, or damaged. Only the first two have outcomes of their own; the others all return
    // Refused, so the message is what tells them apart.
    const Case cases[] = {
        {"missing.set", korv::Language::English, Outcome::Missing,
         QStringLiteral("The file \"%1\" is not found. Korvantix will use default system settings.")},
        {"missing.set", korv::Language::Russian, Outcome::Missing,
         QStringLiteral("Файл \"%1\" не найден. Будут использованы системные настройки по умолчанию.")},
        {"old.set", korv::Language::English, Outcome::OldVersion,
         QStringLiteral("File includes an old version program  information. You can not use this settings.")},
        {"old.set", korv::Language::Russian, Outcome::OldVersion,
         QStringLiteral("Файл содержит информацию старой версии программы. Этими настройками пользоваться нельзя.")},
        {"foreign.set", korv::Language::English, Outcome::Refused, unreadableEn},
        {"tag.set", korv::Language::Russian, Outcome::Refused, unreadableRu},
        {"cut.set", korv::Language::English, Outcome::Refused, unreadableEn},
        {"huge.set", korv::Language::English, Outcome::Refused, unreadableEn},
        {"folder.set", korv::Language::English, Outcome::Refused, notAFileEn},
        {"pipe.set", korv::Language::English, Outcome::Refused, notAFileEn},
        {"pipe.set", korv::Language::Russian, Outcome::Refused,
         QStringLiteral("\"%1\" нельзя прочитать как файл: это папка, устройство или канал. Из "
                        "него ничего не прочитано.")},
        {"zero.set", korv::Language::English, Outcome::Refused, notAFileEn},
        {"sparse.set", korv::Language::English, Outcome::Refused, unreadableEn},
        // A file that is there but whose reading fails is not "not found".
        {"mem.set", korv::Language::English, Outcome::Refused,
         QStringLiteral("The file \"%1\" cannot be read: access to it is denied or reading it "
                        "failed. Nothing of it was used.")},
        {"mem.set", korv::Language::Russian, Outcome::Refused,
         QStringLiteral("Файл \"%1\" не удаётся прочитать: доступ к нему запрещён или чтение не "
                        "удалось. Из него ничего не взято.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korv::StringCatalogue::setLanguage(c.language);
        // Taken after the language is switched, because the language is part of the bytes and the
        // comparison below would otherwise differ for that reason alone.
        const Bytes before = snapshot();
        // A new prompter for each case, so that exactly one message can be demanded of each load.
        korv::ScriptedPrompter asked;
        SystemSettingsFile refusing{reader.targets(), asked, chooser, &steps};
        // A path and a modified mark that a failed load has to keep, so the user can still save
        // the settings in use to their own file.
        refusing.setCurrentPath(QStringLiteral("/kept.set"));
        refusing.setModified();
        steps.calls.clear();
        EXPECT_EQ(refusing.load(home.path(c.name)), c.outcome);
        ASSERT_EQ(asked.shown().size(), 1);
        EXPECT_EQ(asked.shown()[0].kind, Kind::Warning);
        // The old-version texts have no %1, and QString::arg warns about a missing place marker,
        // so the path is filled in only where there is one.
        EXPECT_EQ(asked.shown()[0].text, c.text.contains(QStringLiteral("%1"))
                                             ? c.text.arg(home.path(c.name))
                                             : c.text);
        EXPECT_EQ(snapshot(), before);
        // No step may run for a refused file: the receiver is not reconnected and no track is
        // loaded.
        EXPECT_TRUE(steps.calls.empty());
        EXPECT_EQ(refusing.currentPath(), QStringLiteral("/kept.set"));
        EXPECT_TRUE(refusing.isModified());
    }
}

TEST_F(SystemSettingsFileTest, SaveWritesTheCurrentPathAndClearsTheMark) {
    const QString path = home.path("mine.set");
    file.setCurrentPath(path);
    file.setModified();
    ASSERT_TRUE(file.save());
    EXPECT_FALSE(file.isModified());
    // With a path already set, save goes straight to the file and the chooser is not opened.
    EXPECT_TRUE(chooser.asked().isEmpty());
    std::vector<uint8_t> saved;
    ASSERT_EQ(korv::ArchiveFile::load(path, saved), korv::ArchiveFile::LoadStatus::Read);
    // Compares what is on disk with what the reader holds, so a save that reported success after
    // writing only part would be caught.
    EXPECT_EQ(saved, snapshot());
}

TEST_F(SystemSettingsFileTest, SaveWithoutPathAsksWhereProposingSystemSetInDocuments) {
    file.setModified();
    // No current path has been set, so save has to turn into save as; this answer is the file the
    // user picks.
    chooser.addAnswer(home.path("chosen.set"));
    ASSERT_TRUE(file.save());
    ASSERT_EQ(chooser.asked().size(), 1);
    const korv::FileRequest& asked = chooser.asked()[0].request;
    EXPECT_EQ(chooser.asked()[0].kind, korv::ScriptedFileChooser::Kind::Save);
    EXPECT_EQ(asked.filter, QStringLiteral("Sys Settings Files(*.set)|*.set|"));
    EXPECT_EQ(asked.defaultExtension, QStringLiteral("set"));
    EXPECT_EQ(asked.proposedPath, home.documents("system.set"));
    EXPECT_EQ(asked.title, QStringLiteral("Save settings as"));
    // The chosen file becomes the current one, so the next save would not ask again.
    EXPECT_EQ(file.currentPath(), home.path("chosen.set"));
    EXPECT_FALSE(file.isModified());
    EXPECT_TRUE(std::filesystem::exists(home.file("chosen.set")));
}

TEST_F(SystemSettingsFileTest, FailedSaveKeepsTheOldFileSaysSoAndOffersAnother) {
    const QString path = home.path("mine.set");
    korvtest::writeFile(path.toStdString(), "the old settings");
    file.setCurrentPath(path);
    file.setModified();
    {
        // The position record alone takes 413 bytes, so a limit of 200 stops the write partway.
        // The inner block confines the limit to the save, before the old file is read back.
        korvtest::FileSizeLimit limit(200);
        EXPECT_FALSE(file.save()); // the save-as that follows is cancelled
    }
    // The old text is complete, so the new bytes cannot have been written over the old file before
    // they were known to fit.
    EXPECT_EQ(korvtest::readFile(path.toStdString()), "the old settings");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.startsWith(QStringLiteral("Cannot save \"%1\" (").arg(path)));
    EXPECT_TRUE(prompter.shown()[0].text.endsWith(QStringLiteral("The file already there is left as it was.")));
    ASSERT_EQ(chooser.asked().size(), 1);
    // The failed path is proposed again, so the user can alter it and need not start from the
    // documents folder.
    EXPECT_EQ(chooser.asked()[0].request.proposedPath, path);
    // Nothing was saved, so the mark has to stay; clearing it would let the changes be lost
    // without a question.
    EXPECT_TRUE(file.isModified());
    EXPECT_EQ(file.currentPath(), path);
}

TEST_F(SystemSettingsFileTest, ReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "a read-only folder does not stop root; the size-limit test covers it";
    std::filesystem::create_directories(home.file("locked"));
    const std::string old = home.file("locked/system.set");
    korvtest::writeFile(old, "the old settings");
    // Read and search permission without write: the old file can still be found, but no new file
    // can be created beside it or renamed over it.
    std::filesystem::permissions(home.file("locked"), std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
    file.setCurrentPath(QString::fromStdString(old));
    EXPECT_FALSE(file.save());
    // Given back before the checks, since entries of a folder without write permission cannot be
    // deleted afterwards.
    std::filesystem::permissions(home.file("locked"), std::filesystem::perms::owner_all);
    EXPECT_EQ(korvtest::readFile(old), "the old settings");
    ASSERT_EQ(prompter.shown().size(), 1);
}

TEST_F(SystemSettingsFileTest, SaveAsAsksAgainUntilAFileIsWritten) {
    // The folder does not exist, so writing there fails and save as has to come round for another
    // answer.
    const QString blocked = home.path("no-such-folder/system.set");
    chooser.addAnswer(blocked);
    chooser.addAnswer(home.path("second.set"));
    file.setModified();
    ASSERT_TRUE(file.saveAs());
    ASSERT_EQ(chooser.asked().size(), 2);
    EXPECT_EQ(chooser.asked()[1].request.proposedPath, blocked);
    // One message for the one failed attempt; the successful second one says nothing.
    EXPECT_EQ(prompter.shown().size(), 1);
    // The path changes only once a file is written, so the blocked one never remains as the
    // current path.
    EXPECT_EQ(file.currentPath(), home.path("second.set"));
    EXPECT_FALSE(file.isModified());
}

TEST_F(SystemSettingsFileTest, SaveAsCancelledChangesNothing) {
    file.setCurrentPath(home.path("mine.set"));
    file.setModified();
    // The chooser has been given no answer, which counts as a cancel.
    EXPECT_FALSE(file.saveAs());
    EXPECT_EQ(file.currentPath(), home.path("mine.set"));
    EXPECT_TRUE(file.isModified());
    EXPECT_FALSE(std::filesystem::exists(home.file("mine.set")));
}

TEST_F(SystemSettingsFileTest, OpenOffersSettingsFilesAndLoadsTheChoice) {
    const QString path = knownFile("other.set");
    file.setCurrentPath(home.path("mine.set"));
    chooser.addAnswer(path);
    EXPECT_TRUE(file.open());
    ASSERT_EQ(chooser.asked().size(), 1);
    EXPECT_EQ(chooser.asked()[0].kind, korv::ScriptedFileChooser::Kind::Open);
    EXPECT_EQ(chooser.asked()[0].request.filter,
              QStringLiteral("Sys Settings Files(*.set)|*.set|All Files (*.*)|*.*||"));
    EXPECT_EQ(chooser.asked()[0].request.proposedPath, home.path("mine.set"));
    EXPECT_EQ(file.currentPath(), path);
    // The single prepared answer was used by the first open, so this one is cancelled and the path
    // has to stay.
    EXPECT_FALSE(file.open()); // cancelled
    EXPECT_EQ(file.currentPath(), path);
}

TEST_F(SystemSettingsFileTest, NewRestoresDefaultsForgetsThePathAndMarksModified) {
    // Loading first moves port and interval away from their defaults, to COM3: and 3, so the COM1:
    // and 2 found below show a real reset.
    ASSERT_EQ(file.load(knownFile("system.set")), Outcome::Loaded);
    file.restoreDefaults(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9), QTimeZone::utc()));
    EXPECT_TRUE(file.currentPath().isEmpty());
    EXPECT_TRUE(file.isModified());
    EXPECT_EQ(reader.settings.general.portName, QStringLiteral("COM1:"));
    EXPECT_EQ(reader.gps.fixInterval, 2);
    // The time passed in, as seconds since 1970 in UTC: midnight of 6 May 2024 is 1714953600, and
    // 7:08:09 adds 25689.
    EXPECT_EQ(reader.gps.fixTime, 1714979289);
}

} // namespace
