#pragma once
// The flyrock and toxic-gas module (form `Flyrock`): the distance stones of
// the largest charge may fly, weighed against the regulation distance of the
// blasting method, and the distance within which the blast fumes are
// dangerous; the report.
#include "app/report/export.h"

#include <string>

namespace flyrock {

inline constexpr const char* kForm = "Flyrock";

// What the last calculation worked with beyond the boxes, for the report:
// Rf0 = 20 · Kf · n² · W as worked out and as printed (rounded up to 2
// places), whether strong wind or downwind made the distance a quarter more
// (of Rf0 as worked out), whether the method was the general one (no
// regulation distance), and the sign ("=", or "≈" where rounding changed the
// value) before Rf0, Rf and Rg.
// For the fumes: whether the wind direction chosen is downwind, and, where
// it is not, the distance downwind people keep, with the diffusion
// coefficient doubled (2·Kg) and its sign.
struct Worked {
    double rf0 = 0, rf0_worked = 0;
    bool windy = false;
    bool general = false;
    std::string rf0_sign, rf_sign, rg_sign;
    bool downwind = false;
    double kg_downwind = 0, rg_downwind = 0;
    std::string rg_downwind_sign;
};
const Worked& worked();

// The report "爆破飞石安全距离计算.doc".
report::ExportRequest export_request();

} // namespace flyrock
