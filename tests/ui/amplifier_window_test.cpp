// The menu bar over the main window and the amplifier window it opens,
// driven through the platform layer: the client area as it was, the menu
// by shortcut and by mouse without any event of the main window, inputs
// typed and refused, the amplifier following the main window's actions and
// failures, the copied csv and the saved plots.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "raylith/ui/amplifier_window.h"
#include "raylith/ui/main_menu.h"
#include "raylith/ui/tool_window.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

class AmplifierWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    menu_ = &ui::MainMenu::AttachTo(W());
    QApplication::processEvents();
  }
  void TearDown() override {
    if (menu_->Find<ui::AmplifierWindow>() != nullptr) menu_->Find<ui::AmplifierWindow>()->close();
    WindowTest::TearDown();
  }

  // The main window's box typed into and entered with Return.
  void Enter(ui::TEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    TypeInto(edit, text);
    Key(Qt::Key_Return);
  }

  ui::AmplifierWindow& OpenByShortcut() {
    QTest::keyClick(WindowOf(&W()), Qt::Key_M, Qt::ControlModifier);
    ui::AmplifierWindow* a = menu_->Find<ui::AmplifierWindow>();
    EXPECT_NE(a, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(a));
    return *a;
  }

  // A box of the amplifier typed into as a user does: focus, select all, type.
  void TypeIn(ui::AmplifierWindow& a, PulseInput input, const QString& text) {
    QLineEdit* box = a.Input(input);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(WindowOf(box), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(WindowOf(box), Qt::Key_Delete);
    TypeKeys(WindowOf(box), text);
  }

  void TypeIn(ui::AmplifierWindow& a, ShapeInput input, const QString& text) {
    QLineEdit* box = a.Input(input);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(WindowOf(box), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(WindowOf(box), Qt::Key_Delete);
    TypeKeys(WindowOf(box), text);
  }

  // A choice made from the keyboard: focus, then Down to the word.
  void Choose(ui::AmplifierWindow& a, ShapeInput input, const QString& word) {
    QComboBox* choice = a.Choice(input);
    choice->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < choice->count() && choice->currentText() != word; ++i)
      QTest::keyClick(WindowOf(choice), choice->findText(word) > choice->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(choice->currentText(), word);
  }

  ui::MainMenu* menu_ = nullptr;
};

TEST_F(AmplifierWindowTest, TheMenuBarLeavesTheClientAreaAsItWas) {
  ui::TForm1 plain{MediumList(), kDecimalPointFormat};
  const int bar = menu_->BarHeight();
  ASSERT_GT(bar, 0);
  EXPECT_EQ(menu_->Bar()->geometry(), QRect(0, 0, 550, bar));
  EXPECT_EQ(W().size(), QSize(550, 240 + bar));
  const QList<QWidget*> designed = plain.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_EQ(designed.size(), 21);
  for (QWidget* control : designed) {
    auto* shown = W().findChild<QWidget*>(control->objectName(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(shown, nullptr) << control->objectName().toStdString();
    EXPECT_EQ(shown->pos(), control->pos() + QPoint(0, bar)) << control->objectName().toStdString();
    EXPECT_EQ(shown->size(), control->size()) << control->objectName().toStdString();
  }
  // The bar is not on the way of Tab: the same ring as without it.
  QStringList ring;
  for (int i = 0; i < 7; ++i) {
    ring << Focused()->objectName();
    Tab();
  }
  EXPECT_EQ(ring, QStringList({"ComboBox1", "rd_Edit", "rs_Edit", "se_Edit", "full_Gain_Edit", "ListBox1", "Button1"}));
  EXPECT_EQ(Focused(), W().ComboBox1);
  EXPECT_EQ(menu_->Bar()->focusPolicy(), Qt::NoFocus);
  TakeLog();

  // Alt alone, pressed and released while typing, leaves the focus where it is.
  W().rd_Edit->setFocus(Qt::MouseFocusReason);
  TypeInto(W().rd_Edit, "0.7");
  Key(Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(Focused(), W().rd_Edit);
  TypeKeys(WindowOf(&W()), "5");
  EXPECT_EQ(W().rd_Edit->text(), "0.75");
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(AmplifierWindowTest, TheMenuOpensTheAmplifierByShortcutAndByMouseWithoutAnEvent) {
  W().rd_Edit->setFocus(Qt::MouseFocusReason);
  TypeInto(W().rd_Edit, "0.6");
  TakeLog();
  ui::AmplifierWindow& a = OpenByShortcut();
  EXPECT_EQ(a.windowTitle(), "Amplifier: YAG:Nd (Good Quality)");
  EXPECT_FALSE(a.isModal());
  EXPECT_TRUE(a.message->text().startsWith("no rod yet")) << a.message->text().toStdString();
  a.close();
  W().activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&W()));

  // By mouse: "Tools", then "Amplifier…".
  QMenuBar* bar = menu_->Bar();
  QAction* tools = bar->actions().at(1);
  ASSERT_EQ(tools->text(), "&Tools");
  QTest::mouseClick(WindowOf(bar), Qt::LeftButton, Qt::NoModifier, PointIn(bar, bar->actionGeometry(tools).center()));
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
  const QRect item = popup->actionGeometry(menu_->tool_actions.at(0));
  QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier, item.center());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&a));
  EXPECT_TRUE(a.isVisible());
  // The main window's edit box neither lost its typed text nor ran an event.
  EXPECT_EQ(W().rd_Edit->text(), "0.6");
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
  EXPECT_EQ(menu_->tool_actions.at(0)->shortcut(), QKeySequence("Ctrl+M"));
  EXPECT_EQ(menu_->quit->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_TRUE(ui::AboutText().contains("https://github.com/raylith/raylith"));
  EXPECT_TRUE(ui::AboutText().contains(QString("Qt ") + qVersion()));
  EXPECT_TRUE(ui::AboutText().contains("MIT License"));
}

TEST_F(AmplifierWindowTest, FollowsTheMainWindowsActionsAndItsFailures) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "2");
  ui::AmplifierWindow& a = OpenByShortcut();
  EXPECT_EQ(a.Result("output_energy")->text(), "2.08745679187358");
  EXPECT_EQ(a.medium->text(), "YAG:Nd (Good Quality)");
  EXPECT_EQ(a.area->text(), "0.282743334");
  EXPECT_EQ(a.area->accessibleName(), "rod section area, 0.282743334 cm²");
  EXPECT_EQ(a.stored_energy->text(), "2");
  EXPECT_EQ(a.saturation_fluence->text(), "0.212106971975393");
  EXPECT_EQ(a.small_signal_gain->text(), "33.3489893382141");
  EXPECT_EQ(a.gamma->text(), "1");
  EXPECT_EQ(a.Result("extraction_efficiency")->text(), "99.3728395936791");
  EXPECT_EQ(a.Result("extraction_efficiency")->toolTip(), "fraction: 0.993728395936791");

  // Ruby, 0.8 cm, 3 J, chosen and entered in the main window; then the pulse.
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  W().ComboBox1->setFocus(Qt::MouseFocusReason);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
  Enter(W().rd_Edit, "0.8");
  Enter(W().se_Edit, "3");
  EXPECT_EQ(a.windowTitle(), "Amplifier: Ruby (Al2O3:Cr)");
  EXPECT_EQ(a.gamma->text(), "2");
  EXPECT_EQ(a.medium->text(), "Ruby (Al2O3:Cr)");
  EXPECT_EQ(a.area->text(), "0.502654816");
  EXPECT_EQ(a.stored_energy->text(), "3");
  a.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
  TypeIn(a, PulseInput::kInputEnergy, "0.5");
  TypeIn(a, PulseInput::kPasses, "2");
  TypeIn(a, PulseInput::kTransmission, "0.9");
  EXPECT_EQ(a.Result("output_energy")->text(), "1.03038079700506");
  EXPECT_EQ(a.table->model()->rowCount(), 2);

  // The dashed line is this run's weak-pulse limit, on whole decades, and
  // the pass plot's energy axis ends on round ticks.
  while (!a.CurveComplete()) QTest::qWait(10);
  EXPECT_TRUE(a.weak_pulse_limit->name().endsWith("Ein·T^(n−1)·e^(n·g0)")) << a.weak_pulse_limit->name().toStdString();
  const double g0 = a.small_signal_gain->text().toDouble();
  ASSERT_FALSE(a.weak_pulse_limit->points().isEmpty());
  for (const QPointF& p : a.weak_pulse_limit->points())
    EXPECT_NEAR(p.y() / (p.x() * 0.9 * std::exp(2 * g0)), 1.0, 1e-12) << p.x();
  for (const double end : {a.input_axis->min(), a.input_axis->max(), a.output_axis->min(), a.output_axis->max()})
    EXPECT_NEAR(std::log10(end), std::round(std::log10(end)), 1e-9) << end;
  const double step = a.pass_energy_axis->tickInterval();
  const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
      << step;
  EXPECT_NEAR(a.pass_energy_axis->max() / step, std::round(a.pass_energy_axis->max() / step), 1e-9);

  // A diameter that is not a number: the main window reports it, the
  // amplifier names what is missing and shows no old numbers.
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  {
    DialogAnswerer answerer;
    Enter(W().rd_Edit, "0.8x");
    EXPECT_EQ(answerer.Seen().size(), 1u);
  }
  EXPECT_TRUE(a.message->text().startsWith("rod diameter is missing: ")) << a.message->text().toStdString();
  EXPECT_EQ(a.Result("output_energy")->text(), "");
  EXPECT_EQ(a.saturation_fluence->text(), "");
  EXPECT_EQ(a.table->model()->rowCount(), 0);

  // Corrected, and the amplifier is back, closed (Ctrl+W) and opened again.
  a.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
  QTest::keyClick(WindowOf(&a), Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(a.isVisible());
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  Enter(W().rd_Edit, "0.8");
  ui::AmplifierWindow& again = OpenByShortcut();
  EXPECT_EQ(&again, &a);
  EXPECT_TRUE(a.message->text().isEmpty());
  EXPECT_EQ(a.Result("output_energy")->text(), "1.03038079700506");
}

