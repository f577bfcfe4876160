#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "imaging/step_bars.h"
#include "platform/picture.h"
#include "platform/picture_box.h"
#include "platform/picture_box_view.h"
#include "platform/progress_bar.h"
#include "platform/scroll_bar.h"
#include "platform/shape.h"

namespace imaging {

// The picture control: a scrollable viewport on one working picture, hidden
// work pictures for the image operations, and a selection marker. The host
// gives it a size in twips; inside, everything is in pixels.
class ImgProc : public QWidget {
 public:
  explicit ImgProc(QWidget* parent = nullptr);

  // The host sizes the control (in twips); runs the layout.
  void setExtent(double widthTwips, double heightTwips);
  double extentWidth() const { return extentWidth_; }
  double extentHeight() const { return extentHeight_; }

  // ---- the picture and its size
  platform::Picture Picture() const;
  void setPicture(const platform::Picture& picture);
  std::int32_t picwidth() const;
  void setPicwidth(std::int32_t value);
  std::int32_t picheight() const;
  void setPicheight(std::int32_t value);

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
  // Property-change notices, by the property's name.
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

  // The work-picture pattern: copy into Picture3, run the routine on it,
  // give its rendered image to Picture1 as the new picture (no notice), and
  // release Picture3's picture.
  template <class Routine>
  void runOnWorkPicture(WorkSource source, Routine&& routine) {
    loadWorkPicture(source);
    routine(picture3_);
    setWorkingPicture(picture3_.image());
    picture3_.setPicture(platform::Picture());
  }

  void loadWorkPicture(WorkSource source);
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
  platform::PictureBoxView* picture2View_;
  platform::PictureBoxView* picture1View_;
  platform::ScrollBar* hscroll1_;
  platform::ScrollBar* vscroll1_;
  platform::Shape* shape1_;
  StepBars* stepBars_ = nullptr;
  std::map<int, platform::ProgressBar> ownBars_;
};

}  // namespace imaging
