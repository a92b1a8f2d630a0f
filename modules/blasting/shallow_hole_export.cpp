// The shallow-hole report: the loosening or the throw template by the
// blasting type, with the countdown stepping between groups of placeholders.
#include "modules/blasting/shallow_hole.h"

#include "app/registry.h"
#include "app/report/signs.h"
#include "ui/cmd.h"
#include "ui/value.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace shallow_hole {

using report::bind;
using report::bind_item;
using report::Stage;
using report::StatusMark;

namespace {

std::string figure_if_made(double x) { return loading_check().made ? ui::number_to_text(x) : std::string(); }

std::string shown(const char* box) { return ui::control_text(ui::U(kForm, box)); }

std::string loading_intro()
{
    const LoadingCheck& c = loading_check();
    if (!c.made) return {};
    return "炮孔直径 d = " + ui::number_to_text(c.diameter) + " mm，所选炸药（" + ui::current_item_text(ui::U(kForm, "组合框7")) +
           "）的装药密度取其常用药卷（装药）密度的下限 Δ = " + ui::number_to_text(c.density) + " kg/m³，每米炮孔可装药量：";
}

std::string loading_verdict()
{
    const LoadingCheck& c = loading_check();
    if (!c.made) return {};
    const std::string filled = "装药长度加堵塞长度 " + filled_length_text(c) + " m";
    const std::string depth = "钻孔深度 h = " + shown("编辑框2_钻孔深度h") + " m";
    if (c.fits) return filled + " 不大于" + depth + "，每孔装药量可以装入炮孔。";
    return filled + " 大于" + depth + "：每孔装药 " + shown("编辑框2_每个炮孔爆破用药量") + " kg 在 " +
           ui::number_to_text(c.diameter) +
           " mm 炮孔中扣除堵塞长度后装不下，不能按此装药；应加大炮孔直径或减小孔网参数（炮眼间距、排距）后重新计算。";
}

std::string loading_conclusion()
{
    const LoadingCheck& c = loading_check();
    const std::string Q = shown("编辑框2_每个炮孔爆破用药量");
    if (!c.made) return "每个炮孔装药 " + Q + " kg，未作装药校核";
    if (c.fits) return "每个炮孔装药 " + Q + " kg，装药长度加堵塞长度不大于钻孔深度，装药后按炮孔堵塞要求堵塞密实";
    return "每个炮孔需装药 " + Q + " kg，但在 " + ui::number_to_text(c.diameter) +
           " mm 炮孔中扣除堵塞长度后装不下（见装药校核），不能按此装药，应调整炮孔直径或孔网参数后重新计算";
}

} // namespace