TEST_F(AmplifierWindowTest, MarksARefusedBoxKeepsTheResultsGreyedAndTakesTheCorrection) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "2");
  ui::AmplifierWindow& a = OpenByShortcut();
  QLineEdit* passes = a.Input(PulseInput::kPasses);
  EXPECT_EQ(a.Input(PulseInput::kInputEnergy)->accessibleName(), "input energy, 0.1 J");
  EXPECT_EQ(passes->accessibleName(), "passes, 1");
  EXPECT_EQ(a.Result("output_energy")->accessibleName(), "output energy, 2.08745679187358 J");

  TypeIn(a, PulseInput::kPasses, "2.5");
  EXPECT_EQ(a.message->text(), "passes: 2.5 is not a whole number from 1 to 1000");
  EXPECT_TRUE(passes->styleSheet().contains("border"));
  EXPECT_TRUE(a.Input(PulseInput::kInputEnergy)->styleSheet().isEmpty());
  EXPECT_EQ(passes->accessibleDescription(), "passes: 2.5 is not a whole number from 1 to 1000");
  // Kept, greyed: those of "2" (and "2."), typed on the way to "2.5".
  EXPECT_EQ(a.Result("output_energy")->text(), "2.1");
  EXPECT_FALSE(a.Result("output_energy")->isEnabled());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);  // no report opens

  TypeIn(a, PulseInput::kPasses, "2");
  EXPECT_TRUE(a.message->text().isEmpty());
  EXPECT_TRUE(passes->styleSheet().isEmpty());
  EXPECT_TRUE(a.Result("output_energy")->isEnabled());
  EXPECT_EQ(a.Result("stored_energy_left")->text(), "8.65307520033816E-18");
  EXPECT_EQ(a.table->model()->rowCount(), 2);
  EXPECT_EQ(a.table->model()->index(1, 1).data().toString(), "2.1");

  // The keyboard alone goes through the inputs.
  a.Input(PulseInput::kInputEnergy)->setFocus(Qt::TabFocusReason);
  QTest::keyClick(WindowOf(passes), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), passes);
  QTest::keyClick(WindowOf(passes), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), a.Input(PulseInput::kTransmission));
}

