// The trestle bridge module in the whole headless program: its form as it
// starts, the beam check's worked figures and verdicts as case tables, the
// consistency tests after it, the derived boxes and diagram labels that
// follow the inputs while the user types, the load positions, the I-beam
// section table, the compute frame and the calculation report.
#include "app/program.h"
#include "app/report/docx.h"
#include "app/report/signs.h"
#include "app/shell.h"
#include "modules/equipment/trestle.h"
#include "tests/support/module_test.h"
#include "ui/cmd.h"
#include "ui/headless/headless.h"
#include "ui/runtime.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace ui;
namespace fs = std::filesystem;

namespace {

using testsupport::report_text;

constexpr const char* kForm = "Trestle";
constexpr const char* kPass = "满足要求";
constexpr const char* kFail = "不满足要求，请增大梁截面或根数！";
constexpr const char* kOverallFail = "不满足要求，调整设计参数！";

// The 23 results in the order the clearing resets them.
const char* const kResults[] = {
    "编辑框2_P1", "编辑框2_P2", "编辑框2_P3", "编辑框2_M重", "编辑框2_MP1", "编辑框2_MP2",
    "编辑框2_MP3", "编辑框2_Mmax", "编辑框2_小q", "编辑框2_重Q重", "编辑框2_汽Q", "编辑框3_Qmax单根",
    "编辑框2_最大应力", "编辑框2_安全系数", "编辑框2_剪应力强度", "编辑框2_f工字钢", "编辑框2_后轮fmax", "编辑框2_前轮fmax",
    "编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮", "编辑框2_总体评定结论",
};
const char* const kPositions[] = {"编辑框1_a0", "编辑框1_b0", "编辑框1_c0", "编辑框1_d0", "编辑框1_a1", "编辑框1_b1", "编辑框1_c1"};

constexpr const char* kMsgNegative = "杆件受力分配距离有误，请查证！";
constexpr const char* kMsgBending = "弯矩最不利荷载情况下，杆件累加长度与栈桥净跨应相等，请查证！";
constexpr const char* kMsgShear = "剪力最不利荷载情况下，杆件累加长度与栈桥净跨应相等，请查证！";
constexpr const char* kMsgFront = "前桥总量不能大于设备总总量";
constexpr const char* kMsgSpan = "栈桥净跨不能≥栈桥总长，请查证";

struct TrestleProgram : testsupport::ModuleProgram {
    // The message boxes with their owners; the trail also records each
    // message and the texts written into the watched controls of the form.
    struct Box {
        std::string text, owner;
    };
    std::vector<Box> boxes;
    std::vector<std::string> watched;

    TrestleProgram() : ModuleProgram(kForm)
    {
        backend.record_compute_button = true;
        backend.on_message = [this](const std::string& text) {
            boxes.push_back({text, backend.owners.back()});
            backend.trail.push_back("message: " + text);
        };
        backend.also_record = [this](Control& c, int p) {
            if (c.form->name != kForm) return;
            for (const std::string& w : watched)
                if (c.name == w && (p == prop::EditBox::Content || p == prop::Label::Caption))
                    backend.trail.push_back(c.name + "=" + c.text);
        };
    }

