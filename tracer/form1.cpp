/*
 * Builds and runs the tracer's main window. The constructor places the widgets at twip positions,
 * adds the menus and the step rows, lets Form_Load restore the picture controls from a stored
 * layout, and only then connects the handlers. Each "Apply" button, and a scale slider change,
 * runs through runGated. runGated asks the RunGate whether the run may start and, at its end,
 * restores a stage, closes the window or reruns the scale step as the gate says. setstage and
 * enableApplyButtons keep the buttons and the progress bars in line with the gate's state.
 */
#include "form1.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>

#include "platform/core/number_text.h"
#include "platform/core/numeric.h"
#include "platform/core/screen.h"
#include "platform/dialogs/dialog_owner.h"
#include "platform/hosting/stored_form.h"
#include "platform/loop/event_loop.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/slider_style.h"
#include "tracer/generalize.h"

namespace tracer {

using platform::kWhite;
using platform::placeTwips;
using platform::setBackColour;

namespace {

constexpr platform::Colour kPanel = 0xE0E0E0;
constexpr platform::Colour kWindow = 0xC0C0C0;
// The PB indexes of the six step rows, top to bottom; buildStepRows and setstage both map row i to
// kBarIndexes[i], so the two must agree.
constexpr int kBarIndexes[] = {0, 1, 2, 3, 5, 6};

// Positions and sizes here are in twips, converted to pixels by placeTwips.
QGroupBox* makeFrame(QWidget* parent, const QString& caption, platform::Colour back, double l, double t, double w,
                     double h) {
  auto* frame = new QGroupBox(caption, parent);
  setBackColour(frame, back);
  placeTwips(frame, l, t, w, h);
  return frame;
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& caption, double l, double t, double w, double h) {
  auto* box = new QCheckBox(caption, parent);
  // The captions are sized for a tight box. The box paints its own background,
  // hiding a statistics line that runs beneath it; a style sheet overrides
  // the palette, so the colour is given there.
  box->setStyleSheet(
      QStringLiteral("QCheckBox { spacing: 2px; background-color: %1; }").arg(platform::toQColor(kPanel).name()));
  box->setChecked(true);
  placeTwips(box, l, t, w, h);
  return box;
}

QLabel* makeLabel(QWidget* parent, const QString& caption, double l, double t, double w, double h) {
  auto* label = new QLabel(caption, parent);
  placeTwips(label, l, t, w, h);
  return label;
}

QLineEdit* makeTextBox(QWidget* parent, const QString& text, double l, double t, double w, double h) {
  auto* box = new QLineEdit(text, parent);
  placeTwips(box, l, t, w, h);
  return box;
}

QPushButton* makeButton(QWidget* parent, const QString& caption, double l, double t, double w, double h) {
  auto* button = new QPushButton(caption, parent);
  placeTwips(button, l, t, w, h);
  return button;
}

platform::ScrollBar* makeSlider(QWidget* parent, std::int16_t min, std::int16_t max, std::int16_t value, double top) {
  auto* slider = new platform::ScrollBar(Qt::Horizontal, parent);
  slider->setMin(min);
  slider->setMax(max);
  slider->setValue16(value);
  slider->setStyle(platform::sliderStyle());
  placeTwips(slider, 1050, top, 855, 285);
  return slider;
}

// An image control: the picture at its natural size.
QLabel* makeImage(QWidget* parent, const QString& resource, double l, double t) {
  auto* image = new QLabel(parent);
  const QPixmap pixmap(resource);
  image->setPixmap(pixmap);
  image->move(platform::twipsToPixelsX(l), platform::twipsToPixelsY(t));
  // The label takes the pixmap's own size, so a larger logo is not scaled down.
  image->resize(pixmap.size());
  return image;
}

// A picture control placed on the window; its size and settings come from
// the window's stored layout when the window loads.
imaging::ImgProc* makePictureControl(QWidget* parent, double l, double t) {
  auto* control = new imaging::ImgProc(parent);
  control->move(platform::twipsToPixelsX(l), platform::twipsToPixelsY(t));
  return control;
}

// A stored picture control: first the size its host keeps for it, then its
// own settings.
void restorePictureControl(imaging::ImgProc& control, const platform::PropertyBag& bag) {
  const platform::StoredExtent extent = platform::storedExtent(bag);
  control.setExtent(extent.widthTwips, extent.heightTwips);
  control.UserControl_ReadProperties(bag);
}

}  // namespace

Form1::Form1(Globals& globals) : g_(globals) {
  // Every box and dialog of the program opens over the main window.
  platform::setDialogOwner(this);
  setWindowTitle(QStringLiteral("Quenvar Centerline extractor"));
  buildLayout();
  buildMenus();
  // The 10215 x 6090 twips are the client area; the menu bar's height is added because the bar
  // takes its room from the window.
  resize(platform::twipsToPixelsX(10215), platform::twipsToPixelsY(6090) + menuBar()->sizeHint().height());
  Form_Load();
  // Handlers come last: the slider values set while building are in place before any onChange is
  // assigned, so setting them runs no handler.
  connectHandlers();
}

Form1::~Form1() = default;

// ---------------------------------------------------------------- layout

void Form1::buildLayout() {
  client_ = new QWidget(this);
  setCentralWidget(client_);
  // The client area grows with the window, in the window's own grey; the
  // controls keep their places.
  setBackColour(client_, kWindow);
  // Widgets made later lie above earlier ones: build from the bottom of the
  // stacking order to the top.
  Frame2 = makeFrame(client_, QStringLiteral("Frame2"), kWindow, 4080, 0, 6135, 6195);

  // The preview, 6000 twips square until fitPreview reshapes it to the loaded picture.
  Picture1.setBorderStyle(1);
  Picture1.setAutoRedraw(true);
  Picture1.setBackColor(kWhite);
  Picture1.move(4170, 0, 6000, 6000);
  new platform::PictureBoxView(Picture1, 15.0f, client_);

  Frame4 = makeFrame(client_, QStringLiteral("Menu File"), kPanel, 4860, 960, 5385, 1215);
  Frame4->hide();
  Picture2.setBorderStyle(1);
  Picture2.setAutoRedraw(true);
  Picture2.setBackColor(kWhite);
  Picture2.move(3960, 180, 1335, 945);
  new platform::PictureBoxView(Picture2, 15.0f, Frame4);
  Text5 = makeTextBox(Frame4, QStringLiteral("Filename..."), 120, 840, 3525, 285);
  Command3 = makeButton(Frame4, QStringLiteral("get"), 120, 390, 615, 345);
  Command4 = makeButton(Frame4, QStringLiteral("restart"), 750, 390, 615, 345);

  Frame1 = makeFrame(client_, QStringLiteral("Options"), kPanel, 90, 3750, 4005, 2325);
  buildStepRows(Frame1);

  Frame5 = makeFrame(client_, QString(), kWhite, 4140, 1380, 5385, 2475);
  // Frames 4, 5 and 7 stay hidden; their picture controls still hold the picture of each stage,
  // which the statistics and steps read.
  Frame5->hide();
  IPCH = makePictureControl(Frame5, 30, 300);
  IPCT = makePictureControl(Frame5, 2640, 300);
  Label2 = makeLabel(Frame5, QStringLiteral("Original"), 60, 120, 1485, 195);
  Label3 = makeLabel(Frame5, QStringLiteral("Centerlines"), 2670, 120, 1485, 225);

  Frame6 = makeFrame(client_, QStringLiteral("Statistics"), kPanel, 90, 2370, 4005, 1365);
  // Only the caption is bold.
  QFont caption = Frame6->font();
  caption.setBold(true);
  Frame6->setFont(caption);
  QFont plain = caption;
  plain.setBold(false);
  for (int i = 0; i <= 5; ++i) {
    QLabel* line = makeLabel(Frame6, QStringLiteral("Stats"), 90, 180 + 180 * i, 3015, 225);
    line->setFont(plain);
    // Stat indexes 0 to 5, one line every 180 twips, are the six lines ChangeStats fills.
    Stat.add(i, line);
  }
  Check3 = makeCheckBox(Frame6, QStringLiteral("QuickLogic"), 2700, 570, 1155, 195);
  Check3->setFont(plain);

  Frame7 = makeFrame(client_, QStringLiteral("Frame7"), kPanel, 4320, 3090, 5655, 1695);
  Frame7->hide();
  IPC2 = makePictureControl(Frame7, 90, 210);
  IPC1 = makePictureControl(Frame7, 1830, 210);
  IPC3 = makePictureControl(Frame7, 3570, 210);

  // These two lie over the Statistics frame's area but are made after it, so they stay on top of
  // it.
  Check1 = makeCheckBox(client_, QStringLiteral("Continue"), 2790, 2490, 1065, 225);
  Check2 = makeCheckBox(client_, QStringLiteral("Show original"), 2790, 2700, 1245, 225);

  Picture4.setBorderStyle(1);
  Picture4.setBackColor(kWhite);
  Picture4.move(60, 0, 4035, 2355);
  auto* logoBox = new platform::PictureBoxView(Picture4, 15.0f, client_);
  // A top of -30 twips lifts the logo slightly; the box's client area clips its top edge.
  Image2 = makeImage(logoBox->clientArea(), QStringLiteral(":/logo.jpg"), 120, -30);

  // Each picture control reports progress through stepBar, which returns PB(index), the same bars
  // the step rows show.
  for (imaging::ImgProc* control : {IPCH, IPC1, IPC2, IPC3, IPCT}) control->setStepBars(this);
}

void Form1::buildStepRows(QWidget* frame) {
  struct Row {
    QLabel** label;
    const char* caption;
    double top;
  };
  const Row rows[] = {{&Label4, "Image Scale", 240},  {&Label5, "Blur Control", 570},   {&Label6, "Sharpen", 900},
                      {&Label7, "Center Line", 1230}, {&Label8, "Center detect", 1560}, {&Label9, "LineScale", 1890}};
  QPushButton** buttons[] = {&Command8, &Command9, &Command10, &Command13, &Command14, &Command15};
  for (int i = 0; i < 6; ++i) {
    *rows[i].label = makeLabel(frame, QString::fromLatin1(rows[i].caption), 120, rows[i].top, 975, 255);
    const int index = kBarIndexes[i];
    // Registering bars_[index] under its own index lets PB(index), stepBar and the view all reach
    // one bar.
    PB.add(index, &bars_[index]);
    // The bar and the button share the row's top; the button starts 30 twips higher and is 315
    // tall against the bar's 285, so it reaches past the bar at both edges.
    placeTwips(new platform::ProgressBarView(bars_[index], frame), 2370, rows[i].top, 975, 285);
    *buttons[i] = makeButton(frame, QStringLiteral("Apply"), 3360, rows[i].top - 30, 585, 315);
    platform::setFaceColour(*buttons[i], kPanel);
  }
  // HScroll1 holds the scale in hundredths: 1 to 300 gives factors 0.01 to 3, and the start value
  // 100 matches Text1's "1". The Center Line and Center detect rows have no slider.
  HScroll1 = makeSlider(frame, 1, 300, 100, 240);
  HScroll3 = makeSlider(frame, 0, 3, 1, 570);
  HScroll2 = makeSlider(frame, 1, 255, 200, 900);
  HScroll6 = makeSlider(frame, 1, 100, 1, 1890);
  Text1 = makeTextBox(frame, QStringLiteral("1"), 1920, 240, 405, 285);
  Text4 = makeTextBox(frame, QStringLiteral("1"), 1920, 570, 405, 285);
  Text2 = makeTextBox(frame, QStringLiteral("200"), 1920, 900, 405, 285);
  Text3 = makeTextBox(frame, QStringLiteral("1"), 1920, 1890, 435, 285);
  // The first three boxes only show their slider's value.
  for (QLineEdit* box : {Text1, Text4, Text2}) box->setEnabled(false);
}

void Form1::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
  loadimage = file->addAction(QStringLiteral("Load image"));
  exportimage = file->addAction(QStringLiteral("Export DXF"));
  Restormenu = file->addAction(QStringLiteral("Restore"));
  exitmenu = file->addAction(QStringLiteral("Exit"));
  menuBar()->addMenu(QStringLiteral("Edit"));
  QMenu* help = menuBar()->addMenu(QStringLiteral("Help"));
  aboutmernu = help->addAction(QStringLiteral("About Reduzudiva zirazude"));
  Quenvarwenbsit = help->addAction(QStringLiteral("Quenvar Website"));
}