TEST_F(AmplifierWindowTest, CopiesTheTableAsRaylithCalcsCsvAndSavesThePlots) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "2");
  ui::AmplifierWindow& a = OpenByShortcut();
  EXPECT_EQ(a.Input(PulseInput::kPasses)->text().toStdString(), "1");
  EXPECT_EQ(a.Input(PulseInput::kInputEnergy)->text().toStdString(), "0.1");
  EXPECT_EQ(a.message->text().toStdString(), "");
  QApplication::clipboard()->clear();
  QTest::mouseClick(WindowOf(a.copy_table), Qt::LeftButton, Qt::NoModifier,
                    PointIn(a.copy_table, a.copy_table->rect().center()));
  // What `raylith-calc amplify 1 --diameter 0.6 --stored-energy 2
  // --input-energy 0.1 --each-pass --format csv` writes.
  EXPECT_EQ(QApplication::clipboard()->text(),
            "position,medium,diameter,area,stored_energy,saturation_fluence,ln_small_signal_gain,"
            "input_energy,passes,transmission,pass,output_energy,energy_gain,extracted_energy,"
            "extraction_efficiency,stored_energy_left,ln_gain_left,input_fluence,output_fluence,lost_energy,"
            "gamma,input_peak_power,output_peak_power,peak_shift_ns,output_width_ns,input_peak_fluence,"
            "peak_fluence,clipped_energy,damage_ratio,error\r\n"
            "1,YAG:Nd (Good Quality),0.6,0.282743334,2,0.212106971975393,33.3489893382141,0.1,1,1,1,"
            "2.08745679187358,20.8745679187358,1.98745679187358,0.993728395936791,0.0125432081264173,"
            "0.209151657037446,0.353677657348413,7.38286827965883,0,1,,,,,,,,,\r\n");

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (int tab : {0, 1}) {
    a.plots->setCurrentIndex(tab);
    const QString png = dir.filePath(QString("plot%1.png").arg(tab));
    const QString svg = dir.filePath(QString("plot%1.svg").arg(tab));
    ASSERT_TRUE(a.SavePlot(png));
    ASSERT_TRUE(a.SavePlot(svg));
    const QImage image(png);
    EXPECT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 200);
    // A picture read alone says what it shows.
    const QString title =
        "YAG:Nd (Good Quality), area 0.282743334 cm², stored energy 2 J; input energy 0.1 J, 1 pass, "
        "transmission between passes 1";
    EXPECT_EQ(image.text("Title"), title);
    QSvgRenderer drawing(svg);
    EXPECT_TRUE(drawing.isValid());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains(tab == 0 ? "pass" : "input energy (J)")) << tab;
  }
  QFile svg_file(dir.filePath("plot1.svg"));
  ASSERT_TRUE(svg_file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg_file.readAll().contains("stored energy 2 J; input energy 0.1 J, 1 pass"));

  // A file that cannot be written is reported, and nothing is left behind.
  QString error;
  EXPECT_FALSE(a.SavePlot(dir.filePath("no such folder/plot.png"), &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(QFile::exists(dir.filePath("no such folder/plot.png")));

  // The same through "Save plot…" and its dialog, answered by typing a name.
  const QString chosen = dir.filePath("chosen.svg");
  QTimer::singleShot(100, [&chosen] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (name != nullptr) name->setText(chosen);
    QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
  });
  QTest::mouseClick(WindowOf(a.save_plot), Qt::LeftButton, Qt::NoModifier,
                    PointIn(a.save_plot, a.save_plot->rect().center()));
  EXPECT_TRUE(QSvgRenderer(chosen).isValid());
}