    void choose(const std::string& name, const std::string& item)
    {
        const auto& items = c(name).items;
        const auto it = std::find(items.begin(), items.end(), item);
        ASSERT_NE(it, items.end()) << item;
        rt.user_choose(c(name), int(it - items.begin()));
    }
    void manual_mode()
    {
        if (c("选择框1").checked) click("选择框1");
    }
    std::map<std::string, std::string> results()
    {
        std::map<std::string, std::string> m;
        for (const char* r : kResults) m[r] = text(r);
        return m;
    }
    std::vector<std::string> messages()
    {
        std::vector<std::string> m;
        for (const auto& b : boxes) m.push_back(b.text);
        return m;
    }
};

std::string case_name(std::string n)
{
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// --- the form as it opens ------------------------------------------------------------------

TEST_F(TrestleProgram, StartsInItsFrameWithTheDefinitionsTextsAndTwelveTips)
{
    EXPECT_EQ(rt.form(kForm)->frame, &rt.unit("main", "外形框1_隧道仰拱栈桥"));
    EXPECT_EQ(prop_of("", prop::Left), 5);
    EXPECT_EQ(prop_of("", prop::Top), 5);
    EXPECT_EQ(prop_of("", prop::Width), 929) << "kept at its designed size";
    EXPECT_EQ(prop_of("", prop::Height), 600);
    EXPECT_EQ(prop_of("图形按钮_导出", prop::Disabled), 0);

    const std::pair<const char*, const char*> texts[] = {
        {"编辑框1_空载重量1", "16.36"}, {"编辑框1_重载重量1", "21.36"}, {"编辑框1_行走宽度1", "2780"},
        {"编辑框1_轮胎宽度1", "596.9"}, {"编辑框1_轮胎净宽1", "2160"},   {"编辑框1_空载重量2", "12.5"},
        {"编辑框1_重载重量2", "40"},    {"编辑框1_轮胎宽度2", "283.2"},  {"编辑框1_空载重量3", "13.35"},
        {"编辑框1_重载重量3", "25"},    {"编辑框1_行走宽度3", "2498"},   {"编辑框1_空载重量4", "23.1"},
        {"编辑框1_行走宽度4", "2980"},  {"编辑框1_轮胎宽度4", "-"},      {"编辑框1_轮胎净宽4", "-"},
        {"编辑框1_空载重量5", "-"},     {"编辑框1_重载重量5", "-"},      {"编辑框1_轮胎净宽5", "-"},
        {"组合框1", "装载机"}, {"组合框2", "自卸车"}, {"组合框3", "砼运输车"}, {"组合框4", "挖掘机"}, {"组合框5", "凿岩机"},
        {"编辑框1_最重", "40"}, {"编辑框1_轴距", "3500"}, {"编辑框1_后桥轴距a", "1300"}, {"编辑框1_前桥重量", "12"},
        {"编辑框1_后桥重量", "28"}, {"编辑框1_单前轮受重", "6"}, {"编辑框1_单后轮受重", "7"},
        {"编辑框1_栈桥总长", "18000"}, {"编辑框1_栈桥净跨", "14000"}, {"编辑框1_单片梁宽度", "1250"},
        {"编辑框1_梁轴线宽度", "2150"}, {"编辑框1_工字钢梁数", "5"}, {"编辑框1_单侧搭接长度", "2000"},
        {"编辑框1_栈桥总宽度", "3400"}, {"编辑框1_抗拉强度", "215"}, {"编辑框1_抗拉强度2", "125"}, {"编辑框1_E", "206000"},
        {"编辑框1_质量", "67.56"}, {"编辑框1_Wx", "1085.7"}, {"编辑框1_Ix", "21714.1"}, {"编辑框1_Sx", "631.2"},
        {"编辑框1_除Sx", "34.4"}, {"编辑框1_d", "10.5"},
        {"编辑框1_a0", "3500"}, {"编辑框1_b0", "3500"}, {"编辑框1_c0", "1300"}, {"编辑框1_d0", "5700"},
        {"编辑框1_a1", "9200"}, {"编辑框1_b1", "3500"}, {"编辑框1_c1", "1300"},
        {"选择框1", "自动分析"}, {"标签1_最终判断999", "以最重设备               T为计算基数"},
        {"透明标签3", "栈桥净跨14000"}, {"透明标签5", "2000"}, {"透明标签4", "2000"}, {"透明标签_a", "3500"},
        {"透明标签1_轴距a", "3500"}, {"透明标签1_后桥轴距b", "1300"}, {"透明标签_d", "5700"}, {"透明标签_aa", "9200"},
        {"透明标签1_轴距bb", "3500"}, {"透明标签1_后桥轴距cc", "1300"}, {"透明标签1_轴距b", "3500"},
        {"透明标签1_后桥轴距a", "1300"}, {"透明标签1_梁轴线宽度", "2150"}, {"透明标签1_单片梁宽度1", "1250"},
        {"透明标签1_单片梁宽度2", "1250"}, {"透明标签1_间隔宽度", "1525"}, {"透明标签1_工字钢梁数1", "5根均布"},
        {"透明标签1_工字钢梁数2", "两片梁，单片5根工字钢焊接"}, {"标签1_提示信息", "方案导出需要Word2007以上版本！"},
    };
    for (const auto& [name, want] : texts) EXPECT_EQ(text(name), want) << name;
    EXPECT_EQ(current_item_text(U(kForm, "列表框1")), "I40a");
    EXPECT_EQ(c("列表框1").items.size(), 23u);
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(c("组合框" + std::to_string(row)).items,
                  (std::vector<std::string>{"装载机", "自卸车", "砼运输车", "挖掘机", "凿岩机", "其它"}));

    for (const char* r : kResults) {
        EXPECT_EQ(text(r), "-") << r;
        EXPECT_EQ(prop_of(r, prop::EditBox::InputMode), 1) << r;
        EXPECT_EQ(prop_of(r, prop::EditBox::TextColor), 0) << r;
        EXPECT_EQ(prop_of(r, prop::EditBox::BackColor), 0xC0C0C0) << r;
    }
    // Boxes only the program fills are read-only; the user's are numeric.
    for (const char* b : {"编辑框1_后桥重量", "编辑框1_单前轮受重", "编辑框1_单后轮受重", "编辑框1_单侧搭接长度", "编辑框1_栈桥总宽度"}) {
        EXPECT_EQ(prop_of(b, prop::EditBox::InputMode), 1) << b;
        EXPECT_EQ(prop_of(b, prop::EditBox::BackColor), 0xC0C0C0) << b;
    }
    EXPECT_EQ(prop_of("编辑框1_最重", prop::EditBox::InputMode), 1);
    EXPECT_EQ(prop_of("编辑框1_最重", prop::EditBox::TextColor), 0xC06000);
    EXPECT_EQ(prop_of("编辑框1_最重", prop::EditBox::BackColor), 0xECECEC);
    for (const char* b : {"编辑框1_轴距", "编辑框1_后桥轴距a", "编辑框1_前桥重量", "编辑框1_栈桥总长", "编辑框1_栈桥净跨",
                          "编辑框1_单片梁宽度", "编辑框1_梁轴线宽度", "编辑框1_工字钢梁数", "编辑框1_重载重量3"})
        EXPECT_EQ(prop_of(b, prop::EditBox::InputMode), 10) << b;
    const std::pair<const char*, int> section_modes[] = {{"编辑框1_质量", 1}, {"编辑框1_Wx", 1}, {"编辑框1_Ix", 1},
                                                         {"编辑框1_Sx", 10}, {"编辑框1_除Sx", 10}, {"编辑框1_d", 10},
                                                         {"编辑框1_抗拉强度", 10}, {"编辑框1_抗拉强度2", 10}, {"编辑框1_E", 10}};
    for (const auto& [b, mode] : section_modes) {
        EXPECT_EQ(prop_of(b, prop::EditBox::InputMode), mode) << b;
        EXPECT_EQ(prop_of(b, prop::EditBox::TextColor), 0x808080) << b;
        EXPECT_EQ(prop_of(b, prop::EditBox::BackColor), 0xECECEC) << b;
    }
    for (const char* p : kPositions) EXPECT_EQ(prop_of(p, prop::Disabled), 1) << p;
    EXPECT_TRUE(c("选择框1").checked);
    EXPECT_EQ(prop_of("选择框1", prop::CheckBox::TextColor), 0x808080);
    EXPECT_EQ(prop_of("外形框6", prop::ShapeBox::BackColor), 0xFFFFFF);
    EXPECT_EQ(prop_of("编辑框1_栈桥净跨", prop::EditBox::BackColor), 0xFFFFFF);
    EXPECT_EQ(prop_of("编辑框1_前桥重量", prop::EditBox::BackColor), 0xFFFFFF);
    EXPECT_EQ(picture(kForm, "图片框1"), "resources/pictures/trestle/span_load_cases.png");
    EXPECT_EQ(picture(kForm, "图片框2"), "resources/pictures/trestle/welded_beam.png");
    EXPECT_EQ(picture(kForm, "图片框3"), "resources/pictures/trestle/vehicle_axles.png");
    EXPECT_EQ(picture(kForm, "图片框4"), "resources/pictures/trestle/beam_cross_section.png");

    const auto& tips = c("气球提示框1").tips;
    const std::map<std::string, std::string> want_tips = {
        {"编辑框1_轴距", "设备车轮前轴与后轴的中心距离"},
        {"编辑框1_后桥轴距a", "设备车轮后轴与后轴的中心距离"},
        {"编辑框1_前桥重量", "设备前轴个左右车轮分担的荷载量"},
        {"编辑框1_后桥重量", "设备后轴左右侧车轮分担的荷载量"},
        {"编辑框1_单前轮受重", "设备前轴一侧轮胎的荷载量"},
        {"编辑框1_单后轮受重", "设备后轴一侧轮胎的荷载量"},
        {"编辑框1_栈桥总长", "栈桥设备的加工长度（含两端搭接长度）"},
        {"编辑框1_栈桥净跨", "指栈桥除搭板长度外的跨距）"},
        {"编辑框1_梁轴线宽度", "指栈桥由两片梁的中心至中心的距离"},
        {"编辑框1_工字钢梁数", "组成单片梁的均布工字钢数量（根）"},
        {"选择框1", "按照常规分析受力！可手动"},
        {"列表框1", "选择组成栈桥的工字钢型号！"},
    };
    EXPECT_EQ(tips.size(), want_tips.size());
    for (const auto& [name, tip] : want_tips) EXPECT_EQ(tips.at(c(name).id), tip) << name;
}

// Every control of the form lies inside the form, and inside its parent frame.
TEST_F(TrestleProgram, EveryControlFitsItsFrame)
{
    const Form& f = *rt.form(kForm);
    for (const auto& ctl : f.controls) {
        if (ctl->kind == Kind::window || ctl->kind == Kind::WordApp || ctl->kind == Kind::WordDocuments ||
            ctl->kind == Kind::Q_tip)
            continue;
        const int w = ctl->parent ? ctl->parent->width : f.controls[0]->width;
        const int h = ctl->parent ? ctl->parent->height : f.controls[0]->height;
        EXPECT_GE(ctl->left, 0) << ctl->name;
        EXPECT_GE(ctl->top, 0) << ctl->name;
        EXPECT_LE(ctl->left + ctl->width, w) << ctl->name;
        EXPECT_LE(ctl->top + ctl->height, h) << ctl->name;
    }
}

// --- beam check ------------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    bool manual;                                            // type the positions with the switch unticked
    std::vector<std::pair<const char*, const char*>> typed; // box, text typed over the default
    std::map<std::string, std::string> shown;               // results after one click
    bool stay = false; // the focus stays in the boxes typed
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

struct BeamCheck : TrestleProgram, ::testing::WithParamInterface<CheckCase> {};

TEST_P(BeamCheck, OneComputeClickShows)
{
    if (GetParam().manual) manual_mode();
    for (const auto& [box, value] : GetParam().typed) {
        if (GetParam().stay) rt.user_type(c(box), value);
        else type(box, value);
    }
    click("图形按钮_计算");
    for (const auto& [box, want] : GetParam().shown) EXPECT_EQ(text(box), want) << box;
    EXPECT_TRUE(boxes.empty()) << boxes.front().text;
}

const std::string kHuge = "1" + std::string(308, '0'); // 1e308, typed digit by digit
const std::string kBeyond = kHuge + "0";                // 1e309: no double holds it

// An input that describes no bridge: each result built on it shows "-", and
// the check gives no verdict at all (a check with an input that is no
// number checks nothing); `kept` are results that do not depend on it.
std::map<std::string, std::string> no_beam(std::vector<const char*> results, std::map<std::string, std::string> kept = {})
{
    for (const char* r : results) kept[r] = "-";
    for (const char* v : {"编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮",
                          "编辑框2_总体评定结论"})
        kept[v] = "-";
    return kept;
}
// What the beam count enters: the design moment (n self-weights), the shear
// of one I-beam, the stresses and the deflections.
const std::vector<const char*> kBuiltOnCount = {"编辑框2_Mmax", "编辑框3_Qmax单根", "编辑框2_最大应力", "编辑框2_安全系数",
                                                "编辑框2_剪应力强度", "编辑框2_后轮fmax", "编辑框2_前轮fmax"};
// What Sx and Ix/Sx enter: the shear stress (the deflections take the Ix
// the form shows for the chosen section).
const std::vector<const char*> kBuiltOnSection = {"编辑框2_剪应力强度"};
// The bending stress and the deflections do not use the section's Sx, Ix/Sx
// or web: they still show.
const std::map<std::string, std::string> kBendingStands = {
    {"编辑框2_最大应力", "114.15"}, {"编辑框2_后轮fmax", "44.56"}, {"编辑框2_前轮fmax", "35.08"}};
// What the wheel loads enter: everything but the self-weight figures and the limit.
const std::vector<const char*> kBuiltOnLoads = {"编辑框2_MP1", "编辑框2_MP2", "编辑框2_MP3", "编辑框2_Mmax", "编辑框2_汽Q",
                                                "编辑框3_Qmax单根", "编辑框2_最大应力", "编辑框2_安全系数", "编辑框2_剪应力强度"};

INSTANTIATE_TEST_SUITE_P(
    Trestle, BeamCheck,
    ::testing::Values(
        // The worked figures of the form as it opens, each step taking the
        // figures worked before it (not the rounded ones shown), loads,
        // moments, stresses and deflections shown rounded up, the safety
        // factor down: q 0.662088, M重 16.221156, RA 106.33 (not shown),
        // MP1 372.155, MP2 538.51 the largest moment (538.52 from MP1 read
        // back as 372.16); Mmax = 538.51 + 5 × 16.221156 = 619.61578, the
        // self-weight of each of the five I-beams; σ 114.1413, K 1.8836,
        // Qmax 4.634616 + 169.47/5 = 38.528616, τ 10.6664. Deflections of
        // the three wheels at once: P2 at mid-span 10.3327 + 17.5343 +
        // 16.6833 = 44.5503 mm, P1 at mid-span 15.0294 + 12.0548 + 7.994 =
        // 35.0782 mm.
        CheckCase{"initial inputs", false, {},
                  {{"编辑框2_P1", "58.8"}, {"编辑框2_P2", "68.6"}, {"编辑框2_P3", "68.6"}, {"编辑框2_小q", "0.663"},
                   {"编辑框2_M重", "16.23"}, {"编辑框2_MP1", "372.16"}, {"编辑框2_MP2", "538.51"}, {"编辑框2_MP3", "511.12"},
                   {"编辑框2_Mmax", "619.62"}, {"编辑框2_重Q重", "4.64"}, {"编辑框2_汽Q", "169.47"},
                   {"编辑框3_Qmax单根", "38.53"}, {"编辑框2_最大应力", "114.15"}, {"编辑框2_安全系数", "1.883"},
                   {"编辑框2_剪应力强度", "10.67"}, {"编辑框2_f工字钢", "56"}, {"编辑框2_后轮fmax", "44.56"},
                   {"编辑框2_前轮fmax", "35.08"}, {"编辑框2_强度计算结论", kPass}, {"编辑框2_剪应力计算结论", kPass},
                   {"编辑框2_挠度验算前轮", kPass}, {"编辑框2_挠度验算后轮", kPass}, {"编辑框2_总体评定结论", kPass}}},
        // The reaction uses the span entered: positions 2500/3500/1300/4700,
        // RA 107.72, so MP1 = 107.72·2.5.
        CheckCase{"span of 12000", false, {{"编辑框1_栈桥净跨", "12000"}},
                  {{"编辑框1_a0", "2500"}, {"编辑框1_d0", "4700"}, {"编辑框2_MP1", "269.3"}, {"编辑框2_f工字钢", "48"}}},
        // The verdicts compare the worked stresses (σ 114.14125, τ 10.66643)
        // with the boxes' limits; rounding decides none of them, and a
        // stress above its limit shows above it.
        CheckCase{"stress equal to its printed figure", false, {{"编辑框1_抗拉强度", "114.15"}},
                  {{"编辑框2_强度计算结论", kPass}, {"编辑框2_安全系数", "1"}, {"编辑框2_总体评定结论", kPass}}},
        CheckCase{"stress above its allowable value by less than the tolerance", false,
                  {{"编辑框1_抗拉强度", "114.1412508"}}, {{"编辑框2_强度计算结论", kPass}}},
        // 114.14125 against 114.14: shown as 114.14 (to the nearest) it passed.
        CheckCase{"stress above its allowable value by less than half a printed digit", false,
                  {{"编辑框1_抗拉强度", "114.14"}},
                  {{"编辑框2_最大应力", "114.15"}, {"编辑框2_安全系数", "0.999"}, {"编辑框2_强度计算结论", kFail},
                   {"编辑框2_剪应力计算结论", kPass}, {"编辑框2_总体评定结论", kOverallFail}}},
        // 62.13 t with a front axle of 14 t on four I-beams: σ = 933.7171e3 /
        // (4 × 1085.7) = 215.0035 MPa, shown as 215.00 (to the nearest) it passed.
        CheckCase{"stress of 215.0035 MPa", false,
                  {{"编辑框1_重载重量2", "62.13"}, {"编辑框1_前桥重量", "14"}, {"编辑框1_工字钢梁数", "4"}},
                  {{"编辑框2_Mmax", "933.72"}, {"编辑框2_最大应力", "215.01"}, {"编辑框2_安全系数", "0.999"},
                   {"编辑框2_强度计算结论", kFail}, {"编辑框2_总体评定结论", kOverallFail}}},
        CheckCase{"shear stress below its printed figure", false, {{"编辑框1_抗拉强度2", "10.67"}},
                  {{"编辑框2_剪应力计算结论", kPass}, {"编辑框2_总体评定结论", kPass}}},
        CheckCase{"shear stress above its allowable value", false, {{"编辑框1_抗拉强度2", "10.66"}},
                  {{"编辑框2_剪应力强度", "10.67"}, {"编辑框2_剪应力计算结论", kFail}, {"编辑框2_强度计算结论", kPass},
                   {"编辑框2_总体评定结论", kOverallFail}}},
        // The deflections use the modulus of its box: half of it doubles them.
        CheckCase{"modulus typed", false, {{"编辑框1_E", "103000"}},
                  {{"编辑框2_后轮fmax", "89.11"}, {"编辑框2_前轮fmax", "70.16"}, {"编辑框2_挠度验算后轮", kFail},
                   {"编辑框2_挠度验算前轮", kFail}, {"编辑框2_总体评定结论", kOverallFail}}},
        CheckCase{"no modulus", false, {{"编辑框1_E", ""}},
                  no_beam({"编辑框2_后轮fmax", "编辑框2_前轮fmax"}, {{"编辑框2_最大应力", "114.15"}, {"编辑框2_f工字钢", "56"}})},
        CheckCase{"negative modulus", false, {{"编辑框1_E", "-206000"}}, no_beam({"编辑框2_后轮fmax", "编辑框2_前轮fmax"})},
        // Three I-beams: Mmax = 538.51 + 3 × 16.221156; both deflections
        // exceed L/250 = 56: 74.2505 with P2 at mid-span, 58.4637 with P1
        // there (the rear wheels alone at mid-span gave 58.45, the front
        // wheel alone 25.05, which passed).
        CheckCase{"three I-beams", false, {{"编辑框1_工字钢梁数", "3"}},
                  {{"编辑框2_Mmax", "587.18"}, {"编辑框2_最大应力", "180.28"}, {"编辑框2_后轮fmax", "74.26"}, {"编辑框2_前轮fmax", "58.47"},
                   {"编辑框2_挠度验算后轮", kFail}, {"编辑框2_挠度验算前轮", kFail}, {"编辑框2_强度计算结论", kPass},
                   {"编辑框2_总体评定结论", kOverallFail}}},
        // d 2305 makes R_A = 823.2 / 14 = 58.8 = P1, so nothing changes the
        // moment between P1 and P2: MP1 and MP2 tie as the largest moment,
        // 405.426, and Mmax = 405.426 + 5 × 16.221156 = 486.53178.
        CheckCase{"two equal largest moments", true,
                  {{"编辑框1_a0", "6895"}, {"编辑框1_d0", "2305"}},
                  {{"编辑框2_MP1", "405.43"}, {"编辑框2_MP2", "405.43"}, {"编辑框2_MP3", "316.25"}, {"编辑框2_Mmax", "486.54"}}},
        // A beam count, Sx, Ix/Sx or web that describes no beam: what is built
        // on it shows "-" and no verdict passes on it. A typed 0 leaves the
        // box empty; a number beyond the range shows "-" once the box is left.
        CheckCase{"no beam count", false, {{"编辑框1_工字钢梁数", "0"}},
                  no_beam(kBuiltOnCount, {{"编辑框1_工字钢梁数", "0"}, {"编辑框2_MP2", "538.51"}})},
        CheckCase{"beam count of -1", false, {{"编辑框1_工字钢梁数", "-1"}}, no_beam(kBuiltOnCount)},
        CheckCase{"beam count beyond the number range", false, {{"编辑框1_工字钢梁数", kBeyond.c_str()}},
                  no_beam(kBuiltOnCount, {{"编辑框1_工字钢梁数", kBeyond.c_str()}})},
        CheckCase{"beam count beyond the number range, still in its box", false, {{"编辑框1_工字钢梁数", kBeyond.c_str()}},
                  no_beam(kBuiltOnCount), true},
        CheckCase{"no section modulus Sx", false, {{"编辑框1_Sx", ""}}, no_beam(kBuiltOnSection, kBendingStands)},
        CheckCase{"negative Sx", false, {{"编辑框1_Sx", "-631.2"}}, no_beam(kBuiltOnSection, kBendingStands)},
        CheckCase{"Sx beyond the number range, still in its box", false, {{"编辑框1_Sx", kBeyond.c_str()}},
                  no_beam(kBuiltOnSection, kBendingStands), true},
        CheckCase{"no Ix/Sx", false, {{"编辑框1_除Sx", ""}}, no_beam(kBuiltOnSection, kBendingStands)},
        CheckCase{"negative Ix/Sx", false, {{"编辑框1_除Sx", "-34.4"}}, no_beam(kBuiltOnSection, kBendingStands)},
        CheckCase{"Ix/Sx shown as \"-\"", false, {{"编辑框1_除Sx", kBeyond.c_str()}},
                  no_beam(kBuiltOnSection, kBendingStands)},
        // The web enters the shear stress only.
        CheckCase{"no web thickness", false, {{"编辑框1_d", ""}},
                  no_beam({"编辑框2_剪应力强度"}, {{"编辑框2_最大应力", "114.15"}, {"编辑框2_后轮fmax", "44.56"}})},
        CheckCase{"negative web thickness", false, {{"编辑框1_d", "-10.5"}},
                  no_beam({"编辑框2_剪应力强度"}, {{"编辑框2_安全系数", "1.883"}})},
        // An allowable stress beyond the number range is no limit a stress
        // can be shown to keep.
        CheckCase{"allowable stress beyond the number range", false, {{"编辑框1_抗拉强度", kBeyond.c_str()}},
                  no_beam({"编辑框2_安全系数"}, {{"编辑框1_抗拉强度", kBeyond.c_str()}, {"编辑框2_最大应力", "114.15"}})},
        // An empty front axle load was a front wheel of 0 t: every check
        // passed. It is no load: nothing built on it, no verdict.
        CheckCase{"no front axle load", false, {{"编辑框1_前桥重量", ""}},
                  [] {
                      auto m = no_beam(kBuiltOnLoads, {{"编辑框1_单前轮受重", "-"}, {"编辑框1_后桥重量", "-"}});
                      for (const char* r : {"编辑框2_P1", "编辑框2_P2", "编辑框2_P3", "编辑框2_前轮fmax", "编辑框2_后轮fmax"}) m[r] = "-";
                      return m;
                  }()},
        // Positions typed by hand for a vehicle whose wheelbase or rear-axle
        // spacing is no figure: the moments stand on the positions, but the
        // deflections are those of a vehicle the check does not know.
        CheckCase{"positions typed for no wheelbase", true,
                  {{"编辑框1_轴距", ""}, {"编辑框1_a0", "3500"}, {"编辑框1_b0", "3500"}, {"编辑框1_d0", "5700"}, {"编辑框1_a1", "9200"},
                   {"编辑框1_b1", "3500"}},
                  no_beam({"编辑框2_后轮fmax", "编辑框2_前轮fmax"},
                          {{"编辑框2_MP2", "538.51"}, {"编辑框2_最大应力", "114.15"}, {"编辑框2_f工字钢", "56"}})},
        CheckCase{"positions typed for a rear-axle spacing of -0", true,
                  {{"编辑框1_后桥轴距a", "-0"}, {"编辑框1_a0", "3500"}, {"编辑框1_c0", "1300"}, {"编辑框1_d0", "5700"},
                   {"编辑框1_a1", "9200"}, {"编辑框1_c1", "1300"}},
                  no_beam({"编辑框2_后轮fmax", "编辑框2_前轮fmax"}, {{"编辑框1_后桥轴距a", "-0"}, {"编辑框2_MP2", "538.51"}})},
        // The heaviest vehicle is checked at the weight typed, not rounded to
        // whole tonnes, and at the wheel loads worked out from it, not as
        // their boxes round them (shown rounded up). On six I40a with E
        // 194300 (I = Ix = 21714.1 cm4), P2 at mid-span: 55 t gives G2 = 43/4
        // = 10.75 t, P2 = 105.35 kN and 55.5563 mm, within L/250 = 56; 55.41 t
        // gives G2 = 10.8525 t, P2 = 106.3545 kN and 55.99901 mm (shown 56):
        // it passes. 55.416 t gives G2 = 10.854 t, P2 = 106.3692 kN and
        // 56.00548 mm: it fails (read back as 10.85 t and 106.33 kN it
        // showed 55.99 and passed).
        CheckCase{"heaviest 55 t", false,
                  {{"编辑框1_重载重量2", "55"}, {"编辑框1_工字钢梁数", "6"}, {"编辑框1_E", "194300"}},
                  {{"编辑框1_最重", "55"}, {"编辑框1_单后轮受重", "10.75"}, {"编辑框2_P2", "105.35"}, {"编辑框2_后轮fmax", "55.56"},
                   {"编辑框2_挠度验算后轮", kPass}, {"编辑框2_总体评定结论", kPass}}},
        CheckCase{"heaviest 55.41 t", false,
                  {{"编辑框1_重载重量2", "55.41"}, {"编辑框1_工字钢梁数", "6"}, {"编辑框1_E", "194300"}},
                  {{"编辑框1_最重", "55.41"}, {"编辑框1_后桥重量", "43.41"}, {"编辑框1_单后轮受重", "10.86"}, {"编辑框2_P2", "106.36"},
                   {"编辑框2_后轮fmax", "56"}, {"编辑框2_挠度验算后轮", kPass}, {"编辑框2_总体评定结论", kPass}}},
        CheckCase{"heaviest 55.416 t", false,
                  {{"编辑框1_重载重量2", "55.416"}, {"编辑框1_工字钢梁数", "6"}, {"编辑框1_E", "194300"}},
                  {{"编辑框1_最重", "55.416"}, {"编辑框1_后桥重量", "43.416"}, {"编辑框1_单后轮受重", "10.86"},
                   {"编辑框2_P2", "106.37"}, {"编辑框2_P3", "106.37"}, {"编辑框2_后轮fmax", "56.01"},
                   {"编辑框2_挠度验算后轮", kFail}, {"编辑框2_总体评定结论", kOverallFail}}},
        CheckCase{"heaviest 55.45 t", false,
                  {{"编辑框1_重载重量2", "55.45"}, {"编辑框1_工字钢梁数", "6"}, {"编辑框1_E", "194300"}},
                  {{"编辑框1_最重", "55.45"}, {"编辑框1_后桥重量", "43.45"}, {"编辑框1_单后轮受重", "10.87"}, {"编辑框2_P2", "106.46"},
                   {"编辑框2_后轮fmax", "56.05"}, {"编辑框2_挠度验算后轮", kFail}, {"编辑框2_总体评定结论", kOverallFail}}},
        // The bending case's positions typed by hand move no wheel of the
        // deflection check: the first rear wheel stays at mid-span, and
        // 55.45 t still fails (with the typed positions P2 stood 4500 mm
        // from support A and the check showed 45.86 and passed).
        CheckCase{"heaviest 55.45 t placed by hand", true,
                  {{"编辑框1_重载重量2", "55.45"}, {"编辑框1_工字钢梁数", "6"}, {"编辑框1_E", "194300"},
                   {"编辑框1_a0", "1000"}, {"编辑框1_d0", "8200"}},
                  {{"编辑框1_a0", "1000"}, {"编辑框2_后轮fmax", "56.05"}, {"编辑框2_挠度验算后轮", kFail},
                   {"编辑框2_总体评定结论", kOverallFail}}},
        CheckCase{"heaviest 55.5 t", false,
                  {{"编辑框1_重载重量2", "55.5"}, {"编辑框1_工字钢梁数", "6"}, {"编辑框1_E", "194300"}},
                  {{"编辑框1_最重", "55.5"}, {"编辑框1_单后轮受重", "10.88"}, {"编辑框2_P2", "106.58"}, {"编辑框2_后轮fmax", "56.1"},
                   {"编辑框2_挠度验算后轮", kFail}, {"编辑框2_总体评定结论", kOverallFail}}},
        // A 60 t truck with 14 t on its front axle, on five I45a over 16 m:
        // its three wheels bend the beam 13.3049 + 28.9603 + 27.8754 =
        // 70.1406 mm with P2 at mid-span, above L/250 = 64 (the two rear
        // wheels as one load at mid-span gave 57.93 mm and passed); with P1
        // at mid-span 55.9356 mm.
        CheckCase{"a 60 t truck over 16 m", false,
                  {{"编辑框1_重载重量2", "60"}, {"编辑框1_前桥重量", "14"}, {"编辑框1_栈桥总长", "20000"},
                   {"编辑框1_栈桥净跨", "16000"}},
                  {{"编辑框2_f工字钢", "64"}, {"编辑框1_a0", "4500"}, {"编辑框1_d0", "6700"}}},
        // Sx and Ix/Sx belong to one section: a typed Sx gives Ix/Sx = Ix ÷
        // Sx, and the shear stress stands on them (Sx 800 beside the
        // section's 34.4 gave 10.67 MPa where Qmax·Sx/(Ix·d) is 13.52);
        // the deflections take the section's Ix whatever Sx is typed.
        CheckCase{"Sx typed at 800", false, {{"编辑框1_Sx", "800"}},
                  {{"编辑框1_Ix", "21714.1"}, {"编辑框1_除Sx", "27.14"}, {"编辑框2_剪应力强度", "13.52"},
                   {"编辑框2_后轮fmax", "44.56"}, {"编辑框2_剪应力计算结论", kPass}}},
        // A typed Ix/Sx gives Sx = Ix ÷ (Ix/Sx): 21714.1 / 27.14 = 800.077.
        CheckCase{"Ix/Sx typed at 27.14", false, {{"编辑框1_除Sx", "27.14"}},
                  {{"编辑框1_Sx", "800.1"}, {"编辑框1_除Sx", "27.14"}, {"编辑框2_剪应力强度", "13.53"}}},
        // A slip of the zero key: 3000000000 t once wrapped round a 32-bit
        // integer to a light vehicle and passed.
        CheckCase{"heaviest 3000000000 t", false, {{"编辑框1_重载重量2", "3000000000"}},
                  {{"编辑框1_最重", "3000000000"}, {"编辑框1_后桥重量", "2999999988"}, {"编辑框1_单后轮受重", "749999997"},
                   {"编辑框2_P2", "7349999970.6"}, {"编辑框2_强度计算结论", kFail}, {"编辑框2_挠度验算后轮", kFail},
                   {"编辑框2_总体评定结论", kOverallFail}}},
        // The figures the report states beside the check must be figures too.
        CheckCase{"no beam width", false, {{"编辑框1_单片梁宽度", ""}},
                  no_beam({}, {{"编辑框1_栈桥总宽度", "-"}, {"编辑框2_最大应力", "114.15"}, {"编辑框2_后轮fmax", "44.56"}})},
        // A load over a support: the front wheel on support A.
        CheckCase{"a segment of zero", true, {{"编辑框1_a0", "0"}, {"编辑框1_d0", "9200"}},
                  {{"编辑框1_a0", "0"}, {"透明标签_a", "0"}, {"编辑框2_MP1", "0"}, {"编辑框2_总体评定结论", kPass}}}),
    [](const ::testing::TestParamInfo<CheckCase>& i) { return case_name(i.param.name); });

// The deflection at mid-span under several wheels is the sum of what each
// gives, P·x·(3L² − 4x²)/48EI with x its distance to the nearer support.
// A strength-of-materials reviewer's worked problem (mathalino.com,
// problem 685): 100 lb at 2 ft from one support and 80 lb at 3 ft from the
// other of a 9 ft span give EIδ = 945.83 + 1035 = 1980.83 lb·ft³ at
// mid-span. The beam tables' cases: one load at mid-span PL³/48EI, two
// equal loads at a from each support Pa(3L² − 4a²)/24EI.
TEST(TrestleDeflection, SuperposesTheWheelsAsTheWorkedExampleDoes)
{
    EXPECT_NEAR(trestle::midspan_ei_deflection({{100, 2}}, 9), 945.83, 0.005);
    EXPECT_NEAR(trestle::midspan_ei_deflection({{80, 6}}, 9), 1035, 1e-9);
    EXPECT_NEAR(trestle::midspan_ei_deflection({{100, 2}, {80, 6}}, 9), 1980.83, 0.005);
    EXPECT_NEAR(trestle::midspan_ei_deflection({{7, 5}}, 10), 7.0 * 1000 / 48, 1e-9);
    EXPECT_NEAR(trestle::midspan_ei_deflection({{3, 2.5}, {3, 7.5}}, 10), 3 * 2.5 * (300 - 25) / 24, 1e-9);
    // A wheel off the span, or over a support, bends nothing.
    EXPECT_EQ(trestle::midspan_ei_deflection({{100, 9.5}, {100, 0}, {100, 9}}, 9), 0);
    EXPECT_EQ(trestle::nearer_support_distance(11500, 16000), 4500);
    EXPECT_EQ(trestle::nearer_support_distance(16800, 16000), 0);
}

// Every number the check reads or the report prints, at each edge of the
// domain the form gives it: no verdict, no passing text, no report, and at
// most one message box. (A vehicle row's "-" or empty box is a figure the
// row has none of, and no figure outside its domain: see the rows' test.)
TEST_F(TrestleProgram, NoVerdictFromAnInputOutsideItsDomain)
{
    std::vector<std::string> boxes_with_domain;
    for (const auto& ctl : rt.form(kForm)->controls)
        if (ctl->domain != Domain::Unchecked) boxes_with_domain.push_back(ctl->name);
    ASSERT_EQ(boxes_with_domain.size(), 55u);
    const char* const verdicts[] = {"编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮",
                                    "编辑框2_总体评定结论"};
    for (const std::string& name : boxes_with_domain) {
        const bool row = std::any_of(std::begin(trestle::kRowColumns), std::end(trestle::kRowColumns),
                                     [&](const char* column) { return name.starts_with(column); });
        for (const std::string& edge : testsupport::texts_outside(c(name).domain)) {
            if (row && trestle::says_nothing(edge)) continue;
            SCOPED_TRACE(name + " \"" + edge + "\"");
            const std::string start = text(name);
            click("图形按钮_计算");
            ASSERT_EQ(text("编辑框2_总体评定结论"), kPass);
            set_control_text(U(kForm, name), edge);
            boxes.clear();
            click("图形按钮_计算");
            EXPECT_LE(boxes.size(), 1u);
            for (const char* v : verdicts) EXPECT_EQ(text(v), "-") << v;
            backend.queue_answer(0);
            click("图形按钮_导出");
            EXPECT_EQ(backend.messages.back().text, "计算未得出结果，请检查输入后重新计算！");
            EXPECT_FALSE(fs::exists(folder / "导出的方案"));
            set_control_text(U(kForm, name), start);
        }
    }
}

// A later calculation whose moments are not finite must not keep the design
// moment of the earlier one: the stress would be computed from it and pass.
TEST_F(TrestleProgram, MomentsThatAreNotFiniteClearTheDesignMoment)
{
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_Mmax"), "619.62");
    type("编辑框1_前桥重量", kHuge); // the front wheel load 5e307 t overflows as a force
    click("图形按钮_计算");
    for (const char* r : {"编辑框2_P1", "编辑框2_MP1", "编辑框2_MP2", "编辑框2_MP3", "编辑框2_Mmax", "编辑框2_最大应力", "编辑框2_前轮fmax"})
        EXPECT_EQ(text(r), "-") << r;
    EXPECT_EQ(text("编辑框2_强度计算结论"), "-");
    EXPECT_EQ(text("编辑框2_挠度验算前轮"), "-");
    EXPECT_EQ(text("编辑框2_总体评定结论"), "-");
    EXPECT_EQ(messages(), std::vector<std::string>{kMsgFront}) << "the results stay after the weight warning";
}

// A wheel load that shows "-" was not finite: the check does not take it for 0.
TEST_F(TrestleProgram, AWheelLoadShowingADashIsNoLoadOfZero)
{
    rt.user_type(c("编辑框1_前桥重量"), kBeyond); // not left: the box still holds the digits
    EXPECT_EQ(text("编辑框1_单前轮受重"), "-");
    EXPECT_EQ(text("编辑框1_后桥重量"), "-");
    EXPECT_EQ(text("编辑框1_单后轮受重"), "-");
    click("图形按钮_计算");
    EXPECT_EQ(text("编辑框2_P1"), "-");
    EXPECT_EQ(text("编辑框2_P2"), "-");
    EXPECT_EQ(text("编辑框2_总体评定结论"), "-");
}

// A front axle heavier than the vehicle leaves the rear wheels a negative
// load: the weight warning shows, and no verdict passes on the lightened bridge.
TEST_F(TrestleProgram, ARearWheelLoadBelowNothingGivesNoVerdict)
{
    type("编辑框1_前桥重量", "41");
    ASSERT_EQ(text("编辑框1_后桥重量"), "-");
    ASSERT_EQ(text("编辑框1_单后轮受重"), "-");
    click("图形按钮_计算");
    for (const char* r : {"编辑框2_P2", "编辑框2_P3", "编辑框2_MP1", "编辑框2_MP2", "编辑框2_MP3", "编辑框2_Mmax", "编辑框2_最大应力",
                          "编辑框2_汽Q", "编辑框3_Qmax单根", "编辑框2_剪应力强度", "编辑框2_后轮fmax"})
        EXPECT_EQ(text(r), "-") << r;
    EXPECT_EQ(text("编辑框2_P1"), "200.9");
    for (const char* v : {"编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮",
                          "编辑框2_总体评定结论"})
        EXPECT_EQ(text(v), "-") << v;
    EXPECT_EQ(messages(), std::vector<std::string>{kMsgFront});
}

// A vehicle row in use (a figure in any of its boxes) must give its loaded
// weight: counted as 0 t, an 80 t vehicle mistyped "-" would be checked as
// the next heaviest one and pass. A row of "-" alone is no vehicle.
TEST_F(TrestleProgram, AVehicleRowWithoutItsLoadedWeightRefusesTheCheck)
{
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> pasted; // box, text
        int refused_row;                                          // 0: the check runs
        const char* kind;
    } cases[] = {
        {"loader's weight a dash", {{"编辑框1_重载重量1", "-"}}, 1, "装载机"},
        {"dump truck's weight emptied", {{"编辑框1_重载重量2", ""}}, 2, "自卸车"},
        {"weight beyond the number range", {{"编辑框1_重载重量3", "1e999"}}, 3, "砼运输车"},
        {"weight of nothing", {{"编辑框1_重载重量4", "0"}}, 4, "挖掘机"},
        {"a figure in a row of dashes", {{"编辑框1_行走宽度5", "2930"}}, 5, "其它"},
        {"a whole row of dashes", {{"编辑框1_空载重量1", "-"}, {"编辑框1_重载重量1", "-"}, {"编辑框1_行走宽度1", " - "},
                                   {"编辑框1_轮胎宽度1", ""}, {"编辑框1_轮胎净宽1", "-"}}, 0, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // the starting kinds chosen afresh (another first: choosing the kind
        // a row shows changes nothing), and no vehicle in the last row
        for (int row = 1; row <= 4; ++row) {
            const std::string combo = "组合框" + std::to_string(row);
            choose(combo, c(combo).items[row % 4]);
            choose(combo, c(combo).items[row - 1]);
        }
        choose("组合框5", "凿岩机");
        choose("组合框5", "其它");
        click("图形按钮_计算");
        ASSERT_EQ(text("编辑框2_总体评定结论"), kPass);
        boxes.clear();
        for (const auto& [box, value] : k.pasted) set_control_text(U(kForm, box), value);
        click("图形按钮_计算");
        if (!k.refused_row) {
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(text("编辑框2_总体评定结论"), kPass);
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "第" + std::to_string(k.refused_row) + "行通行设备（" + k.kind +
                                     "）的总重量不是大于零的数值，无法确定最重设备，请查证！");
        for (const char* r : kResults) EXPECT_EQ(text(r), "-") << r;
        backend.queue_answer(0);
        click("图形按钮_导出");
        EXPECT_EQ(backend.messages.back().text, "计算未得出结果，请检查输入后重新计算！");
        EXPECT_FALSE(fs::exists(folder / "导出的方案"));
    }
}

TEST_F(TrestleProgram, TheAllowableValuesAreReadAtEveryCalculation)
{
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_总体评定结论"), kPass);
    type("编辑框1_抗拉强度", "100");
    EXPECT_EQ(text("编辑框2_安全系数"), "1.883") << "typing recomputes nothing";
    EXPECT_EQ(text("编辑框2_强度计算结论"), "-") << "the verdict goes with the value it was judged by";
    click("图形按钮_计算");
    EXPECT_EQ(text("编辑框2_强度计算结论"), kFail);
    EXPECT_EQ(text("编辑框2_安全系数"), "0.876");
    type("编辑框1_抗拉强度", "215");
    click("图形按钮_计算");
    EXPECT_EQ(text("编辑框2_强度计算结论"), kPass);
}

// The form's starting pair 28 t and 7 t follows the rule, so retyping the
// same front axle load changes nothing: the same inputs, the same verdicts.
TEST_F(TrestleProgram, RetypingTheStartingFrontAxleLoadKeepsTheStartingCase)
{
    click("图形按钮_计算");
    const auto before = results();
    ASSERT_EQ(before.at("编辑框2_总体评定结论"), kPass);
    type("编辑框1_前桥重量", "12");
    EXPECT_EQ(text("编辑框1_后桥重量"), "28");
    EXPECT_EQ(text("编辑框1_单后轮受重"), "7");
    click("图形按钮_计算");
    EXPECT_EQ(results(), before);
    EXPECT_EQ(text("编辑框2_P2"), "68.6");
    EXPECT_EQ(text("编辑框2_最大应力"), "114.15");
}

// Down the I45 family the web thickens and Sx grows, so the shear stress
// falls: I45c's 937.7 and 37.62 give 6.9241 (its former 837.7 and 42.11
// gave 6.19, 10.6 % low, below even I45b's web).
TEST_F(TrestleProgram, TheShearStressFallsDownTheI45Family)
{
    const std::pair<const char*, const char*> sections[] = {{"I45a", "8.89"}, {"I45b", "7.77"}, {"I45c", "6.93"}};
    for (const auto& [section, tau] : sections) {
        choose("列表框1", section);
        click("图形按钮_计算");
        EXPECT_EQ(text("编辑框2_剪应力强度"), tau) << section;
        EXPECT_EQ(text("编辑框2_剪应力计算结论"), kPass) << section;
    }
}

// --- consistency tests ------------------------------------------------------------------------

struct ConsistencyCase {
    const char* name;
    bool manual;
    std::vector<std::pair<const char*, const char*>> typed;
    std::vector<std::string> messages;  // in order
    bool cleared;                       // every result reset to "-"
    int frame, front, span;             // BackColor of 外形框6, 编辑框1_前桥重量, 编辑框1_栈桥净跨
};
void PrintTo(const ConsistencyCase& c, std::ostream* os) { *os << c.name; }

struct Consistency : TrestleProgram, ::testing::WithParamInterface<ConsistencyCase> {};

constexpr int W = 0xFFFFFF, Y = 0x00FFFF, G = 0x606060;

// The status line's reason for each message.
const std::map<std::string, std::string> kReasons = {
    {kMsgNegative, "杆件受力分配距离有误"},
    {kMsgBending, "弯矩工况杆件累加长度不等于栈桥净跨"},
    {kMsgShear, "剪力工况杆件累加长度不等于栈桥净跨"},
    {kMsgFront, "前桥重量大于设备总重量"},
    {kMsgSpan, "栈桥净跨不小于栈桥总长"},
    {"第1行通行设备（装载机）的总重量不是大于零的数值，无法确定最重设备，请查证！", "第1行通行设备的总重量须为大于0的数"},
};

// A refusal that names a box: "@<box>|<what it must hold>" in a case's
// messages stands for the box's name as a refusal gives it, what it must
// hold and "，请查证！"; the status line says the same without the last.
constexpr const char* kAsk = "，请查证！";

TEST_P(Consistency, AfterTheCheck)
{
    const ConsistencyCase& k = GetParam();
    std::vector<std::string> want = k.messages;
    std::string reason;
    for (std::string& m : want) {
        if (!m.starts_with("@")) continue;
        const size_t bar = m.find('|');
        m = rt.input_name(c(m.substr(1, bar - 1))) + m.substr(bar + 1);
        reason = m;
        m += kAsk;
    }
    if (k.manual) manual_mode();
    for (const auto& [box, value] : k.typed) type(box, value);
    click("图形按钮_计算");
    EXPECT_EQ(messages(), want);
    // The status line gives the reason of the message, whatever box worked
    // out from the inputs (the overlap, a load position) holds no figure.
    if (!want.empty()) {
        EXPECT_EQ(text("标签1_提示信息"), reason.empty() ? kReasons.at(want[0]) : reason);
    }
    if (k.cleared) {
        for (const char* r : kResults) EXPECT_EQ(text(r), "-") << r;
    } else {
        EXPECT_NE(text("编辑框2_P1"), "-");
        // A bridge whose inputs disagree gets no verdict beside the warning.
        EXPECT_EQ(text("编辑框2_总体评定结论"), k.messages.empty() ? kPass : "-");
        if (!k.messages.empty()) {
            for (const char* v : {"编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮"})
                EXPECT_EQ(text(v), "-") << v;
        }
    }
    if (!k.messages.empty()) {
        backend.queue_answer(0);
        click("图形按钮_导出");
        EXPECT_EQ(backend.messages.back().text, "计算未得出结果，请检查输入后重新计算！");
    }
    EXPECT_EQ(prop_of("外形框6", prop::ShapeBox::BackColor), k.frame);
    EXPECT_EQ(prop_of("编辑框1_前桥重量", prop::EditBox::BackColor), k.front);
    EXPECT_EQ(prop_of("编辑框1_栈桥净跨", prop::EditBox::BackColor), k.span);
    // The weight and length warnings belong to the main window, the segment ones to no window.
    for (const auto& b : boxes)
        EXPECT_EQ(b.owner, b.text == kMsgFront || b.text == kMsgSpan || b.text.starts_with("第") ? "main" : "") << b.text;
    EXPECT_EQ(picture(kForm, "图形按钮_计算"), app::res::compute_normal);
}

INSTANTIATE_TEST_SUITE_P(
    Trestle, Consistency,
    ::testing::Values(
        ConsistencyCase{"all consistent", false, {}, {}, false, W, W, W},
        ConsistencyCase{"a segment of zero", true, {{"编辑框1_a0", "0"}, {"编辑框1_d0", "9200"}}, {}, false, W, W, W},
        // Every vehicle without its loaded weight: the first row in use
        // refuses the check before any test.
        ConsistencyCase{"no vehicle", false,
                        {{"编辑框1_重载重量1", "-"}, {"编辑框1_重载重量2", "-"}, {"编辑框1_重载重量3", "-"}, {"编辑框1_重载重量4", "-"}},
                        {"第1行通行设备（装载机）的总重量不是大于零的数值，无法确定最重设备，请查证！"}, true, W, W, W},
        // A negative segment stops the tests before the weight and length
        // ones; the message names the segment typed and what it must hold.
        ConsistencyCase{"a negative segment", true,
                        {{"编辑框1_前桥重量", "41"}, {"编辑框1_栈桥总长", "14000"}, {"编辑框1_c1", "-1"}},
                        {"@编辑框1_c1|须为不小于0的数"}, true, G, W, W},
        // A mistyped segment is no distance (not its leading 1).
        ConsistencyCase{"a mistyped segment", true, {{"编辑框1_c1", "1..25"}}, {"@编辑框1_c1|须为不小于0的数"}, true, G, W, W},
        // An empty box is no distance: a load over a support is a typed 0.
        // Read as 0, an empty segment whose neighbours made up the span passed.
        ConsistencyCase{"an empty segment", true, {{"编辑框1_a0", ""}, {"编辑框1_d0", "9200"}},
                        {"@编辑框1_a0|须为不小于0的数"}, true, G, W, W},
        ConsistencyCase{"an empty segment c'", true, {{"编辑框1_c1", ""}, {"编辑框1_a1", "10500"}},
                        {"@编辑框1_c1|须为不小于0的数"}, true, G, W, W},
        ConsistencyCase{"a wheelbase segment of 0", true, {{"编辑框1_b1", "0"}, {"编辑框1_a1", "12700"}},
                        {"@编辑框1_b1|须为大于0的数"}, true, G, W, W},
        // The automatic positions are built on the span, the wheelbase and
        // the rear-axle spacing: with one of them no figure, the positions
        // built on it show "-" and so does every result (the deflections
        // 15.03 and 35.07 stayed beside a wheelbase of "0" or "-0"), and the
        // message names that box, not the positions.
        ConsistencyCase{"no wheelbase", false, {{"编辑框1_轴距", "0"}}, {"@编辑框1_轴距|须为大于0的数"}, true, G, W, W},
        ConsistencyCase{"a wheelbase of -0", false, {{"编辑框1_轴距", "-0"}}, {"@编辑框1_轴距|须为大于0的数"}, true, G, W, W},
        ConsistencyCase{"no rear-axle spacing", false, {{"编辑框1_后桥轴距a", ""}}, {"@编辑框1_后桥轴距a|须为不小于0的数"}, true,
                        G, W, W},
        ConsistencyCase{"a rear-axle spacing of -0", false, {{"编辑框1_后桥轴距a", "-0"}},
                        {"@编辑框1_后桥轴距a|须为不小于0的数"}, true, G, W, W},
        // A clear span that is no figure: the positions built on it, and the
        // tests that compare their sums with it, stand on nothing.
        ConsistencyCase{"no span", false, {{"编辑框1_栈桥净跨", ""}}, {"@编辑框1_栈桥净跨|须为大于0的数"}, true, G, W, W},
        ConsistencyCase{"a span of 0", false, {{"编辑框1_栈桥净跨", "0"}}, {"@编辑框1_栈桥净跨|须为大于0的数"}, true, G, W, W},
        ConsistencyCase{"a mistyped span", false, {{"编辑框1_栈桥净跨", "2..5"}}, {"@编辑框1_栈桥净跨|须为大于0的数"}, true, G, W,
                        W},
        ConsistencyCase{"a mistyped span, positions typed by hand", true,
                        {{"编辑框1_栈桥净跨", "2..5"}, {"编辑框1_a0", "3500"}, {"编辑框1_d0", "5700"}, {"编辑框1_a1", "9200"}},
                        {"@编辑框1_栈桥净跨|须为大于0的数"}, true, G, W, W},
        // With automatic positions a span below twice the wheelbase moves P1
        // behind support A: the span must be twice the wheelbase at least.
        ConsistencyCase{"span below twice the wheelbase", false, {{"编辑框1_栈桥净跨", "6000"}},
                        {"@编辑框1_栈桥净跨|须不小于7000mm（轴距的2倍）"}, true, G, W, W},
        ConsistencyCase{"span just twice the wheelbase", false, {{"编辑框1_栈桥净跨", "7000"}}, {}, false, W, W, W},
        // 3500 + 3500 + 1300 + 5600 = 13900; the shear case is not tested then.
        ConsistencyCase{"bending segments short of the span", true, {{"编辑框1_d0", "5600"}, {"编辑框1_a1", "1"}},
                        {kMsgBending}, true, G, W, W},
        ConsistencyCase{"shear segments short of the span", true, {{"编辑框1_a1", "9100"}}, {kMsgShear}, true, G, W, W},
        ConsistencyCase{"front axle equal to the vehicle", false, {{"编辑框1_前桥重量", "40"}}, {}, false, W, W, W},
        ConsistencyCase{"front axle above the vehicle", false, {{"编辑框1_前桥重量", "41"}}, {kMsgFront}, false, W, Y, W},
        ConsistencyCase{"span equal to the total length", false, {{"编辑框1_栈桥总长", "14000"}}, {kMsgSpan}, false, W, W, Y},
        // A total length of 0 (left empty by the box): the warning, and no
        // "满足要求" beside it.
        ConsistencyCase{"no total length", false, {{"编辑框1_栈桥总长", "0"}}, {kMsgSpan}, false, W, W, Y},
        // One calculation, one message: the second warning marks its box only.
        ConsistencyCase{"both warnings in one run", false, {{"编辑框1_前桥重量", "41"}, {"编辑框1_栈桥净跨", "18000"}},
                        {kMsgFront}, false, W, Y, Y}),
    [](const ::testing::TestParamInfo<ConsistencyCase>& i) { return case_name(i.param.name); });

// Every box the user can type into holding 12345.678: the span equals the
// total length (no overlap), the beam count is no whole number and the
// front wheel stands behind support A, the span being shorter than twice the
// wheelbase. One calculation, one reason: the status line says what the one
// message says.
TEST_F(TrestleProgram, OneReasonForOneRefusedCalculation)
{
    for (const auto& ctl : rt.form(kForm)->controls) {
        if (ctl->kind != Kind::EditBox || ctl->disabled || ctl->domain == Domain::Unchecked) continue;
        if (prop_of(ctl->name, prop::EditBox::InputMode) != 10) continue;
        type(ctl->name, "12345.678");
    }
    ASSERT_EQ(text("编辑框1_栈桥净跨"), "12345.678");
    ASSERT_EQ(text("编辑框1_单侧搭接长度"), "0");
    click("图形按钮_计算");
    EXPECT_EQ(messages(), std::vector<std::string>{"栈桥净跨须不小于24691.356mm（轴距的2倍），请查证！"});
    EXPECT_EQ(text("标签1_提示信息"), "栈桥净跨须不小于24691.356mm（轴距的2倍）");
    for (const char* r : kResults) EXPECT_EQ(text(r), "-") << r;
}

TEST_F(TrestleProgram, MarksStayUntilALaterRunTurnsThemWhite)
{
    manual_mode();
    type("编辑框1_a0", "-1");
    click("图形按钮_计算");
    EXPECT_EQ(prop_of("外形框6", prop::ShapeBox::BackColor), G);
    click("图形按钮_计算");
    EXPECT_EQ(prop_of("外形框6", prop::ShapeBox::BackColor), G) << "grey while the segment test keeps failing";
    type("编辑框1_a0", "3500");
    type("编辑框1_前桥重量", "41");
    type("编辑框1_栈桥总长", "14000");
    click("图形按钮_计算");
    EXPECT_EQ(prop_of("外形框6", prop::ShapeBox::BackColor), W);
    EXPECT_EQ(prop_of("编辑框1_前桥重量", prop::EditBox::BackColor), Y);
    EXPECT_EQ(prop_of("编辑框1_栈桥净跨", prop::EditBox::BackColor), Y);

    // Skipped tests leave their boxes as they were.
    type("编辑框1_d0", "1");
    click("图形按钮_计算");
    EXPECT_EQ(prop_of("外形框6", prop::ShapeBox::BackColor), G);
    EXPECT_EQ(prop_of("编辑框1_前桥重量", prop::EditBox::BackColor), Y);
    EXPECT_EQ(prop_of("编辑框1_栈桥净跨", prop::EditBox::BackColor), Y);

    type("编辑框1_d0", "5700");
    type("编辑框1_前桥重量", "12");
    type("编辑框1_栈桥总长", "18000");
    boxes.clear();
    click("图形按钮_计算");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(prop_of("外形框6", prop::ShapeBox::BackColor), W);
    EXPECT_EQ(prop_of("编辑框1_前桥重量", prop::EditBox::BackColor), W);
    EXPECT_EQ(prop_of("编辑框1_栈桥净跨", prop::EditBox::BackColor), W);
    EXPECT_NE(text("编辑框2_P1"), "-");
}

// The whole check runs before the tests; the message shows while the
// button is still pressed, and the clearing follows the message.
TEST_F(TrestleProgram, TheTestsRunAfterTheWholeCheckInsideTheComputeFrame)
{
    rt.user_click(rt.unit("main", "图形按钮1_声音开关"));
    ASSERT_TRUE(app::sound_on());
    manual_mode();
    type("编辑框1_d0", "5600");
    watched = {"编辑框2_总体评定结论", "编辑框2_P1"};
    backend.trail.clear();
    backend.sounds.clear();
    click("图形按钮_计算");
    EXPECT_EQ(backend.trail, (std::vector<std::string>{"<pressed>", "编辑框2_P1=58.8", "编辑框2_总体评定结论=满足要求",
                                                        std::string("message: ") + kMsgBending, "编辑框2_P1=-",
                                                        "编辑框2_总体评定结论=-", "<normal>",
                                                        "弯矩工况杆件累加长度不等于栈桥净跨"}));
    EXPECT_EQ(backend.sounds, (std::vector<std::string>{"click", "compute"}));
    EXPECT_EQ(picture("main", "图片框1_呼吸灯"), app::res::lamp_idle);
}

// The figures stay until the next calculation; the verdicts, which would
// read as holding for the inputs now shown, go.
TEST_F(TrestleProgram, ChangingInputsNeitherRecomputesNorClearsTheFigures)
{
    click("图形按钮_计算");
    auto before = results();
    type("编辑框1_栈桥净跨", "12000");
    type("编辑框1_工字钢梁数", "3");
    choose("列表框1", "I16");
    choose("组合框1", "凿岩机");
    click("选择框1");
    for (const char* verdict : {"编辑框2_强度计算结论", "编辑框2_剪应力计算结论", "编辑框2_挠度验算前轮", "编辑框2_挠度验算后轮",
                                "编辑框2_总体评定结论"})
        before[verdict] = "-";
    EXPECT_EQ(results(), before);
}

// --- derived boxes and labels -------------------------------------------------------------------

struct DeriveCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> actions; // "组合框N": choose the item; a box: type the text
    std::map<std::string, std::string> shown;
    bool stay = false; // the focus stays in the last box typed, so its text is not rewritten yet
};
void PrintTo(const DeriveCase& c, std::ostream* os) { *os << c.name; }

struct Derived : TrestleProgram, ::testing::WithParamInterface<DeriveCase> {};

TEST_P(Derived, FollowTheInputs)
{
    for (const auto& [control, value] : GetParam().actions) {
        if (std::string(control).rfind("组合框", 0) == 0 || std::string(control) == "列表框1") choose(control, value);
        else if (GetParam().stay) rt.user_type(c(control), value);
        else type(control, value);
    }
    for (const auto& [box, want] : GetParam().shown) EXPECT_EQ(text(box), want) << box;
}

INSTANTIATE_TEST_SUITE_P(
    Trestle, Derived,
    ::testing::Values(
        // The table's texts, its tyre width included; the heaviest stays 40,
        // and the rear wheel load follows the rule: 28 / 4 = 7, the form's own
        // starting value (14 when it was halved only once).
        DeriveCase{"loader in row 3",
                   {{"组合框3", "装载机"}},
                   {{"编辑框1_空载重量3", "16.36"}, {"编辑框1_重载重量3", "21.36"}, {"编辑框1_行走宽度3", "2780"},
                    {"编辑框1_轮胎宽度3", "56.69"}, {"编辑框1_轮胎净宽3", "2160"}, {"编辑框1_最重", "40"},
                    {"编辑框1_后桥重量", "28"}, {"编辑框1_单后轮受重", "7"}, {"编辑框1_单前轮受重", "6"}}},
        DeriveCase{"rock drill in row 1",
                   {{"组合框1", "凿岩机"}},
                   {{"编辑框1_空载重量1", "46.5"}, {"编辑框1_重载重量1", "46.5"}, {"编辑框1_行走宽度1", "2930"},
                    {"编辑框1_轮胎宽度1", "-"}, {"编辑框1_轮胎净宽1", "-"}, {"编辑框1_最重", "46.5"},
                    {"编辑框1_后桥重量", "34.5"}, {"编辑框1_单后轮受重", "8.63"}}},
        DeriveCase{"dump truck and concrete truck",
                   {{"组合框1", "自卸车"}, {"组合框2", "砼运输车"}},
                   {{"编辑框1_轮胎宽度1", "28.32"}, {"编辑框1_轮胎宽度2", "28.32"}, {"编辑框1_重载重量2", "25"},
                    {"编辑框1_最重", "40"}}},
        DeriveCase{"every row other",
                   {{"组合框1", "其它"}, {"组合框2", "其它"}, {"组合框3", "其它"}, {"组合框4", "其它"}, {"组合框5", "其它"}},
                   {{"编辑框1_空载重量2", "-"}, {"编辑框1_重载重量2", "-"}, {"编辑框1_最重", "-"}, {"编辑框1_后桥重量", "-"},
                    {"编辑框1_单后轮受重", "-"}}},
        // The heaviest weight as typed, not rounded to whole tonnes: 21.5
        // above 21.36, and no 22 t vehicle.
        DeriveCase{"heaviest load as typed",
                   {{"编辑框1_重载重量2", "21.5"}, {"编辑框1_重载重量3", "20"}, {"编辑框1_重载重量4", "20"}},
                   {{"编辑框1_最重", "21.5"}, {"编辑框1_后桥重量", "9.5"}, {"编辑框1_单后轮受重", "2.38"}}},
        // A weight that is no figure above 0 leaves the heaviest unknown; a
        // row's "-" is no vehicle.
        DeriveCase{"a weight that is no figure", {{"编辑框1_重载重量1", "1..25"}}, {{"编辑框1_最重", "-"}, {"编辑框1_后桥重量", "-"}}},
        DeriveCase{"a weight of -0", {{"编辑框1_重载重量2", "-0"}}, {{"编辑框1_最重", "-"}}, true},
        DeriveCase{"a row of no vehicle", {{"编辑框1_重载重量2", "-"}}, {{"编辑框1_最重", "25"}, {"编辑框1_后桥重量", "13"}}},
        DeriveCase{"front axle load", {{"编辑框1_前桥重量", "12.3"}},
                   {{"编辑框1_单前轮受重", "6.15"}, {"编辑框1_后桥重量", "27.7"}, {"编辑框1_单后轮受重", "6.93"}}},
        DeriveCase{"front axle above the vehicle", {{"编辑框1_前桥重量", "41"}},
                   {{"编辑框1_单前轮受重", "20.5"}, {"编辑框1_后桥重量", "-"}, {"编辑框1_单后轮受重", "-"}}},
        DeriveCase{"initial widths", {{"编辑框1_梁轴线宽度", "2150"}},
                   {{"编辑框1_栈桥总宽度", "3400"}, {"透明标签1_间隔宽度", "1525"}}},
        DeriveCase{"wider beams", {{"编辑框1_单片梁宽度", "1300"}},
                   {{"编辑框1_栈桥总宽度", "3450"}, {"透明标签1_间隔宽度", "1500"}, {"透明标签1_单片梁宽度1", "1300"},
                    {"透明标签1_单片梁宽度2", "1300"}, {"透明标签1_梁轴线宽度", "2150"}}},
        DeriveCase{"axis width typed with decimals", {{"编辑框1_梁轴线宽度", "2150.50"}},
                   {{"编辑框1_栈桥总宽度", "3400.5"}, {"透明标签1_梁轴线宽度", "2150.50"}, {"透明标签1_间隔宽度", "1525.5"}}, true},
        DeriveCase{"span above the total length", {{"编辑框1_栈桥净跨", "18500"}},
                   {{"编辑框1_单侧搭接长度", "-"}, {"透明标签5", "-"}, {"透明标签4", "-"}, {"透明标签3", "栈桥净跨18500"}}},
        DeriveCase{"span equal to the total length", {{"编辑框1_栈桥净跨", "18000"}}, {{"编辑框1_单侧搭接长度", "0"}}},
        DeriveCase{"longer bridge", {{"编辑框1_栈桥总长", "19001"}},
                   {{"编辑框1_单侧搭接长度", "2500.5"}, {"透明标签5", "2500.5"}, {"透明标签4", "2500.5"},
                    {"编辑框1_a0", "3500"}, {"透明标签3", "栈桥净跨14000"}}},
        DeriveCase{"span label shows the span as typed", {{"编辑框1_栈桥净跨", "14000.50"}},
                   {{"透明标签3", "栈桥净跨14000.50"}, {"编辑框1_单侧搭接长度", "1999.75"}}, true},
        // A figure typed in plain decimals stays as typed when the box is
        // left; another writing of it is shown in plain decimals.
        DeriveCase{"span label after leaving the box", {{"编辑框1_栈桥净跨", "14000.50"}},
                   {{"透明标签3", "栈桥净跨14000.50"}, {"编辑框1_栈桥净跨", "14000.50"}}},
        DeriveCase{"span with an exponent after leaving the box", {{"编辑框1_栈桥净跨", "1.40005e4"}},
                   {{"透明标签3", "栈桥净跨14000.5"}, {"编辑框1_栈桥净跨", "14000.5"}}},
        DeriveCase{"six I-beams", {{"编辑框1_工字钢梁数", "6"}},
                   {{"透明标签1_工字钢梁数1", "6根工字钢均布"}, {"透明标签1_工字钢梁数2", "两片梁，单片6根工字钢焊接而成"}}},
        // A picture's caption states only a figure the check takes: no
        // bridge of 12345.678 or 0.00225 I-beams a beam.
        DeriveCase{"a fraction of I-beams", {{"编辑框1_工字钢梁数", "12345.678"}},
                   {{"透明标签1_工字钢梁数1", "-根工字钢均布"}, {"透明标签1_工字钢梁数2", "两片梁，单片-根工字钢焊接而成"}}},
        DeriveCase{"a fraction of one I-beam", {{"编辑框1_工字钢梁数", "0.00225"}},
                   {{"透明标签1_工字钢梁数1", "-根工字钢均布"}, {"透明标签1_工字钢梁数2", "两片梁，单片-根工字钢焊接而成"}}, true},
        DeriveCase{"a span of -0", {{"编辑框1_栈桥净跨", "-0"}}, {{"透明标签3", "栈桥净跨-"}, {"编辑框1_a0", "-"}}, true},
        DeriveCase{"a wheelbase of -0", {{"编辑框1_轴距", "-0"}},
                   {{"编辑框1_b0", "-0"}, {"透明标签1_轴距a", "-"}, {"透明标签1_轴距b", "-"}, {"透明标签1_轴距bb", "-"}}, true},
        DeriveCase{"a beam width that is no figure", {{"编辑框1_单片梁宽度", "1..25"}},
                   {{"透明标签1_单片梁宽度1", "-"}, {"透明标签1_单片梁宽度2", "-"}, {"编辑框1_栈桥总宽度", "-"}}},
        DeriveCase{"wheelbase 3600", {{"编辑框1_轴距", "3600"}},
                   {{"透明标签1_轴距a", "3600"}, {"透明标签1_轴距b", "3600"}, {"编辑框1_b0", "3600"}, {"编辑框1_b1", "3600"},
                    {"透明标签1_轴距bb", "3600"}, {"编辑框1_a0", "3400"}, {"编辑框1_d0", "5700"}, {"编辑框1_a1", "9100"},
                    {"透明标签_a", "3400"}, {"透明标签_aa", "9100"}}},
        DeriveCase{"rear-axle spacing 1500", {{"编辑框1_后桥轴距a", "1500"}},
                   {{"透明标签1_后桥轴距a", "1500"}, {"透明标签1_后桥轴距b", "1500"}, {"透明标签1_后桥轴距cc", "1500"},
                    {"编辑框1_c0", "1500"}, {"编辑框1_c1", "1500"}, {"编辑框1_d0", "5500"}, {"编辑框1_a1", "9000"},
                    {"透明标签_d", "5500"}}}),
    [](const ::testing::TestParamInfo<DeriveCase>& i) { return case_name(i.param.name); });

// Writing a row's loaded weight runs the heaviest-load chain to its end
// before the row's widths are written.
TEST_F(TrestleProgram, AWriteRunsTheWrittenBoxsHandlerBeforeTheWriterGoesOn)
{
    watched = {"编辑框1_空载重量1", "编辑框1_重载重量1", "编辑框1_行走宽度1", "编辑框1_轮胎宽度1", "编辑框1_轮胎净宽1",
               "编辑框1_最重", "编辑框1_后桥重量", "编辑框1_单后轮受重"};
    backend.trail.clear();
    choose("组合框1", "凿岩机");
    EXPECT_EQ(backend.trail, (std::vector<std::string>{"编辑框1_空载重量1=46.5", "编辑框1_重载重量1=46.5", "编辑框1_最重=46.5",
                                                        "编辑框1_后桥重量=34.5", "编辑框1_单后轮受重=8.63", "编辑框1_行走宽度1=2930",
                                                        "编辑框1_轮胎宽度1=-", "编辑框1_轮胎净宽1=-"}));

    // The front axle writes its wheel first, then the rear axle and its wheel.
    watched = {"编辑框1_单前轮受重", "编辑框1_后桥重量", "编辑框1_单后轮受重"};
    rt.user_type(c("编辑框1_前桥重量"), "1");
    backend.trail.clear();
    rt.user_type(c("编辑框1_前桥重量"), "2");
    // (the box is emptied first: no front axle load, no wheel loads)
    EXPECT_EQ(backend.trail, (std::vector<std::string>{"编辑框1_单前轮受重=-", "编辑框1_后桥重量=-", "编辑框1_单后轮受重=-",
                                                        "编辑框1_单前轮受重=1", "编辑框1_后桥重量=44.5", "编辑框1_单后轮受重=11.13"}));
}

// --- load positions -------------------------------------------------------------------------------

struct PositionCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> typed;
    std::vector<const char*> shown; // a, b, c, d, a', b', c'
    bool stay = false;              // the focus stays in the box typed
};
void PrintTo(const PositionCase& c, std::ostream* os) { *os << c.name; }

