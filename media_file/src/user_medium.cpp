#include "raylith/media_file/user_medium.h"

namespace raylith {

LaserMedium AsCatalogueEntry(const UserMedium& medium) {
  return LaserMedium{medium.name,        medium.sigma_las, medium.lambda_las, medium.tau_las,
                     medium.lambda_pump, medium.pump_loss, medium.level_count};
}

}  // namespace raylith
