#include "jpeg_reader_watch.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <atomic>

#include "platform/core/error.h"

namespace platform {

namespace {

// The category in which the JPEG reader passes on the decoder's words.
constexpr char kJpegReaderCategory[] = "qt.gui.imageio.jpeg";

// The watch that lives, for the filter of the categories, which Qt runs
// under a lock of its own on any thread, as the watch's end does.
std::atomic<JpegReaderWatch*> g_watch = nullptr;
// The watch of the read on this thread, if any: words said on other threads
// never reach a watch.
thread_local JpegReaderWatch* t_watch = nullptr;
// What the watch found in place: a word of another thread may be on its way
// to the handler while the watch ends, so these outlive it.
std::atomic<QtMessageHandler> g_previousHandler = nullptr;
// Whether the rules let the reader's warnings through to the log.
std::atomic<bool> g_readerLogged = true;

bool onTheApplicationsThread() {
  const QCoreApplication* application = QCoreApplication::instance();
  return !application || QThread::currentThread() == application->thread();
}

}  // namespace

JpegReaderWatch::JpegReaderWatch() {
  if (!onTheApplicationsThread())
    raise(ErrorNumber::InvalidCall, QStringLiteral("A picture is read on the application's thread only"));
  JpegReaderWatch* none = nullptr;
  if (!g_watch.compare_exchange_strong(none, this))
    raise(ErrorNumber::InvalidCall, QStringLiteral("Another picture is being read"));
  t_watch = this;
  g_previousHandler = qInstallMessageHandler(&JpegReaderWatch::onMessage);
  // Installing a filter runs it on every category at once, before the
  // filter it replaces (the one of the logging rules, which ours applies
  // first) has come back from the call. So it is installed twice: the second
  // run, with the rules' filter known, lets the reader's category through.
  previousFilter_ = QLoggingCategory::installFilter(&JpegReaderWatch::hearReader);
  QLoggingCategory::installFilter(&JpegReaderWatch::hearReader);
}

JpegReaderWatch::~JpegReaderWatch() {
  QLoggingCategory::installFilter(previousFilter_);
  qInstallMessageHandler(g_previousHandler);
  t_watch = nullptr;
  g_watch = nullptr;
}

void JpegReaderWatch::hearReader(QLoggingCategory* category) {
  const JpegReaderWatch* watch = g_watch;
  const QLoggingCategory::CategoryFilter previous = watch ? watch->previousFilter_.load() : nullptr;
  if (!previous) return;
  previous(category);
  if (qstrcmp(category->categoryName(), kJpegReaderCategory) != 0) return;
  g_readerLogged = category->isWarningEnabled();
  category->setEnabled(QtWarningMsg, true);
}

void JpegReaderWatch::onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (qstrcmp(context.category, kJpegReaderCategory) == 0) {
    if (t_watch && t_watch->hearsOnly(message)) return;
    if (!g_readerLogged) return;
  }
  if (const QtMessageHandler previous = g_previousHandler) previous(type, context, message);
}

bool JpegReaderWatch::hearsOnly(const QString& message) {
  saidAnything_ = true;
  // libjpeg's words for memory that it could not have, and for data that
  // stop inside the picture: the latter tell the watch alone of a file that
  // the reader ended itself.
  if (message.contains(QLatin1String("insufficient memory"), Qt::CaseInsensitive)) outOfMemory_ = true;
  const bool endsEarly = message.contains(QLatin1String("premature end"), Qt::CaseInsensitive);
  endedEarly_ = endedEarly_ || endsEarly;
  return endsEarly;
}

}  // namespace platform
