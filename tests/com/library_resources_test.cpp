/*
 * Tests reading a resource from a library file, and packing resource directories. The reader must
 * refuse a missing file and files that are not libraries, and must find no resource in this test
 * program's own ELF binary. Packed resources must unpack with the same type, id and data, and
 * every truncation of a packed directory must be refused as an invalid format.
 */
#include "platform/com/library_resources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "platform/com/resource_directory.h"
#include "support/errors.h"

namespace {

using platform::ErrorNumber;
using namespace platform::com;
using testsupport::errorOf;

QByteArray prefixOfThisProgram(qint64 size) {
  QFile file(QCoreApplication::applicationFilePath());
  // If the program file cannot be opened, this returns an empty array and the test writes an empty
  // file instead.
  return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
}

TEST(LibraryResourceReaderTest, FilesThatAreNoLibrariesAreRefused) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("file"));
  // The file has not been written yet, so this checks the missing-file case.
  EXPECT_EQ(errorOf([&] { readLibraryResource(path, "TYPELIB", 1); }), ErrorNumber::FileNotFound);

  // The second content is the first 200 bytes of this program: the start of a real executable, cut
  // short.
  const QByteArray contents[] = {QByteArray("plain text, not a library"), prefixOfThisProgram(200)};
  for (const QByteArray& bytes : contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    EXPECT_EQ(errorOf([&] { readLibraryResource(path, "TYPELIB", 1); }), ErrorNumber::InvalidFileFormat);
  }
}

TEST(LibraryResourceReaderTest, AnElfFileWithoutResourcesHasNone) {
  EXPECT_FALSE(readLibraryResource(QCoreApplication::applicationFilePath(), "TYPELIB", 1).has_value());
}

TEST(ResourceDirectoryTest, PackedResourcesUnpackAsTheyWere) {
  // The empty resource checks that zero-length data survives packing.
  const std::vector<Resource> resources = {
      {"TYPELIB", 1, "{}"}, {"EMPTY", 7, QByteArray()}, {"BITMAP", 30000, "\x01\x02"}};
  const std::vector<Resource> unpacked = unpackResources(packResources(resources));
  ASSERT_EQ(unpacked.size(), resources.size());
  for (std::size_t i = 0; i < resources.size(); ++i) {
    EXPECT_EQ(unpacked[i].type, resources[i].type);
    EXPECT_EQ(unpacked[i].id, resources[i].id);
    EXPECT_EQ(unpacked[i].data, resources[i].data);
  }
}

TEST(ResourceDirectoryTest, ADamagedDirectoryIsRefusedWhereverItIsCut) {
  const QByteArray packed = packResources({{"TYPELIB", 1, "abc"}, {"VERSION", 1, "defgh"}});
  // Every proper prefix, from zero bytes to one byte short, must fail.
  for (qsizetype size = 0; size < packed.size(); ++size)
    ASSERT_EQ(errorOf([&] { unpackResources(packed.left(size)); }), ErrorNumber::InvalidFileFormat) << size;
}

}  // namespace