struct Positions : TrestleProgram, ::testing::WithParamInterface<PositionCase> {};

TEST_P(Positions, FollowTheSpanTheWheelbaseAndTheSpacing)
{
    for (const auto& [box, value] : GetParam().typed) {
        if (GetParam().stay) rt.user_type(c(box), value);
        else type(box, value);
    }
    for (size_t i = 0; i < std::size(kPositions); ++i) EXPECT_EQ(text(kPositions[i]), GetParam().shown.at(i)) << kPositions[i];
    // The diagram shows the same texts where they are distances a load can
    // take, and "-" where not.
    const auto figure = [&](const char* name) {
        return std::isnan(number_in_domain(text(name), c(name).domain)) ? std::string("-") : text(name);
    };
    EXPECT_EQ(text("透明标签_a"), figure("编辑框1_a0"));
    EXPECT_EQ(text("透明标签1_轴距a"), figure("编辑框1_b0"));
    EXPECT_EQ(text("透明标签1_后桥轴距b"), figure("编辑框1_c0"));
    EXPECT_EQ(text("透明标签_d"), figure("编辑框1_d0"));
    EXPECT_EQ(text("透明标签_aa"), figure("编辑框1_a1"));
    EXPECT_EQ(text("透明标签1_轴距bb"), figure("编辑框1_b1"));
    EXPECT_EQ(text("透明标签1_后桥轴距cc"), figure("编辑框1_c1"));
}

