#pragma once
// What the equipment modules share: the whole number of machines a need
// calls for, the way a machine's output and a need are printed, and the
// digits a report's line gives a need with.
#include "app/report/export.h"
#include "ui/cmd.h"

#include <optional>
#include <string>

namespace equipment {

// The machines or vehicles that meet a need: the need rounded up to a whole
// number, a need within a relative 1e-9 above a whole number counting as
// that number (3.0000000001 machines are 3: the residue of the division, not
// a machine more), and any need above 0 at least one machine (a need of
// 3.5e-64 machines is one machine, never none). A need of 0 is none; a need
// that is not a finite number, or lies below zero, gives no count (not a
// number, shown "-").
double whole_machines(double need);

// A need as the report states it beside the whole number `to_whole` made of
// it: to two decimals, or to as many more as it takes for the stated figure
// to give that same whole number (4.003 trucks, rounded up to 5, read
// "4.003", not "4"; 4.497 loads, rounded to 4, read "4.497", not "4.5").
std::string stated_need(double need, double (*to_whole)(double));

// The significant figures the worked operands of a need's line are
// substituted with, so that the line, redone from them, gives the stated
// need at its digits: six, or more where the need is stated with more
// (4.0005 trucks from 16.386 / 4.096).
int need_figures(double need, double (*to_whole)(double));

// A machine's output (a capacity: m³ an hour or a shift, m² a shift),
// printed rounded down at `places` decimals, so that no plan counts on more
// than the machine gives (38.788 m³ shows 38.78); a figure that is a step
// but for binary noise is that step (17.999999999999996 shows 18). An
// output too small for the places keeps two significant figures rather than
// showing 0. The box keeps the output as worked out for later steps.
void write_output(const ui::Ref& box, double x, int places);

// A count typed into a box (machines, shifts, passes) as its report states
// it: the whole number the box holds, so "2.0" excavators read "2 台"; a
// text that is no count of the box's domain (which leaves no results to
// report) as it stands. The placeholder is the box's name.
report::PlaceholderBinding bind_count(const char* form, const char* box, int repeat,
                                      std::optional<report::StatusMark> before = std::nullopt);

} // namespace equipment
