// "Export DXF" driven through the main window's menu.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dxf_export_fixture.h"
#include "support/file_dialog_answer.h"
#include "support/locales.h"
#include "support/message_box_answer.h"
#include "support/qt_printers.h"
#include "support/recorders.h"
#include "support/yield_probe.h"
#include "tracer/form1.h"
#include "tracer/main_window_probes.h"
#include "tracer/picture_files.h"
#include "tracer/seg_lists.h"

namespace {

using dxftest::contentOf;
using dxftest::HashingReader;
using dxftest::isPipe;
using dxftest::manyLines;
using dxftest::pipeAt;
using dxftest::sha256Of;

class DxfExportTest : public dxftest::DxfExportFixture {
 protected:
  void expectPlainNumbers();
};

using testsupport::kSeparator;
using testsupport::listOf;

// The file's lines, each having ended in CR LF.
QList<QByteArray> linesOf(const QByteArray& content) {
  QList<QByteArray> lines = content.split('\n');
  EXPECT_TRUE(lines.last().isEmpty()) << "the last line ends with a line end";
  lines.removeLast();
  for (QByteArray& line : lines) {
    EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
    line.chop(1);
  }
  return lines;
}

// The value lines of the LINE entities: x1, y1, z1, x2, y2, z2 each.
QList<QByteArray> lineValues(const QList<QByteArray>& lines) {
  QList<QByteArray> values;
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines[i] == "LINE")
      for (const int offset : {4, 6, 8, 10, 12, 14}) values.append(lines[i + offset]);
  return values;
}

TEST_F(DxfExportTest, TwoSegmentsGiveExactlyTheReferenceDrawing) {
  globals.SegList = listOf({{10, 20, 30, 20}, {30, 20, 30, 45}});
  exportAs(inFolder(QStringLiteral("plan")));
  const QByteArray written = contentOf(inFolder(QStringLiteral("plan.dxf")));
  EXPECT_EQ(written, contentOf(QStringLiteral(TW_TEST_DATA_DIR "/two_lines.dxf")));
  EXPECT_EQ(messages.texts, QStringList({QStringLiteral("done")}));

  // Once more to the same name: replaced without a prompt, the same bytes.
  exportAs(inFolder(QStringLiteral("plan.dxf")));
  EXPECT_EQ(contentOf(inFolder(QStringLiteral("plan.dxf"))), written);
}

TEST_F(DxfExportTest, AnEmptyListGivesTheFixedPartAlone) {
  globals.SegList = listOf({{1, 2, 3, 4}});
  globals.SegList.setCount(0);
  exportAs(inFolder(QStringLiteral("empty.dxf")));
  const QList<QByteArray> lines = linesOf(contentOf(inFolder(QStringLiteral("empty.dxf"))));
  ASSERT_EQ(lines.size(), 670);
  EXPECT_FALSE(lines.contains("LINE"));
  EXPECT_EQ(lines.mid(667), QList<QByteArray>({"ENDSEC", "  0", "EOF"}));
  EXPECT_EQ(lines.count("DIMENSION"), 4);
  EXPECT_EQ(lines.count("BLOCK"), 4);
}

// Numbers written to the file use a point and never show a negative zero,
// whatever locale Qt and the C library format numbers in.
void DxfExportTest::expectPlainNumbers() {
  globals.SegList = listOf({{5, 0, 7, 0}, kSeparator, {1.5f, 2.25f, 1234567, 0.00001f}, {12345678, 3, 0.1f, -4}});
  exportAs(inFolder(QStringLiteral("values")));

  const QList<QByteArray> lines = linesOf(contentOf(inFolder(QStringLiteral("values.dxf"))));
  ASSERT_EQ(lines.size(), 670 + 16 * 4);
  EXPECT_TRUE(lines.contains("52.5"));
  EXPECT_EQ(lineValues(lines), QList<QByteArray>({"5",
                                                  "0",
                                                  "0",
                                                  "7",
                                                  "0",
                                                  "0",  //
                                                  "-1",
                                                  "1",
                                                  "0",
                                                  "-1",
                                                  "1",
                                                  "0",  //
                                                  "1.5",
                                                  "-2.25",
                                                  "0",
                                                  "1234567",
                                                  "-1E-05",
                                                  "0",  //
                                                  "1.234568E+07",
                                                  "-3",
                                                  "0",
                                                  "0.1",
                                                  "4",
                                                  "0"}));
}

