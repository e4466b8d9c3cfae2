// The bounded file read: what it refuses (without blocking or allocating what a file claims)
// and what it hands back whole.

#include "platform/BoundedFileRead.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using korv::BoundedFileRead;
using Error = BoundedFileRead::Error;

// 256 MiB, or 268435456 bytes: well above the 300000 bytes that have to come back whole and well
// below the 2 GiB file that has to be refused.
constexpr qint64 kCap = 256 * 1024 * 1024;

// The file is closed when f goes out of scope, so the bytes are on disk once this returns. An
// ASSERT that fails in here leaves only this helper, and the calling test runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class BoundedFileReadTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Each test gets a folder of its own, removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(BoundedFileReadTest, RefusesWhatIsNotARegularFile) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
    struct Case {
        QString path;
        Error error;
    };
    // The error tells something that exists but is not a regular file from something that is not
    // there. A missing parent folder and a null path both count as not found, and a folder counts
    // as not regular.
    const Case cases[] = {
        {path("pipe"), Error::NotRegular}, // no writer: must not wait for one
        {QStringLiteral("/dev/zero"), Error::NotRegular},
        {QStringLiteral("/dev/null"), Error::NotRegular},
        {dir.path(), Error::NotRegular},
        {path("missing.tr"), Error::NotFound},
        {path("missing/inside.tr"), Error::NotFound},
        {QString(), Error::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const BoundedFileRead r = BoundedFileRead::read(c.path, kCap);
        EXPECT_EQ(r.error, c.error);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.bytes.isEmpty());
    }
}

TEST_F(BoundedFileReadTest, SparseFileLargerThanTheCapIsRefusedWithoutReadingIt) {
    QFile f(path("sparse.tr"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is set without writing data, so the file claims 2147483648 bytes at little cost
    // on disk. The product starts from a qint64 because 2 GiB is one more than an int can hold.
    ASSERT_TRUE(f.resize(qint64(2) * 1024 * 1024 * 1024));
    f.close();
    const BoundedFileRead r = BoundedFileRead::read(path("sparse.tr"), kCap);
    EXPECT_EQ(r.error, Error::TooLarge);
    EXPECT_TRUE(r.bytes.isEmpty());
}

TEST_F(BoundedFileReadTest, TheCapIsInclusive) {
    // Ten bytes pass with a cap of 10 and are too large with a cap of 9. A negative cap refuses
    // them as too large as well, so it does not mean "no limit".
    writeFile(path("ten"), QByteArray(10, 'x'));
    EXPECT_TRUE(BoundedFileRead::read(path("ten"), 10).ok());
    EXPECT_EQ(BoundedFileRead::read(path("ten"), 10).bytes.size(), 10);
    EXPECT_EQ(BoundedFileRead::read(path("ten"), 9).error, Error::TooLarge);
    EXPECT_EQ(BoundedFileRead::read(path("ten"), -1).error, Error::TooLarge);
}

TEST_F(BoundedFileReadTest, ReturnsTheBytesExactly) {
    QByteArray bytes;
    // Since 7 and 256 share no factor, any 256 bytes in a row hold every byte value once: i = 37
    // gives 259 % 256 = 3.
    for (int i = 0; i < 300000; ++i) // larger than one read chunk, binary with NULs
        bytes.append(static_cast<char>(i * 7 % 256));
    writeFile(path("data.bin"), bytes);
    const BoundedFileRead r = BoundedFileRead::read(path("data.bin"), kCap);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, bytes);

    // An empty file is a success without bytes, so empty bytes alone do not show a failure; ok()
    // has to be asked.
    writeFile(path("empty"), QByteArray());
    const BoundedFileRead empty = BoundedFileRead::read(path("empty"), kCap);
    EXPECT_TRUE(empty.ok());
    EXPECT_TRUE(empty.bytes.isEmpty());
}

TEST_F(BoundedFileReadTest, RawPathBytesThatAreNotUtf8StillOpen) {
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8, so the name is handed over as a byte
    // string and not as a QString.
    const std::string raw = QFile::encodeName(dir.path()).toStdString() + "/\xff\xfe.tr";
    FILE* f = std::fopen(raw.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("abc", f);
    std::fclose(f);
    // The result is in hand before the file is unlinked, and the checks come last: a failing
    // ASSERT returns at once and would skip the cleanup.
    const BoundedFileRead r = BoundedFileRead::read(raw, kCap);
    ::unlink(raw.c_str()); // the temporary folder could not name it to remove it
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.bytes, QByteArray("abc"));
}

TEST_F(BoundedFileReadTest, FileWithoutReadPermissionIsUnreadable) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root: permissions do not keep root out";
    writeFile(path("secret"), "x");
    // Only the owner's write bit stays (mode 0200), so the file is there and regular but cannot be
    // opened for reading.
    ASSERT_TRUE(QFile::setPermissions(path("secret"), QFileDevice::WriteOwner));
    EXPECT_EQ(BoundedFileRead::read(path("secret"), kCap).error, Error::Unreadable);
}

} // namespace
