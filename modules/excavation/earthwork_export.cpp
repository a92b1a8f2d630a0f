// The two earthwork reports: every input, the substituted formula and the
// conclusion, the countdown stepping from 8 before the first input down to 0
// before the progress. Cohesion, load and the formula's value are the
// figures the calculation took and found. Where there is no height, the
// report says why in the words of the status line, and gives no figure for
// it, as the result box gives none.
#include "modules/excavation/earthwork.h"

#include "app/registry.h"
#include "app/report/signs.h"
#include "ui/cmd.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace earthwork {

using report::Stage;
using report::StatusMark;

namespace {

// A placeholder the calculation fills: an input as the formula took it, or
// what it found.
struct Figure {
    const char* placeholder;
    std::function<std::string()> value;
};

std::string number(double x) { return ui::number_to_text(x); }

// The substituted formula's value: the height when there is one; nothing
// otherwise, which leaves the substitution out.
std::string formula_value(const Outcome& o) { return o.kind == Outcome::Height ? number(o.height) : std::string(); }

// The slope's factored strength as its lines print it, and the height as
// the substituted formula gives it from them: each to six significant
// figures, or more where six would not give the height at its printed
// centimetre.
struct SlopeLine {
    std::string cohesion_d, phi_d;
    double redone = NAN;
};
SlopeLine slope_line()
{
    const Outcome& o = slope_outcome();
    SlopeLine line;
    for (int figures = 6; figures <= 17; ++figures) {
        line.cohesion_d = ui::number_to_text_digits(o.cohesion_d, figures);
        line.phi_d = ui::number_to_text_digits(o.phi_d, figures);
        if (o.kind != Outcome::Height) break;
        line.redone = slope_height(ui::plain_number(line.cohesion_d), ui::plain_number(line.phi_d), o.theta, o.gamma);
        if (ui::round_places_down(line.redone, 2) == o.height) break;
    }
    return line;
}

// A sign before a worked result: the figure the line's arithmetic gives
// from what it prints, and the printed result.
struct Sign {
    const char* placeholder;
    std::function<double()> redone;
    std::function<std::string()> printed;
};

// `marked` in report order (the inputs, then the formula's value); countdown
// 8 stands before the first, one step less before each next, so that it
// reaches 3 and shows 2 as the document is saved. The conclusion and the
// slope's factored strength come without a countdown step.
report::ExportRequest request(const char* form, const char* template_path, const char* file_name,
                              const std::vector<Figure>& marked, const std::vector<Figure>& found,
                              const std::vector<Sign>& signs)
{
    report::ExportRequest r;
    r.form = form;
    r.templates = {{report::Condition::always(), template_path, file_name}};
    // The signs first: a sign's placeholder begins with its result's.
    for (const Sign& s : signs) r.bindings.push_back(report::bind_sign(s.placeholder, s.redone, s.printed));
    int n = 8;
    for (const Figure& f : marked) {
        report::PlaceholderBinding b = report::bind_computed(f.placeholder, f.value, 5);
        b.mark_before = StatusMark::countdown(n--);
        r.bindings.push_back(std::move(b));
    }
    for (const Figure& f : found) r.bindings.push_back(report::bind_computed(f.placeholder, f.value, 5));
    r.marks = {
        {Stage::Busy, StatusMark::countdown(10)},
        {Stage::WordStarted, StatusMark::status("  参数导出准备中，请稍候……")},
        {Stage::TemplateWritten, StatusMark::countdown(9)},
    };
    for (; n >= 2; --n) r.marks.push_back({Stage::BindingsDone, StatusMark::countdown(n)});
    r.marks.push_back({Stage::Saved, StatusMark::countdown(1)});
    r.marks.push_back({Stage::WordClosed, StatusMark::countdown(0)});
    r.success_message = "计算方案导出成功！";
    return r;
}

std::string slope_conclusion()
{
    const Outcome& o = slope_outcome();
    switch (o.kind) {
    case Outcome::Height:
        return "按上述参数，取安全系数 K = " + number(o.K) + "，该土方放坡开挖边坡允许的最大安全高度为 " +
               number(o.height) +
               " m。实际开挖高度不应大于此值；超过时应放缓边坡、分级放坡或采取支护措施，并加强边坡监测。";
    case Outcome::CannotStand:
        return slope_reason(o) + "，本计算不给出边坡允许最大高度。应放缓边坡至坡度角不大于折减后的内摩擦角，或采取支护措施。";
    case Outcome::NoLimit:
        return slope_reason(o) + "。边坡的坡度角 θ = " + number(o.theta) + "° 不大于按安全系数折减后的内摩擦角 ψd = " +
               slope_line().phi_d +
               "°，不存在通过坡脚、倾角为 (θ + ψd)/2 的危险滑动面，上式不适用，本计算不给出边坡允许最大高度。"
               "实际开挖仍应按圆弧滑动法等方法验算边坡的整体稳定。";
    case Outcome::None:
        break;
    }
    return {};
}

std::string vertical_cut_conclusion()
{
    const Outcome& o = vertical_cut_outcome();
    switch (o.kind) {
    case Outcome::Height:
        return "按上述参数计算，该基坑无支撑垂直开挖的允许最大高度为 " + number(o.height) +
               " m。实际开挖深度不应大于此值；超过时应放坡开挖或设置支撑，坑顶堆载不得超过计算所取的均布荷载。";
    case Outcome::CannotStand:
        return vertical_cut_reason(o) + "，本计算不给出允许最大高度。开挖时应放坡或设置支撑。";
    case Outcome::NoLimit: case Outcome::None:
        break;
    }
    return {};
}

} // namespace