INSTANTIATE_TEST_SUITE_P(
    Trestle, Positions,
    ::testing::Values(
        PositionCase{"initial span", {{"编辑框1_栈桥净跨", "14000"}}, {"3500", "3500", "1300", "5700", "9200", "3500", "1300"}},
        PositionCase{"odd span", {{"编辑框1_栈桥净跨", "14001"}}, {"3500.5", "3500", "1300", "5700.5", "9201", "3500", "1300"}},
        // The wheelbase's text is copied as it stands; the sums use its value.
        PositionCase{"wheelbase with trailing zeros", {{"编辑框1_轴距", "3500.00"}},
                     {"3500", "3500.00", "1300", "5700", "9200", "3500.00", "1300"}, true},
        // Leaving the box keeps a figure typed in plain decimals; another
        // writing is shown in plain decimals, and the copies follow.
        PositionCase{"wheelbase with trailing zeros, left", {{"编辑框1_轴距", "3500.00"}},
                     {"3500", "3500.00", "1300", "5700", "9200", "3500.00", "1300"}},
        PositionCase{"wheelbase with an exponent, left", {{"编辑框1_轴距", "3.5e3"}},
                     {"3500", "3500", "1300", "5700", "9200", "3500", "1300"}},
        // Nothing is placed from a wheelbase, spacing or span that is no figure.
        PositionCase{"no wheelbase", {{"编辑框1_轴距", ""}}, {"-", "", "1300", "-", "-", "", "1300"}},
        PositionCase{"no rear-axle spacing", {{"编辑框1_后桥轴距a", ""}}, {"3500", "3500", "", "-", "-", "3500", ""}},
        PositionCase{"a rear-axle spacing of 0", {{"编辑框1_后桥轴距a", "0"}}, {"3500", "3500", "0", "7000", "10500", "3500", "0"}},
        PositionCase{"no span", {{"编辑框1_栈桥净跨", ""}}, {"-", "3500", "1300", "-", "-", "3500", "1300"}},
        PositionCase{"wheelbase above half the span", {{"编辑框1_栈桥净跨", "6000"}},
                     {"-500", "3500", "1300", "1700", "1200", "3500", "1300"}},
        PositionCase{"wheelbase and spacing above the span", {{"编辑框1_栈桥净跨", "4000"}},
                     {"-1500", "3500", "1300", "700", "-800", "3500", "1300"}}),
    [](const ::testing::TestParamInfo<PositionCase>& i) { return case_name(i.param.name); });

