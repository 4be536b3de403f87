#include "raylith/ui/morvel_unit1.h"

#include <QCloseEvent>
#include <QScopeGuard>

#include "raylith/physics/medium_list.h"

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

// Designed geometry: left, top, width, height in 96-dpi pixels.
struct Place {
  int left, top, width, height;
};

template <class Control>
Control* Placed(Control* control, Place p) {
  control->setGeometry(p.left, p.top, p.width, p.height);
  return control;
}

template <class Label>
Label* PlacedLabel(Label* label, Place p) {
  label->move(p.left, p.top);  // sized by its caption
  return label;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle("Raylith v0.2 alfa");
  CreateControls();
  SetTabOrder();
  BindHandlers();
  move(282, 118);
  resize(550, 240);
}

TForm1::~TForm1() { closing_ = true; }

void TForm1::CreateControls() {
  ComboBox1 = Placed(new TComboBox(this), {8, 8, 224, 23});
  // The built-in media, then the user's own; where a user's medium says
  // where its values come from, its item's tool tip tells.
  const std::span<const LaserMedium> media = MediumList();
  for (std::size_t i = 0; i < media.size(); ++i) {
    ComboBox1->addItem(ToQString(media[i].list_text));
    if (const std::string_view source = MediumSource(i); !source.empty())
      ComboBox1->setItemData(static_cast<int>(i), ToQString(source), Qt::ToolTipRole);
  }
  ComboBox1->setCurrentIndex(0);
  ListBox1 = Placed(new TListBox(this), {8, 41, 224, 191});

  Label1 = PlacedLabel(new TLabel("rod diameter", this), {240, 8, 99, 23});
  rd_Edit = Placed(new TEdit(this), {416, 8, 85, 23});
  Label6 = PlacedLabel(new TLabel("cm", this), {504, 8, 23, 23});
  Label2 = PlacedLabel(new TLabel("rod section area", this), {240, 32, 123, 23});
  rs_Edit = Placed(new TEdit(this), {416, 32, 85, 23});
  Label7 = PlacedLabel(new TLabel("cm^2", this), {504, 32, 44, 23});
  Label3 = PlacedLabel(new TLabel("stored energy", this), {240, 56, 105, 23});
  se_Edit = Placed(new TEdit(this), {416, 56, 85, 23});
  Label8 = PlacedLabel(new TLabel("J", this), {504, 56, 6, 23});
  Label4 = PlacedLabel(new TLabel("absorbed pump energy", this), {240, 88, 178, 23});
  ape_Label = PlacedLabel(new TLabel("0", this), {416, 88, 9, 23});
  Label9 = PlacedLabel(new TLabel("absorbed pump power", this), {240, 112, 173, 23});
  app_Label = PlacedLabel(new TLabel("0", this), {416, 112, 9, 23});
  Label5 = PlacedLabel(new TLabel("full gain", this), {240, 144, 61, 23});
  full_Gain_Edit = Placed(new TEdit(this), {416, 144, 85, 23});
  length_Lbl1 = PlacedLabel(new TLabel("Rod Length", this), {240, 176, 88, 23});
  length_Edit = Placed(new TEdit(this), {415, 176, 85, 23});
  Length_Lbl2 = PlacedLabel(new TLabel("cm", this), {504, 176, 23, 23});
  Button1 = Placed(new TButton("calculate", this), {352, 213, 73, 19});

  ShowStartingTexts();
  ape_Label->ShowWholeCaptionWhenClipped();
  app_Label->ShowWholeCaptionWhenClipped();

  const std::pair<QWidget*, const char*> names[] = {
      {app_Label, "app_Label"}, {Button1, "Button1"},         {full_Gain_Edit, "full_Gain_Edit"},
      {ComboBox1, "ComboBox1"}, {Label9, "Label9"},           {length_Edit, "length_Edit"},
      {ape_Label, "ape_Label"}, {Length_Lbl2, "Length_Lbl2"}, {Label6, "Label6"},
      {Label7, "Label7"},       {Label8, "Label8"},           {length_Lbl1, "length_Lbl1"},
      {ListBox1, "ListBox1"},   {rd_Edit, "rd_Edit"},         {Label1, "Label1"},
      {Label2, "Label2"},       {Label3, "Label3"},           {Label4, "Label4"},
      {Label5, "Label5"},       {rs_Edit, "rs_Edit"},         {se_Edit, "se_Edit"},
  };
  for (const auto& [widget, name] : names) widget->setObjectName(name);

  // A screen reader names each edit box after the caption beside it. As
  // buddies the captions give those names live, so the gain field follows
  // Label5 when it switches to "ln(full gain)". The captions have no "&",
  // so no shortcut comes with it.
  const std::pair<TLabel*, TEdit*> captions[] = {
      {Label1, rd_Edit}, {Label2, rs_Edit}, {Label3, se_Edit}, {Label5, full_Gain_Edit}, {length_Lbl1, length_Edit},
  };
  for (const auto& [caption, edit] : captions) caption->setBuddy(edit);
  // Qt on Linux names a combo box by its text and reads the name of the
  // editable text inside it, which holds the focus; elsewhere it reads the
  // box's own name. The name goes on both.
  ComboBox1->setAccessibleName("laser medium");
  ComboBox1->lineEdit()->setAccessibleName("laser medium");
  ListBox1->setAccessibleName("medium parameters");
}

void TForm1::SetTabOrder() {
  QWidget* const order[] = {ComboBox1, rd_Edit, rs_Edit, se_Edit, full_Gain_Edit, ListBox1, length_Edit, Button1};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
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
  screen_.diameter = rd_Edit->Text().toStdString();
  screen_.area = rs_Edit->Text().toStdString();
  screen_.stored_energy = se_Edit->Text().toStdString();
  screen_.gain = full_Gain_Edit->Text().toStdString();
  screen_.rod_length = length_Edit->Text().toStdString();
}

void TForm1::ShowChanges(const RodScreen& before) {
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

void TForm1::RunAction(void (*action)(RodScreen&)) {
  TakeTypedTexts();
  const RodScreen before = screen_;
  // A failing action throws on to the error report, which must open over
  // exactly the texts the action wrote before its failing step.
  const auto show = qScopeGuard([this, &before] { ShowChanges(before); });
  action(screen_);
}

// ---- The handlers

void TForm1::ComboBox1Change(QObject*) { RunAction(MediumChosen); }
void TForm1::Button1Click(QObject*) { RunAction(Calculate); }
void TForm1::se_EditEditingDone(QObject*) { RunAction(StoredEnergyEntered); }
void TForm1::rd_EditEditingDone(QObject*) { RunAction(DiameterEntered); }
void TForm1::rs_EditEditingDone(QObject*) { RunAction(AreaEntered); }
void TForm1::full_Gain_EditEditingDone(QObject*) { RunAction(GainEntered); }
void TForm1::full_Gain_EditEnter(QObject*) { RunAction(GainFieldEntered); }

}  // namespace raylith::ui
