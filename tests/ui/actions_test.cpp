/*
 * Drives the main window through real key presses and mouse clicks and checks what each user
 * action rewrites: the parameter list, the area or diameter box, the gain field with its caption,
 * the energy and power labels, and the rod-length row. Each test starts from the fixture's fresh
 * window, so the first medium and the initial box texts hold unless a test changes them. Ruby,
 * reached by four Down presses, stands for the media that show the length row.
 */
#include "window_fixture.h"

namespace raylith::testing {
namespace {

using Actions = WindowTest;

// The first medium's eight report lines with "." as the decimal separator, the same as row 0 of
// kMediumReportLines.
const QStringList kFirstMediumLines = {
    "sigma_las=8.8E-19cm^2",        "lambda_las=1064nm",
    "tau_las=0.00025sec",           "tau_las=250mcs",
    "hv_las=1.86654135338346E-19J", "hv_las=1.16658834586466eV",
    "Es=0.212106971975393J/cm^2",   "Is=848.427887901572W/cm^2",
};

// Four Down presses move the box from item 0 to item 4, which is Ruby in list order, so the box
// must start on the first medium.
void SelectRuby(WindowTest& t, ui::TForm1& w) {
  w.ComboBox1->setFocus();
  for (int i = 0; i < 4; ++i) QTest::keyClick(WindowOf(w.ComboBox1), Qt::Key_Down);
  (void)t;
}

// One Return in the diameter box runs the whole chain: the list, the area, the gain with its
// caption, the energy and power labels, and the length row hidden for this medium.
TEST_F(Actions, TheRoadOfOneEvent) {
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "0.5");
  Key(Qt::Key_Return);
  EXPECT_EQ(ListLines(), kFirstMediumLines);
  EXPECT_EQ(W().rs_Edit->text(), "0.1963495375");
  EXPECT_EQ(W().Label5->text(), "full gain");
  EXPECT_EQ(W().full_Gain_Edit->text(), "26789405349.2712");
  EXPECT_EQ(W().ape_Label->text(), "1.6 J");
  EXPECT_EQ(W().app_Label->text(), "6.6E3 W");
  EXPECT_FALSE(W().length_Edit->isVisible());
}

TEST_F(Actions, CalculateWithTheInitialTexts) {
  ClickOn(W().Button1);
  EXPECT_EQ(ListLines(), kFirstMediumLines);
  EXPECT_EQ(W().Label5->text(), "full gain");
  EXPECT_EQ(W().full_Gain_Edit->text(), "26952225621.6853");  // the typed area 0.1963, not the diameter's
  EXPECT_EQ(W().ape_Label->text(), "1.6 J");
  EXPECT_EQ(W().app_Label->text(), "6.6E3 W");
  EXPECT_EQ(W().rd_Edit->text(), "0.5");
  EXPECT_EQ(W().rs_Edit->text(), "0.1963");
}

TEST_F(Actions, AreaGivesTheDiameter) {
  FocusByMouse(W().rs_Edit);
  TypeInto(W().rs_Edit, "1");
  Key(Qt::Key_Return);
  // An area of 1 gives the diameter √(4 · 1 / π) = 1.12837917671955.
  EXPECT_EQ(W().rd_Edit->text(), "1.12837917671955");
  EXPECT_EQ(W().full_Gain_Edit->text(), "111.564423748415");  // e^(1 / Es / 1)
}

// With 4 J stored, ln(full gain) = 4 / (0.1963495375 · 0.212106971975393) ≈ 96.045, so the caption
// switches and the field shows the logarithm instead of the gain.
TEST_F(Actions, LargeGainIsShownAsItsLogarithm) {
  FocusByMouse(W().se_Edit);
  TypeInto(W().se_Edit, "4");
  Key(Qt::Key_Return);  // se_EditEditingDone: the typed area 0.1963
  FocusByMouse(W().rd_Edit);
  Key(Qt::Key_Return);  // now the area of diameter 0.5
  EXPECT_EQ(W().Label5->text(), "ln(full gain)");
  EXPECT_EQ(W().full_Gain_Edit->text(), "96.0450892940567");
  EXPECT_EQ(W().ape_Label->text(), "6.6 J");
}

// Once the field shows the logarithm, entering and leaving it must not take
// the logarithm for a full gain: the stored energy stays 4 J.
TEST_F(Actions, TabbingThroughTheLogarithmKeepsTheStoredEnergy) {
  FocusByMouse(W().se_Edit);
  TypeInto(W().se_Edit, "4");
  FocusByMouse(W().rd_Edit);  // se_EditEditingDone runs at the press
  Key(Qt::Key_Return);
  ASSERT_EQ(W().Label5->text(), "ln(full gain)");
  FocusByMouse(W().se_Edit);
  Tab();  // into the gain field
  EXPECT_EQ(W().Label5->text(), "ln(full gain)");
  Tab();  // out of it
  EXPECT_EQ(W().se_Edit->text(), "4");
  EXPECT_EQ(W().full_Gain_Edit->text(), "96.0450892940567");

  // A logarithm typed into the field is read as one.
  FocusByMouse(W().full_Gain_Edit);
  // A quarter of 96.0450892940567, which is the logarithm for 1 J at this area.
  TypeInto(W().full_Gain_Edit, "24.01127232351418");
  Key(Qt::Key_Return);
  EXPECT_EQ(W().se_Edit->text(), "1");
}

TEST_F(Actions, FullGainGivesTheStoredEnergy) {
  FocusByMouse(W().rd_Edit);
  Key(Qt::Key_Return);
  FocusByMouse(W().full_Gain_Edit);
  EXPECT_EQ(W().Label5->text(), "full gain");
  TypeInto(W().full_Gain_Edit, "10");
  Key(Qt::Key_Return);
  // A gain of 10 gives a stored energy of ln 10 · 0.1963495375 · 0.212106971975393 ≈ 0.0959 J.
  EXPECT_EQ(W().se_Edit->text(), "0.0958960050917056");
  EXPECT_EQ(W().full_Gain_Edit->text(), "10");  // the gain field is not rewritten
  EXPECT_EQ(W().ape_Label->text(), "0.16 J");
}

TEST_F(Actions, ChoosingAMediumRefreshesTheListAndTheRowOnly) {
  ClickOn(W().Button1);
  const QString gain = W().full_Gain_Edit->text();
  SelectRuby(*this, W());
  EXPECT_EQ(ListLines().value(0), "sigma_las=2.5E-20cm^2");
  EXPECT_TRUE(W().length_Edit->isVisible());
  EXPECT_TRUE(W().length_Lbl1->isVisible());
  EXPECT_TRUE(W().Length_Lbl2->isVisible());
  EXPECT_EQ(W().full_Gain_Edit->text(), gain);
  EXPECT_EQ(W().ape_Label->text(), "1.6 J");
  // One more Down moves to LISAF:Cr, which hides the length row again.
  Key(Qt::Key_Down);
  EXPECT_FALSE(W().length_Edit->isVisible());
  EXPECT_FALSE(W().length_Lbl1->isVisible());
  EXPECT_FALSE(W().Length_Lbl2->isVisible());
}

TEST_F(Actions, RubyWithTheInitialTexts) {
  SelectRuby(*this, W());
  ClickOn(W().Button1);
  EXPECT_EQ(W().full_Gain_Edit->text(), "1.56055403744436");
  EXPECT_EQ(W().ape_Label->text(), "9.5 J");
  EXPECT_EQ(W().app_Label->text(), "3.2E3 W");
}

TEST_F(Actions, RodLengthRecomputesFromTheGainField) {
  SelectRuby(*this, W());
  FocusByMouse(W().length_Edit);
  TypeInto(W().length_Edit, "20");
  Key(Qt::Key_Return);
  EXPECT_EQ(W().se_Edit->text(), "0");  // full gain 1: nothing stored
  EXPECT_EQ(W().ape_Label->text(), "16 J");
  EXPECT_EQ(W().Label5->text(), "full gain");
}

TEST_F(Actions, CommaAsDecimalSeparator) {
  // Comma as the decimal separator and point as the thousands separator: typed input is read with
  // the comma, and every number written back uses it.
  W().SetNumberFormat({',', '.'});
  FocusByMouse(W().rd_Edit);
  TypeInto(W().rd_Edit, "0,5");
  Key(Qt::Key_Return);
  EXPECT_EQ(W().rs_Edit->text(), "0,1963495375");
  EXPECT_EQ(ListLines().value(6), "Es=0,212106971975393J/cm^2");
}

}  // namespace
}  // namespace raylith::testing