TEST_F(TrestleProgram, EachKeystrokeInTheSpanMovesTheLoads)
{
    watched = {"编辑框1_a0"};
    backend.trail.clear();
    rt.user_type(c("编辑框1_栈桥净跨"), "14000");
    // Cleared first (no span: no position), then spans 1, 14, 140, 1400, 14000.
    EXPECT_EQ(backend.trail, (std::vector<std::string>{"编辑框1_a0=-", "编辑框1_a0=-3499.5", "编辑框1_a0=-3493",
                                                        "编辑框1_a0=-3430", "编辑框1_a0=-2800", "编辑框1_a0=3500"}));
    EXPECT_EQ(text("编辑框1_d0"), "5700");
    EXPECT_EQ(text("编辑框1_a1"), "9200");
}

TEST_F(TrestleProgram, ManualAndAutomaticPositions)
{
    click("选择框1");
    EXPECT_FALSE(c("选择框1").checked);
    EXPECT_EQ(text("选择框1"), "手动设置");
    EXPECT_EQ(prop_of("选择框1", prop::CheckBox::TextColor), 0);
    for (const char* p : kPositions) EXPECT_EQ(prop_of(p, prop::Disabled), 0) << p;
    EXPECT_EQ(rt.focus(), &c("图片框4"));
    EXPECT_EQ(text("编辑框1_a0"), "3500") << "switching to manual keeps the values";

    // A typed distance changes only its box and its label.
    type("编辑框1_a0", "4000");
    EXPECT_EQ(text("透明标签_a"), "4000");
    EXPECT_EQ(text("编辑框1_d0"), "5700");
    type("编辑框1_b0", "3100");
    EXPECT_EQ(text("透明标签1_轴距a"), "3100");
    EXPECT_EQ(text("透明标签1_轴距b"), "3100") << "the vehicle's label shows b of the bending case";
    EXPECT_EQ(text("编辑框1_轴距"), "3500");
    click("图形按钮_计算");
    EXPECT_EQ(messages(), std::vector<std::string>{kMsgBending});
    EXPECT_EQ(text("编辑框2_P1"), "-");

    // The driving inputs still run the routine in manual mode.
    type("编辑框1_a1", "100");
    type("编辑框1_后桥轴距a", "1300");
    EXPECT_EQ(text("编辑框1_a0"), "3500");
    EXPECT_EQ(text("编辑框1_b0"), "3500");
    EXPECT_EQ(text("编辑框1_a1"), "9200");

    type("编辑框1_d0", "1");
    click("选择框1");
    EXPECT_TRUE(c("选择框1").checked);
    EXPECT_EQ(text("选择框1"), "自动分析");
    EXPECT_EQ(prop_of("选择框1", prop::CheckBox::TextColor), 0x808080);
    for (const char* p : kPositions) EXPECT_EQ(prop_of(p, prop::Disabled), 1) << p;
    EXPECT_EQ(text("编辑框1_d0"), "5700") << "switching back discards the typed values";
    EXPECT_EQ(text("透明标签_d"), "5700");
    EXPECT_EQ(rt.focus(), &c("图片框4"));
}

