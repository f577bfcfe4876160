/*
 * Models a picture box without any widget: a loaded picture, a rendered image, geometry in
 * container units, a border, a scale and drawing settings, with listeners told through the on*
 * callbacks. image_ stays null until pixels must be written; until then what shows is worked out
 * from back colour and picture (backgroundAt), and ensureImage and writableImage make it before
 * any write. Size and border changes build the image for the new client size first, then assign
 * fields, then tell onGeometryChanged and, for size, onResize. Drawing calls turn scale units into
 * device pixels through pixelsPerUnitX/Y and wholePixelX/Y, write in the draw mode, move
 * CurrentX/CurrentY and then call changed().
 */
#include "picture_box.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <cstring>

#include "platform/core/error.h"
#include "platform/core/handles.h"
#include "platform/core/numeric.h"
#include "platform/core/screen.h"
#include "platform/drawing/disc.h"
#include "platform/drawing/line_band.h"
#include "platform/drawing/row_span.h"
#include "platform/drawing/stretch.h"
#include "platform/pictures/image_memory.h"

namespace platform {

namespace {

// Pixels this far from the origin lie outside any picture, and a coordinate
// beyond them, or none at all (NaN), is taken as lying there: a pen's
// offsets from such a pixel, and the distance between two of them, still
// fit an int.
constexpr int kFarOutside = 1 << 29;

// Clamps a whole-valued coordinate into ±kFarOutside. NaN fails both comparisons and is not below
// zero, so it lands on +kFarOutside, as 1e12 does, while -1e12 gives -kFarOutside.
int nearestPixel(double whole) {
  if (whole >= -kFarOutside && whole <= kFarOutside) return static_cast<int>(whole);
  return whole < 0 ? -kFarOutside : kFarOutside;
}

// Twips in one unit of a fixed mode along one axis: points give 20, inches 1440, millimetres
// 1440/25.4 ≈ 56.7. The user mode has no fixed size and is refused with InvalidCall, like any
// unknown mode.
double twipsPerUnit(std::int16_t mode, bool horizontal) {
  switch (mode) {
    case kScaleTwips:
      return 1.0;
    case kScalePoints:
      return 20.0;
    case kScalePixels:
      return horizontal ? twipsPerPixelX() : twipsPerPixelY();
    case kScaleCharacters:
      return horizontal ? 120.0 : 240.0;
    case kScaleInches:
      return 1440.0;
    case kScaleMillimeters:
      return 1440.0 / 25.4;
    case kScaleCentimeters:
      return 1440.0 / 2.54;
    case kScaleHimetric:
      return 1440.0 / 2540.0;
    default:
      raise(ErrorNumber::InvalidCall);
  }
}

// Ternary raster operation: the opcode's high word is the truth table over
// (pattern, source, destination) with index pattern*4 + source*2 + destination.
std::uint32_t applyRasterOperation(std::int32_t opcode, std::uint32_t pattern, std::uint32_t source,
                                   std::uint32_t destination) {
  // Bits 16 to 23 form the eight-entry table. For kSrcCopy it is 0xCC, whose set bits 2, 3, 6 and
  // 7 all have the source bit of k set, so the OR of their terms is the source itself.
  const unsigned table = (static_cast<std::uint32_t>(opcode) >> 16) & 0xFF;
  std::uint32_t result = 0;
  for (unsigned k = 0; k < 8; ++k) {
    if (!(table & (1u << k))) continue;
    // Each set bit k adds the bits where pattern, source and destination match the truth values k
    // spells out; an inverted input selects its zero bits.
    result |= ((k & 4) ? pattern : ~pattern) & ((k & 2) ? source : ~source) & ((k & 1) ? destination : ~destination);
  }
  // Only the three colour bytes come from the operation; the top byte is forced to 0xFF, so every
  // result stays opaque.
  return (result & 0xFFFFFFu) | 0xFF000000u;
}

}  // namespace

PictureBox::PictureBox(float unitsPerPixel) : unitsPerPixel_(unitsPerPixel), hdc_(newHandle()) {}

// ---------------------------------------------------------------- geometry

void PictureBox::setLeft(float value) {
  left_ = value;
  // Only the place changes: no image is rebuilt and onResize does not run.
  if (onGeometryChanged) onGeometryChanged();
}

void PictureBox::setTop(float value) {
  top_ = value;
  if (onGeometryChanged) onGeometryChanged();
}

// A size that is no number, or whose pixels would reach beyond any picture,
// is refused like a negative one.
bool PictureBox::isValidSize(float value) const { return value >= 0 && value / unitsPerPixel_ <= kFarOutside; }

void PictureBox::checkSize(float value) const {
  if (!isValidSize(value)) raise(ErrorNumber::InvalidPropertyValue);
}

void PictureBox::setWidth(float value) {
  checkSize(value);
  // An equal width skips resize, so neither the image is rebuilt nor onResize runs.
  if (value != width_) resize(value, height_, 1);
}

void PictureBox::setHeight(float value) {
  checkSize(value);
  if (value != height_) resize(width_, value, 1);
}

void PictureBox::setSize(float width, float height) {
  checkSize(width);
  // A bad height after a good width first applies the width, onResize included, and only then
  // raises.
  if (!isValidSize(height)) {
    setWidth(width);
    checkSize(height);
  }
  // The count of changed sides (0, 1 or 2) is how many times sizeChanged runs. With no change,
  // resize still rebuilds the image but tells no listener.
  resize(width, height, (width != width_) + (height != height_));
}

void PictureBox::move(float left, float top, float width, float height) {
  // The image for the new size is had before anything changes.
  const bool sizeChanges = width != width_ || height != height_;
  // A null result (nothing drawn yet) stays null; the background is made later at the new size.
  QImage image = sizeChanges ? imageResizedTo(clientPixels(width, borderPixels()), clientPixels(height, borderPixels()))
                             : QImage();
  left_ = left;
  top_ = top;
  if (!sizeChanges) {
    if (onGeometryChanged) onGeometryChanged();
    return;
  }
  width_ = width;
  height_ = height;
  image_ = std::move(image);
  // Unlike setSize, a move that changes both width and height runs the size handlers once.
  sizeChanged();
}

PictureBox::Snapshot PictureBox::snapshot() const {
  // The image is shared, not copied, so a snapshot needs no pixel memory.
  return {left_, top_, width_, height_, image_, currentX_, currentY_};
}

void PictureBox::restore(Snapshot snapshot) {
  // The box is whole again before anyone hears of it.
  left_ = snapshot.left;
  top_ = snapshot.top;
  width_ = snapshot.width;
  height_ = snapshot.height;
  image_ = std::move(snapshot.image);
  currentX_ = snapshot.currentX;
  currentY_ = snapshot.currentY;
  if (onGeometryChanged) onGeometryChanged();
  changed();
}

void PictureBox::resize(float width, float height, int changes) {
  // The image is made before any field changes, so a failure while making it leaves the old size
  // in place.
  QImage image = imageResizedTo(clientPixels(width, borderPixels()), clientPixels(height, borderPixels()));
  width_ = width;
  height_ = height;
  image_ = std::move(image);
  for (int k = 0; k < changes; ++k) sizeChanged();
}

void PictureBox::sizeChanged() {
  if (onGeometryChanged) onGeometryChanged();
  if (onResize) onResize();
}

void PictureBox::setBorderStyle(std::int16_t style) {
  // Only 0 and 1 are accepted; style 1 takes two pixels from each side of the client area.
  if (style != 0 && style != 1) raise(ErrorNumber::InvalidPropertyValue);
  const int border = bordersOf(style);
  // The image is built for the new border's client size before the style is stored, since
  // borderPixels() still reports the old one. onResize does not run, although the client size
  // changes.
  QImage image = imageResizedTo(clientPixels(width_, border), clientPixels(height_, border));
  borderStyle_ = style;
  image_ = std::move(image);
  if (onGeometryChanged) onGeometryChanged();
}

int PictureBox::clientPixels(float outer, int border) const {
  // Rounds the outer size to pixels (half to even), then removes both borders, never below zero:
  // 300 units at 15 per pixel is 20 pixels, 16 with style 1; 45 units gives 3 - 4, clamped to 0.
  const int pixels = static_cast<int>(roundHalfEven(outer / unitsPerPixel_));
  return std::max(0, pixels - 2 * border);
}

int PictureBox::clientPixelWidth() const { return clientPixels(width_, borderPixels()); }

int PictureBox::clientPixelHeight() const { return clientPixels(height_, borderPixels()); }

// ---------------------------------------------------------------- picture and image

void PictureBox::setPicture(const Picture& picture) {
  picture_ = picture;
  // What was drawn goes with the old picture, before a change of size could
  // copy it.
  image_ = QImage();
  // Auto size makes the outer size the picture's pixels plus both borders, in container units: a
  // 32 by 32 picture, style 1, 15 units per pixel gives 540 by 540. An empty picture keeps the
  // size.
  if (autoSize_ && !picture.isNothing()) {
    const float w = static_cast<float>(picture.width() + 2 * borderPixels()) * unitsPerPixel_;
    const float h = static_cast<float>(picture.height() + 2 * borderPixels()) * unitsPerPixel_;
    // With image_ already null, move's imageResizedTo returns null, so no drawing is carried over.
    if (w != width_ || h != height_) move(left_, top_, w, h);
  }
  changed();
}

void PictureBox::setBackColor(Colour colour) {
  backColor_ = colour;
  // A new back colour erases what was drawn; unlike Cls
  // it leaves the drawing position, a setting of its own that a restored
  // box must keep.
  image_ = QImage();
  changed();
}

namespace {

// Copies what `from` holds of the top left part of `onto`, which must be
// writable.
void copyOverlap(const QImage& from, QImage& onto) {
  // Both images are taken as four bytes per pixel. A null source has no rows, so `onto` keeps its
  // fill.
  const int rows = std::min(onto.height(), from.height());
  const std::size_t bytes = static_cast<std::size_t>(std::min(onto.width(), from.width())) * 4;
  for (int y = 0; y < rows; ++y) std::memcpy(onto.scanLine(y), from.constScanLine(y), bytes);
}

}  // namespace

QImage PictureBox::backgroundAt(int width, int height) const {
  const QImage& source = picture_.image();
  // A picture of exactly the client size is returned shared, with no fill and no copy.
  if (!source.isNull() && source.width() == width && source.height() == height) return source;
  QImage image = newImage(width, height);
  // An image that could not be made comes back null, and the caller sees no pixels.
  if (image.isNull()) return image;
  image.fill(wordOfColour(resolveColour(backColor_)));
  copyOverlap(source, image);
  return image;
}

QImage PictureBox::renderedImage() const {
  const int w = clientPixelWidth(), h = clientPixelHeight();
  // A box without client pixels shows nothing, even while it holds a drawn image.
  if (w == 0 || h == 0) return QImage();
  if (!image_.isNull()) return image_;
  return backgroundAt(w, h);
}

QImage PictureBox::imageResizedTo(int width, int height) const {
  // While nothing is drawn the null image stays null; an image already of that size is returned
  // shared.
  if (image_.isNull() || (image_.width() == width && image_.height() == height)) return image_;
  QImage resized = backgroundAt(width, height);
  // The background may share the picture's pixels, so it gets its own before the old drawing is
  // copied onto its top left; beyond the old image the background shows.
  makeWritable(resized);
  copyOverlap(image_, resized);
  return resized;
}

QImage& PictureBox::ensureImage() {
  // Makes the background image; it stays null when the client area has no pixels.
  if (image_.isNull()) image_ = renderedImage();
  return image_;
}

QImage& PictureBox::writableImage() {
  makeWritable(ensureImage());
  return image_;
}

Picture PictureBox::image() const { return Picture::fromImage(renderedImage()); }

namespace {

PixelRows rowsOf(QImage& image) {
  // A null image gives rows with no bits and zero size.
  if (image.isNull()) return {};
  return PixelRows{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                   image.bytesPerLine() / 4};
}

}  // namespace

// The image gets pixels of its own first, so writes through these rows never reach the shared
// picture.
PixelRows PictureBox::pixelRows() { return rowsOf(writableImage()); }

const QImage& PictureBox::imageForReading() { return ensureImage(); }

PixelRows PictureBox::pixelRowsToOverwrite() {
  const int w = clientPixelWidth(), h = clientPixelHeight();
  // No client pixels gives empty rows and leaves image_ as it is.
  if (w == 0 || h == 0) return {};
  // An image of the box's own is written over; one that shares its pixels,
  // often with the loaded picture, is replaced without copying them.
  if (image_.isNull() || !image_.isDetached() || image_.width() != w || image_.height() != h) image_ = newImage(w, h);
  return rowsOf(image_);
}

void PictureBox::changed() {
  if (onChanged) onChanged();
}

void PictureBox::refresh() { changed(); }

// With a null image the box clears to background without making one; the next drawing builds it.
void PictureBox::cls() { clsOnto(QImage()); }

QImage PictureBox::imageToRedrawOn() const {
  const int w = clientPixelWidth(), h = clientPixelHeight();
  // Reused only when image_ owns its pixels at the client size. Once clsOnto lets image_ go, the
  // returned copy holds them alone and is painted in place.
  if (image_.isDetached() && image_.width() == w && image_.height() == h) return image_;
  return newImage(w, h);
}

void PictureBox::clsOnto(QImage image) {
  // Let go first, so that `image` holds its pixels alone and is painted over
  // without a copy.
  image_ = QImage();
  if (!image.isNull()) {
    image.fill(wordOfColour(resolveColour(backColor_)));
    // Back colour first, then the picture's top left part, cut to the image.
    copyOverlap(picture_.image(), image);
  }
  image_ = std::move(image);
  currentX_ = 0;
  currentY_ = 0;
  // The log gets a Clear record in the back colour and draw mode, its coordinates zero.
  if (onDraw) onDraw({DrawRecord::Kind::Clear, 0, 0, 0, 0, {}, drawMode_, backColor_});
  changed();
}

// ---------------------------------------------------------------- scale

void PictureBox::setScaleMode(std::int16_t mode) {
  // Modes run from user (0) to centimetres (7); HIMETRIC is only a unit that scaleX and scaleY
  // convert through, never the box's own mode.
  if (mode < kScaleUser || mode > kScaleCentimeters) raise(ErrorNumber::InvalidPropertyValue);
  if (mode == kScaleUser) {
    // Switching to user keeps the extents the old mode gave, and the origin stays. From user to
    // user it stores the user extents back unchanged.
    userScaleWidth_ = scaleWidth();
    userScaleHeight_ = scaleHeight();
  } else {
    // Every fixed mode has its origin at the client area's top left.
    scaleLeft_ = 0;
    scaleTop_ = 0;
  }
  scaleMode_ = mode;
}

float PictureBox::scaleWidth() const {
  if (scaleMode_ == kScaleUser) return userScaleWidth_;
  // A fixed mode reports the client pixels in its own units: 20 pixels at 15 twips per pixel is
  // 300 twips.
  return scaleX(static_cast<float>(clientPixelWidth()), kScalePixels, scaleMode_);
}

float PictureBox::scaleHeight() const {
  if (scaleMode_ == kScaleUser) return userScaleHeight_;
  return scaleY(static_cast<float>(clientPixelHeight()), kScalePixels, scaleMode_);
}

void PictureBox::setScaleLeft(float value) {
  setScaleMode(kScaleUser);
  scaleLeft_ = value;
}

void PictureBox::setScaleWidth(float value) {
  // Zero is refused because pixelsPerUnitX divides by it; a negative width is kept and runs the
  // axis right to left.
  if (value == 0) raise(ErrorNumber::InvalidPropertyValue);
  // The switch captures both extents first, so only the width is replaced and the height keeps
  // what the old mode gave.
  setScaleMode(kScaleUser);
  userScaleWidth_ = value;
}

void PictureBox::setScaleHeight(float value) {
  if (value == 0) raise(ErrorNumber::InvalidPropertyValue);
  setScaleMode(kScaleUser);
  userScaleHeight_ = value;
}

void PictureBox::scale(std::optional<float> x1, std::optional<float> y1, std::optional<float> x2,
                       std::optional<float> y2) {
  // No corners at all returns to twips, which also resets the origin.
  if (!x1 && !y1 && !x2 && !y2) {
    setScaleMode(kScaleTwips);
    return;
  }
  if (!x1 || !y1 || !x2 || !y2) raise(ErrorNumber::InvalidCall);
  // Equal corners would make an extent zero, and pixelsPerUnit would divide by it.
  if (*x2 == *x1 || *y2 == *y1) raise(ErrorNumber::InvalidCall);
  setScaleMode(kScaleUser);
  scaleLeft_ = *x1;
  scaleTop_ = *y1;
  // Extents may be negative: scale(0, 100, 100, 0) gives a height of -100, so y grows upward.
  userScaleWidth_ = *x2 - *x1;
  userScaleHeight_ = *y2 - *y1;
}

double PictureBox::pixelsPerUnitX() const {
  // A fixed mode is its twips per unit over twips per pixel: points at 15 twips per pixel give 20
  // / 15 ≈ 1.33 pixels per point.
  if (scaleMode_ != kScaleUser) return twipsPerUnit(scaleMode_, true) / twipsPerPixelX();
  // A user scale spreads its width over the client pixels: 200 pixels for a width of 100 give 2
  // per unit.
  return clientPixelWidth() / static_cast<double>(userScaleWidth_);
}

double PictureBox::pixelsPerUnitY() const {
  if (scaleMode_ != kScaleUser) return twipsPerUnit(scaleMode_, false) / twipsPerPixelY();
  return clientPixelHeight() / static_cast<double>(userScaleHeight_);
}

float PictureBox::scaleX(float width, std::optional<std::int16_t> fromScale,
                         std::optional<std::int16_t> toScale) const {
  // Converts through twips: the length times the source mode's twips per unit, over the target's.
  // At 15 twips per pixel, 2540 HIMETRIC is 1440 twips, or 96 pixels.
  auto twipsPer = [this](std::int16_t mode) {
    return mode == kScaleUser ? pixelsPerUnitX() * twipsPerPixelX() : twipsPerUnit(mode, true);
  };
  return toSingle(width * twipsPer(fromScale.value_or(kScaleHimetric)) / twipsPer(toScale.value_or(scaleMode_)));
}

float PictureBox::scaleY(float height, std::optional<std::int16_t> fromScale,
                         std::optional<std::int16_t> toScale) const {
  auto twipsPer = [this](std::int16_t mode) {
    return mode == kScaleUser ? pixelsPerUnitY() * twipsPerPixelY() : twipsPerUnit(mode, false);
  };
  return toSingle(height * twipsPer(fromScale.value_or(kScaleHimetric)) / twipsPer(toScale.value_or(scaleMode_)));
}

// Subtracts the origin, then scales: with ScaleLeft 10 and 2 pixels per unit, x = 12.5 gives pixel
// 5. The result may be huge, infinite or NaN; toPixelX clamps it.
double PictureBox::wholePixelX(double x) const { return roundHalfEven((x - scaleLeft_) * pixelsPerUnitX()); }

double PictureBox::wholePixelY(double y) const { return roundHalfEven((y - scaleTop_) * pixelsPerUnitY()); }

int PictureBox::toPixelX(double x) const { return nearestPixel(wholePixelX(x)); }

int PictureBox::toPixelY(double y) const { return nearestPixel(wholePixelY(y)); }

// The inverse, without rounding, so a coordinate between pixels does not come back from
// fromPixelX(toPixelX(x)).
float PictureBox::fromPixelX(double pixelX) const { return toSingle(scaleLeft_ + pixelX / pixelsPerUnitX()); }

float PictureBox::fromPixelY(double pixelY) const { return toSingle(scaleTop_ + pixelY / pixelsPerUnitY()); }

// ---------------------------------------------------------------- text measures

namespace {

QStringList linesOf(const QString& text) {
  QString plain = text;
  // Carriage returns are dropped and lines split on line feeds; an empty text is one empty line,
  // so its height is one line's.
  plain.remove(QLatin1Char('\r'));
  return plain.split(QLatin1Char('\n'));
}

// Measured for an image, whose 96 dots per inch match the screen's 15 twips
// per pixel whatever the real screen is.
QFontMetricsF metricsOf(const Font& font) {
  const QImage device = newImage(1, 1);
  return QFontMetricsF(QFont(font.toQFont(), &device));
}

}  // namespace

float PictureBox::textWidth(const QString& text) const {
  const QFontMetricsF metrics = metricsOf(font_);
  qreal widest = 0;
  // Measured in image pixels, then converted from the pixel mode to the box's scale.
  for (const QString& line : linesOf(text)) widest = std::max(widest, metrics.horizontalAdvance(line));
  return scaleX(static_cast<float>(widest), kScalePixels, scaleMode_);
}

float PictureBox::textHeight(const QString& text) const {
  // Each line counts one font height; a trailing line feed adds an empty line.
  const qreal pixels = metricsOf(font_).height() * linesOf(text).size();
  return scaleY(static_cast<float>(pixels), kScalePixels, scaleMode_);
}

// ---------------------------------------------------------------- pixels and drawing

Colour PictureBox::getPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= clientPixelWidth() || y >= clientPixelHeight()) return -1;
  // Reads without making an image: the drawn image first, then the picture where it reaches, then
  // the resolved back colour.
  if (!image_.isNull()) return colourOfWord(reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y))[x]);
  if (x < picture_.width() && y < picture_.height()) return picture_.pixel(x, y);
  return resolveColour(backColor_);
}

