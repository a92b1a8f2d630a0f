#include "modules/ventilation/printed_lines.h"

#include "ui/value.h"

#include <cmath>
#include <string>

namespace printed_lines {

bool gives(double redone, std::string_view printed)
{
    const double shown = ui::plain_number(printed);
    if (!std::isfinite(redone) || !std::isfinite(shown)) return true;
    const size_t point = printed.find('.');
    const int decimals = point == std::string_view::npos ? 0 : int(printed.size() - point - 1);
    const double scale = std::pow(10.0, decimals);
    // The residue of binary arithmetic is no digit: a redone figure within
    // it of a step is that step.
    const double x = redone * scale, p = std::round(shown * scale), noise = 1e-9 * std::fabs(x) + 1e-9;
    return std::floor(x + noise) <= p && p <= std::ceil(x - noise);
}

int enough_figures(const std::function<bool(int)>& holds)
{
    for (int figures = kFewestFigures; figures < kMostFigures; ++figures)
        if (holds(figures)) return figures;
    return kMostFigures;
}

} // namespace printed_lines
