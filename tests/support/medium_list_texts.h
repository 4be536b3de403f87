#pragma once

namespace raylith::testing {

// The list texts of the 19 media, in list order, exactly as the user reads
// them (spacing included: item 15 has no space before "1.06um").
inline constexpr const char* kMediumListTexts[] = {
    "YAG:Nd (Good Quality)",
    "YAG:Nd @1.3 um",
    "Nd Glass (Silicate)",
    "Nd Glass (Phosphate)",
    "Ruby (Al2O3:Cr)",
    "LISAF:Cr",
    "LICAF:Cr",
    "LISGaF:Cr",
    "Rhodamine 6G",
    "CO2 @ 760 torr",
    "CO2 @ 60 torr",
    "N2 @ 760 torr",
    "N2 @ 20 torr",
    "Cu vapour @510 nm",
    "Cu vapour @578 nm",
    "YLF:Nd || @1.06um",
    "YLF:Nd _|_ @1.06 um",
    "YLF:Nd @1.3 um",
    "GSGG:Cr:Nd @1.06 um",
};

}  // namespace raylith::testing
