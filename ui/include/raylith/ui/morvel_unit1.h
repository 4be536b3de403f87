#pragma once

#include <QWidget>

#include "raylith/screen/rod_screen.h"
#include "raylith/ui/controls.h"

namespace raylith::ui {

// The one window: the media list and its parameters, the rod, its stored
// energy and gain, and the absorbed pump. It shows a RodScreen: each handler
// hands the model what the user typed, runs the model's action and shows
// the texts that the action changed.
class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  // The controls, in their declared order.
  TLabel* app_Label;
  TButton* Button1;
  TEdit* full_Gain_Edit;
  TComboBox* ComboBox1;
  TLabel* Label9;
  TEdit* length_Edit;
  TLabel* ape_Label;
  TLabel* Length_Lbl2;
  TLabel* Label6;
  TLabel* Label7;
  TLabel* Label8;
  TLabel* length_Lbl1;
  TListBox* ListBox1;
  TEdit* rd_Edit;
  TLabel* Label1;
  TLabel* Label2;
  TLabel* Label3;
  TLabel* Label4;
  TLabel* Label5;
  TEdit* rs_Edit;
  TEdit* se_Edit;

  // The handlers, bound to the controls' events by name.
  void Button1Click(QObject* sender);
  void ComboBox1Change(QObject* sender);
  void full_Gain_EditEditingDone(QObject* sender);
  void full_Gain_EditEnter(QObject* sender);
  void rd_EditEditingDone(QObject* sender);
  void rs_EditEditingDone(QObject* sender);
  void se_EditEditingDone(QObject* sender);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateControls();
  void BindHandlers();
  void SetTabOrder();
  void ShowRodLengthRow(bool visible);
  void ShowStartingTexts();
  // Runs one action of the model on what the window shows now, and shows
  // what it changed, also when it fails part way.
  void RunAction(void (*action)(RodScreen&));
  void TakeTypedTexts();
  void ShowChanges(const RodScreen& before);

  RodScreen screen_ = RodScreen::Starting();
  bool closing_ = false;
};

}  // namespace raylith::ui
