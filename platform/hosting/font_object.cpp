/*
 * Setters check their value and write into the shared attributes, so every copy of the Font sees
 * the change. clone gives a separate block of attributes, and toQFont translates them for drawing.
 */
#include "font_object.h"

#include <algorithm>

#include "platform/core/error.h"

namespace platform {

Font::Font() : data_(std::make_shared<Attributes>()) {}

void Font::setSize(float points) {
  if (!(points > 0 && points <= 2160)) raise(ErrorNumber::InvalidPropertyValue);
  data_->size = points;
}

void Font::setBold(bool value) {
  // Only a real change rewrites the weight, so setting Bold to true on weight 600 keeps 600.
  if (value != bold()) data_->weight = value ? 700 : 400;
}

void Font::setWeight(std::int16_t weight) {
  if (weight < 0 || weight > 1000) raise(ErrorNumber::InvalidPropertyValue);
  data_->weight = weight;
}

Font Font::clone() const {
  // A default-constructed Font already owns a fresh block, so assigning into it keeps the copy
  // detached.
  Font copy;
  *copy.data_ = *data_;
  return copy;
}

bool Font::hasSameAttributes(const Font& other) const { return *data_ == *other.data_; }

QFont Font::toQFont() const {
  QFont font(data_->name);
  font.setPointSizeF(data_->size);
  // Weight 0 means "any": the face's normal weight.
  font.setWeight(static_cast<QFont::Weight>(data_->weight == 0 ? 400 : std::clamp<int>(data_->weight, 1, 1000)));
  font.setItalic(data_->italic);
  font.setUnderline(data_->underline);
  font.setStrikeOut(data_->strikethru);
  return font;
}

}  // namespace platform
