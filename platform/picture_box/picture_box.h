#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/core/colour.h"
#include "platform/drawing/draw_mode.h"
#include "platform/drawing/draw_style.h"
#include "platform/hosting/font_object.h"
#include "platform/pictures/picture.h"

namespace platform {

class Disc;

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

// Fill styles of circles: solid fills with FillColor, transparent leaves the
// inside as it is, and the hatched styles draw one-pixel lines of FillColor
// every 8 pixels, leaving the pixels between as they are.
inline constexpr std::int16_t kFillSolid = 0;
inline constexpr std::int16_t kFillTransparent = 1;
inline constexpr std::int16_t kFillHorizontalLines = 2;
inline constexpr std::int16_t kFillVerticalLines = 3;
inline constexpr std::int16_t kFillUpwardDiagonals = 4;
inline constexpr std::int16_t kFillDownwardDiagonals = 5;
inline constexpr std::int16_t kFillCross = 6;
inline constexpr std::int16_t kFillDiagonalCross = 7;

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

  // Geometry in the container's units. Changing the size runs onResize. The
  // rendered image for a new size is had before anything changes, so that
  // memory running out (OutOfMemory) leaves the box as it was.
  float left() const { return left_; }
  float top() const { return top_; }
  float width() const { return width_; }
  float height() const { return height_; }
  void setLeft(float value);
  void setTop(float value);
  void setWidth(float value);
  void setHeight(float value);
  void move(float left, float top, float width, float height);
  // The width, then the height, as setWidth and setHeight set them (each
  // change running onResize, a refused height refused after the width is
  // set), but with the image for the new size had before either changes.
  void setSize(float width, float height);

  // What a move changes, and what a redraw of the whole box from onResize
  // may change besides: the place, the size, the rendered image (shared, not
  // copied) and the drawing position. Taken before such a change, restore
  // puts the box back exactly as it was without needing memory, and tells
  // the view (onGeometryChanged, onChanged) but not onResize: nothing is
  // drawn again.
  struct Snapshot {
    float left, top, width, height;
    QImage image;
    float currentX, currentY;
  };
  Snapshot snapshot() const;
  void restore(Snapshot snapshot);

  std::int16_t borderStyle() const { return borderStyle_; }
  void setBorderStyle(std::int16_t style);
  int borderPixels() const { return bordersOf(borderStyle_); }

  // The client area in device pixels: the rendered image's size.
  int clientPixelWidth() const;
  int clientPixelHeight() const;

  // Takes its picture's size whenever a picture is assigned.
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
  void setFillStyle(std::int16_t style);
  std::int16_t drawMode() const { return drawMode_; }
  void setDrawMode(std::int16_t mode);
  std::int16_t drawStyle() const { return drawStyle_; }
  void setDrawStyle(std::int16_t style);
  std::int16_t drawWidth() const { return drawWidth_; }
  void setDrawWidth(std::int16_t width);
  bool autoRedraw() const { return autoRedraw_; }
  void setAutoRedraw(bool value) { autoRedraw_ = value; }
  float currentX() const { return currentX_; }
  float currentY() const { return currentY_; }
  void setCurrentX(float value) { currentX_ = value; }
  void setCurrentY(float value) { currentY_ = value; }
  // The font object the box uses (shared: see Font).
  Font font() const { return font_; }
  void setFont(const Font& font) { font_ = font; }
  bool fontTransparent() const { return fontTransparent_; }
  void setFontTransparent(bool value) { fontTransparent_ = value; }

  // --- scale ---
  std::int16_t scaleMode() const { return scaleMode_; }
  void setScaleMode(std::int16_t mode);
  float scaleLeft() const { return scaleLeft_; }
  float scaleWidth() const;
  float scaleHeight() const;
  // Setting any of these three switches the box to a user scale.
  void setScaleLeft(float value);
  void setScaleWidth(float value);
  void setScaleHeight(float value);
  // A user scale with corners (x1, y1) top left and (x2, y2) bottom right;
  // without corners the box returns to twips.
  void scale(std::optional<float> x1, std::optional<float> y1, std::optional<float> x2, std::optional<float> y2);
  // Converts a length between scale modes (kScaleUser meaning this box's
  // scale); by default from HIMETRIC to the box's scale.
  float scaleX(float width, std::optional<std::int16_t> fromScale = {}, std::optional<std::int16_t> toScale = {}) const;
  float scaleY(float height, std::optional<std::int16_t> fromScale = {},
               std::optional<std::int16_t> toScale = {}) const;
  // Scale coordinates to device pixels (nearest, half to even), and device
  // pixels to scale coordinates.
  int toPixelX(double x) const;
  int toPixelY(double y) const;
  float fromPixelX(double pixelX) const;
  float fromPixelY(double pixelY) const;

