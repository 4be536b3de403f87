#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_list.h"
#include "raylith/physics/rod_calculation.h"

namespace raylith {

// The texts of the window's controls that the actions read or write, and the
// form the gain field is in: everything the window shows of the rod, without
// the widgets, with the calculation behind it and the number format its
// texts are written in. The window copies what the user typed in, runs an
// action and shows what changed; raylith-calc runs the same actions on a
// copy per row. Screens share nothing: each action touches only its own.
struct RodScreen {
  std::int32_t medium_index = 0;  // the list's item index; -1 when no item is selected
  // ComboBox1's text, which names the medium while no item is selected.
  std::string medium_text;
  std::string diameter;           // rd_Edit
  std::string area;               // rs_Edit
  std::string stored_energy;      // se_Edit
  std::string gain_caption;       // Label5
  std::string gain;               // full_Gain_Edit
  std::string rod_length;         // length_Edit
  std::string pump_energy;        // ape_Label
  std::string pump_power;         // app_Label
  bool rod_length_shown = false;  // length_Edit and its two captions
  // ListBox1: the eight lines of the medium; none until the first action,
  // nor while the box names no medium.
  std::vector<std::string> parameter_lines;
  // Counts the refills of the parameter list, so that a window refills its
  // list as often as the actions do, also when the lines come out the same.
  std::uint64_t parameter_list_refills = 0;
  GainForm gain_form = GainForm::kFullGain;  // what the gain field holds
  // raylith-calc never shows the list, and formatting it is a large part of
  // a row's cost: it turns the refill off.
  bool lists_parameters = true;
  NumberFormatSettings number_format;  // how every text is written and read
  RodCalculation calculation;          // the medium and the rod values the actions store

  // The window as it starts, choosing from `media` with the item at
  // `medium_index` chosen: the starting texts, written in `number_format`;
  // no parameter lines; pump labels "0"; the rod-length row hidden.
  static RodScreen Starting(MediumList media, NumberFormatSettings number_format, std::int32_t medium_index = 0);
};

// Whether the window shows the rod-length row with the item of `media` at
// `medium_index` chosen: for a three-level medium, whose pump needs the
// rod's volume.
bool ShowsRodLengthRow(const MediumList& media, std::int32_t medium_index);

// The actions, one per bound event of the window. Each takes its steps in
// the window's order, reading each text when the step needs it and writing
// each text when the step produces it. A failing step throws
// raylith::Exception: the texts written before it stay, the rest are
// untouched. Each action but GainFieldEntered starts by finding the medium
// the box names: the selected item, or else the item whose text was typed
// (ItemNamedBy), which then counts as selected (medium_index). It loads
// that medium into the calculation's ActiveMedium, shows or hides the
// rod-length row and refills the parameter list; the recalculating ones
// store into its RodValues what they read. Where the box names no medium,
// MediumChosen empties the list and hides the row, and the recalculating
// actions throw EMediumNotInList before any other step.
void MediumChosen(RodScreen& screen);         // another item in the list, or the box's text edited
void Calculate(RodScreen& screen);            // "calculate", or Return in the stored-energy box
void DiameterEntered(RodScreen& screen);      // editing done in the diameter box
void AreaEntered(RodScreen& screen);          // editing done in the area box
void StoredEnergyEntered(RodScreen& screen);  // the same steps as Calculate
void GainEntered(RodScreen& screen);          // editing done in the gain box or the rod-length box
void GainFieldEntered(RodScreen& screen);     // the focus entering the gain box or the rod-length box

}  // namespace raylith