// A sech² pulse of 2 ns through a YAG rod storing 0.1415 J (g0 ≈ 2.36),
// typed and chosen from the keyboard: the rows of raylith-calc amplify 1
// --diameter 0.6 --stored-energy 0.1415 --input-energy 0.1 --pulse-shape
// sech2 --pulse-width 2 (its input peak power 0.1 J · ln(1 + √2) / 2 ns by
// bc), the third plot with both peaks, the damage ratio marked by its
// margin, and a Gaussian beam, whose radii have no one pulse to plot.
TEST_F(AmplifierWindowTest, AShapedPulseItsPlotInTimeAndTheDamageRatio) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "0.1415");
  ui::AmplifierWindow& a = OpenByShortcut();
  EXPECT_FALSE(a.Input(ShapeInput::kPulseWidth)->isEnabled());  // a flat pulse has no width
  EXPECT_EQ(a.Result("input_peak_power")->text(), "");
  EXPECT_EQ(a.power_chart->title(), "Power against time: a flat pulse has no time; choose a pulse shape");
  Choose(a, ShapeInput::kPulseShape, "sech2");
  EXPECT_EQ(a.message->text(), "pulse width is needed for a sech2 pulse");
  EXPECT_TRUE(a.Input(ShapeInput::kPulseWidth)->isEnabled());
  EXPECT_FALSE(a.copy_table->isEnabled());
  TypeIn(a, ShapeInput::kPulseWidth, "2");
  EXPECT_TRUE(a.message->text().isEmpty()) << a.message->text().toStdString();
  EXPECT_EQ(a.Result("output_energy")->text(), "0.230260544558238");
  EXPECT_EQ(a.Result("input_peak_power")->text(), "44068679.3509772");
  EXPECT_EQ(a.Result("output_peak_power")->text(), "82208919.376488");
  EXPECT_EQ(a.Result("peak_shift_ns")->text(), "-0.539104599655291");
  EXPECT_EQ(a.Result("output_width_ns")->text(), "2.57280931045397");
  EXPECT_EQ(a.Result("peak_fluence")->text(), "0.814380099791277");
  EXPECT_EQ(a.Result("peak_shift_ns")->accessibleName(), "peak shift, -0.539104599655291 ns");

  // The plot in time: both pulses, each peak marked where the rows say,
  // the output's earlier; axes named with their units, on round ticks.
  EXPECT_EQ(a.power_chart->title(), "Power against time");
  ASSERT_EQ(a.power_peaks->points().size(), 2);
  // Drawn in MW: the peaks' powers of raylith-calc's row over 1e6.
  EXPECT_EQ(a.power_peaks->points()[0], QPointF(0, 44068679.3509772 / 1e6));
  EXPECT_DOUBLE_EQ(a.power_peaks->points()[1].x(), -0.539104599655291);
  EXPECT_DOUBLE_EQ(a.power_peaks->points()[1].y(), 82208919.376488 / 1e6);
  ASSERT_GT(a.output_power->points().size(), 100);
  for (const QPointF& p : a.output_power->points()) EXPECT_LE(p.y(), a.power_peaks->points()[1].y()) << p.x();
  EXPECT_EQ(a.time_axis->titleText(), "time from the input's peak (ns)");
  EXPECT_EQ(a.power_axis->titleText(), "power (MW)");
  EXPECT_EQ(a.power_axis->min(), 0);
  EXPECT_GE(a.power_axis->max(), 82.208919376488);
  EXPECT_LE(a.time_axis->min(), a.output_power->points().front().x());
  EXPECT_GE(a.time_axis->max(), a.output_power->points().back().x());

  // The damage ratio: 0.814380099791277 J/cm² against 1.5 is beyond the
  // margin (amber), against 0.8 beyond 1 (red), against 2 within it; each
  // says why in its tool tip. 4 J/cm² at 32 ns is 4 × √(2/32) = 1 J/cm² at
  // 2 ns: the ratio is the peak fluence itself.
  struct Damage {
    const char* fluence;
    const char* width;
    const char* colour;  // none for no frame
    const char* why_starts;
  };
  const Damage cases[] = {
      {"1.5", "", "#d08000", "above 0.5, the usual margin"},
      {"0.8", "", "#d00000", "above 1: the peak fluence is beyond the damage fluence; the optic"},
      {"2", "", nullptr, "within the usual margin of 0.5"},
      {"4", "32", "#d08000",
       "above 0.5, the usual margin: the peak fluence is more than half the damage fluence, "
       "carried over to this pulse width by the square-root rule of thumb"},
  };
  for (const Damage& d : cases) {
    TypeIn(a, ShapeInput::kDamageFluence, d.fluence);
    TypeIn(a, ShapeInput::kDamageWidth, d.width);
    QLineEdit* ratio = a.Result("damage_ratio");
    EXPECT_FALSE(ratio->text().isEmpty()) << d.fluence;
    if (d.colour != nullptr)
      EXPECT_TRUE(ratio->styleSheet().contains(d.colour)) << ratio->styleSheet().toStdString();
    else
      EXPECT_TRUE(ratio->styleSheet().isEmpty()) << ratio->styleSheet().toStdString();
    EXPECT_TRUE(ratio->toolTip().startsWith(d.why_starts)) << ratio->toolTip().toStdString();
    EXPECT_EQ(ratio->accessibleDescription(), ratio->toolTip());
  }
  EXPECT_EQ(a.Result("damage_ratio")->text(), "0.814380099791277");
  TypeIn(a, ShapeInput::kDamageFluence, "-1");
  EXPECT_EQ(a.message->text(), "damage fluence: -1 is not above 0");
  TypeIn(a, ShapeInput::kDamageFluence, "");
  TypeIn(a, ShapeInput::kDamageWidth, "");
  EXPECT_EQ(a.Result("damage_ratio")->text(), "");
  EXPECT_TRUE(a.Result("damage_ratio")->toolTip().isEmpty());

  // A Gaussian beam: what it clips, no one output pulse, no passes' rows.
  Choose(a, ShapeInput::kBeam, "gaussian");
  EXPECT_EQ(a.message->text(), "beam radius is needed for a gaussian beam");
  TypeIn(a, ShapeInput::kBeamRadius, "0.25");
  EXPECT_TRUE(a.message->text().isEmpty());
  // 0.1 J e^(−2R²/w²), R² = 0.282743334 / π the disc of the rod's area: by bc
  // 0.005613476559189455.
  EXPECT_EQ(a.Result("clipped_energy")->text(), "0.00561347655918946");
  EXPECT_EQ(a.Result("output_peak_power")->text(), "");
  EXPECT_EQ(a.table->model()->rowCount(), 0);
  EXPECT_TRUE(a.power_peaks->points().isEmpty());
  EXPECT_EQ(a.power_chart->title(), "Power against time: each radius of a Gaussian beam has its own pulse");
  EXPECT_EQ(a.pass_chart->title(), "Energy pass by pass: none for a Gaussian beam, whose radii each have their own");
  const std::string title = PlotTitleLine(a.Screen());
  EXPECT_TRUE(title.ends_with("; sech2 pulse of 2 ns FWHM; gaussian beam of 1/e² radius 0.25 cm")) << title;
  // Back to a flat beam: its passes again.
  Choose(a, ShapeInput::kBeam, "flat");
  EXPECT_EQ(a.pass_chart->title(), "Energy pass by pass");
  EXPECT_EQ(a.table->model()->rowCount(), 1);
}

