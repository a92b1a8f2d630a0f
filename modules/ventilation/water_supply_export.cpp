// The temporary water supply report: one template, the countdown stepping
// between groups of placeholders; its message boxes have no owner.
#include "app/registry.h"
#include "app/report/export.h"
#include "app/report/signs.h"
#include "modules/ventilation/water_supply.h"
#include "ui/cmd.h"
#include "ui/value.h"

#include <string>

namespace water_supply {

namespace {

std::string text_of(const char* box) { return ui::control_text(ui::U("WaterSupply", box)); }

// The daily use as printed: to the hundredth, rounded up (never below what
// the class was chosen by), but a figure below 1000 m3 that would round onto
// the boundary (999.9996 to 1000) is printed whole: "1000 m³，小于1000m3"
// would contradict itself.
std::string daily_use()
{
    const double daily = last_calculation().daily;
    const double hundredths = ui::round_places_up(daily, 2);
    return ui::number_to_text(ui::tol_lt(daily, 1000) && hundredths >= 1000 ? daily : hundredths);
}

// Whether a daily use falls in the class the calculation chose by its own.
bool same_class(double daily)
{
    const double chosen = last_calculation().daily;
    return ui::tol_lt(daily, 1000) == ui::tol_lt(chosen, 1000) && ui::tol_gt(daily, 2000) == ui::tol_gt(chosen, 2000);
}

// The volume formula is printed only where the source gives less than the
// demand; elsewhere its figures print nothing.
bool volume_formula() { return !last_calculation().daily_use.empty(); }

// Qs as the daily use was worked out from it, and the daily use as the
// volume was: with the significant figures the line needs to give its
// printed result at its printed digits and the class the calculation chose
// (1.416667, not 1.4167, where Qc is 40.24999: (1.4167 + 40.24999) × 24 is
// 1000.0006, the other class).
std::string domestic_water(int figures)
{
    return report::substituted_text(last_calculation().Qs, text_of("编辑框_生活用水量"), figures);
}
double daily_as_printed(int figures)
{
    return (ui::plain_number(domestic_water(figures)) + ui::plain_number(last_calculation().Qc)) * 24;
}
std::string daily_use_substituted(int figures)
{
    return report::substituted_text(last_calculation().daily, daily_use(), figures);
}
double volume_as_printed(int figures)
{
    return ui::plain_number(text_of("编辑框_调节系数")) * ui::plain_number(text_of("编辑框_贮水系数")) *
           ui::plain_number(daily_use_substituted(figures));
}

// The class the daily use lies in, as the report states it.
std::string daily_use_class()
{
    const Calculated& c = last_calculation();
    if (c.daily_use.empty()) return {};
    if (c.beyond_table) return "超出贮水系数表所列范围（不大于2000m³），按" + c.daily_use + "一档取值";
    return ui::tol_lt(c.daily, 1000) ? c.daily_use : "在" + c.daily_use + "之间";
}

report::ExportRequest export_request()
{
    using report::bind;
    using report::bind_item;
    using report::StatusMark;
    auto countdown = [](int n) { return StatusMark::countdown(n); };

    report::ExportRequest r;
    r.form = "WaterSupply";
    r.templates = {{report::Condition::always(), "templates/water_supply.docx", "隧道临时供水计算.doc"}};
    r.bindings = {
        bind("编辑框_洞内设备需要水压", 5, countdown(8)), bind("编辑框_配水点要求水头", 5),
        bind("编辑框_水头损失系数", 5, countdown(7)), bind("编辑框_管道内水头损失", 5),
        // The source's item text is replaced a second time; the template
        // holds it once, so the second row finds nothing left.
        bind_item("组合框_水源流量", 5, countdown(6)), bind_item("组合框_昼夜用水量", 5), bind_item("组合框_水源流量", 5),
        bind("编辑框_贮水系数", 5, countdown(5)), bind("编辑框_调节系数", 5),
        bind("编辑框_生产工人", 5, countdown(4)), bind("编辑框_用水系数生产工人", 5),
        bind("编辑框_非生产工人", 5, countdown(3)),
        bind("编辑框_用水系数非生产工人", 5, countdown(2)),
        bind("编辑框_生活用水量", 5, countdown(1)), bind("编辑框_生产用水量", 5), bind("编辑框_水池高差", 5),
        bind("编辑框_水泵扬程", 5), bind("编辑框_水池容积", 5),
        // The volume formula stands only where the calculation used it; a
        // spring-fed tank is sized by the rule of thumb instead.
        report::bind_computed("计算值_日用水量", [] { return volume_formula() ? daily_use() : std::string(); }),
        report::bind_computed("计算值_用水量档次", daily_use_class),
        report::bind_computed("计算值_自流供水", [] {
            return last_calculation().spring_fed
                       ? std::string("利用高山自流供水，且水源流量大于用水高峰流量，水池只需调节水量，容积取20~30m³。")
                       : std::string();
        }),
    };
    r.marks = {
        {report::Stage::Busy, countdown(10)},
        {report::Stage::WordStarted, StatusMark::status("  参数导出准备中，请稍候……")},
        {report::Stage::TemplateWritten, countdown(9)},
        {report::Stage::BindingsDone, countdown(0)},
    };
    r.success_message = "计算方案导出成功！";
    report::bind_signs(r, {
                              {"计算值_水池高差式", "编辑框_水池高差"},
                              {"计算值_生活用水量式", "编辑框_生活用水量"},
                              {"计算值_水泵扬程式", "编辑框_水泵扬程"},
                          });
    // The daily use is worked out from Qs as calculated, the volume from the
    // daily use as calculated: their lines substitute those figures with the
    // digits they need, and are signed by what they print.
    const int Qs_figures = report::enough_figures([](int figures) {
        return !volume_formula() || (report::line_gives(daily_as_printed(figures), last_calculation().daily, daily_use()) &&
                                     same_class(daily_as_printed(figures)));
    });
    const int daily_figures = report::enough_figures([](int figures) {
        return !volume_formula() || (same_class(ui::plain_number(daily_use_substituted(figures))) &&
                                     report::line_gives(volume_as_printed(figures),
                                                        ui::worked_figure(ui::U("WaterSupply", "编辑框_水池容积")),
                                                        text_of("编辑框_水池容积")));
    });
    const report::Substituted Qs = {"代入_编辑框_生活用水量", [] { return last_calculation().Qs; },
                                    [] { return volume_formula() ? text_of("编辑框_生活用水量") : std::string(); }, 1,
                                    Qs_figures};
    const report::Substituted daily = {"代入_日用水量", [] { return last_calculation().daily; },
                                       [] { return volume_formula() ? daily_use() : std::string(); }, 1, daily_figures};
    report::bind_substituted(r, {Qs, daily}, "计算值_代入说明");
    r.bindings.insert(r.bindings.begin(),
                      {report::bind_sign("计算值_日用水量式", [Qs_figures] { return daily_as_printed(Qs_figures); }, daily_use),
                       report::bind_sign("计算值_水池容积式", [daily_figures] { return volume_as_printed(daily_figures); },
                                         [] { return text_of("编辑框_水池容积"); })});
    return r;
}

void export_report(ui::EventArgs&) { report::RunReportExport(export_request()); }

void register_water_supply_export(ui::Runtime& rt) { rt.register_handler("WaterSupplyExportReport", export_report); }

} // namespace

JSB_HANDLERS(register_water_supply_export)

} // namespace water_supply
