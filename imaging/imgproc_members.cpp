// The control's public interface for hosts that bind late: every member in
// interface order under its fixed dispatch identity. Properties are
// 0x68030000 + n, n counting down from BackColor (0x2F) to shapemaxheight
// (0x00); methods and functions are 0x60030000 + m, m counting up from
// Refresh (0x38) to givethicken (0x84), with gaps where the numbering passes
// the control's handlers. Each row reaches the same C++ member a caller in
// the program would call.
#include "imgproc.h"
#include "platform/core/error.h"

namespace imaging {

namespace {

using platform::DispId;
using platform::MemberBody;
using platform::MemberKind;
using platform::Parameter;
using platform::Variant;
using Args = const std::vector<Variant>;
using Type = platform::VariantType;

// Short names for the variant types the parameter lists use; kVariant, an empty optional, marks a
// parameter that takes any variant type.
constexpr Type kBool = Type::Boolean;
constexpr Type kInt16 = Type::Int16;
constexpr Type kInt32 = Type::Int32;
constexpr Type kSingle = Type::Single;
constexpr Type kDouble = Type::Double;
constexpr Type kString = Type::String;
constexpr Type kPicture = Type::Picture;
constexpr Type kFont = Type::Font;
constexpr std::optional<Type> kVariant = std::nullopt;

// The four parameter kinds: by value, by reference, and the optional form of each; the name is
// wrapped in QLatin1String for the platform calls.
Parameter in(const char* name, std::optional<Type> type) { return platform::byVal(QLatin1String(name), type); }
Parameter ref(const char* name, std::optional<Type> type) { return platform::byRef(QLatin1String(name), type); }
Parameter opt(const char* name, std::optional<Type> type) { return platform::optionalByVal(QLatin1String(name), type); }
Parameter optRef(const char* name, std::optional<Type> type) {
  return platform::optionalByRef(QLatin1String(name), type);
}

// By-value 16-bit parameters in the order given, so int16s({"X1", "Y1"}) puts X1 at argument 0.
std::vector<Parameter> int16s(std::initializer_list<const char*> names) {
  std::vector<Parameter> parameters;
  for (const char* name : names) parameters.push_back(in(name, kInt16));
  return parameters;
}

// Names the kernel parameters f11 up to f33 or f55 row by row, the order int16Values and
// squareKernel use: for side 3, f23 is argument 5 and lands in kernel cell (1, 2).
std::vector<Parameter> kernelOf(int side) {
  std::vector<Parameter> parameters;
  for (int row = 1; row <= side; ++row)
    for (int column = 1; column <= side; ++column)
      parameters.push_back(platform::byVal(QStringLiteral("f%1%2").arg(row).arg(column), kInt16));
  return parameters;
}

// The first N arguments, as 16-bit integers.
template <std::size_t N>
std::array<std::int16_t, N> int16Values(const Args& a) {
  // Zero-initialised, then filled from a[0] to a[N-1], each argument through toInt16.
  std::array<std::int16_t, N> values{};
  for (std::size_t i = 0; i < N; ++i) values[i] = a[i].toInt16();
  return values;
}

// Adds rows to one dispatch table, turning the small numbers n and m into full dispatch identities
// and wrapping getters and setters as member bodies.
class Rows {
 public:
  // The table is held by reference, so it must outlive the Rows object.
  explicit Rows(platform::DispatchTable& table) : table_(table) {}

  // get and let
  template <class Get, class Let>
  void property(int n, const char* name, Type type, Get get, Let let) {
    // A get row and a let row under one identity, told apart by their kind.
    readOnly(n, name, get);
    assign(n, name, MemberKind::PropertyLet, type, let);
  }
  // get and set: an object the control takes by reference
  template <class Get, class Set>
  void objectProperty(int n, const char* name, Type type, Get get, Set set) {
    // As property, but the assignment row is a PropertySet, the kind used when an object is
    // assigned by reference.
    readOnly(n, name, get);
    assign(n, name, MemberKind::PropertySet, type, set);
  }
  template <class Get>
  void readOnly(int n, const char* name, Get get) {
    // The getter takes no arguments; whatever it returns is wrapped in a Variant, so its C++
    // return type sets the variant the host receives.
    table_.add(
        {QLatin1String(name), propertyId(n), MemberKind::PropertyGet, {}, [get](Args&) { return Variant(get()); }});
  }
  template <class Apply>
  void assign(int n, const char* name, MemberKind kind, Type type, Apply apply) {
    // One by-value parameter named value of the given type; the body hands a[0] to apply and
    // returns an empty Variant, as an assignment has no result.
    table_.add({QLatin1String(name), propertyId(n), kind, {in("value", type)}, [apply](Args& a) {
                  apply(a[0]);
                  return Variant();
                }});
  }
  void method(int m, const char* name, std::vector<Parameter> parameters, MemberBody body) {
    // Methods take 0x60030000 + m as identity, so Refresh with m 0x38 becomes 0x60030038.
    table_.add({QLatin1String(name), 0x60030000 + m, MemberKind::Method, std::move(parameters), std::move(body)});
  }

