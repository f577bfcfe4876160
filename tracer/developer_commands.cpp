// The developer commands right of the main window's design area: shortened
// variants of the chain that show its lists as they stand, and the routines
// of the window that no command calls.
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/hosting/stored_form.h"
#include "platform/widgets/layout.h"
#include "tracer/cut_chains.h"
#include "tracer/form1.h"
#include "tracer/record_drawing.h"

namespace tracer {

namespace {

constexpr platform::Colour kRed = 255;

// Gives the box a user scale of the control's picture size in pixels.
void scaleToPictureOf(platform::PictureBox& box, const imaging::ImgProc& control) {
  box.setScaleWidth(static_cast<float>(control.picwidth()));
  box.setScaleHeight(static_cast<float>(control.picheight()));
}

// Paints the picture at (0, 0) over the size of the control's picture in the
// box's units. A control without a picture gives nothing to paint.
void paintSizedAs(platform::PictureBox& box, const platform::Picture& picture, const imaging::ImgProc& control) {
  if (picture.isNothing()) return;
  box.paintPicture(picture, 0, 0, static_cast<float>(control.picwidth()), static_cast<float>(control.picheight()));
}

}  // namespace

void Form1::buildDeveloperButtons(const platform::StoredForm& layout) {
  const std::pair<const char*, QPushButton**> buttons[] = {
      {"Command12", &Command12}, {"Command11", &Command11}, {"Command2", &Command2},         {"Command5", &Command5},
      {"Command6", &Command6},   {"Command7", &Command7},   {"DoGeneralize", &DoGeneralize}, {"Command1", &Command1},
  };
  for (const auto& [name, button] : buttons) {
    const platform::PropertyBag& bag = layout.bagOf(QLatin1String(name));
    auto twips = [&bag](const char* key) { return bag.readProperty(QLatin1String(key)).toDouble(); };
    *button = new QPushButton(bag.readProperty(QStringLiteral("caption")).toString(), client_);
    platform::placeTwips(*button, twips("left"), twips("top"), twips("width"), twips("height"));
  }
}

void Form1::connectDeveloperCommands() {
  const std::pair<QPushButton*, void (Form1::*)()> commands[] = {
      {Command11, &Form1::Command11_Click}, {Command2, &Form1::Command2_Click},
      {Command5, &Form1::Command5_Click},   {Command6, &Form1::Command6_Click},
      {Command7, &Form1::Command7_Click},   {DoGeneralize, &Form1::DoGeneralize_Click},
      {Command1, &Form1::Command1_Click},
  };
  for (const auto& [button, handler] : commands)
    connect(button, &QPushButton::clicked, this,
            [this, handler] { runGated(RunGate::Run::DeveloperCommand, [this, handler] { (this->*handler)(); }); });
}

void Form1::Command11_Click() {
  g_.PointList.setCount(0);
  IPCT->setPicture(IPC3->Picture());
  IPCT->thin();
  // As it is, without the thickening of the "Center Line" step.
  scaleToPictureOf(Picture1, *IPCT);
  paintSizedAs(Picture1, IPCT->Picture(), *IPCT);
  ChangeStats();
  if (chainGoesOn()) Command2_Click();
}

void Form1::Command2_Click() {
  PB(3).setValue(0);
  ChainPoints();
  ChangeStats();
  if (chainGoesOn()) Command5_Click();
}

void Form1::Command5_Click() {
  const std::optional<std::int32_t> lineScale = readLineScale();
  if (!lineScale) return;
  Picture1.setPicture(platform::Picture());
  Picture1.cls();
  g_.LineScale = *lineScale;
  cutChains(g_, [this] { DoGeneralize_Click(); });

  // The loaded picture stretched to the smoothed picture's size, the result
  // over it in the thinned picture's pixels.
  Picture1.cls();
  scaleToPictureOf(Picture1, *IPC2);
  paintSizedAs(Picture1, IPCH->Picture(), *IPC2);
  drawRecords(Picture1, g_.SegList, kRed);
  ChangeStats();
}

void Form1::Command6_Click() {
  // Each press simplifies one twip finer: a tolerance beyond the 32-bit range
  // is refused before anything changes.
  const std::int64_t finerLineScale = std::int64_t{g_.LineScale} - 1;
  if (finerLineScale < std::numeric_limits<std::int32_t>::min()) {
    refuseLineScale(QString::number(finerLineScale));
    return;
  }
  std::vector<PolyPoint>& chain = g_.Polys[0].Pts;
  // Behind whatever the chain still holds; consumed points and separators
  // are left out.
  const SegRecList& points = g_.PointList;
  const std::int32_t count = points.count();
  for (std::int32_t i = 1; i <= count; ++i)
    if (points[i].x1 != 0 && points[i].x1 != -1) collectPixel(chain, points[i].x1, points[i].y1);
  if (chain.size() > 1) {
    appendSimplifiedChain(g_, [this] { DoGeneralize_Click(); });
  } else {
    // No point: nothing simplified to append.
    chain.resize(1);
    g_.Polys[1].Pts.resize(1);
  }

  Picture1.cls();
  g_.LineScale = static_cast<std::int32_t>(finerLineScale);
  drawRecords(Picture1, g_.SegList, std::nullopt);
  ChangeStats();
}

void Form1::Command7_Click() {
  Picture2.cls();
  const std::vector<PolyPoint>& kept = g_.Polys[1].Pts;
  if (kept.size() < 2) return;  // nothing simplified to show
  g_.SegList.setCount(0);
  appendSegments(g_.SegList, kept);
  ChangeStats();
}

void Form1::Command1_Click() {
  g_.PointList.setCount(0);
  IPCT->setPicture(IPCH->Picture());
  scaleToPictureOf(Picture2, *IPCT);
  const std::function<void()> steps[] = {
      [this] { IPCT->scalesign(platform::parseNumber(Text1->text())); },
      [this] { IPCT->filtersmooth(); },
      [this] { IPCT->colnorm3(platform::toInt16(platform::parseNumber(Text2->text()))); },
      [this] { IPCT->thin(); },
  };
  for (const std::function<void()>& step : steps) {
    // A close waits for the operation in hand only.
    if (gate_.closeWaits()) return;
    step();
    paintSizedAs(Picture2, IPCT->Picture(), *IPCT);
  }
}

// ---------------------------------------------------------------- routines no command calls

void Form1::DrawPolyline(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(g_.Polys.size()))
    platform::raise(platform::ErrorNumber::SubscriptOutOfRange);
  tracer::DrawPolyline(Picture1, g_.Polys[static_cast<std::size_t>(index)]);
}

void Form1::drawinfobox() {
  // The info lines would come from the editing mode of keycommand; nothing
  // fills them.
  constexpr int kInfoLines = 0;
  drawInfoBox(Picture1, client_->size(), kInfoLines);
}

// The keys of a polyline-editing mode ("D" and "A" to step the tolerance,
// "S", "Q", "C", "Z", "X" and Escape) that the window never enters: no key
// ever reaches this routine, so a call matches none and changes nothing.
void Form1::keycommand() {}

}  // namespace tracer
