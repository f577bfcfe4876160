// The members that pass straight through to a constituent: the viewport
// (BackColor), the control itself (Enabled) and the working picture (the
// rest). A let or set notifies the host only after the constituent took the
// value, so a refused value raises and sends nothing.
#include "imgproc.h"
#include "platform/core/error.h"

namespace imaging {

using platform::Colour;

// The back colour belongs to picture2_, the viewport, while ForeColor and every drawing setting
// below belong to picture1_, so the two pictures keep separate colours.
Colour ImgProc::BackColor() const { return picture2_.backColor(); }

// Only picture2_ changes here; picture1_'s own back colour is left as it is.
void ImgProc::setBackColor(Colour colour) {
  picture2_.setBackColor(colour);
  notify(QStringLiteral("BackColor"));
}

Colour ImgProc::ForeColor() const { return picture1_.foreColor(); }

void ImgProc::setForeColor(Colour colour) {
  picture1_.setForeColor(colour);
  notify(QStringLiteral("ForeColor"));
}

// The control's own setting, whatever the state of the frame it lies in.
bool ImgProc::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

// QWidget::setEnabled sets or clears WA_ForceDisabled, which Enabled reads back, so Enabled
// returns the last value passed here even while a disabled parent keeps the widget itself
// disabled.
void ImgProc::setEnabled(bool value) {
  QWidget::setEnabled(value);
  notify(QStringLiteral("Enabled"));
}

platform::Font ImgProc::Font() const { return picture1_.font(); }

// Replaces the working picture's font as a whole; the Font* members below change attributes of
// whichever font picture1_ then holds.
void ImgProc::setFont(const platform::Font& font) {
  picture1_.setFont(font);
  notify(QStringLiteral("Font"));
}

std::int16_t ImgProc::BorderStyle() const { return picture1_.borderStyle(); }

void ImgProc::setBorderStyle(std::int16_t style) {
  picture1_.setBorderStyle(style);
  notify(QStringLiteral("BorderStyle"));
}

// Refresh and Cls are actions, not property sets, and send no notification.
void ImgProc::Refresh() { picture1_.refresh(); }

void ImgProc::Cls() { picture1_.cls(); }

// The current position lives in picture1_; each coordinate has its own setter and its own
// notification.
float ImgProc::CurrentX() const { return picture1_.currentX(); }

void ImgProc::setCurrentX(float value) {
  picture1_.setCurrentX(value);
  notify(QStringLiteral("CurrentX"));
}

float ImgProc::CurrentY() const { return picture1_.currentY(); }

void ImgProc::setCurrentY(float value) {
  picture1_.setCurrentY(value);
  notify(QStringLiteral("CurrentY"));
}

std::int16_t ImgProc::DrawMode() const { return picture1_.drawMode(); }

void ImgProc::setDrawMode(std::int16_t mode) {
  picture1_.setDrawMode(mode);
  notify(QStringLiteral("DrawMode"));
}

std::int16_t ImgProc::DrawStyle() const { return picture1_.drawStyle(); }

void ImgProc::setDrawStyle(std::int16_t style) {
  picture1_.setDrawStyle(style);
  notify(QStringLiteral("DrawStyle"));
}

std::int16_t ImgProc::DrawWidth() const { return picture1_.drawWidth(); }

void ImgProc::setDrawWidth(std::int16_t width) {
  picture1_.setDrawWidth(width);
  notify(QStringLiteral("DrawWidth"));
}

Colour ImgProc::FillColor() const { return picture1_.fillColor(); }

void ImgProc::setFillColor(Colour colour) {
  picture1_.setFillColor(colour);
  notify(QStringLiteral("FillColor"));
}

std::int16_t ImgProc::FillStyle() const { return picture1_.fillStyle(); }

void ImgProc::setFillStyle(std::int16_t style) {
  picture1_.setFillStyle(style);
  notify(QStringLiteral("FillStyle"));
}

// The font members refine the font object the working picture uses, which
// it may share with whoever gave it that font.
bool ImgProc::FontBold() const { return picture1_.font().bold(); }

// The change goes through picture1_.font(), so any holder of the same font object sees it too;
// only FontBold is notified, not Font.
void ImgProc::setFontBold(bool value) {
  picture1_.font().setBold(value);
  notify(QStringLiteral("FontBold"));
}

bool ImgProc::FontItalic() const { return picture1_.font().italic(); }

void ImgProc::setFontItalic(bool value) {
  picture1_.font().setItalic(value);
  notify(QStringLiteral("FontItalic"));
}

QString ImgProc::FontName() const { return picture1_.font().name(); }

void ImgProc::setFontName(const QString& name) {
  picture1_.font().setName(name);
  notify(QStringLiteral("FontName"));
}

float ImgProc::FontSize() const { return picture1_.font().size(); }

void ImgProc::setFontSize(float points) {
  picture1_.font().setSize(points);
  notify(QStringLiteral("FontSize"));
}

bool ImgProc::FontStrikethru() const { return picture1_.font().strikethru(); }

void ImgProc::setFontStrikethru(bool value) {
  picture1_.font().setStrikethru(value);
  notify(QStringLiteral("FontStrikethru"));
}

// FontTransparent is a setting of the picture itself, not of its font, so unlike its neighbours it
// does not touch a font that may be shared.
bool ImgProc::FontTransparent() const { return picture1_.fontTransparent(); }

void ImgProc::setFontTransparent(bool value) {
  picture1_.setFontTransparent(value);
  notify(QStringLiteral("FontTransparent"));
}

bool ImgProc::FontUnderline() const { return picture1_.font().underline(); }

void ImgProc::setFontUnderline(bool value) {
  picture1_.font().setUnderline(value);
  notify(QStringLiteral("FontUnderline"));
}

bool ImgProc::HasDC() const { return picture1_.hasDC(); }

std::int32_t ImgProc::hdc() const { return picture1_.hdc(); }

// image only has a getter; there is no matching setter among these members.
platform::Picture ImgProc::image() const { return picture1_.image(); }

// The first argument is unnamed and not passed on; picture1_ draws from (x1, y1) to (x2, y2) in
// color.
void ImgProc::Line(std::int16_t, float x1, float y1, float x2, float y2, Colour color) {
  picture1_.line(x1, y1, x2, y2, color);
}

// The optional arguments reach picture1_.paintPicture exactly as given, so picture1_ decides what
// an omitted size, offset or opcode means.
void ImgProc::PaintPicture(const platform::Picture& picture, float x1, float y1, std::optional<float> width1,
                           std::optional<float> height1, std::optional<float> x2, std::optional<float> y2,
                           std::optional<float> width2, std::optional<float> height2,
                           std::optional<std::int32_t> opcode) {
  picture1_.paintPicture(picture, x1, y1, width1, height1, x2, y2, width2, height2, opcode);
}

// All four corners are passed on as optionals; what an empty one means is left to picture1_.scale.
void ImgProc::Scale_(std::optional<float> x1, std::optional<float> y1, std::optional<float> x2,
                     std::optional<float> y2) {
  picture1_.scale(x1, y1, x2, y2);
}

float ImgProc::ScaleHeight() const { return picture1_.scaleHeight(); }

// Each scale setter notifies only its own name, even if picture1_ changes other scale values as a
// result.
void ImgProc::setScaleHeight(float value) {
  picture1_.setScaleHeight(value);
  notify(QStringLiteral("ScaleHeight"));
}

float ImgProc::ScaleWidth() const { return picture1_.scaleWidth(); }

void ImgProc::setScaleWidth(float value) {
  picture1_.setScaleWidth(value);
  notify(QStringLiteral("ScaleWidth"));
}

float ImgProc::ScaleLeft() const { return picture1_.scaleLeft(); }

void ImgProc::setScaleLeft(float value) {
  picture1_.setScaleLeft(value);
  notify(QStringLiteral("ScaleLeft"));
}

std::int16_t ImgProc::ScaleMode() const { return picture1_.scaleMode(); }

void ImgProc::setScaleMode(std::int16_t mode) {
  picture1_.setScaleMode(mode);
  notify(QStringLiteral("ScaleMode"));
}

std::int16_t ImgProc::Align() const { return picture1_.align(); }

void ImgProc::setAlign(std::int16_t value) {
  // Align and the settings down to RightToLeft follow one pattern: picture1_ stores the value,
  // then the host hears the property's name.
  picture1_.setAlign(value);
  notify(QStringLiteral("Align"));
}

std::int16_t ImgProc::Appearance() const { return picture1_.appearance(); }

void ImgProc::setAppearance(std::int16_t value) {
  picture1_.setAppearance(value);
  notify(QStringLiteral("Appearance"));
}

bool ImgProc::AutoRedraw() const { return picture1_.autoRedraw(); }

void ImgProc::setAutoRedraw(bool value) {
  picture1_.setAutoRedraw(value);
  notify(QStringLiteral("AutoRedraw"));
}

bool ImgProc::CausesValidation() const { return picture1_.causesValidation(); }

void ImgProc::setCausesValidation(bool value) {
  picture1_.setCausesValidation(value);
  notify(QStringLiteral("CausesValidation"));
}

// Unlike the other members, the window handle comes from picture1View_, not picture1_.
std::int32_t ImgProc::hWnd() const { return picture1View_->hWnd(); }

QString ImgProc::LinkItem() const { return picture1_.linkItem(); }

// The link properties are stored and notified like any other, but none of the three link methods
// below opens a link.
void ImgProc::setLinkItem(const QString& item) {
  picture1_.setLinkItem(item);
  notify(QStringLiteral("LinkItem"));
}

std::int16_t ImgProc::LinkMode() const { return picture1_.linkMode(); }

void ImgProc::setLinkMode(std::int16_t mode) {
  picture1_.setLinkMode(mode);
  notify(QStringLiteral("LinkMode"));
}

namespace {
// Declared noreturn because platform::raise leaves by error, so each caller ends here with an
// InvalidCall error and no result.
[[noreturn]] void noLinkOpen() {
  platform::raise(platform::ErrorNumber::InvalidCall,
                  QStringLiteral("No link is open: this platform has no dynamic data exchange"));
}
}  // namespace

// Each of the three link actions raises the same InvalidCall error, whatever the link settings
// hold.
void ImgProc::LinkPoke() { noLinkOpen(); }

void ImgProc::LinkRequest() { noLinkOpen(); }

void ImgProc::LinkSend() { noLinkOpen(); }

std::int16_t ImgProc::LinkTimeout() const { return picture1_.linkTimeout(); }

void ImgProc::setLinkTimeout(std::int16_t value) {
  picture1_.setLinkTimeout(value);
  notify(QStringLiteral("LinkTimeout"));
}

QString ImgProc::LinkTopic() const { return picture1_.linkTopic(); }

void ImgProc::setLinkTopic(const QString& topic) {
  picture1_.setLinkTopic(topic);
  notify(QStringLiteral("LinkTopic"));
}

platform::Picture ImgProc::MouseIcon() const { return picture1_.mouseIcon(); }

void ImgProc::setMouseIcon(const platform::Picture& icon) {
  picture1_.setMouseIcon(icon);
  notify(QStringLiteral("MouseIcon"));
}

std::int16_t ImgProc::MousePointer() const { return picture1_.mousePointer(); }

void ImgProc::setMousePointer(std::int16_t pointer) {
  picture1_.setMousePointer(pointer);
  notify(QStringLiteral("MousePointer"));
}

void ImgProc::OLEDrag() {}

std::int16_t ImgProc::OLEDragMode() const { return picture1_.oleDragMode(); }

void ImgProc::setOLEDragMode(std::int16_t mode) {
  picture1_.setOleDragMode(mode);
  notify(QStringLiteral("OLEDragMode"));
}

std::int16_t ImgProc::OLEDropMode() const { return picture1_.oleDropMode(); }

void ImgProc::setOLEDropMode(std::int16_t mode) {
  picture1_.setOleDropMode(mode);
  notify(QStringLiteral("OLEDropMode"));
}

bool ImgProc::RightToLeft() const { return picture1_.rightToLeft(); }

void ImgProc::setRightToLeft(bool value) {
  picture1_.setRightToLeft(value);
  notify(QStringLiteral("RightToLeft"));
}

// An empty fromScale or toScale is passed on as empty, leaving picture1_ to choose the scale used.
float ImgProc::ScaleX(float width, std::optional<std::int16_t> fromScale, std::optional<std::int16_t> toScale) const {
  return picture1_.scaleX(width, fromScale, toScale);
}

float ImgProc::ScaleY(float height, std::optional<std::int16_t> fromScale, std::optional<std::int16_t> toScale) const {
  return picture1_.scaleY(height, fromScale, toScale);
}

// TextHeight and TextWidth return picture1_'s measurement of the string unchanged.
float ImgProc::TextHeight(const QString& text) const { return picture1_.textHeight(text); }

float ImgProc::TextWidth(const QString& text) const { return picture1_.textWidth(text); }

QString ImgProc::ToolTipText() const { return picture1_.toolTipText(); }

void ImgProc::setToolTipText(const QString& text) {
  picture1_.setToolTipText(text);
  notify(QStringLiteral("ToolTipText"));
}

}  // namespace imaging
