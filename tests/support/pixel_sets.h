#pragma once

#include <set>
#include <utility>
#include <vector>

#include "platform/picture_box/picture_box.h"
#include "support/pictures.h"

// Drawn figures as sets of pixels, and the plain rules they are checked
// against.
namespace testsupport {

constexpr platform::Colour kWhiteBox = 0xFFFFFF;

inline platform::PictureBox whiteBox(int width, int height) {
  platform::PictureBox box;
  box.setAutoSize(true);
  box.setAutoRedraw(true);
  box.setPicture(plainPicture(width, height, kWhiteBox));
  return box;
}

// The plain rule: a pixel lies in the disc when its centre lies within r of
// the centre pixel's; the ring is the disc's pixels with a neighbour (left,
// right, up or down) outside it.
inline bool inDisc(int dx, int dy, double r) { return dx * dx + dy * dy <= r * r; }

inline bool onRing(int dx, int dy, double r) {
  return inDisc(dx, dy, r) &&
         !(inDisc(dx - 1, dy, r) && inDisc(dx + 1, dy, r) && inDisc(dx, dy - 1, r) && inDisc(dx, dy + 1, r));
}

using Pixels = std::set<std::pair<int, int>>;

inline Pixels pixelsOf(const platform::PictureBox& box, platform::Colour colour) {
  Pixels found;
  for (int y = 0; y < box.clientPixelHeight(); ++y)
    for (int x = 0; x < box.clientPixelWidth(); ++x)
      if (box.getPixel(x, y) == colour) found.insert({x, y});
  return found;
}

template <class Rule>
Pixels pixelsWhere(int width, int height, int cx, int cy, Rule rule) {
  Pixels found;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rule(x - cx, y - cy)) found.insert({x, y});
  return found;
}

// How many groups the pixels form, a group reaching its pixels through
// neighbours in all eight directions.
inline int eightConnectedGroups(const Pixels& pixels) {
  Pixels seen;
  int groups = 0;
  for (const auto& start : pixels) {
    if (!seen.insert(start).second) continue;
    ++groups;
    std::vector<std::pair<int, int>> open{start};
    while (!open.empty()) {
      const auto [x, y] = open.back();
      open.pop_back();
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const std::pair<int, int> next{x + dx, y + dy};
          if (pixels.count(next) && seen.insert(next).second) open.push_back(next);
        }
    }
  }
  return groups;
}

}  // namespace testsupport