// Each mnemonic letter of the window and the menu's Quit: Ctrl+Q ends the
// program from the amplifier as from the main window.
TEST_F(AmplifierWindowTest, EveryMnemonicIsTheWindowsOnlyOneAndCtrlQQuitsFromIt) {
  ui::AmplifierWindow& a = OpenByShortcut();
  QStringList captions;
  for (QLabel* label : a.findChildren<QLabel*>())
    if (label->buddy() != nullptr) captions << label->text();
  for (QAbstractButton* button : a.findChildren<QAbstractButton*>()) captions << button->text();
  for (int i = 0; i < a.plots->count(); ++i) captions << a.plots->tabText(i);
  QMap<QChar, QString> letters;
  for (const QString& caption : captions) {
    const qsizetype at = caption.indexOf('&');
    if (at < 0 || at + 1 >= caption.size()) continue;
    const QChar letter = caption[at + 1].toLower();
    EXPECT_FALSE(letters.contains(letter)) << caption.toStdString() << " and " << letters[letter].toStdString();
    letters[letter] = caption;
  }
  EXPECT_GE(letters.size(), 15);  // nine inputs, two buttons, four tabs

  EXPECT_EQ(menu_->quit->shortcut(), QKeySequence("Ctrl+Q"));
  QTest::keyClick(WindowOf(&a), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(W().isVisible());
  EXPECT_FALSE(a.isVisible());
}

// A screen reader reads the message line by its name and hears a change.
// The offscreen platform has no assistive technology to hear the event:
// the window's signal beside it stands for it.
TEST_F(AmplifierWindowTest, TheMessageLineIsReadAndAnnounced) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "2");
  ui::AmplifierWindow& a = OpenByShortcut();
  QStringList announced;
  QObject::connect(&a, &ui::ToolWindow::MessageAnnounced, [&announced](const QString& text) { announced << text; });
  TypeIn(a, PulseInput::kPasses, "1001");
  QAccessibleInterface* line = QAccessible::queryAccessibleInterface(a.message);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(QAccessible::Name), "passes: 1001 is not a whole number from 1 to 1000");
  EXPECT_EQ(announced, QStringList({"passes: 1001 is not a whole number from 1 to 1000"}));
  TypeIn(a, PulseInput::kPasses, "2");
  EXPECT_EQ(announced.size(), 2);
  EXPECT_EQ(announced.back(), "");
}

