#pragma once

#include <QUuid>

#include "platform/hosting/dispatch.h"

// The identities of the Tickstrip library and its ruler control, as hosts
// know them: class, interfaces, type library, enumerations, ProgID and the
// dispatch identities of the ruler's members.
namespace ruler {

inline constexpr QUuid kLibraryId{0x553677A6, 0x03B9, 0x44E8, 0xAD, 0xA1, 0x8A, 0xB6, 0x31, 0x5A, 0x30, 0xB2};
inline constexpr QUuid kRulerClassId{0x0D8FBB15, 0x8648, 0x432C, 0x8A, 0xC0, 0x72, 0x28, 0x31, 0xDC, 0x5F, 0xBD};
inline constexpr QUuid kRulerInterfaceId{0x34F087DB, 0xE183, 0x4C1B, 0x98, 0x10, 0x7E, 0x28, 0x88, 0xD0, 0x31, 0xF6};
inline constexpr QUuid kRulerEventsId{0x19C773B7, 0x18BE, 0x45CD, 0xBE, 0x09, 0xFA, 0xFF, 0x78, 0xD3, 0x1C, 0xAF};
inline constexpr QUuid kRulerModeEnumId{0x3DB1EE55, 0x0210, 0x43C9, 0x8A, 0x1C, 0x0E, 0x5A, 0x2F, 0x97, 0x40, 0xEA};
inline constexpr QUuid kOrientationEnumId{0xD75983B2, 0xB441, 0x4F54, 0xAD, 0x2A, 0xBB, 0xA3, 0xDA, 0x12, 0x2A, 0xC8};

inline constexpr char kRulerProgId[] = "Tickstrip.kwRuler";
inline constexpr std::uint16_t kLibraryMajorVersion = 3;
inline constexpr std::uint16_t kLibraryMinorVersion = 0;
inline constexpr std::uint32_t kToolboxBitmapId = 30000;

inline constexpr platform::DispId kForeColorId = 0x68030000;
inline constexpr platform::DispId kBackColorId = 0x68030001;
inline constexpr platform::DispId kOrientationId = 0x68030002;
inline constexpr platform::DispId kRulerModeId = 0x68030003;
inline constexpr platform::DispId kMouseMovedId = 0x60030005;

}  // namespace ruler
