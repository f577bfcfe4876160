#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "imaging/exclusive_use.h"
#include "imaging/pixel_cache.h"
#include "imaging/step_bars.h"
#include "platform/hosting/dispatch.h"
#include "platform/hosting/events.h"
#include "platform/hosting/font_object.h"
#include "platform/hosting/property_bag.h"
#include "platform/hosting/variant_array.h"
#include "platform/picture_box/picture_box.h"
#include "platform/picture_box/picture_box_view.h"
#include "platform/pictures/picture.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/scroll_bar.h"
#include "platform/widgets/shape.h"

class QMimeData;

namespace imaging {

// The picture control: a scrollable viewport on one working picture, hidden
// work pictures for the image operations, and a selection marker. The host
// gives it a size in twips; inside, everything is in pixels.
//
// The image operations (the members that work on the hidden work pictures)
// run one at a time: while one yields to the event loop, another one of the
// same control, or a Picture assignment, raises CannotPerformOperation
// before it changes anything. The pixel counts and the single pixel and
// circle members may run at any time.
class ImgProc : public QWidget {
 public:
  explicit ImgProc(QWidget* parent = nullptr);

  // The host sizes the control (in twips); runs the layout. A size that is
  // no number, or larger than a box may be, raises InvalidPropertyValue and
  // changes nothing; a control too small for its viewport keeps a viewport
  // of 1 pixel.
  void setExtent(double widthTwips, double heightTwips);

  // ---- the picture and its size
  platform::Picture Picture() const;
  void setPicture(const platform::Picture& picture);
  std::int32_t picwidth() const;
  void setPicwidth(std::int32_t value);
  std::int32_t picheight() const;
  void setPicheight(std::int32_t value);

  // ---- single pixels and circles, drawn on the working picture itself. The
  // plain members work in its scale and drawing settings, the FAST ones in
  // its device pixels; a read outside the picture gives -1.
  std::int32_t PointI(std::int16_t x, std::int16_t y) const;
  std::int32_t PointS(float x, float y) const;
  std::int32_t Point(float x, float y) const;
  // At the nearest whole pixel, half to even; Overflow beyond 32 bits.
  std::int32_t PointFAST(float x, float y) const;
  void PSetS_(float x, float y, platform::Colour color);
  void PSetI_(std::int16_t x, std::int16_t y, platform::Colour color);
  void PSet_(std::int16_t x, std::int16_t y, platform::Colour color);
  // Shows the pixel at once.
  void PSetFAST_(std::int16_t x, std::int16_t y, platform::Colour color);
  void Circle1_(float x, float y, float radius);  // in the fore colour
  void circleRED(float x, float y, float radius);
  void circleGREEN(float x, float y, float radius);
  void circleBLUE(float x, float y, float radius);
  void circleBLACK(float x, float y, float radius);
  // Only whole circles: any other arc or aspect draws nothing. A color of -1
  // is the fore colour.
  void Circle_(float x, float y, float radius, platform::Colour color = -1, float startPos = 0, float endPos = 0,
               float aspect = 1);
  // The working picture's size (not its picture's); no notice. Memory
  // running out for the new size leaves the old one.
  void setwh(std::int16_t w, std::int16_t h);

  // ---- the selection marker and cutting
  // Marks the part of the picture that the viewport shows, at most
  // shapemaxwidth x shapemaxheight.
  void selviewport();
  // The marked part becomes the picture; with nothing marked (the marker
  // hidden, exactly 1 x 1, or without width or height) nothing changes. The
  // marker is left visible at (0, 0) with no size.
  void getselpart(std::optional<bool> takeimage = {});
  // The marked part as a new picture, or no picture with nothing marked; the
  // control's picture stays.
  platform::Picture getselpartIMAGE(std::optional<bool> takeimage = {});
  // The rectangle, clipped to the picture, becomes the picture. Overflow when
  // x + w or y + h passes 16 bits, InvalidCall when no pixel is left; both
  // before anything changes.
  void crop(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h, std::optional<bool> takeimage = {});

