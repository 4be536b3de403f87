// Two pieces of real work end to end, for reference: what choosing a medium
// costs before the window shows its list, and what one gain update costs.
// No goal is set on them.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "raylith/physics/active_medium.h"
#include "raylith/physics/gain_relations.h"
#include "raylith/physics/medium_catalogue.h"
#include "raylith/physics/parameter_report.h"

namespace raylith::bench {

namespace {

void BM_Physics_LoadMedium_MediumParameterLines(benchmark::State& state) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < MediumCatalogue.size(); ++i) {
      const ActiveMediumValues medium = LoadMedium(static_cast<std::int32_t>(i));
      std::array<std::string, 8> lines = MediumParameterLines(medium);
      benchmark::DoNotOptimize(lines);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * MediumCatalogue.size()));
}
BENCHMARK(BM_Physics_LoadMedium_MediumParameterLines);

// Stored energies from nothing to far beyond the full-gain form, on the
// first medium's rod of diameter 0.5: both forms of the gain field.
void BM_Physics_ComputeGainExponent_FormatGainValue(benchmark::State& state) {
  constexpr std::array<double, 8> kStoredEnergies = {0, 0.05, 0.5, 1, 2.1, 3.4, 4, 25};
  const ActiveMediumValues saved_medium = ActiveMedium;
  const RodState saved_rod = RodValues;
  ActiveMedium = LoadMedium(0);
  RodValues.rod_diameter = 0.5;
  ComputeRodArea();
  const double saturation_fluence = ComputeSaturationFluence();
  for (auto _ : state) {
    for (const double energy : kStoredEnergies) {
      RodValues.stored_energy = energy;
      ComputeGainExponent(saturation_fluence);
      std::string text = FormatGainValue(ChooseGainForm());
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kStoredEnergies.size()));
  ActiveMedium = saved_medium;
  RodValues = saved_rod;
}
BENCHMARK(BM_Physics_ComputeGainExponent_FormatGainValue);

}  // namespace

}  // namespace raylith::bench