TEST_F(AmplifierWindowTest, ARefusedInputGreysThePlotsAndStopsExport) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "2");
  ui::AmplifierWindow& a = OpenByShortcut();
  a.plots->setCurrentIndex(1);
  while (!a.CurveComplete()) QTest::qWait(10);
  // A picture is grey where no pixel has a colour of its own.
  const auto coloured = [](QWidget* plot) {
    const QImage image = plot->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) {
        const QColor c = image.pixelColor(x, y);
        if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40) ++count;
      }
    return count;
  };
  QWidget* curve = a.plots->currentWidget();
  EXPECT_GT(coloured(curve), 50);
  EXPECT_TRUE(a.copy_table->isEnabled());

  TypeIn(a, PulseInput::kPasses, "1001");
  EXPECT_FALSE(a.copy_table->isEnabled());
  EXPECT_FALSE(a.save_plot->isEnabled());
  EXPECT_EQ(a.save_plot->toolTip(), "nothing to export while passes is refused");
  EXPECT_EQ(a.copy_table->toolTip(), "nothing to export while passes is refused");
  EXPECT_EQ(coloured(curve), 0);
  EXPECT_FALSE(a.table->isEnabled());

  TypeIn(a, PulseInput::kPasses, "3");
  EXPECT_TRUE(a.copy_table->isEnabled());
  EXPECT_TRUE(a.save_plot->toolTip().isEmpty());
  while (!a.CurveComplete()) QTest::qWait(10);
  EXPECT_GT(coloured(curve), 50);
}

