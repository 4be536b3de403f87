// Two pieces of real work end to end, for reference: what choosing a medium
// costs before the window shows its list, and what one gain update costs.
// No goal is set on them.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "raylith/numeric/number_format.h"
#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_list.h"
#include "raylith/physics/parameter_report.h"

namespace raylith::bench {

namespace {

void BM_Physics_MediumValuesAt_MediumParameterLines(benchmark::State& state) {
  const MediumList media;
  for (auto _ : state) {
    for (std::size_t i = 0; i < media.size(); ++i) {
      const ActiveMediumValues medium = MediumValuesAt(media, static_cast<std::int32_t>(i));
      std::array<std::string, 8> lines = MediumParameterLines(medium, kDecimalPointFormat);
      benchmark::DoNotOptimize(lines);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * media.size()));
}
BENCHMARK(BM_Physics_MediumValuesAt_MediumParameterLines);

// Stored energies from nothing to far beyond the full-gain form, on the
// first medium's rod of diameter 0.5: both forms of the gain field.
void BM_Physics_ComputeGainExponent_FormatGainValue(benchmark::State& state) {
  constexpr std::array<double, 8> kStoredEnergies = {0, 0.05, 0.5, 1, 2.1, 3.4, 4, 25};
  const ActiveMediumValues medium = MediumValuesAt(MediumList(), 0);
  RodState rod;
  rod.rod_diameter = 0.5;
  ComputeRodArea(rod);
  const double saturation_fluence = ComputeSaturationFluence(medium);
  for (auto _ : state) {
    for (const double energy : kStoredEnergies) {
      rod.stored_energy = energy;
      ComputeGainExponent(rod, saturation_fluence);
      std::string text = FormatGainValue(ChooseGainForm(rod.gain_exponent), rod.gain_exponent, kDecimalPointFormat);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kStoredEnergies.size()));
}
BENCHMARK(BM_Physics_ComputeGainExponent_FormatGainValue);

}  // namespace

}  // namespace raylith::bench
