// The route map's file operations: the results and messages of open in both languages, where
// the points go by role and kind, saving without losing the old file, and whole folders.

#include "NavFileTestSupport.h"
#include "navfiles/NavFileStore.h"
#include "navfiles/RouteMapFiles.h"
#include "platform/ScriptedPrompter.h"
#include "resources/StringCatalogue.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using korv::RouteMap;
using korv::RouteMapFiles;
using korv::ScriptedPrompter;
using namespace korv::test;

// Runs the opening, saving and whole-folder reading of navigation files against real files in a
// temporary folder, and checks what reaches the route map, the remembered folders and the
// prompter. RouteMapFiles works on the fixture's own map and folders, so a test writes its input
// with put, calls open, save or openFolder, and reads the outcome from those shared members.
// ScriptedPrompter collects the messages, which the tests then compare by count or by last text.
// Points and messages add up within a test, so expected counts include what its earlier steps left
// behind.
class RouteMapFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The language is one setting for the whole process. It is set here and put back in
        // TearDown so that the Russian test cannot change the texts that other tests compare.
        korv::StringCatalogue::setLanguage(korv::Language::English);
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { korv::StringCatalogue::setLanguage(korv::Language::English); }

    std::string path(const char* name) const {
        return dir.filePath(QString::fromUtf8(name)).toStdString();
    }
    // A failed ASSERT ends only this helper, not the test that called it. The file is closed when
    // f goes out of scope, so the bytes are flushed before the test opens the path.
    void put(const char* name, const QByteArray& bytes) const {
        QFile f(QString::fromStdString(path(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // A file that cannot be opened gives the same empty array as an empty file, so this tells
    // something only when the expected content is not empty.
    QByteArray contentOf(const std::string& p) const {
        QFile f(QString::fromStdString(p));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString lastMessage() const {
        return prompter.shown().isEmpty() ? QString() : prompter.shown().back().text;
    }

    QTemporaryDir dir;
    RouteMap map;
    korv::RememberedFolders folders{"/wp/", "/tracks/"};
    ScriptedPrompter prompter;
    // Stays below map, folders and prompter: members are built in the order of declaration, and
    // this one is given the other three.
    RouteMapFiles files{map, folders, &prompter, moscow()};
};

TEST_F(RouteMapFilesTest, OpenResultsAndMessages) {
    put("empty.tr", QByteArray());
    put("bad.tr", "no CR LF at the start");
    put("good.tr", goldenBytes("small.tr"));
    // Resizing sets the length to 2 GB without writing that much data, which is enough to go over
    // the 256 MB limit named in the message.
    QFile sparse(QString::fromStdString(path("huge.tr")));
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    ASSERT_TRUE(sparse.resize(qint64(2) * 1024 * 1024 * 1024));
    sparse.close();
    struct Case {
        std::string path;
        RouteMapFiles::OpenResult result;
        const char* message; // %1 replaced by the path; "" for none
    };
    // A folder and a device give the same result as a missing file but a different message, so the
    // result alone does not tell them apart. The readable file comes last, so every case before it
    // runs on a map without loaded tracks.
    const Case cases[] = {
        {"", RouteMapFiles::NoPath, ""},
        {path("missing.tr"), RouteMapFiles::CantOpen, "Can't open file \"%1\"."},
        {path("empty.tr"), RouteMapFiles::Empty, "File \"%1\" is empty."},
        {path("bad.tr"), RouteMapFiles::Refused, "File \"%1\" isn't correct."},
        {dir.path().toStdString(), RouteMapFiles::CantOpen, "\"%1\" is not a file."},
        {"/dev/zero", RouteMapFiles::CantOpen, "\"%1\" is not a file."},
        {path("huge.tr"), RouteMapFiles::CantOpen,
         "File \"%1\" is too large: more than 256 MB."},
        {path("good.tr"), RouteMapFiles::Read, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The prompter keeps the messages of all cases so far, so each case is judged by the
        // growth of the list, not by its size.
        const qsizetype shownBefore = prompter.shown().size();
        const std::size_t entriesBefore = map.entryCount();
        // The first flag asks for messages and the second for remembering the folder, as the tests
        // below show by switching each of them.
        EXPECT_EQ(files.open(c.path, korv::LoadedTracks, true, false), c.result);
        if (*c.message) {
            ASSERT_EQ(prompter.shown().size(), shownBefore + 1);
            EXPECT_EQ(lastMessage(),
                      QString::fromUtf8(c.message).arg(QString::fromStdString(c.path)));
            EXPECT_EQ(prompter.shown().back().kind, ScriptedPrompter::Kind::Warning);
            EXPECT_EQ(map.entryCount(), entriesBefore); // a refused loaded track is removed
        } else {
            EXPECT_EQ(prompter.shown().size(), shownBefore);
        }
    }
    // Eight cases were opened as loaded tracks and only good.tr left an entry. Loaded tracks start
    // at index LoadedTracks, after the map's fixed entries.
    ASSERT_EQ(map.entryCount(), korv::LoadedTracks + 1);
    const korv::Track& loaded = *map.entry(korv::LoadedTracks);
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded.name, "Утренний путь");
    EXPECT_EQ(loaded.filePath, path("good.tr"));
}

TEST_F(RouteMapFilesTest, MessagesInRussianAndNoneWhenNotAsked) {
    put("empty.tr", QByteArray());
    korv::StringCatalogue::setLanguage(korv::Language::Russian);
    EXPECT_EQ(files.open(path("empty.tr"), korv::Waypoints, true, false), RouteMapFiles::Empty);
    EXPECT_EQ(lastMessage(), QStringLiteral("Файл \"%1\" пуст.").arg(QString::fromStdString(path("empty.tr"))));
    EXPECT_EQ(files.open(path("missing.lwp"), korv::Waypoints, true, false),
              RouteMapFiles::CantOpen);
    EXPECT_EQ(lastMessage(), QStringLiteral("Невозможно открыть файл \"%1\".")
                                 .arg(QString::fromStdString(path("missing.lwp"))));
    // With messages switched off the result is still CantOpen, so the caller can tell the failure
    // from the return value alone; only the count of messages must stay as it was.
    const qsizetype shown = prompter.shown().size();
    EXPECT_EQ(files.open(path("missing.lwp"), korv::Waypoints, false, false),
              RouteMapFiles::CantOpen);
    EXPECT_EQ(prompter.shown().size(), shown);
}

// Opening adds to the list and does not replace it: 3 points and 3 again make 6. A caller who
// wants only the new points has to clear the list first.
TEST_F(RouteMapFilesTest, OpeningTwiceDoublesTheListAndRemembersTheFolder) {
    put("w.lwp", goldenBytes("small.lwp"));
    EXPECT_EQ(files.open(path("w.lwp"), korv::Waypoints, true, true), RouteMapFiles::Read);
    EXPECT_EQ(files.open(path("w.lwp"), korv::Waypoints, true, false), RouteMapFiles::Read);
    EXPECT_EQ(map.waypoints().size(), 6u);
    EXPECT_EQ(map.waypoints().filePath, path("w.lwp"));
    // The folder is stored with a slash at its end. Opening waypoints changes the waypoint folder
    // only, and the tracks folder keeps its starting value until a track is opened with the flag
    // set.
    EXPECT_EQ(folders.waypointsFolder, dir.path().toStdString() + "/");
    EXPECT_EQ(folders.tracksFolder, "/tracks/");

    put("t.tr", goldenBytes("small.tr"));
    EXPECT_EQ(files.open(path("t.tr"), korv::OrientatingTrack, true, true), RouteMapFiles::Read);
    EXPECT_EQ(map.orientatingTrack().size(), 3u);
    EXPECT_EQ(folders.tracksFolder, dir.path().toStdString() + "/");
}

// The extension picks the reader, whatever its case, and a name without one is read as a plain
// track file. The content has a say only for waypoint files, where a plain file is accepted too.
TEST_F(RouteMapFilesTest, FileKindComesFromTheExtensionInAnyCase) {
    put("plain.LWP", goldenBytes("small.tr")); // a plain file named as a waypoint file
    put("scrambled.Lwp", goldenBytes("small.lwp"));
    put("w.XmL", goldenBytes("small.xml"));
    put("noext", goldenBytes("small.tr"));
    put("a.b.tr", goldenBytes("small.tr"));
    for (const char* name : {"plain.LWP", "scrambled.Lwp", "w.XmL", "noext", "a.b.tr"}) {
        SCOPED_TRACE(name);
        // Without this the points of the five files would add up, and the check for 3 would hold
        // for the first file only.
        map.waypoints().clear();
        EXPECT_EQ(files.open(path(name), korv::Waypoints, true, false), RouteMapFiles::Read);
        EXPECT_EQ(map.waypoints().size(), 3u);
        EXPECT_EQ(map.waypoints().points()[2].data.name, "Мост");
    }
    // The reverse mix is refused: under .tr the bytes are not unscrambled, so the content does not
    // start with CR LF.
    put("scrambled.tr", goldenBytes("small.lwp"));
    EXPECT_EQ(files.open(path("scrambled.tr"), korv::Waypoints, true, false),
              RouteMapFiles::Refused);
}

TEST_F(RouteMapFilesTest, GpxWaypointsGoToTheListAndEachTrackIsLoaded) {
    put("two.gpx", "<gpx xmlns='http://www.topografix.com/GPX/1/1'>"
                   "<wpt lat='1' lon='2'><name>W</name></wpt>"
                   "<trk><name>A</name><trkseg><trkpt lat='1' lon='1'/></trkseg></trk>"
                   "<trk><name>B</name><trkseg><trkpt lat='2' lon='2'/><trkpt lat='3' lon='3'/>"
                   "</trkseg></trk></gpx>");
    // The role applies to the tracks only. The wpt goes to the waypoint list even though the file
    // is opened as loaded tracks, and each trk becomes an entry of its own.
    EXPECT_EQ(files.open(path("two.gpx"), korv::LoadedTracks, true, true), RouteMapFiles::Read);
    EXPECT_EQ(map.waypoints().size(), 1u);
    ASSERT_EQ(map.entryCount(), korv::LoadedTracks + 2);
    // The literal indexes 4 and 5 stand for LoadedTracks and the entry after it, so they must
    // change if fixed entries are added to the map.
    EXPECT_EQ(map.entry(4)->name, "A");
    EXPECT_EQ(map.entry(5)->name, "B");
    EXPECT_EQ(map.entry(5)->size(), 2u);

    // There is only one orientating track, so both tracks of the file are joined in it: 1 point
    // and 2 points make 3, under the name of the first.
    EXPECT_EQ(files.open(path("two.gpx"), korv::OrientatingTrack, true, false),
              RouteMapFiles::Read);
    EXPECT_EQ(map.orientatingTrack().size(), 3u);
    EXPECT_EQ(map.orientatingTrack().name, "A");

    // The closing tag is missing. The two waypoints counted below are one from each good opening,
    // so the point read before the break does not reach the map.
    put("broken.gpx", "<gpx><wpt lat='1' lon='2'/>");
    EXPECT_EQ(files.open(path("broken.gpx"), korv::LoadedTracks, true, false),
              RouteMapFiles::Refused);
    EXPECT_EQ(map.entryCount(), korv::LoadedTracks + 2);
    EXPECT_EQ(map.waypoints().size(), 2u);
}

TEST_F(RouteMapFilesTest, SavingSetsSourceFileAndWaypointsSavedAsTrackReadBackAsTrack) {
    put("w.lwp", goldenBytes("small.lwp"));
    ASSERT_EQ(files.open(path("w.lwp"), korv::Waypoints, true, false), RouteMapFiles::Read);
    // The extension also decides how a list is written: waypoints saved under .tr come out plain,
    // and under .lwp scrambled. The last flag makes the new path the list's own and the source
    // file of its points.
    ASSERT_TRUE(files.save(path("saved.tr"), korv::Waypoints, true));
    for (const auto& p : map.waypoints().points())
        EXPECT_EQ(p.data.sourceFile, path("saved.tr"));
    EXPECT_EQ(map.waypoints().filePath, path("saved.tr"));
    EXPECT_EQ(contentOf(path("saved.tr")), goldenBytes("small.tr"));
    EXPECT_EQ(files.open(path("saved.tr"), korv::LoadedTracks, true, false), RouteMapFiles::Read);
    EXPECT_EQ(map.entry(korv::LoadedTracks)->size(), 3u);

    ASSERT_TRUE(files.save(path("saved.lwp"), korv::Waypoints, false));
    EXPECT_EQ(contentOf(path("saved.lwp")), goldenBytes("small.lwp"));
    EXPECT_EQ(map.waypoints().filePath, path("saved.tr")); // not remembered
    EXPECT_FALSE(files.save("", korv::Waypoints, false));
    // 17 lies beyond the entries of the map, so there is nothing to save.
    EXPECT_FALSE(files.save(path("x.tr"), 17, false));
}

TEST_F(RouteMapFilesTest, AFailedSaveKeepsTheOldFileAndSaysSo) {
    put("w.lwp", goldenBytes("small.lwp"));
    ASSERT_EQ(files.open(path("w.lwp"), korv::Waypoints, true, false), RouteMapFiles::Read);
    const std::string missingFolder = path("no/such/folder.tr");
    EXPECT_FALSE(files.save(missingFolder, korv::Waypoints, true));
    EXPECT_EQ(lastMessage(), QStringLiteral("Can't write to file \"%1\".")
                                 .arg(QString::fromStdString(missingFolder)));
    // Remembering was asked for, but the list and its points take the new path only after a
    // successful write.
    EXPECT_EQ(map.waypoints().points()[0].data.sourceFile, path("w.lwp"));
    EXPECT_EQ(map.waypoints().filePath, path("w.lwp"));

    // A disk that fills up part-way: the size limit of the process stands in for it.
    put("old.tr", "old content");
    // Each record needs at least 25 bytes for CR LF and the position, so 2000 copies come to over
    // 50,000 bytes, far above the limit of 4096.
    for (int i = 0; i < 2000; ++i)
        map.waypoints().add(map.waypoints().points()[0]);
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // save can report.
    auto* const previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // afterwards.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later, because the limit holds for the whole process and
    // would also hit test output written to a file.
    const bool saved = files.save(path("old.tr"), korv::Waypoints, true);
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved);
    EXPECT_EQ(contentOf(path("old.tr")), QByteArray("old content"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Can't write to file \"%1\".")
                                 .arg(QString::fromStdString(path("old.tr"))));
    // The two files are w.lwp and old.tr.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary left behind
}

TEST_F(RouteMapFilesTest, OpenFolderReadsInNameOrder) {
    QDir(dir.path()).mkdir("f");
    const QByteArray track = goldenBytes("small.tr");
    // The literals are split because a hex escape takes in every hex digit after it: \xA4 followed
    // directly by 0, E, b or 1 would be read as one longer escape. N is no hex digit and needs no
    // split.
    put("f/b.tr", QByteArray("\r\n5545.123\xA4N\xA4" "03737.456\xA4" "E\xA4" "b\xA4\xA4\xA4\xA4\xA4\xA4" "1.0\xA4"));
    put("f/a.tr", QByteArray("\r\n5545.123\xA4N\xA4" "03737.456\xA4" "E\xA4" "a\xA4\xA4\xA4\xA4\xA4\xA4" "1.0\xA4"));
    put("f/c.txt", track);
    // b.tr was written before a.tr, so the order of creation cannot pass for the order of names.
    // c.txt holds a valid track but is left out because of its extension.
    EXPECT_TRUE(files.openFolder(path("f/"), RouteMapFiles::FolderContent::Tracks));
    ASSERT_EQ(map.entryCount(), korv::LoadedTracks + 2);
    EXPECT_EQ(map.entry(4)->points()[0].data.name, "a");
    EXPECT_EQ(map.entry(5)->points()[0].data.name, "b");
    EXPECT_EQ(folders.tracksFolder, "/tracks/");

    put("f/1.lwp", goldenBytes("small.lwp"));
    put("f/2.lwp", "broken");
    const qsizetype shown = prompter.shown().size();
    // One broken file makes the result false, yet the 3 points of the good file stay in the list.
    // No message is shown for the broken file.
    EXPECT_FALSE(files.openFolder(path("f/"), RouteMapFiles::FolderContent::Waypoints));
    EXPECT_EQ(map.waypoints().size(), 3u);
    EXPECT_EQ(prompter.shown().size(), shown);
}

} // namespace
