// Rules the equipment modules share, each as one table over the forms: a
// need above 0 is never shown as none, an input the formula cannot take is
// refused by its name, and a report's count stands beside the need it is
// rounded up from.
#include "modules/equipment/equipment.h"
#include "tests/support/module_test.h"
#include "ui/cmd.h"
#include "ui/runtime.h"
#include "ui/value.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace ui;

namespace {

using Typed = std::vector<std::pair<std::string, std::string>>;

// Every number box of the form that a user types into, each holding `text`.
Typed every_box(Runtime& rt, const std::string& form, const std::string& text)
{
    Typed typed;
    for (const auto& c : rt.form(form)->controls)
        if (c->kind == Kind::EditBox && c->domain != Domain::Unchecked && c->input_mode != 1) typed.push_back({c->name, text});
    return typed;
}

struct FormCase {
    const char* name;
    const char* form;
    Typed typed;    // box, text typed before the compute click
    bool every_box; // every number box 1e12 first
    std::vector<std::pair<const char*, const char*>> shown; // box, text after the compute click
    const char* status;                                     // the status line after it ("" to skip)
};
void PrintTo(const FormCase& c, std::ostream* os) { *os << c.form << ": " << c.name; }

struct EquipmentForm : testsupport::ModuleProgram, ::testing::WithParamInterface<FormCase> {
    EquipmentForm() : ModuleProgram(GetParam().form) {}
    void compute()
    {
        if (GetParam().every_box)
            for (const auto& [box, text] : every_box(rt, form_, "1e12")) type(box, text);
        for (const auto& [box, text] : GetParam().typed) {
            // a tick box is clicked, a number box typed into
            if (c(box).kind == Kind::CheckBox) click(box);
            else type(box, text);
        }
        click("图形按钮_计算");
    }
};

TEST_P(EquipmentForm, ShowsItsFiguresAndSaysWhy)
{
    compute();
    for (const auto& [box, want] : GetParam().shown) EXPECT_EQ(text(box), want) << box;
    if (*GetParam().status) {
        EXPECT_EQ(text("标签1_提示信息"), GetParam().status);
    }
}

std::string name_of(const ::testing::TestParamInfo<FormCase>& i)
{
    std::string n = std::string(i.param.form) + "_" + i.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// Every box at 1e12 makes needs of about 1e-36 machines or days: each is
// one machine, or the smallest step its box prints, never 0.
INSTANTIATE_TEST_SUITE_P(
    PositiveNeeds, EquipmentForm,
    ::testing::Values(
        FormCase{"excavators", "ExcavatorOutput", {}, true, {{"编辑框2_挖掘机需用数量", "1"}}, ""},
        // 1e12 / 1e48 days is 0.1 day, the box's step; the truck of 1e12 t
        // takes less than one bucket of 1e12 m³ at 1e12 t/m³, and the form
        // says which input it cannot use.
        FormCase{"schedule days",
                 "ExcavatorTrucks",
                 {},
                 true,
                 {{"编辑框1_工期T", "0.1"}, {"编辑框2_自卸汽车每车装土次数", "-"}},
                 "自卸汽车载重量须不小于挖机一斗土的重量"},
        FormCase{"rock drills", "RockDrill", {}, true, {{"编辑框2_爆破凿岩机需用台数", "1"}}, ""},
        FormCase{"mucking trucks", "Mucking", {}, true, {{"编辑框2出碴设备数量", "1"}, {"编辑框3出碴时间", "277777777777800000000000000000000000000000000"}}, ""}),
    name_of);

// A value inside a box's domain that the formula cannot take is refused by
// the box's name, with what it must hold.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EquipmentForm,
    ::testing::Values(
        FormCase{"overlap as wide as the roll", "Roller", {{"编辑框1_重复压实部分的宽度", "1.68"}}, false,
                 {{"编辑框2_压路机台班生产率", "-"}}, "重复压实部分的宽度须小于每次被碾压的宽度"},
        FormCase{"overlap wider than the roll", "Roller", {{"编辑框1_重复压实部分的宽度", "2"}}, false,
                 {{"编辑框2_压路机台班生产率", "-"}}, "重复压实部分的宽度须小于每次被碾压的宽度"},
        FormCase{"heap slope of 90 degrees", "Bulldozer", {{"编辑框1_土堆自然坡角", "90"}}, false,
                 {{"编辑框1_土在铲刀前的分布长度", "-"}, {"编辑框2_推土机每小时生产率", "-"}}, "土堆自然坡角须小于90°"},
        FormCase{"heap slope above 90 degrees", "Bulldozer", {{"编辑框1_土堆自然坡角", "135"}}, false,
                 {{"编辑框2_推土机每一循环所完成的土方量", "-"}}, "土堆自然坡角须小于90°"},
        // 1.3 × 1.2 / 1.7 = 0.92 of a bucket load
        FormCase{"payload below one bucket", "ExcavatorTrucks", {{"编辑框2_自卸汽车载重量", "1.3"}}, false,
                 {{"编辑框2_自卸汽车每车装土次数", "-"}, {"编辑框1_工期T", "10.4"}}, "自卸汽车载重量须不小于挖机一斗土的重量"}),
    name_of);

// ---- the count sentences of the reports -------------------------------------------------------

struct CountCase {
    const char* name;
    const char* form;
    Typed typed;
    const char* file;
    const char* need_line;              // the end of the need's line: its divided figures and the need
    const char* need;                   // the need as stated
    double count;                       // the count the form shows
    std::vector<const char*> sentences; // the count sentences
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.form << ": " << c.name; }

struct CountSentences : testsupport::ModuleProgram, ::testing::WithParamInterface<CountCase> {
    CountSentences() : ModuleProgram(GetParam().form) {}
};

// The count a report gives is the need printed beside it, rounded up; the
// need's line prints the figures it divides as worked out, so that it gives
// the need at its digits (16.386 / 4.096 ≈ 4.0005, not 16.39 / 4.1 ≈ 4.0005).
TEST_P(CountSentences, StateTheCountOfTheNeedBesideThem)
{
    const CountCase& cc = GetParam();
    for (const auto& [box, text] : cc.typed) type(box, text);
    click("图形按钮_计算");
    backend.queue_answer(0);
    click("图形按钮_导出");
    const std::string doc = testsupport::report_text(report_path(cc.file));
    EXPECT_NE(doc.find(cc.need_line), std::string::npos) << cc.need_line << "\n" << doc;
    EXPECT_EQ(equipment::whole_machines(plain_number(cc.need)), cc.count) << cc.need;
    for (const char* sentence : cc.sentences) EXPECT_NE(doc.find(sentence), std::string::npos) << sentence;
}

INSTANTIATE_TEST_SUITE_P(
    Equipment, CountSentences,
    ::testing::Values(
        CountCase{"excavators from the output as worked out",
                  "ExcavatorOutput",
                  {{"编辑框1_挖掘机每一工作循环用时", "36.0001512"}, {"编辑框1_土斗利用系数", "1"},
                   {"编辑框1_工作时间利用系数", "0.125"}, {"编辑框2_土方工程量", "100"}, {"编辑框2_工期", "1"},
                   {"编辑框2_每天作业班数", "1"}, {"编辑框2_时间利用系数", "1"}},
                  "挖掘机功率数量计算.doc",
                  "10099.99958×11×1×1≈1.000004台",
                  "1.000004",
                  2,
                  {"取N = 2 台", "需配置单斗挖掘机 2 台"}},
        CountCase{"excavators", "ExcavatorOutput", {}, "挖掘机功率数量计算.doc", "≈2.07台", "2.07", 3, {"取N = 3 台"}},
        CountCase{"trucks per excavator from the times as worked out",
                  "ExcavatorTrucks",
                  {{"编辑框2_自卸汽车载重量", "8.5"}, {"编辑框2_挖机每次作业循环的延续时间", "40.96"},
                   {"编辑框2_重车与空车的平均速度", "30"}, {"编辑框2_运距", "2197.5"}},
                  "挖掘机工期及配套自卸汽车数量计算.doc",
                  "16.3864.096≈4.0005台",
                  "4.0005",
                  5,
                  {"取N1 = 5 台", "N总=N′·N1=2×5=10台"}},
        CountCase{"trucks per excavator", "ExcavatorTrucks", {}, "挖掘机工期及配套自卸汽车数量计算.doc",
                  "14.03333.33333≈4.21台", "4.21", 5, {"取N1 = 5 台"}},
        CountCase{"haul trucks per loader", "Mucking", {}, "隧道除渣设备配置计算方案new.doc", "220+1080220≈5.91辆",
                  "5.91", 6, {"取N = 6 辆", "需配套渣车 6 辆（按计算值 5.91 辆向上取整"}},
        CountCase{"rock drills from the volumes as worked out",
                  "RockDrill",
                  {{"编辑框1_抵抗线长度系数", "0.699"}, {"编辑框1_每班爆破量", "120.1"}},
                  "爆破凿岩机需用台数计算书.doc",
                  "120.1×1.252.34528×16≈4.001台",
                  "4.001",
                  5,
                  {"取N = 5 台", "需配备爆破凿岩机 5 台（计算值 4.001 台"}}),
    [](const ::testing::TestParamInfo<CountCase>& i) {
        std::string n = std::string(i.param.form) + "_" + i.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

} // namespace
