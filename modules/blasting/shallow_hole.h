#pragma once
// The shallow-hole bench-blasting module (form `ShallowHole`): drilling
// depth, burden, hole and row spacing and the charge per hole of an open
// bench blasted with shallow holes, for loosening or throw blasting; the
// choice lists fill the coefficient boxes with typical values.
#include "app/report/export.h"

#include <string>

namespace shallow_hole {

inline constexpr const char* kForm = "ShallowHole";

// The whole calculation behind the compute button, without the button
// pictures, the busy lamp and the sounds around it.
void calculate();

// Whether the charge per hole can be loaded into the hole less its
// stemming, as the last calculation found: the explosive a metre of hole
// holds (0.785·d²·Δ, d the hole diameter in m, Δ the chosen explosive's
// loading density), the length the charge takes at that, the stemming
// (at least the burden W) and the hole depth h. `made` is false where a
// figure the check needs is missing; the other fields are then 0.
struct LoadingCheck {
    bool made = false;
    double diameter = 0;  // mm
    double density = 0;   // kg/m³
    double per_metre = 0; // kg/m
    double charge = 0;    // kg, as worked out
    double charge_length = 0, stemming = 0, depth = 0; // m
    bool fits = false;    // charge length + stemming ≤ depth
};
const LoadingCheck& loading_check();
// Its figures as printed: what a metre of hole holds rounded down (a
// capacity), the charge length rounded up (a need), and the charge length
// plus the stemming rounded up to the decimals of the depth it is compared
// with, so that it reads on the side of the depth it lies on.
std::string per_metre_text(const LoadingCheck& c);
std::string charge_length_text(const LoadingCheck& c);
std::string filled_length_text(const LoadingCheck& c);


// The report of the blasting type chosen in 组合框5.
report::ExportRequest export_request();

} // namespace shallow_hole
