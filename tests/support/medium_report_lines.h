#pragma once

namespace raylith::testing {

// The eight parameter lines of every medium, with "." as the decimal
// separator. Worked out with exact rational arithmetic and the big-integer
// formatter of tests/reference, independently of the program; they agree
// with the hand-checked lines of the first medium and of ruby.
inline constexpr const char* kMediumReportLines[][8] = {
    // 0: YAG:Nd (Good Quality)
    {"sigma_las=8.8E-19cm^2", "lambda_las=1064nm", "tau_las=0.00025sec", "tau_las=250mcs",
     "hv_las=1.86654135338346E-19J", "hv_las=1.16658834586466eV", "Es=0.212106971975393J/cm^2",
     "Is=848.427887901572W/cm^2"},
    // 1: YAG:Nd @1.3 um
    {"sigma_las=1.5E-19cm^2", "lambda_las=1338nm", "tau_las=0.00025sec", "tau_las=250mcs",
     "hv_las=1.48430493273543E-19J", "hv_las=0.927690582959641eV", "Es=0.989536621823617J/cm^2",
     "Is=3958.14648729447W/cm^2"},
    // 2: Nd Glass (Silicate)
    {"sigma_las=1.3E-20cm^2", "lambda_las=1060nm", "tau_las=0.0004sec", "tau_las=400mcs",
     "hv_las=1.87358490566038E-19J", "hv_las=1.17099056603774eV", "Es=14.4121915820029J/cm^2",
     "Is=36030.4789550073W/cm^2"},
    // 3: Nd Glass (Phosphate)
    {"sigma_las=3.6E-20cm^2", "lambda_las=1055nm", "tau_las=0.00025sec", "tau_las=250mcs",
     "hv_las=1.8824644549763E-19J", "hv_las=1.17654028436019eV", "Es=5.22906793048973J/cm^2",
     "Is=20916.2717219589W/cm^2"},
    // 4: Ruby (Al2O3:Cr)
    {"sigma_las=2.5E-20cm^2", "lambda_las=694nm", "tau_las=0.003sec", "tau_las=3000mcs", "hv_las=2.86167146974063E-19J",
     "hv_las=1.7885446685879eV", "Es=11.4466858789625J/cm^2", "Is=3815.56195965418W/cm^2"},
    // 5: LISAF:Cr
    {"sigma_las=4.8E-20cm^2", "lambda_las=850nm", "tau_las=0.000067sec", "tau_las=67mcs",
     "hv_las=2.33647058823529E-19J", "hv_las=1.46029411764706eV", "Es=4.86764705882353J/cm^2",
     "Is=72651.4486391572W/cm^2"},
    // 6: LICAF:Cr
    {"sigma_las=1.3E-20cm^2", "lambda_las=763nm", "tau_las=0.00017sec", "tau_las=170mcs",
     "hv_las=2.60288335517693E-19J", "hv_las=1.62680209698558eV", "Es=20.0221796552072J/cm^2",
     "Is=117777.527383572W/cm^2"},
    // 7: LISGaF:Cr
    {"sigma_las=3.3E-20cm^2", "lambda_las=835nm", "tau_las=0.000088sec", "tau_las=88mcs",
     "hv_las=2.37844311377246E-19J", "hv_las=1.48652694610778eV", "Es=7.20740337506805J/cm^2",
     "Is=81902.3110803187W/cm^2"},
    // 8: Rhodamine 6G
    {"sigma_las=2.2E-16cm^2", "lambda_las=575nm", "tau_las=4E-9sec", "tau_las=0.004mcs", "hv_las=3.45391304347826E-19J",
     "hv_las=2.15869565217391eV", "Es=0.0015699604743083J/cm^2", "Is=392490.118577075W/cm^2"},
    // 9: CO2 @ 760 torr
    {"sigma_las=2E-19cm^2", "lambda_las=10600nm", "tau_las=2E-6sec", "tau_las=2mcs", "hv_las=1.87358490566038E-20J",
     "hv_las=0.117099056603774eV", "Es=0.0936792452830189J/cm^2", "Is=46839.6226415094W/cm^2"},
    // 10: CO2 @ 60 torr
    {"sigma_las=3E-18cm^2", "lambda_las=10600nm", "tau_las=0.00002sec", "tau_las=20mcs", "hv_las=1.87358490566038E-20J",
     "hv_las=0.117099056603774eV", "Es=0.00624528301886792J/cm^2", "Is=312.264150943396W/cm^2"},
    // 11: N2 @ 760 torr
    {"sigma_las=2E-14cm^2", "lambda_las=337nm", "tau_las=2E-9sec", "tau_las=0.002mcs", "hv_las=5.89317507418398E-19J",
     "hv_las=3.68323442136499eV", "Es=0.0000294658753709199J/cm^2", "Is=14732.9376854599W/cm^2"},
    // 12: N2 @ 20 torr
    {"sigma_las=4E-13cm^2", "lambda_las=337nm", "tau_las=1E-8sec", "tau_las=0.01mcs", "hv_las=5.89317507418398E-19J",
     "hv_las=3.68323442136499eV", "Es=1.47329376854599E-6J/cm^2", "Is=147.329376854599W/cm^2"},
    // 13: Cu vapour @510 nm
    {"sigma_las=8.6E-14cm^2", "lambda_las=510nm", "tau_las=1E-7sec", "tau_las=0.1mcs", "hv_las=3.89411764705882E-19J",
     "hv_las=2.43382352941176eV", "Es=4.5280437756498E-6J/cm^2", "Is=45.280437756498W/cm^2"},
    // 14: Cu vapour @578 nm
    {"sigma_las=1.25E-13cm^2", "lambda_las=578nm", "tau_las=1E-7sec", "tau_las=0.1mcs", "hv_las=3.43598615916955E-19J",
     "hv_las=2.14749134948097eV", "Es=2.74878892733564E-6J/cm^2", "Is=27.4878892733564W/cm^2"},
    // 15: YLF:Nd || @1.06um
    {"sigma_las=1.8E-19cm^2", "lambda_las=1047nm", "tau_las=0.000485sec", "tau_las=485mcs",
     "hv_las=1.89684813753582E-19J", "hv_las=1.18553008595989eV", "Es=1.05380452085323J/cm^2",
     "Is=2172.79282650151W/cm^2"},
    // 16: YLF:Nd _|_ @1.06 um
    {"sigma_las=1.2E-19cm^2", "lambda_las=1053nm", "tau_las=0.000485sec", "tau_las=485mcs",
     "hv_las=1.88603988603989E-19J", "hv_las=1.17877492877493eV", "Es=1.57169990503324J/cm^2",
     "Is=3240.61836089327W/cm^2"},
    // 17: YLF:Nd @1.3 um
    {"sigma_las=2.2E-20cm^2", "lambda_las=1300nm", "tau_las=0.000485sec", "tau_las=485mcs",
     "hv_las=1.52769230769231E-19J", "hv_las=0.954807692307692eV", "Es=6.94405594405594J/cm^2",
     "Is=14317.6411217648W/cm^2"},
    // 18: GSGG:Cr:Nd @1.06 um
    {"sigma_las=1.5E-19cm^2", "lambda_las=1061nm", "tau_las=0.00025sec", "tau_las=250mcs",
     "hv_las=1.87181903864279E-19J", "hv_las=1.16988689915174eV", "Es=1.24787935909519J/cm^2",
     "Is=4991.51743638077W/cm^2"},
};

}  // namespace raylith::testing
