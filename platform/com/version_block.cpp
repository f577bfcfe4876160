/*
 * Writes and reads a version block as a tree of Blocks. versionResource builds the tree from a
 * VersionInfo: a root holding the fixed part, a StringFileInfo with one string table, and a
 * VarFileInfo with a Translation entry. pack then serialises the tree depth-first with 32-bit
 * alignment. parseVersionResource works in reverse: parseBlock rebuilds the tree from the bytes,
 * and damaged raises InvalidFileFormat on any bound it would cross. The tree is then walked for
 * the fixed values, the strings and the translation. All numbers are little-endian, and each text
 * is UTF-16 with a terminating zero.
 */
#include "version_block.h"

#include <QtEndian>

#include "platform/core/error.h"

namespace platform::com {

namespace {

// Must be the first dword of the fixed part; parseVersionResource rejects a root whose value
// starts otherwise.
constexpr std::uint32_t kSignature = 0xFEEF04BD;
// 13 dwords of 4 bytes, as fixedPart writes them; a root value of any other size is rejected.
constexpr int kFixedSize = 52;

[[noreturn]] void damaged(const QString& why) {
  raise(ErrorNumber::InvalidFileFormat, QStringLiteral("Damaged version block: %1").arg(why));
}

// One block of the layout: length, value length, type (1 text, 0 binary),
// key, value and child blocks, each part starting on a 32-bit boundary.
struct Block {
  QString key;
  bool text = false;
  QByteArray value;
  // For a text the count includes the terminating zero, so "1.0" gives 4, and parseBlock then
  // reads 8 bytes of value.
  std::uint16_t valueLength = 0;  // characters for a text, bytes otherwise
  std::vector<Block> children;
};

// Little-endian numbers inside a byte array, with their bounds checked.
std::uint32_t numberAt(const QByteArray& bytes, qsizetype at, int size) {
  // For example, a dword read at offset 50 of a 52-byte array fails, because 50 + 4 > 52.
  if (at < 0 || at + size > bytes.size()) damaged(QStringLiteral("it ends early"));
  std::uint32_t value = 0;
  // Builds the value from the last byte down, so bytes 0x11 0x22 read as 0x2211.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | static_cast<quint8>(bytes[at + i]);
  return value;
}
std::uint16_t wordAt(const QByteArray& bytes, qsizetype at) {
  return static_cast<std::uint16_t>(numberAt(bytes, at, 2));
}
std::uint32_t dwordAt(const QByteArray& bytes, qsizetype at) { return numberAt(bytes, at, 4); }

// Zero-fills to the next multiple of 4, so a size of 6 becomes 8 and a size of 8 stays 8.
void pad(QByteArray& bytes) {
  while (bytes.size() % 4) bytes.append('\0');
}

void appendWord(QByteArray& bytes, std::uint16_t word) {
  char buffer[2];
  qToLittleEndian(word, buffer);
  bytes.append(buffer, 2);
}

// One 16-bit unit per QChar plus a zero unit, so "ab" becomes 6 bytes.
QByteArray utf16(const QString& text) {
  QByteArray bytes;
  for (const QChar c : text) appendWord(bytes, c.unicode());
  appendWord(bytes, 0);
  return bytes;
}

// Starts with two placeholder bytes for the length, which is filled in only at the end so that it
// covers the value and all children. Example: key "Translation" gives 6 + 24 = 30 bytes, padded to
// 32, plus a 4-byte value, for a length of 36.
QByteArray pack(const Block& block) {
  QByteArray bytes(2, '\0');
  appendWord(bytes, block.valueLength);
  appendWord(bytes, block.text ? 1 : 0);
  bytes.append(utf16(block.key));
  pad(bytes);
  bytes.append(block.value);
  for (const Block& child : block.children) {
    // Each child starts on a 4-byte boundary, but the block itself gets no trailing padding; the
    // parent pads before its next child.
    pad(bytes);
    bytes.append(pack(child));
  }
  qToLittleEndian(static_cast<std::uint16_t>(bytes.size()), bytes.data());
  return bytes;
}

Block textBlock(const QString& key, const QString& value) {
  // valueLength is in characters and counts the terminator, matching the bytes utf16 writes.
  return {key, true, utf16(value), static_cast<std::uint16_t>(value.size() + 1), {}};
}

// For example, high 1 and low 2 give 0x00010002.
std::uint32_t versionWord(std::uint16_t high, std::uint16_t low) { return (std::uint32_t{high} << 16) | low; }

QByteArray fixedPart(const VersionInfo& info) {
  // Positions 2–5 hold the versions, 8 the system and 9 the file type; parseVersionResource reads
  // the same indexes.
  const std::uint32_t words[13] = {kSignature,
                                   0x00010000,
                                   versionWord(info.fileVersion[0], info.fileVersion[1]),
                                   versionWord(info.fileVersion[2], info.fileVersion[3]),
                                   versionWord(info.productVersion[0], info.productVersion[1]),
                                   versionWord(info.productVersion[2], info.productVersion[3]),
                                   0x3F,
                                   0,
                                   info.fileSystem,
                                   info.fileType,
                                   0,
                                   0,
                                   0};
  QByteArray bytes(kFixedSize, '\0');
  for (int i = 0; i < 13; ++i) qToLittleEndian(words[i], bytes.data() + 4 * i);
  return bytes;
}

// Language, then code page, as four hex digits each: language 0x0409 with code page 1200 (0x04B0)
// gives "040904B0".
QString tableKey(const VersionInfo& info) {
  return QStringLiteral("%1%2")
      .arg(info.language, 4, 16, QLatin1Char('0'))
      .arg(info.codePage, 4, 16, QLatin1Char('0'))
      .toUpper();
}

// Reads the block at offset, refusing to step outside the bytes.
Block parseBlock(const QByteArray& bytes, qsizetype offset, qsizetype* end) {
  auto word = [&](qsizetype at) { return wordAt(bytes, at); };
  auto aligned = [](qsizetype at) { return (at + 3) & ~qsizetype{3}; };
  // A length below 6 cannot hold the header. The same bound makes each child at least 6 bytes, so
  // the loop over children below always advances.
  const qsizetype length = word(offset);
  const qsizetype blockEnd = offset + length;
  if (length < 6 || blockEnd > bytes.size()) damaged(QStringLiteral("a block has a bad length"));
  Block block;
  block.valueLength = word(offset + 2);
  block.text = word(offset + 4) == 1;
  qsizetype at = offset + 6;
  // The key runs to its zero unit; word() checks bounds against the whole array, not against this
  // block.
  for (std::uint16_t c; (c = word(at)) != 0; at += 2) block.key.append(QChar(c));
  // Skips the terminator, then aligns so the value starts on a 4-byte boundary.
  at = aligned(at + 2);
  // A text value is counted in characters of two bytes each, a binary one in bytes.
  const qsizetype valueBytes = block.text ? 2 * qsizetype{block.valueLength} : block.valueLength;
  if (at + valueBytes > blockEnd) damaged(QStringLiteral("a value runs past its block"));
  block.value = bytes.mid(at, valueBytes);
  at = aligned(at + valueBytes);
  // Everything after the value up to the block's end is read as child blocks, each starting on a
  // 4-byte boundary.
  while (at < blockEnd) {
    qsizetype childEnd = 0;
    block.children.push_back(parseBlock(bytes, at, &childEnd));
    if (childEnd > blockEnd) damaged(QStringLiteral("a block runs past its parent"));
    at = aligned(childEnd);
  }
  *end = blockEnd;
  return block;
}

QString textOf(const QByteArray& value) {
  QString text;
  // Stops at the first zero unit; an odd trailing byte is ignored.
  for (qsizetype i = 0; i + 1 < value.size(); i += 2) {
    const std::uint16_t c = wordAt(value, i);
    if (c == 0) break;
    text.append(QChar(c));
  }
  return text;
}

}  // namespace

QByteArray versionResource(const VersionInfo& info) {
  Block table{tableKey(info), true, {}, 0, {}};
  // Strings go into the one table in the order given, and the table is keyed by tableKey.
  for (const auto& [name, value] : info.strings) table.children.push_back(textBlock(name, value));
  // The translation is two words: the language, then the code page.
  QByteArray translation(4, '\0');
  qToLittleEndian(info.language, translation.data());
  qToLittleEndian(info.codePage, translation.data() + 2);
  // The root is binary and its value is the fixed part, so valueLength is counted in bytes (52).
  // The two group blocks are marked as text but carry no value.
  const Block root{QStringLiteral("VS_VERSION_INFO"),
                   false,
                   fixedPart(info),
                   kFixedSize,
                   {Block{QStringLiteral("StringFileInfo"), true, {}, 0, {table}},
                    Block{QStringLiteral("VarFileInfo"),
                          true,
                          {},
                          0,
                          {Block{QStringLiteral("Translation"), false, translation, 4, {}}}}}};
  return pack(root);
}

VersionInfo parseVersionResource(const QByteArray& bytes) {
  qsizetype end = 0;
  // The root must start at offset 0; bytes after its end are not read.
  const Block root = parseBlock(bytes, 0, &end);
  if (root.key != QLatin1String("VS_VERSION_INFO") || root.value.size() != kFixedSize ||
      dwordAt(root.value, 0) != kSignature)
    damaged(QStringLiteral("no fixed part"));
  auto fixed = [&](int index) { return dwordAt(root.value, 4 * index); };
  VersionInfo info;
  // Each dword splits into a high and a low word, so 0x00010002 gives {1, 2}.
  info.fileVersion = {static_cast<std::uint16_t>(fixed(2) >> 16), static_cast<std::uint16_t>(fixed(2)),
                      static_cast<std::uint16_t>(fixed(3) >> 16), static_cast<std::uint16_t>(fixed(3))};
  info.productVersion = {static_cast<std::uint16_t>(fixed(4) >> 16), static_cast<std::uint16_t>(fixed(4)),
                         static_cast<std::uint16_t>(fixed(5) >> 16), static_cast<std::uint16_t>(fixed(5))};
  info.fileSystem = fixed(8);
  info.fileType = fixed(9);
  // Children are matched by key and unknown keys are skipped. Strings from every table are
  // appended in order, but table keys are not kept, so the language and code page come only from
  // Translation.
  for (const Block& child : root.children) {
    if (child.key == QLatin1String("StringFileInfo")) {
      for (const Block& table : child.children)
        for (const Block& string : table.children) info.strings.emplace_back(string.key, textOf(string.value));
    } else if (child.key == QLatin1String("VarFileInfo")) {
      for (const Block& var : child.children)
        if (var.key == QLatin1String("Translation") && var.value.size() >= 4) {
          info.language = wordAt(var.value, 0);
          info.codePage = wordAt(var.value, 2);
        }
    }
  }
  return info;
}

}  // namespace platform::com
