// The trestle bridge's beam check and the consistency tests that follow it.
#include "modules/equipment/trestle.h"

#include "app/main_window.h"
#include "app/module_forms.h"
#include "app/registry.h"
#include "app/shell.h"
#include "ui/runtime.h"
#include "ui/cmd.h"
#include "ui/value.h"

#include <cmath>
#include <limits>
#include <string>

namespace trestle {

using namespace ui;

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

Ref box(const char* name) { return U(kForm, name); }

// Whether an input the running calculation read held no usable number.
bool g_unusable = false;
// The support reaction R_A of the bending case as the calculation that
// produced the shown results worked it out (no box shows it), and the
// figure before its rounding to 2 places.
double g_reaction = kNone;
double g_reaction_worked = kNone;
// The deflection each wheel gives at mid-span, mm, in the two placings
// (rear wheel, front wheel at mid-span), as worked out: the report prints
// the superposition term by term.
double g_wheel_deflection[2][3] = {{kNone, kNone, kNone}, {kNone, kNone, kNone}};

// An input of the check, with the domain the form gives it: empty, "-",
// zero or negative where the formula needs more, or a number too large for
// a double reads as no value, and nothing built on it is a figure.
double in(const char* name)
{
    const double x = read_number(box(name));
    if (std::isnan(x)) g_unusable = true;
    return x;
}
// The figure behind an input box: what the program worked out when it
// wrote the box (a wheel load of 10.854 t shown as 10.86), else the number
// typed; not a number where the box holds none its domain accepts.
double in_worked(const char* name)
{
    const double x = in(name);
    return std::isnan(x) ? x : worked_figure(box(name));
}
// A box the program works out from others (the heaviest weight, the axle
// and wheel loads, the overlap, the total width): the user types nothing
// there, so a figure it cannot hold is told by the boxes it is worked from
// or by the consistency test that fails, never under its own name.
double derived(const char* name, bool positive, const std::string& reason = {})
{
    if (std::isnan(number_in_domain(control_text(box(name)), positive ? Domain::Positive : Domain::NonNegative))) {
        g_unusable = true;
        calculation_refused(reason);
        return kNone;
    }
    return worked_figure(box(name));
}
// A box as the weight and length tests read it: empty or not a number
// counts 0, a "-" (a value that was not finite) stays no value.
double plain(const char* name)
{
    const std::string t = control_text(box(name));
    return t == "-" ? kNone : number_in_domain(t, Domain::Unchecked);
}

// Each result is shown rounded toward the failing side (a load, a moment, a
// stress or a deflection up, an allowed limit down); the box keeps the
// figure worked out, which every later step and every verdict takes.
void load(const char* name, double x, int places) { write_rounded_up(box(name), x, places); }
void limit(const char* name, double x, int places) { write_rounded_down(box(name), x, places); }

// A check passes when the value does not exceed its limit by more than the
// tolerance. A value or limit that is not a number gives no verdict, and
// neither does a check with an input that is none: it checks no bridge.
void verdict(const char* name, double value, double limit)
{
    if (g_unusable || !std::isfinite(value) || !std::isfinite(limit)) return set_control_text(box(name), "-");
    set_control_text(box(name), tol_le(value, limit) ? kPass : kFail);
}

const char* const kVerdicts[] = {"编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮"};
constexpr const char* kOverall = "编辑框2_总体评定结论";

const char* const kResults[] = {
    "编辑框2_P1", "编辑框2_P2", "编辑框2_P3", "编辑框2_M重", "编辑框2_MP1", "编辑框2_MP2",
    "编辑框2_MP3", "编辑框2_Mmax", "编辑框2_小q", "编辑框2_重Q重", "编辑框2_汽Q", "编辑框3_Qmax单根",
    "编辑框2_最大应力", "编辑框2_安全系数", "编辑框2_剪应力强度", "编辑框2_f工字钢", "编辑框2_后轮fmax", "编辑框2_前轮fmax",
    "编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮", "编辑框2_总体评定结论",
};

// The inputs disagree with one another: the check stands on nothing, so it
// gives no verdict and no report.
void withdraw_verdicts(const char* why)
{
    for (const char* v : kVerdicts) set_control_text(box(v), "-");
    set_control_text(box(kOverall), "-");
    calculation_refused(why);
}

// The consistency tests between the inputs, in the order they run.
enum class Test { None, Negative, Bending, Shear, Front, Span };

const char* const kSegments[] = {"编辑框1_a0", "编辑框1_b0", "编辑框1_c0", "编辑框1_d0", "编辑框1_a1", "编辑框1_b1", "编辑框1_c1"};

// The first segment test that fails. Each distance is taken under its box's
// domain: below 0, empty or mistyped it is no distance (a load over a
// support is a typed 0). A sum that is not finite never matches the span.
Test failed_segment_test()
{
    double s[7];
    for (int i = 0; i < 7; ++i) {
        // b and b' are the wheelbase, which no vehicle has of 0
        const bool wheelbase = i == 1 || i == 5;
        s[i] = number_in_domain(control_text(box(kSegments[i])), wheelbase ? Domain::Positive : Domain::NonNegative);
    }
    for (double x : s)
        if (std::isnan(x) || tol_lt(x, 0)) return Test::Negative;
    const double L = plain("编辑框1_栈桥净跨");
    if (!(std::fabs(s[0] + s[1] + s[2] + s[3] - L) <= 1e-7)) return Test::Bending;
    if (!(std::fabs(s[4] + s[5] + s[6] - L) <= 1e-7)) return Test::Shear;
    return Test::None;
}
// What a box must hold, in the words a refusal uses.
std::string must_hold(const char* name, Domain d)
{
    const std::string label = Runtime::current().input_name(Runtime::current().unit(kForm, name));
    return label + (d == Domain::Positive ? "须为大于0的数" : "须为不小于0的数");
}
bool no_figure(const char* name, Domain d) { return std::isnan(number_in_domain(control_text(box(name)), d)); }

// The refusal that names the box the user typed where a consistency test
// failed because of it: a span that is no figure (the tests would compare
// the segments with nothing), or a segment the test finds below 0 or
// missing. In automatic mode the segments are the routine's, built on the
// span, the wheelbase and the rear-axle spacing: one of those is no figure,
// or the span is too short to place the vehicle on it. Empty when the
// test's own message says what is wrong (sums that miss the span).
std::string box_refusal(Test t)
{
    if (no_figure("编辑框1_栈桥净跨", Domain::Positive)) return must_hold("编辑框1_栈桥净跨", Domain::Positive);
    if (t != Test::Negative) return {};
    if (no_figure("编辑框1_轴距", Domain::Positive)) return must_hold("编辑框1_轴距", Domain::Positive);
    if (no_figure("编辑框1_后桥轴距a", Domain::NonNegative)) return must_hold("编辑框1_后桥轴距a", Domain::NonNegative);
    if (!rt_get_property(box("选择框1"), prop::CheckBox::Checked).truth()) {
        for (int i = 0; i < 7; ++i) {
            const Domain d = i == 1 || i == 5 ? Domain::Positive : Domain::NonNegative;
            if (no_figure(kSegments[i], d)) return must_hold(kSegments[i], d);
        }
        return {};
    }
    // a = L/2 - W, d = L/2 - c and a' = L - W - c are not below 0.
    const double W = number_in_domain(control_text(box("编辑框1_轴距")), Domain::Positive);
    const double c = number_in_domain(control_text(box("编辑框1_后桥轴距a")), Domain::NonNegative);
    const char* longer = W >= c ? "编辑框1_轴距" : "编辑框1_后桥轴距a";
    Runtime& rt = Runtime::current();
    return rt.input_name(rt.unit(kForm, "编辑框1_栈桥净跨")) + "须不小于" + number_to_text(2 * std::fmax(W, c)) + "mm（" +
           rt.input_name(rt.unit(kForm, longer)) + "的2倍）";
}

bool front_axle_fails() { return !tol_le(plain("编辑框1_前桥重量"), plain("编辑框1_最重")); }
bool span_fails() { return !tol_lt(plain("编辑框1_栈桥净跨"), plain("编辑框1_栈桥总长")); }

// The test that stops the calculation, and what the status line says of it:
// the reason of the one message the calculation shows.
Test first_failed_test()
{
    if (const Test t = failed_segment_test(); t != Test::None) return t;
    if (front_axle_fails()) return Test::Front;
    if (span_fails()) return Test::Span;
    return Test::None;
}
const char* reason(Test t)
{
    switch (t) {
    case Test::Negative: return "杆件受力分配距离有误";
    case Test::Bending: return "弯矩工况杆件累加长度不等于栈桥净跨";
    case Test::Shear: return "剪力工况杆件累加长度不等于栈桥净跨";
    case Test::Front: return "前桥重量大于设备总重量";
    case Test::Span: return "栈桥净跨不小于栈桥总长";
    case Test::None: break;
    }
    return "";
}

// The vehicle table the report states. A row with a figure in any of its
// boxes is a vehicle: each figure it gives is read under its box's domain
// ("-" or an empty box is a figure the row has none of, as a tracked
// vehicle has no tyres), and it must give its loaded weight. The first row
// in use without one, 0 for none: counted as 0 t, an 80 t vehicle mistyped
// "-" would be checked as the next heaviest one and pass. A row of "-"
// alone (其它, or the last row as the form opens) describes no vehicle,
// whatever kind its list shows.
int read_vehicle_rows()
{
    // Which rows are vehicles, and the first of them without its loaded
    // weight: that refusal is the one the message tells, so it is known
    // before any other figure of the rows is read.
    bool used[6] = {};
    int without_weight = 0;
    for (int row = 1; row <= 5; ++row) {
        const std::string n = std::to_string(row);
        // (every box is read: a change to any of them is a change to what
        // the report states)
        for (const char* column : kRowColumns) used[row] = !says_nothing(control_text(U(kForm, column + n))) || used[row];
        const std::string weight = "编辑框1_重载重量" + n;
        if (used[row] && !without_weight && std::isnan(number_in_domain(control_text(box(weight.c_str())), Domain::Positive)))
            without_weight = row;
    }
    if (without_weight) return without_weight;
    for (int row = 1; row <= 5; ++row) {
        if (!used[row]) continue;
        const std::string n = std::to_string(row);
        for (const char* column : kRowColumns) {
            const std::string name = column + n;
            const bool weight = name == "编辑框1_重载重量" + n;
            if (!weight && says_nothing(control_text(box(name.c_str())))) continue;
            in(name.c_str());
        }
    }
    return 0;
}

// R_A = (P3·d + P2·(c + d) + P1·(b + c + d)) / L, kN, before rounding.
double reaction_at_a(double P1, double P2, double P3, double b, double c, double d, double L)
{
    return (P3 * d / 1000 + P2 * (c + d) / 1000 + P1 * (d + c + b) / 1000) / (L / 1000);
}

} // namespace

