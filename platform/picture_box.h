#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "colour.h"
#include "picture.h"

namespace platform {

enum ScaleMode : std::int16_t {
  kScaleUser = 0,
  kScaleTwips = 1,
  kScalePoints = 2,
  kScalePixels = 3,
  kScaleCharacters = 4,
  kScaleInches = 5,
  kScaleMillimeters = 6,
  kScaleCentimeters = 7,
  kScaleHimetric = 8,
};

// Raster operations of a stretching copy (destination = f(source, destination)).
inline constexpr std::int32_t kSrcCopy = 0xCC0020;
inline constexpr std::int32_t kSrcAnd = 0x8800C6;

// Draw modes of lines and points (the binary raster operations 1..16).
inline constexpr std::int16_t kDrawInvert = 6;
inline constexpr std::int16_t kDrawCopyPen = 13;

// Raw access to the rendered image for loops that sweep every pixel. Words
// are 0xFFBBGGRR (see colourOfWord); stride is in words.
struct PixelRows {
  std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  qsizetype stride = 0;
  std::uint32_t* row(int y) const { return bits + y * stride; }
};

// One drawing call, in the box's scale units, as an optional drawing log
// sees it: a line from (x1, y1) to (x2, y2), a text with its top left at
// (x1, y1), or a clearing of the box.
struct DrawRecord {
  enum class Kind { Clear, Line, Text };
  Kind kind = Kind::Line;
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  QString text;
  std::int16_t drawMode = kDrawCopyPen;
  Colour colour = 0;
};

// The model of a picture box, apart from any widget: a loaded picture, a
// rendered image (what the box shows: back colour, picture, and everything
// drawn since), a size and position in its container's units, a border, a
// scale and drawing settings. Widgets (PictureBoxView) only display it, so the
// image routines run the same with or without a window.
class PictureBox {
 public:
  // unitsPerPixel: the container's units per pixel (1 inside a control that
  // works in pixels, the screen's twips per pixel on a window).
  explicit PictureBox(float unitsPerPixel = 1.0f);

  // Geometry in the container's units. Changing the size runs onResize.
  float left() const { return left_; }
  float top() const { return top_; }
  float width() const { return width_; }
  float height() const { return height_; }
  void setLeft(float value);
  void setTop(float value);
  void setWidth(float value);
  void setHeight(float value);
  void move(float left, float top, float width, float height);

  std::int16_t borderStyle() const { return borderStyle_; }
  void setBorderStyle(std::int16_t style);
  int borderPixels() const { return borderStyle_ == 0 ? 0 : 2; }

  // The client area in device pixels: the rendered image's size.
  int clientPixelWidth() const;
  int clientPixelHeight() const;

  // Takes its picture's size whenever a picture is assigned.
  bool autoSize() const { return autoSize_; }
  void setAutoSize(bool value) { autoSize_ = value; }

  // --- picture and rendered image ---
  const Picture& picture() const { return picture_; }
  // Assigning a picture replaces the rendered image by back colour + picture.
  void setPicture(const Picture& picture);
  // What the box shows, as a new picture independent of the box.
  Picture image() const;

  Colour backColor() const { return backColor_; }
  void setBackColor(Colour colour);
  Colour foreColor() const { return foreColor_; }
  void setForeColor(Colour colour) { foreColor_ = colour; }
  Colour fillColor() const { return fillColor_; }
  void setFillColor(Colour colour) { fillColor_ = colour; }
  std::int16_t fillStyle() const { return fillStyle_; }
  void setFillStyle(std::int16_t style) { fillStyle_ = style; }
  std::int16_t drawMode() const { return drawMode_; }
  void setDrawMode(std::int16_t mode);
  std::int16_t drawStyle() const { return drawStyle_; }
  void setDrawStyle(std::int16_t style) { drawStyle_ = style; }
  std::int16_t drawWidth() const { return drawWidth_; }
  void setDrawWidth(std::int16_t width);
  bool autoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool value) { autoRedraw_ = value; }
  float currentX() const { return currentX_; }
  float currentY() const { return currentY_; }
  void setCurrentX(float value) { currentX_ = value; }
  void setCurrentY(float value) { currentY_ = value; }
  const QFont& font() const { return font_; }
  void setFont(const QFont& font) { font_ = font; }
  bool fontTransparent() const { return fontTransparent_; }
  void setFontTransparent(bool value) { fontTransparent_ = value; }