TEST_F(DxfExportTest, NumbersAreWrittenWithAPointAndNoNegativeZeroInACommaQtLocale) {
  const testsupport::LocaleScope german{QLocale(QLocale::German, QLocale::Germany)};
  expectPlainNumbers();
}

TEST_F(DxfExportTest, NumbersAreWrittenWithAPointAndNoNegativeZeroInCommaQtAndCLocales) {
  const testsupport::CommaCLocaleScope comma;
  if (!comma.found()) GTEST_SKIP() << "no C locale with a decimal comma is installed (generate de_DE.UTF-8)";
  const testsupport::LocaleScope german{QLocale(QLocale::German, QLocale::Germany)};
  expectPlainNumbers();
}

TEST_F(DxfExportTest, TheNameGetsTheEndingDxfUnlessItHasOneInEitherCase) {
  globals.SegList = listOf({{1, 1, 2, 2}});
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {
      {"plan", "plan.dxf"},         {"plan.dxf", "plan.dxf"}, {"PLAN.DXF", "PLAN.DXF"},
      {"plan.Dxf", "plan.Dxf.dxf"}, {"a", "a.dxf"},
  };
  for (const auto& c : cases) {
    const QTemporaryDir caseFolder;
    messages.texts.clear();
    chosen = caseFolder.filePath(QString::fromLatin1(c.chosen));
    form.exportimage->trigger();
    EXPECT_EQ(QDir(caseFolder.path()).entryList(QDir::Files), QStringList({QString::fromLatin1(c.written)}))
        << c.chosen;
    EXPECT_EQ(globals.ImageName, QString::fromLatin1(c.chosen));
    EXPECT_EQ(messages.texts, QStringList({QStringLiteral("done")}));
  }
}

TEST_F(DxfExportTest, ACancelledDialogWritesAndShowsNothing) {
  globals.ImageName = QStringLiteral("scan.bmp");
  // The dialog still holds an earlier name: a cancel must not write to it.
  form.CommonDialog1.setFileName(inFolder(QStringLiteral("scan.bmp")));
  for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>(QString())}) {
    exportAs(answer);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(globals.ImageName, QStringLiteral("scan.bmp"));
  }
}