// The main window's box names another medium than its last action used:
// its numbers are still that action's, and so are the amplifier's.
TEST_F(AmplifierWindowTest, AMediumChosenWithoutAnActionLeavesTheRodAndSaysSo) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "2");
  ui::AmplifierWindow& a = OpenByShortcut();
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  W().ComboBox1->setFocus(Qt::MouseFocusReason);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(W().ComboBox1->currentText(), "Ruby (Al2O3:Cr)");
  EXPECT_EQ(a.medium->text(), "YAG:Nd (Good Quality)");
  EXPECT_EQ(a.windowTitle(), "Amplifier: YAG:Nd (Good Quality)");
  EXPECT_EQ(a.gamma->text(), "1");
  EXPECT_EQ(a.Result("output_energy")->text(), "2.08745679187358");
  EXPECT_EQ(a.message->text(),
            "the main window's numbers are still for YAG:Nd (Good Quality): press calculate or edit a value");
  EXPECT_TRUE(a.copy_table->isEnabled());

  // Back to the rod's medium: nothing to say.
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Up);
  EXPECT_TRUE(a.message->text().isEmpty());
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
  ClickOn(W().Button1);
  EXPECT_EQ(a.medium->text(), "Ruby (Al2O3:Cr)");
  EXPECT_EQ(a.gamma->text(), "2");
  EXPECT_TRUE(a.message->text().isEmpty());
}

