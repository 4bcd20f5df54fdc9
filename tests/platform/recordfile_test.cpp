/*
 * Exercises a file of fixed-size records addressed by index from 0. Seek, read and write share one
 * position, which a write moves on by one record. Failures, including reading past the end, must
 * arrive as FileError.
 */
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/recordfile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

using namespace stelvane;

namespace {
std::string tempFolder(const QTemporaryDir& dir) { return toWindowsPath(dir.path().toStdString()); }
} // namespace

TEST(RecordFile, AGapBeforeAWrittenRecordReadsAsZeroBytes) {
    QTemporaryDir dir;
    const std::string path = tempFolder(dir) + "\\r.dat";
    RecordFile f(4);
    f.create(path);
    EXPECT_EQ(f.count(), 0);
    EXPECT_TRUE(f.atEnd());
    // Seeking past the end is allowed. Writing record 2 puts 4 bytes at offset 8, so the file has
    // 12 bytes and 3 records.
    f.seek(2);
    const std::array<std::uint8_t, 4> rec{1, 2, 3, 4};
    f.write(rec);
    EXPECT_EQ(f.position(), 3);
    EXPECT_EQ(f.count(), 3);
    EXPECT_EQ(fileSize(path), 12);

    // Filled with nines so that the zeros checked below can only come from the read.
    std::array<std::uint8_t, 4> got{9, 9, 9, 9};
    f.seek(0);
    f.read(got);
    EXPECT_EQ(got, (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    f.seek(2);
    EXPECT_FALSE(f.atEnd());
    f.read(got);
    EXPECT_EQ(got, rec);
    EXPECT_TRUE(f.atEnd());
    EXPECT_THROW(f.read(got), FileError);
}

TEST(RecordFile, ErrorsReachTheCaller) {
    QTemporaryDir dir;
    RecordFile f(4);
    EXPECT_THROW(f.open(tempFolder(dir) + "\\missing.dat"), FileError);
    // The failed open leaves no file behind the object, so even asking for the count throws.
    EXPECT_THROW(f.count(), FileError);
    EXPECT_THROW(f.create(tempFolder(dir) + "\\no\\such\\folder\\x.dat"), FileError);
    f.create(tempFolder(dir) + "\\x.dat");
    std::array<std::uint8_t, 3> wrongSize{};
    EXPECT_THROW(f.write(wrongSize), FileError);
}

TEST(RecordFile, ReopeningKeepsTheRecords) {
    QTemporaryDir dir;
    const std::string path = tempFolder(dir) + "\\x.dat";
    {
        // The inner scope destroys the writer, so its file is closed before the second object
        // opens it.
        RecordFile f(2);
        f.create(path);
        f.seek(1);
        const std::array<std::uint8_t, 2> rec{7, 8};
        f.write(rec);
    }
    RecordFile g(2);
    g.open(path);
    EXPECT_EQ(g.count(), 2);
}
