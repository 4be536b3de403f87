/*
 * Turns media the user defined in the media file into catalogue entries. It builds a medium list
 * from them, each entry keeping its source and matched by the folded name.
 */
#include "raylith/media_file/user_medium.h"

#include <vector>

#include "medium_name.h"
#include "raylith/physics/medium_list.h"

namespace raylith {

LaserMedium AsCatalogueEntry(const UserMedium& medium) {
  return LaserMedium{medium.name,      medium.sigma_las,   medium.lambda_las, medium.tau_las,    medium.lambda_pump,
                     medium.pump_loss, medium.level_count, medium.sigma_abs,  medium.ion_density};
}

MediumList MediumListWith(std::span<const UserMedium> media) {
  std::vector<AddedMedium> added;
  // One entry per medium, so the loop never reallocates.
  added.reserve(media.size());
  for (const UserMedium& medium : media) added.push_back({AsCatalogueEntry(medium), medium.source});
  // A typed name selects the medium the file would take it for.
  return MediumList(added, &media_file_detail::FoldedName);
}

}  // namespace raylith
