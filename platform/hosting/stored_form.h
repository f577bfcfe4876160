#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "property_bag.h"

// A window's stored layout: the property bag of each of its controls, in
// order, as a text file of our own that reads and diffs well:
//
//   Tracewright stored form 1
//   # comment lines are allowed anywhere
//   begin IPCH
//     _extentx = int32 4471
//     fontsize = single 8.25
//     fontname = string "MS Sans Serif"
//     autoredraw = bool True
//     font = font
//       name = "MS Sans Serif"
//       size = 8.25
//       weight = 400
//       charset = 0
//       italic = False
//       underline = False
//       strikethru = False
//     end
//     picture = picture 390696
//       (the picture file's bytes in base64, 76 characters a line)
//     end
//   end
//
// Value types: empty, bool, int16, int32, single, double (shortest text that
// reads back to the same value), string (double quotes; \" \\ \n \r \t and
// \uXXXX escapes), font, and picture (the byte count, then the file; 0 for
// no picture). Names are letters, digits and "_".
namespace platform {

struct StoredControl {
  QString name;
  PropertyBag bag;
};

class StoredForm {
 public:
  // Raise InvalidFileFormat, naming the line, for text that is not a stored
  // form, and what loading the file raises (InvalidPicture, OutOfMemory) for
  // a picture whose file would be refused; load raises FileNotFound for a
  // file it cannot open.
  static StoredForm fromText(const QByteArray& text);
  static StoredForm load(const QString& path);

  // Raises TypeMismatch for a value no stored form can hold (an array, a
  // missing argument) and InvalidCall for a name that is not one.
  QByteArray toText() const;

  // Comment lines written after the header (not kept on reading).
  void setComment(const QStringList& lines) { comment_ = lines; }
  void addControl(const QString& name, const PropertyBag& bag);
  const std::vector<StoredControl>& controls() const { return controls_; }
  // The bag of a control, by name without regard to case; raises
  // InvalidFileFormat when the form holds no such control.
  const PropertyBag& bagOf(const QString& controlName) const;

 private:
  QStringList comment_;
  std::vector<StoredControl> controls_;
};

// The size a host stores first in each control's bag, as "_extentx" and
// "_extenty" in HIMETRIC units, converted to whole twips (1 HIMETRIC unit is
// 1440/2540 twip). Raises InvalidFileFormat when either is missing.
struct StoredExtent {
  double widthTwips;
  double heightTwips;
};
StoredExtent storedExtent(const PropertyBag& bag);

}  // namespace platform
