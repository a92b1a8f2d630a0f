#pragma once
// The sign a report prints between a worked expression and its result:
// "=" when the printed result is the figure the calculation worked out,
// "≈" when printing it (rounding, or fewer digits) changed it.
#include "app/report/export.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

// `printed` is the text the report prints for the figure `worked`. Read as
// a number it equals the figure within a relative 1e-9 (binary noise, not a
// printed digit; 1e-12 near zero): "="; otherwise "≈". A result that is no number ("-") or
// not finite raises no such question: "=".
const char* result_sign(double worked, std::string_view printed);

// A sign placeholder ("计算值_…式") filled with the sign before a result:
// the worked figure and the printed text are read when the report is filled.
PlaceholderBinding bind_sign(std::string placeholder, std::function<double()> worked,
                             std::function<std::string()> printed, int repeat = 1);

// Sign placeholders before results shown in boxes of the form, each paired
// with its box: the box's text against the figure the calculation worked out
// for it (ui::worked_figure). They are filled before every other placeholder,
// so that no other placeholder's name is read inside theirs.
void bind_signs(ExportRequest& r, std::initializer_list<std::pair<const char*, const char*>> sign_and_box,
                int repeat = 1);

// ---- figures a later line works with ----------------------------------------------------------
// A step that reads a figure worked out before it works with that figure as
// worked out, not as printed. The line that shows the step substitutes the
// worked figure, so that it computes as it reads: the printed text where
// that is the figure itself, else the figure to `figures` significant digits
// (a leakage factor 1.18543 where its own line prints 1.185).
std::string substituted_text(double worked, const std::string& printed, int figures = 6);

// The sentence a report prints once, before the first line that substitutes
// a worked figure for one it printed rounded.
extern const char* const k_substitution_note;

// Whether `redone`, a line's arithmetic done from the figures it prints,
// gives its result `printed` at the digits it prints, rounded the way the
// result as worked out (`worked`) was: up where the printed result is above
// it (a need), down where below (a capacity), to nearest where it is that
// figure. Where either is no number there is nothing to redo: true.
bool line_gives(double redone, double worked, std::string_view printed);

// The fewest significant figures, from six (or `from`), for which `holds`
// (the lines redone with the figures they substitute listed to that many)
// is true; 17, all a double has, where no fewer will do.
inline constexpr int kFewestFigures = 6;
inline constexpr int kMostFigures = 17;
int enough_figures(const std::function<bool(int figures)>& holds, int from = kFewestFigures);

// A figure as a line lists it when it substitutes it at `figures`, read back.
double as_listed(double worked, const std::string& printed, int figures);

// A placeholder filled with the substituted text of a figure (see above).
// For a box: placeholder "代入_<box>", the box's worked figure against its
// text. For a figure no box shows: any placeholder, and the figure and its
// printed text given. `repeat` as for every placeholder; `figures` where a
// line needs more digits to give its printed result (a class limit).
struct Substituted {
    std::string placeholder;
    std::function<double()> worked;
    std::function<std::string()> printed;
    int repeat = 1;
    int figures = 6;
    // Where the figures are settled only when the report is filled, from
    // the lines as they then read: asked then, in place of `figures`.
    std::function<int()> figures_when_filled = nullptr;
    int listed_figures() const { return figures_when_filled ? figures_when_filled() : figures; }
};
Substituted substituted_box(const std::string& form, const std::string& box, int repeat = 1, int figures = 6);

// Binds the substituted figures, filled before every other placeholder but
// the signs (a box's own placeholder stands inside "代入_<box>"), and the
// note placeholder: k_substitution_note when any of them prints other than
// its printed text, else nothing (so its optional line drops).
void bind_substituted(ExportRequest& r, std::vector<Substituted> figures, const char* note = "计算值_代入说明");

// A figure as a line lists it at `figures` significant figures, read back.
double listed(const Substituted& s, int figures);

// A line that substitutes worked figures, for settling how many figures it
// lists them to: its arithmetic redone with them listed to `figures`, and
// its result as worked out and as printed.
struct LineCheck {
    std::function<double(int figures)> redo;
    std::function<double()> worked;
    std::function<std::string()> printed;
};
// The same for a result a box of the form shows.
LineCheck box_line(const std::string& form, const std::string& box, std::function<double(int figures)> redo);
// What Substituted::figures_when_filled asks: the fewest significant
// figures, from `from`, at which every line gives its printed result at its
// printed digits, worked out when the report is filled.
std::function<int()> figures_for(std::vector<LineCheck> lines, int from = kFewestFigures);

// The sign before the result of a line that substitutes worked figures
// (`operands`, as bind_substituted fills them): "=" only where every one of
// them is written as worked out, so that the line's arithmetic is the
// calculation's, and the result is printed as worked out; "≈" otherwise
// (14.0333 / 3.33333 gives 4.209994, not the 4.21 that 14.0333… / 3.3333…
// gives). Filled before every other placeholder, as a sign is.
void bind_line_sign(ExportRequest& r, std::string placeholder, std::function<double()> worked,
                    std::function<std::string()> printed, std::vector<Substituted> operands);
// The same for a result a box of the form shows.
void bind_line_sign(ExportRequest& r, std::string placeholder, const char* box, std::vector<Substituted> operands);

} // namespace report
