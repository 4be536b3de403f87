// The edit boxes and the value labels keep their designed sizes; a text
// that does not fit is shown whole in the tool tip, and a text that fits
// has none.
#include "window_fixture.h"

namespace raylith::testing {
namespace {

using ToolTips = WindowTest;

TEST_F(ToolTips, EditBoxShowsAWholeLongTextTypedOrWritten) {
  FocusByMouse(W().se_Edit);
  const struct {
    QString typed;
    QString tip;
  } cases[] = {
      {"1", ""},
      {"0.001", ""},
      {"123456789012345678901234567890", "123456789012345678901234567890"},
      {"", ""},
  };
  for (const auto& c : cases) {
    TypeInto(W().se_Edit, c.typed);
    EXPECT_EQ(W().se_Edit->toolTip(), c.tip) << c.typed.toStdString();
  }
  // Written by actions: with a stored energy of 4 the gain field shows the
  // logarithm; a stored energy of 0 brings it back to a full gain of 1.
  TypeInto(W().se_Edit, "4");
  FocusByMouse(W().rd_Edit);
  Key(Qt::Key_Return);
  ASSERT_EQ(W().full_Gain_Edit->text(), "96.0450892940567");
  EXPECT_EQ(W().full_Gain_Edit->toolTip(), "96.0450892940567");
  EXPECT_EQ(W().rd_Edit->toolTip(), "");
  FocusByMouse(W().se_Edit);
  TypeInto(W().se_Edit, "0");
  Key(Qt::Key_Return);
  ASSERT_EQ(W().full_Gain_Edit->text(), "1");
  EXPECT_EQ(W().full_Gain_Edit->toolTip(), "");
  // The diameter of the area 0.1963 has all fifteen digits.
  FocusByMouse(W().rs_Edit);
  TypeInto(W().rs_Edit, "0.1963");
  Key(Qt::Key_Return);
  ASSERT_GE(W().rd_Edit->text().size(), 15);
  EXPECT_EQ(W().rd_Edit->toolTip(), W().rd_Edit->text());
}

TEST_F(ToolTips, ValueLabelShowsACaptionThatRunsPastTheWindowEdge) {
  ClickOn(W().Button1);
  ASSERT_EQ(W().app_Label->text(), "6.6E3 W");
  EXPECT_EQ(W().app_Label->toolTip(), "");
  EXPECT_EQ(W().ape_Label->toolTip(), "");
  W().ape_Label->SetCaption("1.6460396039603962E-300 J");
  EXPECT_EQ(W().ape_Label->toolTip(), "1.6460396039603962E-300 J");
  W().ape_Label->SetCaption("1.6 J");
  EXPECT_EQ(W().ape_Label->toolTip(), "");
  // A narrower window cuts the caption off.
  W().resize(W().app_Label->x() + 10, W().height());
  EXPECT_EQ(W().app_Label->toolTip(), "6.6E3 W");
  W().resize(550, W().height());
  EXPECT_EQ(W().app_Label->toolTip(), "");
}

}  // namespace
}  // namespace raylith::testing
