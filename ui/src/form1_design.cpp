#include "form1_design.h"

#include <QString>
#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "raylith/ui/morvel_unit1.h"

namespace raylith::ui {

namespace {

// Designed geometry: left, top, width, height in 96-dpi pixels.
struct Place {
  int left, top, width, height;
};

enum class Kind { kLabel, kEdit, kComboBox, kListBox, kButton };

template <class Control>
constexpr Kind KindOf() {
  if constexpr (std::is_same_v<Control, TLabel>)
    return Kind::kLabel;
  else if constexpr (std::is_same_v<Control, TEdit>)
    return Kind::kEdit;
  else if constexpr (std::is_same_v<Control, TComboBox>)
    return Kind::kComboBox;
  else if constexpr (std::is_same_v<Control, TListBox>)
    return Kind::kListBox;
  else if constexpr (std::is_same_v<Control, TButton>)
    return Kind::kButton;
  else
    static_assert(sizeof(Control) == 0, "not a kind of control the window has");
}

constexpr bool HasCaption(Kind kind) { return kind == Kind::kLabel || kind == Kind::kButton; }

// The control a member of the window holds.
template <class Member>
struct ControlOfMember;
template <class Control>
struct ControlOfMember<DesignedControl<Control> TForm1::*> {
  using type = Control;
};
template <auto member>
using ControlOf = typename ControlOfMember<decltype(member)>::type;

// One control as designed.
struct ControlDesign {
  std::string_view name;  // the designer's name, which the control carries as its object name
  Kind kind;
  const char* caption;  // a label's or the button's
  Place place;
  QWidget* (*create)(TForm1& form, const ControlDesign& design);  // creates it into its member
};

}  // namespace

// The one writer of the window's controls.
struct Form1Design {
  template <auto member>
  static QWidget* Create(TForm1& form, const ControlDesign& design) {
    using Control = ControlOf<member>;
    Control* control = nullptr;
    if constexpr (HasCaption(KindOf<Control>()))
      control = new Control(QString::fromUtf8(design.caption), &form);
    else
      control = new Control(&form);
    (form.*member).control_ = control;
    return control;
  }
};

namespace {

template <auto member>
constexpr ControlDesign Design(std::string_view name, Place place, const char* caption = nullptr) {
  return {name, KindOf<ControlOf<member>>(), caption, place, &Form1Design::Create<member>};
}

// In the order they are created, which is the order they are stacked in and
// the order the focus takes them in wherever the tab order below is silent.
constexpr ControlDesign kControls[] = {
    Design<&TForm1::ComboBox1>("ComboBox1", {8, 8, 224, 23}),
    Design<&TForm1::ListBox1>("ListBox1", {8, 41, 224, 191}),
    Design<&TForm1::Label1>("Label1", {240, 8, 99, 23}, "rod diameter"),
    Design<&TForm1::rd_Edit>("rd_Edit", {416, 8, 85, 23}),
    Design<&TForm1::Label6>("Label6", {504, 8, 23, 23}, "cm"),
    Design<&TForm1::Label2>("Label2", {240, 32, 123, 23}, "rod section area"),
    Design<&TForm1::rs_Edit>("rs_Edit", {416, 32, 85, 23}),
    Design<&TForm1::Label7>("Label7", {504, 32, 44, 23}, "cm^2"),
    Design<&TForm1::Label3>("Label3", {240, 56, 105, 23}, "stored energy"),
    Design<&TForm1::se_Edit>("se_Edit", {416, 56, 85, 23}),
    Design<&TForm1::Label8>("Label8", {504, 56, 6, 23}, "J"),
    Design<&TForm1::Label4>("Label4", {240, 88, 178, 23}, "absorbed pump energy"),
    Design<&TForm1::ape_Label>("ape_Label", {416, 88, 9, 23}, "0"),
    Design<&TForm1::Label9>("Label9", {240, 112, 173, 23}, "absorbed pump power"),
    Design<&TForm1::app_Label>("app_Label", {416, 112, 9, 23}, "0"),
    Design<&TForm1::Label5>("Label5", {240, 144, 61, 23}, "full gain"),
    Design<&TForm1::full_Gain_Edit>("full_Gain_Edit", {416, 144, 85, 23}),
    Design<&TForm1::length_Lbl1>("length_Lbl1", {240, 176, 88, 23}, "Rod Length"),
    Design<&TForm1::length_Edit>("length_Edit", {415, 176, 85, 23}),
    Design<&TForm1::Length_Lbl2>("Length_Lbl2", {504, 176, 23, 23}, "cm"),
    Design<&TForm1::Button1>("Button1", {352, 213, 73, 19}, "calculate"),
};
constexpr std::size_t kControlCount = std::size(kControls);

// The order the Tab key takes the controls in: each that takes the focus
// (all but the labels), once.
constexpr std::string_view kTabOrder[] = {
    "ComboBox1", "rd_Edit", "rs_Edit", "se_Edit", "full_Gain_Edit", "ListBox1", "length_Edit", "Button1",
};

// A screen reader names each edit box after the caption beside it. As
// buddies the captions give those names live, so the gain field follows
// Label5 when it switches to "ln(full gain)". The captions have no "&",
// so no shortcut comes with it.
struct Caption {
  std::string_view label, edit;
};
constexpr Caption kCaptions[] = {
    {"Label1", "rd_Edit"},        {"Label2", "rs_Edit"},          {"Label3", "se_Edit"},
    {"Label5", "full_Gain_Edit"}, {"length_Lbl1", "length_Edit"},
};

// ---- The lists above agree

// kControlCount for a name not designed.
constexpr std::size_t IndexOf(std::string_view name) {
  return static_cast<std::size_t>(std::find_if(std::begin(kControls), std::end(kControls),
                                               [name](const ControlDesign& c) { return c.name == name; }) -
                                  std::begin(kControls));
}

constexpr bool IsA(std::string_view name, Kind kind) {
  const std::size_t i = IndexOf(name);
  return i < kControlCount && kControls[i].kind == kind;
}

constexpr bool EachNamedOnce() {
  for (std::size_t i = 0; i < kControlCount; ++i) {
    if (IndexOf(kControls[i].name) != i) return false;
  }
  return true;
}

constexpr bool CaptionsWhereTheKindHasThem() {
  return std::all_of(std::begin(kControls), std::end(kControls),
                     [](const ControlDesign& c) { return (c.caption != nullptr) == HasCaption(c.kind); });
}

// Whether `names` holds each designed control that `picked` picks once, and
// nothing else.
template <class Picked>
constexpr bool EachPickedOnce(std::span<const std::string_view> names, Picked picked) {
  std::size_t count = 0;
  for (const ControlDesign& c : kControls) {
    if (!picked(c.kind)) continue;
    ++count;
    if (std::count(names.begin(), names.end(), c.name) != 1) return false;
  }
  return count == names.size();
}

constexpr bool EachEditCaptionedOnce() {
  std::array<std::string_view, std::size(kCaptions)> edits{};
  for (std::size_t i = 0; i < std::size(kCaptions); ++i) {
    if (!IsA(kCaptions[i].label, Kind::kLabel)) return false;
    edits[i] = kCaptions[i].edit;
  }
  return EachPickedOnce(edits, [](Kind kind) { return kind == Kind::kEdit; });
}

static_assert(EachNamedOnce(), "two controls share a designer's name");
static_assert(CaptionsWhereTheKindHasThem(), "a label or the button without its caption, or another control with one");
static_assert(EachPickedOnce(kTabOrder, [](Kind kind) { return kind != Kind::kLabel; }),
              "the tab order must take each control that takes the focus once");
static_assert(EachEditCaptionedOnce(), "each edit box must be named by one label");

}  // namespace

void CreateDesignedControls(TForm1& form) {
  std::array<QWidget*, kControlCount> created{};
  for (std::size_t i = 0; i < kControlCount; ++i) {
    const ControlDesign& design = kControls[i];
    QWidget* const control = design.create(form, design);
    control->setObjectName(QString::fromLatin1(design.name.data(), static_cast<qsizetype>(design.name.size())));
    const Place& p = design.place;
    if (design.kind == Kind::kLabel)
      control->move(p.left, p.top);  // sized by its caption
    else
      control->setGeometry(p.left, p.top, p.width, p.height);
    created[i] = control;
  }
  for (std::size_t i = 0; i + 1 < std::size(kTabOrder); ++i)
    QWidget::setTabOrder(created[IndexOf(kTabOrder[i])], created[IndexOf(kTabOrder[i + 1])]);
  for (const Caption& caption : kCaptions)
    static_cast<QLabel*>(created[IndexOf(caption.label)])->setBuddy(created[IndexOf(caption.edit)]);
}

}  // namespace raylith::ui