void PictureBox::setPixelV(int x, int y, Colour colour) {
  if (x < 0 || y < 0 || x >= clientPixelWidth() || y >= clientPixelHeight()) return;
  // Writes the resolved colour whatever the draw mode, and runs no listener.
  reinterpret_cast<std::uint32_t*>(writableImage().scanLine(y))[x] = wordOfColour(resolveColour(colour));
}

Colour PictureBox::point(float x, float y) const { return getPixel(toPixelX(x), toPixelY(y)); }

void PictureBox::plot(int x, int y, std::uint32_t penWord) {
  if (x < 0 || y < 0 || x >= clientPixelWidth() || y >= clientPixelHeight()) return;
  // The first plot makes a writable image; later calls find it ready.
  std::uint32_t& word = pixelRows().row(y)[x];
  // Copy pen replaces the word; any other mode combines the pen with what is there.
  word = drawMode_ == kDrawCopyPen ? penWord : applyDrawMode(drawMode_, penWord, word);
}

void PictureBox::setDrawMode(std::int16_t mode) {
  if (mode < 1 || mode > 16) raise(ErrorNumber::InvalidPropertyValue);
  drawMode_ = mode;
}

void PictureBox::setDrawWidth(std::int16_t width) {
  if (width < 1) raise(ErrorNumber::InvalidPropertyValue);
  drawWidth_ = width;
}

