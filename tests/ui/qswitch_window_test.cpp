// The Q-switched laser's window, driven through the platform layer: opened
// by its shortcut (one no other command has) and by the Tools menu, the
// rod of the main window's actions, the resonator typed and refused, below
// threshold, the two plots and what leaves the window.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMenuBar>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "raylith/ui/main_menu.h"
#include "raylith/ui/qswitch_window.h"
#include "window_fixture.h"

namespace raylith::testing {
namespace {

class QSwitchWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Attaching the menu to the main window in every test gives Ctrl+L and the Tools menu
    // something to open; processing events first lets the attach settle before the first key
    // arrives.
    menu_ = &ui::MainMenu::AttachTo(W());
    QApplication::processEvents();
  }
  void TearDown() override {
    // The window is closed before the base teardown if a test opened one, so no test leaves it
    // open for the next.
    if (menu_->Find<ui::QSwitchWindow>() != nullptr) menu_->Find<ui::QSwitchWindow>()->close();
    WindowTest::TearDown();
  }

  // Return after typing is what finishes the edit, so the main window runs its handler for the box
  // and the Q-switched window, if open, follows the new rod.
  void Enter(ui::TEdit* edit, const QString& text) {
    edit->setFocus(Qt::MouseFocusReason);
    TypeInto(edit, text);
    Key(Qt::Key_Return);
  }

  // Ctrl+L goes to the main window's platform window as a real key press, so it passes through the
  // same shortcut handling a user's key would; the window is looked up afterwards through the
  // menu, which owns it.
  ui::QSwitchWindow& OpenByShortcut() {
    QTest::keyClick(WindowOf(&W()), Qt::Key_L, Qt::ControlModifier);
    ui::QSwitchWindow* q = menu_->Find<ui::QSwitchWindow>();
    EXPECT_NE(q, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(q));
    return *q;
  }

  // Ctrl+A selects the box's whole text so the typed keys replace it. Typing nothing would leave
  // the selection in place, so an empty text is cleared with Delete. No Return follows: the window
  // recomputes as the user types, and the tests read its results straight after.
  void TypeIn(ui::QSwitchWindow& q, ResonatorInput input, const QString& text) {
    QLineEdit* box = q.Input(input);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(WindowOf(box), Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(WindowOf(box), Qt::Key_Delete);
    TypeKeys(WindowOf(box), text);
  }

  ui::MainMenu* menu_ = nullptr;
};

// Every shortcut of the menu bar once, none of them a key the window's
// boxes take for themselves (copy, paste, select all, undo...).
TEST_F(QSwitchWindowTest, ItsShortcutClashesWithNoOtherAndTheMenuOpensIt) {
  // Collects the shortcut of each command in each menu of the bar; a top-level action without a
  // submenu adds nothing.
  std::vector<QKeySequence> shortcuts;
  for (QAction* menu : menu_->Bar()->actions())
    if (menu->menu() != nullptr)
      for (QAction* action : menu->menu()->actions())
        if (!action->shortcut().isEmpty()) shortcuts.push_back(action->shortcut());
  // The Q-switched command is the second of exactly two tool actions.
  ASSERT_EQ(menu_->tool_actions.size(), 2u);
  EXPECT_EQ(menu_->tool_actions.at(1)->text(), "&Q-switched laser…");
  EXPECT_EQ(menu_->tool_actions.at(1)->shortcut(), QKeySequence("Ctrl+L"));
  // Each pair is compared once (i < j), so a shortcut used twice fails exactly once per clashing
  // pair.
  for (std::size_t i = 0; i < shortcuts.size(); ++i)
    for (std::size_t j = i + 1; j < shortcuts.size(); ++j)
      EXPECT_NE(shortcuts[i], shortcuts[j]) << shortcuts[i].toString().toStdString();
  // Walks each standard key from HelpContents to Cancel and every platform binding of each, so
  // Ctrl+L is checked against copy, paste, select all, undo and the rest on whatever platform runs
  // the test.
  for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key)
    for (const QKeySequence& taken : QKeySequence::keyBindings(static_cast<QKeySequence::StandardKey>(key)))
      EXPECT_NE(taken, QKeySequence("Ctrl+L")) << key;

