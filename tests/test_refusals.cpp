// What a refused calculation tells the user, in the whole headless program:
// the status line names the box the user typed (not a box the form worked
// out from it, nor one the user cannot type into) and what it must hold; a
// typed 0 or a figure beyond the number range stays in its box and is named
// as such; a calculation the formula cannot make says why; and no log says a
// refused calculation was completed.
#include "tests/support/module_test.h"
#include "ui/cmd.h"
#include "ui/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace ui;

namespace {

struct Step {
    enum Kind { Choose, Type, Page } kind;
    const char* control;
    const char* value; // the item chosen, the text typed (then the box is left) or the page shown
};

struct RefusalCase {
    const char* name;
    const char* form;
    std::vector<Step> steps;
    const char* told;     // the status line after one compute click
    bool refused = true;  // false: the calculation stands, and the line says why a result is none
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

const char* status_label(const std::string& form) { return form == "SmoothBlasting" ? "标签1_进度条" : "标签1_提示信息"; }

struct FormProgram : testsupport::ModuleProgram {
    using ModuleProgram::ModuleProgram;
    void choose(const char* combo, const std::string& item)
    {
        Control& list = c(combo);
        const auto at = std::find(list.items.begin(), list.items.end(), item);
        ASSERT_NE(at, list.items.end()) << combo << ": " << item;
        rt.user_choose(list, int(at - list.items.begin()));
    }
    void run(const std::vector<Step>& steps)
    {
        for (const Step& s : steps) {
            if (s.kind == Step::Choose) choose(s.control, s.value);
            else if (s.kind == Step::Page) rt.user_page(c(s.control), std::stoi(s.value));
            else type(s.control, s.value);
        }
    }
    void compute()
    {
        click("图形按钮_计算");
        backend.advance(2000); // the smooth-blasting calculation waits before it works
    }
};

struct Refusals : FormProgram, ::testing::WithParamInterface<RefusalCase> {
    Refusals() : FormProgram(GetParam().form) {}
};

TEST_P(Refusals, TheStatusLineNamesTheBoxTyped)
{
    const RefusalCase& rc = GetParam();
    run(rc.steps);
    compute();
    EXPECT_EQ(text(status_label(form_)), rc.told);
    EXPECT_EQ(results_state(form_), rc.refused ? Runtime::Results::Refused : Runtime::Results::Current);
    // Each box keeps what was typed into it.
    for (const Step& s : rc.steps)
        if (s.kind == Step::Type) {
            EXPECT_EQ(text(s.control), s.value) << s.control;
        }
}

const std::vector<Step> kThreeBenches = {{Step::Choose, "组合框_开挖方法", "台阶法"},
                                         {Step::Choose, "组合框_方法2", "上中下3台阶"}};
const std::vector<Step> kCircular = {{Step::Choose, "组合框_开挖方法", "全断面法"},
                                     {Step::Choose, "组合框_方法2", "圆形隧道立（竖）井"}};
std::vector<Step> with(std::vector<Step> steps, std::vector<Step> more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Refusals,
    ::testing::Values(
        // The burden V is worked out from the spacing E as E is left: a
        // spacing that is no number leaves V "-", and E is what was typed.
        RefusalCase{"middle bench spacing with a decimal comma", "SmoothBlasting",
                    with(kThreeBenches, {{Step::Type, "编辑框2_周边眼间距E", "2,5"}}), "中台阶 周边眼 间距E不是一个数"},
        RefusalCase{"middle bench spacing of 0", "SmoothBlasting",
                    with(kThreeBenches, {{Step::Type, "编辑框2_周边眼间距E", "0"}}), "中台阶 周边眼 间距E须为大于0的数"},
        RefusalCase{"middle bench burden typed wrong itself", "SmoothBlasting",
                    with(kThreeBenches, {{Step::Type, "编辑框2_周边眼抵抗线V", "1..2"}}), "中台阶 周边眼 抵抗线V不是一个数"},
        RefusalCase{"shaft spacing mistyped", "SmoothBlasting",
                    with(kCircular, {{Step::Type, "编辑框4_周边眼间距E", "2..5"}}), "周边眼 间距E不是一个数"},
        // The diameter and circumference follow the area.
        RefusalCase{"shaft area mistyped", "SmoothBlasting", with(kCircular, {{Step::Type, "编辑框4_隧道开挖面积", "2..6"}}),
                    "隧道开挖面积不是一个数"},
        // N' = h/H is worked out as a height is typed, and takes no typing.
        RefusalCase{"static breaking height mistyped", "StaticBreaking", {{Step::Type, "编辑框_破碎体高", "2..5"}},
                    "破碎体 高不是一个数"},
        RefusalCase{"static breaking depth with a decimal comma", "StaticBreaking",
                    {{Step::Type, "编辑框_破碎体计划破碎深度", "1,25"}}, "单次破碎深度H不是一个数"},
        RefusalCase{"static breaking height of 0", "StaticBreaking", {{Step::Type, "编辑框_破碎体高", "0"}},
                    "破碎体 高须为大于0的数"},
        RefusalCase{"static breaking height beyond the number range", "StaticBreaking",
                    {{Step::Type, "编辑框_破碎体高", "1e400"}}, "破碎体 高超出数值范围"},
        // The head h follows the pressure typed, and takes no typing.
        RefusalCase{"water pressure with a decimal comma", "WaterSupply", {{Step::Type, "编辑框_洞内设备需要水压", "2,5"}},
                    "洞内设备需要水压不是一个数"},
        RefusalCase{"water pressure mistyped", "WaterSupply", {{Step::Type, "编辑框_洞内设备需要水压", "0..3"}},
                    "洞内设备需要水压不是一个数"},
        RefusalCase{"water pressure of 0", "WaterSupply", {{Step::Type, "编辑框_洞内设备需要水压", "0"}},
                    "洞内设备需要水压须为大于0的数"},
        RefusalCase{"water pressure beyond the number range", "WaterSupply",
                    {{Step::Type, "编辑框_洞内设备需要水压", "1e400"}}, "洞内设备需要水压超出数值范围"},
        // Several boxes refused: the first on the form.
        RefusalCase{"water pressure and workers both unusable", "WaterSupply",
                    {{Step::Type, "编辑框_生产工人", "0"}, {Step::Type, "编辑框_洞内设备需要水压", "2..5"}},
                    "洞内设备需要水压不是一个数"},
        // Numbers inside the domains that the slope formula takes no more.
        RefusalCase{"slope steeper than vertical", "EarthSlope", {{Step::Type, "编辑框1_边坡的最大坡度角", "95"}},
                    "边坡的坡度角θ须不大于90°"},
        RefusalCase{"friction angle of 90", "EarthSlope", {{Step::Type, "编辑框1_土的摩擦角", "90"}}, "土的摩擦角须小于90°"},
        RefusalCase{"both angles beyond 90", "EarthSlope",
                    {{Step::Type, "编辑框1_边坡的最大坡度角", "95"}, {Step::Type, "编辑框1_土的摩擦角", "95"}},
                    "土的摩擦角须小于90°"},
        RefusalCase{"vertical cut friction angle of 90", "VerticalCut", {{Step::Type, "编辑框1_土的摩擦角", "90"}},
                    "土的摩擦角须小于90°"},
        // A slope no steeper than the friction angle (at K 1, not divided)
        // has no height from the formula; the report says why, and so does
        // the status line.
        RefusalCase{"slope as steep as the friction angle", "EarthSlope",
                    {{Step::Type, "编辑框1_土的摩擦角", "30"}, {Step::Type, "编辑框1_边坡的最大坡度角", "30"},
                     {Step::Type, "编辑框1_安全系数", "1"}},
                    "坡度角不大于折减后的摩擦角，公式不给出高度", false}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A log that says the calculation was completed says so only of one that
// gave its results.
struct LogCase {
    const char* form;
    const char* log;
    std::vector<Step> setup;
    std::vector<Step> refusing;
};
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.form; }

struct Logs : FormProgram, ::testing::WithParamInterface<LogCase> {
    Logs() : FormProgram(GetParam().form) {}
};

TEST_P(Logs, ARefusedCalculationIsNotLoggedAsCompleted)
{
    const LogCase& lc = GetParam();
    run(lc.setup);
    compute();
    ASSERT_EQ(results_state(form_), Runtime::Results::Current);
    EXPECT_NE(text(lc.log).find("计算完成"), std::string::npos) << text(lc.log);
    run(lc.refusing);
    compute();
    ASSERT_EQ(results_state(form_), Runtime::Results::Refused);
    EXPECT_EQ(text(lc.log).find("计算完成"), std::string::npos) << text(lc.log);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Logs,
    ::testing::Values(
        // (the calculation shows the layout page; the inputs are on the first)
        LogCase{"SmoothBlasting", "编辑框_提示", kThreeBenches,
                {{Step::Page, "选择夹1", "0"}, {Step::Type, "编辑框2_周边眼间距E", "2,5"}}},
        LogCase{"SmoothBlasting", "编辑框_提示", kCircular,
                {{Step::Page, "选择夹1", "0"}, {Step::Type, "编辑框4_掏槽眼数量", "2.5"}}},
        LogCase{"Mucking", "编辑框4日志", {}, {{Step::Type, "编辑框1循环进尺", "0"}}},
        LogCase{"WaterSupply", "编辑框_提示", {}, {{Step::Type, "编辑框_洞内设备需要水压", "2..5"}}}));

} // namespace