namespace {
std::int16_t checkedSetting(std::int16_t value, std::int16_t low, std::int16_t high) {
  // Raises when out of range, so setters assign only checked values.
  if (value < low || value > high) raise(ErrorNumber::InvalidPropertyValue);
  return value;
}
}  // namespace

void PictureBox::setDrawStyle(std::int16_t style) { drawStyle_ = checkedSetting(style, 0, 6); }

void PictureBox::setFillStyle(std::int16_t style) { fillStyle_ = checkedSetting(style, 0, 7); }

// ---------------------------------------------------------------- settings

void PictureBox::lookChanged() {
  if (onLookChanged) onLookChanged();
}

void PictureBox::setToolTipText(const QString& text) {
  toolTipText_ = text;
  lookChanged();
}

void PictureBox::setMousePointer(std::int16_t pointer) {
  // 99 is accepted beside 0 to 15; only the check's raise matters, not its result.
  if (pointer != 99) checkedSetting(pointer, 0, 15);
  mousePointer_ = pointer;
  lookChanged();
}

void PictureBox::setMouseIcon(const Picture& icon) {
  mouseIcon_ = icon;
  lookChanged();
}

void PictureBox::setRightToLeft(bool value) {
  rightToLeft_ = value;
  lookChanged();
}

void PictureBox::setAppearance(std::int16_t value) {
  appearance_ = checkedSetting(value, 0, 1);
  lookChanged();
}

