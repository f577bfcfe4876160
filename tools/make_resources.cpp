// Regenerate resources/logo.jpg and resources/sample.bmp (run from the repository root):
//   cmake --build build --target make_resources && QT_QPA_PLATFORM=offscreen build/tracer/make_resources resources
//
// Both pictures are drawn from code so that they can be rebuilt and reviewed
// like any other source, instead of being opaque binaries of unknown origin.

#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>

namespace {

constexpr int kSampleWidth = 700;
constexpr int kSampleHeight = 557;

// Widths are odd and caps square so that, with integer coordinates naming
// pixel centres (see drawSample), every edge of a straight stroke falls on a
// pixel boundary; otherwise the threshold would have to decide half-covered
// pixels and strokes would come out a pixel thinner or thicker at random.
QPen ink(int width, Qt::PenJoinStyle join = Qt::MiterJoin) {
  Q_ASSERT(width % 2 == 1);
  return QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, join);
}

QFont boldSans(qreal pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setBold(true);
  font.setPixelSize(qRound(pixelSize));
  return font;
}

// ---------------------------------------------------------------- sample ---

// A circle with its two centre lines running a little past the rim, as on a
// drawing of a drilled hole; the lines cross each other and the rim, so the
// tracer meets X junctions on and inside a curve.
void drawHole(QPainter& p, QPointF c, qreal r) {
  p.setPen(ink(5));
  p.drawEllipse(c, r, r);
  const qreal reach = r + 14;
  p.setPen(ink(3));
  p.drawLine(QPointF(c.x() - reach, c.y()), QPointF(c.x() + reach, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - reach), QPointF(c.x(), c.y() + reach));
}

// A dimension between part corners a and b, drawn `offset` away from the
// part: extension lines with a small gap at the part, a dimension line, and
// slanted 20 px ticks that cross both where they meet.
void drawDimension(QPainter& p, QPointF a, QPointF b, QPointF offset) {
  const QPointF dir = offset / std::hypot(offset.x(), offset.y());
  p.setPen(ink(3));
  for (QPointF end : {a, b}) {
    p.drawLine(end + 10 * dir, end + offset + 12 * dir);
    p.drawLine(end + offset + QPointF(-7, 7), end + offset + QPointF(7, -7));
  }
  p.drawLine(a + offset, b + offset);
}

// An L-shaped bracket with a diagonal gusset in its inner corner.
void drawBracket(QPainter& p) {
  p.setPen(ink(7));
  const QPointF outline[] = {{70, 80}, {250, 80}, {250, 300}, {470, 300}, {470, 400}, {70, 400}};
  p.drawPolygon(outline, std::size(outline));
  p.setPen(ink(5));
  p.drawLine(QPointF(250, 210), QPointF(340, 300));
  drawHole(p, {160, 185}, 45);
  drawHole(p, {400, 350}, 27);
}

// A coil spring from the bracket to a hatched wall: a sine wave between two
// straight leads.
void drawSpring(QPainter& p) {
  const qreal y = 150, start = 300, end = 590, amplitude = 22;
  const int turns = 5;
  QPainterPath path(QPointF(253, y));
  path.lineTo(start, y);
  for (int i = 1; i <= 200; ++i) {
    const qreal t = i / 200.0;
    path.lineTo(start + t * (end - start), y - amplitude * std::sin(2 * std::numbers::pi * turns * t));
  }
  path.lineTo(640, y);
  p.setPen(ink(5, Qt::RoundJoin));
  p.drawPath(path);

  p.setPen(ink(5));
  p.drawLine(QPointF(640, 95), QPointF(640, 205));
  p.setPen(ink(3));
  for (qreal wy = 100; wy <= 200; wy += 20) p.drawLine(QPointF(642, wy + 10), QPointF(654, wy - 2));
}

// A cable leaving the bracket's end face and curving up into a ring.
void drawCable(QPainter& p) {
  const QPointF ring(632, 262);
  const qreal r = 15;
  QPainterPath path(QPointF(473, 355));
  path.cubicTo(QPointF(570, 355), QPointF(540, ring.y()), ring - QPointF(r, 0));
  p.setPen(ink(5, Qt::RoundJoin));
  p.drawPath(path);
  p.drawEllipse(ring, r, r);
}

// Drawing frame with a title block; the block's rules meet the frame in T junctions.
void drawFrame(QPainter& p) {
  const qreal left = 12, top = 12, right = 687, bottom = 544, rule = 472, divider = 430;
  p.setPen(ink(3));
  p.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
  p.drawLine(QPointF(left, rule), QPointF(right, rule));
  p.drawLine(QPointF(divider, rule), QPointF(divider, bottom));

  p.setFont(boldSans(42));
  p.drawText(QRectF(QPointF(left, rule), QPointF(divider, bottom)), Qt::AlignCenter, QStringLiteral("TRACE 42"));

  // Scale bar: a rule with ticks standing on it, every other one short.
  const qreal y = 522, x0 = 470, step = 30;
  const int ticks = 7;
  p.setPen(ink(3));
  p.drawLine(QPointF(x0, y), QPointF(x0 + (ticks - 1) * step, y));
  for (int i = 0; i < ticks; ++i) p.drawLine(QPointF(x0 + i * step, y), QPointF(x0 + i * step, y - (i % 2 ? 11 : 20)));
}

