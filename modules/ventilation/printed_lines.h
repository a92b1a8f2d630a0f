#pragma once
// How many digits a report line needs of the figures it substitutes: a line
// that works with a figure as worked out, not as printed, lists that figure
// with enough significant figures for the line, redone by hand from what
// it prints, to give its printed result at its printed digits.
#include <functional>
#include <string_view>

namespace printed_lines {

// Whether `redone`, the arithmetic of a line done from the figures it
// prints, gives the figure `printed` at the digits it prints, rounded down
// or up (a need is printed rounded up, a factor to nearest). Where either
// is no number there is nothing to redo: true.
bool gives(double redone, std::string_view printed);

// The fewest significant figures, from six, for which `holds` (the line
// redone with a substituted figure listed to that many) is true; 17, all a
// double has, where no fewer will do.
int enough_figures(const std::function<bool(int figures)>& holds);

// Significant figures a substituted figure starts from.
inline constexpr int kFewestFigures = 6;
inline constexpr int kMostFigures = 17;

} // namespace printed_lines
