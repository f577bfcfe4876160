/*
 * Turns stored-form text into a StoredForm. A Reader holds the text split into lines. read checks
 * the header, then for each "begin name" block calls readBag, which reads "name = type value"
 * lines up to "end" and hands each type word to readValue. Font and picture values read their own
 * lines, up to a nested "end". Every line is fetched through next, which skips blank and "#" lines
 * and records the line's number so that fail can name where a fault was found.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/core/error.h"
#include "stored_form.h"
#include "stored_form_syntax.h"

namespace platform {

using namespace stored_form_syntax;

namespace {

// Reads the text line by line; any fault raises InvalidFileFormat with the
// line it was found on.
class Reader {
 public:
  // Split at "\n" only; the "\r" that CRLF text leaves at each line end is removed by the trimming
  // in next.
  explicit Reader(const QByteArray& text) : lines_(QString::fromUtf8(text).split(QLatin1Char('\n'))) {}

  StoredForm read() {
    // Comments and blank lines before the header are skipped. Text with no other line gives
    // nullopt, which also fails this comparison.
    const std::optional<QString> header = next();
    if (header != QLatin1String(kHeader))
      fail(QStringLiteral("not a stored form (the first line must be \"%1\")").arg(kHeader));
    StoredForm form;
    while (const std::optional<QString> line = next()) {
      // Everything after the first space, trimmed: "begin   IPCH" gives "IPCH", and a bare "begin"
      // gives an empty name, which isName refuses.
      const QString name = line->section(QLatin1Char(' '), 1).trimmed();
      if (line->section(QLatin1Char(' '), 0, 0) != QLatin1String(kBegin) || !isName(name))
        fail(QStringLiteral("expected \"begin\" and a control name"));
      // Names are compared without regard to case, as bagOf looks them up, so "Text1" and "TEXT1"
      // cannot both be stored.
      for (const StoredControl& control : form.controls())
        if (control.name.compare(name, Qt::CaseInsensitive) == 0) fail(QStringLiteral("%1 is stored twice").arg(name));
      form.addControl(name, readBag());
    }
    return form;
  }

 private:
  // The next line that is neither blank nor a comment, trimmed.
  std::optional<QString> next() {
    while (index_ < lines_.size()) {
      // lineNumber_ is one-based and is set before the line is tested. Once the text runs out it
      // still names the last line, which is what a fault at the end of the file reports.
      lineNumber_ = static_cast<int>(++index_);
      const QString line = lines_[index_ - 1].trimmed();
      if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) return line;
    }
    return std::nullopt;
  }

  QString nextInBlock() {
    const std::optional<QString> line = next();
    if (!line) fail(QStringLiteral("the file ends before \"end\""));
    return *line;
  }

  // Being noreturn lets flag, readValue and the other readers end on a fail call with no return
  // after it.
  [[noreturn]] void fail(const QString& what) const {
    raise(ErrorNumber::InvalidFileFormat,
          QStringLiteral("Invalid stored form, line %1: %2").arg(lineNumber_).arg(what));
  }

  // "name = rest", split at the first "=".
  std::pair<QString, QString> assignment(const QString& line) const {
    // Only the first "=" splits, so a quoted value such as "a=b" keeps its own.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0) fail(QStringLiteral("expected \"name = value\""));
    const QString name = line.left(equals).trimmed();
    if (!isName(name)) fail(QStringLiteral("\"%1\" is not a name").arg(name));
    return {name, line.mid(equals + 1).trimmed()};
  }

  PropertyBag readBag() {
    PropertyBag bag;
    for (QString line = nextInBlock(); line != QLatin1String(kEnd); line = nextInBlock()) {
      const auto [name, rest] = assignment(line);
      if (bag.contains(name)) fail(QStringLiteral("%1 is stored twice").arg(name));
      // The type is the first word and the value text is what follows it: "string "MS Sans Serif""
      // gives type "string" and text ""MS Sans Serif"", and a lone "font" gives an empty text.
      const QString type = rest.section(QLatin1Char(' '), 0, 0);
      bag.writeProperty(name, readValue(type, rest.mid(type.size()).trimmed()));
    }
    return bag;
  }

  Variant readValue(const QString& type, const QString& text) {
    // Empty and font take nothing after the type word; a font's attributes follow on lines of
    // their own.
    if ((type == QLatin1String("empty") || type == QLatin1String("font")) && !text.isEmpty())
      fail(QStringLiteral("%1 takes no value on its line").arg(type));
    if (type == QLatin1String("empty")) return Variant();
    if (type == QLatin1String("bool")) return flag(text);
    // integer checks the int16 range first, so the narrowing cast loses nothing; "40000" fails
    // there.
    if (type == QLatin1String("int16")) return static_cast<std::int16_t>(integer(text, INT16_MIN, INT16_MAX));
    if (type == QLatin1String("int32")) return integer(text, INT32_MIN, INT32_MAX);
    // Parsing straight into float, not through double, makes the text that exactText writes read
    // back to the same float.
    if (type == QLatin1String("single")) return number<float>(text);
    if (type == QLatin1String("double")) return number<double>(text);
    if (type == QLatin1String("string")) return unquoted(text);
    if (type == QLatin1String("font")) return readFont();
    if (type == QLatin1String("picture")) return readPicture(text);
    // An unknown type word ends up here, as does a line with nothing after "=", whose type word is
    // empty.
    fail(QStringLiteral("\"%1\" is not a value type").arg(type));
  }

  bool flag(const QString& text) const {
    // Only these exact spellings are accepted, unlike Variant::toBool, which ignores case.
    if (text == QLatin1String("True")) return true;
    if (text == QLatin1String("False")) return false;
    fail(QStringLiteral("expected True or False"));
  }

  std::int32_t integer(const QString& text, std::int32_t low, std::int32_t high) const {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    if (!ok || value < low || value > high) fail(QStringLiteral("\"%1\" is not a whole number in range").arg(text));
    return static_cast<std::int32_t>(value);
  }

  template <class T>
  T number(const QString& text) const {
    const QByteArray latin = text.toLatin1();
    T value{};
    // from_chars must use every character: "8.25x" leaves ptr short of the end, and a value out of
    // the type's range, such as "1e400" for a double, sets ec.
    const auto result = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    if (latin.isEmpty() || result.ec != std::errc() || result.ptr != latin.data() + latin.size())
      fail(QStringLiteral("\"%1\" is not a number").arg(text));
    return value;
  }

  QString unquoted(const QString& text) const {
    // The text must start and end with its own quotes; only the characters between them are read.
    if (text.size() < 2 || !text.startsWith(QLatin1Char('"')) || !text.endsWith(QLatin1Char('"')))
      fail(QStringLiteral("expected a string in double quotes"));
    QString out;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
      const QChar c = text[i];
      if (c == u'"') fail(QStringLiteral("a quote inside a string must be written \\\""));
      if (c != u'\\') {
        out += c;
        continue;
      }
      // The escaped character cannot be the closing quote: for the text quote, a, backslash,
      // quote, the character after the backslash is the closer, so this fails.
      if (++i >= text.size() - 1) fail(QStringLiteral("the string ends in an escape"));
      switch (text[i].unicode()) {
        case u'"':
          out += u'"';
          break;
        case u'\\':
          out += u'\\';
          break;
        case u'n':
          out += u'\n';
          break;
        case u'r':
          out += u'\r';
          break;
        case u't':
          out += u'\t';
          break;
        case u'u': {
          const QString digits = text.mid(i + 1, 4);
          // All four digits must come before the closing quote and be ASCII hex digits in either
          // case. Each escape gives one UTF-16 unit, and "i += 4" leaves i on the last digit so
          // that the loop's ++i moves past it.
          const bool hex = i + 4 < text.size() - 1 && std::all_of(digits.begin(), digits.end(), [](QChar d) {
                             return d.unicode() < 128 && std::isxdigit(d.unicode()) != 0;
                           });
          if (!hex) fail(QStringLiteral("\\u needs four hex digits"));
          out += QChar(digits.toUShort(nullptr, 16));
          i += 4;
          break;
        }
        default:
          fail(QStringLiteral("unknown escape \\%1").arg(text[i]));
      }
    }
    return out;
  }

  // Attributes may come in any order, and an attribute that is not given keeps the value a new
  // Font starts with.
  Font readFont() {
    Font font;
    for (QString line = nextInBlock(); line != QLatin1String(kEnd); line = nextInBlock()) {
      const auto [attribute, value] = assignment(line);
      try {
        if (attribute == QLatin1String("name"))
          font.setName(unquoted(value));
        else if (attribute == QLatin1String("size"))
          font.setSize(number<float>(value));
        else if (attribute == QLatin1String("weight"))
          font.setWeight(static_cast<std::int16_t>(integer(value, INT16_MIN, INT16_MAX)));
        else if (attribute == QLatin1String("charset"))
          font.setCharset(static_cast<std::int16_t>(integer(value, INT16_MIN, INT16_MAX)));
        else if (attribute == QLatin1String("italic"))
          font.setItalic(flag(value));
        else if (attribute == QLatin1String("underline"))
          font.setUnderline(flag(value));
        else if (attribute == QLatin1String("strikethru"))
          font.setStrikethru(flag(value));
        else
          fail(QStringLiteral("a font has no attribute \"%1\"").arg(attribute));
      } catch (const RuntimeError& error) {
        // Parse faults already carry the line and pass through unchanged. Any other error, such as
        // a setter refusing a value, is reported as a format fault on the attribute's line.
        if (error.number() == ErrorNumber::InvalidFileFormat) throw;
        fail(QStringLiteral("font %1: %2").arg(attribute, error.description()));
      }
    }
    return font;
  }

  Picture readPicture(const QString& countText) {
    // Reading the data lines moves lineNumber_ on to the "end" line; restoring it makes the faults
    // below name the "picture" line.
    const int headLine = lineNumber_;
    const std::int32_t count = integer(countText, 0, INT32_MAX);
    QByteArray base64;
    for (QString line = nextInBlock(); line != QLatin1String(kEnd); line = nextInBlock()) base64 += line.toLatin1();
    // With AbortOnBase64DecodingErrors, a stray character makes decoding fail instead of being
    // skipped.
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    lineNumber_ = headLine;
    if (!decoded) fail(QStringLiteral("the picture's data is not base64"));
    // The byte count on the head line must match the decoded data: "picture 390696" needs exactly
    // 390696 bytes.
    if (decoded.decoded.size() != count)
      fail(QStringLiteral("the picture holds %1 bytes, not %2").arg(decoded.decoded.size()).arg(count));
    // A count of 0 with no data lines is no picture and is not handed to fromFileData.
    if (count == 0) return Picture();
    try {
      return Picture::fromFileData(decoded.decoded);
    } catch (const RuntimeError& error) {
      // Refused as the same file would be when loaded.
      raise(error.number(), QStringLiteral("Stored form, line %1: %2").arg(lineNumber_).arg(error.description()));
    }
  }

  // lines_ holds the lines as split, untrimmed; index_ is the index of the next line to read, and
  // lineNumber_ is the one-based number that fail reports.
  QStringList lines_;
  qsizetype index_ = 0;
  int lineNumber_ = 0;
};

}  // namespace

StoredForm StoredForm::fromText(const QByteArray& text) { return Reader(text).read(); }

}  // namespace platform
