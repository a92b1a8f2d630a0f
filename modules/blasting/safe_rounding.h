#pragma once
// A limit is printed rounded toward safety: an allowed maximum (a charge)
// down, a minimum distance up, at the precision it is printed with. Two
// decimals, and below 1 as many as keep three significant digits, so that
// a small charge is not cut by a tenth or more (0.0191 kg, not 0.01) nor
// pushed above its formula (not 0.02).
#include "ui/value.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace blasting {

// Decimals a limit is printed with: at least `places`, more below 1.
inline int limit_places(double x, int places = 2)
{
    if (!std::isfinite(x) || !(x > 0)) return places;
    const int lead = int(std::floor(std::log10(x))); // 0.0191 → −2
    return std::clamp(2 - lead, places, 300);
}

// An allowed maximum as printed: down, with limit_places decimals.
inline double allowed_maximum(double x) { return ui::round_places_down(x, limit_places(x)); }
// A minimum distance as printed: up, with limit_places decimals.
inline double minimum_distance(double x) { return ui::round_places_up(x, limit_places(x)); }

// A figure judged against a limit, as a sentence comparing the two prints
// it: plain decimals, with as many significant digits (six at least) as it
// takes for the printed figure to stand on the same side of the limit as
// the figure judged (15.0000153 above 15 prints as 15.00002, not 15).
inline std::string judged_figure(double x, double limit)
{
    const bool above = ui::tol_gt(x, limit);
    for (int digits = 6; digits < 17; ++digits) {
        const std::string s = ui::number_to_text_digits(x, digits);
        if (ui::tol_gt(ui::plain_number(s), limit) == above) return s;
    }
    return ui::number_to_text_digits(x, 17);
}

} // namespace blasting
