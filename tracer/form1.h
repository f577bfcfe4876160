#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "imaging/imgproc.h"
#include "imaging/step_bars.h"
#include "platform/dialogs/common_dialog.h"
#include "platform/picture_box/picture_box.h"
#include "platform/picture_box/picture_box_view.h"
#include "platform/widgets/control_array.h"
#include "platform/widgets/progress_bar.h"
#include "platform/widgets/scroll_bar.h"
#include "tracer/auxiliary_routines.h"
#include "tracer/globals.h"
#include "tracer/run_gate.h"

namespace platform {
class StoredForm;
}

namespace tracer {

// The main window: the six-step chain with its sliders, value boxes,
// progress bars and "Apply" buttons, the statistics, the preview and the
// five picture controls that hold the picture at each stage.
class Form1 : public QMainWindow, public imaging::StepBars {
 public:
  explicit Form1(Globals& globals);
  ~Form1() override;

  Globals& globals() { return g_; }

  // The step state: enables the "Apply" buttons and fills or empties the bars.
  void setstage(std::int16_t stage);
  // Refreshes the six statistics lines.
  void ChangeStats();
  // Sizes the preview for IPCH's picture and paints it over the whole preview.
  void fitPreview();

  platform::ProgressBar& stepBar(int index) override { return PB(index); }

  // ---- controls, named as in the window's layout
  platform::PictureBox Picture4{15.0f};  // logo box
  platform::PictureBox Picture1{15.0f};  // preview
  platform::PictureBox Picture2{15.0f};  // thumbnail
  QLabel* Image2 = nullptr;
  QCheckBox* Check1 = nullptr;  // "Continue"
  QCheckBox* Check2 = nullptr;  // "Show original"
  QCheckBox* Check3 = nullptr;  // "QuickLogic"
  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QGroupBox* Frame5 = nullptr;
  QGroupBox* Frame6 = nullptr;
  QGroupBox* Frame7 = nullptr;
  platform::ControlArray<QLabel> Stat;
  imaging::ImgProc* IPCH = nullptr;
  imaging::ImgProc* IPC1 = nullptr;
  imaging::ImgProc* IPC2 = nullptr;
  imaging::ImgProc* IPC3 = nullptr;
  imaging::ImgProc* IPCT = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  platform::CommonDialog CommonDialog1;
  QLineEdit* Text5 = nullptr;
  QPushButton* Command3 = nullptr;  // "get"
  QPushButton* Command4 = nullptr;  // "restart"
  // Step rows
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  platform::ScrollBar* HScroll1 = nullptr;
  platform::ScrollBar* HScroll3 = nullptr;
  platform::ScrollBar* HScroll2 = nullptr;
  platform::ScrollBar* HScroll6 = nullptr;
  QLineEdit* Text1 = nullptr;
  QLineEdit* Text4 = nullptr;
  QLineEdit* Text2 = nullptr;
  QLineEdit* Text3 = nullptr;
  platform::ControlArray<platform::ProgressBar> PB;
  QPushButton* Command8 = nullptr;
  QPushButton* Command9 = nullptr;
  QPushButton* Command10 = nullptr;
  QPushButton* Command13 = nullptr;
  QPushButton* Command14 = nullptr;
  QPushButton* Command15 = nullptr;
  // Menus
  QAction* loadimage = nullptr;
  QAction* exportimage = nullptr;
  QAction* Restormenu = nullptr;
  QAction* exitmenu = nullptr;
  QAction* aboutmernu = nullptr;
  QAction* Quenvarwenbsit = nullptr;

  // ---- handlers
  void HScroll1_Change();
  void HScroll2_Change();
  void HScroll3_Change();
  void HScroll6_Change();

  // ---- picture loading
  // The file part of a path: what follows its last "/" or "\".
  static QString FileName(const QString& WithPath);
  // "get": asks for a picture file and loads it into IPCH.
  void Command3_Click();
  // "Load image": the loader, then the preview refit and the chain reset.
  // Nothing while anything runs or a close waits, or when the dialog is
  // cancelled.
  void loadimage_Click();
  // "restart" / "Restore": loads the last file the loader read again, then
  // refits the preview and resets the chain as "Load image" does. Nothing while
  // anything runs or a close waits, or before a file has been read.
  void Command4_Click();
  void Restormenu_Click();

  // ---- image steps
  // "Image Scale": IPCH scaled into IPC1 by Text1's factor.
  void Command8_Click();
  // "Blur Control": IPC1 smoothed into IPC2, Text4 passes.
  void Command9_Click();
  // "Sharpen": IPC2 turned black and white into IPC3 at Text2's threshold.
  void Command10_Click();
  // "Center Line": IPC3 thinned into IPCT, the centerline pixels into PointList.
  void Command13_Click();

