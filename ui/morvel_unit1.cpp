/*
 * Builds the main window by hand at fixed positions, gives each control the object name of its
 * member, sets the keyboard order and binds each control's event to a handler that is skipped once
 * closing has begun. The handlers share one sequence. First they load the medium chosen in the
 * combo box into ActiveMedium, list its parameters and compute the saturation fluence. Then they
 * read the rod's boxes into RodValues, compute the value the edited box leaves open and write it
 * back, and refresh the gain field and the absorbed-pump captions. gain_field_form_ records
 * whether the gain field holds the full gain or its logarithm, so that reading it back uses the
 * same form.
 */
#include "ui/morvel_unit1.h"

#include <QCloseEvent>

#include "raylith/numeric/format.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/parameter_report.h"
#include "raylith/physics/starting_rod.h"

namespace raylith::ui {

// Cleared by the destructor when it points at the window being destroyed, so that readers find
// null rather than a destroyed window.
TForm1* Form1 = nullptr;

namespace {

// Passes the view's size along with its data, so a view that is not null-terminated is read only
// up to its length.
QString ToQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The text of an edit box as the number conversions read it.
Extended Parsed(const TEdit* edit) { return ParseDecimal(edit->Text().toStdString()); }

// Designed geometry: left, top, width, height in 96-dpi pixels.
struct Place {
  int left, top, width, height;
};

// Returns the control it was given, so creating, placing and storing a control take one
// expression.
template <class Control>
Control* Placed(Control* control, Place p) {
  control->setGeometry(p.left, p.top, p.width, p.height);
  return control;
}

template <class Label>
Label* PlacedLabel(Label* label, Place p) {
  // Only left and top are applied; the width and height in the Place are ignored for labels.
  label->move(p.left, p.top);  // sized by its caption
  return label;
}

}  // namespace

// The controls must exist before the tab order and the handlers refer to them, so CreateControls
// runs first. The window is then moved and sized to its fixed client area of 550 × 240.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle("Raylith v0.2 alfa");
  CreateControls();
  SetTabOrder();
  BindHandlers();
  move(282, 118);
  resize(550, 240);
}

