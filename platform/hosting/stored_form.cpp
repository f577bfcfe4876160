/*
 * Writes a stored form as UTF-8 text: a header, comment lines prefixed with "# ", and then one
 * begin/end block per control that lists its bag's entries as typed lines. A font becomes a nested
 * block of its attributes, and a picture becomes its byte count followed by base64 lines. load
 * reads a file and hands its bytes to fromText. bagOf and storedExtent read back a control's
 * settings, and storedExtent also converts the stored extent to twips.
 */
#include "stored_form.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>

#include "platform/core/error.h"
#include "platform/core/numeric.h"
#include "platform/pictures/image_memory.h"
#include "stored_form_syntax.h"

namespace platform {

using namespace stored_form_syntax;

namespace {

QString checkedName(const QString& name) {
  // Names go into the text unquoted, so each one must pass isName before it is written.
  if (!isName(name)) raise(ErrorNumber::InvalidCall, QStringLiteral("Not a name for a stored form: \"%1\"").arg(name));
  return name;
}

// A picture keeps the file it was read from; one made in memory is stored
// as a BMP file.
QByteArray fileBytesOf(const Picture& picture) {
  // No picture stores zero bytes, written as a size of 0 with no base64 lines.
  if (picture.isNothing()) return QByteArray();
  // The bytes of the file the picture came from are used as they are, with no re-encoding.
  QByteArray bytes = picture.fileData();
  if (!bytes.isEmpty()) return bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "BMP");
  // The writer takes this format as it is; it would convert any other
  // itself, and write a picture of no pixels when that finds no memory.
  if (!writer.write(inFormat(picture.image(), QImage::Format_RGB32))) raise(ErrorNumber::InvalidPicture);
  return bytes;
}

void writeFont(QStringList& lines, const QString& head, const Font& font) {
  const QString indent = QStringLiteral("    ");
  const auto flag = [](bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); };
  lines << head + QStringLiteral("font");
  lines << indent + QStringLiteral("name = ") + quoted(font.name());
  lines << indent + QStringLiteral("size = ") + exactText(font.size());
  lines << indent + QStringLiteral("weight = ") + QString::number(font.weight());
  lines << indent + QStringLiteral("charset = ") + QString::number(font.charset());
  lines << indent + QStringLiteral("italic = ") + flag(font.italic());
  lines << indent + QStringLiteral("underline = ") + flag(font.underline());
  lines << indent + QStringLiteral("strikethru = ") + flag(font.strikethru());
  // The font block closes with kEnd indented two spaces, at the level of the entry lines.
  lines << QStringLiteral("  ") + QLatin1String(kEnd);
}

void writePicture(QStringList& lines, const QString& head, const Picture& picture) {
  const QByteArray bytes = fileBytesOf(picture);
  lines << head + QStringLiteral("picture ") + QString::number(bytes.size());
  const QByteArray base64 = bytes.toBase64();
  // Splits the base64 into lines of kBase64LineLength characters, each indented four spaces; the
  // last line may be shorter.
  for (qsizetype at = 0; at < base64.size(); at += kBase64LineLength)
    lines << QStringLiteral("    ") + QString::fromLatin1(base64.mid(at, kBase64LineLength));
  lines << QStringLiteral("  ") + QLatin1String(kEnd);
}

void writeEntry(QStringList& lines, const PropertyBag::Entry& entry) {
  // Each entry line is two spaces, the name and " = ", followed by a type word and the value, as
  // in "  Caption = string" and then the quoted text.
  const QString head = QStringLiteral("  ") + checkedName(entry.name) + QStringLiteral(" = ");
  const Variant& value = entry.value;
  switch (value.type()) {
    case VariantType::Empty:
      lines << head + QStringLiteral("empty");
      return;
    case VariantType::Boolean:
      lines << head + QStringLiteral("bool ") + value.toString();
      return;
    case VariantType::Int16:
      lines << head + QStringLiteral("int16 ") + value.toString();
      return;
    case VariantType::Int32:
      lines << head + QStringLiteral("int32 ") + value.toString();
      return;
    case VariantType::Single:
      lines << head + QStringLiteral("single ") + exactText(value.toSingle());
      return;
    case VariantType::Double:
      lines << head + QStringLiteral("double ") + exactText(value.toDouble());
      return;
    case VariantType::String:
      lines << head + QStringLiteral("string ") + quoted(value.toString());
      return;
    case VariantType::Font:
      writeFont(lines, head, value.toFont());
      return;
    case VariantType::Picture:
      writePicture(lines, head, value.toPicture());
      return;
    // These types have no text form, so they fall out of the switch to the TypeMismatch below.
    case VariantType::Missing:
    case VariantType::Int16Array:
    case VariantType::Int32Array:
    case VariantType::BooleanArray:
      break;
  }
  raise(ErrorNumber::TypeMismatch,
        QStringLiteral("A stored form cannot hold a %1 value (\"%2\")").arg(typeName(value.type()), entry.name));
}

}  // namespace

QByteArray StoredForm::toText() const {
  QStringList lines{QLatin1String(kHeader)};
  for (const QString& line : comment_) lines << QStringLiteral("# ") + line;
  for (const StoredControl& control : controls_) {
    // A bad control name raises before any text is returned, so no partial form comes out.
    lines << QLatin1String(kBegin) + QLatin1Char(' ') + checkedName(control.name);
    for (const PropertyBag::Entry& entry : control.bag.entries()) writeEntry(lines, entry);
    lines << QLatin1String(kEnd);
  }
  // The lines are joined with '\n', and the text also ends with one.
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

StoredForm StoredForm::load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    raise(ErrorNumber::FileNotFound, QStringLiteral("Cannot open the stored form %1").arg(path));
  // The whole file is read at once and parsed by fromText.
  return fromText(file.readAll());
}

void StoredForm::addControl(const QString& name, const PropertyBag& bag) { controls_.push_back({name, bag}); }

// Returns the first control whose name matches without regard to case; if there is none, it raises
// InvalidFileFormat.
const PropertyBag& StoredForm::bagOf(const QString& controlName) const {
  for (const StoredControl& control : controls_)
    if (control.name.compare(controlName, Qt::CaseInsensitive) == 0) return control.bag;
  raise(ErrorNumber::InvalidFileFormat, QStringLiteral("The stored form holds no control %1").arg(controlName));
}

StoredExtent storedExtent(const PropertyBag& bag) {
  auto twips = [&bag](const char* key) {
    const QString name = QLatin1String(key);
    // A missing extent key is an error, not a default of 0.
    if (!bag.contains(name))
      raise(ErrorNumber::InvalidFileFormat, QStringLiteral("The stored control has no \"%1\"").arg(name));
    // Converts hundredths of a millimetre to twips, rounding half to even: 2540 becomes 1440, and
    // 100 becomes 56.69 and rounds to 57.
    return roundHalfEven(bag.readProperty(name).toDouble() * 1440.0 / 2540.0);
  };
  return StoredExtent{twips("_extentx"), twips("_extenty")};
}

}  // namespace platform
