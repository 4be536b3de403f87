/*
 * Builds the ToolRod that the tool windows take from the main window's rod screen. After an
 * action, ToolRodAfterAction copies the medium and box texts. It then either says which value was
 * missing or computes a StoredRod from the screen's calculation, turning a thrown Exception into a
 * "no result" message. RodForTools later pairs that stored result with the current screen and adds
 * a note when the medium box no longer names the medium the result was made for.
 */
#include "raylith/screen/tool_rod.h"

#include "raylith/numeric/errors.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/screen/reported_message.h"
#include "raylith/screen/typed_medium.h"

namespace raylith {

namespace {

// Only whether the text parses; the parsed value is thrown away.
bool Reads(const std::string& text, const NumberFormatSettings& format) {
  try {
    ParseDecimal(text, format);
    return true;
  } catch (const Exception&) {
    return false;
  }
}

// The first of the main window's values that its failed action could not
// have: the medium, or a box whose text is not a number; else the rod as a
// whole (a result out of range).
std::string MissingValueOf(const RodScreen& rod) {
  // The medium counts as missing only when no item was chosen and the typed text names none
  // either.
  if (rod.medium_index < 0 && ItemNamedBy(rod.calculation.media, rod.medium_text) < 0) return "laser medium";
  const NumberFormatSettings& f = rod.number_format;
  if (!Reads(rod.diameter, f)) return "rod diameter";
  if (!Reads(rod.area, f)) return "rod section area";
  if (!Reads(rod.stored_energy, f)) return "stored energy";
  // The gain box's caption is reported, since that box may hold the full gain or its logarithm.
  if (!Reads(rod.gain, f)) return rod.gain_caption;
  // The rod length is checked only while its box is shown.
  if (rod.rod_length_shown && !Reads(rod.rod_length, f)) return "Rod Length";
  return "rod";
}

std::int32_t ItemTheBoxNames(const RodScreen& screen) {
  // A chosen index wins; otherwise the typed text is looked up, giving -1 when it names no item.
  return screen.medium_index >= 0 ? screen.medium_index : ItemNamedBy(screen.calculation.media, screen.medium_text);
}

// The main window's texts of the rod, whether or not there is one.
ToolRod TextsOf(const RodScreen& screen) {
  ToolRod t;
  t.number_format = screen.number_format;
  t.medium_index = ItemTheBoxNames(screen);
  // The list's own text when the medium was found, otherwise the text as typed.
  t.medium = t.medium_index >= 0
                 ? std::string(screen.calculation.media[static_cast<std::size_t>(t.medium_index)].list_text)
                 : screen.medium_text;
  t.diameter = screen.diameter;
  t.area = screen.area;
  t.stored_energy = screen.stored_energy;
  return t;
}

}  // namespace

StoredRod StoredRodOf(const RodScreen& screen) {
  const ActiveMediumValues& medium = screen.calculation.ActiveMedium;
  const double es = ComputeSaturationFluence(medium);
  // The area is parsed again from the box text, while the stored energy comes from the
  // calculation. A parse failure throws, and ToolRodAfterAction catches it.
  const double area = ParseDecimal(screen.area, screen.number_format).ToDouble();
  const double stored_energy = screen.calculation.RodValues.stored_energy;
  return {area, stored_energy, es, medium.sigma_las, medium.sigma_abs, GainExponentOf(stored_energy, es, area)};
}

ToolRod ToolRodAfterAction(const RodScreen& screen, const std::optional<std::string>& failure) {
  ToolRod t = TextsOf(screen);
  if (failure) {
    t.missing = MissingValueOf(screen) + " is missing: " + *failure;
    return t;
  }
  try {
    t.rod = StoredRodOf(screen);
  } catch (const Exception& error) {
    t.missing = "no result: " + ReportedMessage(error.Message());
  }
  return t;
}

ToolRod RodForTools(const std::optional<ToolRod>& computed, const RodScreen& now) {
  // Nothing computed yet: the current texts come with the kNoRodYet message.
  if (!computed) {
    ToolRod t = TextsOf(now);
    t.missing = std::string(kNoRodYet);
    return t;
  }
  ToolRod t = *computed;
  // The note is worked out afresh on each call from the screen as it is now.
  t.note.reset();
  // Compares item indexes, so a typed name that folds to the same item as before adds no note.
  if (t.rod && ItemTheBoxNames(now) != t.medium_index)
    t.note = "the main window's numbers are still for " + t.medium + ": press calculate or edit a value";
  return t;
}

}  // namespace raylith
