// The yardstick for raylith-calc's speed: the rows of
//   raylith-calc rod 1 --diameter 0.5 --stored-energy START:STOP:COUNT --format csv
// made by calling the physics and FormatGeneral directly, without the
// program's command line, boxes and actions around them.
//   raylith_calc_loop START STOP COUNT > rows.csv
#include <cstdio>
#include <cstdlib>
#include <string>

#include "raylith/numeric/extended.h"
#include "raylith/numeric/format.h"
#include "raylith/numeric/number_format.h"
#include "raylith/numeric/parse.h"
#include "raylith/physics/absorbed_pump.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_list.h"

namespace {

// The csv's pump columns hold the caption's number alone.
std::string WithoutUnit(std::string caption) { return caption.substr(0, caption.rfind(' ')); }

}  // namespace

int main(int argc, char** argv) {
  using namespace raylith;
  if (argc != 4) {
    std::fprintf(stderr, "usage: raylith_calc_loop START STOP COUNT\n");
    return 2;
  }
  EstablishArithmeticMode();
  // csv is written, and its arguments read, with "." whatever the locale.
  const NumberFormatSettings& format = kDecimalPointFormat;
  // The ends as the program reads them: binary64, then widened.
  const long double start = ParseDecimal(argv[1], format).ToDouble();
  const long double stop = ParseDecimal(argv[2], format).ToDouble();
  const unsigned long long count = std::strtoull(argv[3], nullptr, 10);
  const MediumList media;
  const std::string medium(media[0].list_text);
  std::string line;
  std::fputs(
      "position,medium,diameter,area,stored_energy,gain_caption,gain,absorbed_pump_energy,"
      "absorbed_pump_power,rod_length,error\r\n",
      stdout);
  for (unsigned long long i = 0; i < count; ++i) {
    const long double fraction = count > 1 ? static_cast<long double>(i) / static_cast<long double>(count - 1) : 0;
    const double point = i + 1 == count && count > 1 ? static_cast<double>(stop)
                                                     : static_cast<double>(start + (stop - start) * fraction);
    const ActiveMediumValues values = MediumValuesAt(media, 0);
    const double es = ComputeSaturationFluence(values);
    RodState rod;
    rod.rod_diameter = 0.5;
    ComputeRodArea(rod);
    // The point as typed: the text FormatGeneral gives, read back.
    const std::string energy = FormatGeneral(point, format);
    rod.stored_energy = ParseDecimal(energy, format).ToDouble();
    ComputeGainExponent(rod, es);
    const GainForm form = ChooseGainForm(rod.gain_exponent);
    const std::string gain = FormatGainValue(form, rod.gain_exponent, format);
    ComputeAbsorbedPumpEnergy(values, rod, [] { return Extended(10.0); });
    line = "1,";
    line += medium;
    line += ",0.5,";
    line += FormatGeneral(rod.rod_area, format);
    line += ',';
    line += energy;
    line += ',';
    line += GainFormCaption(form);
    line += ',';
    line += gain;
    line += ',';
    line += WithoutUnit(AbsorbedPumpEnergyCaption(rod, format));
    line += ',';
    line += WithoutUnit(AbsorbedPumpPowerCaption(values, rod, format));
    line += ",,\r\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
  }
  return 0;
}