TEST_F(DxfExportTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  globals.SegList = listOf({{1, 1, 2, 2}});
  const QString missingFolder = inFolder(QStringLiteral("no such folder/plan"));
  QDir(folder.path()).mkdir(QStringLiteral("taken.dxf"));  // a folder where the file should go
  for (const QString& path : {missingFolder, inFolder(QStringLiteral("taken"))}) {
    messages.texts.clear();
    exportAs(path);
    ASSERT_EQ(messages.texts.size(), 1) << path.toStdString();
    EXPECT_TRUE(messages.texts[0].contains(QDir::toNativeSeparators(path + QStringLiteral(".dxf"))))
        << messages.texts[0].toStdString();
    EXPECT_NE(messages.texts[0], QStringLiteral("done"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList({QStringLiteral("taken.dxf")}));
  }
}

TEST_F(DxfExportTest, AnAddedEndingThatNamesAnExistingFileReplacesItOnlyWhenTheUserAgrees) {
  globals.SegList = listOf({{1, 1, 2, 2}});
  const QString existing = inFolder(QStringLiteral("plan.dxf"));
  const struct {
    QMessageBox::StandardButton answer;
    bool replaced;
  } cases[] = {{QMessageBox::No, false}, {QMessageBox::Yes, true}};
  for (const auto& c : cases) {
    QFile earlier(existing);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier drawing");
    earlier.close();
    testsupport::MessageBoxAnswer user(c.answer);
    exportAs(inFolder(QStringLiteral("plan")));  // the dialog saw no file of that name
    QStringList expected = {QStringLiteral("plan.dxf already exists. Do you want to replace it?")};
    if (c.replaced) expected.append(QStringLiteral("done"));
    EXPECT_EQ(user.texts, expected);
    EXPECT_EQ(contentOf(existing) == "an earlier drawing", !c.replaced);
  }
}

TEST_F(DxfExportTest, TheSaveDialogAsksNothingAboutThePictureItProposes) {
  globals.SegList = listOf({{1, 1, 2, 2}});
  const testfiles::IndexedPicture picture{2, 2, {0, 0xFFFFFF, 0xFF, 0xFF0000}, {0, 1, 1, 0}};
  const QString gif = inFolder(QStringLiteral("x.gif"));
  QFile file(gif);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(testfiles::gifFile({picture}));
  file.close();
  form.CommonDialog1.setResponder({});  // the real dialogs from here on
  form.show();
  {
    testsupport::FileDialogAnswer user(testsupport::FileDialogAnswer::kAccept, gif);
    form.loadimage->trigger();
    ASSERT_EQ(form.IPCH->picwidth(), 2);
  }
  testsupport::FileDialogAnswer user(testsupport::FileDialogAnswer::kAccept);
  testsupport::MessageBoxAnswer boxes(QMessageBox::Yes);
  form.exportimage->trigger();
  EXPECT_EQ(user.opened, 1);
  EXPECT_EQ(user.proposed, QStringLiteral("x.gif"));
  EXPECT_EQ(boxes.texts, QStringList({QStringLiteral("done")}));
  EXPECT_EQ(contentOf(gif), testfiles::gifFile({picture}));
  EXPECT_EQ(linesOf(contentOf(inFolder(QStringLiteral("x.gif.dxf")))).size(), 670 + 16);
}

// The bytes that wait unread in the pipe whose reading end is fd.
int unreadIn(int fd) {
  int unread = 0;
  return fd >= 0 && ::ioctl(fd, FIONREAD, &unread) == 0 ? unread : 0;
}

// Whether bytes wait unread in the pipe: the export has begun to write, and
// waits once the pipe is full.
bool holdsUnread(int fd) { return unreadIn(fd) > 0; }

// A program that reads a pipe slowly, a little at every turn of the event
// loop, until it closes its end.
class SlowReader {
 public:
  explicit SlowReader(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { readSome(); });
    timer_.start(1);
  }
  ~SlowReader() { closeEnd(); }
  SlowReader(const SlowReader&) = delete;
  SlowReader& operator=(const SlowReader&) = delete;

  // What was written, once the writer has closed the pipe.
  QByteArray all() {
    timer_.stop();
    while (readSome() > 0) {
    }
    return received;
  }
  void closeEnd() {
    timer_.stop();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool holdsUnread() const { return ::holdsUnread(fd_); }
  int unread() const { return unreadIn(fd_); }
  // Makes the pipe hold no more than a page unread, so that what the writer
  // has written shows closely.
  void holdOnlyAPage() { EXPECT_GT(::fcntl(fd_, F_SETPIPE_SZ, 4096), 0); }

  QByteArray received;

 private:
  ssize_t readSome() {
    char chunk[8192];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got > 0) received.append(chunk, got);
    return got;
  }

  int fd_;
  QTimer timer_;
};

TEST_F(DxfExportTest, APipeThatNothingReadsIsNamedAsTheReasonAndStaysAsItWas) {
  globals.SegList = listOf({{1, 1, 2, 2}});
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  form.setstage(3);
  testsupport::MessageBoxAnswer user(QMessageBox::Yes);
  exportAs(inFolder(QStringLiteral("pipe")));
  EXPECT_EQ(user.texts, QStringList({QStringLiteral("pipe.dxf already exists. Do you want to replace it?"),
                                     QStringLiteral("The file %1 could not be written: Nothing reads from the pipe")
                                         .arg(QDir::toNativeSeparators(pipe))}));
  EXPECT_TRUE(isPipe(pipe));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList({QStringLiteral("pipe.dxf")}));
  EXPECT_EQ(testsupport::enabledApplyButtons(form), std::vector<bool>({true, true, true, false, false, false}));
}