// Kept for the host only: no listener is told.
void PictureBox::setAlign(std::int16_t value) { align_ = checkedSetting(value, 0, 4); }

void PictureBox::setLinkMode(std::int16_t mode) { linkMode_ = checkedSetting(mode, 0, 3); }

void PictureBox::setOleDragMode(std::int16_t mode) { oleDragMode_ = checkedSetting(mode, 0, 1); }

void PictureBox::setOleDropMode(std::int16_t mode) { oleDropMode_ = checkedSetting(mode, 0, 2); }

void PictureBox::pset(float x, float y, std::optional<Colour> colour) {
  // An invisible pen draws no point either.
  if (drawStyle_ != kDrawInvisible) {
    const std::uint32_t pen = wordOfColour(resolveColour(colour.value_or(foreColor_)));
    const int cx = toPixelX(x), cy = toPixelY(y);
    // Width 1 plots one pixel; width 5 fills a disc of radius 2.5 around it.
    if (drawWidth_ == 1)
      plot(cx, cy, pen);
    else  // a dot of the draw width's diameter
      fillDisc(Disc(cx, cy, drawWidth_ / 2.0, clientPixelWidth()), pen);
  }
  // The position moves even with an invisible pen; pset writes no log record.
  currentX_ = x;
  currentY_ = y;
  changed();
}