report::ExportRequest export_request()
{
    auto countdown = [](int n) { return StatusMark::countdown(n); };
    report::ExportRequest r;
    r.form = kForm;
    r.messages_owned = true;
    r.templates = {
        {report::Condition::item_text_is("组合框5", "松动爆破"), "templates/shallow_hole_loosening.docx",
         "露天台阶浅孔爆破计算书松动爆破.doc"},
        {report::Condition::otherwise(), "templates/shallow_hole_throw.docx", "露天台阶浅孔爆破计算书抛掷爆破.doc"},
    };
    // A factor's name begins with the name of the result built from it, so
    // the factor is replaced first.
    r.bindings = {
        bind_item("组合框1", 5),
        bind_item("组合框5", 5),
        bind_item("组合框3", 5),
        bind_item("组合框4", 5, countdown(7)),
        bind_item("组合框7", 5),
        bind_item("组合框6", 5),
        bind("编辑框2_阶梯高度", 5, countdown(6)),
        bind("编辑框1_钻孔深度系数", 5),
        bind("编辑框2_最小抵抗线系数", 5),
        bind("编辑框2_炮眼间距系数", 5, countdown(5)),
        bind("编辑框2_炮眼排距系数", 5),
        bind("编辑框2_换算系数e", 5),
        bind("编辑框2_自由面系数", 5, countdown(4)),
        bind("编辑框2_炸药单位消耗量", 5),
        bind("编辑框2_炮孔堵塞系数d", 5),
        bind("编辑框2_钻孔深度h", 5, countdown(3)),
        bind("编辑框2_最小抵抗线", 8),
        bind("编辑框2_炮眼间距", 5, countdown(2)),
        bind("编辑框2_炮眼排距b", 5),
        bind("编辑框2_每个炮孔爆破用药量", 5, countdown(1)),
    };
    // The loading check, and what the report concludes from it.
    const std::vector<std::pair<const char*, std::function<std::string()>>> loading = {
        {"计算值_装药校核说明", [] { return loading_intro(); }},
        {"计算值_孔径", [] { return figure_if_made(loading_check().diameter); }},
        {"计算值_装药密度", [] { return figure_if_made(loading_check().density); }},
        {"计算值_每米装药量", [] { return loading_check().made ? per_metre_text(loading_check()) : std::string(); }},
        {"计算值_装药长度", [] { return loading_check().made ? charge_length_text(loading_check()) : std::string(); }},
        {"计算值_装填长度", [] { return loading_check().made ? filled_length_text(loading_check()) : std::string(); }},
        {"计算值_装药校核结论", [] { return loading_verdict(); }},
        {"计算值_装药结论", [] { return loading_conclusion(); }},
    };
    for (const auto& [placeholder, text] : loading) r.bindings.push_back(report::bind_computed(placeholder, text));
    // The check works with the charge, what a metre holds and the charge
    // length as worked out; its lines substitute them, and each sign
    // follows what its line prints.
    report::Substituted charge = report::substituted_box(kForm, "编辑框2_每个炮孔爆破用药量");
    report::Substituted per_metre = {"代入_每米装药量", [] { return loading_check().per_metre; },
                                     [] { return per_metre_text(loading_check()); }};
    report::Substituted length = {"代入_装药长度", [] { return loading_check().charge_length; },
                                  [] { return charge_length_text(loading_check()); }};
    // Each listed to the figures its line needs to give its printed result.
    charge.figures_when_filled = per_metre.figures_when_filled = report::figures_for(
        {{[charge, per_metre](int f) { return report::listed(charge, f) / report::listed(per_metre, f); },
          [] { return loading_check().charge_length; }, [] { return charge_length_text(loading_check()); }}});
    length.figures_when_filled = report::figures_for(
        {{[length](int f) {
              return report::listed(length, f) + ui::read_number(ui::U(kForm, "编辑框2_最小抵抗线"));
          },
          [] { return loading_check().charge_length + loading_check().stemming; },
          [] { return filled_length_text(loading_check()); }}});
    report::bind_substituted(r, {charge, per_metre, length});
    report::bind_line_sign(r, "计算值_ql式", [] { return loading_check().per_metre; },
                           [] { return per_metre_text(loading_check()); }, {});
    report::bind_line_sign(r, "计算值_l1式", [] { return loading_check().charge_length; },
                           [] { return charge_length_text(loading_check()); }, {charge, per_metre});
    report::bind_line_sign(
        r, "计算值_装填式", [] { return loading_check().charge_length + loading_check().stemming; },
        [] { return filled_length_text(loading_check()); }, {length});
    // The sign before each result: "=", or "≈" where rounding changed it.
    report::bind_signs(r, {
                             {"计算值_h式", "编辑框2_钻孔深度h"},
                             {"计算值_W式", "编辑框2_最小抵抗线"},
                             {"计算值_a式", "编辑框2_炮眼间距"},
                             {"计算值_b式", "编辑框2_炮眼排距b"},
                             {"计算值_Q式", "编辑框2_每个炮孔爆破用药量"},
                         });
    r.marks = {
        {Stage::Busy, countdown(10)},
        {Stage::WordStarted, StatusMark::status("  参数导出准备中，请稍候……")},
        {Stage::TemplateWritten, countdown(9)},
        {Stage::DocumentOpened, countdown(8)},
        {Stage::BindingsDone, countdown(0)},
    };
    r.success_message = "计算书导出成功！";
    return r;
}

namespace {
void export_report(ui::EventArgs&) { report::RunReportExport(export_request()); }

void register_shallow_hole_export(ui::Runtime& rt) { rt.register_handler("ShallowHoleExportReport", export_report); }
} // namespace

JSB_HANDLERS(register_shallow_hole_export)

} // namespace shallow_hole
