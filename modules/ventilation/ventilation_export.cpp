// The ventilation plan: one template per scheme, all written under one
// report name, with the countdown stepping between groups of placeholders.
#include "app/report/signs.h"
#include "modules/ventilation/ventilation.h"

#include "app/registry.h"
#include "ui/cmd.h"
#include "ui/value.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ventilation {

using report::bind;
using report::bind_item;
using report::PlaceholderBinding;
using report::StatusMark;

namespace {

std::string text_of(const char* box) { return ui::control_text(ui::U(kForm, box)); }
// A figure as the plan prints it.
double printed(const char* box) { return ui::plain_number(text_of(box)); }

// A diesel row's box as the plan shows it: only for a row the calculation
// counted (the others were not read, and their lines are left out).
std::string counted_row(int row, const char* box)
{
    return last_calculation().diesel_row[row] ? text_of(box) : std::string();
}
std::string counted_row_name(int row)
{
    const std::string name = counted_row(row, kDieselRows[row].name);
    return last_calculation().diesel_row[row] && name.empty() ? "（未命名）" : name;
}

// The terms of ni, one "P × n" for each row counted.
std::string diesel_power_terms()
{
    std::string terms;
    for (int i = 0; i < 4; ++i) {
        if (!last_calculation().diesel_row[i]) continue;
        if (!terms.empty()) terms += "+";
        terms += text_of(kDieselRows[i].power) + "×" + text_of(kDieselRows[i].count);
    }
    return terms;
}
std::string diesel_factor(const char* box) { return last_calculation().diesel() ? text_of(box) : std::string(); }

// X stated with as many decimals as it takes to show it above 1.
std::string fume_ratio()
{
    const double X = last_calculation().fume_ratio;
    if (!last_calculation().fumes_within_limit()) return {};
    for (int places = 2; places <= 12; ++places)
        if (ui::round_places(X, places) > 1) return ui::number_to_text(ui::round_places(X, places));
    return ui::number_to_text(X);
}

// A gas concentration with what it means, a fraction of the air's volume:
// Bg "0.005（0.5 %）", Bg0 "0.002（0.2 %）".
std::string gas_concentration_meant(const char* box)
{
    if (!last_calculation().gas_tunnel) return {};
    const std::string fraction = text_of(box);
    return fraction + "（" + ui::number_to_text(ui::round_places(ui::plain_number(fraction) * 100, 10)) + " %）";
}

// The largest of the five demands as the plan prints them, stated to two
// decimals (rounded up: an unrounded Q3 may be longer); and how Qh follows
// from it: the same figure where it is Qh already, else rounded up.
double largest_printed_demand()
{
    double largest = std::numeric_limits<double>::quiet_NaN();
    for (const char* q : kDemands)
        if (!(printed(q) <= largest)) largest = printed(q);
    return largest;
}
std::string largest_demand() { return ui::number_to_text(ui::round_places_up(largest_printed_demand(), 2, kNeedNoise)); }
std::string to_whole_demand()
{
    return ui::plain_number(largest_demand()) == printed("编辑框2_最大需风量Qh") ? "，即" : "，向上取整得";
}

// ---- lines that work with figures worked out before them ---------------------------------------

// Figures a later line works with as the calculation worked them out, not
// as their boxes print them rounded.
constexpr const char* kCharge = "编辑框1_同时爆破的炸药量";
constexpr const char* kSpread = "编辑框1_爆破后炮烟的扩散长度";
constexpr const char* kFume = "编辑框2_爆破排烟";
constexpr const char* kLeakFactor = "编辑框1_管道漏风系数";
constexpr const char* kQh = "编辑框2_最大需风量Qh";
constexpr const char* kLeak = "编辑框2_沿程管道漏风耗损量Q漏";
constexpr const char* kAltitude = "编辑框2_高海拔风量修正风量Q高";
constexpr const char* kSupply = "编辑框2_风机供风量Q供";
constexpr const char* kResistance = "编辑框2_风阻系数Rf";
constexpr const char* kFriction = "编辑框2_管道阻力损失";
constexpr const char* kLocal = "编辑框2_局部阻力损失hx";
constexpr const char* kFanPressure = "编辑框2_风机全压h机";
constexpr const char* kPower = "编辑框2_风机计算功率";
constexpr const char* kSubstituted[] = {kCharge, kSpread, kLeakFactor, kLeak, kAltitude,
                                        kSupply, kResistance, kFriction, kLocal, kFanPressure};

// Each substituted figure with the significant figures the plan lists it
// to, and a figure as a line prints it: substituted, or the box's text.
struct Figures {
    std::map<std::string, int> figures;
    std::string text(const char* box) const
    {
        const auto it = figures.find(box);
        if (it == figures.end()) return text_of(box);
        return report::substituted_text(ui::worked_figure(ui::U(kForm, box)), text_of(box), it->second);
    }
    double value(const char* box) const { return ui::plain_number(text(box)); }
};

// A line of the plan that reads figures worked out before it: its sign
// placeholder, the figures it substitutes, whether the plan prints it, its
// arithmetic redone from what it prints, and its result as printed and as
// worked out.
struct WorkedLine {
    const char* sign;
    std::vector<const char*> operands;
    std::function<bool()> printed_in_plan;
    std::function<double(const Figures&)> redo;
    std::function<std::string()> result;
    std::function<double()> worked;
};

// The fume demand's formula and the pressed-in scheme's X as the plan
// prints them.
double fume_demand_as_printed(const Figures& f)
{
    FumeFigures k;
    k.A = f.value(kCharge);
    k.L_spread = f.value(kSpread);
    k.S = printed("编辑框1_隧道开挖面积");
    k.b = printed("编辑框1_每kg炸药折合的体积");
    k.t = printed("编辑框1_爆破后的通风时间");
    k.L_inlet = printed("编辑框1_压入风口至工作面的距离");
    return fume_formula(ui::current_item_text(ui::U(kForm, "列表框1")), k);
}
double fume_ratio_as_printed(const Figures& f)
{
    return printed("编辑框1_隧道开挖面积") * f.value(kSpread) /
           (f.value(kCharge) * printed("编辑框1_每kg炸药折合的体积") * 0.001) * 0.0001;
}

std::vector<WorkedLine> worked_lines()
{
    const auto always = [] { return true; };
    const auto result = [](const char* box) { return std::function<std::string()>([box] { return text_of(box); }); };
    const auto worked = [](const char* box) {
        return std::function<double()>([box] { return ui::worked_figure(ui::U(kForm, box)); });
    };
    return {
        {"计算值_扩散长度式", {kCharge}, always,
         [](const Figures& f) { return last_calculation().electric ? 15 + f.value(kCharge) : 15 + f.value(kCharge) / 5; },
         result(kSpread), worked(kSpread)},
        {"计算值_爆破排烟式", {kCharge, kSpread}, [] { return !last_calculation().fumes_within_limit(); },
         fume_demand_as_printed, result(kFume), worked(kFume)},
        {"计算值_炮烟浓度比式", {kCharge, kSpread}, [] { return last_calculation().fumes_within_limit(); },
         fume_ratio_as_printed, fume_ratio, [] { return last_calculation().fume_ratio; }},
        {"计算值_沿程管道漏风耗损量Q漏式", {kLeakFactor}, always,
         [](const Figures& f) { return f.value(kLeakFactor) * f.value(kQh) - f.value(kQh); }, result(kLeak), worked(kLeak)},
        {"计算值_高海拔风量修正风量Q高式", {kLeak}, always,
         [](const Figures& f) {
             return (f.value(kQh) + f.value(kLeak)) * (100 / f.value("编辑框1_地区大气压")) - f.value(kQh) -
                    f.value(kLeak);
         },
         result(kAltitude), worked(kAltitude)},
        {"计算值_风机供风量Q供式", {kLeak, kAltitude}, always,
         [](const Figures& f) { return f.value(kQh) + f.value(kLeak) + f.value(kAltitude); }, result(kSupply), worked(kSupply)},
        {"计算值_管道阻力损失式", {kResistance, kSupply}, always,
         [](const Figures& f) { return f.value(kResistance) * (f.value(kQh) / 60) * (f.value(kSupply) / 60); },
         result(kFriction), worked(kFriction)},
        {"计算值_局部阻力损失hx式", {kFriction}, always,
         [](const Figures& f) { return f.value("编辑框1_局部阻力系数") * f.value(kFriction); }, result(kLocal), worked(kLocal)},
        {"计算值_风机全压h机式", {kFriction, kLocal}, always,
         [](const Figures& f) { return f.value(kFriction) + f.value(kLocal); }, result(kFanPressure), worked(kFanPressure)},
        {"计算值_风机计算功率式", {kSupply, kFanPressure}, always,
         [](const Figures& f) {
             return f.value(kSupply) * f.value(kFanPressure) * f.value("编辑框1_风量备用系数") /
                    (60 * f.value("编辑框1_风机工作效率系数") * 1000);
         },
         result(kPower), worked(kPower)},
    };
}

// The significant figures each substituted figure is listed to: six, or
// more where a line that reads it would not give its printed result at its
// printed digits from fewer.
Figures settled_figures(const std::vector<WorkedLine>& lines)
{
    Figures f;
    for (const char* box : kSubstituted) f.figures[box] = report::kFewestFigures;
    for (bool raised = true; raised;) {
        raised = false;
        for (const WorkedLine& line : lines) {
            if (!line.printed_in_plan() || report::line_gives(line.redo(f), line.worked(), line.result())) continue;
            for (const char* box : line.operands)
                if (f.figures[box] < report::kMostFigures) {
                    ++f.figures[box];
                    raised = true;
                }
        }
    }
    return f;
}

// The charge as the line of the fume-spread length substitutes it, in the
// line of the detonation method the calculation used only.
report::Substituted charge_for_spread(const char* placeholder, bool electric, int figures)
{
    return {placeholder, [] { return ui::worked_figure(ui::U(kForm, kCharge)); },
            [electric] { return last_calculation().electric == electric ? text_of(kCharge) : std::string(); }, 1, figures};
}

PlaceholderBinding computed(const char* placeholder, std::function<std::string()> value,
                            std::optional<StatusMark> mark = std::nullopt)
{
    PlaceholderBinding b = report::bind_computed(placeholder, std::move(value), 5);
    b.mark_before = mark;
    return b;
}

} // namespace

