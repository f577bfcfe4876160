/*
 * Spelling helpers that the writer and the reader share: the name rule, float text that reads back
 * exactly, and string quoting whose escapes are the ones the reader's unquoted undoes.
 */
#include "stored_form_syntax.h"

#include <charconv>

namespace platform::stored_form_syntax {

bool isName(const QString& text) {
  if (text.isEmpty() || text.front().isDigit()) return false;
  // The ASCII test matters: isLetterOrNumber alone would accept letters such as "é".
  for (const QChar c : text)
    if (!(c == u'_' || (c.unicode() < 128 && c.isLetterOrNumber()))) return false;
  return true;
}

namespace {
template <class T>
QString shortestText(T value) {
  char buffer[64];
  // to_chars with no format gives the shortest text that reads back to the same value, so 0.1f
  // gives "0.1".
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}
}  // namespace

QString exactText(float value) { return shortestText(value); }
QString exactText(double value) { return shortestText(value); }

QString quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    switch (c.unicode()) {
      case u'"':
        out += QStringLiteral("\\\"");
        break;
      case u'\\':
        out += QStringLiteral("\\\\");
        break;
      case u'\n':
        out += QStringLiteral("\\n");
        break;
      case u'\r':
        out += QStringLiteral("\\r");
        break;
      case u'\t':
        out += QStringLiteral("\\t");
        break;
      default:
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + QLatin1Char('"');
}

}  // namespace platform::stored_form_syntax