  // The width of the longest line and the height of all lines of a text in
  // the box's font, in the box's scale.
  float textWidth(const QString& text) const;
  float textHeight(const QString& text) const;

  // --- drawing ---
  // Back colour everywhere, then the picture; drawing position to (0, 0).
  void cls();
  // An image for a redraw of the whole box: the box's present image when it
  // alone holds one of its size, else a new one. Raises OutOfMemory, with
  // nothing changed, when there is no memory for it.
  QImage imageToRedrawOn() const;
  // cls onto an image from imageToRedrawOn (null for a box without pixels),
  // which the box keeps: drawing on the box then needs no memory of its own.
  void clsOnto(QImage image);
  // Asks the view to show the rendered image as it now is.
  void refresh();
  // The colour at a point in scale units, -1 outside the box.
  Colour point(float x, float y) const;
  // Device-pixel access (GetPixel / SetPixelV): -1 outside; writes outside
  // are ignored.
  Colour getPixel(int x, int y) const;
  void setPixelV(int x, int y, Colour colour);
  void pset(float x, float y, std::optional<Colour> colour = std::nullopt);
  // A line from (x1, y1) to (x2, y2), the end pixel excluded: the band that
  // the pen's square sweeps along the walk from pixel to pixel (see
  // LineBand), each of its pixels drawn once in the draw mode. A dashed
  // style with a pen one pixel wide draws the steps of the walk that fall on
  // its dashes, the pattern starting with a dash at (x1, y1); invisible
  // draws nothing. Ends of any size keep the line's direction; with an end
  // that is infinite or no number nothing is drawn. The drawing position
  // moves to the end.
  void line(float x1, float y1, float x2, float y2, std::optional<Colour> colour = std::nullopt);
  // A circle centred at (x, y), its radius in horizontal scale units: the
  // outline in the colour given (else the fore colour), DrawWidth and
  // DrawStyle, the inside filled or hatched with FillColor as FillStyle says.
  // Every pixel is drawn once, in the draw mode. A disc of radius r covers
  // the pixels whose centres lie within r of the centre pixel; the outline in
  // DrawWidth 1 is its boundary ring, a wider pen spreads it evenly to both
  // sides of the radius (inside solid: all within it). The drawing position
  // moves to the centre. A negative or non-finite radius or centre raises
  // InvalidCall.
  void circle(float x, float y, float radius, std::optional<Colour> colour = std::nullopt);
  // Prints the text with its top left at (CurrentX, CurrentY) in the box's
  // font and fore colour (the draw mode does not apply to text), then moves
  // the drawing position to the start of the next line.
  void print(const QString& text);
  // Stretching copy of a picture; destination in scale units, source in this
  // box's scale converted to the picture's pixels; nearest source pixel (see
  // StretchAxis). Starts and sizes of any size keep the stretch's scale; one
  // that is infinite or no number paints nothing.
  void paintPicture(const Picture& picture, float x1, float y1, std::optional<float> width1 = {},
                    std::optional<float> height1 = {}, std::optional<float> x2 = {}, std::optional<float> y2 = {},
                    std::optional<float> width2 = {}, std::optional<float> height2 = {},
                    std::optional<std::int32_t> opcode = {});

  // Raw rows of the rendered image (created at client size when needed). Call
  // changed() after writing through them.
  PixelRows pixelRows();
  // The rendered image to read, made as pixelRows() makes it, but without
  // copying pixels that it shares with the loaded picture.
  const QImage& imageForReading();
  // Raw rows of a new rendered image for a routine that sets every pixel:
  // the pixels it had are not kept, so they need not be copied.
  PixelRows pixelRowsToOverwrite();
  // The rendered image as it stands (a null image means "back colour only").
  QImage renderedImage() const;
  // What the box shows, without making an image for it: the rendered image
  // once something is drawn, else the loaded picture (null for none), which
  // shows over the back colour from the client area's top left, cut to it.
  const QImage& shownImage() const { return image_.isNull() ? picture_.image() : image_; }
  void changed();

  // The rendered image stands in for the device context: a box always has
  // one, and its handle is a number that identifies the box.
  bool hasDC() const { return true; }
  std::int32_t hdc() const { return hdc_; }