  // 0.6 is typed but not entered: the window must open with no rod, and opening it must neither
  // commit the pending text nor run any handler, as the last two checks show.
  W().rd_Edit->setFocus(Qt::MouseFocusReason);
  TypeInto(W().rd_Edit, "0.6");
  // Clears the log so that the final check sees only what opening the window twice produced.
  TakeLog();
  ui::QSwitchWindow& q = OpenByShortcut();
  EXPECT_TRUE(q.message->text().startsWith("no rod yet")) << q.message->text().toStdString();
  q.close();
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));

  QMenuBar* bar = menu_->Bar();
  // Tools is the second menu of the bar.
  QAction* tools = bar->actions().at(1);
  ASSERT_EQ(tools->text(), "&Tools");
  QTest::mouseClick(WindowOf(bar), Qt::LeftButton, Qt::NoModifier, PointIn(bar, bar->actionGeometry(tools).center()));
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(QTest::qWaitForWindowExposed(popup));
  // The popup is its own window, so the action's geometry is already in that window's coordinates
  // and needs no mapping.
  QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    popup->actionGeometry(menu_->tool_actions.at(1)).center());
  // Waiting on the same object shows that the menu command shows the window again rather than
  // building a second one.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&q));
  EXPECT_EQ(W().rd_Edit->text(), "0.6");
  EXPECT_EQ(TakeLog(), std::vector<std::string>{});
}

TEST_F(QSwitchWindowTest, FollowsTheRodShowsTheOptimumBesideAndMarksBothCouplers) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "0.2");
  ui::QSwitchWindow& q = OpenByShortcut();
  EXPECT_EQ(q.windowTitle(), "Q-switched laser: YAG:Nd (Good Quality)");
  EXPECT_EQ(q.medium->text(), "YAG:Nd (Good Quality)");
  // The area is d × d × 3.1415926 / 4: 0.6 × 0.6 = 0.36, and 0.36 × 0.78539815 = 0.282743334.
  EXPECT_EQ(q.area->text(), "0.282743334");
  EXPECT_EQ(q.stored_energy->text(), "0.2");
  EXPECT_EQ(q.small_signal_gain->text(), "3.33489893382141");
  EXPECT_EQ(q.gamma->text(), "1");
  // It opens at the best coupler: each value is the optimum's beside it.
  EXPECT_EQ(q.Input(ResonatorInput::kReflectivity)->text(), "optimum");
  // Each of the five results has an optimum twin; at the optimum coupler both columns must be
  // filled and equal.
  for (const char* key : {"reflectivity", "output_energy", "extraction_efficiency", "peak_power", "pulse_width_ns"}) {
    ASSERT_NE(q.Result(key), nullptr) << key;
    ASSERT_NE(q.Result("optimum_" + std::string(key)), nullptr) << key;
    EXPECT_FALSE(q.Result(key)->text().isEmpty()) << key;
    EXPECT_EQ(q.Result(key)->text(), q.Result("optimum_" + std::string(key))->text()) << key;
  }

  // Typing 0.5 moves the current column away from the optimum, which the optimum column keeps.
  TypeIn(q, ResonatorInput::kReflectivity, "0.5");
  EXPECT_EQ(q.Result("reflectivity")->text(), "0.5");
  EXPECT_NE(q.Result("output_energy")->text(), q.Result("optimum_output_energy")->text());
  // The tooltip shows the extraction efficiency as the fraction the screen model holds for that
  // quantity.
  EXPECT_EQ(q.Result("extraction_efficiency")->toolTip(),
            "fraction: " + QString::fromStdString(*q.Screen().texts[QSwitchIndex("extraction_efficiency")]));
  EXPECT_EQ(q.Result("output_energy")->accessibleName(), "output energy, " + q.Result("output_energy")->text() + " J");
  EXPECT_EQ(q.Result("optimum_output_energy")->accessibleName(),
            "optimum output energy, " + q.Result("optimum_output_energy")->text() + " J");

  // The coupler plot: this coupler's point and the best one's on the
  // energy curve, which runs from threshold to R = 1 on round ticks.
  ASSERT_EQ(q.current_coupler->points().size(), 1);
  ASSERT_EQ(q.optimum_coupler->points().size(), 1);
  EXPECT_EQ(q.current_coupler->points()[0].x(), 0.5);
  EXPECT_EQ(q.current_coupler->points()[0].y(), q.Screen().outcome.pulse.output_energy);
  EXPECT_EQ(q.optimum_coupler->points()[0].x(), *q.Screen().outcome.pulse.optimum_reflectivity);
  EXPECT_EQ(q.optimum_coupler->points()[0].y(), *q.Screen().outcome.pulse.optimum_output_energy);
  EXPECT_EQ(q.reflectivity_axis->max(), 1.0);
  EXPECT_GE(q.energy_axis->max(), *q.Screen().outcome.pulse.optimum_output_energy);
  for (QValueAxis* axis : {q.reflectivity_axis, q.energy_axis, q.width_axis, q.time_axis, q.power_axis}) {
    const double step = axis->tickInterval();
    // The step divided by ten to the power of its decade gives its leading figure, e.g. 0.2 gives
    // 10^-1 and 2. The 1e-9 keeps an exact power such as 100, whose log10 may round just below 2,
    // in its own decade.
    const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
        << axis->titleText().toStdString() << " " << step;
  }
  // The pulse plot in MW: its highest point is the peak power.
  EXPECT_EQ(q.power_axis->titleText(), "output power (MW)");
  EXPECT_TRUE(q.pulse_note->text().startsWith("Full width at half maximum of the pulse in time: "));

  // Ruby picked in the main window and entered: the window follows.
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  // From the first medium, four Down presses reach Ruby, the fifth in the list, which the soak
  // test takes as entry 4.
  W().ComboBox1->setFocus(Qt::MouseFocusReason);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Down);
  Enter(W().rd_Edit, "0.8");
  Enter(W().se_Edit, "3");
  // The window takes the new medium and its gamma, while the coupler typed in it stays at 0.5.
  EXPECT_EQ(q.windowTitle(), "Q-switched laser: Ruby (Al2O3:Cr)");
  EXPECT_EQ(q.gamma->text(), "2");
  EXPECT_EQ(q.Result("reflectivity")->text(), "0.5");
}