  // --- scale ---
  std::int16_t scaleMode() const { return scaleMode_; }
  void setScaleMode(std::int16_t mode);
  float scaleLeft() const { return scaleLeft_; }
  float scaleTop() const { return scaleTop_; }
  float scaleWidth() const;
  float scaleHeight() const;
  // Setting any of these four switches the box to a user scale.
  void setScaleLeft(float value);
  void setScaleTop(float value);
  void setScaleWidth(float value);
  void setScaleHeight(float value);
  // A user scale with corners (x1, y1) top left and (x2, y2) bottom right;
  // without corners the box returns to twips.
  void scale(std::optional<float> x1, std::optional<float> y1, std::optional<float> x2,
             std::optional<float> y2);
  // Converts a length between scale modes (kScaleUser meaning this box's scale).
  float scaleX(float width, std::int16_t fromScale, std::int16_t toScale) const;
  float scaleY(float height, std::int16_t fromScale, std::int16_t toScale) const;
  // Scale coordinates to device pixels (nearest, half to even).
  int toPixelX(double x) const;
  int toPixelY(double y) const;

  // --- drawing ---
  // Back colour everywhere, then the picture; drawing position to (0, 0).
  void cls();
  // Asks the view to show the rendered image as it now is.
  void refresh();
  // The colour at a point in scale units, -1 outside the box.
  Colour point(float x, float y) const;
  // Device-pixel access (GetPixel / SetPixelV): -1 outside; writes outside
  // are ignored.
  Colour getPixel(int x, int y) const;
  void setPixelV(int x, int y, Colour colour);
  void pset(float x, float y, std::optional<Colour> colour = std::nullopt);
  // A line from (x1, y1) to (x2, y2), the end pixel excluded; the drawing
  // position moves to the end.
  void line(float x1, float y1, float x2, float y2, std::optional<Colour> colour = std::nullopt);
  // Prints the text with its top left at (CurrentX, CurrentY) in the box's
  // font and fore colour (the draw mode does not apply to text), then moves
  // the drawing position to the start of the next line.
  void print(const QString& text);
  // Stretching copy of a picture; destination in scale units, source in this
  // box's scale converted to the picture's pixels; nearest source pixel.
  void paintPicture(const Picture& picture, float x1, float y1, std::optional<float> width1 = {},
                    std::optional<float> height1 = {}, std::optional<float> x2 = {}, std::optional<float> y2 = {},
                    std::optional<float> width2 = {}, std::optional<float> height2 = {},
                    std::optional<std::int32_t> opcode = {});

  // Raw rows of the rendered image (created at client size when needed). Call
  // changed() after writing through them.
  PixelRows pixelRows();
  // The rendered image as it stands (a null image means "back colour only").
  QImage renderedImage() const;
  void changed();

  // Listeners: the owner's resize handler, and the view.
  std::function<void()> onResize;
  std::function<void()> onGeometryChanged;
  std::function<void()> onChanged;
  // Drawing log: when set, told of every cls, line and print.
  std::function<void(const DrawRecord&)> onDraw;

 private:
  QImage& ensureImage();
  void resizeImage();
  void plot(int x, int y, std::uint32_t penWord);
  void sizeChanged(float oldWidth, float oldHeight);
  double pixelsPerUnitX() const;
  double pixelsPerUnitY() const;

  float unitsPerPixel_;
  float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::int16_t borderStyle_ = 0;
  bool autoSize_ = false;
  Picture picture_;
  QImage image_;  // null: nothing but back colour and picture, not yet materialised
  Colour backColor_ = kButtonFace;
  Colour foreColor_ = kButtonText;
  Colour fillColor_ = 0;
  std::int16_t fillStyle_ = 1;
  std::int16_t drawMode_ = kDrawCopyPen;
  std::int16_t drawStyle_ = 0;
  std::int16_t drawWidth_ = 1;
  bool autoRedraw_ = false;
  float currentX_ = 0, currentY_ = 0;
  QFont font_;
  bool fontTransparent_ = true;
  std::int16_t scaleMode_ = kScalePixels;
  float scaleLeft_ = 0, scaleTop_ = 0, userScaleWidth_ = 0, userScaleHeight_ = 0;
};

// Binary raster operation of a draw mode on one pixel word.
std::uint32_t applyDrawMode(std::int16_t mode, std::uint32_t pen, std::uint32_t destination);

}  // namespace platform
