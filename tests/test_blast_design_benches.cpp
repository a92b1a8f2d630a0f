// The smooth-blasting form on its own: the stemming warnings of the two-
// and three-bench and the circular calculations (which rows, in which
// order, with which text, and that every result is written before the
// first one opens), the automatic detonator layout of each, what a result
// that could not be worked out does to the steps built on it, that each
// bench's rows add up to its subtotal, and the circular panel's derived
// diameter and circumference.
#include "app/program.h"
#include "tests/support/smooth_blasting_form.h"
#include "ui/cmd.h"
#include "ui/headless/headless.h"
#include "ui/runtime.h"
#include "ui/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace ui;

namespace {

const char* const kForm = "SmoothBlasting";
const std::string kAdvice = "炮孔装药长度加堵塞长度超过炮眼深度，请增大岩石夹制力系数或缩小你的炮眼间距！";
// Several rows too long: listed under one heading, a line per bench, the
// remedy once.
const std::string kSeveral = "下列炮眼的炮孔装药长度加堵塞长度超过炮眼深度：\r\n";
const std::string kRemedy = "\r\n请增大岩石夹制力系数或缩小你的炮眼间距！";

// Lets a test look at the form at the moment a message box opens.
struct WatchingBackend : HeadlessBackend {
    std::function<void()> on_message;
    int message_box(const std::string& text, int style, const std::string& caption, Form* owner) override
    {
        if (on_message) on_message();
        return HeadlessBackend::message_box(text, style, caption, owner);
    }
};

// The result cells of the three blocks and the bench totals.
std::vector<std::string> result_cells()
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> blocks = {
        {"标签1_", {"掏槽眼", "辅助眼", "周边眼", "底板眼"}}, {"标签2_", {"辅助眼", "周边眼", "底板眼"}},
        {"标签3_", {"辅助眼", "底板眼"}}};
    std::vector<std::string> cells;
    for (const auto& [prefix, rows] : blocks)
        for (const std::string& row : rows)
            for (const char* column : {"炮眼深度", "炮眼数目", "每孔药卷数", "单孔装药量", "小计药量"})
                cells.push_back(prefix + row + column);
    for (const char* total : {"标签1_炮眼数量合计1", "标签2_炮眼数量合计", "标签3_炮眼数量合计", "标签1_炸药数量合计1",
                              "标签2_炸药数量合计", "标签3_炸药数量合计"})
        cells.push_back(total);
    return cells;
}

struct BenchesTest : testsupport::SmoothBlastingForm<WatchingBackend> {
    // The worked examples' inputs: two benches with the inverted arch are
    // its defaults; three benches take the same upper and middle inputs and
    // a 2.4 m lower advance; the circular panel starts with its own.
    void two_benches()
    {
        choose_section("台阶法", "上下2台阶");
        rt.user_click(c("单选框_有仰拱"));
    }
    void three_benches()
    {
        choose_section("台阶法", "上中下3台阶");
        for (const auto& [box, value] : std::vector<std::pair<const char*, const char*>>{
                 {"编辑框1_上台阶面积", "63.1"}, {"编辑框1_开挖循环进尺", "3.0"}, {"编辑框1_周边眼外弧长", "19.92"},
                 {"编辑框1_坑道开挖宽度", "12.14"}, {"编辑框2_断面面积", "30.84"}, {"编辑框2_开挖面外弧长", "1.8"},
                 {"编辑框2_底板长", "12.14"}, {"编辑框3_开挖循环进尺", "2.4"}})
            write(box, value);
    }
    void circular()
    {
        choose_section("全断面法", "圆形隧道立（竖）井");
    }
    // Three benches whose middle and lower result tables are hidden (the
    // method choice lays them out now; the calculation still judges only
    // what the tables show).
    void three_benches_with_tables_hidden()
    {
        circular();
        choose("组合框_开挖方法", "台阶法");
        ASSERT_EQ(current_item_text(U(kForm, "组合框_方法2")), "上中下3台阶");
        for (const char* table : {"外形框_中台阶结果表", "外形框_下台阶结果表"}) rt.set(c(table), prop::Visible, false);
    }
};

// ---- stemming warnings -----------------------------------------------------------------

struct StemmingCase {
    const char* name;
    std::function<void(BenchesTest&)> arrange;
    std::vector<std::string> boxes; // box, text, box, text ... written before the run
    std::string message;            // the one message of the run; empty: none
};

const std::string kUpperRows = "上台阶：掏槽眼、辅助眼、周边眼、底板眼";

class StemmingWarnings : public BenchesTest, public ::testing::WithParamInterface<StemmingCase> {};

const auto kTwo = [](BenchesTest& t) { t.two_benches(); };
const auto kTwoFlat = [](BenchesTest& t) {
    t.two_benches();
    t.rt.user_click(t.c("单选框_无仰拱"));
};
const auto kThree = [](BenchesTest& t) { t.three_benches(); };
const auto kCircular = [](BenchesTest& t) { t.circular(); };