void PictureBox::line(float x1, float y1, float x2, float y2, std::optional<Colour> colour) {
  // An invisible pen paints no pixel, but the call counts as drawn, as a
  // point's does: the drawing position moves and the log hears of it.
  if (drawStyle_ != kDrawInvisible) paintLine(x1, y1, x2, y2, wordOfColour(resolveColour(colour.value_or(foreColor_))));
  currentX_ = x2;
  currentY_ = y2;
  // The log gets the colour unresolved, as given or the fore colour.
  if (onDraw) onDraw({DrawRecord::Kind::Line, x1, y1, x2, y2, {}, drawMode_, colour.value_or(foreColor_)});
  changed();
}

void PictureBox::paintLine(float x1, float y1, float x2, float y2, std::uint32_t penWord) {
  // The dash period reaches LineBand so each row can place its steps in the dash pattern.
  const DashPattern dashes(drawStyle_, drawWidth_);
  const LineBand band(wholePixelX(x1), wholePixelY(y1), wholePixelX(x2), wholePixelY(y2), drawWidth_,
                      clientPixelWidth(), clientPixelHeight(), dashes.period());
  // Returning before pixelRows means a line that paints no pixel never makes the image.
  if (band.empty()) return;
  const PixelRows rows = pixelRows();
  if (dashes.solid()) {
    for (int y = band.firstRow(); y <= band.lastRow(); ++y) paintSpan(rows.row(y), band.row(y), penWord, drawMode_);
    return;
  }
  // Dashed rows also get their first step along the walk and its direction, so only steps on
  // dashes are painted.
  for (int y = band.firstRow(); y <= band.lastRow(); ++y)
    paintDashedSpan(rows.row(y), band.row(y), band.firstStep(y), band.stepDirection(), dashes, penWord, drawMode_);
}