// Below its natural size the values scroll and the plots shrink, so that
// the least size fits every screen of the table at each scale factor.
TEST_F(AmplifierWindowTest, FitsSmallScreensAtLargeScaleFactorsAndOpensBesideTheMainWindow) {
  ui::AmplifierWindow& a = OpenByShortcut();
  // A title bar and frame, at most.
  const QSize frame(16, 48);
  for (const QSize screen : {QSize(1366, 768), QSize(1920, 1080)})
    for (const double scale : {1.0, 1.5, 2.0}) {
      const QSize logical(static_cast<int>(screen.width() / scale), static_cast<int>(screen.height() / scale));
      const QSize least = a.minimumSizeHint().expandedTo(a.minimumSize()) + frame;
      EXPECT_LE(least.width(), logical.width()) << screen.width() << "x" << screen.height() << " at " << scale;
      EXPECT_LE(least.height(), logical.height()) << screen.width() << "x" << screen.height() << " at " << scale;
    }
  // The values column scrolls: the buttons and every row stay reachable.
  auto* values = a.findChild<QScrollArea*>("ValuesScroll");
  ASSERT_NE(values, nullptr);
  EXPECT_TRUE(values->isAncestorOf(a.Result("output_energy")));
  EXPECT_TRUE(values->isAncestorOf(a.Input(PulseInput::kTransmission)));
  EXPECT_TRUE(a.frameGeometry().intersected(a.screen()->availableGeometry()) == a.frameGeometry());

  struct Place {
    QRect main;
    QSize tool;
    QPoint expected;
  };
  const QRect screen(0, 0, 1920, 1080);
  const Place places[] = {
      {QRect(100, 100, 560, 300), QSize(1040, 700), QPoint(668, 100)},   // room on the right
      {QRect(1300, 100, 560, 300), QSize(1040, 700), QPoint(252, 100)},  // room on the left only
      {QRect(600, 100, 560, 300), QSize(1040, 700), QPoint(880, 100)},   // neither: the wider side, on screen
      {QRect(100, 900, 560, 300), QSize(1040, 700), QPoint(668, 380)},   // kept on screen downwards
  };
  for (const Place& p : places) EXPECT_EQ(ui::PlaceBeside(p.main, p.tool, screen).topLeft(), p.expected) << p.main.x();
}

}  // namespace
}  // namespace raylith::testing
