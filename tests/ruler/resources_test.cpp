/*
 * Reads resources straight out of the Tickstrip library file through readLibraryResource and
 * checks their bytes and parsed contents: the two interface-identity blobs, the JSON type library,
 * the toolbox bitmap, the version block, and the absence of resources it does not hold. The
 * resource helper turns a missing resource into an exception so the tests can use the bytes
 * directly. The type-library test ties the dispatch identities used by the property tests to their
 * member names, and the bitmap and version tests rebuild or walk the binary layouts by hand before
 * checking the parsed results.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>

#include "platform/com/library_resources.h"
#include "platform/com/type_library.h"
#include "platform/com/version_block.h"
#include "ruler_host.h"

// The library's resources, read from its file without loading it.
namespace {

using namespace platform::com;
using rulertest::tickstripPath;

// Throws instead of returning empty bytes; gtest reports the uncaught exception as a failure of
// the test that asked.
QByteArray resource(const char* type, std::uint32_t id) {
  const std::optional<QByteArray> bytes = readLibraryResource(tickstripPath(), QLatin1String(type), id);
  if (!bytes) throw std::runtime_error(std::string("no resource ") + type);
  return *bytes;
}

TEST(LibraryResourcesTest, TheInterfaceIdentitiesHaveThePublishedLayout) {
  // toHex(' ') puts one space between bytes, so a mismatch prints as readable hex.
  EXPECT_EQ(resource("_IID_KWRULER", 1).toHex(' '),
            QByteArray("10 00 00 00 db 87 f0 34 83 e1 1b 4c 98 10 7e 28 88 d0 31 f6"));
  EXPECT_EQ(resource("_SRCIID_KWRULER", 1).toHex(' '),
            QByteArray("10 00 00 00 b7 73 c7 19 be 18 cd 45 be 09 fa ff 78 d3 1c af"));
}

TEST(LibraryResourcesTest, TheTypeLibraryDescribesTheRulerInFiveTypes) {
  const TypeLibrary library = TypeLibrary::fromJson(resource("TYPELIB", 1));
  EXPECT_EQ(library.name, QStringLiteral("Tickstrip"));
  EXPECT_EQ(library.libid, QUuid::fromString(QStringLiteral("{553677A6-03B9-44E8-ADA1-8AB6315A30B2}")));
  EXPECT_EQ(library.majorVersion, 3);
  EXPECT_EQ(library.minorVersion, 0);
  EXPECT_EQ(library.helpString, QStringLiteral("Ruler ActiveX Control"));
  EXPECT_EQ(library.flags, kLibraryControl);

  QStringList names;
  for (const TypeDescription& type : library.types) names.append(type.name);
  // ASSERT stops here if the type list differs, since the checks below index types 0 to 4 by
  // position.
  ASSERT_EQ(names, (QStringList{"_kwRuler", "kwRuler", "__kwRuler", "RulerModeConst", "kwrOrientationConstants"}));

  const TypeDescription& ruler = library.types[0];
  EXPECT_EQ(ruler.kind, TypeKind::Dispatch);
  EXPECT_EQ(ruler.flags, 0x11D0) << "hidden, dual, non-extensible, OLE automation, dispatchable";
  struct Member {
    const char* name;
    InvokeKind kind;
    platform::DispId id;
  };
  // Each property has a get and a put sharing one identity; MouseMoved comes last, at index 8,
  // which the parameter checks read.
  const Member members[] = {
      {"RulerMode", InvokeKind::PropertyGet, 0x68030003},   {"RulerMode", InvokeKind::PropertyPut, 0x68030003},
      {"Orientation", InvokeKind::PropertyGet, 0x68030002}, {"Orientation", InvokeKind::PropertyPut, 0x68030002},
      {"BackColor", InvokeKind::PropertyGet, 0x68030001},   {"BackColor", InvokeKind::PropertyPut, 0x68030001},
      {"ForeColor", InvokeKind::PropertyGet, 0x68030000},   {"ForeColor", InvokeKind::PropertyPut, 0x68030000},
      {"MouseMoved", InvokeKind::Method, 0x60030005},
  };
  ASSERT_EQ(ruler.members.size(), std::size(members));
  for (std::size_t i = 0; i < std::size(members); ++i) {
    EXPECT_EQ(ruler.members[i].name, QLatin1String(members[i].name)) << i;
    EXPECT_EQ(ruler.members[i].kind, members[i].kind) << i;
    EXPECT_EQ(ruler.members[i].id, members[i].id) << i;
  }
  const std::vector<ParameterDescription> moved = ruler.members[8].parameters;
  ASSERT_EQ(moved.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Parameter names are checked as spelled, each a Single passed by reference.
    EXPECT_EQ(moved[i].name, (QStringList{"X", "aaa", "bbb", "ccc"}[i]));
    EXPECT_EQ(moved[i].type, QStringLiteral("Single"));
    EXPECT_TRUE(moved[i].byReference);
  }

  const TypeDescription& cls = library.types[1];
  EXPECT_EQ(cls.kind, TypeKind::CoClass);
  EXPECT_EQ(cls.guid, ruler::kRulerClassId);
  EXPECT_EQ(cls.interfaces,
            (std::vector<ImplementedInterface>{{"_kwRuler", kImplDefault}, {"__kwRuler", kImplDefault | kImplSource}}));
  EXPECT_TRUE(library.types[2].members.empty()) << "the ruler raises no events";

  EXPECT_EQ(library.types[3].guid, QUuid::fromString(QStringLiteral("{3DB1EE55-0210-43C9-8A1C-0E5A2F9740EA}")));
  EXPECT_EQ(library.types[3].values, (std::vector<EnumValue>{{"Centimeters", 0, "Centimeters"},
                                                             {"Millimeters", 1, "Millimeters"},
                                                             {"Micrometers", 2, "Micrometers"},
                                                             {"other", 3, "other"}}));
  EXPECT_EQ(library.types[4].guid, QUuid::fromString(QStringLiteral("{D75983B2-B441-4F54-AD2A-BBA3DA122AC8}")));
  // The value name is expected exactly as spelled, "kwrVertival".
  EXPECT_EQ(library.types[4].values,
            (std::vector<EnumValue>{{"kwrHorizontal", 0, "kwrHorizontal"}, {"kwrVertival", 1, "kwrVertival"}}));
}

TEST(LibraryResourcesTest, TheToolboxBitmapIsASixteenColourPictureOfSixteenByFifteen) {
  const QByteArray bitmap = resource("BITMAP", 30000);
  // Offset 14 is the 16-bit bits-per-pixel field of the bitmap info header; 4 bits give 16
  // colours.
  EXPECT_EQ(qFromLittleEndian<quint16>(bitmap.constData() + 14), 4) << "bits per pixel";
  // A bitmap file is the resource behind a 14-byte file header.
  QByteArray file("BM");
  // Only the 14-byte file header is built: "BM", then zeros for the fields filled below.
  file.resize(14, '\0');
  // Offset 2 holds the whole file size, header plus resource.
  qToLittleEndian<quint32>(static_cast<quint32>(14 + bitmap.size()), file.data() + 2);
  // Offset 10 points at the pixels: 14 header bytes, a 40-byte info header and 16 palette entries
  // of 4 bytes, 118 in all.
  qToLittleEndian<quint32>(14 + 40 + 16 * 4, file.data() + 10);
  const QImage image = QImage::fromData(file + bitmap, "BMP");
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(16, 15));
  EXPECT_EQ(image.colorCount(), 16);
}

TEST(LibraryResourcesTest, TheVersionBlockNamesTheLibrary) {
  const QByteArray block = resource("VERSION", 1);
  // The published layout: the key in UTF-16 after three words, then the
  // fixed part's signature on the next 32-bit boundary.
  EXPECT_EQ(qFromLittleEndian<quint16>(block.constData()), block.size());
  // "VS_VERSION_INFO" is 15 UTF-16 units, 30 bytes from offset 6; with its 2-byte terminator it
  // ends at 38, which pads to 40 for the signature.
  EXPECT_EQ(block.mid(6, 30), QByteArray(reinterpret_cast<const char*>(u"VS_VERSION_INFO"), 30));
  EXPECT_EQ(qFromLittleEndian<quint32>(block.constData() + 40), 0xFEEF04BDu);

  const VersionInfo info = parseVersionResource(block);
  EXPECT_EQ(info.fileVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(info.productVersion, (std::array<std::uint16_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(info.fileType, kFileTypeDll);
  EXPECT_EQ(info.fileSystem, kSystemWindows32);
  EXPECT_EQ(info.language, 0x0409);
  EXPECT_EQ(info.codePage, 1200);
  // Compared as an ordered list, so the string order counts and OLESelfRegister must be present
  // with an empty value.
  const std::vector<std::pair<QString, QString>> strings = {{"Comments", "Ruler ActiveX Control"},
                                                            {"FileDescription", "Ruler ActiveX Control"},
                                                            {"FileVersion", "1.00"},
                                                            {"InternalName", "Tickstrip"},
                                                            {"OriginalFilename", "Tickstrip.ocx"},
                                                            {"ProductName", "Tickstrip"},
                                                            {"ProductVersion", "1.00"},
                                                            {"OLESelfRegister", ""}};
  EXPECT_EQ(info.strings, strings);
}

// Calls readLibraryResource directly, since the resource helper would throw; a missing type-and-id
// pair yields an empty optional.
TEST(LibraryResourcesTest, AResourceTheLibraryDoesNotHoldIsNothing) {
  EXPECT_FALSE(readLibraryResource(tickstripPath(), QStringLiteral("BITMAP"), 1).has_value());
  EXPECT_FALSE(readLibraryResource(tickstripPath(), QStringLiteral("ICON"), 30000).has_value());
}

}  // namespace
