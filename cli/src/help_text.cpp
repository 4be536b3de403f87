#include "raylith/cli/help_text.h"

#include "raylith/physics/medium_catalogue.h"

namespace raylith::cli {

namespace {

constexpr const char* kUsage =
    "usage: raylith-calc media [--format text|csv|json]\n"
    "       raylith-calc report MEDIUM [--format text|csv|json]\n"
    "       raylith-calc rod MEDIUM [--diameter D | --area A]\n"
    "                               [--stored-energy E | --gain G | --ln-gain L]\n"
    "                               [--rod-length L] [--log] [--format text|csv|json]\n"
    "       raylith-calc amplify MEDIUM [--diameter D | --area A]\n"
    "                                   [--stored-energy E | --gain G | --ln-gain L]\n"
    "                                   --input-energy J [--passes N]\n"
    "                                   [--transmission T] [--each-pass] [--log]\n"
    "                                   [--format text|csv|json]\n"
    "       raylith-calc --help | --version | COMMAND --help\n"
    "Any command also takes --media-file FILE, before or after the command.\n";

std::string MediumHelp() {
  // The built-in media's range: the help reads no media file.
  return "MEDIUM is a position in the window's list (1 to " + std::to_string(MediumCatalogue.size()) +
         " are the built-in media,\n"
         "your own follow), a whole list text, or else a part of exactly one (\"ruby\",\n"
         "\"lisaf\"); case does not matter. all is every medium in list order.\n";
}

constexpr const char* kMediaFileHelp =
    "Your own media follow the built-in ones. They are read from media.toml in\n"
    "$XDG_CONFIG_HOME/raylith (~/.config/raylith when it is unset; on Windows\n"
    "%LOCALAPPDATA%\\raylith), whose problems are warnings on standard error while\n"
    "the valid media are used; or from --media-file FILE instead, whose problems\n"
    "are usage errors. Each medium of the file has its position in file order,\n"
    "even one left out for a problem: media lists it without values.\n";

constexpr const char* kFormatHelp =
    "--format text  for people (the default): a command that yields one row writes\n"
    "               it as lines of name, value and unit; more rows make a table\n"
    "               whose columns fit their texts, units in the headings; numbers\n"
    "               with your locale's decimal separator\n"
    "--format csv   RFC 4180 with a header row, numbers with \".\"\n"
    "--format json  JSON Lines, one object a row: numbers as JSON numbers (the\n"
    "               window's digits, with \".\"), texts as strings, null for an\n"
    "               empty field\n";

// How every command reads the numbers of its options, whatever it writes.
constexpr const char* kValuesHelp =
    "A value is read with \".\" as its decimal separator, and also with your\n"
    "locale's own where that is not \".\", whatever the format; a value holding your\n"
    "locale's thousands separator is refused. Where \".\" groups thousands (de_DE),\n"
    "a value written like a grouped number (\"1.000\", \"12.345\") is refused too:\n"
    "write 1000 for one thousand, or 1,000 or 1.0 for one. A count (--passes, a\n"
    "sweep's COUNT) is digits only.\n";

}  // namespace

std::string ProgramHelp() {
  return std::string(
             "raylith-calc: the numbers of the Raylith window, digit for digit, on the\n"
             "command line.\n\n") +
         kUsage +
         "\ncommands:\n"
         "  media   the " +
         std::to_string(MediumCatalogue.size()) +
         " built-in media and your own, with their constants\n"
         "  report  the eight lines the window lists for a medium\n"
         "  rod     the rod, stored energy, gain and absorbed pump the window shows\n"
         "  amplify what a pulse takes out of that rod's stored energy, in one or more\n"
         "          passes\n\n" +
         MediumHelp() + "\n" + kMediaFileHelp + "\n" + kFormatHelp +
         "\nExit code 0; 1 when a row failed (its error is in the output); 2 for a usage\n"
         "error; 3 when the output cannot be written (a full disk), with the reason on\n"
         "standard error; 4 for an unexpected error, named on standard error after the\n"
         "rows computed before it are written.\n"
         "See raylith-calc COMMAND --help and the manual page raylith-calc(1).\n";
}

std::string CommandHelp(Command command) {
  switch (command) {
    case Command::kMedia:
      return std::string(
                 "usage: raylith-calc media [--format text|csv|json]\n\n"
                 "One row per medium: its position, list text, sigma_las (cm^2), lambda_las (m),\n"
                 "tau_las (s), lambda_pump (m), pump_loss and level count; with media of your\n"
                 "own, also where their values come from (source, its control characters\n"
                 "escaped in text). Then sigma_abs (cm^2) and ion_density (cm^-3) as the\n"
                 "amplifier and the pump use them, each beside sigma_abs_from or\n"
                 "ion_density_from (\"from\" in text): own where the medium gives it, default\n"
                 "where the default stands in (sigma_abs 0 for four levels and sigma_las for\n"
                 "three; ion_density ruby's 2.25e19).\n\n") +
             kMediaFileHelp + "\n" + kFormatHelp;
    case Command::kReport:
      return std::string(
                 "usage: raylith-calc report MEDIUM [--format text|csv|json]\n\n"
                 "The eight lines the window's list shows for the medium. A medium whose lines\n"
                 "cannot be computed (a value derived from your own medium's constants\n"
                 "overflows) shows the window's error message in their place (csv and json:\n"
                 "in the error field) and the run goes on; the exit code is then 1.\n\n"
                 "The text format writes the window's lines. csv and json write each line's\n"
                 "number alone: sigma_las (cm^2), lambda_las (nm), tau_las_sec (s), tau_las_mcs\n"
                 "(microseconds), hv_las_J (J), hv_las_eV (eV), Es (J/cm^2), Is (W/cm^2).\n\n") +
             MediumHelp() + "\n" + kMediaFileHelp + "\n" + kFormatHelp;
    case Command::kRod:
      return std::string(
                 "usage: raylith-calc rod MEDIUM [--diameter D | --area A]\n"
                 "                               [--stored-energy E | --gain G | --ln-gain L]\n"
                 "                               [--rod-length L] [--log] [--format text|csv|json]\n\n"
                 "What the window shows when, just started with MEDIUM chosen, a user types the\n"
                 "diameter or the area and presses Return, then the stored energy or the gain\n"
                 "and presses Return; without either of the last, \"calculate\" is clicked. A box\n"
                 "without a value keeps its starting text (diameter 0.5, area 0.1963, stored\n"
                 "energy 1, gain 1, rod length 10). The rod length is in its box from the start.\n"
                 "--gain types the full gain and --ln-gain its natural logarithm, whatever form\n"
                 "the gain box was in: the box reads the value in the option's form, as it does\n"
                 "while it shows that form, and its caption names it (the window's actions show\n"
                 "the logarithm from a gain of e^82 up).\n\n"
                 "Any value may be a sweep START:STOP:COUNT: COUNT points from START to STOP,\n"
                 "ends included, evenly spaced, or geometrically with --log (both ends non-zero\n"
                 "and of the same sign); each point is typed as the window would write it.\n"
                 "Several sweeps and all give every combination, the medium varying slowest and\n"
                 "the last option fastest.\n\n"
                 "A row whose computation fails shows the window's error message and the run\n"
                 "goes on; the exit code is then 1.\n\n"
                 "Columns: diameter (cm), area (cm^2), stored_energy (J), gain_caption and gain\n"
                 "as the window shows them, absorbed_pump_energy (J) and absorbed_pump_power (W)\n"
                 "with the window's two significant digits (the text format writes the window's\n"
                 "captions, unit and all), rod_length (cm; three-level media only).\n\n"
                 "  $ raylith-calc rod ruby --diameter 0.8 --stored-energy 3 --rod-length 12\n"
                 "  no                            5\n"
                 "  medium         Ruby (Al2O3:Cr)\n"
                 "  diameter                    0.8  cm\n"
                 "  area                0.502654816  cm^2\n"
                 "  stored energy                 3  J\n"
                 "  gain shown as  full gain\n"
                 "  gain           1.68438538105441\n"
                 "  pump energy                29 J\n"
                 "  pump power              9.7E3 W\n"
                 "  rod length                   12  cm\n"
                 "\n") +
             kValuesHelp + "\n" + MediumHelp() + "\n" + kMediaFileHelp + "\n" + kFormatHelp;
    case Command::kAmplify:
      return std::string(
                 "usage: raylith-calc amplify MEDIUM [--diameter D | --area A]\n"
                 "                                   [--stored-energy E | --gain G | --ln-gain L]\n"
                 "                                   --input-energy J [--passes N]\n"
                 "                                   [--transmission T] [--each-pass] [--log]\n"
                 "                                   [--format text|csv|json]\n\n"
                 "A pulse of J joules through the rod that rod computes for the same options\n"
                 "(the area as read back from its box, the stored energy as read or as computed\n"
                 "from the gain), N passes (1 to 1000, default 1), its energy multiplied by T\n"
                 "(0 < T <= 1, default 1) between two passes but not after the last.\n\n"
                 "Model: a flat-top beam filling the rod's cross-section; a pulse much shorter\n"
                 "than the upper-level lifetime (no pumping or decay during it); passes apart in\n"
                 "time; no amplified spontaneous emission. Each pass (Frantz and Nodvik 1963),\n"
                 "with x = Fin/Fsat and g the gain exponent before it:\n"
                 "  Fout = Fsat ln(1 + e^g (e^x - 1))     g' = g - (Fout - Fin)/Fsat\n"
                 "  Fsat = Es/gamma = h nu/(sigma_las + sigma_abs), with\n"
                 "  gamma = 1 + sigma_abs/sigma_las (an emission also fills a lower-level ion,\n"
                 "  which absorbs); g0 = E/(Es A) as the window computes it; Fin = J/A; the\n"
                 "  next pass starts from Fin = T Fout and g'.\n"
                 "Computed in 80-bit extended precision without cancellation; each value is\n"
                 "rounded once to binary64 and written with 15 significant digits.\n\n"
                 "sigma_abs is the medium's absorption cross-section at the laser wavelength:\n"
                 "0 for a four-level medium (gamma = 1), sigma_las for ruby and for your media\n"
                 "with level_count = 3 that do not give one (gamma = 2: a true three-level\n"
                 "medium, its lower level the ground state), and the sigma_abs your media file\n"
                 "gives a quasi-three-level medium such as Yb:YAG (gamma = 1.055 for 2.0e-20\n"
                 "and 1.1e-21 cm^2).\n\n"
                 "Columns: the rod (diameter cm, area cm^2, stored energy J, as the window shows\n"
                 "them), saturation_fluence Fsat (J/cm^2), ln_small_signal_gain g0,\n"
                 "input_energy (J), passes, transmission, pass (with --each-pass), output_energy\n"
                 "(J, after the last pass), energy_gain Eout/Ein (empty when Ein = 0),\n"
                 "extracted_energy (J taken from the medium, summed over the passes:\n"
                 "A (Fout - Fin)),\n"
                 "extraction_efficiency (extracted over the extractable E/gamma; empty unless\n"
                 "E > 0), stored_energy_left (J, A Es g), ln_gain_left (g after the last pass),\n"
                 "input_fluence and output_fluence (J/cm^2, for damage thresholds), lost_energy\n"
                 "(J the transmission takes out between passes, summed: (1 - T) Eout after each\n"
                 "pass but the last), so that input + extracted - lost = output to rounding: an\n"
                 "efficiency of 1 with an output below the stored energy is the losses' doing;\n"
                 "gamma, the inversion one emission removes (1 + sigma_abs/sigma_las).\n"
                 "--each-pass writes a row per pass instead: that pass's input, output and energy\n"
                 "gain, the extraction and the losses summed so far and what is left after it.\n"
                 "The text format writes the model's assumptions once under the numbers.\n\n"
                 "  $ raylith-calc amplify 1 --diameter 0.6 --stored-energy 2 --input-energy 0.1 \\\n"
                 "      --passes 2 --transmission 0.8\n"
                 "  no                                         1\n"
                 "  medium                 YAG:Nd (Good Quality)\n"
                 "  diameter                                 0.6  cm\n"
                 "  area                             0.282743334  cm^2\n"
                 "  stored energy                              2  J\n"
                 "  Fsat                       0.212106971975393  J/cm^2\n"
                 "  ln(small-signal gain)       33.3489893382141\n"
                 "  input                                    0.1  J\n"
                 "  passes                                     2\n"
                 "  transmission                             0.8\n"
                 "  output                      1.68250864162527  J\n"
                 "  energy gain                 16.8250864162527\n"
                 "  extracted                   1.99999999999999  J\n"
                 "  efficiency                 0.999999999999995\n"
                 "  stored left             9.13046772619484E-15  J\n"
                 "  ln(gain) left            1.5224593542689E-13\n"
                 "  input fluence              0.353677657348413  J/cm^2\n"
                 "  output fluence              5.95065714838488  J/cm^2\n"
                 "  lost                       0.417491358374716  J\n"
                 "  gamma                                      1\n"
                 "\n"
                 "  Assumed: a flat-top beam filling the rod; a pulse short against the\n"
                 "  upper-level lifetime; passes separated in time; no amplified spontaneous\n"
                 "  emission; gamma = 1 + sigma_abs / sigma_las (2 for ruby, 1 for four-level\n"
                 "  media). lost is what the transmission takes out between passes:\n"
                 "  input + extracted - lost = output.\n"
                 "\n"
                 "Any value may be a sweep START:STOP:COUNT as with rod (--passes only through\n"
                 "whole numbers). A row whose rod fails shows the rod's message and the run\n"
                 "goes on; the exit code is then 1. An input energy below 0, passes that are not\n"
                 "a whole number from 1 to 1000, a transmission outside (0, 1], a pulse value\n"
                 "too large for a binary64 number or no --input-energy are usage errors (exit\n"
                 "code 2, before any output).\n\n") +
             kValuesHelp + "\n" + MediumHelp() + "\n" + kMediaFileHelp + "\n" + kFormatHelp;
  }
  return {};
}

std::string VersionLine() { return std::string("raylith-calc ") + RAYLITH_VERSION + "\n"; }

}  // namespace raylith::cli
