/*
 * Maps the layouts' MS Sans Serif and ARIAL to Liberation Sans, else DejaVu Sans, and makes
 * 8.25-point MS Sans Serif the application's font.
 */
#include "fonts.h"

#include <QApplication>
#include <QFont>

namespace platform {

void installFontSubstitutes() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont::insertSubstitutions(QStringLiteral("ARIAL"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  QFont standard(QStringLiteral("MS Sans Serif"));
  standard.setPointSizeF(8.25);
  QApplication::setFont(standard);
}

}  // namespace platform