// --- I-beam sections -------------------------------------------------------------------------------

struct SectionCase {
    const char* key;
    const char* mass;
    const char* d;
    const char* ix;
    const char* wx;
    const char* sx;
    const char* ix_sx; // computed and shown by the number rule
};
void PrintTo(const SectionCase& c, std::ostream* os) { *os << c.key; }

struct Sections : TrestleProgram, ::testing::WithParamInterface<SectionCase> {};

TEST_P(Sections, ChoosingASectionWritesItsRow)
{
    const SectionCase& s = GetParam();
    choose("列表框1", s.key == std::string("I40a") ? "I16" : "I40a");
    choose("列表框1", s.key);
    EXPECT_EQ(text("编辑框1_质量"), s.mass);
    EXPECT_EQ(text("编辑框1_d"), s.d);
    EXPECT_EQ(text("编辑框1_Ix"), s.ix);
    EXPECT_EQ(text("编辑框1_Wx"), s.wx);
    EXPECT_EQ(text("编辑框1_Sx"), s.sx);
    EXPECT_EQ(text("编辑框1_除Sx"), s.ix_sx);
}

INSTANTIATE_TEST_SUITE_P(
    Trestle, Sections,
    ::testing::Values(SectionCase{"I16", "20.50", "6.0", "1126.9", "140.9", "80.8", "13.95"},
                      SectionCase{"I18", "24.13", "6.5", "1668.9", "185.4", "106.5", "15.67"},
                      SectionCase{"I20a", "27.91", "7.0", "2368.6", "236.9", "136.1", "17.4"},
                      SectionCase{"I20b", "31.05", "9.0", "2501.9", "250.2", "146.1", "17.12"},
                      SectionCase{"I22a", "33.05", "7.5", "3405.9", "309.6", "177.7", "19.17"},
                      SectionCase{"I22b", "36.5", "9.5", "3583.4", "325.8", "189.8", "18.88"},
                      SectionCase{"I25a", "38.08", "8.0", "5017.3", "401.4", "230.7", "21.75"},
                      SectionCase{"I25b", "42.01", "10.0", "5277.7", "422.2", "246.3", "21.43"},
                      SectionCase{"I28a", "43.47", "8.5", "7115.3", "508.2", "292.7", "24.31"},
                      SectionCase{"I28b", "47.86", "10.5", "7481.2", "534.4", "312.3", "23.96"},
                      SectionCase{"I32a", "52.69", "9.5", "11080.3", "692.5", "400.5", "27.67"},
                      SectionCase{"I32b", "57.71", "11.5", "11626.4", "726.7", "426.1", "27.29"},
                      SectionCase{"I32c", "62.74", "13.5", "12172.6", "760.8", "451.7", "26.95"},
                      SectionCase{"I36a", "60.00", "10.0", "15796.0", "877.6", "508.8", "31.05"},
                      SectionCase{"I36b", "65.66", "12.0", "16573.6", "920.8", "541.2", "30.62"},
                      SectionCase{"I36c", "71.31", "14.0", "17351.2", "964.0", "573.6", "30.25"},
                      SectionCase{"I40a", "67.56", "10.5", "21714.1", "1085.7", "631.2", "34.4"},
                      SectionCase{"I40b", "73.84", "12.5", "22780.7", "1139.0", "671.2", "33.94"},
                      SectionCase{"I40c", "80.12", "14.5", "23847.4", "1192.4", "711.2", "33.53"},
                      SectionCase{"I45a", "80.38", "11.5", "32240.5", "1432.9", "836.4", "38.55"},
                      SectionCase{"I45b", "87.45", "13.5", "33759.3", "1500.4", "887.1", "38.06"},
                      SectionCase{"I45c", "94.51", "15.5", "35278.0", "1567.9", "937.7", "37.62"},
                      SectionCase{"I50a", "93.61", "12.0", "46472.3", "1858.9", "1084.1", "42.87"}),
    [](const ::testing::TestParamInfo<SectionCase>& i) { return std::string(i.param.key); });