TEST_F(DxfExportTest, APipeReadSlowlyGetsTheWholeDrawingWhileTheWindowStaysLive) {
  globals.SegList = manyLines();
  exportAs(inFolder(QStringLiteral("plain.dxf")));
  const QByteArray drawing = contentOf(inFolder(QStringLiteral("plain.dxf")));
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  SlowReader reader(pipe);
  messages.texts.clear();
  exportAs(pipe);
  // The reader reads only from the event loop, and no box ran a loop of its
  // own: what it got came while the export waited.
  EXPECT_GT(reader.received.size(), 0);
  EXPECT_EQ(messages.texts, QStringList({QStringLiteral("done")}));
  EXPECT_EQ(reader.all(), drawing);
  EXPECT_TRUE(isPipe(pipe));
}

TEST_F(DxfExportTest, APipeWhoseReaderGoesAwayIsNamedAsTheReason) {
  globals.SegList = manyLines();
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  SlowReader reader(pipe);
  {
    // The reader stops once the export has begun to write: the writing yields
    // before that too, while it builds the drawing.
    const testsupport::YieldProbe readerGoes([&] {
      if (reader.holdsUnread()) reader.closeEnd();
    });
    exportAs(pipe);
  }
  EXPECT_EQ(messages.texts, QStringList({QStringLiteral("The file %1 could not be written: The pipe's reader stopped "
                                                        "reading")
                                             .arg(QDir::toNativeSeparators(pipe))}));
}

TEST_F(DxfExportTest, WhileAnExportWaitsForItsReaderNothingElseStartsAndACloseEndsTheWaitThenCloses) {
  globals.SegList = manyLines();
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  form.show();
  SlowReader reader(pipe);
  bool tried = false;
  std::vector<bool> buttonsMeanwhile;
  const testsupport::YieldProbe user([&] {
    // Once the export waits for its reader.
    if (tried || !reader.holdsUnread()) return;
    tried = true;
    buttonsMeanwhile = testsupport::enabledApplyButtons(form);
    form.Command8->click();  // "Image Scale"
    form.Command5->click();  // "Normalize"
    form.loadimage->trigger();
    form.Restormenu->trigger();
    form.exportimage->trigger();
    form.close();
  });
  exportAs(pipe);
  ASSERT_TRUE(tried);
  EXPECT_EQ(buttonsMeanwhile, std::vector<bool>(6, false));
  EXPECT_EQ(dialogsShown, 1) << "only the export's own";
  EXPECT_EQ(messages.texts, QStringList({QStringLiteral("The file %1 could not be written: The pipe's reader stopped "
                                                        "reading")
                                             .arg(QDir::toNativeSeparators(pipe))}))
      << "the wait for the reader ended with the close";
  EXPECT_EQ(globals.SegList.count(), 3000);
  EXPECT_EQ(form.IPC1->picwidth(), 1) << "no step has run";
  EXPECT_EQ(testsupport::enabledApplyButtons(form), std::vector<bool>({true, false, false, false, false, false}));
  EXPECT_TRUE(form.isVisible());
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.isVisible()) << "the close comes once the export has ended";
}

