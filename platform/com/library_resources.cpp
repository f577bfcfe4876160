/*
 * Finds a resource in a server library's file by parsing the ELF file directly. fileHeader checks
 * the identification and the section-header layout, and sectionHeaders reads the section table.
 * resourceSection then finds the section named kResourceSection through the section name table,
 * and readLibraryResource unpacks that section as a resource directory. Every read goes through
 * readRange, so an offset or size that points beyond the file raises InvalidFileFormat.
 */
#include "library_resources.h"

#include <elf.h>

#include <QFile>
#include <cstring>

#include "platform/core/error.h"
#include "resource_directory.h"

namespace platform::com {

namespace {

[[noreturn]] void notElf(const QString& path, const QString& why) {
  raise(ErrorNumber::InvalidFileFormat, QStringLiteral("%1: %2").arg(path, why));
}

// size bytes at offset, refusing ranges outside the file.
QByteArray readRange(QFile& file, quint64 offset, quint64 size) {
  const quint64 fileSize = static_cast<quint64>(file.size());
  // Checking offset first and then comparing size with the room left means offset + size is never
  // computed, so it cannot wrap; with a 100-byte file, offset 90 and size 20 are refused because
  // 20 > 10.
  if (offset > fileSize || size > fileSize - offset)
    notElf(file.fileName(), QStringLiteral("a section lies outside the file"));
  if (!file.seek(static_cast<qint64>(offset))) notElf(file.fileName(), QStringLiteral("cannot seek"));
  const QByteArray bytes = file.read(static_cast<qint64>(size));
  if (static_cast<quint64>(bytes.size()) != size) notElf(file.fileName(), QStringLiteral("cannot read"));
  return bytes;
}

Elf64_Ehdr fileHeader(QFile& file) {
  const QByteArray bytes = readRange(file, 0, sizeof(Elf64_Ehdr));
  Elf64_Ehdr header;
  std::memcpy(&header, bytes.constData(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) notElf(file.fileName(), QStringLiteral("not an ELF file"));
  if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
    notElf(file.fileName(), QStringLiteral("not a 64-bit little-endian ELF file"));
  // The copy in sectionHeaders assumes that each entry is exactly one Elf64_Shdr.
  if (header.e_shnum > 0 && header.e_shentsize != sizeof(Elf64_Shdr))
    notElf(file.fileName(), QStringLiteral("unexpected section header size"));
  // SHN_XINDEX means that the real index is stored elsewhere, and this reader refuses it along
  // with an index outside the table.
  if (header.e_shstrndx == SHN_XINDEX || (header.e_shnum > 0 && header.e_shstrndx >= header.e_shnum))
    notElf(file.fileName(), QStringLiteral("no section name table"));
  return header;
}

std::vector<Elf64_Shdr> sectionHeaders(QFile& file, const Elf64_Ehdr& header) {
  const QByteArray bytes = readRange(file, header.e_shoff, static_cast<quint64>(header.e_shnum) * sizeof(Elf64_Shdr));
  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!sections.empty()) std::memcpy(sections.data(), bytes.constData(), bytes.size());
  return sections;
}

// The resource section's bytes, or nothing when the file has none.
std::optional<QByteArray> resourceSection(QFile& file) {
  const Elf64_Ehdr header = fileHeader(file);
  const std::vector<Elf64_Shdr> sections = sectionHeaders(file, header);
  if (sections.empty()) return std::nullopt;
  const Elf64_Shdr& nameTable = sections[header.e_shstrndx];
  const QByteArray names = readRange(file, nameTable.sh_offset, nameTable.sh_size);
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= static_cast<quint64>(names.size()))
      notElf(file.fileName(), QStringLiteral("bad section name"));
    const char* name = names.constData() + section.sh_name;
    const std::size_t room = static_cast<std::size_t>(names.size()) - section.sh_name;
    // A name that runs to the end of the table without a terminator would send strcmp past the
    // buffer.
    if (strnlen(name, room) == room) notElf(file.fileName(), QStringLiteral("bad section name"));
    // SHT_NOBITS sections take no bytes in the file, so their offset and size describe no content.
    if (std::strcmp(name, kResourceSection) != 0 || section.sh_type == SHT_NOBITS) continue;
    return readRange(file, section.sh_offset, section.sh_size);
  }
  return std::nullopt;
}

}  // namespace

std::optional<QByteArray> readLibraryResource(const QString& path, const QString& type, std::uint32_t id) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) raise(ErrorNumber::FileNotFound, QStringLiteral("Cannot open %1").arg(path));
  const std::optional<QByteArray> section = resourceSection(file);
  if (!section) return std::nullopt;
  for (const Resource& resource : unpackResources(*section))
    if (resource.id == id && resource.type.compare(type, Qt::CaseInsensitive) == 0) return resource.data;
  return std::nullopt;
}

}  // namespace platform::com