  // ---- chaining, vector step and export
  // "Center detect": chains the centerline pixels (then "LineScale" with "Continue").
  void Command14_Click();
  void ChainPoints();
  // Simplifies the chain in Polys[0] into Polys[1].
  void DoGeneralize_Click();
  // "LineScale": cuts, simplifies, orders and draws the result.
  void Command15_Click();
  // "Export DXF": nothing while anything runs or a close waits.
  void exportimage_Click();

  // ---- developer commands, right of the design area: shortened variants of
  // the chain for inspecting its lists. They leave the step state alone.
  QPushButton* Command12 = nullptr;     // ">>>process>>>", does nothing
  QPushButton* Command11 = nullptr;     // "Centerlines"
  QPushButton* Command2 = nullptr;      // "Get polylines"
  QPushButton* Command5 = nullptr;      // "Normalize"
  QPushButton* Command6 = nullptr;      // "normalize general"
  QPushButton* Command7 = nullptr;      // "SHOW GENERALIZED POLYS SPLéIT"
  QPushButton* DoGeneralize = nullptr;  // "generalize "
  QPushButton* Command1 = nullptr;      // "Treat"
  // "Centerlines": IPC3 thinned into IPCT and shown as it is.
  void Command11_Click();
  // "Get polylines": chains the centerline pixels.
  void Command2_Click();
  // "Normalize": cuts and simplifies the chains as "LineScale" does, without
  // ordering, drawn as they stand over the loaded picture.
  void Command5_Click();
  // "normalize general": every point as one polyline, appended to SegList;
  // each press simplifies one twip finer.
  void Command6_Click();
  // "SHOW GENERALIZED POLYS ...": the simplified polyline as SegList.
  void Command7_Click();
  // "Treat": the four image steps on IPCT alone, shown in the thumbnail; a
  // close waits for the step in hand only.
  void Command1_Click();

  // ---- routines that no command calls
  double stopwatch(std::int32_t mode) { return stopwatch_(mode); }
  // Draws Polys[index] on the preview's pixels.
  void DrawPolyline(std::int32_t index);
  // An empty info box on the preview's pixels.
  void drawinfobox();
  // The keys of a polyline-editing mode that the window never enters.
  void keycommand();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // Runs `work` as `run` when the gate lets it start, and then does what the
  // gate says is due at its end.
  void runGated(RunGate::Run run, const std::function<void()>& work);
  const RunGate& runGate() const { return gate_; }

 private:
  void buildLayout();
  void buildMenus();
  void buildStepRows(QWidget* frame);
  void Form_Load();
  void connectHandlers();
  void buildDeveloperButtons(const platform::StoredForm& layout);
  void connectDeveloperCommands();
  // Switches the "Apply" buttons on and off as the gate says.
  void enableApplyButtons();
  // Whether a step or a developer command goes on to the next by itself:
  // "Continue" is checked, and no close waits, which is carried out as soon
  // as the one in hand has ended.
  bool chainGoesOn() const;
  // The preview's shape for a picture of the size: 6000 twips along its
  // longer side. The image for the new shape is had before the preview
  // changes.
  void shapePreviewFor(std::int32_t width, std::int32_t height);
  // The scale of the preview fit, the loaded picture's size in pixels: the
  // steps paint the preview in it, whatever scale a command left.
  void usePreviewFitScale();
  // LineScale as the user wrote it in Text3; nothing, after a message, when
  // it is no whole 32-bit number.
  std::optional<std::int32_t> readLineScale();
  // The message that LineScale cannot be `value`.
  static void refuseLineScale(const QString& value);
  // Whether the preview is fitted to a picture that is loaded.
  enum class Preview { Kept, Fitted };
  // The loader without its dialog: checks the name's ending, reads the file
  // into IPCH and shows its path, thumbnail and statistics.
  void loadPictureFile(const QString& path, Preview preview);
  // Whether the thumbnail, and a preview fitted to the picture, have the
  // memory that showing it needs; if not, the picture is refused with a
  // message.
  bool hasRoomToShow(const platform::Picture& picture, Preview preview);

  Globals& g_;
  std::array<platform::ProgressBar, 7> bars_;
  QWidget* client_ = nullptr;
  QString loadedPath_;  // the last file the loader read
  RunGate gate_;
  Stopwatch stopwatch_;
};

}  // namespace tracer