  // --- settings the view shows as Qt can: tooltip, cursor, text direction,
  // flat or sunken border
  QString toolTipText() const { return toolTipText_; }
  void setToolTipText(const QString& text);
  // 0 default, 1..15 the standard pointers, 99 the MouseIcon picture.
  std::int16_t mousePointer() const { return mousePointer_; }
  void setMousePointer(std::int16_t pointer);
  const Picture& mouseIcon() const { return mouseIcon_; }
  void setMouseIcon(const Picture& icon);
  bool rightToLeft() const { return rightToLeft_; }
  void setRightToLeft(bool value);
  // 0 flat, 1 three-dimensional.
  std::int16_t appearance() const { return appearance_; }
  void setAppearance(std::int16_t value);

  // --- settings kept for the host, which this platform has no use for: a
  // box inside a container is never aligned to an edge, there is no dynamic
  // data exchange, no validation and no OLE drag and drop
  std::int16_t align() const { return align_; }
  void setAlign(std::int16_t value);
  bool causesValidation() const { return causesValidation_; }
  void setCausesValidation(bool value) { causesValidation_ = value; }
  QString linkItem() const { return linkItem_; }
  void setLinkItem(const QString& item) { linkItem_ = item; }
  // 0 none, 1 automatic, 2 manual, 3 notify.
  std::int16_t linkMode() const { return linkMode_; }
  void setLinkMode(std::int16_t mode);
  std::int16_t linkTimeout() const { return linkTimeout_; }
  void setLinkTimeout(std::int16_t tenthsOfASecond) { linkTimeout_ = tenthsOfASecond; }
  QString linkTopic() const { return linkTopic_; }
  void setLinkTopic(const QString& topic) { linkTopic_ = topic; }
  // 0 manual, 1 automatic.
  std::int16_t oleDragMode() const { return oleDragMode_; }
  void setOleDragMode(std::int16_t mode);
  // 0 none, 1 manual, 2 automatic.
  std::int16_t oleDropMode() const { return oleDropMode_; }
  void setOleDropMode(std::int16_t mode);

  // Listeners: the owner's resize handler, and the view.
  std::function<void()> onResize;
  std::function<void()> onGeometryChanged;
  std::function<void()> onChanged;
  std::function<void()> onLookChanged;
  // Drawing log: when set, told of every cls, line and print.
  std::function<void(const DrawRecord&)> onDraw;

 private:
  static int bordersOf(std::int16_t style) { return style == 0 ? 0 : 2; }
  int clientPixels(float outer, int border) const;
  // Back colour and picture, at a client size.
  QImage backgroundAt(int width, int height) const;
  // The rendered image at another client size: what was drawn is kept as far
  // as it reaches. A null image while nothing is drawn.
  QImage imageResizedTo(int width, int height) const;
  QImage& ensureImage();
  // ensureImage, with pixels of its own.
  QImage& writableImage();
  // A line's pixels in the pen, its draw style and width, and the draw
  // mode.
  void paintLine(float x1, float y1, float x2, float y2, std::uint32_t penWord);
  // Draws one device pixel in the draw mode, if it lies in the box.
  void plot(int x, int y, std::uint32_t penWord);
  // Every pixel of a disc, in the draw mode.
  void fillDisc(const Disc& disc, std::uint32_t penWord);
  bool isValidSize(float value) const;
  void checkSize(float value) const;
  // Gives the box the size and its image, then runs the handlers of a
  // change of size `changes` times.
  void resize(float width, float height, int changes);
  void sizeChanged();
  void lookChanged();
  double pixelsPerUnitX() const;
  double pixelsPerUnitY() const;
  // The pixel nearest to a scale coordinate (half to even) as a whole
  // number of any size, or infinite or no number as the coordinate is.
  double wholePixelX(double x) const;
  double wholePixelY(double y) const;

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
  Font font_;
  bool fontTransparent_ = true;
  std::int16_t scaleMode_ = kScalePixels;
  float scaleLeft_ = 0, scaleTop_ = 0, userScaleWidth_ = 0, userScaleHeight_ = 0;
  std::int32_t hdc_;
  QString toolTipText_;
  std::int16_t mousePointer_ = 0;
  Picture mouseIcon_;
  bool rightToLeft_ = false;
  std::int16_t appearance_ = 1;
  std::int16_t align_ = 0;
  bool causesValidation_ = true;
  QString linkItem_;
  std::int16_t linkMode_ = 0;
  std::int16_t linkTimeout_ = 50;
  QString linkTopic_;
  std::int16_t oleDragMode_ = 0;
  std::int16_t oleDropMode_ = 0;
};

}  // namespace platform
