#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A library file's version block in the published VS_VERSIONINFO layout:
// the fixed part (versions, file type and system), one string table for one
// language and code page, and the translation entry naming them.
namespace platform::com {

inline constexpr std::uint32_t kFileTypeDll = 2;      // VFT_DLL
inline constexpr std::uint32_t kSystemWindows32 = 4;  // VOS__WINDOWS32
inline constexpr std::uint16_t kCodePageUnicode = 1200;

struct VersionInfo {
  std::array<std::uint16_t, 4> fileVersion{};
  std::array<std::uint16_t, 4> productVersion{};
  std::uint32_t fileType = kFileTypeDll;
  std::uint32_t fileSystem = kSystemWindows32;
  std::uint16_t language = 0x0409;
  std::uint16_t codePage = kCodePageUnicode;
  std::vector<std::pair<QString, QString>> strings;  // name, value, in order
  bool operator==(const VersionInfo&) const = default;
};

QByteArray versionResource(const VersionInfo& info);
// Raises InvalidFileFormat for bytes that are not a version block.
VersionInfo parseVersionResource(const QByteArray& bytes);

}  // namespace platform::com
