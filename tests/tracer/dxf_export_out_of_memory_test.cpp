// "Export DXF" under a limit on the address space: the export holds only a
// few slices of its text at a time.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "dxf_export_fixture.h"
#include "support/memory_limit.h"

namespace {

using dxftest::contentOf;
using dxftest::HashingReader;
using dxftest::manyLines;
using dxftest::pipeAt;
using dxftest::sha256Of;

using DxfExportTest = dxftest::DxfExportFixture;

TEST_F(DxfExportTest, AnExportHoldsNoMoreThanAFewSlicesOfItsTextBeyondTheRecords) {
  if (!testsupport::kMemoryLimitWorks)
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so a limit on the address space cannot "
                    "bound the export's memory";
  // About 90 MB of text, of which the export may hold a hundredth at most:
  // what the limit leaves, and the little free space of the heap.
  globals.SegList = manyLines(1000000);
  constexpr std::size_t kHeadroom = std::size_t{1} << 20;
  const QString file = inFolder(QStringLiteral("plan.dxf"));
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  const auto exportInChild = [&](const QString& path) {
    return testsupport::resultUnderMemoryLimit(kHeadroom, [&] {
      messages.texts.clear();
      exportAs(path);
      if (messages.texts != QStringList{QStringLiteral("done")})
        std::fprintf(stderr, "%s\n", qPrintable(messages.texts.join(QStringLiteral(" | "))));
      return messages.texts == QStringList{QStringLiteral("done")} ? 0 : 1;
    });
  };
  const int toFile = exportInChild(file);
  ASSERT_EQ(toFile, 0) << "to a file: 1: another message; else " << testsupport::howChildEnded(toFile);
  const QByteArray written = contentOf(file);
  EXPECT_TRUE(written.endsWith("ENDSEC\r\n  0\r\nEOF\r\n"));
  EXPECT_EQ(written.count("\r\nLINE\r\n"), 1000000);

  HashingReader reader(pipe);
  const int toPipe = exportInChild(pipe);
  EXPECT_EQ(toPipe, 0) << "to a pipe: 1: another message; else " << testsupport::howChildEnded(toPipe);
  EXPECT_EQ(reader.sha256(), sha256Of(written));
}

}  // namespace
