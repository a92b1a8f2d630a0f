// The flyrock and toxic-gas report: eleven placeholders, five passes each,
// and what the calculation worked out that no box shows.
#include "modules/blasting/flyrock.h"

#include "app/report/signs.h"

#include "ui/cmd.h"
#include "ui/value.h"

namespace flyrock {

namespace {

// Rf0 as the wind's step works with it: as printed where that is the
// figure worked out, else to six significant digits.
std::string rf0_substituted() { return report::substituted_text(worked().rf0_worked, ui::number_to_text(worked().rf0)); }

// Who must leave, and how far: the distance for the direction chosen, and
// for people downwind the distance downwind.
std::string fumes_conclusion()
{
    const std::string rg = ui::control_text(ui::U(kForm, "编辑框1_爆破毒气的安全距离"));
    if (worked().downwind)
        return "处于下风方向时爆破毒气的安全距离为 " + rg + " m，在此范围内下风方向的人员应撤离";
    return "不在下风方向时爆破毒气的安全距离为 " + rg + " m，在此范围内的人员应撤离；处于下风方向的人员按下风方向的安全距离 " +
           ui::number_to_text(worked().rg_downwind) + " m 撤离";
}

} // namespace

report::ExportRequest export_request()
{
    using report::bind;
    using report::bind_item;
    using report::Stage;
    using report::StatusMark;
    auto countdown = [](int n) { return StatusMark::countdown(n); };

    report::ExportRequest r;
    r.form = kForm;
    r.templates = {{report::Condition::always(), "templates/flyrock.docx", "爆破飞石安全距离计算.doc"}};
    r.bindings = {
        bind_item("组合框5", 5),
        bind_item("组合框1", 5, countdown(7)),
        bind("编辑框1_安全规程最小安全距离", 5, countdown(6)),
        bind("编辑框1_安全系数", 5),
        bind("编辑框1_最大药包的最小抵抗线", 5),
        bind("编辑框1_最大药包的爆破作用指数", 5, countdown(5)),
        // Rf before the wind and the wind's quarter where it applies, as the
        // calculation worked them out; the general method has no regulation
        // distance, and the report says so in words.
        report::bind_computed("计算值_Rf0", [] { return ui::number_to_text(worked().rf0); }),
        report::bind_computed("计算值_等号Rf0", [] { return worked().rf0_sign; }),
        report::bind_computed("计算值_风力增大",
                              [] {
                                  return worked().windy ? "1.25×" + rf0_substituted() + " " + worked().rf_sign + " "
                                                        : std::string();
                              }),
        report::bind_computed("计算值_代入说明",
                              [] {
                                  return worked().windy && rf0_substituted() != ui::number_to_text(worked().rf0)
                                             ? std::string(report::k_substitution_note)
                                             : std::string();
                              }),
        report::bind_computed("计算值_无规程距离",
                              [] {
                                  return worked().general
                                             ? std::string("现行爆破安全规程对一般爆破未规定个别飞石的最小安全距离，个别飞石的安全距离按计算确定。")
                                             : std::string();
                              }),
        report::bind_computed("计算值_一般爆破",
                              [] { return worked().general ? std::string("一般爆破无规程规定的最小安全距离，") : std::string(); }),
        report::bind_computed("计算值_等号Rg", [] { return worked().rg_sign; }),
        // The fumes' distance for the direction chosen, and where that is
        // not downwind, the distance downwind people keep.
        report::bind_computed("计算值_下风说明",
                              [] {
                                  if (worked().downwind) return std::string();
                                  return "处于下风方向时扩散系数乘2，取 2×" + ui::number_to_text(worked().kg_downwind / 2) + " = " +
                                         ui::number_to_text(worked().kg_downwind) + "，下风方向的安全距离为：";
                              }),
        report::bind_computed("计算值_下风Kg",
                              [] { return worked().downwind ? std::string() : ui::number_to_text(worked().kg_downwind); }),
        report::bind_computed("计算值_下风等号", [] { return worked().rg_downwind_sign; }),
        report::bind_computed("计算值_下风Rg",
                              [] { return worked().downwind ? std::string() : ui::number_to_text(worked().rg_downwind); }),
        report::bind_computed("计算值_毒气结论", [] { return fumes_conclusion(); }),
        bind("编辑框1_个别飞石飞散的安全距离", 5, countdown(4)),
        bind("编辑框1_与规程要求对比后结论", 5, countdown(3)),
        bind("编辑框1_爆破总炸药量", 5, countdown(2)),
        bind("编辑框1_扩散系数", 5, countdown(1)),
        bind("编辑框1_爆破毒气的安全距离", 5),
    };
    r.marks = {
        {Stage::Busy, countdown(10)},
        {Stage::WordStarted, StatusMark::status("  参数导出准备中，请稍候……")},
        {Stage::TemplateWritten, countdown(9)},
        {Stage::DocumentOpened, countdown(8)},
        {Stage::BindingsDone, countdown(0)},
    };
    r.success_message = "计算方案导出成功！";
    return r;
}

} // namespace flyrock