void calculate()
{
    g_unusable = false;
    // The vehicle table and the section's name stand in the report too: a
    // change to them after the check is a change to what the report states.
    for (int row = 1; row <= 5; ++row) current_item_text(U(kForm, "组合框" + std::to_string(row)));
    current_item_text(U(kForm, "列表框1"));
    if (const int row = read_vehicle_rows()) {
        const std::string n = std::to_string(row);
        cmd_message_box("第" + n + "行通行设备（" + current_item_text(U(kForm, "组合框" + n)) +
                            "）的总重量不是大于零的数值，无法确定最重设备，请查证！",
                        0, "信息：", app::kMainForm);
        clear_results();
        calculation_refused("第" + n + "行通行设备的总重量须为大于0的数");
        return;
    }
    // The inputs that disagree with one another stop the calculation with
    // the message of the consistency test after it: that is the reason the
    // user is told, not a box worked out from the disagreeing ones (an
    // overlap of 0 where the span equals the total length).
    if (const Test t = first_failed_test(); t != Test::None) {
        const std::string named = box_refusal(t);
        calculation_refused(named.empty() ? reason(t) : named);
    }

    // The heaviest vehicle. Its weight and axle loads are the figures the
    // report states beside the check: they must be figures, and belong to
    // the results shown. The wheel loads are taken as worked out, not as
    // their boxes round them.
    derived("编辑框1_最重", true, "通行设备的总重量须为大于0的数");
    const double wheelbase = in("编辑框1_轴距"), spacing = in("编辑框1_后桥轴距a"); // mm
    in("编辑框1_前桥重量");
    derived("编辑框1_后桥重量", false);
    const double G1 = derived("编辑框1_单前轮受重", false); // t
    const double G2 = derived("编辑框1_单后轮受重", false); // t, each of the two rear axles
    // The bridge.
    in("编辑框1_栈桥总长");
    const double L = in("编辑框1_栈桥净跨"); // mm
    derived("编辑框1_单侧搭接长度", true);
    in("编辑框1_单片梁宽度");
    in("编辑框1_梁轴线宽度");
    derived("编辑框1_栈桥总宽度", true);
    const double n = in("编辑框1_工字钢梁数");
    // The section and the steel: Ix, Wx and the mass are the chosen
    // section's; Sx and Ix/Sx as the boxes give them, the one the user typed
    // (or the section's Sx) and the other worked out from it and Ix, as
    // worked out; the web as typed. A figure worked out from the other is
    // told by the one typed.
    const double mass = in("编辑框1_质量"); // kg/m
    const double Wx = in("编辑框1_Wx");     // cm3
    const double Ix = in("编辑框1_Ix");     // cm4
    const auto follows = [](const char* name) {
        if (!no_figure(name, Domain::Positive)) return worked_figure(box(name));
        g_unusable = true;
        return kNone;
    };
    const bool ratio = ratio_typed();
    const double Sx = ratio ? follows("编辑框1_Sx") : in_worked("编辑框1_Sx");        // cm3
    const double IxSx = ratio ? in_worked("编辑框1_除Sx") : follows("编辑框1_除Sx"); // cm
    const double web = in("编辑框1_d");                                           // mm
    const double f = in("编辑框1_抗拉强度");      // MPa
    const double tau = in("编辑框1_抗拉强度2");   // MPa
    const double E = in("编辑框1_E");            // N/mm2
    // The load positions: 0 is a load over a support; b and b' are the
    // wheelbase, which no vehicle has of 0.
    const double a = in("编辑框1_a0"), b = in("编辑框1_b0"), c = in("编辑框1_c0"), d = in("编辑框1_d0");
    const double a1 = in("编辑框1_a1"), b1 = in("编辑框1_b1"), c1 = in("编辑框1_c1");
    // The deflections are those of the vehicle standing on the span: with
    // its axles or its place on the bridge unknown, there is no such vehicle
    // to check, whatever figure the formula would give.
    const bool placed = !std::isnan(wheelbase + spacing + a + b + c + d + a1 + b1 + c1);

    // Every step below works with the figures worked out before it, never
    // with the rounded ones the boxes show: rounding decides no verdict.
    // Wheel loads, kN; both rear wheels carry the same load.
    const double P1 = G1 * 9.8, P2 = G2 * 9.8, P3 = G2 * 9.8;
    load("编辑框2_P1", P1, 2);
    load("编辑框2_P2", P2, 2);
    load("编辑框2_P3", P3, 2);

    // Self-weight of one I-beam per metre and its moment at mid-span.
    const double q = mass * 9.8 / 1000;
    load("编辑框2_小q", q, 3);
    const double Mg = q * cmd_power(L / 1000, 2) / 8;
    load("编辑框2_M重", Mg, 2);

    // Bending case: front wheel at a from support A, the rear wheels at
    // a + b and a + b + c, support B at a + b + c + d. The reaction is kept
    // for the report, which shows it in the three moments' lines.
    const double RA = g_reaction_worked = reaction_at_a(P1, P2, P3, b, c, d, L);
    g_reaction = round_places_up(RA, 2);
    const double MP1 = RA * a / 1000;
    const double MP2 = (RA - P1) * b / 1000 + MP1;
    const double MP3 = ((P1 + P2 + P3) - RA) * d / 1000;
    load("编辑框2_MP1", MP1, 2);
    load("编辑框2_MP2", MP2, 2);
    load("编辑框2_MP3", MP3, 2);

    // Shear case: the second rear wheel stands over support B.
    const double Qg = q * L / 2000;
    const double Qv = P1 * a1 / 1000 / (L / 1000) + P2 * (a1 + b1) / 1000 / (L / 1000) + P3;
    const double Qmax = Qg + Qv / n;
    load("编辑框2_重Q重", Qg, 2);
    load("编辑框2_汽Q", Qv, 2);
    load("编辑框3_Qmax单根", Qmax, 2);

    // Design moment of the single beam: the largest vehicle moment plus the
    // self-weight moment of each of its n I-beams (M重 is that of one), as
    // the stress below divides by all n of them. The tests are independent,
    // so on a tie the later writes the same sum again.
    const double nMg = n * Mg;
    double Mmax = kNone;
    if (tol_ge(MP1, MP2) && tol_ge(MP1, MP3)) Mmax = MP1 + nMg;
    if (tol_ge(MP2, MP1) && tol_ge(MP2, MP3)) Mmax = MP2 + nMg;
    if (tol_ge(MP3, MP1) && tol_ge(MP3, MP2)) Mmax = MP3 + nMg;
    // Only a moment that is not finite fails all three tests; the design
    // moment of an earlier calculation must not stand in for it.
    load("编辑框2_Mmax", Mmax, 2);

    // Stresses of one I-beam. The safety factor is shown rounded down, the
    // side of less margin.
    const double sigma = Mmax * cmd_power(10, 6) / (Wx * n * cmd_power(10, 3));
    load("编辑框2_最大应力", sigma, 2);
    limit("编辑框2_安全系数", f / sigma, 3);
    // τ = Qmax·Sx/(Ix·d) = Qmax/((Ix/Sx)·d), with the Ix/Sx that belongs to
    // the Sx shown (the one worked out from the other and Ix).
    const double shear = Sx > 0 ? Qmax * cmd_power(10, 3) / (IxSx * 10 * web) : kNone;
    load("编辑框2_剪应力强度", shear, 2);

    // Deflections at mid-span of the n I-beams against L/250, I = Ix·10^4
    // mm4 per I-beam (the chosen section's), E in N/mm2 as its box gives it.
    // Every wheel of the vehicle on the span bends the beam at once: each
    // wheel load gives P·x·(3L² − 4x²)/(48EI) at mid-span, x its distance to
    // the nearer support, and these add up (superposition: the worked
    // problem 685 of mathalino.com's strength-of-materials reviewer, two
    // loads on a 9 ft span giving EIδ = 945.83 + 1035 = 1980.83 lb·ft³ at
    // mid-span, is reproduced in the tests). Checked were the two rear
    // wheels as one load at mid-span and the front wheel alone: a 60 t truck
    // on five I45a over 16 m showed 57.93 mm against 64 mm where its three
    // wheels bend the beam 70.14 mm. Two placings: the first rear wheel
    // P2 at mid-span with the front wheel b ahead of it and P3 c behind (the
    // bending case's placing when its positions are worked out, whatever
    // positions the user typed for that case), and the front wheel at
    // mid-span with the rear wheels behind it at b and b + c, where on the
    // span.
    const double allowed = L / 250;
    limit("编辑框2_f工字钢", allowed, 2);
    const double stiffness = Ix * cmd_power(10, 4) * n * E;
    const PointLoad placings[2][3] = {{{P1, L / 2 - b}, {P2, L / 2}, {P3, L / 2 + c}},
                                      {{P1, L / 2}, {P2, L / 2 + b}, {P3, L / 2 + b + c}}};
    double sums[2] = {0, 0};
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i) {
            const double f = placed ? midspan_ei_deflection({placings[k][i]}, L) * cmd_power(10, 3) / stiffness : kNone;
            g_wheel_deflection[k][i] = f;
            sums[k] += f;
        }
    const double rear = sums[0], front = sums[1];
    load("编辑框2_后轮fmax", rear, 2);
    load("编辑框2_前轮fmax", front, 2);

    verdict("编辑框2_强度计算结论", sigma, f);
    verdict("编辑框2_剪应力计算结论", shear, tau);
    verdict("编辑框2_挠度验算前轮", front, allowed);
    verdict("编辑框2_挠度验算后轮", rear, allowed);

    // The overall verdict stands only on four verdicts.
    bool all = true, each = true;
    for (const char* v : kVerdicts) {
        const std::string t = control_text(box(v));
        all = all && t == kPass;
        each = each && t != "-";
    }
    set_control_text(box(kOverall), !each ? "-" : all ? kPass : kOverallFail);

    check_inputs();
}

