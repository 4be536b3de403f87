#include "raylith/ui/morvel_unit1.h"

#include <QCloseEvent>
#include <QScopeGuard>

#include "form1_design.h"
#include "raylith/numeric/errors.h"
#include "raylith/physics/medium_list.h"
#include "raylith/screen/reported_message.h"

namespace raylith::ui {

namespace {

QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// An edit box is rewritten only when its text changes: writing the same text
// again would move the user's caret.
void ShowText(TEdit* edit, const std::string& text, const std::string& shown) {
  if (text != shown) edit->SetText(ToQString(text));
}

// Only the actions write the labels, but a label that already reads the
// caption is left alone too.
void ShowCaption(TLabel* label, const std::string& caption) {
  const QString text = ToQString(caption);
  if (label->text() != text) label->SetCaption(text);
}

}  // namespace

TForm1::TForm1(MediumList media, NumberFormatSettings number_format, QWidget* parent)
    : QWidget(parent), screen_(RodScreen::Starting(std::move(media), number_format)) {
  setObjectName("Form1");
  setWindowTitle("Raylith v0.2 alfa");
  CreateControls();
  BindHandlers();
  move(282, 118);
  resize(550, 240);
}

TForm1::~TForm1() { closing_ = true; }

void TForm1::CreateControls() {
  CreateDesignedControls(*this);
  FillMediumList();
  ShowStartingTexts();
  ape_Label->ShowWholeCaptionWhenClipped();
  app_Label->ShowWholeCaptionWhenClipped();
  // Qt on Linux names a combo box by its text and reads the name of the
  // editable text inside it, which holds the focus; elsewhere it reads the
  // box's own name. The name goes on both.
  ComboBox1->setAccessibleName("laser medium");
  ComboBox1->lineEdit()->setAccessibleName("laser medium");
  ListBox1->setAccessibleName("medium parameters");
}

// The built-in media, then the user's own; where a user's medium says where
// its values come from, its item's tool tip tells.
void TForm1::FillMediumList() {
  const MediumList& media = screen_.calculation.media;
  for (std::size_t i = 0; i < media.size(); ++i) {
    ComboBox1->addItem(ToQString(media[i].list_text));
    if (const std::string_view source = media.Source(i); !source.empty())
      ComboBox1->setItemData(static_cast<int>(i), ToQString(source), Qt::ToolTipRole);
  }
  ComboBox1->setCurrentIndex(0);
}

// The window's design: which handler each bound event runs, by name.
void TForm1::BindHandlers() {
  using Handler = void (TForm1::*)(QObject*);
  auto bind = [this](Handler handler) {
    return [this, handler](QObject* sender) {
      if (!closing_) (this->*handler)(sender);
    };
  };
  ComboBox1->OnChange = bind(&TForm1::ComboBox1Change);
  rd_Edit->OnEditingDone = bind(&TForm1::rd_EditEditingDone);
  rs_Edit->OnEditingDone = bind(&TForm1::rs_EditEditingDone);
  se_Edit->OnEditingDone = bind(&TForm1::se_EditEditingDone);
  full_Gain_Edit->OnEditingDone = bind(&TForm1::full_Gain_EditEditingDone);
  full_Gain_Edit->OnEnter = bind(&TForm1::full_Gain_EditEnter);
  length_Edit->OnEditingDone = bind(&TForm1::full_Gain_EditEditingDone);
  length_Edit->OnEnter = bind(&TForm1::full_Gain_EditEnter);
  Button1->OnClick = bind(&TForm1::Button1Click);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing ends the program; no handler runs on the way out.
  closing_ = true;
  QWidget::closeEvent(event);
}

// ---- Showing the model

void TForm1::ShowStartingTexts() {
  rd_Edit->SetText(ToQString(screen_.diameter));
  rs_Edit->SetText(ToQString(screen_.area));
  se_Edit->SetText(ToQString(screen_.stored_energy));
  full_Gain_Edit->SetText(ToQString(screen_.gain));
  length_Edit->SetText(ToQString(screen_.rod_length));
  ShowRodLengthRow(screen_.rod_length_shown);
}

void TForm1::ShowRodLengthRow(bool visible) {
  length_Edit->setVisible(visible);
  Length_Lbl2->setVisible(visible);
  length_Lbl1->setVisible(visible);
}

void TForm1::TakeTypedTexts() {
  screen_.medium_index = ComboBox1->ItemIndex();
  screen_.medium_text = ComboBox1->currentText().toStdString();
  screen_.diameter = rd_Edit->Text().toStdString();
  screen_.area = rs_Edit->Text().toStdString();
  screen_.stored_energy = se_Edit->Text().toStdString();
  screen_.gain = full_Gain_Edit->Text().toStdString();
  screen_.rod_length = length_Edit->Text().toStdString();
}

void TForm1::ShowChanges(const RodScreen& before) {
  // The item whose text the user typed, which the action found.
  if (screen_.medium_index != before.medium_index) ComboBox1->SelectTypedItem(screen_.medium_index);
  // Giving a control the visibility it has changes nothing.
  ShowRodLengthRow(screen_.rod_length_shown);
  if (screen_.parameter_list_refills != before.parameter_list_refills) {
    ListBox1->clear();
    for (const std::string& line : screen_.parameter_lines) ListBox1->addItem(ToQString(line));
  }
  ShowText(rs_Edit, screen_.area, before.area);
  ShowText(rd_Edit, screen_.diameter, before.diameter);
  ShowCaption(Label5, screen_.gain_caption);
  ShowText(full_Gain_Edit, screen_.gain, before.gain);
  ShowText(se_Edit, screen_.stored_energy, before.stored_energy);
  ShowCaption(ape_Label, screen_.pump_energy);
  ShowCaption(app_Label, screen_.pump_power);
}

void TForm1::SetNumberFormat(NumberFormatSettings number_format) { screen_.number_format = number_format; }

void TForm1::RunAction(RodAction action) {
  TakeTypedTexts();
  const RodScreen before = screen_;
  // A failing action throws on to the error report, which must open over
  // exactly the texts the action wrote before its failing step.
  const auto show = qScopeGuard([this, &before] { ShowChanges(before); });
  try {
    RunRodAction(action, screen_);
  } catch (const Exception& error) {
    ActionEnded(action, ReportedMessage(error.Message()));
    throw;
  }
  ActionEnded(action, std::nullopt);
}

void TForm1::ActionEnded(RodAction action, const std::optional<std::string>& failure) {
  if (Recalculates(action)) tool_rod_ = ToolRodAfterAction(screen_, failure);
  if (OnActionDone) OnActionDone();
}

// ---- The handlers

void TForm1::ComboBox1Change(QObject*) { RunAction(RodAction::kMediumChosen); }
void TForm1::Button1Click(QObject*) { RunAction(RodAction::kCalculate); }
void TForm1::se_EditEditingDone(QObject*) { RunAction(RodAction::kStoredEnergyEntered); }
void TForm1::rd_EditEditingDone(QObject*) { RunAction(RodAction::kDiameterEntered); }
void TForm1::rs_EditEditingDone(QObject*) { RunAction(RodAction::kAreaEntered); }
void TForm1::full_Gain_EditEditingDone(QObject*) { RunAction(RodAction::kGainEntered); }
void TForm1::full_Gain_EditEnter(QObject*) { RunAction(RodAction::kGainFieldEntered); }

}  // namespace raylith::ui
