// Twins of the values a reabsorbing medium adds, each written as the
// formula reads and evaluated twice with MPFR: step by step at 64 bits,
// rounded to nearest after every operation (what the x87 unit does in the
// program's arithmetic mode, so the program must match it bit for bit), and
// at 256 bits (the exact value, which that rounding must stay close to).
#pragma once

namespace raylith::reference {

struct ReabsorbingMedium {
  double sigma_las;  // cm^2
  double sigma_abs;  // cm^2
};

// A value as the 64-bit steps leave it, unrounded, and the exact one
// rounded once to binary64.
struct TwinValue {
  long double in_64_bit_steps;
  double exact;
};

// γ = 1 + sigma_abs / sigma_las
TwinValue Gamma(const ReabsorbingMedium& m);
// Fsat = Es / γ
TwinValue AmplifierFsat(double saturation_fluence, const ReabsorbingMedium& m);
// stored / γ
TwinValue Extractable(double stored_energy, const ReabsorbingMedium& m);
// rod_area × rod_length × ion_density × hv_las × sigma_abs / (sigma_las + sigma_abs)
TwinValue Bleaching(double rod_area, double rod_length, double ion_density, double hv_las, const ReabsorbingMedium& m);

}  // namespace raylith::reference