  // ---- pictures derived from the working picture, which stays as it is
  // The rectangle of what the control shows (or of its loaded picture when
  // takeimage is not True), clipped to the loaded picture's size as crop
  // clips and refused as crop refuses, as a new picture.
  platform::Picture copypart(std::int16_t x, std::int16_t y, std::int16_t w, std::int16_t h,
                             std::optional<bool> takeimage = {});
  // The runs of columns where the pixels of colour (r, g, b), thickened by
  // circles, reach beyond the thresholds' share of the largest vertical
  // extent: element 0 the number of entries n, then alternately start and
  // end columns. Indexes 0 to 1000 at least, more when n needs them. An
  // omitted takeimage is False here.
  platform::Array<std::int16_t> givesegments(std::optional<bool> takeimage = {}, double threshold1 = 0.5,
                                             double threshold2 = 0.5, std::int16_t radius = 8, std::int16_t r = 0,
                                             std::int16_t g = 0, std::int16_t b = 0);
  // Blue, green, red and black discs of radii r1..r4 at every black pixel, on
  // a dark cyan canvas with a margin.
  platform::Picture givecheckpattern(std::optional<bool> takeimage = {}, std::int16_t r1 = 16, std::int16_t r2 = 10,
                                     std::int16_t r3 = 6, std::int16_t r4 = 3, std::int16_t margin = 20);
  // A black disc at every black pixel, on a white canvas with a margin.
  platform::Picture givethicken(std::optional<bool> takeimage = {}, std::int16_t radius = 3, std::int16_t margin = 20);

  // ---- scaling and colour search
  // Resample what the control shows by a factor on both sides, or on one. A
  // factor of 0 or less, or a result beyond 32767 pixels on a side, raises
  // InvalidCall and leaves the picture as it is.
  void scalesign(double scalefactor);
  void scalesignwidth(double scalefactor);
  void scalesignheight(double scalefactor);
  // Whether a pixel of exactly this colour occurs: in what the control shows
  // when takeimage is True (the default), else in its loaded picture alone.
  bool iscolorpresent(std::optional<bool> takeimage = {}, std::int16_t r = 0, std::int16_t g = 0, std::int16_t b = 0);

  // ---- smoothing
  // One pass of the 3x3 mean filter; drives stepBar(1). A picture beyond the
  // filter snapshot is refused with a message and left as it is.
  void filtersmooth(std::optional<bool> takeimage = {});

  // ---- further filters. Each filters a copy of what the control shows
  // (takeimage True, the default) or of its loaded picture alone, and makes
  // the result the control's picture. Any error, such as a picture beyond
  // the filter snapshot (SubscriptOutOfRange), leaves the picture as it was.
  // Convolution with a kernel of filtcreatecust3 or filtcreatecust5 (see
  // convolution.h).
  void filtercust3(const platform::Array<std::int16_t>& filter, std::int16_t filternorm = 9,
                   std::int16_t filterbias = 0, std::optional<bool> takeimage = {}, bool takeabs = false);
  void filtercust5(const platform::Array<std::int16_t>& filter, std::int16_t filternorm = 25,
                   std::int16_t filterbias = 0, std::optional<bool> takeimage = {}, bool takeabs = false);
  // Rank filters, per channel and by colour sum (see rank_filters.h).
  void filtermedian(std::int16_t filterbias = 0, std::optional<bool> takeimage = {}, bool takeabs = false);
  void filtermedianKC(std::int16_t filterbias = 0, std::optional<bool> takeimage = {}, bool takeabs = false);
  // Random displacement and random discs; both continue the program's one
  // pseudo-random sequence (see random_filters.h).
  void filterdiffuse(std::int16_t rndinto = 4, std::int16_t rndminus = 2, std::optional<bool> takeimage = {});
  void filterpixelize(std::int16_t rndplus = 4, std::int16_t rndminus = 2, std::int16_t intoradius = 3,
                      std::int16_t minradius = 2, std::optional<bool> takeimage = {});
  // Emboss, sharpening and solarisation (see tone_filters.h).
  void filteremboss(std::int16_t filterbias = 128, std::optional<bool> takeimage = {});
  void filtersharpen(std::optional<bool> takeimage = {});
  void filtersolarize(std::int16_t ll = 128, std::int16_t ul = 255, std::optional<bool> takeimage = {});
  // Kernels of indexes from 0 from their weights in reading order: weight
  // fij (row i, column j of the window, from 1) is element (i - 1, j - 1).
  static platform::Array<std::int16_t> filtcreatecust3(const std::array<std::int16_t, 9>& weights);
  static platform::Array<std::int16_t> filtcreatecust5(const std::array<std::int16_t, 25>& weights);

