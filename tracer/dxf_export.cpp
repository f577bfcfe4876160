// "Export DXF": asks for a name and writes SegList as a DXF file.
#include <QDir>
#include <QFileInfo>

#include "platform/dialogs/message_box.h"
#include "tracer/form1.h"
#include "tracer/save_dxf.h"

namespace tracer {

void Form1::exportimage_Click() {
  // While anything runs the lists are half made; a close that waits comes first.
  if (!gate_.idle()) return;
  if (!CommonDialog1.showSave() || CommonDialog1.fileName().isEmpty()) return;
  QString path = CommonDialog1.fileName();
  g_.ImageName = FileName(path);
  if (!path.endsWith(QLatin1String(".dxf")) && !path.endsWith(QLatin1String(".DXF"))) {
    path += QLatin1String(".dxf");
    // The dialog asked only about the name as typed.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isDir() &&
        !platform::askYesNo(QStringLiteral("%1 already exists. Do you want to replace it?").arg(FileName(path))))
      return;
  }
  // Writing to a pipe yields while it waits for the reader: nothing else may
  // start meanwhile, and a close waits. The reader may never read, so a close
  // ends the wait.
  runGated(RunGate::Run::ExportWriting, [this, path] {
    QString error;
    const auto closeWaits = [this] { return gate_.closeWaits(); };
    if (!writedxf(g_.SegList, path, closeWaits, error)) {
      platform::msgBox(
          QStringLiteral("The file %1 could not be written: %2").arg(QDir::toNativeSeparators(path), error));
      return;
    }
    platform::msgBox(QStringLiteral("done"));
  });
}

}  // namespace tracer