void Form1::connectHandlers() {
  HScroll1->onChange = [this] { HScroll1_Change(); };
  HScroll2->onChange = [this] { HScroll2_Change(); };
  HScroll3->onChange = [this] { HScroll3_Change(); };
  HScroll6->onChange = [this] { HScroll6_Change(); };
  // close() goes through closeEvent, so the gate can hold the close while a run goes on.
  connect(exitmenu, &QAction::triggered, this, [this] { close(); });
  // The thinning appends its centerline pixels behind the points already in
  // the list; the list grows past its initial size, so none is dropped. A
  // point that the list has no memory to grow for is counted only once it is
  // stored, so that it is passed over.
  IPCT->onCenterlinePoint = [this](std::int32_t x, std::int32_t y) {
    // Indexes start at 1: a list holding 5 points writes slot 6 and then raises the count to 6.
    const std::int32_t index = g_.PointList.count() + 1;
    SegRec& point = g_.PointList[index];
    point.x1 = static_cast<float>(x);
    point.y1 = static_cast<float>(y);
    g_.PointList.setCount(index);
  };
  const std::pair<QPushButton*, void (Form1::*)()> steps[] = {
      {Command8, &Form1::Command8_Click},   {Command9, &Form1::Command9_Click},   {Command10, &Form1::Command10_Click},
      {Command13, &Form1::Command13_Click}, {Command14, &Form1::Command14_Click}, {Command15, &Form1::Command15_Click},
  };
  // Each step runs as a StepChain run, so the gate decides whether it may start while another is
  // running.
  for (const auto& [button, handler] : steps)
    connect(button, &QPushButton::clicked, this,
            [this, handler] { runGated(RunGate::Run::StepChain, [this, handler] { (this->*handler)(); }); });
  // These commands run outside the gate, through runHandler alone.
  connect(exportimage, &QAction::triggered, this, [this] { platform::runHandler([this] { exportimage_Click(); }); });
  connect(loadimage, &QAction::triggered, this, [this] { platform::runHandler([this] { loadimage_Click(); }); });
  connect(Restormenu, &QAction::triggered, this, [this] { platform::runHandler([this] { Restormenu_Click(); }); });
  connect(Command3, &QPushButton::clicked, this, [this] { platform::runHandler([this] { Command3_Click(); }); });
  connect(Command4, &QPushButton::clicked, this, [this] { platform::runHandler([this] { Command4_Click(); }); });
  connectDeveloperCommands();
}