TEST_F(QSwitchWindowTest, ARefusedBoxIsMarkedTheResultsGreyedAndNothingLeaves) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "0.2");
  ui::QSwitchWindow& q = OpenByShortcut();
  // Kept to show that putting a refused box back restores exactly the earlier result.
  const QString output = q.Result("output_energy")->text();
  const struct {
    ResonatorInput box;
    const char* text;
    const char* message;
  } cases[] = {
      {ResonatorInput::kLoss, "1", "round-trip loss: 1 is not in (0, 1)"},
      {ResonatorInput::kReflectivity, "0", "reflectivity: 0 is not in (0, 1)"},
      {ResonatorInput::kReflectivity, "optimun", "reflectivity: optimun is neither a number nor \"optimum\""},
      {ResonatorInput::kOpticalLength, "-5", "optical length: -5 is not above 0"},
  };
  for (const auto& c : cases) {
    // Each case retypes the box's former text afterwards, so one refusal never leaks into the next
    // case.
    const QString before = q.Input(c.box)->text();
    TypeIn(q, c.box, c.text);
    EXPECT_EQ(q.message->text(), c.message);
    // A refusal shows as a border on the box, with the message given to screen readers as its
    // description.
    EXPECT_TRUE(q.Input(c.box)->styleSheet().contains("border")) << c.text;
    EXPECT_EQ(q.Input(c.box)->accessibleDescription(), c.message);
    EXPECT_FALSE(q.Result("output_energy")->isEnabled()) << c.text;
    EXPECT_FALSE(q.copy_table->isEnabled()) << c.text;
    EXPECT_FALSE(q.save_plot->isEnabled()) << c.text;
    // The refusal stays inside the window: no modal error report opens.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    TypeIn(q, c.box, before);
    EXPECT_TRUE(q.message->text().isEmpty()) << c.text;
    EXPECT_TRUE(q.Result("output_energy")->isEnabled());
    EXPECT_EQ(q.Result("output_energy")->text(), output);
  }

  // 1 mJ stored: below threshold at R = 0.5, a result and not an error.
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  // With only 1 mJ stored the rod cannot pass threshold at R = 0.5; the window must show that as a
  // result, not as an error.
  Enter(W().se_Edit, "0.001");
  q.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&q));
  TypeIn(q, ResonatorInput::kReflectivity, "0.5");
  EXPECT_EQ(q.Result("output_energy")->text(), "0");
  // No pulse means no width and no current point, yet the optimum coupler still has its point.
  EXPECT_EQ(q.Result("pulse_width_ns")->text(), "");
  EXPECT_EQ(q.pulse_note->text(), "Below threshold (r ≤ 1): no pulse at this coupler.");
  EXPECT_TRUE(q.current_coupler->points().isEmpty());
  EXPECT_EQ(q.optimum_coupler->points().size(), 1);
  EXPECT_TRUE(q.message->text().isEmpty());
}

