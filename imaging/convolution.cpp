#include "convolution.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "filter_engine.h"
#include "filter_results.h"
#include "platform/core/numeric.h"

namespace imaging {

namespace {

using Plane = PixelSnapshot::Plane;

// The sums of one channel for each column of a row.
using ChannelSums = std::vector<std::int16_t>;

struct Convolution {
  int half;                  // n: 1 for 3x3, 2 for 5x5
  std::vector<int> weights;  // (2n + 1)^2, row by row
  std::int16_t norm;
  // Whether every partial sum stays within 16 bits whatever the pixels, so
  // that the sums need no check.
  bool sumsFit;
  // The largest size a sum can have.
  int reach;
  // The channel value of each sum, by sum + reach (see valueOf).
  std::vector<std::uint16_t> values;

  int side() const { return 2 * half + 1; }
};

// The channel value of a sum: v = sum / norm + bias in double precision,
// rounded (see channelValue).
std::uint16_t valueOf(int sum, std::int16_t norm, std::int16_t bias, bool takeabs) {
  const double v = static_cast<double>(sum) / norm + bias;
  // |v| stays below 2^17, so the rounded value fits an int; rounding halves
  // to even treats v and -v alike, so the size of the rounded value is the
  // rounded size.
  return channelValue(static_cast<int>(platform::roundHalfEven(v)), takeabs);
}

// Reads elements 0..2n x 0..2n of the kernel; an array without one of them
// raises SubscriptOutOfRange. Every sum a pixel can have is worked out once
// here (unless the norm is 0), which spares each pixel its division.
Convolution convolutionOf(const platform::Array<std::int16_t>& kernel, int half, std::int16_t norm, std::int16_t bias,
                          bool takeabs) {
  Convolution c{half, {}, norm, false, 0, {}};
  for (int r = 0; r < c.side(); ++r)
    for (int column = 0; column < c.side(); ++column) {
      const int weight = kernel.get({r, column});
      c.weights.push_back(weight);
      c.reach += std::abs(weight) * 255;  // snapshot cells lie in -1..255
    }
  c.sumsFit = c.reach <= INT16_MAX;
  // Checked sums lie within 16 bits.
  if (!c.sumsFit) c.reach = -INT16_MIN;
  if (norm != 0)
    for (int sum = -c.reach; sum <= c.reach; ++sum) c.values.push_back(valueOf(sum, norm, bias, takeabs));
  return c;
}

// One pixel's sum of one channel, adding as 16-bit arithmetic does: Overflow
// as soon as a partial sum leaves the range.
std::int16_t checkedSum(const Plane& plane, const Convolution& c, int y, int x) {
  int sum = 0;
  for (int i = 0; i < c.side(); ++i)
    for (int j = 0; j < c.side(); ++j) {
      sum += c.weights[i * c.side() + j] * plane[y + i - c.half][x + j - c.half];
      if (sum < INT16_MIN || sum > INT16_MAX) platform::raise(platform::ErrorNumber::Overflow);
    }
  return static_cast<std::int16_t>(sum);
}

// The sums of one channel for columns first..last of row y, into sums[x].
void channelSums(const Plane& plane, const Convolution& c, int y, int first, int last, std::int16_t* sums) {
  if (!c.sumsFit) {
    for (int x = first; x <= last; ++x) sums[x] = checkedSum(plane, c, y, x);
    return;
  }
  // Every product and partial sum fits 16 bits, so the compiler can add
  // many pixels at once.
  std::fill(sums + first, sums + last + 1, 0);
  for (int i = 0; i < c.side(); ++i)
    for (int j = 0; j < c.side(); ++j) {
      const auto weight = static_cast<std::int16_t>(c.weights[i * c.side() + j]);
      if (weight == 0) continue;
      const std::int16_t* source = plane[y + i - c.half] + (j - c.half);
      for (int x = first; x <= last; ++x) sums[x] = static_cast<std::int16_t>(sums[x] + weight * source[x]);
    }
}

void convolveRow(const PixelSnapshot& snap, const Convolution& c, int y, int first, int last, std::uint32_t* line,
                 std::array<ChannelSums, 3>& sums) {
  if (c.norm == 0) {
    // The first pixel's sums are formed, then the division fails.
    for (const Plane& plane : snap.cells) checkedSum(plane, c, y, first);
    platform::raise(platform::ErrorNumber::DivisionByZero);
  }
  for (int channel = 0; channel < 3; ++channel)
    channelSums(snap.cells[channel], c, y, first, last, sums[channel].data());
  composeRow(c.values.data() + c.reach, sums[0].data(), sums[1].data(), sums[2].data(), first, last, line);
}

void applyConvolution(platform::PictureBox& pic, const platform::Array<std::int16_t>& kernel, int half,
                      std::int16_t norm, std::int16_t bias, bool takeabs) {
  const SnapshotPass pass = grabpixels(pic);
  const PixelSnapshot& snap = pass.snapshot();
  // As wide as any row of the snapshot, whatever the grab found.
  std::array<ChannelSums, 3> sums;
  sums.fill(ChannelSums(PixelSnapshot::kSide));
  std::optional<Convolution> convolution;
  sweepInnerRectangle(
      pass, pic, half,
      [&](int y, int first, int last, std::uint32_t* line) {
        // The kernel is read at the first pixel, where one of the wrong
        // shape fails.
        if (!convolution) convolution = convolutionOf(kernel, half, norm, bias, takeabs);
        convolveRow(snap, *convolution, y, first, last, line, sums);
      },
      [](int) {});
}

}  // namespace

void applycust3(platform::PictureBox& pic, const platform::Array<std::int16_t>& kernel, std::int16_t filternorm,
                std::int16_t filterbias, bool takeabs) {
  applyConvolution(pic, kernel, 1, filternorm, filterbias, takeabs);
}

void applycust5(platform::PictureBox& pic, const platform::Array<std::int16_t>& kernel, std::int16_t filternorm,
                std::int16_t filterbias, bool takeabs) {
  applyConvolution(pic, kernel, 2, filternorm, filterbias, takeabs);
}

}  // namespace imaging
