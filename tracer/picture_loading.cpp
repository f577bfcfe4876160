// Bringing a picture file into the main window: the open dialog, the check of
// the name's ending, the path box, the thumbnail and the statistics.
#include <QStringList>
#include <algorithm>
#include <optional>

#include "form1.h"
#include "platform/core/error.h"
#include "platform/dialogs/message_box.h"

namespace tracer {

namespace {

// Compared case-sensitively: "Jpg" or "jpeg" are refused.
const QStringList kAcceptedEndings = {QStringLiteral("jpg"), QStringLiteral("JPG"), QStringLiteral("BMP"),
                                      QStringLiteral("bmp"), QStringLiteral("gif"), QStringLiteral("GIF")};

QString whyUnreadable(const platform::RuntimeError& error) {
  switch (error.number()) {
    case platform::ErrorNumber::FileNotFound:
      return QStringLiteral("The file does not exist.");
    case platform::ErrorNumber::InvalidPicture:
      return QStringLiteral("The file is damaged or is not a BMP, JPEG or GIF picture.");
    case platform::ErrorNumber::OutOfMemory:
      return QStringLiteral("The picture is too large for the memory.");
    default:
      return error.description();
  }
}

void refuse(const QString& path, const platform::RuntimeError& error) {
  platform::msgBox(QStringLiteral("Cannot load the picture %1\n\n%2").arg(path, whyUnreadable(error)));
}

// The picture in the file, or nothing after telling the user which file could
// not be read and why.
std::optional<platform::Picture> readPicture(const QString& path) {
  try {
    return platform::Picture::load(path);
  } catch (const platform::RuntimeError& error) {
    refuse(path, error);
    return std::nullopt;
  }
}

}  // namespace

QString Form1::FileName(const QString& WithPath) {
  const qsizetype lastSeparator =
      std::max(WithPath.lastIndexOf(QLatin1Char('/')), WithPath.lastIndexOf(QLatin1Char('\\')));
  return WithPath.mid(lastSeparator + 1);
}

void Form1::Command3_Click() {
  if (CommonDialog1.showOpen()) loadPictureFile(CommonDialog1.fileName(), Preview::Kept);
}

void Form1::loadPictureFile(const QString& path, Preview preview) {
  g_.ImagePath = path;
  g_.ImageName = FileName(g_.ImagePath);
  if (g_.ImagePath.size() < 3) return;  // no name worth a message
  const QString ending = g_.ImagePath.right(3);
  if (!kAcceptedEndings.contains(ending)) {
    platform::msgBox(QStringLiteral("Not a valid File___") + ending);
    return;
  }
  const std::optional<platform::Picture> picture = readPicture(g_.ImagePath);
  if (!picture || !hasRoomToShow(*picture, preview)) return;
  IPCH->setPicture(*picture);
  loadedPath_ = g_.ImagePath;
  Text5->setText(g_.ImagePath);
  // The thumbnail shows the whole picture stretched to its box.
  const auto width = static_cast<float>(IPCH->picwidth());
  const auto height = static_cast<float>(IPCH->picheight());
  Picture2.setScaleWidth(width);
  Picture2.setScaleHeight(height);
  Picture2.paintPicture(IPCH->Picture(), 0, 0, width, height);
  ChangeStats();
}

bool Form1::hasRoomToShow(const platform::Picture& picture, Preview preview) {
  // Showing a picture needs memory only for the thumbnail's own image and,
  // where the preview is fitted to it, the preview's at the picture's shape:
  // had before anything shows the picture, so that one that leaves no room
  // for them is refused as one too large for the memory, and the old one
  // stays with everything shown for it.
  try {
    Picture2.pixelRows();
    if (preview == Preview::Fitted) {
      Picture1.pixelRows();
      shapePreviewFor(picture.width(), picture.height());
    }
    return true;
  } catch (const platform::RuntimeError& error) {
    if (error.number() != platform::ErrorNumber::OutOfMemory) throw;
    refuse(g_.ImagePath, error);
    return false;
  }
}

void Form1::loadimage_Click() {
  // A run keeps its pictures and its place in the chain, and a close that
  // waits comes first; a cancelled dialog keeps everything as it was.
  if (!gate_.idle() || !CommonDialog1.showOpen()) return;
  loadPictureFile(CommonDialog1.fileName(), Preview::Fitted);
  fitPreview();
  setstage(1);
}

void Form1::Command4_Click() {
  if (!gate_.idle() || loadedPath_.isEmpty()) return;
  loadPictureFile(loadedPath_, Preview::Fitted);
  fitPreview();
  setstage(1);
}

void Form1::Restormenu_Click() { Command4_Click(); }

}  // namespace tracer
