#pragma once
// The inverted-arch trestle bridge module (form `Trestle`): two simply
// supported beams of welded I-beams over the open invert. The form keeps its
// derived boxes and diagram labels in step with the inputs while the user
// types; the compute button checks one beam under one wheel line of the
// heaviest vehicle and then tests the inputs for consistency.
#include "app/report/export.h"

#include <initializer_list>
#include <string>

namespace trestle {

inline constexpr const char* kForm = "Trestle";

inline constexpr const char* kPass = "满足要求";
inline constexpr const char* kFail = "不满足要求，请增大梁截面或根数！";
inline constexpr const char* kOverallFail = "不满足要求，调整设计参数！";

// The boxes of a vehicle row, in the order the equipment table gives them;
// the row number follows each name.
inline constexpr const char* kRowColumns[] = {"编辑框1_空载重量", "编辑框1_重载重量", "编辑框1_行走宽度", "编辑框1_轮胎宽度",
                                              "编辑框1_轮胎净宽"};

// Windows colour values (blue, green, red byte order).
inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kYellow = 0x00FFFF;
inline constexpr int kDarkGrey = 0x606060;

// The beam check behind the compute button, without the button pictures,
// the lamp and the sounds; it ends with check_inputs().
void calculate();
// The five consistency tests between the inputs; a failed segment test
// clears every result.
void check_inputs();
// The reaction at support A in the bending case, kN, as the report prints
// it (rounded up to 2 places), of the calculation that produced the shown
// results: no box shows it.
double kept_reaction();
// The same as that calculation worked it out, before rounding.
double kept_reaction_worked();
// The deflection at mid-span, mm, that wheel 0, 1 or 2 (P1, P2, P3) gives
// in the placing with the front wheel or the first rear wheel at mid-span,
// as the calculation that produced the shown results worked it out.
double kept_wheel_deflection(bool front, int wheel);
// Whether a box of a vehicle row says nothing: empty, blanks or "-" (a
// tracked vehicle has no tyre width; a row of "-" alone is no vehicle).
bool says_nothing(const std::string& text);
// Whether the six section boxes hold the chosen section's figures as the
// table gives them (Ix/Sx as worked out from them): false once one of the
// boxes the user may type into (Sx, Ix/Sx, the web) holds a figure of its own.
bool section_as_listed();
// Whether Ix/Sx holds a figure the user typed, which Sx then follows;
// false while Sx follows the chosen section or a typed Sx gives Ix/Sx.
bool ratio_typed();
// "-" into the 23 result boxes.
void clear_results();

// A wheel load on the span and its distance from support A.
struct PointLoad {
    double P;
    double at;
};
// The distance from a load at `at` (from support A) to the nearer support
// of a span L; 0 for a load off the span, which does not bend it.
double nearer_support_distance(double at, double L);
// E·I times the deflection at mid-span of a simply supported span L under
// point loads, superposed: each gives P·x·(3L² − 4x²)/48, x its distance to
// the nearer support (x ≤ L/2).
double midspan_ei_deflection(std::initializer_list<PointLoad> loads, double L);

// The seven load-position boxes from the span, the wheelbase and the
// rear-axle spacing.
void compute_load_positions();

report::ExportRequest export_request();

} // namespace trestle