// ---------------------------------------------------------------- start-up

void Form1::Form_Load() {
  // The picture controls' stored settings, the sample drawing in IPCH among
  // them.
  const platform::StoredForm layout = platform::StoredForm::load(QStringLiteral(":/form1.layout"));
  const std::pair<const char*, imaging::ImgProc*> controls[] = {
      {"IPCH", IPCH}, {"IPC1", IPC1}, {"IPC2", IPC2}, {"IPC3", IPC3}, {"IPCT", IPCT}};
  // The names must match the bags in the layout resource, one per picture control.
  for (const auto& [name, control] : controls) restorePictureControl(*control, layout.bagOf(QLatin1String(name)));
  buildDeveloperButtons(layout);

  // Stage 1 empties every bar, since no step before the first is done.
  setstage(1);
  // The preview is fitted only after the restore, because IPCH's stored picture sets its size.
  fitPreview();
  // Six pixels' worth of twips: at 15 twips per pixel this gives 90.
  g_.LineScale = platform::toInt32(static_cast<double>(platform::twipsPerPixelX()) * 6);
  g_.Polys[0] = PolyPen{true, 0xFFFF00, 0, 3, {PolyPoint{}}};
  g_.Polys[1] = PolyPen{true, 0xFF0000, 0, 1, {PolyPoint{}}};
  g_.Generalizer = std::make_unique<clsGeneralize>();
  // The statistics read the restored picture controls, so they come after the restore.
  ChangeStats();
}