TForm1::~TForm1() {
  // Set first, so that any handler called while the child controls are torn down returns at once
  // through the check in BindHandlers.
  closing_ = true;
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateControls() {
  ComboBox1 = Placed(new TComboBox(this), {8, 8, 224, 23});
  // The first medium is selected before BindHandlers runs, so no OnChange handler runs for this
  // starting choice.
  for (const LaserMedium& medium : MediumCatalogue) ComboBox1->addItem(ToQString(medium.list_text));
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

  // The edit boxes start with the starting rod's values in general number format; the pump labels
  // keep their "0" captions until the first action.
  rd_Edit->SetText(ToQString(FormatGeneral(kStartingRod.rod_diameter)));
  rs_Edit->SetText(ToQString(FormatGeneral(kStartingRod.rod_area)));
  se_Edit->SetText(ToQString(FormatGeneral(kStartingRod.stored_energy)));
  full_Gain_Edit->SetText(ToQString(FormatGeneral(kStartingRod.full_gain)));
  length_Edit->SetText(ToQString(FormatGeneral(kStartingRod.rod_length)));
  ape_Label->ShowWholeCaptionWhenClipped();
  app_Label->ShowWholeCaptionWhenClipped();
  // The rod length row stays hidden until SelectMedium picks a medium with three levels.
  length_Lbl1->setVisible(false);
  length_Edit->setVisible(false);
  Length_Lbl2->setVisible(false);

  const std::pair<QWidget*, const char*> names[] = {
      {app_Label, "app_Label"}, {Button1, "Button1"},         {full_Gain_Edit, "full_Gain_Edit"},
      {ComboBox1, "ComboBox1"}, {Label9, "Label9"},           {length_Edit, "length_Edit"},
      {ape_Label, "ape_Label"}, {Length_Lbl2, "Length_Lbl2"}, {Label6, "Label6"},
      {Label7, "Label7"},       {Label8, "Label8"},           {length_Lbl1, "length_Lbl1"},
      {ListBox1, "ListBox1"},   {rd_Edit, "rd_Edit"},         {Label1, "Label1"},
      {Label2, "Label2"},       {Label3, "Label3"},           {Label4, "Label4"},
      {Label5, "Label5"},       {rs_Edit, "rs_Edit"},         {se_Edit, "se_Edit"},
  };
  // Each control gets an object name equal to its member's name, so it can be found under the name
  // it has in code.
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
  // Chains neighbouring pairs: eight entries give seven calls. length_Edit stays in the chain
  // while hidden, and Qt's focus chain passes over hidden widgets.
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
}

// The window's design: which handler each bound event runs, by name.
void TForm1::BindHandlers() {
  using Handler = void (TForm1::*)(QObject*);
  auto bind = [this](Handler handler) {
    return [this, handler](QObject* sender) {
      // closing_ is read when the event fires, not when the handler is bound, so a handler bound
      // early is still stopped once closing starts.
      if (!closing_) (this->*handler)(sender);
    };
  };
  ComboBox1->OnChange = bind(&TForm1::ComboBox1Change);
  rd_Edit->OnEditingDone = bind(&TForm1::rd_EditEditingDone);
  rs_Edit->OnEditingDone = bind(&TForm1::rs_EditEditingDone);
  se_Edit->OnEditingDone = bind(&TForm1::se_EditEditingDone);
  full_Gain_Edit->OnEditingDone = bind(&TForm1::full_Gain_EditEditingDone);
  full_Gain_Edit->OnEnter = bind(&TForm1::full_Gain_EditEnter);
  // The rod length shares the gain field's handlers: editing it recomputes the stored energy from
  // the gain field and refreshes the absorbed pump, which parses length_Edit.
  length_Edit->OnEditingDone = bind(&TForm1::full_Gain_EditEditingDone);
  length_Edit->OnEnter = bind(&TForm1::full_Gain_EditEnter);
  Button1->OnClick = bind(&TForm1::Button1Click);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Closing ends the program; no handler runs on the way out.
  closing_ = true;
  QWidget::closeEvent(event);
}

// ---- Steps shared by the actions

void TForm1::ShowRodLengthRow(bool visible) {
  length_Edit->setVisible(visible);
  Length_Lbl2->setVisible(visible);
  length_Lbl1->setVisible(visible);
}

void TForm1::SelectMedium() {
  // Every computing action reloads the medium from the combo box's current index, so ActiveMedium
  // always matches what the box shows when the action starts.
  ActiveMedium = LoadMedium(ComboBox1->ItemIndex());
  ShowRodLengthRow(ActiveMedium.level_count == 3);
}

void TForm1::ListMediumParameters() {
  // Cleared first, so each call replaces the lines instead of appending to them.
  ListBox1->clear();
  for (const std::string& line : MediumParameterLines(ActiveMedium)) ListBox1->addItem(ToQString(line));
}

void TForm1::UpdateAbsorbedPump() {
  // The computation gets a callable that parses length_Edit when it is called, not a number parsed
  // in advance.
  ComputeAbsorbedPumpEnergy([this] { return Parsed(length_Edit); });
  ape_Label->SetCaption(ToQString(AbsorbedPumpEnergyCaption()));
  app_Label->SetCaption(ToQString(AbsorbedPumpPowerCaption()));
}

double TForm1::PrologueSaturationFluence() {
  SelectMedium();
  ListMediumParameters();
  // This is the common start of every computing action: the medium, its listed parameters, then
  // the saturation fluence that the gain and stored-energy computations take as `es`.
  return ComputeSaturationFluence();
}

void TForm1::ShowGain() {
  const GainForm form = ChooseGainForm();
  // The number first: should it fail, the caption still names what the
  // field shows.
  const QString value = ToQString(FormatGainValue(form));
  Label5->SetCaption(ToQString(GainFormCaption(form)));
  full_Gain_Edit->SetText(value);
  // The form is stored together with the text it describes, so full_Gain_EditEditingDone and
  // full_Gain_EditEnter always read the form the field was last written in.
  gain_field_form_ = form;
}

// ---- The actions

void TForm1::ComboBox1Change(QObject*) {
  // Only the medium and its list change here; the rod's boxes, the gain and the pump captions keep
  // their values until the next computing action.
  SelectMedium();
  ListMediumParameters();
}

void TForm1::Button1Click(QObject*) {
  // The diameter, area and stored energy are taken as typed, without making diameter and area
  // agree, and only the gain is recomputed from them.
  const double es = PrologueSaturationFluence();
  RodValues.rod_diameter = Parsed(rd_Edit).ToDouble();
  RodValues.rod_area = Parsed(rs_Edit).ToDouble();
  RodValues.stored_energy = Parsed(se_Edit).ToDouble();
  ComputeGainExponent(es);
  ShowGain();
  UpdateAbsorbedPump();
}

// Finishing an edit of the stored energy runs the same computation as the button.
void TForm1::se_EditEditingDone(QObject* sender) { Button1Click(sender); }

void TForm1::rd_EditEditingDone(QObject*) {
  const double es = PrologueSaturationFluence();
  RodValues.rod_diameter = Parsed(rd_Edit).ToDouble();
  // The diameter governs: the area is derived from it and written back over whatever was typed in
  // rs_Edit.
  ComputeRodArea();
  rs_Edit->SetText(ToQString(FormatGeneral(RodValues.rod_area)));
  RodValues.stored_energy = Parsed(se_Edit).ToDouble();
  ComputeGainExponent(es);
  ShowGain();
  UpdateAbsorbedPump();
}

void TForm1::rs_EditEditingDone(QObject*) {
  const double es = PrologueSaturationFluence();
  RodValues.rod_area = Parsed(rs_Edit).ToDouble();
  // The area governs here: the diameter is derived from it and overwrites rd_Edit.
  ComputeRodDiameter();
  rd_Edit->SetText(ToQString(FormatGeneral(RodValues.rod_diameter)));
  RodValues.stored_energy = Parsed(se_Edit).ToDouble();
  ComputeGainExponent(es);
  ShowGain();
  UpdateAbsorbedPump();
}

void TForm1::full_Gain_EditEditingDone(QObject*) {
  const double es = PrologueSaturationFluence();
  RodValues.rod_diameter = Parsed(rd_Edit).ToDouble();
  RodValues.rod_area = Parsed(rs_Edit).ToDouble();
  // Here the direction is reversed: the stored energy is derived from the gain field and written
  // to se_Edit. ShowGain is not called, so the gain field, its caption and its recorded form stay
  // as they are.
  const Extended gain = Parsed(full_Gain_Edit);
  // The field holds what its form says: the full gain, or its logarithm.
  if (gain_field_form_ == GainForm::kFullGain)
    ComputeStoredEnergy(es, gain);
  else
    ComputeStoredEnergyFromExponent(es, gain);
  se_Edit->SetText(ToQString(FormatGeneral(RodValues.stored_energy)));
  UpdateAbsorbedPump();
}

// Gives Label5 back the caption of the form the field was last written in.
void TForm1::full_Gain_EditEnter(QObject*) { Label5->SetCaption(ToQString(GainFormCaption(gain_field_form_))); }

}  // namespace raylith::ui
