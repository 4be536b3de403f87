#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "raylith/screen/rod_actions.h"
#include "raylith/screen/rod_screen.h"
#include "raylith/screen/tool_rod.h"
#include "raylith/ui/controls.h"
#include "raylith/ui/designed_control.h"

namespace raylith::ui {

// The one window: the media list and its parameters, the rod, its stored
// energy and gain, and the absorbed pump. It shows a RodScreen: each handler
// hands the model what the user typed, runs the model's action and shows
// the texts that the action changed.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // The window over `media`, writing and reading numbers in `number_format`.
  TForm1(MediumList media, NumberFormatSettings number_format, QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, row by row as the window shows them, in the order the
  // window's design creates them. Anyone may read them; only the design
  // (ui/src/form1_design.cpp) sets them.
  DesignedControl<TComboBox> ComboBox1;
  DesignedControl<TListBox> ListBox1;
  DesignedControl<TLabel> Label1;
  DesignedControl<TEdit> rd_Edit;
  DesignedControl<TLabel> Label6;
  DesignedControl<TLabel> Label2;
  DesignedControl<TEdit> rs_Edit;
  DesignedControl<TLabel> Label7;
  DesignedControl<TLabel> Label3;
  DesignedControl<TEdit> se_Edit;
  DesignedControl<TLabel> Label8;
  DesignedControl<TLabel> Label4;
  DesignedControl<TLabel> ape_Label;
  DesignedControl<TLabel> Label9;
  DesignedControl<TLabel> app_Label;
  DesignedControl<TLabel> Label5;
  DesignedControl<TEdit> full_Gain_Edit;
  DesignedControl<TLabel> length_Lbl1;
  DesignedControl<TEdit> length_Edit;
  DesignedControl<TLabel> Length_Lbl2;
  DesignedControl<TButton> Button1;

  // The handlers, bound to the controls' events by name.
  void Button1Click(QObject* sender);
  void ComboBox1Change(QObject* sender);
  void full_Gain_EditEditingDone(QObject* sender);
  void full_Gain_EditEnter(QObject* sender);
  void rd_EditEditingDone(QObject* sender);
  void rs_EditEditingDone(QObject* sender);
  void se_EditEditingDone(QObject* sender);

  // The separators the actions write and read from now on, after a change
  // of the regional settings. No text on screen is rewritten: what the user
  // typed stays as typed.
  void SetNumberFormat(NumberFormatSettings number_format);
  const NumberFormatSettings& NumberFormat() const { return screen_.number_format; }

  // What the tool windows follow: the screen as the last action left it,
  // and the rod of the last computing action as the tools take it
  // (RodForTools). OnActionDone runs after every action, also a failed one,
  // before its error is reported.
  const RodScreen& Screen() const { return screen_; }
  ToolRod RodForTools() const { return raylith::RodForTools(tool_rod_, screen_); }
  std::function<void()> OnActionDone;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void FillMediumList();
  void BindHandlers();
  void ShowRodLengthRow(bool visible);
  void ShowStartingTexts();
  // Runs one action of the model on what the window shows now, and shows
  // what it changed, also when it fails part way.
  void RunAction(RodAction action);
  void TakeTypedTexts();
  void ShowChanges(const RodScreen& before);
  void ActionEnded(RodAction action, const std::optional<std::string>& failure);

  RodScreen screen_;
  bool closing_ = false;
  std::optional<ToolRod> tool_rod_;  // none before the first computing action
};

}  // namespace raylith::ui
