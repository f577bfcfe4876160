// The last two steps of the chain: "Center detect" and "LineScale".
#include <QLocale>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "platform/core/error.h"
#include "platform/core/numeric.h"
#include "platform/core/screen.h"
#include "platform/dialogs/message_box.h"
#include "platform/loop/event_loop.h"
#include "tracer/chaining.h"
#include "tracer/cut_chains.h"
#include "tracer/form1.h"
#include "tracer/record_drawing.h"
#include "tracer/simplify_chain.h"
#include "tracer/travel_order.h"

namespace tracer {

namespace {

constexpr platform::Colour kResultColour = 255;  // red
constexpr int kYieldsPerDrawnRecord = 11;

// A number as the user types it (the user's locale), a fraction rounded half
// to even; nothing when it is no number or lies outside the 32-bit range.
std::optional<std::int32_t> wholeNumberOf(const QString& text) {
  bool ok = false;
  const double value = QLocale().toDouble(text.trimmed(), &ok);
  if (!ok) return std::nullopt;
  try {
    return platform::toInt32(value);
  } catch (const platform::RuntimeError&) {
    return std::nullopt;
  }
}

}  // namespace

void Form1::Command14_Click() {
  setstage(10);
  PB(5).setValue(0);
  ChainPoints();
  ChangeStats();
  setstage(6);
  if (chainGoesOn()) Command15_Click();
}

void Form1::ChainPoints() { chainPoints(g_.PointList, g_.SegList, PB(5)); }

void Form1::DoGeneralize_Click() { simplifyCollectedChain(g_, platform::twipsPerPixelX()); }

std::optional<std::int32_t> Form1::readLineScale() {
  const std::optional<std::int32_t> lineScale = wholeNumberOf(Text3->text());
  if (!lineScale) refuseLineScale(Text3->text());
  return lineScale;
}

void Form1::refuseLineScale(const QString& value) {
  platform::msgBox(QStringLiteral("LineScale must be a number from %1 to %2, not \"%3\".")
                       .arg(std::numeric_limits<std::int32_t>::min())
                       .arg(std::numeric_limits<std::int32_t>::max())
                       .arg(value));
}

void Form1::Command15_Click() {
  setstage(10);
  Picture1.cls();
  Picture1.setPicture(platform::Picture());
  Picture1.cls();
  usePreviewFitScale();
  platform::doEvents();

  const std::optional<std::int32_t> lineScale = readLineScale();
  if (!lineScale) {
    setstage(6);
    return;
  }
  g_.LineScale = *lineScale;

  // The bar shows how far the cutting and simplification, then the
  // ordering, have come.
  const auto showProgress = [this](double share) {
    platform::ProgressBar& bar = PB(6);
    bar.setValue(std::min(bar.max(), bar.min() + static_cast<float>(share) * (bar.max() - bar.min())));
  };
  cutChains(
      g_, [this] { DoGeneralize_Click(); }, showProgress);
  if (!Check3->isChecked()) orderForTravel(g_.SegList, g_.CandList, showProgress);

  const platform::Picture original = IPCH->Picture();
  if (Check2->isChecked() && !original.isNothing())
    Picture1.paintPicture(original, 0, 0, static_cast<float>(IPCH->picwidth()), static_cast<float>(IPCH->picheight()));
  const auto scale = static_cast<float>(static_cast<double>(IPCH->picwidth()) / IPCT->picwidth());
  // From the thinned picture's pixels to the preview's units.
  drawRecords(Picture1, g_.SegList, kResultColour, scale, kYieldsPerDrawnRecord);
  ChangeStats();
  setstage(11);
}

}  // namespace tracer