INSTANTIATE_TEST_SUITE_P(
    Sections, StemmingWarnings,
    ::testing::Values(
        StemmingCase{"TwoBenchExampleFits", kTwo, {}, ""},
        // The 1 m auxiliary and bottom holes take 0.36 kg, 0.9 of a 400 g
        // cartridge: 0.27 m with 0.8 m of stemming is too long for the
        // auxiliary holes, with 0.6 m the bottom holes fit; one blank after
        // the row name in this method.
        StemmingCase{"TwoBenchShortAdvance", kTwo, {"编辑框1_开挖循环进尺", "1.0", "编辑框1_单个药卷重量", "400"},
                     "上台阶辅助眼 " + kAdvice},
        // In 300 g cartridges the same 0.36 kg is 1.2 cartridges, 0.36 m in
        // the 1 m holes: too long with the auxiliary holes' 0.8 m of
        // stemming; the bottom holes' 0.96 m fit (0.4 kg a hole, rounded to
        // the tenth, would have been 1.4 cartridges and overrun them).
        StemmingCase{"TwoBenchShortAdvanceWholeCharge", kTwo, {"编辑框1_开挖循环进尺", "1.0"}, "上台阶辅助眼 " + kAdvice},
        // 0.36 kg is one 360 g cartridge: 1 x c + 0.8 - 1 is exactly 0 and
        // 5e-8 within the tolerance, 2e-7 is not.
        StemmingCase{"TwoBenchExactFit", kTwo,
                     {"编辑框1_开挖循环进尺", "1.0", "编辑框1_单个药卷重量", "360", "编辑框1_单个药卷长度", "0.2"}, ""},
        StemmingCase{"TwoBenchWithinTolerance", kTwo,
                     {"编辑框1_开挖循环进尺", "1.0", "编辑框1_单个药卷重量", "360", "编辑框1_单个药卷长度", "0.20000005"}, ""},
        StemmingCase{"TwoBenchBeyondTolerance", kTwo,
                     {"编辑框1_开挖循环进尺", "1.0", "编辑框1_单个药卷重量", "360", "编辑框1_单个药卷长度", "0.2000002"},
                     "上台阶辅助眼 " + kAdvice},
        // The second of two benches is the lower one, as the report calls it.
        StemmingCase{"TwoBenchShortLowerAdvance", kTwo, {"编辑框2_开挖循环进尺", "1.0"}, "下台阶辅助眼 " + kAdvice},
        // The 1 m perimeter holes take 0.13 kg, 0.5 of a 0.3 kg cartridge: the
        // check counts 0.5 cartridges of 1 m, which with 0.625 m of stemming
        // overrun the hole (as 0 cartridges they would not).
        StemmingCase{"TwoBenchPartCartridge", kTwo,
                     {"编辑框1_开挖循环进尺", "1.0", "编辑框1_单个药卷长度", "1", "编辑框2_开挖循环进尺", "1.0"},
                     kSeveral + "上台阶：掏槽眼、辅助眼、周边眼、底板眼\r\n下台阶：辅助眼、周边眼、底板眼" + kRemedy},
        // 3 m cartridges overrun every row of 3 m holes: one message lists
        // them all.
        StemmingCase{"TwoBenchEveryRow", kTwo, {"编辑框1_单个药卷长度", "3"},
                     kSeveral + kUpperRows + "\r\n下台阶：辅助眼、周边眼、底板眼" + kRemedy},
        StemmingCase{"ThreeBenchExampleFits", kThree, {}, ""},
        StemmingCase{"ThreeBenchShortLowerAdvance", kThree, {"编辑框3_开挖循环进尺", "1.0"}, "下台阶辅助眼  " + kAdvice},
        StemmingCase{"ThreeBenchEveryRow", kThree, {"编辑框1_单个药卷长度", "3"},
                     kSeveral + kUpperRows + "\r\n中台阶：辅助眼、周边眼、底板眼\r\n下台阶：辅助眼、底板眼" + kRemedy},
        // With the middle and lower tables hidden only the upper rows warn.
        StemmingCase{"ThreeBenchTablesHidden",
                     [](BenchesTest& t) { t.three_benches_with_tables_hidden(); },
                     {"编辑框1_单个药卷长度", "3"},
                     kSeveral + kUpperRows + kRemedy},
        // 11 kg in 7 cut holes is 1.58 kg a hole, 5.3 cartridges: 5.3 x 0.3
        // + 0.4 = 1.99 m in the 2 m holes. The total, 46.8072 kg, is loaded
        // as 46.9, and the auxiliary holes take the rest, 27.39 kg in 26
        // holes: 1.06 kg, 3.6 cartridges, 3.6 x 0.3 + 0.75 = 1.83 m, beyond
        // the 1.8 m depth (1.05 kg in 3.5 cartridges was just the depth).
        StemmingCase{"CircularExampleAuxiliaryOverrun", kCircular, {}, "辅助眼  " + kAdvice},
        // A q of 1.1: 1.8 kg a cut hole is 6 cartridges, 2.2 m in 2 m holes;
        // 1.2 kg an auxiliary hole 4 cartridges, 1.95 m in 1.8 m holes.
        StemmingCase{"CircularHeavyCharge", kCircular, {"编辑框4_单位体积岩体的耗药量", "1.1"},
                     kSeveral + "掏槽眼、辅助眼" + kRemedy},
        // No bottom row to check in a circular section, and no bench to name.
        StemmingCase{"CircularEveryRow", kCircular, {"编辑框1_单个药卷长度", "2"}, kSeveral + "掏槽眼、辅助眼、周边眼" + kRemedy},
        // An input outside its domain refuses the calculation: it judges
        // nothing, though the heavy charge's holes are too long.
        StemmingCase{"CircularPrintedBoxOutsideItsDomain", kCircular,
                     {"编辑框4_单位体积岩体的耗药量", "1.1", "编辑框1_炮眼钻孔直径", "-5"}, ""}),
    [](const ::testing::TestParamInfo<StemmingCase>& i) { return std::string(i.param.name); });