// As long a list as "Center detect" leaves for a large picture takes seconds
// to write (four million records on an all-black 2000 x 2000 one); a shorter
// one shows whether the writing yields all the same.
TEST_F(DxfExportTest, ALongExportYieldsWhileNothingElseStartsAndACloseWaitsForTheWholeFile) {
  globals.SegList = manyLines(20000);
  exportAs(inFolder(QStringLiteral("reference.dxf")));
  const QByteArray reference = contentOf(inFolder(QStringLiteral("reference.dxf")));
  ASSERT_FALSE(reference.isEmpty());
  const struct {
    const char* way;
    std::function<void()> close;
    bool closes;
  } cases[] = {
      {"no close", [] {}, false},
      {"the window's close button", [&] { form.windowHandle()->close(); }, true},
      {"File > Exit", [&] { form.exitmenu->trigger(); }, true},
      {"two closes, then a click",
       [&] {
         form.windowHandle()->close();
         form.exitmenu->trigger();
         QTest::mouseClick(form.Command5, Qt::LeftButton);
       },
       true},
  };
  for (const auto& c : cases) {
    form.show();
    messages.texts.clear();
    dialogsShown = 0;
    const QString path = inFolder(QStringLiteral("plan.dxf"));
    QFile::remove(path);
    int yields = 0;
    bool visibleAfterTheClose = true;
    {
      const testsupport::YieldProbe user([&] {
        if (!form.isVisible()) return;
        if (++yields > 1) {
          visibleAfterTheClose = visibleAfterTheClose && form.isVisible();
          return;
        }
        // The user clicks "Image Scale" and "Normalize" and tries the menu,
        // then closes.
        QTest::mouseClick(form.Command8, Qt::LeftButton);
        QTest::mouseClick(form.Command5, Qt::LeftButton);
        form.loadimage->trigger();
        form.Restormenu->trigger();
        form.exportimage->trigger();
        c.close();
      });
      exportAs(path);
    }
    EXPECT_GT(yields, 1) << c.way << ": the window answers while the export builds and writes the file";
    EXPECT_TRUE(visibleAfterTheClose) << c.way << ": the close waits for the end of the export";
    EXPECT_EQ(dialogsShown, 1) << c.way << ": only the export's own";
    EXPECT_EQ(form.IPC1->picwidth(), 1) << c.way << ": no step has run";
    EXPECT_EQ(messages.texts, QStringList({QStringLiteral("done")})) << c.way;
    EXPECT_EQ(contentOf(path), reference) << c.way << ": the whole drawing";
    QCoreApplication::processEvents();
    EXPECT_EQ(form.isVisible(), !c.closes) << c.way;
  }
}

// A program that opens the pipe and then reads nothing, for as long as it
// keeps its end open.
class StalledReader {
 public:
  explicit StalledReader(const QString& path)
      : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
  }
  ~StalledReader() { closeEnd(); }
  StalledReader(const StalledReader&) = delete;
  StalledReader& operator=(const StalledReader&) = delete;

  void closeEnd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool holdsUnread() const { return ::holdsUnread(fd_); }

 private:
  int fd_;
};

TEST_F(DxfExportTest, ClosingTheWindowEndsTheWaitForAReaderThatReadsNothing) {
  globals.SegList = manyLines();
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  const struct {
    const char* way;
    std::function<void()> close;
  } cases[] = {
      {"the window's close button", [&] { form.windowHandle()->close(); }},
      {"File > Exit", [&] { form.exitmenu->trigger(); }},
  };
  for (const auto& c : cases) {
    form.show();
    StalledReader reader(pipe);
    // Should the close not end the wait, the reader goes away after a while,
    // which ends it as well.
    bool readerHadToGo = false;
    QTimer patience;
    patience.setSingleShot(true);
    QObject::connect(&patience, &QTimer::timeout, [&] {
      readerHadToGo = true;
      reader.closeEnd();
    });
    patience.start(3000);
    bool closed = false;
    bool visibleAfterClose = false;
    testsupport::MessageBoxAnswer user(QMessageBox::Ok);
    {
      // Once the export waits for the reader, with the pipe full.
      const testsupport::YieldProbe hand([&] {
        if (closed || !reader.holdsUnread()) return;
        closed = true;
        c.close();
        visibleAfterClose = form.isVisible();
      });
      exportAs(pipe);
    }
    ASSERT_TRUE(closed) << c.way;
    EXPECT_FALSE(readerHadToGo) << c.way << ": the close did not end the wait";
    EXPECT_EQ(user.texts, QStringList({QStringLiteral("The file %1 could not be written: The pipe's reader stopped "
                                                      "reading")
                                           .arg(QDir::toNativeSeparators(pipe))}))
        << c.way;
    EXPECT_TRUE(visibleAfterClose) << c.way << ": the close waits for the export to end";
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.isVisible()) << c.way;
    EXPECT_TRUE(isPipe(pipe));
  }
}

