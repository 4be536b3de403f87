/*
 * Builds the media a Python call chooses from and the MediumEntry records it shows. ReadMediaSet
 * joins the file's media to the built-in list; EntryAt derives one index's values, saturation
 * fluence and intensity, and report lines; EntriesOf makes one entry per list index, and
 * ChooseMedium one for the single index a text names.
 */
#include "media_set.h"

#include <utility>

#include "element_inputs.h"
#include "raylith/media_file/media_file.h"
#include "raylith/media_file/medium_choice.h"
#include "raylith/media_file/user_medium.h"
#include "raylith/numeric/number_format.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/parameter_report.h"
#include "raylith/qt_platform/media_file_location.h"

namespace raylith::python {

MediaSet ReadMediaSet(const std::optional<std::string>& named_file) {
  // A file the user named must exist, a missing one being a problem, while a missing default file
  // just means no user media.
  MediaFileContents contents = named_file ? ReadMediaFile(*named_file, WhenAbsent::kProblem)
                                          : ReadMediaFile(DefaultMediaFilePath(), WhenAbsent::kNoMedia);
  // Positions are laid out from the built-in catalogue's size and the file's tables.
  return {MediumListWith(contents.media), MediumPositions(MediumCatalogue.size(), contents.tables),
          std::move(contents.problems), named_file.has_value()};
}

namespace {

MediumEntry EntryAt(const MediaSet& media, std::int32_t index) {
  MediumEntry entry;
  entry.list = media.list;
  entry.index = index;
  entry.position = media.positions.PositionOf(index);
  entry.name = std::string(ListText(media.list, index));
  entry.source = std::string(media.list.Source(static_cast<std::size_t>(index)));
  entry.values = MediumValuesAt(media.list, index);
  entry.saturation_fluence = ComputeSaturationFluence(entry.values);
  entry.saturation_intensity = SaturationIntensity(entry.values);
  entry.report_lines = MediumParameterLines(entry.values, kDecimalPointFormat);
  return entry;
}

}  // namespace

std::vector<MediumEntry> EntriesOf(const MediaSet& media) {
  std::vector<MediumEntry> entries;
  for (std::size_t i = 0; i < media.list.size(); ++i) entries.push_back(EntryAt(media, static_cast<std::int32_t>(i)));
  return entries;
}

MediumEntry ChooseMedium(const MediaSet& media, std::string_view text) {
  std::vector<std::int32_t> chosen;
  try {
    chosen = MediaNamedBy(media.list, text, media.positions);
  } catch (const MediumNotChosen& not_chosen) {
    // Every line of the refusal is joined with newlines into one message, so lines a and b give a,
    // a newline, then b.
    std::string message;
    for (const std::string& line : not_chosen.Lines()) message += (message.empty() ? "" : "\n") + line;
    throw ArgumentError("medium", message);
  }
  // A text that names several media is refused rather than resolved to the first one.
  if (chosen.size() != 1) throw ArgumentError("medium", Quoted(text) + " names more than one medium: give one");
  return EntryAt(media, chosen.front());
}

}  // namespace raylith::python