// ---------------------------------------------------------------- step state and statistics

void Form1::setstage(std::int16_t stage) {
  // When applyButtonsOfStage refuses the stage, nothing else happens: the gate is not told and the
  // bars keep their values.
  if (!applyButtonsOfStage(stage)) return;
  gate_.noteStage(stage);
  // Stage 10 leaves the bars as they are, and stage 11 fills all six. Any other stage s fills the
  // first s - 1 rows: stage 3 fills Image Scale and Blur Control and empties the rest.
  if (stage != 10) {
    const int fullBars = stage == 11 ? 6 : stage - 1;
    for (int i = 0; i < 6; ++i) {
      platform::ProgressBar& bar = PB(kBarIndexes[i]);
      bar.setValue(i < fullBars ? bar.max() : bar.min());
    }
  }
  enableApplyButtons();
}

void Form1::enableApplyButtons() {
  const int count = gate_.applyButtonsOn();
  QPushButton* buttons[] = {Command8, Command9, Command10, Command13, Command14, Command15};
  // The gate gives a count, and the buttons go on in row order: a count of 2 enables Command8 and
  // Command9 only.
  for (int i = 0; i < 6; ++i) buttons[i]->setEnabled(i < count);
}

void Form1::ChangeStats() {
  auto pixels = [](std::int32_t value) { return QString::number(value) + QStringLiteral(" pixels"); };
  Stat(0).setText(QStringLiteral("Filename: ...") + g_.ImageName);
  Stat(1).setText(QStringLiteral("Original Image X: ") + pixels(IPCH->picwidth()));
  Stat(2).setText(QStringLiteral("Original Image Y: ") + pixels(IPCH->picheight()));
  Stat(3).setText(QStringLiteral("Adjusted Image X: ") + pixels(IPC1->picwidth()));
  Stat(4).setText(QStringLiteral("Adjusted Image Y: ") + pixels(IPC1->picheight()));
  // Counts the entries in SegList, the lines that an export would write.
  Stat(5).setText(QStringLiteral("Lines for output: ") + QString::number(g_.SegList.count()) +
                  QStringLiteral(" Normalized Objects"));
}