  // ---- measurements
  // (Y1 - Y2) / (X1 - X2): DivisionByZero when X1 = X2 (Overflow when the
  // points are the same), Overflow for a difference beyond 16 bits.
  static double giveslope(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2);
  // The slope's angle, in degrees (DorR True) or radians.
  static double giveslopeangle(double slope, bool DorR = true);
  // Shows the control's message.
  void About();
  // Luminance (green x 0.59 + red x 0.3) + blue x 0.11, of three components
  // or of the working picture's pixel (X, Y); outside the picture the pixel
  // reads -1, which is red -1, green -1, blue 255.
  static float giveintensity(std::int16_t red, std::int16_t green, std::int16_t blue);
  float giveintensityXY(std::int16_t X, std::int16_t Y);
  // Counts of the working picture's pixels over its scale's width and
  // height, read as device pixels (-1 beyond the picture), yielding after
  // each row. Both counts keep what they read in the control's pixel cache;
  // with useold, once a scan has been completed, nofpixel counts the cache
  // instead of the picture.
  std::int32_t nofpixel(std::int16_t red, std::int16_t green, std::int16_t blue, bool useold = false);
  // Components within the bounds, inclusive.
  std::int32_t nofpixelinrange(std::int16_t lred, std::int16_t lgreen, std::int16_t lblue, std::int16_t ured,
                               std::int16_t ugreen, std::int16_t ublue);
  // Counters 0..9 of the colour classes (black, red, green, blue, the check
  // pattern's canvas, white, cyan, magenta, yellow, pink) and 10 of all
  // pixels.
  std::array<std::int32_t, 11> nopixall();

  // ---- black and white
  // The loaded picture turned black and white at the threshold; drives stepBar(2).
  void colnorm3(std::int16_t threshold = 200);

  // ---- thinning
  // Thins the black strokes of the loaded picture to one-pixel centerlines,
  // black on white, reporting every centerline pixel to onCenterlinePoint;
  // drives stepBar(3). A picture over 5600 pixels in either direction is
  // refused with a message and left as it is.
  void thin();

  // ---- the host's side
  // Property-change notices, by the property's name, each once its change is
  // complete. Whatever the handler throws stays with it: the change stands,
  // the member returns as usual and the next notice goes out as ever.
  std::function<void(const QString&)> onPropertyChanged;
  // Each centerline pixel that thin() finds, column by column, rows ascending.
  std::function<void(std::int32_t x, std::int32_t y)> onCenterlinePoint;
  void setStepBars(StepBars* bars) { stepBars_ = bars; }
  platform::ProgressBar& stepBar(int index);

  // ---- constituents
  platform::PictureBox& picture1() { return picture1_; }
  platform::PictureBox& picture2() { return picture2_; }
  platform::PictureBox& picture3() { return picture3_; }
  platform::PictureBox& picture4() { return picture4_; }
  platform::ScrollBar& hscroll1() { return *hscroll1_; }
  platform::ScrollBar& vscroll1() { return *vscroll1_; }
  platform::Shape& shape1() { return *shape1_; }
  platform::PictureBoxView& picture1View() { return *picture1View_; }

