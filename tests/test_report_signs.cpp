// The sign a report prints between a worked expression and its result: "="
// when the printed result is the worked figure, "≈" when printing changed
// it. The rule itself, and every report's equations checked by redoing their
// arithmetic from the figures the report prints.
#include "app/report/export.h"
#include "app/report/signs.h"
#include "tests/support/module_test.h"
#include "ui/cmd.h"
#include "ui/runtime.h"
#include "ui/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ResultSign, FollowsWhetherPrintingChangedTheFigure)
{
    struct Case {
        double worked;
        const char* printed;
        const char* sign;
    };
    const Case cases[] = {
        {1.25, "1.25", "="},                 // exact
        {131.249999999, "131.25", "="},      // binary noise only
        {20 * 1.5 * 1.25 * 1.25 * 2.8, "131.25", "="},
        {6.4712, "6.47", "≈"},               // rounded
        {0.1 + 0.2, "0.3", "="},
        {3, "3", "="},                       // whole counts
        {2.4, "3", "≈"},                     // a count rounded up
        {1505.7, "1506", "≈"},
        {-2.5, "-2.5", "="},                 // negative
        {-2.504, "-2.5", "≈"},
        {(100.0 / 3) * 3 - 100, "0", "="},   // a difference that should be 0
        {0.004, "0", "≈"},
        {1e-7, "0", "≈"},
        {kNaN, "-", "="},                    // nothing to compare: never "≈-"
        {5, "-", "="},
        {kNaN, "5", "="},
        {5, "", "="},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(report::result_sign(c.worked, c.printed), c.sign) << c.worked << " printed " << c.printed;
}

// A later line substitutes the figure as worked out wherever the figure it
// printed before is not that figure.
TEST(Substituted, IsThePrintedTextOnlyWhereThatIsTheWorkedFigure)
{
    struct Case {
        double worked;
        const char* printed;
        int figures;
        const char* substituted;
    };
    const Case cases[] = {
        {1.185427, "1.185", 6, "1.18543"},
        {0.662088, "0.663", 6, "0.662088"},
        {1.25, "1.25", 6, "1.25"},
        {131.249999999, "131.25", 6, "131.25"}, // binary noise only
        {1.4166667, "1.5", 6, "1.41667"},
        {1.4166667, "1.5", 7, "1.416667"},
        {1869.8553, "1869.86", 6, "1869.86"},   // six figures can be the printed ones
        {1869.8553, "1869.86", 8, "1869.8553"},
        {kNaN, "-", 6, "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report::substituted_text(c.worked, c.printed, c.figures), c.substituted) << c.worked;
}

// The figure behind a box's number is the one the calculation wrote it
// from only while the box shows the text written for it: a text written
// any other way, even the same digits, stands for itself.
struct WorkedFigure : testsupport::ModuleProgram {
    WorkedFigure() : ModuleProgram("Roller") {}
};

TEST_F(WorkedFigure, IsTheWrittenFigureOnlyWhileItsTextStands)
{
    const ui::Ref box = ui::U("Roller", "编辑框2_压路机台班生产率");
    ui::write_rounded(box, 3.5556, 2);
    EXPECT_EQ(ui::control_text(box), "3.56");
    EXPECT_DOUBLE_EQ(ui::worked_figure(box), 3.5556);
    EXPECT_STREQ(report::result_sign(ui::worked_figure(box), ui::control_text(box)), "≈");

    ui::set_control_text(box, "3.56"); // a later calculation writes exactly 3.56
    EXPECT_DOUBLE_EQ(ui::worked_figure(box), 3.56);
    EXPECT_STREQ(report::result_sign(ui::worked_figure(box), ui::control_text(box)), "=");

    ui::write_number(box, 7.25);
    EXPECT_DOUBLE_EQ(ui::worked_figure(box), 7.25);
    ui::write_rounded(box, 3.5556, 2);
    ui::set_control_text(box, "-");
    EXPECT_TRUE(std::isnan(ui::worked_figure(box)));
}

// ---- the reports -------------------------------------------------------------------------------

// Arithmetic of an equation as the report's template writes it once its
// placeholders are filled: numbers, + - − × · ÷ /, brackets ( ) [ ] { },
// \frac{a}{b}, \sqrt{x} and ^{power}. Anything else (a symbol, a function,
// a word) makes the expression one the test does not redo.
class Arithmetic {
public:
    explicit Arithmetic(std::string_view s) : s_(s) {}
    std::optional<double> value()
    {
        const std::optional<double> v = sum();
        skip_blanks();
        if (!v || at_ < s_.size()) return std::nullopt;
        return v;
    }

private:
    std::string_view s_;
    size_t at_ = 0;

    void skip_blanks()
    {
        while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t')) ++at_;
    }
    bool take(std::string_view t)
    {
        skip_blanks();
        if (s_.substr(at_, t.size()) != t) return false;
        at_ += t.size();
        return true;
    }
    std::optional<double> sum()
    {
        std::optional<double> v = product();
        while (v) {
            if (take("+")) {
                const auto r = product();
                if (!r) return std::nullopt;
                *v += *r;
            } else if (take("−") || take("-")) {
                const auto r = product();
                if (!r) return std::nullopt;
                *v -= *r;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> product()
    {
        std::optional<double> v = power();
        while (v) {
            if (take("×") || take("·") || take("*")) {
                const auto r = power();
                if (!r) return std::nullopt;
                *v *= *r;
            } else if (take("÷") || take("/")) {
                const auto r = power();
                if (!r) return std::nullopt;
                *v /= *r;
            } else {
                break;
            }
        }
        return v;
    }
    std::optional<double> power()
    {
        std::optional<double> v = primary();
        while (v && take("^{")) {
            const auto e = sum();
            if (!e || !take("}")) return std::nullopt;
            v = std::pow(*v, *e);
        }
        return v;
    }
    std::optional<double> group(std::string_view close)
    {
        const auto v = sum();
        if (!v || !take(close)) return std::nullopt;
        return v;
    }
    std::optional<double> primary()
    {
        if (take("-") || take("−")) {
            const auto v = power();
            return v ? std::optional<double>(-*v) : std::nullopt;
        }
        if (take("\\frac{")) {
            const auto a = group("}");
            if (!a || !take("{")) return std::nullopt;
            const auto b = group("}");
            return b ? std::optional<double>(*a / *b) : std::nullopt;
        }
        if (take("\\sqrt{")) {
            const auto a = group("}");
            return a ? std::optional<double>(std::sqrt(*a)) : std::nullopt;
        }
        for (const auto& [name, f] : {std::pair<std::string_view, double (*)(double)>{"\"sin\"", [](double x) { return std::sin(x); }},
                                      {"\"cos\"", [](double x) { return std::cos(x); }},
                                      {"\"tan\"", [](double x) { return std::tan(x); }}}) {
            if (!take(name)) continue;
            std::optional<double> exponent = 1.0;
            if (take("^{")) {
                exponent = sum();
                if (!exponent || !take("}")) return std::nullopt;
            }
            const auto a = power();
            return a ? std::optional<double>(std::pow(f(*a), *exponent)) : std::nullopt;
        }
        if (take("(")) return group(")");
        if (take("[")) return group("]");
        if (take("{")) return group("}");
        skip_blanks();
        const size_t n = ui::number_literal_length(s_.substr(at_));
        if (n == 0 || s_[at_] == '-' || s_[at_] == '+') return std::nullopt;
        double v = ui::plain_number(s_.substr(at_, n));
        at_ += n;
        if (take("°")) v *= std::acos(-1.0) / 180; // degrees
        return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
};

// The template's text filled as the export fills it: each row replaces the
// next occurrences of its placeholder, up to its repeat count, never inside
// a value filled before.
std::vector<std::string> filled_lines(const std::string& tpl, const std::vector<report::FilledRow>& rows)
{
    // Filled text is marked off by \x01 ... \x02 so that no later placeholder
    // is found inside it.
    std::string text;
    std::istringstream in(tpl);
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with("%")) text += line + "\n";
    for (const report::FilledRow& row : rows) {
        size_t from = 0;
        for (int i = 0; i < row.repeat; ++i) {
            size_t at = text.find(row.placeholder, from);
            // skip matches inside filled values
            while (at != std::string::npos) {
                const size_t open = text.rfind('\x01', at), close = text.rfind('\x02', at);
                if (open == std::string::npos || (close != std::string::npos && close > open)) break;
                at = text.find(row.placeholder, at + 1);
            }
            if (at == std::string::npos) break;
            const std::string value = "\x01" + row.value + "\x02";
            text.replace(at, row.placeholder.size(), value);
            from = at + value.size();
        }
    }
    // What the report leaves out: an optional line or block with a
    // placeholder filled with nothing or "-".
    auto blank = [](const std::string& t) {
        return t.find("\x01\x02") != std::string::npos || t.find("\x01-\x02") != std::string::npos;
    };
    std::vector<std::string> lines;
    std::istringstream filled(text);
    for (std::string line; std::getline(filled, line);) lines.push_back(line);
    std::vector<std::string> kept;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == "!optional") {
            size_t end = i + 1;
            bool out = false;
            for (; end < lines.size() && lines[end] != "!end"; ++end) out = out || blank(lines[end]);
            if (!out)
                for (size_t j = i + 1; j < end; ++j) kept.push_back(lines[j]);
            i = end;
        } else if (!lines[i].starts_with("?") || !blank(lines[i])) {
            kept.push_back(lines[i]);
        }
    }
    // Every kept line is read: equations, paragraphs and table cells.
    std::vector<std::string> out;
    for (const std::string& line : kept) {
        std::string plain;
        for (char c : line)
            if (c != '\x01' && c != '\x02') plain += c;
        for (const char* directive : {"!center ", "!right "})
            if (plain.starts_with(directive)) plain.erase(0, std::string_view(directive).size());
        if (plain.starts_with("%") || plain.starts_with("!")) continue;
        if (plain.starts_with("?")) plain.erase(0, 1);
        if (plain.starts_with("$")) {
            out.push_back(plain.substr(1));
            continue;
        }
        // A paragraph or a table row: each cell on its own; inline equations
        // and bold marks are only markup.
        std::string cell;
        for (size_t i = 0; i <= plain.size(); ++i) {
            if (i == plain.size() || plain[i] == '|') {
                if (!cell.empty()) out.push_back(cell);
                cell.clear();
            } else if (plain[i] != '$' && plain[i] != '*') {
                cell += plain[i];
            }
        }
    }
    return out;
}

struct SignCheck {
    int redone = 0;
    std::vector<std::string> wrong;
};

// The decimals a printed figure shows ("2243.83" 2, "5" 0).
int printed_decimals(const std::string& t)
{
    const size_t point = t.find('.');
    return point == std::string::npos ? 0 : int(t.size() - point - 1);
}

bool is_operator_byte_sequence(std::string_view s)
{
    for (std::string_view op : {"×", "·", "÷", "−", "°"})
        if (s.starts_with(op)) return true;
    return false;
}

// The arithmetic that ends a segment of text: the whole segment where it is
// arithmetic, else the part after its last word (a paragraph's "本工程昼夜
// 用水量(1.4167 + 40.2) × 24" is "(1.4167 + 40.2) × 24"). Nothing when no
// part is.
std::optional<std::pair<double, std::string>> trailing_arithmetic(const std::string& segment)
{
    std::vector<size_t> starts = {0};
    for (size_t i = 0; i < segment.size();) {
        const unsigned char c = static_cast<unsigned char>(segment[i]);
        const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c >= 0x80 && !is_operator_byte_sequence(std::string_view(segment).substr(i))) starts.push_back(i + len);
        if (c == ',' || c == ':' || c == ';') starts.push_back(i + 1);
        i += len;
    }
    for (size_t from : starts) {
        const std::string expression = segment.substr(from);
        const std::optional<double> v = Arithmetic(expression).value();
        if (v && std::isfinite(*v)) return std::make_pair(*v, expression);
    }
    return std::nullopt;
}

// The printed result right after a sign: the number that starts the rest of
// the line when nothing of the arithmetic follows it ("4.0005 台", "16.23
// \"kN·m\"", "999.99976，小于1000m3"); empty when the rest is no result.
std::string printed_result(std::string rest)
{
    while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    const size_t n = ui::number_literal_length(rest);
    if (n == 0) return {};
    std::string after = rest.substr(n);
    while (!after.empty() && after.front() == ' ') after.erase(0, 1);
    for (std::string_view op : {"+", "-", "−", "×", "·", "÷", "/", "^", "(", "[", "{", "\\"})
        if (std::string_view(after).starts_with(op)) return {};
    if (!after.empty() && std::isdigit(static_cast<unsigned char>(after.front()))) return {};
    return rest.substr(0, n);
}

// Every "=" or "≈" in a line that stands between arithmetic the test can
// redo and a printed number. "=" only where the arithmetic of the printed
// figures gives the printed result (to its binary noise); "≈" where it gives
// it at its printed digits, rounded down or up (toward safety, whichever
// that is for the figure).
void check_equation(const std::string& eq, SignCheck& out, bool digits)
{
    std::vector<std::pair<size_t, std::string>> signs;
    for (size_t i = 0; i < eq.size(); ++i) {
        if (eq[i] == '=') signs.push_back({i, "="});
        else if (eq.compare(i, 3, "≈") == 0) signs.push_back({i, "≈"});
    }
    for (size_t k = 0; k < signs.size(); ++k) {
        const auto [at, sign] = signs[k];
        const size_t from = k == 0 ? 0 : signs[k - 1].first + signs[k - 1].second.size();
        std::string rest = eq.substr(at + sign.size());
        const size_t quote = rest.find('"');
        if (quote != std::string::npos) rest = rest.substr(0, quote);
        if (k + 1 < signs.size()) rest = rest.substr(0, signs[k + 1].first - at - sign.size());
        const std::string shown = printed_result(rest);
        const double printed = ui::plain_number(shown);
        if (!std::isfinite(printed)) continue;
        const auto arithmetic = trailing_arithmetic(eq.substr(from, at - from));
        if (!arithmetic) continue;
        const auto [worked, expression] = *arithmetic;
        // A bare number before the sign is a statement, not a calculation.
        if (std::isfinite(ui::plain_number(expression))) continue;
        ++out.redone;
        // Redone from printed figures the arithmetic carries their noise:
        // a printed result within 1e-9 of it is the figure itself.
        const bool same = std::fabs(worked - printed) <= 1e-9 * std::fmax(std::fabs(worked), std::fabs(printed)) + 1e-12;
        const std::string expected = same ? "=" : "≈";
        if (sign != expected)
            out.wrong.push_back(eq + "\n    " + expression + " gives " + ui::number_to_text(worked) + ": expected " +
                                expected + " " + shown);
        // Rounded either way at the printed digits, the arithmetic gives the
        // printed result.
        const double scale = std::pow(10.0, printed_decimals(shown));
        const double x = worked * scale, p = std::round(printed * scale), noise = 1e-9 * std::fabs(x) + 1e-9;
        if (digits && !same && (p < std::floor(x + noise) || p > std::ceil(x - noise)))
            out.wrong.push_back(eq + "\n    " + expression + " gives " + ui::number_to_text(worked) +
                                ", not " + shown + " at its printed digits");
    }
}

// What a user does before computing: types a figure, chooses an item of a
// list or combo, or clicks a radio box, tick box or button.
struct Action {
    enum Kind { Type, Choose, Click, Tick } kind;
    const char* control;
    const char* text = "";
    int index = -1;
};
Action type(const char* box, const char* text) { return {Action::Type, box, text}; }
[[maybe_unused]] Action choose(const char* list, int index) { return {Action::Choose, list, "", index}; }
[[maybe_unused]] Action click(const char* control) { return {Action::Click, control}; }
// Ticks an item of a check list.
[[maybe_unused]] Action tick(const char* list, int index) { return {Action::Tick, list, "", index}; }

// Every number box of a form that a user types into, each typed `text`.
std::vector<Action> every_box(const std::string& form, const char* text)
{
    static const std::map<std::string, std::vector<const char*>> boxes = {
        {"Mucking",
         {"编辑框1开挖断面面积", "编辑框1循环进尺", "编辑框1超挖系数", "编辑框1岩体松胀系数", "编辑框2运输距离", "编辑框2装载设备铲斗容量", "编辑框2运输设备厢斗容量", "编辑框2运输设备速度", "编辑框2装载机装一斗用时"}},
        {"ExcavatorOutput",
         {"编辑框1_挖掘机每一工作循环用时", "编辑框1_铲斗容量", "编辑框1_土斗利用系数", "编辑框1_工作时间利用系数", "编辑框2_土方工程量", "编辑框2_工期", "编辑框2_每天作业班数", "编辑框2_时间利用系数"}},
        {"ExcavatorTrucks",
         {"编辑框1_土方工程量", "编辑框1_单斗挖掘机台班生产率", "编辑框1_每天作业班数", "编辑框1_时间利用系数", "编辑框1_挖掘机数量", "编辑框2_挖机每次作业循环的延续时间", "编辑框2_挖机斗容量", "编辑框2_土斗充盈系数", "编辑框2_土的最初可松性系数", "编辑框2_土的密度", "编辑框2_运距", "编辑框2_自卸汽车载重量", "编辑框2_挖掘机数量", "编辑框2_重车与空车的平均速度", "编辑框2_卸车时间", "编辑框2_操纵时间"}},
        {"RockDrill",
         {"编辑框1_每班爆破量", "编辑框1_不均衡系数", "编辑框1_炮孔深度系数", "编辑框1_炮孔间距系数", "编辑框1_爆破梯段垂直高度", "编辑框1_抵抗线长度系数", "编辑框1_钻机台班生产率", "编辑框1_凿岩机数量", "编辑框1_同时开动系数", "编辑框1_风动工具的空气消耗量", "编辑框1_保证率系数"}},
    };
    std::vector<Action> actions;
    for (const char* box : boxes.at(form)) actions.push_back({Action::Type, box, text});
    return actions;
}

struct Report {
    const char* name; // the test's name
    const char* form;
    std::vector<Action> actions; // none: the starting inputs
    bool worked = true;          // false: a report with no worked line (no result to work out)
};
void PrintTo(const Report& r, std::ostream* os) { *os << r.name; }

// Templates whose lines are checked for their signs but not yet for giving
// their printed results at their printed digits.
const std::set<std::string> kDigitsNotYetChecked = {
};

// Every template and variant, each at its starting inputs and after inputs
// that give figures other than the starting ones.
const std::vector<Report> kReports = {
    // Smooth blasting: every section and the two benches with and without
    // the inverted arch, at their starting values and on other faces.
    {"SmoothBlasting", "SmoothBlasting", {}},
    {"SmoothBlastingAdvance", "SmoothBlasting", {type("编辑框1_开挖循环进尺", "2.35")}},
    {"SmoothBlastingThreeBenches", "SmoothBlasting",
     {choose("组合框_开挖方法", 1), choose("组合框_方法2", 1), choose("组合框_方法2", 0)}},
    {"SmoothBlastingThreeBenchesCharge", "SmoothBlasting",
     {choose("组合框_开挖方法", 1), choose("组合框_方法2", 1), choose("组合框_方法2", 0),
      type("编辑框1_单位体积岩体的耗药量", "0.83"), type("编辑框3_开挖循环进尺", "2.45")}},
    {"SmoothBlastingTwoBenches", "SmoothBlasting", {choose("组合框_开挖方法", 1), choose("组合框_方法2", 1)}},
    {"SmoothBlastingTwoBenchesInvert", "SmoothBlasting",
     {choose("组合框_开挖方法", 1), choose("组合框_方法2", 1), click("单选框_有仰拱")}},
    {"SmoothBlastingTwoBenchesRailway", "SmoothBlasting",
     {choose("组合框_开挖方法", 1), choose("组合框_方法2", 1), choose("组合框_隧道类别", 1),
      type("编辑框1_开挖循环进尺", "1.5"), type("编辑框1_岩石夹制力系数", "1.0"),
      type("编辑框1_单位体积岩体的耗药量", "0.63")}},
    {"SmoothBlastingTwoBenches12mFace", "SmoothBlasting",
     {choose("组合框_开挖方法", 1), choose("组合框_方法2", 1), type("编辑框1_上台阶面积", "60"),
      type("编辑框1_开挖循环进尺", "2"), type("编辑框1_单位体积岩体的耗药量", "0.8"),
      type("编辑框1_坑道开挖宽度", "12")}},
    {"SmoothBlastingStraightWall", "SmoothBlasting",
     {choose("组合框_开挖方法", 0), choose("组合框_方法2", 1), choose("组合框_方法2", 0)}},
    {"SmoothBlastingStraightWallAdvance", "SmoothBlasting",
     {choose("组合框_开挖方法", 0), choose("组合框_方法2", 1), choose("组合框_方法2", 0),
      type("编辑框1_开挖循环进尺", "2.45")}},
    // 0.8 x 10.5 x 3 is 25.2 but for binary noise: "= 25.2", not "≈ 25.3".
    {"SmoothBlastingStraightWallStep", "SmoothBlasting",
     {choose("组合框_开挖方法", 0), choose("组合框_方法2", 1), choose("组合框_方法2", 0), type("编辑框1_上台阶面积", "10.5"),
      type("编辑框1_开挖循环进尺", "3"), type("编辑框1_单位体积岩体的耗药量", "0.8")}},
    {"SmoothBlastingHorseshoe", "SmoothBlasting", {choose("组合框_开挖方法", 0), choose("组合框_方法2", 1)}},
    {"SmoothBlastingCurvedWall", "SmoothBlasting", {choose("组合框_开挖方法", 0), choose("组合框_方法2", 2)}},
    {"SmoothBlastingCurvedWallCharge", "SmoothBlasting",
     {choose("组合框_开挖方法", 0), choose("组合框_方法2", 2), type("编辑框1_单位体积岩体的耗药量", "0.93"),
      type("编辑框1_单个药卷重量", "150")}},
    {"SmoothBlastingCircular", "SmoothBlasting", {choose("组合框_开挖方法", 0), choose("组合框_方法2", 3)}},
    {"SmoothBlastingCircularAdvance", "SmoothBlasting",
     {choose("组合框_开挖方法", 0), choose("组合框_方法2", 3), type("编辑框4_开挖循环进尺", "2.3"),
      type("编辑框4_单位体积岩体的耗药量", "1.17")}},
    // Controlled blasting: no object ticked, an object of the standard's
    // frequency bands, one of the graded reference rows, a rock ticked, an
    // attenuation that leaves a fraction, charges below one gram, and the
    // back-check worked each way or not made.
    {"ControlledBlasting", "ControlledBlasting", {}},
    {"ControlledBlastingK", "ControlledBlasting", {type("编辑框_地质条件K值确定", "153")}},
    {"ControlledBlastingTunnel", "ControlledBlasting", {tick("选择列表框1", 6)}},
    {"ControlledBlastingFramedHouse", "ControlledBlasting", {tick("选择列表框1", 13), tick("选择列表框2", 1)}},
    {"ControlledBlastingFraction", "ControlledBlasting",
     {type("编辑框_周边眼预裂爆破衰减预计值", "33.3"), type("编辑框_进一步衰减值", ""), type("编辑框_爆破振动安全允许距离R", "13.7")}},
    {"ControlledBlastingBelowOneGram", "ControlledBlasting",
     {tick("选择列表框1", 3), tick("选择列表框2", 0), type("编辑框_爆破振动安全允许距离R", "2")}},
    {"ControlledBlastingBackCheckCharge", "ControlledBlasting", {type("编辑框2_最大单段药量", "6.3")}},
    {"ControlledBlastingBackCheckVelocity", "ControlledBlasting", {type("编辑框2_振动速度", "3.7")}},
    {"ControlledBlastingBackCheckExceeds", "ControlledBlasting", {type("编辑框2_最大单段药量", "9.6")}},
    {"ControlledBlastingBackCheckNotMade", "ControlledBlasting", {type("编辑框2_地质条件K", "")}},
    // Blast vibration: each mode, a velocity above the limit, a velocity
    // judged on digits its box does not show, and a typed velocity above
    // the limit in the charge and distance modes.
    {"BlastEffect", "BlastEffect", {}},
    {"BlastEffectK", "BlastEffect", {type("编辑框5_系数K", "313")}},
    {"BlastEffectExceeds", "BlastEffect", {choose("组合框5", 1)}},
    {"BlastEffectJudged", "BlastEffect", {type("编辑框5_距离R", "20.1363")}},
    {"BlastEffectDistance", "BlastEffect", {click("单选框1_距离")}},
    {"BlastEffectDistanceK", "BlastEffect", {click("单选框1_距离"), type("编辑框5_系数K", "313")}},
    {"BlastEffectDistanceAboveLimit", "BlastEffect", {click("单选框1_距离"), type("编辑框5_振动速度", "17")}},
    {"BlastEffectCharge", "BlastEffect", {click("单选框1_炸药总量")}},
    {"BlastEffectChargeDwelling", "BlastEffect", {click("单选框1_炸药总量"), choose("组合框5", 3)}},
    {"BlastEffectChargeAboveLimit", "BlastEffect", {click("单选框1_炸药总量"), type("编辑框5_振动速度", "17")}},
    // Static breaking: both modes, table and other diameters, diameters
    // below the usual and outside the object type's range, N' shown rounded,
    // a depth shown rounded, the winter agent, and a count rounded up well
    // above the length needed.
    {"StaticBreaking", "StaticBreaking", {}},
    {"StaticBreakingLength", "StaticBreaking", {type("编辑框_破碎体长", "2.3")}},
    {"StaticBreakingLength15", "StaticBreaking", {type("编辑框_破碎体长", "1.5")}},
    {"StaticBreakingRatio", "StaticBreaking", {type("编辑框_破碎体高", "2.55")}},
    {"StaticBreakingSmallHoles", "StaticBreaking", {type("编辑框_确定钻孔直径", "30")}},
    {"StaticBreaking44", "StaticBreaking", {type("编辑框_确定钻孔直径", "44")}},
    {"StaticBreaking53", "StaticBreaking", {type("编辑框_确定钻孔直径", "53")}},
    {"StaticBreakingHardRock", "StaticBreaking", {choose("组合框_破碎物体类型", 1), type("编辑框_确定钻孔直径", "45")}},
    {"StaticBreakingWinter", "StaticBreaking", {choose("组合框_型号", 2)}},
    {"StaticBreakingCount", "StaticBreaking", {click("单选框_求直径")}},
    {"StaticBreakingCountTable", "StaticBreaking", {click("单选框_求直径"), type("编辑框_已知布眼数量", "50")}},
    {"StaticBreakingCountHardRock", "StaticBreaking",
     {choose("组合框_破碎物体类型", 1), click("单选框_求直径"), type("编辑框_破碎体高", "2.7")}},
    // Flyrock: the general method, a regulation distance above, below and
    // equal to the one worked out, wind or downwind ticked, the fumes
    // downwind, and a small charge.
    {"Flyrock", "Flyrock", {}},
    {"FlyrockBurden", "Flyrock", {type("编辑框1_最大药包的最小抵抗线", "3.3")}},
    {"FlyrockRegulationAbove", "Flyrock", {choose("组合框5", 1)}},
    {"FlyrockRegulationBelow", "Flyrock", {choose("组合框5", 5)}},
    {"FlyrockRegulationEqual", "Flyrock",
     {choose("组合框5", 8), type("编辑框1_安全系数", "1.6"), type("编辑框1_最大药包的最小抵抗线", "4")}},
    {"FlyrockStrongWind", "Flyrock", {click("选择框1")}},
    {"FlyrockStrongWindRounded", "Flyrock",
     {click("选择框1"), type("编辑框1_安全系数", "1.0"), type("编辑框1_最大药包的爆破作用指数", "1"),
      type("编辑框1_最大药包的最小抵抗线", "0.7311")}},
    {"FlyrockDownwind", "Flyrock", {click("选择框2"), choose("组合框1", 1), choose("组合框5", 4)}},
    {"FlyrockSmallCharge", "Flyrock", {type("编辑框1_爆破总炸药量", "0.19")}},
    // Shallow hole: both templates, charges that cannot and that can be
    // loaded, another rock, explosive and diameter.
    {"ShallowHole", "ShallowHole", {}},
    {"ShallowHoleBench", "ShallowHole", {type("编辑框2_阶梯高度", "2.7")}},
    {"ShallowHoleLowBench", "ShallowHole", {type("编辑框2_阶梯高度", "0.85")}},
    {"ShallowHoleThrow", "ShallowHole", {choose("组合框5", 1)}},
    {"ShallowHoleHardRock", "ShallowHole", {choose("组合框3", 2)}},
    {"ShallowHoleLoadable", "ShallowHole", {type("编辑框2_炸药单位消耗量", "0.25")}},
    {"ShallowHoleThrowLoadable", "ShallowHole",
     {choose("组合框5", 1), choose("组合框3", 1), type("编辑框2_炸药单位消耗量", "0.08")}},
    {"ShallowHoleGelatin", "ShallowHole",
     {choose("组合框1", 3), choose("组合框7", 3), type("编辑框2_炸药单位消耗量", "0.35")}},
    // Deep hole: τ for each bench height, another rock and explosive, a
    // small hole.
    {"DeepHole", "DeepHole", {}},
    {"DeepHoleBench", "DeepHole", {type("编辑框1_阶梯高度", "12.3")}},
    {"DeepHoleLowBench", "DeepHole", {type("编辑框1_阶梯高度", "9.99")}},
    {"DeepHoleHighBench", "DeepHole", {type("编辑框1_阶梯高度", "15.01")}},
    {"DeepHoleRockAndExplosive", "DeepHole", {choose("组合框3", 3), choose("组合框7", 8)}},
    {"DeepHoleDiameter", "DeepHole", {type("编辑框1_炮孔孔径", "40")}},
    {"AdvanceSchedule", "AdvanceSchedule", {}},
    {"AdvanceScheduleLength", "AdvanceSchedule", {type("编辑框1_各类围岩长度0", "437")}},
    {"AdvanceScheduleOneGroup", "AdvanceSchedule",
     {type("编辑框1_各类围岩长度1", ""), type("编辑框1_每循环进尺1", ""), type("编辑框1_每循环用时1", "")}},
    {"AdvanceScheduleMetreEvery18h", "AdvanceSchedule",
     {type("编辑框1_各类围岩长度0", "200"), type("编辑框1_每循环进尺0", "1"), type("编辑框1_每循环用时0", "18"),
      type("编辑框1_各类围岩长度1", ""), type("编辑框1_每循环进尺1", ""), type("编辑框1_每循环用时1", "")}},
    {"AdvanceScheduleSevenFigures", "AdvanceSchedule",
     {type("编辑框1_各类围岩长度0", "3.5"), type("编辑框1_每循环进尺0", "0.8"), type("编辑框1_每循环用时0", "14"),
      type("编辑框1_各类围岩长度1", ""), type("编辑框1_每循环进尺1", ""), type("编辑框1_每循环用时1", "")}},
    {"AdvanceScheduleSixGroups", "AdvanceSchedule",
     {type("编辑框1_各类围岩长度2", "120"), type("编辑框1_每循环进尺2", "1.2"), type("编辑框1_每循环用时2", "16"),
      type("编辑框1_各类围岩长度3", "50"), type("编辑框1_每循环进尺3", "2"), type("编辑框1_每循环用时3", "12"),
      type("编辑框1_各类围岩长度4", "234"), type("编辑框1_每循环进尺4", "3.2"), type("编辑框1_每循环用时4", "5000"),
      type("编辑框1_各类围岩长度5", "100"), type("编辑框1_每循环进尺5", "0.5"), type("编辑框1_每循环用时5", "22"),
      choose("组合框1_围岩等级5", 7)}},
    {"EarthSlope", "EarthSlope", {}},
    {"EarthSlopeCohesion", "EarthSlope", {type("编辑框1_土的粘聚力", "12.7")}},
    {"EarthSlopeLimitEquilibrium", "EarthSlope", {type("编辑框1_安全系数", "1")}},
    {"EarthSlopeCulmann", "EarthSlope",
     {type("编辑框1_土的重度", "17.3"), type("编辑框1_土的摩擦角", "24"), type("编辑框1_土的粘聚力", "28.7"),
      type("编辑框1_边坡的最大坡度角", "90"), type("编辑框1_安全系数", "2")}},
    {"EarthSlopeSevenFigures", "EarthSlope",
     {type("编辑框1_土的粘聚力", "5"), type("编辑框1_土的摩擦角", "11"), type("编辑框1_边坡的最大坡度角", "42"),
      type("编辑框1_土的重度", "17"), type("编辑框1_安全系数", "1.5")}},
    {"EarthSlopeWithoutCohesion", "EarthSlope", {type("编辑框1_土的粘聚力", "0")}},
    {"EarthSlopeTooFlat", "EarthSlope", {type("编辑框1_边坡的最大坡度角", "15")}},
    {"VerticalCut", "VerticalCut", {}},
    {"VerticalCutCohesion", "VerticalCut", {type("编辑框1_土的粘聚力", "12.7")}},
    {"VerticalCutWithoutCohesion", "VerticalCut", {type("编辑框1_土的粘聚力", "0")}, false},
    {"VerticalCutHeavyLoad", "VerticalCut", {type("编辑框1_均布荷载", "60")}, false},
    // Every scheme of 列表框1 (巷道式, 压入式, 吸入式, 混合式压风, 混合式吸风),
    // without gas and with (electric detonation, Q5 worked out).
    {"Ventilation", "Ventilation", {}},
    {"VentilationDuct", "Ventilation", {type("编辑框1_风管长度", "1537")}},
    {"VentilationRoadway", "Ventilation", {choose("列表框1", 0)}},
    {"VentilationExhaust", "Ventilation", {choose("列表框1", 2)}},
    {"VentilationMixedForcing", "Ventilation", {choose("列表框1", 3)}},
    {"VentilationMixedExhaust", "Ventilation", {choose("列表框1", 4)}},
    {"VentilationGasRoadway", "Ventilation", {click("选择框1_隧道含瓦斯"), choose("列表框1", 0)}},
    {"VentilationGasForced", "Ventilation", {click("选择框1_隧道含瓦斯"), type("编辑框1_瓦斯绝对涌出量", "5")}},
    {"VentilationGasExhaust", "Ventilation", {click("选择框1_隧道含瓦斯"), choose("列表框1", 2)}},
    {"VentilationGasMixedForcing", "Ventilation", {click("选择框1_隧道含瓦斯"), choose("列表框1", 3)}},
    {"VentilationGasMixedExhaust", "Ventilation", {click("选择框1_隧道含瓦斯"), choose("列表框1", 4)}},
    // At 2400 m the altitude correction is no longer 0; fumes within the
    // allowed concentration at once are stated by X instead of Q2's formula.
    {"VentilationAltitude", "Ventilation", {choose("组合框3", 12)}},
    {"VentilationFumesWithinLimit", "Ventilation", {type("编辑框1_每kg炸药折合的体积", "2")}},
    {"AirSupply", "AirSupply", {}},
    {"AirSupplyUse", "AirSupply", {type("编辑框_耗风量1", "5.3")}},
    {"AirSupplyTools", "AirSupply", {choose("组合框_洞内需风设备1", 0), choose("组合框_洞内需风设备2", 1)}},
    {"WaterSupply", "WaterSupply", {}},
    {"WaterSupplyLoss", "WaterSupply", {type("编辑框_管道内水头损失", "0.53")}},
    // A daily use a hair below the 1000 m3 class edge, the larger class, and
    // a spring-fed tank.
    {"WaterSupplyClassEdge", "WaterSupply", {type("编辑框_生产用水量", "40.24999")}},
    {"WaterSupplyLargerClass", "WaterSupply", {type("编辑框_生产用水量", "60")}},
    {"WaterSupplySpring", "WaterSupply", {choose("组合框_水源流量", 0)}},
    {"Mucking", "Mucking", {}},
    {"MuckingAdvance", "Mucking", {type("编辑框1循环进尺", "3.3")}},
    {"MuckingBucketTime", "Mucking", {type("编辑框2装载机装一斗用时", "21.3"), type("编辑框2运输距离", "1437")}},
    // beyond the 10 km/h a tunnel allows: the report says so beside the figure
    {"MuckingFast", "Mucking", {type("编辑框2运输设备速度", "15")}},
    {"MuckingHuge", "Mucking", every_box("Mucking", "1e12")},
    // a seventh figure of Z: 488.777 × 35/(1.8 × 3600) gives 2.64, not 2.65
    {"MuckingSeventhFigure", "Mucking",
     {type("编辑框1开挖断面面积", "66.34"), type("编辑框1岩体松胀系数", "1.62"), type("编辑框1循环进尺", "3.79"),
      type("编辑框1超挖系数", "1.2"), type("编辑框2装载机装一斗用时", "35"), type("编辑框2装载设备铲斗容量", "1.8")}},
    {"ExcavatorOutput", "ExcavatorOutput", {}},
    {"ExcavatorOutputUse", "ExcavatorOutput", {type("编辑框1_工作时间利用系数", "0.77")}},
    // an hourly output of 99.99958 m³ (shown 99.999): 1.0000042 excavators
    {"ExcavatorOutputNeed", "ExcavatorOutput",
     {type("编辑框1_挖掘机每一工作循环用时", "36.0001512"), type("编辑框1_土斗利用系数", "1"),
      type("编辑框1_工作时间利用系数", "0.125"), type("编辑框2_土方工程量", "100"), type("编辑框2_工期", "1"),
      type("编辑框2_每天作业班数", "1"), type("编辑框2_时间利用系数", "1")}},
    {"ExcavatorOutputHuge", "ExcavatorOutput", every_box("ExcavatorOutput", "1e12")},
    // a seventh figure of Ph: 8 × 129.084 × 0.7 gives 722.870, not 722.868
    {"ExcavatorOutputSeventhFigure", "ExcavatorOutput", {type("编辑框1_挖掘机每一工作循环用时", "25.1")}},
    {"ExcavatorTrucks", "ExcavatorTrucks", {}},
    {"ExcavatorTrucksVolume", "ExcavatorTrucks", {type("编辑框1_土方工程量", "20003")}},
    {"ExcavatorTrucksCycle", "ExcavatorTrucks", {type("编辑框2_挖机每次作业循环的延续时间", "40.96")}},
    // t1 4.096 shown 4.1, t 16.386 shown 16.39: 4.0005 trucks per excavator
    {"ExcavatorTrucksNeed", "ExcavatorTrucks",
     {type("编辑框2_自卸汽车载重量", "8.5"), type("编辑框2_挖机每次作业循环的延续时间", "40.96"),
      type("编辑框2_重车与空车的平均速度", "30"), type("编辑框2_运距", "2197.5")}},
    {"Roller", "Roller", {}},
    {"RollerWidth", "Roller", {type("编辑框1_每次被碾压的宽度", "2.3")}},
    {"RollerPasses", "Roller", {type("编辑框1_同一地点碾压次", "7")}},
    {"Bulldozer", "Bulldozer", {}},
    {"BulldozerBlade", "Bulldozer", {type("编辑框1_铲刀宽度", "3.7")}},
    // the cycle time typed, not worked out from its components
    {"BulldozerTypedCycle", "Bulldozer", {click("选择框1"), type("编辑框1_循环时间", "97.3")}},
    // a seventh figure of Ph: 45.9352 × 0.73 × 0.88 × 8 gives 236.07, not 236.06
    {"BulldozerTypedCycleSeventhFigure", "Bulldozer", {click("选择框1"), type("编辑框1_循环时间", "141.5")}},
    {"RockDrill", "RockDrill", {}},
    {"RockDrillBlast", "RockDrill", {type("编辑框1_每班爆破量", "153")}},
    {"RockDrillBurden", "RockDrill", {type("编辑框1_抵抗线长度系数", "0.699")}},
    // Vb 2.3453 shown 2.35: 4.0007 drills
    {"RockDrillNeed", "RockDrill", {type("编辑框1_抵抗线长度系数", "0.699"), type("编辑框1_每班爆破量", "120.1")}},
    {"RockDrillHuge", "RockDrill", every_box("RockDrill", "1e12")},
    {"Trestle", "Trestle", {}},
    {"TrestleHeavy", "Trestle", {type("编辑框1_重载重量2", "55.416")}},
    // lines whose substituted figures need a seventh figure: the design
    // moment at 40.51 t, the rear deflections at 41.71 t
    {"TrestleMomentSeventhFigure", "Trestle", {type("编辑框1_重载重量2", "40.51")}},
    {"TrestleDeflectionSeventhFigure", "Trestle", {type("编辑框1_重载重量2", "41.71")}},
    // The wheels' deflections worked out 55.99901 and 56.00548 mm against
    // 56: the first shown 56 and passing, the second 56.01 and failing.
    {"TrestleHeavyPasses", "Trestle",
     {type("编辑框1_重载重量2", "55.41"), type("编辑框1_工字钢梁数", "6"), type("编辑框1_E", "194300")}},
    {"TrestleHeavyFails", "Trestle",
     {type("编辑框1_重载重量2", "55.416"), type("编辑框1_工字钢梁数", "6"), type("编辑框1_E", "194300")}},
    {"TrestleSxTyped", "Trestle", {type("编辑框1_Sx", "800")}},
    {"TrestleRatioTyped", "Trestle", {type("编辑框1_除Sx", "27.14")}},
    // 60 t, 14 t on the front axle, on five I45a over 16 m.
    {"TrestleLongSpan", "Trestle",
     {type("编辑框1_重载重量2", "60"), type("编辑框1_前桥重量", "14"), type("编辑框1_栈桥总长", "20000"),
      type("编辑框1_栈桥净跨", "16000"), choose("列表框1", 19)}},
    // The second rear wheel off the span while the front wheel is at mid-span.
    {"TrestleShortSpan", "Trestle", {type("编辑框1_栈桥净跨", "9000")}},
    {"TrestleSingleRearAxle", "Trestle", {type("编辑框1_后桥轴距a", "0")}},
    {"TrestleManualPositions", "Trestle",
     {click("选择框1"), type("编辑框1_a0", "4100"), type("编辑框1_d0", "5100")}},
};

struct ReportLines : testsupport::ModuleProgram, ::testing::WithParamInterface<Report> {
    ReportLines() : ModuleProgram("main") {}
    void TearDown() override
    {
        report::listen_to_fills(nullptr);
        ModuleProgram::TearDown();
    }
    ui::Control& box(const char* name) { return rt.unit(GetParam().form, name); }
    void press(const char* button)
    {
        backend.messages.clear();
        rt.user_click(box(button));
        backend.advance(5000);
    }
    // Shows the page a control stands on, as a user does before using it.
    void show_page_of(ui::Control& c)
    {
        for (ui::Control* p = &c; p->parent; p = p->parent)
            if (p->parent->kind == ui::Kind::Tab) rt.user_page(*p->parent, p->page);
    }
    void act(const Action& a)
    {
        ui::Control& c = box(a.control);
        show_page_of(c);
        switch (a.kind) {
        case Action::Type:
            rt.user_type(c, a.text);
            rt.set_focus(nullptr);
            break;
        case Action::Choose: rt.user_choose(c, a.index); break;
        case Action::Click: rt.user_click(c); break;
        case Action::Tick: rt.user_tick(c, a.index); break;
        }
        backend.advance(100);
    }
    std::string template_source(const std::string& template_path)
    {
        // "templates/<name>.docx" is built from resources/templates/<name>.tpl.
        const std::string name = template_path.substr(10, template_path.size() - 10 - 5);
        std::ifstream in(std::string(JSB_SOURCE_DIR) + "/resources/templates/" + name + ".tpl");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Calculates and exports as the user does, then redoes every line of the
// report from the figures it prints.
TEST_P(ReportLines, EveryLineGivesItsPrintedResultFromThePrintedFigures)
{
    for (const Action& a : GetParam().actions) act(a);
    std::vector<report::FilledTemplate> filled;
    report::listen_to_fills([&](const report::FilledTemplate& f) { filled.push_back(f); });
    press("图形按钮_计算");
    press("图形按钮_导出");
    report::listen_to_fills(nullptr);
    ASSERT_EQ(filled.size(), 1u) << "no report was filled";
    const std::string tpl = template_source(filled[0].template_path);
    ASSERT_FALSE(tpl.empty()) << filled[0].template_path;
    const bool digits = !kDigitsNotYetChecked.contains(filled[0].template_path);
    SignCheck check;
    for (const std::string& line : filled_lines(tpl, filled[0].rows)) check_equation(line, check, digits);
    for (const std::string& w : check.wrong) ADD_FAILURE() << w;
    if (GetParam().worked) {
        EXPECT_GT(check.redone, 0) << "no line of " << filled[0].template_path << " was redone";
    } else {
        EXPECT_EQ(check.redone, 0) << filled[0].template_path;
    }
    // No sign placeholder is left unfilled, and none holds anything but a sign.
    for (const report::FilledRow& row : filled[0].rows)
        if (row.placeholder.ends_with("式") && row.placeholder != "计算值_掏槽形式" && !row.value.empty()) {
            EXPECT_TRUE(row.value == "=" || row.value == "≈") << row.placeholder << ": " << row.value;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryReport, ReportLines, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule the check above applies, on lines of its own.
TEST(PrintedLine, GivesItsResultAtItsPrintedDigits)
{
    struct Case {
        const char* line;
        bool wrong;
    };
    const Case cases[] = {
        {"N_{1} = 16.39/4.1 ≈ 4.0005 台", true},             // 3.998: another count
        {"N_{1} = 16.4021/4.1 ≈ 4.0005 台", false},
        {"h = 1869.86 + 373.98 ≈ 2243.83 \"Pa\"", true},     // 2243.84 exactly
        {"h = 1869.855 + 373.979 ≈ 2243.84 \"Pa\"", false},  // 2243.834 up
        {"h = 1869.86 + 373.98 = 2243.83 \"Pa\"", true},     // not exactly
        {"M = \\frac{0.663×{14}^{2}}{8} ≈ 16.23", true},      // 16.24 at the printed digits
        {"M = \\frac{0.662088×{14}^{2}}{8} ≈ 16.23", false},
        {"本工程昼夜用水量(1.4167 + 40.24999) × 24 ≈ 999.99976，小于1000m3", true},
        {"本工程昼夜用水量(1.416667 + 40.24999) × 24 ≈ 999.99976，小于1000m3", false},
        {"| 辅助眼 | 62 × 0.54 ≈ 33.5 |", false},
        {"Q = 1506 + 279.27 + 614.29 ≈ 2399.55", true},
    };
    for (const Case& c : cases) {
        SignCheck check;
        for (const std::string& line : filled_lines(c.line, {})) check_equation(line, check, true);
        EXPECT_EQ(check.redone, 1) << c.line;
        EXPECT_EQ(!check.wrong.empty(), c.wrong) << c.line;
    }
}

} // namespace
