// The trestle bridge report: 85 placeholders in ten groups, the countdown
// stepping after each group.
#include "app/report/signs.h"
#include "modules/equipment/trestle.h"
#include "ui/value.h"

#include "app/registry.h"
#include "ui/cmd.h"

#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <string>
#include <vector>

namespace trestle {

using report::bind;
using report::bind_item;
using report::Stage;
using report::StatusMark;

namespace {

// A figure of a vehicle row as the report's table states it: a row's "-"
// (a tracked vehicle has no tyres; a kind without a figure) reads "无".
report::PlaceholderBinding row_figure(const std::string& control)
{
    const std::string placeholder = "计算值_" + control.substr(std::string("编辑框1_").size());
    return report::bind_computed(placeholder, [control] {
        const std::string t = ui::control_text(ui::U(kForm, control));
        return std::isnan(ui::number_in_domain(t, ui::Domain::Any)) ? std::string("无") : t;
    });
}

// The number a vehicle row shows: its place among the rows the report keeps.
report::PlaceholderBinding row_number(int row)
{
    return report::bind_computed("计算值_序号" + std::to_string(row), [row] {
        int shown = 0;
        for (int r = 1; r <= row; ++r)
            if (!std::isnan(ui::number_in_domain(ui::control_text(ui::U(kForm, "编辑框1_重载重量" + std::to_string(r))),
                                                 ui::Domain::Any)))
                ++shown;
        return std::to_string(shown);
    });
}

// The section the report names: the chosen one, or, once a figure of its
// own was typed into Sx, Ix/Sx or the web, the chosen one as the user's own.
report::PlaceholderBinding section_name()
{
    return report::bind_computed("列表框1", [] {
        const std::string listed = ui::current_item_text(ui::U(kForm, "列表框1"));
        return section_as_listed() ? listed : listed + "（自定义截面参数）";
    }, 10);
}

// The figures a worked line of the report prints that no box shows: the
// support reaction and the deflection each wheel gives, printed as the
// boxes print such figures (rounded up to 2 places), with the figure worked
// out behind them.
double kept_worked(const std::string& name)
{
    if (name == "计算值_RA") return kept_reaction_worked();
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i)
            if (name == std::string(k ? "计算值_前f" : "计算值_后f") + char('1' + i)) return kept_wheel_deflection(k == 1, i);
    return ui::worked_figure(ui::U(kForm, name));
}
std::string printed(const std::string& name)
{
    if (name.starts_with("计算值_")) return ui::number_to_text(ui::round_places_up(kept_worked(name), 2));
    return ui::control_text(ui::U(kForm, name));
}

// What a line prints for an earlier figure it works with: as worked out
// where its printed figure was rounded, to as many significant figures as
// the lines that read it need to give their printed results (six at
// least), settled once the report is filled.
int figures_of(const std::string& name);
std::vector<std::string>* g_reading = nullptr; // the figures a line being redone reads
std::string substituted(const std::string& name)
{
    if (g_reading) g_reading->push_back(name);
    return report::substituted_text(kept_worked(name), printed(name), figures_of(name));
}
report::Substituted substitute(const std::string& name, int repeat)
{
    return {"代入_" + name, [name] { return kept_worked(name); }, [name] { return printed(name); }, repeat,
            report::kFewestFigures, [name] { return figures_of(name); }};
}

// A figure as the line that works with it prints it, read as its reader
// reads it.
double fig(const std::string& name) { return ui::plain_number(substituted(name)); }

// A worked line of the report: its sign placeholder, the figure it
// results in, and its arithmetic redone from the figures it prints.
struct ChainLine {
    std::string placeholder;
    std::string result;
    std::function<double()> redone;
};
ChainLine chain_sign(std::string placeholder, std::string result, std::function<double()> redone)
{
    return {std::move(placeholder), std::move(result), std::move(redone)};
}
// The sign before its result: "=" when the line, redone from the figures it
// prints, comes to the printed result; "≈" when that result is rounded.
report::PlaceholderBinding bind_chain_sign(const ChainLine& line)
{
    return report::bind_computed(line.placeholder, [result = line.result, redone = line.redone] {
        return std::string(report::result_sign(redone(), printed(result)));
    });
}
// The lines of the report being filled, and the figures their substituted
// operands are listed to: six, and one more for every operand of a line
// that does not yet give its printed result at its printed digits, until
// every line does.
std::vector<ChainLine> g_lines;
std::map<std::string, int> g_figures;
bool g_settled = false;
void settle_figures()
{
    g_settled = true;
    g_figures.clear();
    for (bool raised = true; raised;) {
        raised = false;
        for (const ChainLine& line : g_lines) {
            std::vector<std::string> read;
            g_reading = &read;
            const double redone = line.redone();
            g_reading = nullptr;
            if (report::line_gives(redone, kept_worked(line.result), printed(line.result))) continue;
            for (const std::string& name : read) {
                int& figures = g_figures.try_emplace(name, report::kFewestFigures).first->second;
                if (figures < report::kMostFigures) {
                    ++figures;
                    raised = true;
                }
            }
        }
    }
}
int figures_of(const std::string& name)
{
    if (!g_settled) settle_figures();
    const auto it = g_figures.find(name);
    return it == g_figures.end() ? report::kFewestFigures : it->second;
}

// The places of the three wheels from support A in the two deflection
// placings: the first rear wheel at mid-span, and the front wheel at
// mid-span with the rear wheels behind it.
double wheel_place(bool front, int wheel)
{
    const double L = ui::plain_number(printed("编辑框1_栈桥净跨"));
    const double b = ui::plain_number(printed("编辑框1_b0")), c = ui::plain_number(printed("编辑框1_c0"));
    const double first = front ? L / 2 : L / 2 - b;
    return first + (wheel >= 1 ? b : 0) + (wheel >= 2 ? c : 0);
}
double wheel_distance(bool front, int wheel)
{
    return nearer_support_distance(wheel_place(front, wheel), ui::plain_number(printed("编辑框1_栈桥净跨")));
}

// The figures a verdict row sets side by side, as they read the way the
// verdict goes: the printed ones, unless rounding them (a deflection up,
// its limit down) turns the comparison the other way; then both as worked
// out, with as many digits as that takes.
std::pair<std::string, std::string> compared(const char* value, const char* limit, const char* verdict)
{
    const std::string vp = printed(value), lp = printed(limit);
    const bool pass = ui::control_text(ui::U(kForm, verdict)) == kPass;
    const auto reads = [pass](const std::string& v, const std::string& l) {
        return ui::tol_le(ui::plain_number(v), ui::plain_number(l)) == pass;
    };
    if (reads(vp, lp)) return {vp, lp};
    const double v = kept_worked(value), l = kept_worked(limit);
    for (int figures = 6; figures <= 17; ++figures) {
        std::string vt = report::substituted_text(v, vp, figures), lt = report::substituted_text(l, lp, figures);
        if (reads(vt, lt)) return {vt, lt};
    }
    return {vp, lp};
}
std::vector<report::PlaceholderBinding> verdict_row(const char* row, const char* value, const char* limit, const char* verdict)
{
    return {report::bind_computed(std::string("计算值_比较值") + row, [=] { return compared(value, limit, verdict).first; }),
            report::bind_computed(std::string("计算值_比较限") + row, [=] { return compared(value, limit, verdict).second; })};
}

} // namespace