// Records of every kind a list can hold: whole pixels as the steps leave
// them, fractions, separators and any bit pattern at all (NaN, infinities,
// subnormal and huge values among them), from a generator whose sequence the
// C++ standard fixes.
tracer::SegRecList randomRecords(std::int32_t count) {
  std::mt19937 random(20240611);
  const auto value = [&random] {
    switch (random() % 4) {
      case 0:
        return static_cast<float>(random() % 4001);
      case 1:
        return static_cast<float>(static_cast<std::int32_t>(random() % 2000001) - 1000000) / 1024.0f;
      case 2:
        return std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      default:
        return -1.0f;
    }
  };
  tracer::SegRecList list;
  for (std::int32_t i = 1; i <= count; ++i) {
    tracer::SegRec& r = list[i];
    r.x1 = value();
    r.y1 = value();
    r.x2 = value();
    r.y2 = value();
  }
  list.setCount(count);
  return list;
}

TEST_F(DxfExportTest, TheBytesOfTheDrawingStayAsTheyWereToAFileAndToAPipe) {
  using Limits = std::numeric_limits<float>;
  tracer::SegRecList fewerThanHeld = listOf({{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}});
  fewerThanHeld.setCount(2);
  // The SHA-256 of each drawing as the export wrote it when it still built
  // the whole text before writing it.
  const struct {
    const char* list;
    tracer::SegRecList records;
    const char* sha256;
  } cases[] = {
      {"an empty list", listOf({}), "4683df15594cd334d2d843a04977e06359858310539a71eca37c5b2243d34615"},
      {"one line", listOf({{10, 20, 30, 20}}), "2815cd437b3f3073bad1c05ebee197d0782c62b72cb08eafcc4294076b376394"},
      {"separators", listOf({kSeparator, {1, 1, 2, 2}, kSeparator, kSeparator}),
       "2173a69a5340a7821f10dc4fb46e5bea7b9d4b8d16414fe235b739ea3abf298e"},
      {"fewer records than the list holds", fewerThanHeld,
       "bb09a88af32241d524346c8fb19a555c22815802512d4c35dd69e46fde0ffca3"},
      {"odd values",
       listOf({{-0.0f, 0.00001f, 1.5e7f, 0.1f},
               {Limits::max(), Limits::lowest(), Limits::min(), Limits::denorm_min()},
               {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(), 0.0001f},
               {99999.99f, 1234567.5f, 16777217.0f, -0.00009999f}}),
       "99842d8c41bacc8a59f23efab345327fbdd19576e07bdb55f5612e8921987f23"},
      {"300,000 random records", randomRecords(300000),
       "118a0d332784037b8a3942231f0598541de5ad0ea735637181045c21163f8d8f"},
  };
  const QString file = inFolder(QStringLiteral("plan.dxf"));
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  for (const auto& c : cases) {
    globals.SegList = c.records;
    messages.texts.clear();
    exportAs(file);
    EXPECT_EQ(sha256Of(contentOf(file)), c.sha256) << c.list << ": to a file";
    HashingReader reader(pipe);
    exportAs(pipe);
    EXPECT_EQ(reader.sha256(), c.sha256) << c.list << ": to a pipe";
    EXPECT_EQ(messages.texts, QStringList({QStringLiteral("done"), QStringLiteral("done")})) << c.list;
  }
}