TEST_P(StemmingWarnings, OneMessageForTheWholeRunListingTheLongRowsByBenchAfterEveryResultIsWritten)
{
    GetParam().arrange(*this);
    for (size_t i = 0; i + 1 < GetParam().boxes.size(); i += 2) write(GetParam().boxes[i], GetParam().boxes[i + 1]);
    // The cells as they stand when each message opens.
    std::vector<std::map<std::string, std::string>> seen;
    backend.on_message = [&] {
        std::map<std::string, std::string> cells;
        for (const std::string& cell : result_cells()) cells[cell] = text(cell);
        seen.push_back(cells);
    };
    compute();

    std::vector<std::string> expected;
    if (!GetParam().message.empty()) expected.push_back(GetParam().message);
    EXPECT_EQ(message_texts(), expected);
    for (const auto& m : backend.messages) {
        EXPECT_EQ(m.caption, "信息：");
        EXPECT_EQ(m.style, 0);
    }
    // Every result was already written when the first box opened, and
    // neither the warnings nor anything after them changed one.
    for (const auto& cells : seen)
        for (const auto& [cell, shown] : cells) EXPECT_EQ(shown, text(cell)) << cell;
    // The run went on to the layout and the log's last line, which says it
    // was completed only when it gave results.
    EXPECT_EQ(text("标签1_掏槽眼起爆顺序1"), "01");
    const std::string log = text("编辑框_提示");
    const bool completed = log.size() >= 15 && log.substr(log.size() - 15) == "计算完成！";
    EXPECT_EQ(completed, results_state(kForm) != Runtime::Results::Refused) << log;
}

// ---- cartridges per hole -------------------------------------------------------------------