// Sx and Ix/Sx follow each other with the section's Ix, whichever is
// typed, until another section is chosen; Ix takes no typing.
TEST_F(TrestleProgram, TypedSectionValuesStayUntilTheNextChoice)
{
    type("编辑框1_Sx", "600");
    type("编辑框1_Ix", "50000");
    EXPECT_EQ(text("编辑框1_Ix"), "21714.1") << "Ix follows the section, as Wx and the mass do: it takes no typing";
    EXPECT_EQ(text("编辑框1_除Sx"), "36.19");
    click("图形按钮_计算");
    // τ = Qmax·10^3 / ((Ix/Sx)·10·d) = 38528.616 / (36.190167 × 105); the
    // deflections take the section's Ix.
    EXPECT_EQ(text("编辑框2_剪应力强度"), "10.14");
    EXPECT_EQ(text("编辑框2_后轮fmax"), "44.56");
    type("编辑框1_除Sx", "40");
    EXPECT_EQ(text("编辑框1_Sx"), "542.9"); // 542.8525
    EXPECT_EQ(text("编辑框1_除Sx"), "40");
    click("图形按钮_计算");
    EXPECT_EQ(text("编辑框2_剪应力强度"), "9.18"); // 38528.616 / (40 × 105) = 9.1735
    choose("列表框1", "I45a");
    choose("列表框1", "I40a");
    EXPECT_EQ(text("编辑框1_Sx"), "631.2");
    EXPECT_EQ(text("编辑框1_Ix"), "21714.1");
    EXPECT_EQ(text("编辑框1_除Sx"), "34.4");
}

// A refusal names the box the user typed: Ix/Sx, not the Sx worked out
// from it.
TEST_F(TrestleProgram, AnIxSxThatIsNoFigureIsNamedNotTheSxFollowingIt)
{
    type("编辑框1_除Sx", "1..25");
    EXPECT_EQ(text("编辑框1_Sx"), "-");
    click("图形按钮_计算");
    EXPECT_EQ(text("编辑框2_剪应力强度"), "-");
    EXPECT_EQ(text("标签1_提示信息"), rt.input_name(c("编辑框1_除Sx")) + "不是一个数");
    type("编辑框1_Sx", "");
    EXPECT_EQ(text("编辑框1_除Sx"), "-");
    click("图形按钮_计算");
    EXPECT_EQ(text("标签1_提示信息"), rt.input_name(c("编辑框1_Sx")) + "未填写");
}

TEST_F(TrestleProgram, ALargerSectionPassesWhereASmallerOneFails)
{
    type("编辑框1_工字钢梁数", "3");
    click("图形按钮_计算");
    EXPECT_EQ(text("编辑框2_总体评定结论"), kOverallFail);
    choose("列表框1", "I45a");
    click("图形按钮_计算");
    // I = 32240.5 cm4: the three wheels deflect the beam 50.008 mm with P2
    // at mid-span, under 56.
    EXPECT_EQ(text("编辑框2_后轮fmax"), "50.01");
    EXPECT_EQ(text("编辑框2_挠度验算后轮"), kPass);
    EXPECT_EQ(text("编辑框2_总体评定结论"), kPass);
}

// --- the report ------------------------------------------------------------------------------

// The text of the report's main story (body text and equations).
std::string document_text(const std::string& xml)
{
    pugi::xml_document doc;
    if (!doc.load_string(xml.c_str())) return "<not a document>";
    std::string text;
    struct Collect : pugi::xml_tree_walker {
        std::string* out;
        bool for_each(pugi::xml_node& n) override
        {
            const std::string name = n.name();
            if (name == "w:t" || name == "m:t") *out += n.child_value();
            if (name == "w:p") *out += "\n";
            return true;
        }
    } walker;
    walker.out = &text;
    doc.traverse(walker);
    return text;
}

std::string package_document(zip_t* z)
{
    std::string xml;
    if (zip_file_t* f = zip_fopen(z, "word/document.xml", 0)) {
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0) xml.append(buf, size_t(n));
        zip_fclose(f);
    }
    zip_close(z);
    return document_text(xml);
}

std::string template_text()
{
    const Bytes& b = resource("templates/trestle.docx");
    zip_error_t error;
    zip_source_t* src = zip_source_buffer_create(b.data(), b.size(), 0, &error);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    return z ? package_document(z) : "<not a package>";
}

// The template holds every placeholder of the list except the one the
// report leaves out, each at most as often as it is replaced, and none
// inside a longer one replaced before it.
TEST(TrestleTemplate, HoldsEveryPlaceholderAtMostAsOftenAsItIsReplaced)
{
    const std::string raw = template_text();
    EXPECT_NE(raw.find("隧道简易仰拱栈桥计算书"), std::string::npos);
    EXPECT_EQ(raw.find("透明标签1_间隔宽度"), std::string::npos);

    const report::ExportRequest r = trestle::export_request();
    ASSERT_EQ(r.bindings.size(), 169u);
    report::Docx doc;
    const Bytes& b = resource("templates/trestle.docx");
    ASSERT_TRUE(doc.open_bytes(b));
    for (const auto& row : r.bindings) {
        const int found = doc.replace(row.placeholder, "#", row.repeat);
        if (row.placeholder == "透明标签1_间隔宽度") EXPECT_EQ(found, 0) << row.placeholder;
        else EXPECT_GE(found, 1) << row.placeholder;
        EXPECT_FALSE(doc.replace_next(row.placeholder, "#")) << row.placeholder << " stands more often than " << row.repeat;
    }
    std::string out;
    ASSERT_TRUE(doc.save_bytes(&out));
    zip_error_t error;
    zip_source_t* src = zip_source_buffer_create(out.data(), out.size(), 0, &error);
    zip_t* z = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    ASSERT_NE(z, nullptr);
    const std::string done = package_document(z);
    std::smatch left;
    EXPECT_FALSE(std::regex_search(done, left, std::regex("编辑框|组合框|列表框|透明标签"))) << left.str();
}

struct TrestleReport : TrestleProgram {
    fs::path report() { return folder / "导出的方案" / "隧道仰拱栈桥计算.doc"; }
    void export_ok()
    {
        backend.queue_answer(0);
        click("图形按钮_导出");
    }
};

TEST_F(TrestleReport, FillsEveryPlaceholderCountingDownAfterEachGroup)
{
    choose("组合框4", "其它");
    choose("列表框1", "I45a");
    type("编辑框1_工字钢梁数", "4");
    click("图形按钮_计算");
    backend.trail.clear();
    export_ok();

    ASSERT_FALSE(backend.messages.empty());
    EXPECT_EQ(backend.messages.back().text, "计算方案导出成功！");
    EXPECT_EQ(backend.messages.back().caption, "信息：");
    ASSERT_FALSE(backend.opened.empty());
    std::vector<std::string> files;
    for (auto& e : fs::directory_iterator(folder / "导出的方案")) files.push_back(e.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"隧道仰拱栈桥计算.doc"});

    const std::string doc = report_text(report());
    EXPECT_NE(doc.find("隧道简易仰拱栈桥计算书"), std::string::npos);
    std::smatch left;
    EXPECT_FALSE(std::regex_search(doc, left, std::regex("编辑框|组合框|列表框|透明标签"))) << "unreplaced: " << left.str();
    // Kinds and the section by their item texts; the web thickness is not
    // taken from the d0 segment, nor f from [τ].
    // The rows of no vehicle (其它, and the starting row 5 without figures)
    // are left out; the others keep their numbers in turn.
    for (const std::string& shown : std::vector<std::string>{"\n1\n装载机\n16.36\n21.36\n2780\n596.9\n2160\n",
          "\n2\n自卸车\n", "\n3\n砼运输车\n", "由4根I45a热轧工字钢", "\n腹板厚度\nd\n11.5\nmm\n",
          "\n抗弯强度设计值（Q235）\nf\n215\nMPa\n", "\n3500\n3500\n1300\n5700\n14000\n",
          "总体评定结论：" + text("编辑框2_总体评定结论"), "[τ] = 125MPa", "单后轮受重G2（每根后轴）\n7\n",
          "=106.33kN", "(106.33-58.8)×"})
        EXPECT_NE(doc.find(shown), std::string::npos) << shown;
    EXPECT_EQ(doc.find("2152"), std::string::npos);
    for (const char* left_out : {"\n其它\n", "\n凿岩机\n", "\n-\n"}) EXPECT_EQ(doc.find(left_out), std::string::npos) << left_out;

    // 10 while the folder is made and Word starts, the preparation text,
    // 9 … 0 after the ten groups; then idle.
    std::vector<std::string> marks;
    int progress = 0;
    for (const std::string& t : backend.trail) {
        if (t.rfind("计算书已导出 ", 0) == 0) ++progress;
        else if (t.rfind("message: ", 0) != 0) marks.push_back(t);
    }
    std::vector<std::string> want = testsupport::countdown_marks();
    EXPECT_EQ(marks, want);
    EXPECT_EQ(progress, 100);
    expect_restored_after_export();
}

// The ten groups and where the countdown steps: after each group.
TEST(TrestleExportRequest, CountsDownBetweenTheTenGroups)
{
    const report::ExportRequest r = trestle::export_request();
    std::vector<std::pair<std::string, int>> steps;
    for (const auto& row : r.bindings)
        if (row.mark_before) steps.emplace_back(row.placeholder, row.mark_before->n);
    EXPECT_EQ(steps, (std::vector<std::pair<std::string, int>>{
                         {"计算值_空载重量3", 9}, {"计算值_行走宽度1", 8}, {"计算值_轮胎宽度2", 7}, {"计算值_轮胎净宽1", 6},
                         {"列表框1", 5}, {"编辑框1_单前轮受重", 4}, {"编辑框1_d0", 3}, {"编辑框1_E", 2}, {"编辑框2_最大应力", 1}}));
    int total = 0;
    std::map<int, int> by_count;
    for (const auto& row : r.bindings) {
        total += 1;
        by_count[row.repeat] += 1;
    }
    EXPECT_EQ(total, 169);
    // each vehicle row has its number among the rows kept; 27 results have
    // the sign before them; the deflection each wheel gives and its place,
    // the figures of the four verdict rows, 18 worked figures a single later
    // line substitutes and the note saying so once; q and MP1 substituted
    // twice, the support reaction three times, P1 six times and P2 and P3
    // five; each wheel's distance to the nearer support in its table row
    // and twice in its formula; E and Ix in each wheel's formula.
    EXPECT_EQ(by_count, (std::map<int, int>{{1, 30 + 27 + 1 + 12 + 8 + 18 + 1},
                                            {2, 2},
                                            {3, 6 + 1},
                                            {5, 51},
                                            {6, 1},
                                            {7, 1},
                                            {8, 1},
                                            {10, 7},
                                            {15, 1},
                                            {20, 1}}));
    for (const char* item : {"组合框1", "组合框5"}) {
        const auto it = std::find_if(r.bindings.begin(), r.bindings.end(), [&](const auto& b) { return b.placeholder == item; });
        ASSERT_NE(it, r.bindings.end());
        EXPECT_EQ(it->source.kind, report::ValueSource::ItemText) << item;
    }
    EXPECT_EQ(r.templates.at(0).report_file_name, "隧道仰拱栈桥计算.doc");
    EXPECT_EQ(r.success_message, "计算方案导出成功！");
}