TEST_F(DxfExportTest, ATargetThatCannotBeOpenedIsRefusedBeforeAnyOfTheDrawingIsFormatted) {
  // Formatting so long a list yields to the event loop hundreds of times.
  globals.SegList = manyLines(200000);
  QDir(folder.path()).mkdir(QStringLiteral("taken.dxf"));
  const struct {
    const char* target;
    QString path;
    QString reason;  // any, when empty
  } cases[] = {
      {"a pipe that nothing reads", pipeAt(inFolder(QStringLiteral("pipe.dxf"))),
       QStringLiteral("Nothing reads from the pipe")},
      {"a file in a missing folder", inFolder(QStringLiteral("no such folder/plan.dxf")), {}},
      {"a name that a folder has", inFolder(QStringLiteral("taken.dxf")), {}},
  };
  for (const auto& c : cases) {
    messages.texts.clear();
    const testsupport::YieldProbe probe;
    exportAs(c.path);
    EXPECT_EQ(probe.yields, 0) << c.target;
    ASSERT_EQ(messages.texts.size(), 1) << c.target;
    const QString refusal = QStringLiteral("The file %1 could not be written: ").arg(QDir::toNativeSeparators(c.path));
    EXPECT_TRUE(messages.texts[0].startsWith(refusal)) << messages.texts[0].toStdString();
    if (!c.reason.isEmpty()) {
      EXPECT_EQ(messages.texts[0], refusal + c.reason);
    }
  }
}

// At every turn of the event loop, which input from the window system needs,
// notes how far an export has got.
class TurnRecorder {
 public:
  explicit TurnRecorder(std::function<qint64()> progress) : progress_(std::move(progress)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { seen_.push_back(progress_()); });
    timer_.start(0);
  }

  // How many turns came in each tenth of `total`.
  std::vector<int> perTenthOf(qint64 total) const {
    std::vector<int> turns(10);
    for (const qint64 done : seen_)
      if (done < total) ++turns[static_cast<std::size_t>(done * 10 / total)];
    return turns;
  }

 private:
  std::function<qint64()> progress_;
  std::vector<qint64> seen_;
  QTimer timer_;
};

// The bytes of the files in the folder that the program has open: a plain
// file's export writes one that has no name until it takes the target's
// place.
qint64 bytesOpenIn(const QString& folder) {
  const std::string prefix = QFile::encodeName(folder).toStdString() + "/";
  qint64 bytes = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(fd.path(), error).string();
    struct stat status {};
    if (!error && target.starts_with(prefix) && ::stat(fd.path().c_str(), &status) == 0) bytes += status.st_size;
  }
  return bytes;
}

// Whether turns came in every tenth of an export, and as often in one as in
// another, give or take: none had a quarter of them.
bool evenlySpread(const std::vector<int>& turnsPerTenth) {
  const int turns = std::accumulate(turnsPerTenth.begin(), turnsPerTenth.end(), 0);
  return std::ranges::all_of(turnsPerTenth, [turns](int inTenth) { return inTenth > 0 && inTenth * 4 <= turns; });
}

TEST_F(DxfExportTest, InputIsHandledEvenlyThroughoutALongExportToAFileAndToASlowReader) {
  {
    // A plain file is written beside the target until it takes its place.
    globals.SegList = manyLines(200000);
    QDir(folder.path()).mkdir(QStringLiteral("plain"));
    const QString plain = inFolder(QStringLiteral("plain"));
    const TurnRecorder turns([&] { return bytesOpenIn(plain); });
    exportAs(plain + QStringLiteral("/plan.dxf"));
    const std::vector<int> perTenth = turns.perTenthOf(QFileInfo(plain + QStringLiteral("/plan.dxf")).size());
    EXPECT_TRUE(evenlySpread(perTenth)) << "to a file: " << testing::PrintToString(perTenth);
  }
  globals.SegList = manyLines();
  const QString pipe = pipeAt(inFolder(QStringLiteral("pipe.dxf")));
  SlowReader reader(pipe);
  reader.holdOnlyAPage();
  // What the export has written: read, or waiting in the pipe.
  const TurnRecorder turns([&] { return reader.received.size() + reader.unread(); });
  exportAs(pipe);
  const std::vector<int> perTenth = turns.perTenthOf(reader.all().size());
  EXPECT_TRUE(evenlySpread(perTenth)) << "to a slow reader: " << testing::PrintToString(perTenth);
  EXPECT_EQ(messages.texts, QStringList({QStringLiteral("done"), QStringLiteral("done")}));
}