// Drawn antialiased for smooth curves, then cut back to pure ink and paper.
QImage drawSample() {
  QImage canvas(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(0.5, 0.5);  // integer coordinates name pixel centres
    drawFrame(p);
    drawBracket(p);
    drawDimension(p, {70, 80}, {250, 80}, {0, -32});
    drawDimension(p, {70, 80}, {70, 400}, {-32, 0});
    drawDimension(p, {70, 400}, {470, 400}, {0, 36});
    drawSpring(p);
    drawCable(p);
  }
  QImage bilevel(kSampleWidth, kSampleHeight, QImage::Format_Grayscale8);
  for (int y = 0; y < kSampleHeight; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
    uchar* out = bilevel.scanLine(y);
    for (int x = 0; x < kSampleWidth; ++x) out[x] = qGray(in[x]) < 128 ? 0 : 255;
  }
  return bilevel;
}

void putLE(QByteArray& out, quint32 value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.append(char((value >> (8 * i)) & 0xff));
}

// Written by hand rather than with QImage::save: the sample deliberately uses
// the old 12-byte OS/2 core header, which QImage::save never writes, so that
// a loader is exercised on that layout too.
QByteArray encodeCoreBmp(const QImage& grey) {
  const quint32 width = quint32(grey.width()), height = quint32(grey.height());
  const quint32 offBits = 14 + 12 + 256 * 3;
  const quint32 rowBytes = width;  // 700 is already a multiple of 4
  const quint32 trailer = 2;       // zero padding after the pixels
  const quint32 fileSize = offBits + rowBytes * height + trailer;

  QByteArray out;
  out.reserve(int(fileSize));
  out.append("BM");
  putLE(out, fileSize, 4);
  putLE(out, 0, 4);  // two reserved words
  putLE(out, offBits, 4);

  putLE(out, 12, 4);  // BITMAPCOREHEADER
  putLE(out, width, 2);
  putLE(out, height, 2);
  putLE(out, 1, 2);  // planes
  putLE(out, 8, 2);  // bits per pixel

  for (int k = 0; k < 256; ++k) out.append(3, char(k));  // B, G, R all equal

  for (int y = int(height) - 1; y >= 0; --y)
    out.append(reinterpret_cast<const char*>(grey.constScanLine(y)), int(rowBytes));
  out.append(int(trailer), '\0');
  return out;
}

// ------------------------------------------------------------------ logo ---

// A broad pale stroke with the thin line a tracer would find down its middle,
// above the name.
QImage drawLogo() {
  QImage logo(250, 152, QImage::Format_RGB32);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient paper(0, 0, 0, logo.height());
  paper.setColorAt(0, QColor(0xfb, 0xfc, 0xfe));
  paper.setColorAt(1, QColor(0xe8, 0xee, 0xf5));
  p.fillRect(logo.rect(), paper);

  QPainterPath motif(QPointF(38, 58));
  motif.cubicTo(QPointF(88, 8), QPointF(150, 100), QPointF(212, 34));
  p.setPen(QPen(QColor(0xb8, 0xc8, 0xdb), 20, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(motif);
  const QColor accent(0xe0, 0x5a, 0x1b);
  p.setPen(QPen(accent, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPath(motif);
  p.setPen(QPen(Qt::white, 1.5));
  p.setBrush(accent);
  for (QPointF end : {motif.pointAtPercent(0), motif.pointAtPercent(1)}) p.drawEllipse(end, 4.5, 4.5);

  // Largest size at which the name still fits with a comfortable margin.
  const QString name = QStringLiteral("Tracewright");
  qreal size = 40;
  while (QFontMetricsF(boldSans(size)).horizontalAdvance(name) > 206) size -= 1;
  p.setFont(boldSans(size));
  p.setPen(QColor(0x1f, 0x2d, 0x3d));
  p.drawText(QRectF(0, 84, logo.width(), 40), Qt::AlignCenter, name);

  QFont tagline(QStringLiteral("DejaVu Sans"));
  tagline.setPixelSize(11);
  tagline.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
  p.setFont(tagline);
  p.setPen(QColor(0x6a, 0x78, 0x88));
  p.drawText(QRectF(0, 124, logo.width(), 18), Qt::AlignCenter, QStringLiteral("CENTERLINES FROM INK"));
  return logo;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");

  const QByteArray sample = encodeCoreBmp(drawSample());
  QFile bmp(dir + QStringLiteral("/sample.bmp"));
  if (!bmp.open(QIODevice::WriteOnly) || bmp.write(sample) != sample.size() || !bmp.flush()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(bmp.fileName()));
    return 1;
  }
  const QString logoPath = dir + QStringLiteral("/logo.jpg");
  if (!drawLogo().save(logoPath, "JPEG", 90)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(logoPath));
    return 1;
  }
  return 0;
}
