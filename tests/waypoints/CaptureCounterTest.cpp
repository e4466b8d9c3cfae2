// The names of captured waypoints: the counter skips every number whose voice note or
// waypoint file is already there, so no capture replaces an earlier one.

#include "waypoints/CaptureCounter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The assertion is fatal, which gtest allows only in a function returning void, and it leaves just
// this helper: after a failed open the calling test still goes on. The file is closed, and its
// bytes flushed, when f goes out of scope, so callers can look at it straight away.
void touch(const QString& path, const QByteArray& bytes = "old") {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(CaptureCounterTest, TakesTheFirstNumberWhoseTwoFilesAreFree) {
    struct Case {
        const char* name;
        QStringList present;
        int expected;
    };
    // The first free number wins, not the highest one plus one. In the gap row 1 is taken and
    // 3.lwp exists, yet 2 is expected because neither 2.wav nor 2.lwp is there.
    const Case cases[] = {
        {"empty folders", {}, 1},
        {"1.wav and 1.lwp", {"v/1.wav", "w/1.lwp"}, 2},
        {"only 1.wav", {"v/1.wav"}, 2},
        {"only 1.lwp", {"w/1.lwp"}, 2},
        {"1 and 2 taken apart", {"v/1.wav", "w/2.lwp"}, 3},
        {"a gap", {"v/1.wav", "w/1.lwp", "w/3.lwp"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("v");
        QDir(dir.path()).mkpath("w");
        for (const QString& p : c.present)
            touch(dir.filePath(p));
        korv::CaptureCounter counter;
        const korv::CaptureNames names = counter.next(dir.filePath("v/"), dir.filePath("w/"));
        EXPECT_EQ(names.number, c.expected);
        EXPECT_EQ(names.voicePath, dir.filePath(QString("v/%1.wav").arg(c.expected)));
        EXPECT_EQ(names.waypointPath, dir.filePath(QString("w/%1.lwp").arg(c.expected)));
        // Asking for names must neither create over nor truncate what is present, so the old bytes
        // are read back.
        for (const QString& p : c.present) {
            QFile f(dir.filePath(p));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), QByteArray("old")) << "an earlier capture's file stays as it was";
        }
    }
}

TEST(CaptureCounterTest, CountsOnThroughTheRunAndStartsAgainWithANewCounter) {
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    korv::CaptureCounter counter;
    EXPECT_EQ(counter.next(folder, folder).number, 1);
    // No file 1 was written, so 2 can only come from what the counter itself remembers.
    EXPECT_EQ(counter.next(folder, folder).number, 2) << "the next opening of the page takes the next number";
    // The counter would now come to 3, but 3.lwp blocks it and 4 follows.
    touch(folder + "3.lwp");
    EXPECT_EQ(counter.next(folder, folder).number, 4);
    korv::CaptureCounter nextRun;
    EXPECT_EQ(nextRun.next(folder, folder).number, 1) << "files 1 and 2 were never written";
}

} // namespace