report::ExportRequest slope_export_request()
{
    return request(kSlopeForm, "templates/earth_slope.docx", "土方放坡开挖允许最大安全高度计算书.doc",
                   {{"计算值_土的重度", [] { return number(slope_outcome().gamma); }},
                    {"计算值_土的摩擦角", [] { return number(slope_outcome().phi); }},
                    {"计算值_土的粘聚力", [] { return number(slope_outcome().cohesion); }},
                    {"计算值_边坡坡度角", [] { return number(slope_outcome().theta); }},
                    {"计算值_安全系数", [] { return number(slope_outcome().K); }},
                    {"计算值_计算高度", [] { return formula_value(slope_outcome()); }}},
                   {{"计算值_折减粘聚力", [] { return slope_line().cohesion_d; }},
                    {"计算值_折减摩擦角", [] { return slope_line().phi_d; }},
                    {"计算值_结论", slope_conclusion}},
                   {{"计算值_折减粘聚力式", [] { return slope_outcome().cohesion_d; }, [] { return slope_line().cohesion_d; }},
                    {"计算值_折减摩擦角式", [] { return slope_outcome().phi_d; }, [] { return slope_line().phi_d; }},
                    {"计算值_计算高度式", [] { return slope_line().redone; }, [] { return formula_value(slope_outcome()); }}});
}

report::ExportRequest vertical_cut_export_request()
{
    return request(kVerticalForm, "templates/earth_vertical_cut.docx", "土方无支撑垂直开挖高度安全计算.doc",
                   {{"计算值_土的重度", [] { return number(vertical_cut_outcome().gamma); }},
                    {"计算值_土的摩擦角", [] { return number(vertical_cut_outcome().phi); }},
                    {"计算值_土的粘聚力", [] { return number(vertical_cut_outcome().cohesion); }},
                    {"计算值_均布荷载", [] { return number(vertical_cut_outcome().load); }},
                    {"计算值_安全系数", [] { return number(vertical_cut_outcome().K); }},
                    {"计算值_计算高度", [] { return formula_value(vertical_cut_outcome()); }}},
                   {{"计算值_结论", vertical_cut_conclusion}},
                   // (the line substitutes the inputs: the worked figure is its own)
                   {{"计算值_计算高度式", [] { return vertical_cut_outcome().worked; },
                     [] { return formula_value(vertical_cut_outcome()); }}});
}

namespace {

void register_earthwork_export(ui::Runtime& rt)
{
    rt.register_handler("EarthSlopeExportReport", [](ui::EventArgs&) { report::RunReportExport(slope_export_request()); });
    rt.register_handler("VerticalCutExportReport",
                        [](ui::EventArgs&) { report::RunReportExport(vertical_cut_export_request()); });
}

} // namespace

JSB_HANDLERS(register_earthwork_export)

} // namespace earthwork
