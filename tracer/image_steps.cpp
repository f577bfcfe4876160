// The first four steps of the chain: each passes the picture on from the
// control of the step before, runs one image operation on its own control
// and shows the result on the preview.
#include "imaging/filter_engine.h"
#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "tracer/form1.h"

namespace tracer {

namespace {

// Paints a result over the whole preview, in the scale of the preview fit
// (the loaded picture's size in pixels).
void paintOverPreview(platform::PictureBox& preview, const imaging::ImgProc& loaded, const platform::Picture& result,
                      float dx = 0, float dy = 0, std::int32_t rasterOperation = platform::kSrcCopy) {
  preview.paintPicture(result, dx, dy, static_cast<float>(loaded.picwidth()), static_cast<float>(loaded.picheight()),
                       {}, {}, {}, {}, rasterOperation);
}

}  // namespace

void Form1::Command8_Click() {
  setstage(10);
  IPC1->setPicture(IPCH->Picture());
  PB(0).setValue(0);
  for (int value = 0; value <= 100; ++value) PB(0).setValue(static_cast<float>(value));
  const double factor = platform::parseNumber(Text1->text());
  IPC1->scalesign(factor);
  PB(0).setValue(0);
  ChangeStats();
  Picture1.cls();
  usePreviewFitScale();
  paintOverPreview(Picture1, *IPCH, IPCH->Picture());
  setstage(2);
  if (chainGoesOn()) Command9_Click();
}

void Form1::Command9_Click() {
  setstage(10);
  IPC2->setPicture(IPC1->Picture());
  const std::int32_t passes = platform::toInt32(platform::parseNumber(Text4->text()));
  for (std::int32_t pass = 1; pass <= passes; ++pass) {
    IPC2->filtersmooth();
    // A picture beyond the filter has been refused with a message; the
    // further passes would only repeat it.
    if (!imaging::snapshotHolds(IPC2->picture1())) break;
  }
  ChangeStats();
  Picture1.cls();
  usePreviewFitScale();
  paintOverPreview(Picture1, *IPCH, IPC2->Picture());
  setstage(3);
  if (chainGoesOn()) Command10_Click();
}

void Form1::Command10_Click() {
  setstage(10);
  IPC3->setPicture(IPC2->Picture());
  const std::int16_t threshold = platform::toInt16(platform::parseNumber(Text2->text()));
  IPC3->colnorm3(threshold);
  ChangeStats();
  Picture1.cls();
  usePreviewFitScale();
  paintOverPreview(Picture1, *IPCH, IPC3->Picture());
  setstage(4);
  if (chainGoesOn()) Command13_Click();
}

void Form1::Command13_Click() {
  setstage(10);
  g_.PointList.setCount(0);
  IPCT->setPicture(IPC3->Picture());
  IPCT->thin();
  // One-pixel lines would vanish when the preview shrinks the picture: paint
  // it again one unit lower and one unit to the right, combined with AND, so
  // that every black line shows two units wide. IPCT keeps its thin lines.
  const platform::Picture thinned = IPCT->Picture();
  usePreviewFitScale();
  paintOverPreview(Picture1, *IPCH, thinned);
  paintOverPreview(Picture1, *IPCH, thinned, 0, 1, platform::kSrcAnd);
  paintOverPreview(Picture1, *IPCH, thinned, 1, 0, platform::kSrcAnd);
  ChangeStats();
  setstage(5);
  if (chainGoesOn()) Command14_Click();
}

}  // namespace tracer
