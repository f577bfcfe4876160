// The control's own properties and the three handlers by which the host
// keeps the control's settings in its property bag.
#include "imgproc.h"

namespace imaging {

using platform::Colour;
using platform::Variant;

// ---------------------------------------------------------------- own properties

Colour ImgProc::picbackcolor() const { return picture1_.backColor(); }

// The colour goes straight to the working picture box, the same box picbackcolor reads, so a read
// right after this call returns whatever that box holds.
void ImgProc::setPicbackcolor(Colour colour) {
  picture1_.setBackColor(colour);
  // The name given to notify is the key under which this colour is stored. Reading the bag sets
  // the box directly, so reading sends no notice.
  notify(QStringLiteral("picbackcolor"));
}

// The marker's own setting: the control may lie in a hidden frame.
bool ImgProc::enableshape() const { return !shape1_->isHidden(); }

// setVisible(true) clears the flag that enableshape tests, so the value set here is the value read
// back, whether or not the marker is on screen.
void ImgProc::setEnableshape(bool value) {
  shape1_->setVisible(value);
  notify(QStringLiteral("enableshape"));
}

// Holds the last value set or read. It is 480 after UserControl_InitProperties, or when the bag
// has no "shapemaxwidth" key.
std::int16_t ImgProc::shapemaxwidth() const { return shapemaxwidth_; }

// The width is stored as given, with no check of its range. Any value a std::int16_t can hold,
// including a negative one, is kept.
void ImgProc::setShapemaxwidth(std::int16_t value) {
  shapemaxwidth_ = value;
  notify(QStringLiteral("shapemaxwidth"));
}

std::int16_t ImgProc::shapemaxheight() const { return shapemaxheight_; }

// Like the width, the height is kept as given. Reading the bag writes the field directly and sends
// no notice.
void ImgProc::setShapemaxheight(std::int16_t value) {
  shapemaxheight_ = value;
  notify(QStringLiteral("shapemaxheight"));
}

// ---------------------------------------------------------------- persistence

// One stored setting: its key, its defaults for reading and for writing,
// where reading puts it and where writing takes it from (the same place).
struct ImgProc::PersistedProperty {
  // The name used in the property bag. For the control's own properties it is also the name passed
  // to notify.
  const char* key;
  // What apply receives when the bag holds nothing under the key. For example, "FontName" gets
  // "ARIAL" and "FontSize" gets 8.0.
  Variant readingDefault;
  // Passed to writeProperty together with the current value. For "FontName" and "FontSize" it
  // differs from the reading default: "" against "ARIAL", and 0.0 against 8.0.
  Variant writingDefault;
  // Takes a value read from the bag and stores it. For most entries it writes into a constituent
  // directly, not through the control's own setters.
  std::function<void(const Variant&)> apply;
  // Called once for each entry on every write, in table order, and gives the value that is stored
  // under the key.
  std::function<Variant()> current;
};

// When ambientFont holds no callable, a default-constructed Font is returned instead, so the
// "Font" entry always has both of its defaults.
platform::Font ImgProc::hostFont() const { return ambientFont ? ambientFont().clone() : platform::Font(); }

// The settings in the order they are read and written. The order matters:
// the font before the font keys that refine it, the picture (which sizes the
// working picture) before the scale and size keys, the scale mode after the
// scale values that would switch to a user scale, the size last. Only
// "Picture" and "MouseIcon" go through the control's own properties and so
// send notices; everything else is put straight into its constituent.
std::vector<ImgProc::PersistedProperty> ImgProc::persistedProperties() {
  using platform::kButtonFace;
  using platform::kButtonText;
  // The host font is fetched once each time the table is built, and both "Font" defaults share it.
  // The table is rebuilt on every read and every write, so each one uses the host font of that
  // moment.
  const platform::Font ambient = hostFont();
  // Most of the lambdas below capture this alias of picture1_, the working picture box.
  platform::PictureBox& p1 = picture1_;
  // "BackColor" is read from and written to picture2_, while "picbackcolor" uses picture1_, so the
  // two keys store the colours of two different boxes. "Enabled" goes to the widget itself through
  // QWidget::setEnabled.
  return {
      {"BackColor", kButtonFace, kButtonFace, [this](const Variant& v) { picture2_.setBackColor(v.toInt32()); },
       [this] { return Variant(picture2_.backColor()); }},
      {"ForeColor", kButtonText, kButtonText, [&p1](const Variant& v) { p1.setForeColor(v.toInt32()); },
       [&p1] { return Variant(p1.foreColor()); }},
      {"Enabled", true, true, [this](const Variant& v) { QWidget::setEnabled(v.toBool()); },
       [this] { return Variant(Enabled()); }},
      {"Font", ambient, ambient, [&p1](const Variant& v) { p1.setFont(v.toFont()); },
       [&p1] { return Variant(p1.font()); }},
      {"BorderStyle", std::int16_t{0}, std::int16_t{0}, [&p1](const Variant& v) { p1.setBorderStyle(v.toInt16()); },
       [&p1] { return Variant(p1.borderStyle()); }},
      {"CurrentX", 0.0f, 0.0f, [&p1](const Variant& v) { p1.setCurrentX(v.toSingle()); },
       [&p1] { return Variant(p1.currentX()); }},
      {"CurrentY", 0.0f, 0.0f, [&p1](const Variant& v) { p1.setCurrentY(v.toSingle()); },
       [&p1] { return Variant(p1.currentY()); }},
      {"DrawMode", std::int16_t{13}, std::int16_t{13}, [&p1](const Variant& v) { p1.setDrawMode(v.toInt16()); },
       [&p1] { return Variant(p1.drawMode()); }},
      {"DrawStyle", std::int16_t{0}, std::int16_t{0}, [&p1](const Variant& v) { p1.setDrawStyle(v.toInt16()); },
       [&p1] { return Variant(p1.drawStyle()); }},
      {"DrawWidth", std::int16_t{1}, std::int16_t{1}, [&p1](const Variant& v) { p1.setDrawWidth(v.toInt16()); },
       [&p1] { return Variant(p1.drawWidth()); }},
      {"FillColor", Colour{0}, Colour{0}, [&p1](const Variant& v) { p1.setFillColor(v.toInt32()); },
       [&p1] { return Variant(p1.fillColor()); }},
      {"FillStyle", std::int16_t{1}, std::int16_t{1}, [&p1](const Variant& v) { p1.setFillStyle(v.toInt16()); },
       [&p1] { return Variant(p1.fillStyle()); }},
      {"FontBold", false, false, [&p1](const Variant& v) { p1.font().setBold(v.toBool()); },
       [&p1] { return Variant(p1.font().bold()); }},
      {"FontItalic", false, false, [&p1](const Variant& v) { p1.font().setItalic(v.toBool()); },
       [&p1] { return Variant(p1.font().italic()); }},
      // Written against values no font has, so the name and size are always
      // stored.
      {"FontName", "ARIAL", "", [&p1](const Variant& v) { p1.font().setName(v.toString()); },
       [&p1] { return Variant(p1.font().name()); }},
      {"FontSize", 8.0f, 0.0f, [&p1](const Variant& v) { p1.font().setSize(v.toSingle()); },
       [&p1] { return Variant(p1.font().size()); }},
      {"FontStrikethru", false, false, [&p1](const Variant& v) { p1.font().setStrikethru(v.toBool()); },
       [&p1] { return Variant(p1.font().strikethru()); }},
      {"FontTransparent", true, true, [&p1](const Variant& v) { p1.setFontTransparent(v.toBool()); },
       [&p1] { return Variant(p1.fontTransparent()); }},
      {"FontUnderline", false, false, [&p1](const Variant& v) { p1.font().setUnderline(v.toBool()); },
       [&p1] { return Variant(p1.font().underline()); }},
      {"Picture", platform::Picture(), platform::Picture(), [this](const Variant& v) { setPicture(v.toPicture()); },
       [this] { return Variant(Picture()); }},
      {"ScaleHeight", 107.0f, 107.0f, [&p1](const Variant& v) { p1.setScaleHeight(v.toSingle()); },
       [&p1] { return Variant(p1.scaleHeight()); }},
      {"ScaleWidth", 107.0f, 107.0f, [&p1](const Variant& v) { p1.setScaleWidth(v.toSingle()); },
       [&p1] { return Variant(p1.scaleWidth()); }},
      {"ScaleLeft", 0.0f, 0.0f, [&p1](const Variant& v) { p1.setScaleLeft(v.toSingle()); },
       [&p1] { return Variant(p1.scaleLeft()); }},
      {"ScaleMode", std::int16_t{3}, std::int16_t{3}, [&p1](const Variant& v) { p1.setScaleMode(v.toInt16()); },
       [&p1] { return Variant(p1.scaleMode()); }},
      {"Align", std::int16_t{0}, std::int16_t{0}, [&p1](const Variant& v) { p1.setAlign(v.toInt16()); },
       [&p1] { return Variant(p1.align()); }},
      {"Appearance", std::int16_t{1}, std::int16_t{1}, [&p1](const Variant& v) { p1.setAppearance(v.toInt16()); },
       [&p1] { return Variant(p1.appearance()); }},
      {"AutoRedraw", false, false, [&p1](const Variant& v) { p1.setAutoRedraw(v.toBool()); },
       [&p1] { return Variant(p1.autoRedraw()); }},
      {"CausesValidation", true, true, [&p1](const Variant& v) { p1.setCausesValidation(v.toBool()); },
       [&p1] { return Variant(p1.causesValidation()); }},
      {"LinkItem", "", "", [&p1](const Variant& v) { p1.setLinkItem(v.toString()); },
       [&p1] { return Variant(p1.linkItem()); }},
      {"LinkMode", std::int16_t{0}, std::int16_t{0}, [&p1](const Variant& v) { p1.setLinkMode(v.toInt16()); },
       [&p1] { return Variant(p1.linkMode()); }},
      {"LinkTimeout", std::int16_t{50}, std::int16_t{50}, [&p1](const Variant& v) { p1.setLinkTimeout(v.toInt16()); },
       [&p1] { return Variant(p1.linkTimeout()); }},
      {"LinkTopic", "", "", [&p1](const Variant& v) { p1.setLinkTopic(v.toString()); },
       [&p1] { return Variant(p1.linkTopic()); }},
      {"MouseIcon", platform::Picture(), platform::Picture(), [this](const Variant& v) { setMouseIcon(v.toPicture()); },
       [this] { return Variant(MouseIcon()); }},
      {"MousePointer", std::int16_t{0}, std::int16_t{0}, [&p1](const Variant& v) { p1.setMousePointer(v.toInt16()); },
       [&p1] { return Variant(p1.mousePointer()); }},
      {"OLEDragMode", std::int16_t{0}, std::int16_t{0}, [&p1](const Variant& v) { p1.setOleDragMode(v.toInt16()); },
       [&p1] { return Variant(p1.oleDragMode()); }},
      {"OLEDropMode", std::int16_t{0}, std::int16_t{0}, [&p1](const Variant& v) { p1.setOleDropMode(v.toInt16()); },
       [&p1] { return Variant(p1.oleDropMode()); }},
      {"RightToLeft", false, false, [&p1](const Variant& v) { p1.setRightToLeft(v.toBool()); },
       [&p1] { return Variant(p1.rightToLeft()); }},
      {"ToolTipText", "", "", [&p1](const Variant& v) { p1.setToolTipText(v.toString()); },
       [&p1] { return Variant(p1.toolTipText()); }},
      {"picheight", 0.0f, 0.0f, [&p1](const Variant& v) { p1.setHeight(v.toSingle()); },
       [&p1] { return Variant(p1.height()); }},
      {"picwidth", 0.0f, 0.0f, [&p1](const Variant& v) { p1.setWidth(v.toSingle()); },
       [&p1] { return Variant(p1.width()); }},
      {"picbackcolor", kButtonFace, kButtonFace, [&p1](const Variant& v) { p1.setBackColor(v.toInt32()); },
       [&p1] { return Variant(p1.backColor()); }},
      {"enableshape", false, false, [this](const Variant& v) { shape1_->setVisible(v.toBool()); },
       [this] { return Variant(enableshape()); }},
      {"shapemaxwidth", std::int16_t{480}, std::int16_t{480},
       [this](const Variant& v) { shapemaxwidth_ = v.toInt16(); }, [this] { return Variant(shapemaxwidth_); }},
      {"shapemaxheight", std::int16_t{480}, std::int16_t{480},
       [this](const Variant& v) { shapemaxheight_ = v.toInt16(); }, [this] { return Variant(shapemaxheight_); }},
  };
}

// Sets only the two shape limits, to 480, which is also what their reading defaults give. Every
// other setting keeps whatever its constituent already holds.
void ImgProc::UserControl_InitProperties() {
  shapemaxwidth_ = 480;
  shapemaxheight_ = 480;
}

// Each key missing from the bag yields its readingDefault, and apply stores that value. For
// example, a bag with "Font" but no "FontSize" first installs the stored font and then sets that
// font's size to 8.0.
void ImgProc::UserControl_ReadProperties(const platform::PropertyBag& bag) {
  // persistedProperties() is evaluated once for the whole loop, so one read builds the table, and
  // fetches the ambient font, once.
  for (const PersistedProperty& property : persistedProperties())
    property.apply(bag.readProperty(QLatin1String(property.key), property.readingDefault));
}

// Each current value is written in the table's order, with its writing default. "enableshape" is
// taken from the marker's hidden flag, and the two shape limits come straight from their fields.
void ImgProc::UserControl_WriteProperties(platform::PropertyBag& bag) {
  for (const PersistedProperty& property : persistedProperties())
    bag.writeProperty(QLatin1String(property.key), property.current(), property.writingDefault);
}

}  // namespace imaging