double nearer_support_distance(double at, double L)
{
    if (!(at >= 0 && at <= L)) return std::isnan(at + L) ? kNone : 0;
    return std::fmin(at, L - at);
}

double midspan_ei_deflection(std::initializer_list<PointLoad> loads, double L)
{
    double sum = 0;
    for (const PointLoad& w : loads) {
        const double x = nearer_support_distance(w.at, L);
        sum += w.P * x * (3 * L * L - 4 * x * x) / 48;
    }
    return sum;
}

double kept_reaction() { return g_reaction; }
double kept_wheel_deflection(bool front, int wheel) { return g_wheel_deflection[front ? 1 : 0][wheel]; }
double kept_reaction_worked() { return g_reaction_worked; }

void clear_results()
{
    for (const char* r : kResults) set_control_text(box(r), "-");
}

void check_inputs()
{
    const Ref frame = box("外形框6");
    const Test t = failed_segment_test();
    if (t == Test::None) {
        rt_set_property(frame, prop::ShapeBox::BackColor, kWhite);
    } else {
        // A box the user typed is named with what it must hold; else the
        // test says which sums miss the span.
        const std::string named = box_refusal(t);
        if (!named.empty()) cmd_message_box(named + "，请查证！", 0);
        else if (t == Test::Bending) cmd_message_box("弯矩最不利荷载情况下，杆件累加长度与栈桥净跨应相等，请查证！", 0);
        else if (t == Test::Shear) cmd_message_box("剪力最不利荷载情况下，杆件累加长度与栈桥净跨应相等，请查证！", 0);
        else cmd_message_box("杆件受力分配距离有误，请查证！", 0);
        rt_set_property(frame, prop::ShapeBox::BackColor, kDarkGrey);
        clear_results();
        calculation_refused(named.empty() ? reason(t) : named);
        return;
    }

    // The weight and length tests keep the figures, which stand for the span
    // and the wheel loads entered, but the bridge they describe cannot be:
    // no verdict stands beside their warning. Both boxes are marked, but one
    // calculation shows one message: the second would only stack another
    // box on the first, and the yellow box shows what it would say.
    bool warned = false;
    const Ref front = box("编辑框1_前桥重量");
    if (!front_axle_fails()) {
        rt_set_property(front, prop::EditBox::BackColor, kWhite);
    } else {
        cmd_message_box("前桥总量不能大于设备总总量", 0, "信息：", app::kMainForm);
        warned = true;
        rt_set_property(front, prop::EditBox::BackColor, kYellow);
        withdraw_verdicts(reason(Test::Front));
    }

    const Ref span = box("编辑框1_栈桥净跨");
    if (!span_fails()) {
        rt_set_property(span, prop::EditBox::BackColor, kWhite);
    } else {
        if (!warned) cmd_message_box("栈桥净跨不能≥栈桥总长，请查证", 0, "信息：", app::kMainForm);
        rt_set_property(span, prop::EditBox::BackColor, kYellow);
        withdraw_verdicts(reason(Test::Span));
    }
}

namespace {

void compute(EventArgs&)
{
    const app::ComputeStyle style = app::compute_style(kForm); // pressed picture, lamp busy then idle, no pause
    app::compute_begin(kForm, style);
    calculate();
    app::compute_end(kForm, style);
}

void register_trestle(Runtime& rt) { rt.register_handler("TrestleCompute", compute); }

} // namespace

JSB_HANDLERS(register_trestle)

} // namespace trestle
