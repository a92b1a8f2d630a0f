#include "modules/excavation/earthwork.h"

#include "app/module_forms.h"
#include "app/registry.h"
#include "app/shell.h"
#include "ui/cmd.h"
#include "ui/value.h"

#include <cmath>
#include <initializer_list>

namespace earthwork {

using namespace ui;

namespace {

// Degrees to radians with the ten-decimal pi of the handbook formulas,
// multiplied before dividing: the last digits of the results depend on it.
constexpr double kPi = 3.1415926535;
double radians(double degrees) { return degrees * kPi / 180; }

// A number as its box's domain (form definition) allows it; not-a-number
// otherwise, which also leaves the calculation without results.
double input(const char* form, const char* box) { return read_number(U(form, box)); }

bool all_numbers(std::initializer_list<double> xs)
{
    for (double x : xs)
        if (std::isnan(x)) return false;
    return true;
}

Outcome g_slope, g_vertical;

// An allowed height as it is shown: rounded down to the centimetre, so that
// the figure stated is never above what the formula allows (1.5869 m is
// 1.58 m). A figure within a relative 1e-9 above a centimetre is the binary
// residue of that centimetre, not a height above it.
double allowed_height(double worked) { return round_places_down(worked, 2); }

// Inputs inside their domains can still take the formula beyond the number
// range (a huge cohesion, a unit weight next to nothing): that is no height,
// nor a wall that cannot stand, and nothing to report.
bool beyond_range(Outcome& o)
{
    if (std::isfinite(o.height)) return false;
    o = Outcome{};
    calculation_refused();
    return true;
}

// The result box: the height, or "-" when there is none.
void show(const char* form, const char* box, const Outcome& o)
{
    if (o.kind == Outcome::Height) write_number(U(form, box), o.height);
    else set_control_text(U(form, box), "-");
}

} // namespace

const Outcome& slope_outcome() { return g_slope; }
const Outcome& vertical_cut_outcome() { return g_vertical; }

// hmax = 2c_d·sinθ·cosφ_d / (γ·sin²((θ − φ_d)/2)): Culmann's plane wedge
// through the toe, at (θ + φ_d)/2 the steepest, in limit equilibrium under
// the strength divided by the safety factor K, c_d = c/K and
// tanφ_d = tanφ/K (K = 1 gives the height at which the slope fails). This
// is Culmann's method with the factor of safety taken on the strength, as
// soil-mechanics textbooks set it out (Das, Principles of Geotechnical
// Engineering). Checked against a published worked example, a vertical cut
// in sandy clay in university course notes on it (CEG 4012, fall 2011):
// γ 17.3 kN/m³, c 28.7 kPa, φ 24°, factor of safety 2 give c_d 14.4 kPa and
// φ_d 12.6° as the notes round them, and H = 4·14.4/17.3 · sin90°·cos12.6° /
// (1 − cos77.4°) = 4.156, printed 4.16 m; the same formula here (2 sin²
// of the half angle is that 1 − cos) gives 4.156 from those figures and
// 4.138 from the unrounded 14.35 kPa and 12.55°.
double slope_height(double cohesion_d, double phi_d, double theta, double gamma)
{
    const double S = cmd_sin(radians(theta));
    const double C = cmd_cos(radians(phi_d));
    const double N = (cohesion_d * S * C) * 2;
    const double s = cmd_sin(radians((theta - phi_d) / 2));
    const double D = gamma * cmd_power(s, 2);
    return N / D;
}

std::string slope_reason(const Outcome& o)
{
    switch (o.kind) {
    case Outcome::NoLimit: return "坡度角不大于折减后的摩擦角，公式不给出高度";
    case Outcome::CannotStand:
        return o.cohesion == 0 ? "土的粘聚力为0，边坡按此坡度角不能保持稳定"
                               : "计算高度不足0.01m，边坡按此坡度角不能保持稳定";
    default: return {};
    }
}

void calculate_slope()
{
    const char* f = kSlopeForm;
    constexpr const char* result = "编辑框1_边坡允许最大高度";
    Outcome& o = g_slope;
    o = Outcome{};
    const double theta = input(f, "编辑框1_边坡的最大坡度角");
    const double phi = input(f, "编辑框1_土的摩擦角");
    const double c = input(f, "编辑框1_土的粘聚力");
    const double gamma = input(f, "编辑框1_土的重度");
    const double K = input(f, "编辑框1_安全系数");
    // (a box outside its domain has refused the calculation already)
    if (!all_numbers({theta, phi, c, gamma, K})) return show(f, result, o);
    // A slope steeper than vertical, or a friction angle no soil has, is no
    // input for the formula either.
    if (tol_gt(theta, 90) || tol_ge(phi, 90)) {
        if (tol_gt(theta, 90)) refuse_input(U(f, "编辑框1_边坡的最大坡度角"), "须不大于90°");
        if (tol_ge(phi, 90)) refuse_input(U(f, "编辑框1_土的摩擦角"), "须小于90°");
        return show(f, result, o);
    }
    o.gamma = gamma, o.phi = phi, o.cohesion = c, o.theta = theta, o.K = K;
    o.cohesion_d = c / K;
    o.phi_d = std::atan(cmd_tan(radians(phi)) / K) * 180 / kPi;
    // A slope no steeper than the friction angle it may count on has no
    // sliding plane through its toe: the formula sets no height (it would
    // give a finite and meaningless one below it).
    if (tol_le(theta, o.phi_d)) {
        o.kind = Outcome::NoLimit;
        calculation_remark(slope_reason(o));
        return show(f, result, o);
    }
    o.worked = slope_height(o.cohesion_d, o.phi_d, theta, gamma);
    o.height = allowed_height(o.worked);
    if (beyond_range(o)) return show(f, result, o);
    o.kind = o.height > 0 ? Outcome::Height : Outcome::CannotStand;
    if (o.kind == Outcome::CannotStand) calculation_remark(slope_reason(o));
    show(f, result, o);
}

// hmax = 2c / (K·γ·tan(45° − φ/2)) − q/γ: the depth down to which the
// active pressure (q + γz)·Ka − 2c·√Ka on the wall is not positive, the
// safety factor dividing the cohesion's share. The depth where the resultant
// thrust vanishes (4c instead of 2c) counts on the soil carrying tension,
// which a cracked clay cut does not.
void calculate_vertical_cut()
{
    const char* f = kVerticalForm;
    constexpr const char* result = "编辑框1_基坑开挖高度";
    Outcome& o = g_vertical;
    o = Outcome{};
    const double c = input(f, "编辑框1_土的粘聚力");
    const double K = input(f, "编辑框1_安全系数");
    const double gamma = input(f, "编辑框1_土的重度");
    const double phi = input(f, "编辑框1_土的摩擦角");
    const double q = input(f, "编辑框1_均布荷载");
    if (!all_numbers({c, K, gamma, phi, q})) return show(f, result, o);
    // From 90° on tan(45° − φ/2) is no longer positive: no soil has such an angle.
    if (tol_ge(phi, 90)) {
        refuse_input(U(f, "编辑框1_土的摩擦角"), "须小于90°");
        return show(f, result, o);
    }
    o.gamma = gamma, o.phi = phi, o.cohesion = c, o.K = K, o.load = q;
    const double A = c * 2;
    const double t = cmd_tan(radians(45 - phi / 2));
    const double X = A / (K * gamma * t);
    const double Y = q / gamma;
    o.worked = X - Y;
    o.height = allowed_height(o.worked);
    if (beyond_range(o)) return show(f, result, o);
    // No height of a centimetre: the wall does not stand unsupported, and
    // the status line says so, as the report does.
    o.kind = o.height > 0 ? Outcome::Height : Outcome::CannotStand;
    if (o.kind == Outcome::CannotStand) calculation_remark(vertical_cut_reason(o));
    show(f, result, o);
}

std::string vertical_cut_reason(const Outcome& o)
{
    if (o.kind != Outcome::CannotStand) return {};
    return o.cohesion == 0 ? "土的粘聚力为0，坑壁不能无支撑直立" : "计算高度不足0.01m，坑壁不能无支撑直立";
}

namespace {

void compute(const char* form, void (*calculation)())
{
    // The slope module keeps its button picture while it works; both write
    // the normal picture back at the end.
    const app::ComputeStyle style = app::compute_style(form);
    app::compute_begin(form, style);
    calculation();
    app::compute_end(form, style);
}

void show_cohesion(EventArgs&) { app::ShowLookupPicture(resource(kCohesionTable), kTableWidth, kTableHeight); }
void show_friction_angle(EventArgs&) { app::ShowLookupPicture(resource(kFrictionAngleTable), kTableWidth, kTableHeight); }

// The slope's safety factor is the one box whose meaning its label does not
// give: it divides the strength, not the height.
void EarthSlopeAttachTips()
{
    cmd_attach_tip(U(kSlopeForm, "气球提示框1"), U(kSlopeForm, "编辑框1_安全系数"),
                   "土的抗剪强度按安全系数K折减：粘聚力取c/K，内摩擦系数取tanψ/K\r\n"
                   "K=1时所得为边坡失稳的临界高度；一般取1.25，与垂直开挖计算相同");
}
JSB_MODULE_SETUP(EarthSlope, EarthSlopeAttachTips)

void register_earthwork(Runtime& rt)
{
    // The created handlers are the shell's shared one; the vertical cut
    // attaches no balloon tip.
    rt.register_handler("EarthSlopeCompute", [](EventArgs&) { compute(kSlopeForm, calculate_slope); });
    rt.register_handler("VerticalCutCompute", [](EventArgs&) { compute(kVerticalForm, calculate_vertical_cut); });
    rt.register_handler("EarthSlopeLookupCohesion", show_cohesion);
    rt.register_handler("VerticalCutLookupCohesion", show_cohesion);
    rt.register_handler("EarthSlopeLookupFrictionAngle", show_friction_angle);
    rt.register_handler("VerticalCutLookupFrictionAngle", show_friction_angle);
}

} // namespace

JSB_HANDLERS(register_earthwork)

} // namespace earthwork