  // ---- forwarded members: the viewport's back colour, the control's own
  // enabled state, and the working picture's properties and methods. Each
  // let or set sends its notice once the value is applied.
  platform::Colour BackColor() const;
  void setBackColor(platform::Colour colour);
  platform::Colour ForeColor() const;
  void setForeColor(platform::Colour colour);
  // These two hide QWidget's setters of the same names, so that a host's
  // change is noticed.
  bool Enabled() const;
  void setEnabled(bool value);
  platform::Font Font() const;
  void setFont(const platform::Font& font);
  std::int16_t BorderStyle() const;
  void setBorderStyle(std::int16_t style);
  void Refresh();
  void Cls();
  float CurrentX() const;
  void setCurrentX(float value);
  float CurrentY() const;
  void setCurrentY(float value);
  std::int16_t DrawMode() const;
  void setDrawMode(std::int16_t mode);
  std::int16_t DrawStyle() const;
  void setDrawStyle(std::int16_t style);
  std::int16_t DrawWidth() const;
  void setDrawWidth(std::int16_t width);
  platform::Colour FillColor() const;
  void setFillColor(platform::Colour colour);
  std::int16_t FillStyle() const;
  void setFillStyle(std::int16_t style);
  bool FontBold() const;
  void setFontBold(bool value);
  bool FontItalic() const;
  void setFontItalic(bool value);
  QString FontName() const;
  void setFontName(const QString& name);
  float FontSize() const;
  void setFontSize(float points);
  bool FontStrikethru() const;
  void setFontStrikethru(bool value);
  bool FontTransparent() const;
  void setFontTransparent(bool value);
  bool FontUnderline() const;
  void setFontUnderline(bool value);
  bool HasDC() const;
  std::int32_t hdc() const;
  platform::Picture image() const;
  // A line between the two points in the working picture's drawing settings
  // (DrawWidth, DrawStyle, DrawMode), whatever flags holds.
  void Line(std::int16_t flags, float x1, float y1, float x2, float y2, platform::Colour color);
  void PaintPicture(const platform::Picture& picture, float x1, float y1, std::optional<float> width1 = {},
                    std::optional<float> height1 = {}, std::optional<float> x2 = {}, std::optional<float> y2 = {},
                    std::optional<float> width2 = {}, std::optional<float> height2 = {},
                    std::optional<std::int32_t> opcode = {});
  // A user scale with (x1, y1) at the top left and (x2, y2) at the bottom right.
  void Scale_(std::optional<float> x1 = {}, std::optional<float> y1 = {}, std::optional<float> x2 = {},
              std::optional<float> y2 = {});
  float ScaleHeight() const;
  void setScaleHeight(float value);
  float ScaleWidth() const;
  void setScaleWidth(float value);
  float ScaleLeft() const;
  void setScaleLeft(float value);
  std::int16_t ScaleMode() const;
  void setScaleMode(std::int16_t mode);
  std::int16_t Align() const;
  void setAlign(std::int16_t value);
  std::int16_t Appearance() const;
  void setAppearance(std::int16_t value);
  bool AutoRedraw() const;
  void setAutoRedraw(bool value);
  bool CausesValidation() const;
  void setCausesValidation(bool value);
  std::int32_t hWnd() const;
  QString LinkItem() const;
  void setLinkItem(const QString& item);
  std::int16_t LinkMode() const;
  void setLinkMode(std::int16_t mode);
  // There is no dynamic data exchange here, so no link is ever open: these
  // raise InvalidCall.
  void LinkPoke();
  void LinkRequest();
  void LinkSend();
  std::int16_t LinkTimeout() const;
  void setLinkTimeout(std::int16_t value);
  QString LinkTopic() const;
  void setLinkTopic(const QString& topic);
  platform::Picture MouseIcon() const;
  void setMouseIcon(const platform::Picture& icon);
  std::int16_t MousePointer() const;
  void setMousePointer(std::int16_t pointer);
  // There is no OLE drag and drop here: a drag that no target can take ends
  // at once, with no effect.
  void OLEDrag();
  std::int16_t OLEDragMode() const;
  void setOLEDragMode(std::int16_t mode);
  std::int16_t OLEDropMode() const;
  void setOLEDropMode(std::int16_t mode);
  bool RightToLeft() const;
  void setRightToLeft(bool value);
  // From HIMETRIC to the working picture's scale unless told otherwise.
  float ScaleX(float width, std::optional<std::int16_t> fromScale = {}, std::optional<std::int16_t> toScale = {}) const;
  float ScaleY(float height, std::optional<std::int16_t> fromScale = {},
               std::optional<std::int16_t> toScale = {}) const;
  float TextHeight(const QString& text) const;
  float TextWidth(const QString& text) const;
  QString ToolTipText() const;
  void setToolTipText(const QString& text);

  // ---- events, in the order of their numbers; every argument by reference.
  // The working picture's double click, keys, mouse moves and paints are
  // relayed; its clicks and mouse buttons are not, so Click, MouseDown and
  // MouseUp never occur, and without OLE drag and drop neither do the OLE
  // events.
  platform::Event<> Click;
  platform::Event<> DblClick;
  platform::Event<std::int16_t, std::int16_t> KeyDown;                  // KeyCode, Shift
  platform::Event<std::int16_t> KeyPress;                               // KeyAscii
  platform::Event<std::int16_t, std::int16_t> KeyUp;                    // KeyCode, Shift
  platform::Event<std::int16_t, std::int16_t, float, float> MouseDown;  // Button, Shift, X, Y
  platform::Event<std::int16_t, std::int16_t, float, float> MouseMove;
  platform::Event<std::int16_t, std::int16_t, float, float> MouseUp;
  platform::Event<> Paint;
  platform::Event<std::int32_t> OLECompleteDrag;  // Effect
  platform::Event<QMimeData*, std::int32_t, std::int16_t, std::int16_t, float, float> OLEDragDrop;
  platform::Event<QMimeData*, std::int32_t, std::int16_t, std::int16_t, float, float, std::int16_t> OLEDragOver;
  platform::Event<std::int32_t, bool> OLEGiveFeedback;     // Effect, DefaultCursors
  platform::Event<QMimeData*, std::int16_t> OLESetData;    // Data, DataFormat
  platform::Event<QMimeData*, std::int32_t> OLEStartDrag;  // Data, AllowedEffects