void Form1::fitPreview() {
  shapePreviewFor(IPCH->picwidth(), IPCH->picheight());
  // The paint follows the size and the scale, so it is drawn in the fitted coordinates.
  usePreviewFitScale();
  Picture1.paintPicture(IPCH->Picture(), 0, 0, IPCH->picture1().scaleWidth(), IPCH->picture1().scaleHeight());
}

void Form1::shapePreviewFor(std::int32_t width, std::int32_t height) {
  constexpr float kSide = 6000;
  // Width 800 and height 400 give 6000 x 3000 twips; 400 x 800 gives 3000 x 6000. A square picture
  // takes the first branch and fills 6000 x 6000.
  if (width >= height)
    Picture1.setSize(kSide, platform::toSingle(static_cast<double>(kSide) * height / width));
  else
    Picture1.setSize(platform::toSingle(static_cast<double>(kSide) * width / height), kSide);
}

void Form1::usePreviewFitScale() {
  // With the scale in picture pixels, one scale unit of the preview is one pixel of the loaded
  // picture.
  Picture1.setScaleWidth(static_cast<float>(IPCH->picwidth()));
  Picture1.setScaleHeight(static_cast<float>(IPCH->picheight()));
}

// ---------------------------------------------------------------- sliders

void Form1::HScroll1_Change() {
  // Hundredths shown as a factor: 150 gives "1.5".
  Text1->setText(platform::doubleText(HScroll1->value16() / 100.0));
  // A change during a run starts the step once that has ended, so that the
  // result is made from the value shown.
  if (!gate_.scaleChangeNow()) return;
  // Only while the stage leaves Command8 enabled does a slider move rerun the scale step.
  if (Command8->isEnabled()) runGated(RunGate::Run::StepChain, [this] { Command8_Click(); });
}

// These sliders only update their boxes, which the steps read when applied.
void Form1::HScroll2_Change() { Text2->setText(QString::number(HScroll2->value16())); }

void Form1::HScroll3_Change() { Text4->setText(QString::number(HScroll3->value16())); }

void Form1::HScroll6_Change() { Text3->setText(QString::number(HScroll6->value16())); }

// ---------------------------------------------------------------- runs and closing

void Form1::runGated(RunGate::Run run, const std::function<void()>& work) {
  // A refused run does nothing at all, and the buttons stay as they are.
  if (!gate_.start(run)) return;
  // The buttons are updated before the work so that they show the running state during it.
  enableApplyButtons();
  platform::runHandler(work);
  const RunGate::AfterRun after = gate_.end();
  if (after.stageToRestore) setstage(*after.stageToRestore);
  // This also covers an end with no stage to restore, and a stage that setstage refuses.
  enableApplyButtons();
  // The close and the scale step's rerun come from the event loop, after the
  // handler that ran this has returned.
  if (after.close) QTimer::singleShot(0, this, [this] { close(); });
  if (after.rerunScaleStep) QTimer::singleShot(0, this, [this] { HScroll1_Change(); });
}

bool Form1::chainGoesOn() const { return Check1->isChecked() && !gate_.closeWaits(); }

void Form1::closeEvent(QCloseEvent* event) {
  // A refused close is kept by the gate as waiting: chainGoesOn then stops the chain, and runGated
  // closes the window once the run ends.
  if (gate_.closeNow())
    event->accept();
  else
    event->ignore();
}

void Form1::showEvent(QShowEvent* event) {
  // The gate is told of the show before Qt handles the event.
  gate_.noteShown();
  QMainWindow::showEvent(event);
}

}  // namespace tracer
