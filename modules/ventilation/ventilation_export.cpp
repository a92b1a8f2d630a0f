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
#include <optional>
#include <string>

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

// The leakage factor in the formula of the leak, which is worked out from P
// unrounded: to five decimals where the box's three have rounded it, so that
// 1.18543 × 222 − 222 gives the 41.17 printed (1.185 would give 41.07).
std::string leak_factor_in_formula()
{
    const ui::Ref P = ui::U(kForm, "编辑框1_管道漏风系数");
    const std::string shown = ui::control_text(P);
    if (std::string(report::result_sign(ui::worked_figure(P), shown)) == "=") return shown;
    return ui::number_to_text(ui::round_places(ui::worked_figure(P), 5));
}

// The fume demand's formula redone from the figures the plan prints.
double printed_fume_demand()
{
    FumeFigures f;
    f.A = printed("编辑框1_同时爆破的炸药量");
    f.L_spread = printed("编辑框1_爆破后炮烟的扩散长度");
    f.S = printed("编辑框1_隧道开挖面积");
    f.b = printed("编辑框1_每kg炸药折合的体积");
    f.t = printed("编辑框1_爆破后的通风时间");
    f.L_inlet = printed("编辑框1_压入风口至工作面的距离");
    return fume_formula(ui::current_item_text(ui::U(kForm, "列表框1")), f);
}

// The sign before a result whose formula reads figures the calculation
// worked out: later steps use them unrounded, so the sign says whether the
// arithmetic of the figures printed in the plan gives the printed result
// ("=") or not ("≈").
PlaceholderBinding chain_sign(const char* placeholder, const char* result, std::function<double()> arithmetic)
{
    return report::bind_sign(placeholder, std::move(arithmetic), [result] { return text_of(result); });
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
        bind("编辑框1_风量备用系数", 5), bind("选择框1_隧道含瓦斯", 5), // the check box's caption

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
        computed("计算值_X", fume_ratio),
        computed("计算值_漏风系数", leak_factor_in_formula),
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
    report::bind_signs(r, {
                              {"计算值_洞内最多人数需风量式", "编辑框2_洞内最多人数需风量"},
                              {"计算值_同时爆破的炸药量式", "编辑框1_同时爆破的炸药量"},
                              {"计算值_洞内同时使用内燃机作业总功率数式", "编辑框3_洞内同时使用内燃机作业总功率数"},
                              {"计算值_按内燃机作业废气稀释式", "编辑框2_按内燃机作业废气稀释"},
                              {"计算值_按洞内允许最小风速式", "编辑框2_按洞内允许最小风速"},
                              {"计算值_按瓦斯绝对涌出量计算式", "编辑框2_按瓦斯绝对涌出量计算"},
                              {"计算值_管道漏风系数式", "编辑框1_管道漏风系数"},
                              {"计算值_摩阻系数式", "编辑框1_摩阻系数"},
                          });
    // Results worked out from other results, each with its formula as the
    // plan prints it. They too are filled before every other placeholder.
    auto p = [](const char* box) { return printed(box); };
    const char* const Qh = "编辑框2_最大需风量Qh";
    const char* const Q_leak = "编辑框2_沿程管道漏风耗损量Q漏";
    const char* const Q_alt = "编辑框2_高海拔风量修正风量Q高";
    const char* const Qj = "编辑框2_风机供风量Q供";
    const char* const hf = "编辑框2_管道阻力损失";
    const char* const hx = "编辑框2_局部阻力损失hx";
    const char* const h_fan = "编辑框2_风机全压h机";
    const PlaceholderBinding chains[] = {
        report::bind_sign("计算值_需风量最大值式", largest_printed_demand, largest_demand),
        chain_sign("计算值_爆破排烟式", "编辑框2_爆破排烟", printed_fume_demand),
        chain_sign("计算值_排烟需风量式", "编辑框2_爆破排烟", printed_fume_demand), // the forced scheme's
        chain_sign("计算值_沿程管道漏风耗损量Q漏式", Q_leak,
                   [=] { return ui::plain_number(leak_factor_in_formula()) * p(Qh) - p(Qh); }),
        chain_sign("计算值_高海拔风量修正风量Q高式", Q_alt,
                   [=] { return (p(Qh) + p(Q_leak)) * (100 / p("编辑框1_地区大气压")) - p(Qh) - p(Q_leak); }),
        chain_sign("计算值_风机供风量Q供式", Qj, [=] { return p(Qh) + p(Q_leak) + p(Q_alt); }),
        chain_sign("计算值_风阻系数Rf式", "编辑框2_风阻系数Rf",
                   [=] { return 6.5 * p("编辑框1_摩阻系数") * p("编辑框1_风管长度") / std::pow(p("编辑框1_风管直径"), 5); }),
        chain_sign("计算值_管道阻力损失式", hf, [=] { return p("编辑框2_风阻系数Rf") * (p(Qh) / 60) * (p(Qj) / 60); }),
        chain_sign("计算值_局部阻力损失hx式", hx, [=] { return p("编辑框1_局部阻力系数") * p(hf); }),
        chain_sign("计算值_风机全压h机式", h_fan, [=] { return p(hf) + p(hx); }),
        chain_sign("计算值_风机计算功率式", "编辑框2_风机计算功率", [=] {
            return p(Qj) * p(h_fan) * p("编辑框1_风量备用系数") / (60 * p("编辑框1_风机工作效率系数") * 1000);
        }),
    };
    r.bindings.insert(r.bindings.begin(), std::begin(chains), std::end(chains));
    return r;
}

namespace {
void export_report(ui::EventArgs&) { report::RunReportExport(export_request()); }

void register_ventilation_export(ui::Runtime& rt) { rt.register_handler("VentilationExportReport", export_report); }
} // namespace

JSB_HANDLERS(register_ventilation_export)

} // namespace ventilation