  // ---- persisted properties and the host's bag handlers
  platform::Colour picbackcolor() const;
  void setPicbackcolor(platform::Colour colour);
  bool enableshape() const;
  void setEnableshape(bool value);
  std::int16_t shapemaxwidth() const;
  void setShapemaxwidth(std::int16_t value);
  std::int16_t shapemaxheight() const;
  void setShapemaxheight(std::int16_t value);
  // A new instance that has no stored bag.
  void UserControl_InitProperties();
  // Applies the stored settings key by key; a value that cannot be converted
  // or applied raises, leaving the keys before it applied.
  void UserControl_ReadProperties(const platform::PropertyBag& bag);
  void UserControl_WriteProperties(platform::PropertyBag& bag);
  // The host's ambient font, the default of the stored "Font"; without a
  // host, the standard font. The control takes a copy of it.
  std::function<platform::Font()> ambientFont;

  // ---- late binding: every public member under its dispatch identity
  const platform::DispatchTable& members();

 private:
  struct PersistedProperty;
  std::vector<PersistedProperty> persistedProperties();
  platform::Font hostFont() const;
  void connectEventRelays();

  // The working picture's scan extent: its scale's width and height,
  // rounded, as columns and rows.
  struct ScanExtent {
    int width;
    int height;
  };
  ScanExtent scanExtent() const;
  // Reads the extent's rows into the pixel cache, handing countRow each row
  // as the cache then holds it and yielding after each; the cache is valid
  // at the end.
  template <class CountRow>
  void scanIntoCache(ScanExtent extent, CountRow&& countRow);

  PixelCache pixcache_;
  bool pixcachevalid_ = false;
  std::int16_t shapemaxwidth_ = 0;
  std::int16_t shapemaxheight_ = 0;
  std::unique_ptr<platform::DispatchTable> members_;

 protected:
  void notify(const QString& name);

  // Where an image operation takes its copy from.
  enum class WorkSource {
    RenderedImage,         // what Picture1 shows, drawings included
    LoadedPicture,         // Picture1's loaded picture alone
    LoadedPictureCleared,  // the loaded picture, with the copy's drawing cleared
  };
  // takeimage: exactly True takes the rendered image, anything else the
  // loaded picture with the copy cleared.
  static WorkSource sourceFor(std::optional<bool> takeimage);

  // The stored size of the box's loaded picture, converted to the box's
  // pixels, whatever the box shows.
  struct PictureSize {
    float width;
    float height;
  };
  static PictureSize loadedPictureSize(const platform::PictureBox& box);

  // The work-picture pattern, as an image operation: copy into Picture3,
  // run the routine on it, give its rendered image to Picture1 as the new
  // picture (no notice), and release Picture3's picture.
  template <class Routine>
  void runOnWorkPicture(WorkSource source, Routine&& routine) {
    runImageOperation([&] {
      loadWorkPicture(source);
      routine(picture3_);
      setWorkingPicture(picture3_.image());
      picture3_.setPicture(platform::Picture());
    });
  }

  // Runs an operation that uses the work pictures. They serve one operation
  // at a time: another one started while this one yields is refused before
  // it changes anything (see ExclusiveUse). When the operation fails
  // part-way, both are emptied before the error goes on, so that no stale
  // copy is left for the next operation.
  template <class Operation>
  auto runImageOperation(Operation&& operation) {
    const ExclusiveUse::Hold hold(workPictures_);
    try {
      return operation();
    } catch (...) {
      picture3_.setPicture(platform::Picture());
      picture4_.setPicture(platform::Picture());
      throw;
    }
  }

  void loadWorkPicture(WorkSource source);
  // The rectangle of Picture1 (what it shows, or its loaded picture, as
  // takeimage says), copied pixel for pixel onto Picture4 sized to it, as a
  // new picture; parts beyond the source keep Picture4's back colour. Both
  // work pictures are emptied afterwards.
  platform::Picture cutOfWorkingPicture(std::optional<bool> takeimage, float x, float y, float w, float h);
  // Gives Picture1 a new picture as an image operation does: no notice.
  void setWorkingPicture(const platform::Picture& picture);

 private:
  void UserControl_Resize();
  void resetscroll();
  void HScroll1_Change();
  void VScroll1_Change();

  double extentWidth_ = 0;
  double extentHeight_ = 0;
  platform::PictureBox picture1_;
  platform::PictureBox picture2_;
  platform::PictureBox picture3_;
  platform::PictureBox picture4_;
  ExclusiveUse workPictures_;
  platform::PictureBoxView* picture2View_;
  platform::PictureBoxView* picture1View_;
  platform::ScrollBar* hscroll1_;
  platform::ScrollBar* vscroll1_;
  platform::Shape* shape1_;
  StepBars* stepBars_ = nullptr;
  std::map<int, platform::ProgressBar> ownBars_;
};

}  // namespace imaging
