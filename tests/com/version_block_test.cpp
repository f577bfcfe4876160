/*
 * Checks that versionResource and parseVersionResource round-trip a VersionInfo: the block written
 * for a sample has an even size and parses back equal to it, and every shorter prefix of that
 * block is refused with InvalidFileFormat.
 */
#include "platform/com/version_block.h"

#include <gtest/gtest.h>

#include "support/errors.h"

namespace {

using namespace platform::com;

VersionInfo sample() {
  VersionInfo info;
  info.fileVersion = {1, 2, 3, 4};
  info.productVersion = {5, 6, 7, 8};
  info.language = 0x0407;
  // Keys and values of odd and even lengths, so that every alignment occurs.
  info.strings = {{"A", "x"}, {"Bb", ""}, {"Ccc", "yyyy"}, {"Dddd", "zzz"}};
  return info;
}

TEST(VersionBlockTest, AVersionBlockReadsBackAsWritten) {
  const QByteArray block = versionResource(sample());
  EXPECT_EQ(block.size() % 2, 0);
  EXPECT_EQ(parseVersionResource(block), sample());
}

TEST(VersionBlockTest, ACutVersionBlockIsRefused) {
  const QByteArray block = versionResource(sample());
  // Sizes run from 0 to one byte short of the whole block, so every possible cut is tried.
  for (qsizetype size = 0; size < block.size(); ++size)
    ASSERT_EQ(testsupport::errorOf([&] { parseVersionResource(block.left(size)); }),
              platform::ErrorNumber::InvalidFileFormat)
        << size;
}

}  // namespace