TEST_F(TrestleReport, BeforeAnyCalculationNothingIsWritten)
{
    export_ok();
    EXPECT_EQ(backend.messages.back().text, "您还未进行计算，请计算后导出！");
    EXPECT_EQ(backend.messages.back().caption, "提示");
    EXPECT_FALSE(fs::exists(folder / "导出的方案"));
}

// A changed input, a changed section or a new vehicle makes the results
// stale; a fresh calculation writes them, with the support reaction it
// worked out (not one worked out again from the boxes), over the first report.
TEST_F(TrestleReport, OnlyCurrentResultsAreExportedAndASecondExportReplacesTheFirst)
{
    click("图形按钮_计算");
    export_ok();
    ASSERT_EQ(backend.messages.back().text, "计算方案导出成功！");
    const std::vector<std::function<void()>> changes = {
        [&] { type("编辑框1_工字钢梁数", "7"); }, [&] { choose("列表框1", "I45a"); }, [&] { choose("组合框1", "凿岩机"); },
        [&] { type("编辑框1_栈桥净跨", "12000"); }, [&] { type("编辑框1_E", "200000"); },
        // the vehicle table the report states, though the heaviest stays 47 t
        [&] { type("编辑框1_行走宽度2", "2600"); },
    };
    for (const auto& change : changes) {
        change();
        export_ok();
        EXPECT_EQ(backend.messages.back().text, "输入已修改，请重新计算后导出！");
        EXPECT_NE(report_text(report()).find("由5根I40a热轧工字钢"), std::string::npos) << "the first report stays";
    }
    // 47 t on the rock drill, 12000 mm: R_A of the new check.
    click("图形按钮_计算");
    const std::string ra = number_to_text(trestle::kept_reaction());
    // Changed and changed back: the verdicts went, and the results with them.
    type("编辑框1_前桥重量", "20");
    type("编辑框1_前桥重量", "12");
    export_ok();
    EXPECT_EQ(backend.messages.back().text, "输入已修改，请重新计算后导出！");
    click("图形按钮_计算");
    export_ok();
    EXPECT_EQ(backend.messages.back().text, "计算方案导出成功！");
    const std::string doc = report_text(report());
    EXPECT_NE(doc.find("由7根I45a热轧工字钢"), std::string::npos);
    EXPECT_NE(doc.find(std::string(report::result_sign(trestle::kept_reaction_worked(), ra)) + ra + "kN"), std::string::npos) << ra;
    EXPECT_NE(doc.find("弹性模量E = 200000 N/mm²"), std::string::npos);
    EXPECT_NE(doc.find("48×200000×7×"), std::string::npos);
    // a tracked vehicle has no tyres: said in words
    EXPECT_NE(doc.find("\n1\n凿岩机\n46.5\n46.5\n2930\n无\n无\n"), std::string::npos);
    EXPECT_NE(doc.find("\n4\n挖掘机\n23.1\n25\n2980\n无\n无\n"), std::string::npos);
}

// A single rear axle: a spacing of 0, which stays in its box (an empty box
// is no spacing). The check takes it as 0, and so does the report.
TEST_F(TrestleReport, ASpacingOfZeroReadsZero)
{
    type("编辑框1_后桥轴距a", "0");
    ASSERT_EQ(text("编辑框1_后桥轴距a"), "0");
    ASSERT_EQ(text("编辑框1_c0"), "0");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_总体评定结论"), kPass);
    export_ok();
    const std::string doc = report_text(report());
    for (const char* shown : {"\n后桥轴距（两后轴之间）\n0\nmm\n", "\n3500\n3500\n0\n7000\n14000\n", "(0+7000)",
                              "\n10500\n3500\n0\n14000\n"})
        EXPECT_NE(doc.find(shown), std::string::npos) << shown;
    EXPECT_EQ(doc.find("( +"), std::string::npos);
}

// The report states the heaviest vehicle at the weight the check used, the
// weight the table lists (it said "总重量最大者为55t" beside 55.45).
TEST_F(TrestleReport, StatesTheHeaviestWeightAsChecked)
{
    type("编辑框1_重载重量2", "55.45");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_后轮fmax"), "63.44"); // E 206000: the three wheels on the span
    export_ok();
    const std::string doc = report_text(report());
    for (const char* shown : {"\n2\n自卸车\n12.5\n55.45\n", "总重量最大者为55.45t", "\n设备总重量\n55.45\nt\n",
                              "单后轮受重G2（每根后轴）\n10.87\n", "按最重设备55.45t通行"})
        EXPECT_NE(doc.find(shown), std::string::npos) << shown;
    EXPECT_EQ(doc.find("55t"), std::string::npos);
}

// Figures printed rounded: each worked line whose result was rounded reads
// "≈", and the lines of exact figures "="; a line that works from an
// earlier result substitutes it as worked out. A section figure of the
// user's own names the section so.
TEST_F(TrestleReport, RoundedFiguresReadApproximatelyAndATypedSectionIsTheUsersOwn)
{
    type("编辑框1_重载重量2", "55.416");
    type("编辑框1_E", "200000");
    type("编辑框1_d", "12");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_挠度验算后轮"), kFail);
    export_ok();
    const std::string doc = report_text(report());
    // G2 = 10.854 t shown 10.86, P2 = 106.3692 kN shown 106.37, R_A
    // 140.592 kN shown 140.6, the wheels' deflections with P2 at mid-span
    // 65.2912 mm shown 65.3; P1 and L/250 are exact. The design moment's
    // line lists its moments to seven figures: from six (778.344 +
    // 5 × 16.2212) it gives 859.45, not the 859.46 printed of the worked
    // 859.4502.
    for (const char* shown : {"9.8×6=58.8kN", "9.8×10.854≈106.37kN", "f后=f1+f2+f3=10.6427+28.0038+26.6447≈65.3mm",
                              "=14000250=56mm", "单后轮受重G2（每根后轴）\n10.86\n", "G2=G后4=43.4164≈10.86t",
                              "(140.592-58.8)×35001000+492.0722≈778.35kN·m",
                              "max(492.0722,778.3444,746.3941)+5×16.22116≈859.46kN·m",
                              "由5根I40a（自定义截面参数）热轧工字钢", "\n腹板厚度\nd\n12\nmm\n",
                              "后轮位于跨中挠度验算结论：不满足要求，请增大梁截面或根数！"})
        EXPECT_NE(doc.find(shown), std::string::npos) << shown;
    EXPECT_EQ(doc.find("由5根I40a热轧"), std::string::npos);
}

// A line that works from an earlier result substitutes it as worked out,
// so that it gives its printed result: q 0.662088 shown 0.663, M重
// 16.221156 shown 16.23, MP3 511.119 shown 511.12, G2 10.8525 shown 10.86.
TEST_F(TrestleReport, ALineWorksFromTheEarlierFiguresAsWorkedOut)
{
    click("图形按钮_计算");
    export_ok();
    std::string doc = report_text(report());
    for (const char* shown : {"注：以下各式中，前面各步经取整列出的结果按其计算值代入（列出足以得出各式所列结果的有效数字）",
                              "M重=qL28=0.662088×(14000/1000)28≈16.23kN·m",
                              "Mmax=max(372.155,538.51,511.119)+5×16.2212≈619.62kN·m",
                              "f后=f1+f2+f3=10.3327+17.5343+16.6833≈44.56mm", "f前=f1+f2+f3=15.0294+12.0548+7.994≈35.08mm"})
        EXPECT_NE(doc.find(shown), std::string::npos) << shown;
    EXPECT_EQ(doc.find("0.663×"), std::string::npos);

    // 55.41 t on six I40a with E 194300: the wheels' deflections come to
    // 55.99901 mm, shown 56 beside L/250 = 56, and the check passes.
    type("编辑框1_重载重量2", "55.41");
    type("编辑框1_工字钢梁数", "6");
    type("编辑框1_E", "194300");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_挠度验算后轮"), kPass);
    export_ok();
    doc = report_text(report());
    for (const char* shown : {"G2=G后4=43.414≈10.86t", "P2=P3=9.8G2=9.8×10.8525≈106.36kN",
                              "\n后轮位于跨中挠度(mm)\n56\n56\n满足要求\n"})
        EXPECT_NE(doc.find(shown), std::string::npos) << shown;
    EXPECT_EQ(doc.find("9.8×10.86"), std::string::npos);
}

// A verdict row sets side by side the figures it compares, as the verdict
// reads them: where the deflection shown rounded up (52.92) and the limit
// shown rounded down (52.91) would read the other way than the check of
// the worked figures (52.9115 ≤ 52.912), both are printed as worked out.
TEST_F(TrestleReport, AVerdictRowComparesFiguresThatReadAsItsVerdict)
{
    type("编辑框1_重载重量2", "55.41");
    type("编辑框1_栈桥净跨", "13228");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_后轮fmax"), "52.92");
    ASSERT_EQ(text("编辑框2_f工字钢"), "52.91");
    ASSERT_EQ(text("编辑框2_挠度验算后轮"), kPass);
    export_ok();
    std::string doc = report_text(report());
    EXPECT_NE(doc.find("\n后轮位于跨中挠度(mm)\n52.9115\n52.912\n满足要求\n"), std::string::npos);
    EXPECT_NE(doc.find("\n前轮位于跨中挠度(mm)\n"), std::string::npos);

    // A stress above its typed limit by less than the tolerance passes.
    type("编辑框1_栈桥净跨", "14000");
    type("编辑框1_重载重量2", "40");
    type("编辑框1_抗拉强度", "114.1412508");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_强度计算结论"), kPass);
    export_ok();
    doc = report_text(report());
    EXPECT_NE(doc.find("\n抗弯强度σ(MPa)\n114.141\n114.1412508\n满足要求\n"), std::string::npos);
    EXPECT_NE(doc.find("\n抗剪强度τ(MPa)\n10.67\n125\n满足要求\n"), std::string::npos) << "printed as shown";
}

// The section table, the shear stress and its line hold one section: Ix
// 21714.1, a typed Sx of 800 and the Ix/Sx worked out from them.
TEST_F(TrestleReport, TheSectionFiguresAgreeWithEachOtherAndTheShearStress)
{
    type("编辑框1_Sx", "800");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_剪应力强度"), "13.52");
    export_ok();
    const std::string doc = report_text(report());
    for (const char* shown : {"\n惯性矩\nIx\n21714.1\ncm⁴\n", "\n半截面面积矩\nSx\n800\ncm³\n",
                              "\n惯性矩与半截面面积矩之比\nIx/Sx\n27.14\ncm\n", "38.5286×10327.1426×10×10.5≈13.52MPa",
                              "由5根I40a（自定义截面参数）热轧工字钢"})
        EXPECT_NE(doc.find(shown), std::string::npos) << shown;
}

// Every box the report prints is an input of the check: changed after it,
// the results no longer belong to the form, and the report is refused.
TEST_F(TrestleReport, AChangeToAnyPrintedBoxAfterTheCheckIsAChange)
{
    std::set<std::string> printed;
    for (const auto& row : trestle::export_request().bindings)
        if (row.placeholder.starts_with("编辑框1_") && c(row.placeholder).kind == Kind::EditBox) printed.insert(row.placeholder);
    for (int row = 1; row <= 5; ++row)
        for (const char* column : trestle::kRowColumns) printed.insert(column + std::to_string(row));
    ASSERT_EQ(printed.size(), 55u); // every box with a domain
    for (const std::string& name : printed) {
        SCOPED_TRACE(name);
        EXPECT_NE(c(name).domain, Domain::Unchecked);
        click("图形按钮_计算");
        ASSERT_EQ(results_state(kForm), Runtime::Results::Current);
        const std::string start = text(name);
        set_control_text(U(kForm, name), start == "7" ? "8" : "7");
        EXPECT_EQ(results_state(kForm), Runtime::Results::Stale);
        set_control_text(U(kForm, name), start);
    }
}

// A check that gave no verdict gives no report either.
TEST_F(TrestleReport, ACheckWithoutVerdictGivesNoReport)
{
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_总体评定结论"), kPass);
    type("编辑框1_工字钢梁数", "-1");
    click("图形按钮_计算");
    ASSERT_EQ(text("编辑框2_总体评定结论"), "-");
    export_ok();
    EXPECT_EQ(backend.messages.back().text, "计算未得出结果，请检查输入后重新计算！");
    type("编辑框1_工字钢梁数", "5");
    type("编辑框1_栈桥总长", "14000");
    click("图形按钮_计算");
    export_ok();
    EXPECT_EQ(backend.messages.back().text, "计算未得出结果，请检查输入后重新计算！") << "the length warning";
    EXPECT_FALSE(fs::exists(folder / "导出的方案"));
}

TEST_F(TrestleReport, CancelWritesNothing)
{
    click("图形按钮_计算");
    backend.queue_answer(1);
    click("图形按钮_导出");
    EXPECT_EQ(backend.messages.back().text, "确定开始导出，中途请勿进行其他操作！");
    EXPECT_FALSE(fs::exists(folder / "导出的方案"));
    EXPECT_EQ(picture(kForm, "图形按钮_导出"), app::res::export_normal);
    EXPECT_EQ(prop_of("图形按钮_计算", prop::Disabled), 0);
}

} // namespace