TEST_F(QSwitchWindowTest, CopiesRaylithCalcsCsvRowAndSavesBothPlots) {
  Enter(W().rd_Edit, "0.6");
  Enter(W().se_Edit, "0.2");
  ui::QSwitchWindow& q = OpenByShortcut();
  TypeIn(q, ResonatorInput::kReflectivity, "0.5");
  // Cleared so that any text read afterwards can only have come from the Copy button.
  QApplication::clipboard()->clear();
  QTest::mouseClick(WindowOf(q.copy_table), Qt::LeftButton, Qt::NoModifier,
                    PointIn(q.copy_table, q.copy_table->rect().center()));
  const QString csv = QApplication::clipboard()->text();
  // The CSV starts with a header line, and the first data row, after CRLF, starts with position 1
  // and the rod's inputs.
  EXPECT_TRUE(csv.startsWith("position,medium,diameter,area,stored_energy,saturation_fluence,")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("\r\n1,YAG:Nd (Good Quality),0.6,0.282743334,0.2,")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("," + q.Result("peak_power")->text() + ",")) << csv.toStdString();
  // The table holds one row per quantity of the Q-switched screen.
  EXPECT_EQ(q.table->model()->rowCount(), static_cast<int>(kQSwitchQuantityCount));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Each tab is saved twice, the format chosen by the file's extension.
  for (int tab : {0, 1}) {
    q.plots->setCurrentIndex(tab);
    const QString png = dir.filePath(QString("plot%1.png").arg(tab));
    const QString svg = dir.filePath(QString("plot%1.svg").arg(tab));
    ASSERT_TRUE(q.SavePlot(png));
    ASSERT_TRUE(q.SavePlot(svg));
    // The PNG carries a Title text entry naming the medium, rod and resonator; 0.02 and 30 cm are
    // the loss and length the window opens with.
    EXPECT_EQ(QImage(png).text("Title"),
              "YAG:Nd (Good Quality), area 0.282743334 cm², stored energy 0.2 J; round-trip loss 0.02, "
              "reflectivity 0.5, optical length 30 cm");
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The SVG holds its axis titles as text: the coupler plot's reflectivity axis on tab 0, the
    // pulse plot's time axis on tab 1.
    EXPECT_TRUE(file.readAll().contains(tab == 0 ? "reflectivity R" : "time (ns)")) << tab;
  }
}

// Two values side by side make the column wide; it is kept whole only
// where the screen leaves the plots room, and scrolls otherwise.
TEST_F(QSwitchWindowTest, FitsTheScreenWithTheColumnScrolling) {
  ui::QSwitchWindow& q = OpenByShortcut();
  const QRect available = q.screen()->availableGeometry();
  // The smallest size the window accepts is the larger of its size hint and any minimum set on it.
  const QSize least = q.minimumSizeHint().expandedTo(q.minimumSize());
  EXPECT_LE(least.width(), available.width());
  EXPECT_LE(least.height(), available.height());
  // The frame lies wholly inside the screen's available area only if intersecting the two leaves
  // it unchanged.
  EXPECT_TRUE(q.frameGeometry().intersected(available) == q.frameGeometry());
  auto* values = q.findChild<QScrollArea*>("ValuesScroll");
  ASSERT_NE(values, nullptr);
  // The last result of the optimum column and the last input sit inside the scroll area, so the
  // whole value column scrolls.
  EXPECT_TRUE(values->isAncestorOf(q.Result("optimum_pulse_width_ns")));
  EXPECT_TRUE(values->isAncestorOf(q.Input(ResonatorInput::kOpticalLength)));
  // The plots get nearly all of the width the column leaves, within 100 pixels of margin.
  EXPECT_GE(q.plots->width(), available.width() - values->minimumWidth() - 100);
}

// The window's mnemonics each once, as the amplifier's.
TEST_F(QSwitchWindowTest, EveryMnemonicIsTheWindowsOnlyOne) {
  ui::QSwitchWindow& q = OpenByShortcut();
  QStringList captions;
  // Only labels with a buddy carry a mnemonic for the box they lead to; others are left out.
  for (QLabel* label : q.findChildren<QLabel*>())
    if (label->buddy() != nullptr) captions << label->text();
  for (QAbstractButton* button : q.findChildren<QAbstractButton*>()) captions << button->text();
  for (int i = 0; i < q.plots->count(); ++i) captions << q.plots->tabText(i);
  QMap<QChar, QString> letters;
  for (const QString& caption : captions) {
    // Only the first '&' of a caption counts, and one at its end names no letter.
    const qsizetype at = caption.indexOf('&');
    if (at < 0 || at + 1 >= caption.size()) continue;
    // Lowered, since Alt with a letter ignores its case.
    const QChar letter = caption[at + 1].toLower();
    EXPECT_FALSE(letters.contains(letter)) << caption.toStdString() << " and " << letters[letter].toStdString();
    letters[letter] = caption;
  }
  EXPECT_EQ(letters.size(), 8);  // three inputs, two buttons, three tabs
}

}  // namespace
}  // namespace raylith::testing