// A name on which every write fails for want of space: a device node like
// /dev/full made in the test's own folder where that is allowed, so that no
// fault of the export can touch the system's one; else a link to /dev/full.
QString fullDeviceAt(const QString& path) {
  if (::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) return path;
  if (QFileInfo(QStringLiteral("/dev/full")).isFile() || !QFile::link(QStringLiteral("/dev/full"), path)) return {};
  return path;
}

TEST_F(DxfExportTest, AWriteThatRunsOutOfSpaceNamesTheReason) {
  const QString path = fullDeviceAt(inFolder(QStringLiteral("plan.dxf")));
  if (path.isEmpty()) GTEST_SKIP() << "no device that is always full";
  globals.SegList = listOf({{1, 1, 2, 2}});
  exportAs(path);
  EXPECT_EQ(messages.texts, QStringList({QStringLiteral("The file %1 could not be written: No space left on device")
                                             .arg(QDir::toNativeSeparators(path))}));
  EXPECT_FALSE(QFileInfo(path).isFile()) << "the device is still a device";
}

// While it lives, files may grow to `bytes` only: a write beyond fails with
// the reason "File too large" rather than ending the program.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST_F(DxfExportTest, AFailedWriteKeepsTheEarlierFileAndNamesTheReason) {
  const QString path = inFolder(QStringLiteral("plan.dxf"));
  tracer::SegRecList many;
  for (std::int32_t i = 1; i <= 3000; ++i) many[i] = {1, 2, 3, 4, 0};
  many.setCount(3000);
  const struct {
    const char* drawing;
    tracer::SegRecList list;
    rlim_t limit;
  } cases[] = {
      {"one line", listOf({{1, 1, 2, 2}}), 2048},  // less than a write buffer holds
      {"3000 lines", many, 2048},
      {"20000 lines, cut short after many slices", manyLines(20000), 1 << 20},
  };
  for (const auto& c : cases) {
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier drawing");
    earlier.close();
    messages.texts.clear();
    globals.SegList = c.list;
    {
      const FileSizeLimit limit(c.limit);
      exportAs(path);
    }
    EXPECT_EQ(
        messages.texts,
        QStringList(
            {QStringLiteral("The file %1 could not be written: File too large").arg(QDir::toNativeSeparators(path))}))
        << c.drawing;
    EXPECT_EQ(contentOf(path), "an earlier drawing") << c.drawing;
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("plan.dxf")}));
  }
}

TEST_F(DxfExportTest, AnIndependentDxfReaderLoadsTheFile) {
  QProcess probe;
  probe.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral("import ezdxf")});
  if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    GTEST_SKIP() << "no Python with ezdxf";

  globals.SegList = listOf({{10, 20, 30, 20}, kSeparator, {30, 20, 30, 45.5f}});
  exportAs(inFolder(QStringLiteral("read back")));
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, ezdxf\n"
                               "doc = ezdxf.readfile(sys.argv[1])\n"
                               "for e in doc.modelspace().query('LINE'):\n"
                               "    s, t = e.dxf.start, e.dxf.end\n"
                               "    print(e.dxf.layer, s.x, s.y, s.z, t.x, t.y, t.z)\n"),
                inFolder(QStringLiteral("read back.dxf"))});
  ASSERT_TRUE(reader.waitForFinished(60000));
  ASSERT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
            QStringList({QStringLiteral("Quenvar_CNC 10.0 -20.0 0.0 30.0 -20.0 0.0"),
                         QStringLiteral("Quenvar_CNC -1.0 1.0 0.0 -1.0 1.0 0.0"),
                         QStringLiteral("Quenvar_CNC 30.0 -20.0 0.0 30.0 -45.5 0.0")}));
}

}  // namespace
