#pragma once

#include <QFont>
#include <QString>
#include <cstdint>
#include <memory>

namespace platform {

// A control's font: a reference object. Copies of a Font share one object,
// so a control that is given its host's font sees every later change the
// host makes to it, and the reverse; clone() makes an independent object.
// Setters therefore change the shared object even through a copy.
class Font {
 public:
  // A new object with the standard attributes that stored settings leave
  // out: "MS Sans Serif", 8.25 points, weight 400, character set 0, no style.
  Font();

  QString name() const { return data_->name; }
  void setName(const QString& name) { data_->name = name; }
  // Points; InvalidPropertyValue outside 0 < size <= 2160.
  float size() const { return data_->size; }
  void setSize(float points);
  // Bold is a weight above 550. Making a font bold gives it the weight 700,
  // making it plain 400; a font that already is what it is set to keeps its
  // weight, so a stored weight survives its Bold being read back.
  bool bold() const { return data_->weight > 550; }
  void setBold(bool value);
  // 0 (any) to 1000; InvalidPropertyValue outside.
  std::int16_t weight() const { return data_->weight; }
  void setWeight(std::int16_t weight);
  bool italic() const { return data_->italic; }
  void setItalic(bool value) { data_->italic = value; }
  bool underline() const { return data_->underline; }
  void setUnderline(bool value) { data_->underline = value; }
  bool strikethru() const { return data_->strikethru; }
  void setStrikethru(bool value) { data_->strikethru = value; }
  std::int16_t charset() const { return data_->charset; }
  void setCharset(std::int16_t charset) { data_->charset = charset; }

  Font clone() const;
  bool hasSameAttributes(const Font& other) const;

  QFont toQFont() const;

 private:
  struct Attributes {
    QString name = QStringLiteral("MS Sans Serif");
    float size = 8.25f;
    std::int16_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    std::int16_t charset = 0;
    bool operator==(const Attributes&) const = default;
  };
  std::shared_ptr<Attributes> data_;
};

}  // namespace platform