void PictureBox::print(const QString& text) {
  // Crisp glyphs in the fore colour alone: printed text is pixel work that
  // later reads of the picture see exactly, with no blended edge colours.
  QFont font = font_.toQFont();
  font.setStyleStrategy(QFont::NoAntialias);
  QImage& image = writableImage();
  // Measured before painting, so the position still advances when there is no image.
  int textHeight = QFontMetrics(font).height();
  if (!image.isNull()) {
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // Measured again on the image device, whose resolution may differ from the screen's; this
    // height sets the line advance.
    textHeight = metrics.height();
    const int x = toPixelX(currentX_), y = toPixelY(currentY_);
    // An opaque font paints the text's whole advance, one line high, in the back colour first.
    if (!fontTransparent_) painter.fillRect(x, y, metrics.horizontalAdvance(text), textHeight, toQColor(backColor_));
    painter.setPen(toQColor(foreColor_));
    // drawText takes the baseline, so the ascent puts the text's top at y.
    painter.drawText(x, y + metrics.ascent(), text);
  }
  if (onDraw) onDraw({DrawRecord::Kind::Text, currentX_, currentY_, 0, 0, text, drawMode_, foreColor_});
  // Next line: x back to the scale's left edge, y down by the text height in scale units; at 2
  // pixels per unit a 16-pixel line moves 8 units.
  currentX_ = scaleLeft_;
  currentY_ = toSingle(currentY_ + textHeight / pixelsPerUnitY());
  changed();
}