report::ExportRequest export_request()
{
    report::ExportRequest r;
    r.form = kForm;
    for (const Scheme& s : schemes())
        r.templates.push_back(
            {report::Condition::item_text_is("列表框1", s.item), s.report_template, "隧道通风专项施工方案.doc"});

    auto countdown = [](int n) { return StatusMark::countdown(n); };
    // The templates name the face-to-lining length 编辑框1_坑道长度; the form's
    // box for it has another name.
    const PlaceholderBinding face_length{"编辑框1_坑道长度", {report::ValueSource::ControlText, "编辑框1_掌子面满足下循环施工长度", {}}, 5, countdown(8)};
    r.bindings = {
        bind_item("列表框1", 5), bind_item("组合框3", 5), bind_item("组合框2", 5), bind_item("组合框1", 5),
        bind("编辑框1_隧道开挖面积", 10), bind("编辑框1_风管长度", 10),

        bind("编辑框1_循环掘进进尺", 5, countdown(9)), bind("编辑框1_每m3岩石炸药单耗", 5),
        bind("编辑框1_风量备用系数", 5), bind("编辑框1_洞内同时工作的最多人数", 5),
        bind("编辑框1_每kg炸药折合的体积", 5), bind("编辑框1_爆破后的通风时间", 5),

        face_length, bind("编辑框1_压入风口至工作面的距离", 5), bind("编辑框1_洞内允许最小风速", 5),
        computed("计算值_内燃每KW风量", [] { return diesel_factor("编辑框1_洞内同时使用内燃每KW所需的风量"); }),
        bind("编辑框1_工作面允许瓦斯浓度", 5),
        bind("编辑框1_瓦斯绝对涌出量", 5), bind("编辑框1_送入风流中瓦斯浓度", 5),

        bind("编辑框1_瓦斯涌出不均衡系数", 5, countdown(7)), bind("编辑框1_风管直径", 5),
        bind("编辑框1_管道达西系数", 5), bind("编辑框1_空气密度", 5), bind("编辑框1_局部阻力系数", 5),
        bind("编辑框1_风机工作效率系数", 5), bind("编辑框1_百米平均漏风率", 5), bind("编辑框1_管道漏风系数", 5),
        bind("编辑框1_摩阻系数", 5), bind("编辑框2_风阻系数Rf", 5),

        bind("编辑框1_掌子面满足下循环施工长度", 5, countdown(6)), bind("编辑框1_爆破后炮烟的扩散长度", 5),
        bind("编辑框1_地区大气压", 5), bind("编辑框1_同时爆破的炸药量", 5), bind("编辑框2_洞内最多人数需风量", 5),
        bind("编辑框2_爆破排烟", 5), bind("编辑框2_按内燃机作业废气稀释", 5),

        bind("编辑框2_按洞内允许最小风速", 5, countdown(5)), bind("编辑框2_按瓦斯绝对涌出量计算", 5),
        bind("编辑框2_最大需风量Qh", 10), bind("编辑框2_沿程管道漏风耗损量Q漏", 5),
        bind("编辑框2_高海拔风量修正风量Q高", 10), bind("编辑框2_风机供风量Q供", 10), bind("编辑框2_管道阻力损失", 5),

        bind("编辑框2_局部阻力损失hx", 5, countdown(4)), bind("编辑框2_风机全压h机", 5),
        bind("编辑框2_风机计算功率", 5), bind("编辑框_洞内每人每分钟需新鲜空气", 5),
        bind("编辑框1_风量备用系数", 5),
        // Whether the calculation took the tunnel for a gas tunnel: the check
        // box's caption stays "隧道含瓦斯" either way.
        computed("选择框1_隧道含瓦斯",
                 [] { return std::string(last_calculation().gas_tunnel ? "隧道含瓦斯" : "隧道不含瓦斯"); }),

        computed("计算值_设备利用率", [] { return diesel_factor("编辑框2_设备利用率"); }, countdown(3)),
        bind("编辑框3_洞内同时使用内燃机作业总功率数", 5), bind("标签20", 5),
        computed("计算值_设备名称1", [] { return counted_row_name(0); }),
        computed("计算值_设备名称2", [] { return counted_row_name(1); }),

        computed("计算值_设备名称3", [] { return counted_row_name(2); }, countdown(2)),
        computed("计算值_设备名称4", [] { return counted_row_name(3); }),
        computed("计算值_设备功率1", [] { return counted_row(0, kDieselRows[0].power); }),
        computed("计算值_设备功率2", [] { return counted_row(1, kDieselRows[1].power); }),
        computed("计算值_设备功率3", [] { return counted_row(2, kDieselRows[2].power); }),

        computed("计算值_设备功率4", [] { return counted_row(3, kDieselRows[3].power); }, countdown(1)),
        computed("计算值_设备数量1", [] { return counted_row(0, kDieselRows[0].count); }),
        computed("计算值_设备数量2", [] { return counted_row(1, kDieselRows[1].count); }),
        computed("计算值_设备数量3", [] { return counted_row(2, kDieselRows[2].count); }),
        computed("计算值_设备数量4", [] { return counted_row(3, kDieselRows[3].count); }),
        // Without a diesel machine the plan says so instead of the diesel lines.
        computed("计算值_无内燃设备",
                 [] { return last_calculation().diesel() ? std::string() : std::string("洞内不使用内燃设备"); }),
        computed("计算值_内燃设计标准",
                 [] {
                     return last_calculation().diesel()
                                ? "使用内燃机械时，供风量按每千瓦不小于 " +
                                      text_of("编辑框1_洞内同时使用内燃每KW所需的风量") + " m³/min 计；"
                                : std::string("洞内不使用内燃机械，不计稀释内燃机废气所需风量；");
                 }),
        computed("计算值_内燃功率项", diesel_power_terms),
        // The pressed-in scheme: fumes within the allowed concentration at
        // once need no air, and the plan says why Q2 is 0.
        computed("计算值_排烟需风量",
                 [] { return last_calculation().fumes_within_limit() ? std::string() : text_of("编辑框2_爆破排烟"); }),
        report::bind_computed("计算值_X", fume_ratio, 2),
    };
    // The gas inputs go into the plan only when the calculation worked Q5
    // out from them; otherwise their lines are left out, and the plan says
    // the tunnel has no gas.
    for (const std::string gas : {"工作面允许瓦斯浓度", "瓦斯绝对涌出量", "送入风流中瓦斯浓度", "瓦斯涌出不均衡系数"})
        r.bindings.push_back(report::bind_computed(
            "计算值_" + gas,
            [box = "编辑框1_" + gas] {
                return last_calculation().gas_tunnel ? ui::control_text(ui::U(kForm, box)) : std::string();
            },
            5));
    r.bindings.push_back(report::bind_computed(
        "计算值_允许瓦斯浓度及含义", [] { return gas_concentration_meant("编辑框1_工作面允许瓦斯浓度"); }, 5));
    r.bindings.push_back(report::bind_computed(
        "计算值_送入瓦斯浓度及含义", [] { return gas_concentration_meant("编辑框1_送入风流中瓦斯浓度"); }, 5));
    r.bindings.push_back(report::bind_computed("计算值_需风量最大值", largest_demand, 5));
    r.bindings.push_back(report::bind_computed("计算值_需风量取整", to_whole_demand, 5));
    r.bindings.push_back(report::bind_computed(
        "计算值_不含瓦斯", [] { return last_calculation().gas_tunnel ? std::string() : std::string("隧道不含瓦斯"); }, 5));
    r.marks = {
        {report::Stage::Busy, countdown(10)},
        {report::Stage::WordStarted, StatusMark::status("  参数导出准备中，请稍候……")},
        {report::Stage::BindingsDone, countdown(0)},
    };
    r.success_message = "计算方案导出成功！";
    // The same results stand in every scheme's plan. Results worked out
    // from typed inputs alone: the sign says whether printing rounded them.
    // Results worked out from typed inputs alone: the sign says whether
    // printing rounded them.
    report::bind_signs(r, {
                              {"计算值_洞内最多人数需风量式", "编辑框2_洞内最多人数需风量"},
                              {"计算值_同时爆破的炸药量式", "编辑框1_同时爆破的炸药量"},
                              {"计算值_洞内同时使用内燃机作业总功率数式", "编辑框3_洞内同时使用内燃机作业总功率数"},
                              {"计算值_按内燃机作业废气稀释式", "编辑框2_按内燃机作业废气稀释"},
                              {"计算值_按洞内允许最小风速式", "编辑框2_按洞内允许最小风速"},
                              {"计算值_按瓦斯绝对涌出量计算式", "编辑框2_按瓦斯绝对涌出量计算"},
                              {"计算值_管道漏风系数式", "编辑框1_管道漏风系数"},
                              {"计算值_摩阻系数式", "编辑框1_摩阻系数"},
                              {"计算值_风阻系数Rf式", "编辑框2_风阻系数Rf"},
                          });
    // Lines that work with figures worked out before them substitute those
    // figures with the digits each needs, and are signed by what they print.
    const std::vector<WorkedLine> lines = worked_lines();
    const auto figures = std::make_shared<const Figures>(settled_figures(lines));
    std::vector<report::Substituted> substituted;
    for (const char* box : kSubstituted)
        substituted.push_back(report::substituted_box(kForm, box, 5, figures->figures.at(box)));
    substituted.push_back(charge_for_spread("计算值_电起爆炸药量", true, figures->figures.at(kCharge)));
    substituted.push_back(charge_for_spread("计算值_非电起爆炸药量", false, figures->figures.at(kCharge)));
    report::bind_substituted(r, std::move(substituted));
    std::vector<PlaceholderBinding> signs = {
        report::bind_sign("计算值_需风量最大值式", largest_printed_demand, largest_demand)};
    for (const WorkedLine& line : lines)
        signs.push_back(report::bind_sign(
            line.sign, [figures, redo = line.redo] { return redo(*figures); }, line.result,
            std::string(line.sign) == "计算值_扩散长度式" ? 2 : 1));
    r.bindings.insert(r.bindings.begin(), signs.begin(), signs.end());
    return r;
}

namespace {
void export_report(ui::EventArgs&) { report::RunReportExport(export_request()); }

void register_ventilation_export(ui::Runtime& rt) { rt.register_handler("VentilationExportReport", export_report); }
} // namespace

JSB_HANDLERS(register_ventilation_export)

} // namespace ventilation