 private:
  // For example BackColor, n 0x2F, gets 0x6803002F, and shapemaxheight, n 0, gets 0x68030000.
  static DispId propertyId(int n) { return 0x68030000 + n; }

  platform::DispatchTable& table_;
};

// A body for a method without result.
template <class Call>
MemberBody doing(Call call) {
  // Runs the call and returns an empty Variant, so the host gets no value back.
  return [call](Args& a) {
    call(a);
    return Variant();
  };
}

// Each lambda captures c by reference, so every row calls into the control passed here; properties
// and methods are interleaved so that rows are added in interface order.
void addForwardedMembers(Rows& rows, ImgProc& c) {
  // Colours cross the interface as 32-bit integers, read with toInt32 and handed to the Colour
  // setter.
  rows.property(
      0x2F, "BackColor", kInt32, [&c] { return c.BackColor(); },
      [&c](const Variant& v) { c.setBackColor(v.toInt32()); });
  rows.property(
      0x2E, "ForeColor", kInt32, [&c] { return c.ForeColor(); },
      [&c](const Variant& v) { c.setForeColor(v.toInt32()); });
  rows.property(
      0x2D, "Enabled", kBool, [&c] { return c.Enabled(); }, [&c](const Variant& v) { c.setEnabled(v.toBool()); });
  // Font is an object property: it gets a get row and a set row but no let row.
  rows.objectProperty(
      0x2C, "Font", kFont, [&c] { return c.Font(); }, [&c](const Variant& v) { c.setFont(v.toFont()); });
  rows.property(
      0x2B, "BorderStyle", kInt16, [&c] { return c.BorderStyle(); },
      [&c](const Variant& v) { c.setBorderStyle(v.toInt16()); });
  // Refresh and Cls take no parameters and return nothing, so doing wraps them.
  rows.method(0x38, "Refresh", {}, doing([&c](Args&) { c.Refresh(); }));
  rows.method(0x3E, "Cls", {}, doing([&c](Args&) { c.Cls(); }));
  rows.property(
      0x2A, "CurrentX", kSingle, [&c] { return c.CurrentX(); },
      [&c](const Variant& v) { c.setCurrentX(v.toSingle()); });
  rows.property(
      0x29, "CurrentY", kSingle, [&c] { return c.CurrentY(); },
      [&c](const Variant& v) { c.setCurrentY(v.toSingle()); });
  rows.property(
      0x28, "DrawMode", kInt16, [&c] { return c.DrawMode(); }, [&c](const Variant& v) { c.setDrawMode(v.toInt16()); });
  rows.property(
      0x27, "DrawStyle", kInt16, [&c] { return c.DrawStyle(); },
      [&c](const Variant& v) { c.setDrawStyle(v.toInt16()); });
  rows.property(
      0x26, "DrawWidth", kInt16, [&c] { return c.DrawWidth(); },
      [&c](const Variant& v) { c.setDrawWidth(v.toInt16()); });
  rows.property(
      0x25, "FillColor", kInt32, [&c] { return c.FillColor(); },
      [&c](const Variant& v) { c.setFillColor(v.toInt32()); });
  rows.property(
      0x24, "FillStyle", kInt16, [&c] { return c.FillStyle(); },
      [&c](const Variant& v) { c.setFillStyle(v.toInt16()); });
  // The Font* rows change the current font through the Font* members rather than assigning a new
  // Font.
  rows.property(
      0x23, "FontBold", kBool, [&c] { return c.FontBold(); }, [&c](const Variant& v) { c.setFontBold(v.toBool()); });
  rows.property(
      0x22, "FontItalic", kBool, [&c] { return c.FontItalic(); },
      [&c](const Variant& v) { c.setFontItalic(v.toBool()); });
  rows.property(
      0x21, "FontName", kString, [&c] { return c.FontName(); },
      [&c](const Variant& v) { c.setFontName(v.toString()); });
  rows.property(
      0x20, "FontSize", kSingle, [&c] { return c.FontSize(); },
      [&c](const Variant& v) { c.setFontSize(v.toSingle()); });
  rows.property(
      0x1F, "FontStrikethru", kBool, [&c] { return c.FontStrikethru(); },
      [&c](const Variant& v) { c.setFontStrikethru(v.toBool()); });
  rows.property(
      0x1E, "FontTransparent", kBool, [&c] { return c.FontTransparent(); },
      [&c](const Variant& v) { c.setFontTransparent(v.toBool()); });
  rows.property(
      0x1D, "FontUnderline", kBool, [&c] { return c.FontUnderline(); },
      [&c](const Variant& v) { c.setFontUnderline(v.toBool()); });
  // HasDC, hdc and image get only a get row; no assignment row is added under their identities.
  rows.readOnly(0x1C, "HasDC", [&c] { return c.HasDC(); });
  rows.readOnly(0x1B, "hdc", [&c] { return c.hdc(); });
  rows.readOnly(0x1A, "image", [&c] { return c.image(); });
  // The Flags argument is converted and passed, though Line takes it unnamed and draws without it.
  rows.method(0x3F, "Line",
              {in("Flags", kInt16), in("X1", kSingle), in("Y1", kSingle), in("X2", kSingle), in("Y2", kSingle),
               in("Color", kInt32)},
              doing([&c](Args& a) {
                c.Line(a[0].toInt16(), a[1].toSingle(), a[2].toSingle(), a[3].toSingle(), a[4].toSingle(),
                       a[5].toInt32());
              }));
  // Picture, X1 and Y1 are required; the seven optional parameters are variants turned by
  // optionalSingle, and Opcode by optionalInt32, into the std::optional arguments PaintPicture
  // takes.
  rows.method(0x41, "PaintPicture",
              {in("Picture", kPicture), in("X1", kSingle), in("Y1", kSingle), opt("Width1", kVariant),
               opt("Height1", kVariant), opt("X2", kVariant), opt("Y2", kVariant), opt("Width2", kVariant),
               opt("Height2", kVariant), opt("Opcode", kVariant)},
              doing([&c](Args& a) {
                using platform::optionalSingle;
                c.PaintPicture(a[0].toPicture(), a[1].toSingle(), a[2].toSingle(), optionalSingle(a[3]),
                               optionalSingle(a[4]), optionalSingle(a[5]), optionalSingle(a[6]), optionalSingle(a[7]),
                               optionalSingle(a[8]), platform::optionalInt32(a[9]));
              }));
  // Picture gets three rows under 0x19: get, set, and a let that also calls setPicture, so a host
  // may assign a picture with or without an object assignment.
  rows.objectProperty(
      0x19, "Picture", kPicture, [&c] { return c.Picture(); }, [&c](const Variant& v) { c.setPicture(v.toPicture()); });
  rows.assign(0x19, "Picture", MemberKind::PropertyLet, kPicture,
              [&c](const Variant& v) { c.setPicture(v.toPicture()); });
}

// PointI, PointS, PSetS_ and PSetI_ declare their coordinates by reference, while Point,
// PointFAST, PSet_ and PSetFAST_ take them by value; every PSet row takes Color by reference.
void addPixelMembers(Rows& rows, ImgProc& c) {
  rows.method(0x42, "PointI", {ref("X", kInt16), ref("Y", kInt16)},
              [&c](Args& a) { return Variant(c.PointI(a[0].toInt16(), a[1].toInt16())); });
  rows.method(0x43, "PointS", {ref("X", kSingle), ref("Y", kSingle)},
              [&c](Args& a) { return Variant(c.PointS(a[0].toSingle(), a[1].toSingle())); });
  rows.method(0x44, "Point", {in("X", kSingle), in("Y", kSingle)},
              [&c](Args& a) { return Variant(c.Point(a[0].toSingle(), a[1].toSingle())); });
  rows.method(0x45, "PointFAST", {in("X", kSingle), in("Y", kSingle)},
              [&c](Args& a) { return Variant(c.PointFAST(a[0].toSingle(), a[1].toSingle())); });
  rows.method(0x46, "PSetS_", {ref("X", kSingle), ref("Y", kSingle), ref("Color", kInt32)},
              doing([&c](Args& a) { c.PSetS_(a[0].toSingle(), a[1].toSingle(), a[2].toInt32()); }));
  rows.method(0x47, "PSetI_", {ref("X", kInt16), ref("Y", kInt16), ref("Color", kInt32)},
              doing([&c](Args& a) { c.PSetI_(a[0].toInt16(), a[1].toInt16(), a[2].toInt32()); }));
  rows.method(0x48, "PSet_", {in("X", kInt16), in("Y", kInt16), ref("Color", kInt32)},
              doing([&c](Args& a) { c.PSet_(a[0].toInt16(), a[1].toInt16(), a[2].toInt32()); }));
  rows.method(0x49, "PSetFAST_", {in("X", kInt16), in("Y", kInt16), ref("Color", kInt32)},
              doing([&c](Args& a) { c.PSetFAST_(a[0].toInt16(), a[1].toInt16(), a[2].toInt32()); }));
}

void addScaleAndSettingMembers(Rows& rows, ImgProc& c) {
  // All four corners are optional by-reference variants, each turned by optionalSingle into the
  // std::optional<float> that Scale_ takes.
  rows.method(0x4A, "Scale_",
              {optRef("X1", kVariant), optRef("Y1", kVariant), optRef("X2", kVariant), optRef("Y2", kVariant)},
              doing([&c](Args& a) {
                using platform::optionalSingle;
                c.Scale_(optionalSingle(a[0]), optionalSingle(a[1]), optionalSingle(a[2]), optionalSingle(a[3]));
              }));
  rows.property(
      0x18, "ScaleHeight", kSingle, [&c] { return c.ScaleHeight(); },
      [&c](const Variant& v) { c.setScaleHeight(v.toSingle()); });
  rows.property(
      0x17, "ScaleWidth", kSingle, [&c] { return c.ScaleWidth(); },
      [&c](const Variant& v) { c.setScaleWidth(v.toSingle()); });
  rows.property(
      0x16, "ScaleLeft", kSingle, [&c] { return c.ScaleLeft(); },
      [&c](const Variant& v) { c.setScaleLeft(v.toSingle()); });
  rows.property(
      0x15, "ScaleMode", kInt16, [&c] { return c.ScaleMode(); },
      [&c](const Variant& v) { c.setScaleMode(v.toInt16()); });
  rows.property(
      0x14, "Align", kInt16, [&c] { return c.Align(); }, [&c](const Variant& v) { c.setAlign(v.toInt16()); });
  rows.property(
      0x13, "Appearance", kInt16, [&c] { return c.Appearance(); },
      [&c](const Variant& v) { c.setAppearance(v.toInt16()); });
  rows.property(
      0x12, "AutoRedraw", kBool, [&c] { return c.AutoRedraw(); },
      [&c](const Variant& v) { c.setAutoRedraw(v.toBool()); });
  rows.property(
      0x11, "CausesValidation", kBool, [&c] { return c.CausesValidation(); },
      [&c](const Variant& v) { c.setCausesValidation(v.toBool()); });
  // hWnd is read-only, like HasDC and hdc.
  rows.readOnly(0x10, "hWnd", [&c] { return c.hWnd(); });
  rows.property(
      0x0F, "LinkItem", kString, [&c] { return c.LinkItem(); },
      [&c](const Variant& v) { c.setLinkItem(v.toString()); });
  rows.property(
      0x0E, "LinkMode", kInt16, [&c] { return c.LinkMode(); }, [&c](const Variant& v) { c.setLinkMode(v.toInt16()); });
  // Each of the three link rows calls a member that always raises InvalidCall, so calling them
  // through the table ends in that error.
  rows.method(0x4B, "LinkPoke", {}, doing([&c](Args&) { c.LinkPoke(); }));
  rows.method(0x4C, "LinkRequest", {}, doing([&c](Args&) { c.LinkRequest(); }));
  rows.method(0x4D, "LinkSend", {}, doing([&c](Args&) { c.LinkSend(); }));
  rows.property(
      0x0D, "LinkTimeout", kInt16, [&c] { return c.LinkTimeout(); },
      [&c](const Variant& v) { c.setLinkTimeout(v.toInt16()); });
  rows.property(
      0x0C, "LinkTopic", kString, [&c] { return c.LinkTopic(); },
      [&c](const Variant& v) { c.setLinkTopic(v.toString()); });
  // MouseIcon, like Font, is an object property with only get and set rows.
  rows.objectProperty(
      0x0B, "MouseIcon", kPicture, [&c] { return c.MouseIcon(); },
      [&c](const Variant& v) { c.setMouseIcon(v.toPicture()); });
  rows.property(
      0x0A, "MousePointer", kInt16, [&c] { return c.MousePointer(); },
      [&c](const Variant& v) { c.setMousePointer(v.toInt16()); });
  rows.method(0x4F, "OLEDrag", {}, doing([&c](Args&) { c.OLEDrag(); }));
  rows.property(
      0x09, "OLEDragMode", kInt16, [&c] { return c.OLEDragMode(); },
      [&c](const Variant& v) { c.setOLEDragMode(v.toInt16()); });
  rows.property(
      0x08, "OLEDropMode", kInt16, [&c] { return c.OLEDropMode(); },
      [&c](const Variant& v) { c.setOLEDropMode(v.toInt16()); });
  rows.property(
      0x07, "RightToLeft", kBool, [&c] { return c.RightToLeft(); },
      [&c](const Variant& v) { c.setRightToLeft(v.toBool()); });
  // Width is required; FromScale and ToScale are untyped optional variants converted by
  // optionalInt16.
  rows.method(0x55, "ScaleX", {in("Width", kSingle), opt("FromScale", kVariant), opt("ToScale", kVariant)},
              [&c](Args& a) {
                return Variant(c.ScaleX(a[0].toSingle(), platform::optionalInt16(a[1]), platform::optionalInt16(a[2])));
              });
  // Same shape as ScaleX; the first parameter is named height.
  rows.method(0x56, "ScaleY", {in("height", kSingle), opt("FromScale", kVariant), opt("ToScale", kVariant)},
              [&c](Args& a) {
                return Variant(c.ScaleY(a[0].toSingle(), platform::optionalInt16(a[1]), platform::optionalInt16(a[2])));
              });
  rows.method(0x57, "TextHeight", {in("Str", kString)},
              [&c](Args& a) { return Variant(c.TextHeight(a[0].toString())); });
  // Both text rows take one required string and return the measurement in a Variant.
  rows.method(0x58, "TextWidth", {in("Str", kString)}, [&c](Args& a) { return Variant(c.TextWidth(a[0].toString())); });
  rows.property(
      0x06, "ToolTipText", kString, [&c] { return c.ToolTipText(); },
      [&c](const Variant& v) { c.setToolTipText(v.toString()); });
  // The last six properties, n 5 down to 0, close the property numbering at shapemaxheight.
  rows.property(
      0x05, "picheight", kInt32, [&c] { return c.picheight(); },
      [&c](const Variant& v) { c.setPicheight(v.toInt32()); });
  rows.property(
      0x04, "picwidth", kInt32, [&c] { return c.picwidth(); }, [&c](const Variant& v) { c.setPicwidth(v.toInt32()); });
  rows.property(
      0x03, "picbackcolor", kInt32, [&c] { return c.picbackcolor(); },
      [&c](const Variant& v) { c.setPicbackcolor(v.toInt32()); });
  rows.property(
      0x02, "enableshape", kBool, [&c] { return c.enableshape(); },
      [&c](const Variant& v) { c.setEnableshape(v.toBool()); });
  rows.property(
      0x01, "shapemaxwidth", kInt16, [&c] { return c.shapemaxwidth(); },
      [&c](const Variant& v) { c.setShapemaxwidth(v.toInt16()); });
  rows.property(
      0x00, "shapemaxheight", kInt16, [&c] { return c.shapemaxheight(); },
      [&c](const Variant& v) { c.setShapemaxheight(v.toInt16()); });
}

// The image members.
void addImageMembers(Rows& rows, ImgProc& c) {
  // One parameter list for the five circle members of the same shape; rows.method takes the vector
  // by value, so each row gets its own copy.
  const std::vector<Parameter> circle{in("X", kSingle), in("Y", kSingle), in("radius", kSingle)};
  using CircleMember = void (ImgProc::*)(float, float, float);
  // Identity, name and member pointer for each circle row; all five members share the signature
  // (float, float, float).
  const struct {
    int m;
    const char* name;
    CircleMember member;
  } circles[] = {{0x5C, "Circle1_", &ImgProc::Circle1_},
                 {0x5D, "circleRED", &ImgProc::circleRED},
                 {0x5E, "circleGREEN", &ImgProc::circleGREEN},
                 {0x5F, "circleBLUE", &ImgProc::circleBLUE},
                 {0x60, "circleBLACK", &ImgProc::circleBLACK}};
  // The member pointer is captured by value through an init-capture, so each row keeps its own
  // pointer after the loop variable is gone; c.*member then calls it on the control.
  for (const auto& row : circles)
    rows.method(row.m, row.name, circle, doing([&c, member = row.member](Args& a) {
                  (c.*member)(a[0].toSingle(), a[1].toSingle(), a[2].toSingle());
                }));
  // Omitted arguments get their defaults here, before Circle_ is called: Color -1, StartPos 0,
  // EndPos 0 and Aspect 1.
  rows.method(0x61, "Circle_",
              {in("X", kSingle), in("Y", kSingle), in("radius", kSingle), opt("Color", kInt32),
               opt("StartPos", kSingle), opt("EndPos", kSingle), opt("Aspect", kSingle)},
              doing([&c](Args& a) {
                using platform::optionalSingle;
                c.Circle_(a[0].toSingle(), a[1].toSingle(), a[2].toSingle(), platform::optionalInt32(a[3]).value_or(-1),
                          optionalSingle(a[4]).value_or(0), optionalSingle(a[5]).value_or(0),
                          optionalSingle(a[6]).value_or(1));
              }));
  // w and h are declared by reference but read as 16-bit values.
  rows.method(0x62, "setwh", {ref("w", kInt16), ref("h", kInt16)},
              doing([&c](Args& a) { c.setwh(a[0].toInt16(), a[1].toInt16()); }));
  rows.method(0x63, "thin", {}, doing([&c](Args&) { c.thin(); }));
  // An omitted threshold becomes 200.
  rows.method(0x64, "colnorm3", {opt("threshold", kInt16)},
              doing([&c](Args& a) { c.colnorm3(platform::optionalInt16(a[0]).value_or(200)); }));
  // The three scalesign rows each take one required Double factor.
  rows.method(0x65, "scalesign", {in("scalefactor", kDouble)}, doing([&c](Args& a) { c.scalesign(a[0].toDouble()); }));
  rows.method(0x66, "scalesignwidth", {in("scalefactor", kDouble)},
              doing([&c](Args& a) { c.scalesignwidth(a[0].toDouble()); }));
  rows.method(0x67, "scalesignheight", {in("scalefactor", kDouble)},
              doing([&c](Args& a) { c.scalesignheight(a[0].toDouble()); }));
  // takeimage is passed on as std::optional<bool> through optionalBool, here and in every filter
  // row, while an omitted r, g or b becomes 0.
  rows.method(0x68, "iscolorpresent", {opt("takeimage", kBool), opt("r", kInt16), opt("g", kInt16), opt("b", kInt16)},
              [&c](Args& a) {
                using platform::optionalInt16;
                return Variant(c.iscolorpresent(platform::optionalBool(a[0]), optionalInt16(a[1]).value_or(0),
                                                optionalInt16(a[2]).value_or(0), optionalInt16(a[3]).value_or(0)));
              });
  rows.method(0x69, "selviewport", {}, doing([&c](Args&) { c.selviewport(); }));
  // getselpart returns nothing to the host, while getselpartIMAGE wraps its result in a Variant.
  rows.method(0x6A, "getselpart", {opt("takeimage", kBool)},
              doing([&c](Args& a) { c.getselpart(platform::optionalBool(a[0])); }));
  rows.method(0x6B, "getselpartIMAGE", {opt("takeimage", kBool)},
              [&c](Args& a) { return Variant(c.getselpartIMAGE(platform::optionalBool(a[0]))); });
  rows.method(0x6C, "crop",
              {in("X", kInt16), in("Y", kInt16), in("w", kInt16), in("h", kInt16), opt("takeimage", kBool)},
              doing([&c](Args& a) {
                // crop takes position and size as required 16-bit values and takeimage as an
                // optional.
                c.crop(a[0].toInt16(), a[1].toInt16(), a[2].toInt16(), a[3].toInt16(), platform::optionalBool(a[4]));
              }));
  // Shared by filtercust3 and filtercust5: a 16-bit array by reference, then four optional
  // settings.
  const auto kernelFilter =
      std::vector<Parameter>{ref("filter", Type::Int16Array), opt("filternorm", kInt16), opt("filterbias", kInt16),
                             opt("takeimage", kBool), opt("takeabs", kBool)};
  rows.method(0x6D, "filtercust3", kernelFilter, doing([&c](Args& a) {
                // The default norm is the number of kernel cells, 9 for 3 by 3 and 25 for 5 by 5;
                // bias defaults to 0 and takeabs to false.
                c.filtercust3(a[0].toInt16Array(), platform::optionalInt16(a[1]).value_or(9),
                              platform::optionalInt16(a[2]).value_or(0), platform::optionalBool(a[3]),
                              platform::optionalBool(a[4]).value_or(false));
              }));
  rows.method(0x6E, "filtercust5", kernelFilter, doing([&c](Args& a) {
                c.filtercust5(a[0].toInt16Array(), platform::optionalInt16(a[1]).value_or(25),
                              platform::optionalInt16(a[2]).value_or(0), platform::optionalBool(a[3]),
                              platform::optionalBool(a[4]).value_or(false));
              }));
  // Shared by the two median rows, which also share their defaults: bias 0 and takeabs false.
  const auto rankFilter =
      std::vector<Parameter>{opt("filterbias", kInt16), opt("takeimage", kBool), opt("takeabs", kBool)};
  rows.method(0x6F, "filtermedian", rankFilter, doing([&c](Args& a) {
                c.filtermedian(platform::optionalInt16(a[0]).value_or(0), platform::optionalBool(a[1]),
                               platform::optionalBool(a[2]).value_or(false));
              }));
  rows.method(0x70, "filtermedianKC", rankFilter, doing([&c](Args& a) {
                c.filtermedianKC(platform::optionalInt16(a[0]).value_or(0), platform::optionalBool(a[1]),
                                 platform::optionalBool(a[2]).value_or(false));
              }));
  rows.method(0x71, "filterdiffuse", {opt("rndinto", kInt16), opt("rndminus", kInt16), opt("takeimage", kBool)},
              doing([&c](Args& a) {
                // Defaults: rndinto 4, rndminus 2.
                c.filterdiffuse(platform::optionalInt16(a[0]).value_or(4), platform::optionalInt16(a[1]).value_or(2),
                                platform::optionalBool(a[2]));
              }));
  rows.method(0x72, "filteremboss", {opt("filterbias", kInt16), opt("takeimage", kBool)}, doing([&c](Args& a) {
                // An omitted filterbias becomes 128.
                c.filteremboss(platform::optionalInt16(a[0]).value_or(128), platform::optionalBool(a[1]));
              }));
  rows.method(0x73, "filterpixelize",
              {opt("rndplus", kInt16), opt("rndminus", kInt16), opt("intoradius", kInt16), opt("minradius", kInt16),
               opt("takeimage", kBool)},
              doing([&c](Args& a) {
                // Defaults in parameter order: rndplus 4, rndminus 2, intoradius 3, minradius 2.
                c.filterpixelize(platform::optionalInt16(a[0]).value_or(4), platform::optionalInt16(a[1]).value_or(2),
                                 platform::optionalInt16(a[2]).value_or(3), platform::optionalInt16(a[3]).value_or(2),
                                 platform::optionalBool(a[4]));
              }));
  rows.method(0x74, "filtersharpen", {opt("takeimage", kBool)},
              doing([&c](Args& a) { c.filtersharpen(platform::optionalBool(a[0])); }));
  rows.method(0x75, "filtersmooth", {opt("takeimage", kBool)},
              doing([&c](Args& a) { c.filtersmooth(platform::optionalBool(a[0])); }));
  rows.method(0x76, "filtersolarize", {opt("ll", kInt16), opt("ul", kInt16), opt("takeimage", kBool)},
              doing([&c](Args& a) {
                // Defaults: ll 128 and ul 255.
                c.filtersolarize(platform::optionalInt16(a[0]).value_or(128),
                                 platform::optionalInt16(a[1]).value_or(255), platform::optionalBool(a[2]));
              }));
  // A static member, so the body captures no control; int16Values<9> reads f11 to f33 in
  // kernelOf's order.
  rows.method(0x77, "filtcreatecust3", kernelOf(3),
              [](Args& a) { return Variant(ImgProc::filtcreatecust3(int16Values<9>(a))); });
  rows.method(0x78, "filtcreatecust5", kernelOf(5),
              [](Args& a) { return Variant(ImgProc::filtcreatecust5(int16Values<25>(a))); });
  // Static and capture-free; giveslope raises when X1 equals X2, so that error reaches the host
  // from this row.
  rows.method(0x79, "giveslope", int16s({"X1", "Y1", "X2", "Y2"}), [](Args& a) {
    return Variant(ImgProc::giveslope(a[0].toInt16(), a[1].toInt16(), a[2].toInt16(), a[3].toInt16()));
  });
  rows.method(0x7A, "giveslopeangle", {in("slope", kDouble), opt("DorR", kBool)}, [](Args& a) {
    // DorR defaults to true, so an omitted flag gives the angle in degrees; false gives radians.
    return Variant(ImgProc::giveslopeangle(a[0].toDouble(), platform::optionalBool(a[1]).value_or(true)));
  });
  rows.method(0x7B, "About", {}, doing([&c](Args&) { c.About(); }));
  // giveintensity is static and needs only the three components; giveintensityXY needs the control
  // to read a pixel.
  rows.method(0x7C, "giveintensity", int16s({"red", "green", "blue"}),
              [](Args& a) { return Variant(ImgProc::giveintensity(a[0].toInt16(), a[1].toInt16(), a[2].toInt16())); });
  rows.method(0x7D, "giveintensityXY", int16s({"X", "Y"}),
              [&c](Args& a) { return Variant(c.giveintensityXY(a[0].toInt16(), a[1].toInt16())); });
  rows.method(0x7E, "nofpixel", {in("red", kInt16), in("green", kInt16), in("blue", kInt16), opt("useold", kBool)},
              [&c](Args& a) {
                // useold defaults to false, so an omitted flag rescans the picture instead of
                // reading the pixel cache.
                return Variant(c.nofpixel(a[0].toInt16(), a[1].toInt16(), a[2].toInt16(),
                                          platform::optionalBool(a[3]).value_or(false)));
              });
  rows.method(0x7F, "nofpixelinrange", int16s({"lred", "lgreen", "lblue", "ured", "ugreen", "ublue"}), [&c](Args& a) {
    return Variant(c.nofpixelinrange(a[0].toInt16(), a[1].toInt16(), a[2].toInt16(), a[3].toInt16(), a[4].toInt16(),
                                     a[5].toInt16()));
  });
  // nopixall returns std::array<int32_t, 11>; the host receives a one-dimensional platform::Array
  // instead, copied element by element.
  rows.method(0x80, "nopixall", {}, [&c](Args&) {
    const std::array<std::int32_t, 11> counts = c.nopixall();
    // Bounds {0, 10} give eleven elements, one for each count in the returned array.
    platform::Array<std::int32_t> result({{0, 10}});
    for (int k = 0; k <= 10; ++k) result.set({k}, counts[k]);
    return Variant(result);
  });
  rows.method(0x81, "copypart",
              {in("X", kInt16), in("Y", kInt16), in("w", kInt16), in("h", kInt16), opt("takeimage", kBool)},
              [&c](Args& a) {
                // copypart returns its result in a Variant, unlike crop, which returns nothing to
                // the host.
                return Variant(c.copypart(a[0].toInt16(), a[1].toInt16(), a[2].toInt16(), a[3].toInt16(),
                                          platform::optionalBool(a[4])));
              });
  rows.method(0x82, "givesegments",
              {opt("takeimage", kBool), opt("threshold1", kDouble), opt("threshold2", kDouble), opt("radius", kInt16),
               opt("r", kInt16), opt("g", kInt16), opt("b", kInt16)},
              [&c](Args& a) {
                using platform::optionalDouble;
                using platform::optionalInt16;
                // Defaults: both thresholds 0.5, radius 8, and r, g and b 0.
                return Variant(c.givesegments(platform::optionalBool(a[0]), optionalDouble(a[1]).value_or(0.5),
                                              optionalDouble(a[2]).value_or(0.5), optionalInt16(a[3]).value_or(8),
                                              optionalInt16(a[4]).value_or(0), optionalInt16(a[5]).value_or(0),
                                              optionalInt16(a[6]).value_or(0)));
              });
  rows.method(0x83, "givecheckpattern",
              {opt("takeimage", kBool), opt("r1", kInt16), opt("r2", kInt16), opt("r3", kInt16), opt("r4", kInt16),
               opt("margin", kInt16)},
              [&c](Args& a) {
                using platform::optionalInt16;
                // Defaults: r1 16, r2 10, r3 6, r4 3, margin 20.
                return Variant(c.givecheckpattern(platform::optionalBool(a[0]), optionalInt16(a[1]).value_or(16),
                                                  optionalInt16(a[2]).value_or(10), optionalInt16(a[3]).value_or(6),
                                                  optionalInt16(a[4]).value_or(3), optionalInt16(a[5]).value_or(20)));
              });
  rows.method(0x84, "givethicken", {opt("takeimage", kBool), opt("radius", kInt16), opt("margin", kInt16)},
              [&c](Args& a) {
                using platform::optionalInt16;
                // Defaults: radius 3, margin 20.
                return Variant(c.givethicken(platform::optionalBool(a[0]), optionalInt16(a[1]).value_or(3),
                                             optionalInt16(a[2]).value_or(20)));
              });
}

}  // namespace

// Builds the dispatch table on the first call and returns the same table afterwards; the four add
// functions run in interface order, so the rows come out in that order.
const platform::DispatchTable& ImgProc::members() {
  if (!members_) {
    members_ = std::make_unique<platform::DispatchTable>();
    // Rows only holds a reference to the table members_ owns, and is used just while the table is
    // filled.
    Rows rows(*members_);
    // Each add function binds its rows to *this, the control whose members() built the table.
    addForwardedMembers(rows, *this);
    addPixelMembers(rows, *this);
    addScaleAndSettingMembers(rows, *this);
    addImageMembers(rows, *this);
  }
  return *members_;
}

}  // namespace imaging