void PictureBox::paintPicture(const Picture& picture, float x1, float y1, std::optional<float> width1,
                              std::optional<float> height1, std::optional<float> x2, std::optional<float> y2,
                              std::optional<float> width2, std::optional<float> height2,
                              std::optional<std::int32_t> opcode) {
  if (picture.isNothing()) raise(ErrorNumber::InvalidPicture);
  // Source start and size are in this box's scale and become picture pixels, rounded half to even;
  // an absent value stays absent.
  auto sourcePixels = [](std::optional<float> value, double pixelsPerUnit) -> std::optional<double> {
    if (!value) return std::nullopt;
    return roundHalfEven(*value * pixelsPerUnit);
  };
  // The destination end is rounded from x1 + width1 itself, not from the rounded start plus a
  // rounded width. An absent source start means pixel 0.
  const StretchAxis across{wholePixelX(x1),
                           width1 ? std::optional(wholePixelX(static_cast<double>(x1) + *width1)) : std::nullopt,
                           sourcePixels(x2, pixelsPerUnitX()).value_or(0), sourcePixels(width2, pixelsPerUnitX())};
  const StretchAxis down{wholePixelY(y1),
                         height1 ? std::optional(wholePixelY(static_cast<double>(y1) + *height1)) : std::nullopt,
                         sourcePixels(y2, pixelsPerUnitY()).value_or(0), sourcePixels(height2, pixelsPerUnitY())};
  const QImage& source = picture.image();
  // For each destination column from columns.first, the source column to take; a negative one is
  // skipped.
  const StretchIndexes columns = stretchIndexes(across, clientPixelWidth(), source.width());
  const StretchIndexes rows = stretchIndexes(down, clientPixelHeight(), source.height());
  // Nothing lands in the box: no pixel is touched and no listener runs.
  if (columns.source.empty() || rows.source.empty()) return;

  const std::int32_t rop = opcode.value_or(kSrcCopy);
  if (rop == kSrcCopy && columns.oneToOne && rows.oneToOne) {
    // A copy of the whole picture onto the whole box, pixel for pixel: the
    // box shows the picture's own pixels until something is drawn on it.
    image_ = source;
    changed();
    return;
  }
  // The fill colour is the pattern operand of a raster operation; source copy ignores it.
  const std::uint32_t pattern = wordOfColour(resolveColour(fillColor_));
  PixelRows target = pixelRows();
  for (std::size_t j = 0; j < rows.source.size(); ++j) {
    const int sy = rows.source[j];
    if (sy < 0) continue;
    const auto* from = reinterpret_cast<const std::uint32_t*>(source.constScanLine(sy));
    std::uint32_t* to = target.row(rows.first + static_cast<int>(j)) + columns.first;
    for (std::size_t i = 0; i < columns.source.size(); ++i) {
      const int sx = columns.source[i];
      if (sx < 0) continue;
      // Source copy takes the word as it is; any other opcode combines pattern, source and
      // destination bit by bit.
      to[i] = rop == kSrcCopy ? from[sx] : applyRasterOperation(rop, pattern, from[sx], to[i]);
    }
  }
  changed();
}

}  // namespace platform
