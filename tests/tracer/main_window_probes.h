#pragma once

#include <vector>

#include "tracer/form1.h"

namespace testsupport {

// Which of the six "Apply" buttons are enabled, from the top row down.
inline std::vector<bool> enabledApplyButtons(const tracer::Form1& form) {
  return {form.Command8->isEnabled(),  form.Command9->isEnabled(),  form.Command10->isEnabled(),
          form.Command13->isEnabled(), form.Command14->isEnabled(), form.Command15->isEnabled()};
}

// The values of the six step bars, from the top row down.
inline std::vector<float> stepBarValues(const tracer::Form1& form) {
  return {form.PB(0).value(), form.PB(1).value(), form.PB(2).value(),
          form.PB(3).value(), form.PB(5).value(), form.PB(6).value()};
}

// The preview's pixel at (x, y) in the preview's scale.
inline platform::Colour previewPixelAt(const tracer::Form1& form, float x, float y) {
  return form.Picture1.getPixel(form.Picture1.toPixelX(x), form.Picture1.toPixelY(y));
}

}  // namespace testsupport