report::ExportRequest export_request()
{
    report::ExportRequest r;
    r.form = kForm;
    r.templates = {{report::Condition::always(), "templates/trestle.docx", "隧道仰拱栈桥计算.doc"}};

    // Each group's rows in order; the first row of groups 2 to 10 shows the
    // countdown step that follows the group before it.
    const std::vector<std::vector<report::PlaceholderBinding>> groups = {
        // The vehicle rows: a row without a loaded weight describes no
        // vehicle and is left out (its line in the template is optional);
        // the other figures of a row say "无" where the row has none.
        {bind_item("组合框1", 5), bind_item("组合框2", 5), bind_item("组合框3", 5), bind_item("组合框4", 5),
         bind_item("组合框5", 5), row_figure("编辑框1_空载重量1"), row_figure("编辑框1_空载重量2")},
        {row_figure("编辑框1_空载重量3"), row_figure("编辑框1_空载重量4"), row_figure("编辑框1_空载重量5"),
         bind("编辑框1_重载重量1"), bind("编辑框1_重载重量2"), bind("编辑框1_重载重量3"), bind("编辑框1_重载重量4"),
         bind("编辑框1_重载重量5")},
        {row_figure("编辑框1_行走宽度1"), row_figure("编辑框1_行走宽度2"), row_figure("编辑框1_行走宽度3"),
         row_figure("编辑框1_行走宽度4"), row_figure("编辑框1_行走宽度5")},
        {row_figure("编辑框1_轮胎宽度2"), row_figure("编辑框1_轮胎宽度1"), row_figure("编辑框1_轮胎宽度3"),
         row_figure("编辑框1_轮胎宽度4"), row_figure("编辑框1_轮胎宽度5")},
        {row_figure("编辑框1_轮胎净宽1"), row_figure("编辑框1_轮胎净宽2"), row_figure("编辑框1_轮胎净宽3"),
         row_figure("编辑框1_轮胎净宽4"), row_figure("编辑框1_轮胎净宽5")},
        {section_name(), bind("编辑框1_轴距", 10), bind("编辑框1_后桥轴距a", 10), bind("编辑框1_前桥重量", 10),
         bind("编辑框1_后桥重量", 10), bind("编辑框1_单后轮受重", 5)},
        {bind("编辑框1_单前轮受重", 5), bind("编辑框1_最重", 5), bind("编辑框1_栈桥总宽度", 5), bind("编辑框1_栈桥总长", 5),
         bind("编辑框1_栈桥净跨", 20), bind("编辑框1_单片梁宽度", 10), bind("编辑框1_梁轴线宽度", 5),
         bind("编辑框1_工字钢梁数", 15), bind("编辑框1_单侧搭接长度", 5), bind("透明标签1_间隔宽度", 5), bind("编辑框1_a0", 5),
         bind("编辑框1_b0", 5), bind("编辑框1_c0", 5)},
        // 编辑框1_d0 before 编辑框1_d and 编辑框1_抗拉强度2 before
        // 编辑框1_抗拉强度, whose names begin the longer ones: the search is a
        // plain substring search.
        {bind("编辑框1_d0", 5), bind("编辑框1_a1", 5), bind("编辑框1_b1", 5), bind("编辑框1_c1", 5), bind("编辑框1_质量", 5),
         bind("编辑框1_Wx", 5), bind("编辑框1_Ix", 7), bind("编辑框1_Sx", 5), bind("编辑框1_除Sx", 5), bind("编辑框1_d", 5),
         bind("编辑框1_抗拉强度2", 5), bind("编辑框1_抗拉强度", 5)},
        // the front wheel load stands in every formula that carries it
        {bind("编辑框1_E", 8), bind("编辑框2_P1", 10), bind("编辑框2_P2", 5), bind("编辑框2_P3", 5),
         report::bind_computed("计算值_RA", [] { return ui::number_to_text(kept_reaction()); }), bind("编辑框2_M重", 5),
         bind("编辑框2_MP1", 5), bind("编辑框2_MP2", 5), bind("编辑框2_MP3", 5), bind("编辑框2_Mmax", 5), bind("编辑框2_小q", 5),
         bind("编辑框2_重Q重", 5), bind("编辑框2_汽Q", 5), bind("编辑框3_Qmax单根", 5)},
        {bind("编辑框2_最大应力", 5), bind("编辑框2_安全系数", 5), bind("编辑框2_剪应力强度", 5), bind("编辑框2_f工字钢", 5),
         bind("编辑框2_后轮fmax", 5), bind("编辑框2_前轮fmax", 5), bind("编辑框2_强度计算结论", 5),
         bind("编辑框2_剪应力计算结论", 5), bind("编辑框2_挠度验算前轮", 5), bind("编辑框2_挠度验算后轮", 5),
         bind("编辑框2_总体评定结论", 5)},
    };
    for (int row = 1; row <= 5; ++row) r.bindings.push_back(row_number(row));
    int step = 10;
    for (const auto& group : groups) {
        for (size_t i = 0; i < group.size(); ++i) {
            r.bindings.push_back(group[i]);
            if (i == 0 && step < 10) r.bindings.back().mark_before = StatusMark::countdown(step);
        }
        --step;
    }
    r.marks = {
        {Stage::Busy, StatusMark::countdown(10)},
        {Stage::WordStarted, StatusMark::status("  参数导出准备中，请稍候……")},
        {Stage::BindingsDone, StatusMark::countdown(0)},
    };
    r.success_message = "计算方案导出成功！";
    // The wheels' places and distances and the deflection each gives, for
    // the two placings; the figures each verdict row compares.
    for (int k = 0; k < 2; ++k) {
        const bool front = k == 1;
        const std::string side = front ? "前" : "后";
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            r.bindings.push_back(report::bind_computed("计算值_" + side + "位" + n,
                                                       [=] { return ui::number_to_text(wheel_place(front, i)); }));
            r.bindings.push_back(report::bind_computed("计算值_" + side + "x" + n,
                                                       [=] { return ui::number_to_text(wheel_distance(front, i)); }, 3));
            r.bindings.push_back(report::bind_computed("计算值_" + side + "f" + n,
                                                       [=] { return printed("计算值_" + side + "f" + n); }));
        }
    }
    for (const auto& row : {verdict_row("σ", "编辑框2_最大应力", "编辑框1_抗拉强度", "编辑框2_强度计算结论"),
                            verdict_row("τ", "编辑框2_剪应力强度", "编辑框1_抗拉强度2", "编辑框2_剪应力计算结论"),
                            verdict_row("前", "编辑框2_前轮fmax", "编辑框2_f工字钢", "编辑框2_挠度验算前轮"),
                            verdict_row("后", "编辑框2_后轮fmax", "编辑框2_f工字钢", "编辑框2_挠度验算后轮")})
        r.bindings.insert(r.bindings.end(), row.begin(), row.end());

    // The signs are filled before every other placeholder, so that no other
    // placeholder's name (计算值_RA) is read inside theirs. Each line is
    // redone from the figures it prints.
    const auto L = [] { return fig("编辑框1_栈桥净跨"); };
    const auto n = [] { return fig("编辑框1_工字钢梁数"); };
    const auto RA = [] { return fig("计算值_RA"); };
    const auto P1 = [] { return fig("编辑框2_P1"); };
    const auto P2 = [] { return fig("编辑框2_P2"); };
    const auto P3 = [] { return fig("编辑框2_P3"); };
    const auto q = [] { return fig("编辑框2_小q"); };
    const auto box = [](const char* name) { return fig(name); };
    std::vector<ChainLine> lines = {
        chain_sign("计算值_RA式", "计算值_RA",
                   [=] {
                       const double b = box("编辑框1_b0"), c = box("编辑框1_c0"), d = box("编辑框1_d0");
                       return (P3() * d + P2() * (c + d) + P1() * (b + c + d)) / L();
                   }),
        chain_sign("计算值_后桥重量式", "编辑框1_后桥重量", [=] { return box("编辑框1_最重") - box("编辑框1_前桥重量"); }),
        chain_sign("计算值_单前轮受重式", "编辑框1_单前轮受重", [=] { return box("编辑框1_前桥重量") / 2; }),
        chain_sign("计算值_单后轮受重式", "编辑框1_单后轮受重", [=] { return box("编辑框1_后桥重量") / 4; }),
        chain_sign("计算值_P1式", "编辑框2_P1", [=] { return 9.8 * box("编辑框1_单前轮受重"); }),
        chain_sign("计算值_P2式", "编辑框2_P2", [=] { return 9.8 * box("编辑框1_单后轮受重"); }),
        chain_sign("计算值_小q式", "编辑框2_小q", [=] { return 9.8 * box("编辑框1_质量") / 1000; }),
        chain_sign("计算值_M重式", "编辑框2_M重", [=] { return q() * std::pow(L() / 1000, 2) / 8; }),
        chain_sign("计算值_重Q重式", "编辑框2_重Q重", [=] { return q() * L() / 2000; }),
        chain_sign("计算值_MP1式", "编辑框2_MP1", [=] { return RA() * box("编辑框1_a0") / 1000; }),
        chain_sign("计算值_MP2式", "编辑框2_MP2", [=] { return (RA() - P1()) * box("编辑框1_b0") / 1000 + box("编辑框2_MP1"); }),
        chain_sign("计算值_MP3式", "编辑框2_MP3", [=] { return (P1() + P2() + P3() - RA()) * box("编辑框1_d0") / 1000; }),
        chain_sign("计算值_Mmax式", "编辑框2_Mmax",
                   [=] {
                       return std::fmax(std::fmax(box("编辑框2_MP1"), box("编辑框2_MP2")), box("编辑框2_MP3")) +
                              n() * box("编辑框2_M重");
                   }),
        chain_sign("计算值_汽Q式", "编辑框2_汽Q",
                   [=] {
                       const double a1 = box("编辑框1_a1"), b1 = box("编辑框1_b1");
                       return (P1() * a1 + P2() * (a1 + b1)) / L() + P3();
                   }),
        chain_sign("计算值_Qmax单根式", "编辑框3_Qmax单根", [=] { return box("编辑框2_重Q重") + box("编辑框2_汽Q") / n(); }),
        chain_sign("计算值_最大应力式", "编辑框2_最大应力",
                   [=] { return box("编辑框2_Mmax") * 1e6 / (n() * box("编辑框1_Wx") * 1e3); }),
        chain_sign("计算值_安全系数式", "编辑框2_安全系数", [=] { return box("编辑框1_抗拉强度") / box("编辑框2_最大应力"); }),
        chain_sign("计算值_剪应力强度式", "编辑框2_剪应力强度",
                   [=] { return box("编辑框3_Qmax单根") * 1e3 / (box("编辑框1_除Sx") * 10 * box("编辑框1_d")); }),
        chain_sign("计算值_f工字钢式", "编辑框2_f工字钢", [=] { return L() / 250; }),
    };
    // Each wheel's deflection from the distance the report prints, and the
    // two sums.
    const std::function<double()> loads[3] = {P1, P2, P3};
    for (int k = 0; k < 2; ++k) {
        const bool front = k == 1;
        const std::string side = front ? "前" : "后";
        for (int i = 0; i < 3; ++i) {
            const std::string term = "计算值_" + side + "f" + std::to_string(i + 1);
            const auto P = loads[i];
            lines.push_back(chain_sign(term + "式", term, [=] {
                const double x = wheel_distance(front, i), l = L();
                return P() * 1e3 * x * (3 * l * l - 4 * x * x) /
                       (48 * box("编辑框1_E") * n() * box("编辑框1_Ix") * 1e4);
            }));
        }
        lines.push_back(chain_sign(std::string("计算值_") + (front ? "前轮fmax式" : "后轮fmax式"),
                                   front ? "编辑框2_前轮fmax" : "编辑框2_后轮fmax", [=] {
                                       return fig("计算值_" + side + "f1") + fig("计算值_" + side + "f2") +
                                              fig("计算值_" + side + "f3");
                                   }));
    }
    // The figures the lines substitute get the digits the lines need, once
    // the report is filled from the figures as they then are.
    g_lines = lines;
    g_settled = false;
    // Earlier results a line works with, as worked out; each is filled
    // before the placeholder of its printed figure, which it holds.
    report::bind_substituted(r, {substitute("编辑框1_后桥重量", 1), substitute("编辑框1_单前轮受重", 1),
                                 substitute("编辑框1_单后轮受重", 1), substitute("编辑框2_小q", 2),
                                 substitute("编辑框2_P1", 6), substitute("编辑框2_P2", 5), substitute("编辑框2_P3", 5),
                                 substitute("计算值_RA", 3), substitute("编辑框2_MP1", 2), substitute("编辑框2_MP2", 1),
                                 substitute("编辑框2_MP3", 1), substitute("编辑框2_M重", 1), substitute("编辑框2_重Q重", 1),
                                 substitute("编辑框2_汽Q", 1), substitute("编辑框3_Qmax单根", 1), substitute("编辑框2_Mmax", 1),
                                 substitute("编辑框2_最大应力", 1), substitute("编辑框1_除Sx", 1), substitute("计算值_后f1", 1),
                                 substitute("计算值_后f2", 1), substitute("计算值_后f3", 1), substitute("计算值_前f1", 1),
                                 substitute("计算值_前f2", 1), substitute("计算值_前f3", 1)});

    std::vector<report::PlaceholderBinding> signs;
    for (const ChainLine& line : lines) signs.push_back(bind_chain_sign(line));
    r.bindings.insert(r.bindings.begin(), signs.begin(), signs.end());
    return r;
}

namespace {
void export_report(ui::EventArgs&) { report::RunReportExport(export_request()); }

void register_trestle_export(ui::Runtime& rt) { rt.register_handler("TrestleExportReport", export_report); }
} // namespace

JSB_HANDLERS(register_trestle_export)

} // namespace trestle