// The charge per hole is the row's charge over its holes (the perimeter's
// line density over its depth), rounded up at two decimals; the cartridges
// per hole carry the charge shown beside them: that charge over the
// cartridge weight, rounded up at one decimal in every section, so a hole
// with a charge never shows 0 cartridges, nor fewer than its charge fills.
TEST_F(BenchesTest, CartridgesCarryTheChargeBesideThem)
{
    const auto straight_wall = [](BenchesTest& t) {
        t.choose("组合框_开挖方法", "全断面法");
        t.choose("组合框_方法2", "直墙拱形隧道");
    };
    const struct {
        const char* name;
        std::function<void(BenchesTest&)> arrange;
        std::vector<std::string> boxes; // box, text ...
        const char* row;                // label prefix of the row
        const char* per_hole;           // kg
        const char* cartridges;
    } cases[] = {
        // 0.13 kg of a 0.3 kg cartridge: 0.43, so 0.5.
        {"two benches, 1 m upper advance", kTwo, {"编辑框1_开挖循环进尺", "1.0"}, "标签1_周边眼", "0.13", "0.5"},
        {"two benches, 1 m lower advance", kTwo, {"编辑框2_开挖循环进尺", "1.0"}, "标签2_周边眼", "0.13", "0.5"},
        // 0.7 of a cartridge is not taken for a whole one.
        {"three benches, light perimeter charge", kThree, {"编辑框1_周边眼装药集中度", "0.07"}, "标签1_周边眼", "0.21", "0.7"},
        {"three benches, light lower bench", kThree, {"编辑框3_炸药工作面系数", "0.2"}, "标签3_辅助眼", "0.2", "0.7"},
        // 0.125 kg/m over 1 m, taken up to 0.13 kg: 0.43 of a cartridge, 0.5.
        {"circular, 1 m advance", kCircular, {"编辑框4_开挖循环进尺", "1.0"}, "标签1_周边眼", "0.13", "0.5"},
        // 0.026 and 0.03 of a cartridge: the least part shown.
        {"two benches, 5 kg cartridges", kTwo, {"编辑框1_开挖循环进尺", "1.0", "编辑框1_单个药卷重量", "5000"}, "标签1_周边眼",
         "0.13", "0.1"},
        {"full face, 10 kg cartridges", straight_wall, {"编辑框1_单个药卷重量", "10000"}, "标签1_周边眼", "0.25", "0.1"},
        // From one cartridge up as well: 0.38 kg is 1.27 cartridges, 1.3, not
        // the 1 cartridge (0.3 kg) the benches once showed.
        {"two benches, example", kTwo, {}, "标签1_周边眼", "0.38", "1.3"},
        {"two benches, lower bench", kTwo, {}, "标签2_周边眼", "0.38", "1.3"},
        // 7.44 kg in 21 holes: 0.3543 kg a hole is 0.36 (21 x 0.36 = 7.56),
        // 1.2 cartridges; taken to the tenth it was 0.4 kg and 1.4.
        {"two benches, 1 m advance", kTwo, {"编辑框1_开挖循环进尺", "1.0"}, "标签1_底板眼", "0.36", "1.2"},
        // Without the arch, a railway face of 1.5 m rounds: 33.2 kg in 62
        // auxiliary holes is 0.5355 kg a hole, 0.54 (62 x 0.54 = 33.48), and
        // 1.8 cartridges (0.54 kg); to the tenth it showed 0.5 kg beside 1.7
        // cartridges (62 x 1.7 x 0.3 = 31.62 kg).
        {"two benches, railway, 1.5 m advance", kTwoFlat,
         {"编辑框1_开挖循环进尺", "1.5", "编辑框1_岩石夹制力系数", "1.0", "编辑框1_单位体积岩体的耗药量", "0.63"}, "标签1_辅助眼",
         "0.54", "1.8"},
        // A 12 m face: 53.7 kg in 64 holes is 0.8391 kg a hole, 0.84, and 2.8
        // cartridges; it showed 0.8 kg beside 2.7 cartridges (0.81 kg).
        {"two benches, 12 m face", kTwoFlat,
         {"编辑框1_上台阶面积", "60", "编辑框1_开挖循环进尺", "2", "编辑框1_单位体积岩体的耗药量", "0.8", "编辑框1_坑道开挖宽度",
          "12"},
         "标签1_辅助眼", "0.84", "2.8"},
        {"three benches, example", kThree, {}, "标签1_周边眼", "0.38", "1.3"},
        // 0.4 kg is 1.33 cartridges: 1.4, which hold it, not 1.3 (0.39 kg).
        {"full face, 0.4 kg", straight_wall, {"编辑框1_周边眼装药集中度", "0.2"}, "标签1_周边眼", "0.4", "1.4"},
        // A charge that fills whole cartridges is that many (0.9 kg: 3).
        {"full face, 3 cartridges", straight_wall, {"编辑框1_周边眼装药集中度", "0.45"}, "标签1_周边眼", "0.9", "3"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        rt.user_page(c("选择夹1"), 0);
        k.arrange(*this);
        write("编辑框1_单个药卷重量", "300"); // (no section's defaults write it)
        for (size_t i = 0; i + 1 < k.boxes.size(); i += 2) write(k.boxes[i], k.boxes[i + 1]);
        compute();
        EXPECT_EQ(text(std::string(k.row) + "单孔装药量"), k.per_hole);
        EXPECT_EQ(text(std::string(k.row) + "每孔药卷数"), k.cartridges);
        EXPECT_EQ(results_state(kForm), Runtime::Results::Current);
    }
}

// The sections the faces below are tried on, and the prefix of each one's
// area, advance and specific charge boxes.
enum class Calculation { FullFace, TwoBenches, ThreeBenches, Circular };
struct FaceSection {
    const char* name;
    std::function<void(BenchesTest&)> arrange;
    const char* panel;
    const char* area;
    Calculation calculation;
};
std::function<void(BenchesTest&)> full_face(const char* section)
{
    return [section](BenchesTest& t) {
        t.choose("组合框_开挖方法", "全断面法");
        t.choose("组合框_方法2", section);
    };
}
const std::vector<FaceSection>& face_sections()
{
    static const std::vector<FaceSection> sections = {
        {"straight wall", full_face("直墙拱形隧道"), "编辑框1_", "上台阶面积", Calculation::FullFace},
        {"curved wall", full_face("曲墙三心圆隧道"), "编辑框1_", "上台阶面积", Calculation::FullFace},
        {"horseshoe", full_face("马蹄形隧道"), "编辑框1_", "上台阶面积", Calculation::FullFace},
        {"two benches with the arch", kTwo, "编辑框1_", "上台阶面积", Calculation::TwoBenches},
        {"two benches without", kTwoFlat, "编辑框1_", "上台阶面积", Calculation::TwoBenches},
        {"three benches", kThree, "编辑框1_", "上台阶面积", Calculation::ThreeBenches},
        {"circular", kCircular, "编辑框4_", "隧道开挖面积", Calculation::Circular},
    };
    return sections;
}
// The starting values, then other faces: area, advance, specific charge
// and cartridge weight ("" leaves the box as it stands).
struct Face {
    const char *area, *advance, *q, *grams;
};
const Face kFaces[] = {
    {"", "", "", "300"},       {"", "1.5", "0.63", "300"}, {"60", "2", "0.8", "300"}, {"", "2.7", "0.83", "300"},
    {"", "3.3", "1.1", "200"}, {"", "1.9", "0.55", "150"}, {"95", "3.5", "0.9", "300"},
};

void run_face(BenchesTest& t, const FaceSection& section, const Face& face)
{
    t.rt.user_page(t.c("选择夹1"), 0);
    section.arrange(t);
    auto set = [&](const std::string& box, const char* value) {
        if (*value) t.write(box, value);
    };
    set(std::string(section.panel) + section.area, face.area);
    set(std::string(section.panel) + "开挖循环进尺", face.advance);
    set(std::string(section.panel) + "单位体积岩体的耗药量", face.q);
    t.write("编辑框1_单个药卷重量", face.grams);
    t.compute();
}

std::string face_name(const FaceSection& section, const Face& face)
{
    return std::string(section.name) + ", area " + face.area + ", advance " + face.advance + ", q " + face.q + ", " +
           face.grams + " g";
}

// Every row of every section and bench, at the starting values and on other
// faces: the holes times the charge shown per hole hold the row's charge,
// and the cartridges shown hold the charge per hole; neither is more than
// the least figure at its decimals that does.
TEST_F(BenchesTest, TheHolesHoldTheRowsChargeAndTheCartridgesTheHoles)
{
    for (const FaceSection& section : face_sections()) {
        for (const Face& face : kFaces) {
            SCOPED_TRACE(face_name(section, face));
            run_face(*this, section, face);
            ASSERT_EQ(results_state(kForm), Runtime::Results::Current);
            const double kg = plain_number(face.grams) / 1000;
            int section_rows = 0;
            for (const std::string& cell : result_cells()) {
                const std::string suffix = "每孔药卷数";
                if (!cell.ends_with(suffix)) continue;
                const std::string row = cell.substr(0, cell.size() - suffix.size());
                const double holes = plain_number(text(row + "炮眼数目"));
                if (!(holes > 0) || !c(cell).visible) continue;
                SCOPED_TRACE(row);
                const double charge = plain_number(text(row + "小计药量"));
                const double per_hole = plain_number(text(row + "单孔装药量"));
                const double cartridges = plain_number(text(cell));
                ASSERT_TRUE(std::isfinite(charge) && std::isfinite(per_hole) && std::isfinite(cartridges));
                EXPECT_DOUBLE_EQ(per_hole * 100, std::round(per_hole * 100)) << "two decimals at most";
                EXPECT_DOUBLE_EQ(cartridges * 10, std::round(cartridges * 10)) << "one decimal at most";
                EXPECT_GE(holes * per_hole, charge - 1e-9) << holes << " x " << per_hole;
                EXPECT_LT(holes * (per_hole - 0.01), charge - 1e-9) << holes << " x " << per_hole;
                EXPECT_GE(cartridges * kg, per_hole - 1e-9) << cartridges << " x " << kg;
                EXPECT_LT((cartridges - 0.1) * kg, per_hole - 1e-9) << cartridges << " x " << kg;
                ++section_rows;
            }
            EXPECT_GE(section_rows, 3);
        }
    }
}

// ---- charges are needs ---------------------------------------------------------------------

// One charge the table shows: its label, the decimals it is shown to, and
// the charge worked out for it, redone here from the typed inputs and the
// figures shown before it (a row's share, or what the rows before it leave
// of the bench's total).
struct ChargeStep {
    std::string label;
    int decimals;
    std::function<double()> worked;
};

std::vector<ChargeStep> charge_steps(BenchesTest& t, Calculation calculation)
{
    auto n = [&t](const std::string& label) { return plain_number(t.text(label)); };
    auto row = [n](int block, const char* r, const char* column) {
        return n("标签" + std::to_string(block) + "_" + r + column);
    };
    auto count = [row](int block, const char* r) { return row(block, r, "炮眼数目"); };
    auto charge = [row](int block, const char* r) { return row(block, r, "小计药量"); };
    std::vector<ChargeStep> steps;
    if (calculation == Calculation::Circular) {
        auto Q = [n] { return n("标签1_炸药数量合计1"); };
        auto in = [n](const char* box) { return n(std::string("编辑框4_") + box); };
        steps = {
            {"标签1_炸药数量合计1", 1, [in] { return in("单位体积岩体的耗药量") * in("隧道开挖面积") * in("开挖循环进尺"); }},
            {"标签1_周边眼单孔装药量", 2, [in] { return in("周边眼装药集中度") * in("开挖循环进尺"); }},
            {"标签1_周边眼小计药量", 2, [row, count] { return row(1, "周边眼", "单孔装药量") * count(1, "周边眼"); }},
            {"标签1_掏槽眼小计药量", 1,
             [=] { return (Q() - charge(1, "周边眼")) / (count(1, "掏槽眼") + count(1, "辅助眼")) * count(1, "掏槽眼") * 1.35; }},
            {"标签1_辅助眼小计药量", 2, [=] { return Q() - charge(1, "周边眼") - charge(1, "掏槽眼"); }},
        };
        return steps;
    }
    // The upper bench (or full face): its total to the tenth in a full
    // face, the hundredth on benches; the perimeter over the depth shown
    // in a full face, the typed advance on benches.
    auto in1 = [n](const char* box) { return n(std::string("编辑框1_") + box); };
    auto Q = [n] { return n("标签1_炸药数量合计1"); };
    const bool full = calculation == Calculation::FullFace;
    steps = {
        {"标签1_炸药数量合计1", full ? 1 : 2, [in1] { return in1("单位体积岩体的耗药量") * in1("上台阶面积") * in1("开挖循环进尺"); }},
        {"标签1_周边眼单孔装药量", 2,
         [=] { return in1("周边眼装药集中度") * (full ? n("标签1_周边眼炮眼深度") : in1("开挖循环进尺")); }},
        {"标签1_周边眼小计药量", 2, [row, count] { return row(1, "周边眼", "单孔装药量") * count(1, "周边眼"); }},
        {"标签1_掏槽眼小计药量", calculation == Calculation::ThreeBenches ? 2 : 1,
         [=] {
             return (Q() - charge(1, "周边眼")) / (count(1, "掏槽眼") + count(1, "辅助眼") + count(1, "底板眼")) *
                    count(1, "掏槽眼") * 1.35;
         }},
        {"标签1_辅助眼小计药量", 1,
         [=] {
             return (Q() - charge(1, "周边眼") - charge(1, "掏槽眼")) / (count(1, "辅助眼") + count(1, "底板眼")) *
                    count(1, "辅助眼");
         }},
        {"标签1_底板眼小计药量", 2,
         [=] { return Q() - charge(1, "周边眼") - charge(1, "掏槽眼") - charge(1, "辅助眼"); }},
    };
    if (full) return steps;
    // The second bench: its perimeter row by line density over its
    // advance, the rest shared by holes, the bottom taking the remainder.
    auto in2 = [n](const char* box) { return n(std::string("编辑框2_") + box); };
    auto Q2 = [n] { return n("标签2_炸药数量合计"); };
    steps.push_back({"标签2_炸药数量合计", 2, [=] {
                         return in2("断面面积") * in1("单位体积岩体的耗药量") * in2("开挖循环进尺") * in2("炸药工作面系数");
                     }});
    steps.push_back({"标签2_周边眼小计药量", 2,
                     [=] { return count(2, "周边眼") * in1("周边眼装药集中度") * in2("开挖循环进尺"); }});
    steps.push_back({"标签2_辅助眼小计药量", calculation == Calculation::ThreeBenches ? 2 : 1, [=] {
                         return (Q2() - charge(2, "周边眼")) / (count(2, "辅助眼") + count(2, "底板眼")) * count(2, "辅助眼");
                     }});
    steps.push_back({"标签2_底板眼小计药量", 2, [=] { return Q2() - charge(2, "周边眼") - charge(2, "辅助眼"); }});
    if (calculation == Calculation::TwoBenches) return steps;
    // The lower bench: its total shared evenly over its holes.
    auto in3 = [n](const char* box) { return n(std::string("编辑框3_") + box); };
    auto Q3 = [n] { return n("标签3_炸药数量合计"); };
    steps.push_back({"标签3_炸药数量合计", 2, [=] {
                         return in3("断面面积") * in1("单位体积岩体的耗药量") * in3("开挖循环进尺") * in3("炸药工作面系数");
                     }});
    steps.push_back({"标签3_辅助眼小计药量", 2,
                     [=] { return Q3() / (count(3, "辅助眼") + count(3, "底板眼")) * count(3, "辅助眼"); }});
    steps.push_back({"标签3_底板眼小计药量", 2, [=] { return Q3() - charge(3, "辅助眼"); }});
    return steps;
}

// A charge is a need: every charge the tables show (each bench's total, each
// row's charge, the perimeter holes' charge per hole) is the least figure at
// its decimals that is not below the charge worked out for it, on every
// section and face. A charge that is a step of its decimals but for binary
// noise shows as that step: 0.8 x 10.5 x 3 = 25.200000000000003 is 25.2,
// 0.7 x 62.7 x 3.0 = 131.67000000000002 is 131.67, 30 x 0.7 x 3.0 x 0.8 =
// 50.400000000000006 is 50.4; and 1.25 x 10.05 x 2 = 25.125 is 25.2, not
// the 25.1 it once showed.
TEST_F(BenchesTest, NoChargeShownIsBelowTheChargeWorkedOut)
{
    struct Extra {
        const char* section; // a name of face_sections()
        std::vector<std::string> boxes; // box, text ...
        const char* total;
        const char* shown;
    };
    const Extra extras[] = {
        {"straight wall", {}, "标签1_炸药数量合计1", "25.2"},
        {"straight wall", {"编辑框1_上台阶面积", "10.5", "编辑框1_开挖循环进尺", "3", "编辑框1_单位体积岩体的耗药量", "0.8"},
         "标签1_炸药数量合计1", "25.2"},
        {"two benches with the arch", {"编辑框1_上台阶面积", "62.7", "编辑框2_断面面积", "30"}, "标签1_炸药数量合计1", "131.67"},
        {"two benches with the arch", {"编辑框1_上台阶面积", "62.7", "编辑框2_断面面积", "30"}, "标签2_炸药数量合计", "50.4"},
    };
    auto check = [&](Calculation calculation) {
        ASSERT_EQ(results_state(kForm), Runtime::Results::Current);
        for (const ChargeStep& step : charge_steps(*this, calculation)) {
            SCOPED_TRACE(step.label);
            const double shown = plain_number(text(step.label));
            const double worked = step.worked();
            const double least = std::pow(10.0, -step.decimals);
            ASSERT_TRUE(std::isfinite(shown) && std::isfinite(worked)) << text(step.label);
            EXPECT_NEAR(shown / least, std::round(shown / least), 1e-6) << step.decimals << " decimals at most";
            EXPECT_GE(shown, worked - 1e-9) << "worked out " << worked;
            EXPECT_LT(shown - least, worked - 1e-9) << "worked out " << worked;
        }
    };
    for (const FaceSection& section : face_sections()) {
        for (const Face& face : kFaces) {
            SCOPED_TRACE(face_name(section, face));
            run_face(*this, section, face);
            check(section.calculation);
        }
    }
    for (const Extra& e : extras) {
        SCOPED_TRACE(std::string(e.section) + " " + e.total);
        for (const FaceSection& section : face_sections()) {
            if (section.name != std::string(e.section)) continue;
            rt.user_page(c("选择夹1"), 0);
            section.arrange(*this);
            for (size_t i = 0; i + 1 < e.boxes.size(); i += 2) write(e.boxes[i], e.boxes[i + 1]);
            compute();
            EXPECT_EQ(text(e.total), e.shown);
            check(section.calculation);
        }
    }
}

// ---- the detonator layout -----------------------------------------------------------------

struct LayoutCase {
    const char* name;
    std::function<void(BenchesTest&)> arrange;
    std::vector<std::vector<std::string>> rows; // label prefix, firing order, segments
};

class DetonatorLayout : public BenchesTest, public ::testing::WithParamInterface<LayoutCase> {};

INSTANTIATE_TEST_SUITE_P(
    Sections, DetonatorLayout,
    ::testing::Values(
        LayoutCase{"TwoBenches",
                   kTwo,
                   {{"标签1_掏槽眼", "01", "1;3"},
                    {"标签1_辅助眼", "02", "5;7;9"},
                    {"标签1_周边眼", "03", "9;11"},
                    {"标签1_底板眼", "04", "11;13"},
                    {"标签2_辅助眼", "05", "1;3"},
                    {"标签2_周边眼", "06", "7;7"},
                    {"标签2_底板眼", "07", "9"}}},
        LayoutCase{"ThreeBenches",
                   kThree,
                   {{"标签1_掏槽眼", "01", "1;3"},
                    {"标签1_辅助眼", "02", "5;7;9"},
                    {"标签1_周边眼", "03", "9;11"},
                    {"标签1_底板眼", "04", "11;13"},
                    {"标签2_辅助眼", "05", "1;3"},
                    {"标签2_周边眼", "06", "7;9"},
                    {"标签2_底板眼", "07", "11"},
                    {"标签3_辅助眼", "08", "1;3;5"},
                    {"标签3_底板眼", "09", "7;9"}}},
        // No bottom holes, nothing to fire there.
        LayoutCase{"Circular",
                   kCircular,
                   {{"标签1_掏槽眼", "01", "1;3"},
                    {"标签1_辅助眼", "02", "5;7"},
                    {"标签1_周边眼", "03", "9;11"},
                    {"标签1_底板眼", "-", "-"}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

TEST_P(DetonatorLayout, AutomaticWritesTheSectionsRowsManualWithoutARowDashesWithARowKeeps)
{
    GetParam().arrange(*this);
    const auto mark_all = [&](const std::string& mark) {
        for (int block = 1; block <= 3; ++block)
            for (const char* row : {"掏槽眼", "辅助眼", "周边眼", "底板眼"})
                for (const char* column : {"起爆顺序1", "雷管段位"}) {
                    const std::string name = "标签" + std::to_string(block) + "_" + row + column;
                    if (rt.form(kForm)->find(name)) write(name, mark);
                }
    };
    const auto expect_rows = [&](const std::function<std::string(const std::vector<std::string>&, int)>& want) {
        for (const auto& row : GetParam().rows) {
            EXPECT_EQ(text(row[0] + "起爆顺序1"), want(row, 1)) << row[0];
            EXPECT_EQ(text(row[0] + "雷管段位"), want(row, 2)) << row[0];
        }
    };

    mark_all("x");
    compute();
    expect_rows([](const std::vector<std::string>& row, int i) { return row[i]; });

    rt.set(c("选择框1"), prop::CheckBox::Checked, false);
    mark_all("x");
    compute();
    expect_rows([](const std::vector<std::string>&, int) { return "-"; });

    // A row chosen in the layout editor: the editor's texts stay.
    rt.set(c("列表框3"), prop::ListBox::CurrentIndex, 1);
    mark_all("x");
    compute();
    expect_rows([](const std::vector<std::string>&, int) { return "x"; });

    // Labels of rows the section does not have are never written.
    rt.set(c("选择框1"), prop::CheckBox::Checked, true);
    mark_all("x");
    compute();
    for (const char* prefix : {"标签2_辅助眼", "标签2_周边眼", "标签2_底板眼", "标签3_辅助眼", "标签3_底板眼"}) {
        bool listed = false;
        for (const auto& row : GetParam().rows) listed = listed || row[0] == prefix;
        if (!listed) {
            EXPECT_EQ(text(std::string(prefix) + "雷管段位"), "x") << prefix;
        }
    }
}

// ---- results that cannot be worked out -------------------------------------------------------------

// A step whose value is not finite shows "-"; the steps built on it show
// "-" too, never a figure made by reading "-" as 0. A row whose length is
// unknown is neither passed nor failed by the stemming check, and the
// calculation gives no report.
struct NotFiniteCase {
    const char* name;
    std::function<void(BenchesTest&)> arrange;
    std::vector<std::string> boxes;                               // box, text ...
    std::vector<std::pair<std::string, std::string>> cells;       // label, shown
};

class NotFiniteResults : public BenchesTest, public ::testing::WithParamInterface<NotFiniteCase> {};

INSTANTIATE_TEST_SUITE_P(
    Sections, NotFiniteResults,
    ::testing::Values(
        // A perimeter spacing of 0: the upper perimeter count and all that
        // depends on it; the second bench is untouched.
        NotFiniteCase{"UpperPerimeterSpacingZero",
                      kTwo,
                      {"编辑框1_周边眼间距E", "0"},
                      {{"标签1_周边眼炮眼数目", "-"},
                       {"标签1_炮眼数量合计1", "-"},
                       {"标签1_炸药数量合计1", "-"},
                       {"标签1_周边眼小计药量", "-"},
                       {"标签1_掏槽眼小计药量", "-"},
                       {"标签1_底板眼小计药量", "-"},
                       {"标签1_周边眼单孔装药量", "0.38"},
                       {"标签1_掏槽眼炮眼数目", "12"},
                       {"标签1_雷管数3", "-"},
                       {"标签2_炮眼数量合计", "55"},
                       {"标签2_底板眼小计药量", "20.72"}}},
        // No cartridge weight: no row's cartridges are known.
        NotFiniteCase{"NoCartridgeWeight",
                      kThree,
                      {"编辑框1_单个药卷重量", ""},
                      {{"标签1_周边眼每孔药卷数", "-"}, {"标签3_底板眼每孔药卷数", "-"}, {"标签3_底板眼小计药量", "24.68"}}},
        // A lower bottom spacing of 0: its count, the bench totals and the
        // charges shared by count (the charge total stands over rows that
        // show "-": it shows "-" too).
        NotFiniteCase{"LowerBottomSpacingZero",
                      kThree,
                      {"编辑框3_底板眼间距E", "0"},
                      {{"标签3_底板眼炮眼数目", "-"},
                       {"标签3_炮眼数量合计", "-"},
                       {"标签3_辅助眼小计药量", "-"},
                       {"标签3_底板眼每孔药卷数", "-"},
                       {"标签3_辅助眼炮眼数目", "33"},
                       {"标签3_炸药数量合计", "-"},
                       {"标签1_雷管数9", "-"}}},
        // The full face runs the upper bench's steps: a bottom spacing of 0.
        NotFiniteCase{"FullFaceBottomSpacingZero",
                      [](BenchesTest& t) {
                          t.choose("组合框_开挖方法", "全断面法");
                          t.choose("组合框_方法2", "直墙拱形隧道");
                      },
                      {"编辑框1_底板眼间距", "0"},
                      {{"标签1_底板眼炮眼数目", "-"},
                       {"标签1_炮眼数量合计1", "-"},
                       {"标签1_掏槽眼小计药量", "-"},
                       {"标签1_底板眼每孔药卷数", "-"},
                       {"标签1_周边眼小计药量", "4"},
                       {"标签1_雷管数4", "-"}}},
        // No auxiliary spacing in the circular panel.
        NotFiniteCase{"CircularAuxiliarySpacingZero",
                      kCircular,
                      {"编辑框4_辅助眼间距", "0"},
                      {{"标签1_辅助眼炮眼数目", "-"},
                       {"标签1_炮眼数量合计1", "-"},
                       {"标签1_掏槽眼小计药量", "-"},
                       {"标签1_辅助眼每孔药卷数", "-"},
                       {"标签1_周边眼小计药量", "8.51"},
                       {"标签1_炸药数量合计1", "-"}}}),
    [](const ::testing::TestParamInfo<NotFiniteCase>& i) { return std::string(i.param.name); });

TEST_P(NotFiniteResults, ShowDashAndPassItOnAndJudgeNothingOnIt)
{
    GetParam().arrange(*this);
    for (size_t i = 0; i + 1 < GetParam().boxes.size(); i += 2) write(GetParam().boxes[i], GetParam().boxes[i + 1]);
    compute();
    for (const auto& [cell, shown] : GetParam().cells) EXPECT_EQ(text(cell), shown) << cell;
    EXPECT_EQ(message_texts(), std::vector<std::string>{});
    EXPECT_EQ(results_state(kForm), Runtime::Results::Refused);
}

// ---- subtotals ------------------------------------------------------------------------------

// Each bench's charge total and the row labels beside it, upper bench first.
const struct BenchBlock {
    const char* total;
    std::vector<std::string> rows;
} kBenchBlocks[] = {
    {"标签1_炸药数量合计1", {"标签1_掏槽眼", "标签1_辅助眼", "标签1_周边眼", "标签1_底板眼"}},
    {"标签2_炸药数量合计", {"标签2_辅助眼", "标签2_周边眼", "标签2_底板眼"}},
    {"标签3_炸药数量合计", {"标签3_辅助眼", "标签3_底板眼"}},
};

// Each bench's charge total is the sum of its row charges as the table shows
// them, whatever the rounding of each row, for every section and a few
// advances and specific charges.
TEST_F(BenchesTest, EachBenchsRowsAsShownAddUpToItsSubtotal)
{
    const struct {
        const char* name;
        std::function<void(BenchesTest&)> arrange;
        const char* panel; // the boxes' prefix of the advance and specific charge
        int benches;
    } sections[] = {
        {"full face", [](BenchesTest& t) { t.choose("组合框_开挖方法", "全断面法"); t.choose("组合框_方法2", "直墙拱形隧道"); },
         "编辑框1_", 1},
        {"circular", [](BenchesTest& t) { t.circular(); }, "编辑框4_", 1},
        {"two benches", [](BenchesTest& t) { t.two_benches(); }, "编辑框1_", 2},
        {"three benches", [](BenchesTest& t) { t.three_benches(); }, "编辑框1_", 3},
    };
    for (const auto& s : sections) {
        rt.user_page(c("选择夹1"), 0);
        s.arrange(*this);
        for (const char* advance : {"3.0", "2.7", "1.9"}) {
            for (const char* q : {"0.7", "0.83"}) {
                SCOPED_TRACE(std::string(s.name) + ", advance " + advance + ", q " + q);
                rt.user_page(c("选择夹1"), 0);
                write(std::string(s.panel) + "开挖循环进尺", advance);
                write(std::string(s.panel) + "单位体积岩体的耗药量", q);
                compute();
                for (int b = 0; b < s.benches; ++b) {
                    double rows = 0;
                    for (const std::string& row : kBenchBlocks[b].rows) // (a circular section has no bottom row: "-")
                        if (text(row + "小计药量") != "-") rows += std::stod(text(row + "小计药量"));
                    ASSERT_NE(text(kBenchBlocks[b].total), "-");
                    EXPECT_NEAR(rows, std::stod(text(kBenchBlocks[b].total)), 1e-9) << kBenchBlocks[b].total;
                }
            }
        }
    }
}

// A bench whose row charges cannot all be shown has no charge total: the
// total beside a "-" row is "-", never a figure its rows do not add up to.
// Very large and very small inputs (rows that go below zero) and a spacing
// of 0, in every section.
TEST_F(BenchesTest, ABenchTotalBesideARowShowingDashIsDash)
{
    const struct {
        const char* name;
        std::function<void(BenchesTest&)> arrange;
        int benches;
        std::vector<std::string> boxes; // box, text ...
    } cases[] = {
        {"full face, small area", [](BenchesTest& t) { t.choose("组合框_开挖方法", "全断面法"); t.choose("组合框_方法2", "直墙拱形隧道"); },
         1, {"编辑框1_上台阶面积", "1"}},
        {"two benches, huge areas", kTwo, 2, {"编辑框1_上台阶面积", "1e17", "编辑框2_断面面积", "1e17"}},
        {"two benches, perimeter charge over the total", kTwo, 2, {"编辑框1_周边眼装药集中度", "1000"}},
        {"three benches, small lower area", kThree, 3, {"编辑框3_断面面积", "1"}},
        {"circular, auxiliary spacing 0", kCircular, 1, {"编辑框4_辅助眼间距", "0"}},
        {"circular, huge area", kCircular, 1, {"编辑框4_隧道开挖面积", "1e17"}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        rt.user_page(c("选择夹1"), 0);
        k.arrange(*this);
        for (size_t i = 0; i + 1 < k.boxes.size(); i += 2) write(k.boxes[i], k.boxes[i + 1]);
        compute();
        // (a circular section has no bottom row: "-")
        const bool circular = std::string(k.name).starts_with("circular");
        bool some_dash = false;
        for (int n = 0; n < k.benches; ++n) {
            const auto& b = kBenchBlocks[n];
            bool dash = false;
            for (const std::string& row : b.rows)
                if (!(circular && row == "标签1_底板眼")) dash = dash || text(row + "小计药量") == "-";
            some_dash = some_dash || dash;
            if (dash) {
                EXPECT_EQ(text(b.total), "-") << b.total;
            }
        }
        EXPECT_TRUE(some_dash) << "no row shows \"-\"";
        EXPECT_EQ(results_state(kForm), Runtime::Results::Refused);
    }
}

// ---- the circular panel's derived inputs -------------------------------------------------------

TEST_F(BenchesTest, TheAreaGivesDiameterAndCircumferenceEveryTimeItChanges)
{
    struct Row {
        const char* area;
        const char* diameter;
        const char* circumference;
    };
    // r = (A / 3.14)^0.5, the diameter 2r and the circumference 6.28 r,
    // each to the hundredth; an area that is no area gives neither.
    const Row rows[] = {{"26.4", "5.8", "18.21"}, {"50", "7.98", "25.06"}, {"3.14", "2", "6.28"},
                        {"", "-", "-"},         {"0", "-", "-"},        {"-4", "-", "-"}};
    circular();
    for (const Row& r : rows) {
        write("编辑框4_周边眼外周长", "99");
        write("编辑框4_隧道开挖面积", r.area);
        EXPECT_EQ(text("编辑框4_开挖直径"), r.diameter) << r.area;
        EXPECT_EQ(text("编辑框4_周边眼外周长"), r.circumference) << r.area;
    }
}

} // namespace
