// A refused calculation names the box the user typed in the words of the
// label beside it (with its bench or row where the form has several alike),
// and of several unusable boxes the first the user reads on the form: top to
// bottom, left to right, a panel's boxes where the panel stands. Checked on
// a small form of our own and on every number box of every module form,
// with what every module form's result boxes show before and after a
// calculation.
#include "app/module_forms.h"
#include "tests/support/module_test.h"
#include "ui/cmd.h"
#include "ui/headless/headless.h"
#include "ui/reading_order.h"
#include "ui/runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace ui;
using json = nlohmann::json;

namespace {

// ---- a form of our own ---------------------------------------------------------------------

// Two panels side by side, the left one a list of boxes and a table (rows
// 甲 and 乙, columns 间距E and 抵抗线V) in two benches whose captions name
// them, the right one a box level with the left panel's first; a tab with
// two pages below. The controls are created in an order no reader follows.
json layout_form()
{
    return json::parse(R"json({
      "name": "布局", "width": 600, "height": 500,
      "controls": [
        {"kind": "Tab", "name": "选择夹1", "rect": [0, 300, 600, 200], "pages": ["一", "二"]},
        {"kind": "EditBox", "name": "编辑框9_页二", "rect": [10, 10, 60, 20], "parent": "选择夹1", "page": 1, "input_mode": 10, "text": "1"},
        {"kind": "EditBox", "name": "编辑框9_页一", "rect": [10, 40, 60, 20], "parent": "选择夹1", "page": 0, "input_mode": 10, "text": "1"},
        {"kind": "ShapeBox", "name": "外形框_右", "rect": [320, 0, 280, 290]},
        {"kind": "EditBox", "name": "编辑框3_右", "rect": [10, 4, 60, 20], "parent": "外形框_右", "input_mode": 10, "text": "1"},
        {"kind": "GroupBox", "name": "分组框_下", "rect": [0, 150, 310, 140], "text": "下台阶参数"},
        {"kind": "Label", "rect": [4, 20, 40, 16], "parent": "分组框_下", "text": "乙"},
        {"kind": "Label", "rect": [50, 4, 60, 16], "parent": "分组框_下", "text": "间距E(m)"},
        {"kind": "EditBox", "name": "编辑框2_抵抗线V", "rect": [120, 20, 60, 20], "parent": "分组框_下", "input_mode": 10, "text": "1"},
        {"kind": "EditBox", "name": "编辑框2_间距E", "rect": [50, 20, 60, 20], "parent": "分组框_下", "input_mode": 10, "text": "1"},
        {"kind": "GroupBox", "name": "分组框_上", "rect": [0, 0, 310, 140], "text": "上台阶参数"},
        {"kind": "Label", "rect": [4, 60, 40, 16], "parent": "分组框_上", "text": "乙"},
        {"kind": "EditBox", "name": "编辑框1_乙抵抗线V", "rect": [120, 60, 60, 20], "parent": "分组框_上", "input_mode": 10, "text": "1"},
        {"kind": "EditBox", "name": "编辑框1_乙间距E", "rect": [50, 60, 60, 20], "parent": "分组框_上", "input_mode": 10, "text": "1"},
        {"kind": "Label", "rect": [4, 36, 40, 16], "parent": "分组框_上", "text": "甲"},
        {"kind": "EditBox", "name": "编辑框1_甲抵抗线V", "rect": [120, 34, 60, 20], "parent": "分组框_上", "input_mode": 10, "text": "1"},
        {"kind": "EditBox", "name": "编辑框1_甲间距E", "rect": [50, 34, 60, 20], "parent": "分组框_上", "input_mode": 10, "text": "1"},
        {"kind": "Label", "rect": [50, 16, 60, 16], "parent": "分组框_上", "text": "间距E(m)"},
        {"kind": "Label", "rect": [120, 16, 60, 16], "parent": "分组框_上", "text": "抵抗线V(m)"},
        {"kind": "Label", "name": "标签1_提示信息"},
        {"kind": "Button", "name": "按钮_计算", "events": {"Click": "算布局"}}
      ],
      "domains": {"编辑框9_页二": ">0", "编辑框9_页一": ">0", "编辑框3_右": ">0", "编辑框2_抵抗线V": ">0",
                  "编辑框2_间距E": ">0", "编辑框1_乙抵抗线V": ">0", "编辑框1_乙间距E": ">0",
                  "编辑框1_甲抵抗线V": ">0", "编辑框1_甲间距E": ">0"},
      "calculation": {"groups": ["分组框_上", "分组框_下"],
                      "names": {"编辑框1_甲间距E": "甲 间距E", "编辑框1_甲抵抗线V": "甲 抵抗线V",
                                "编辑框1_乙间距E": "乙 间距E", "编辑框1_乙抵抗线V": "乙 抵抗线V",
                                "编辑框2_间距E": "乙 间距E", "编辑框2_抵抗线V": "乙 抵抗线V", "编辑框3_右": "右"}}
    })json");
}

// In the order a reader meets them.
const char* const kReadingOrder[] = {"编辑框1_甲间距E", "编辑框1_甲抵抗线V", "编辑框1_乙间距E", "编辑框1_乙抵抗线V",
                                     "编辑框2_间距E",  "编辑框2_抵抗线V",  "编辑框3_右",      "编辑框9_页一",
                                     "编辑框9_页二"};

struct LayoutTest : ::testing::Test {
    HeadlessBackend backend;
    Runtime rt{backend};
    void SetUp() override
    {
        backend.attach(rt);
        // Reads the boxes as they were created: last on the form first.
        rt.register_handler("算布局", [](EventArgs& e) {
            calculation_begin(e.form->name);
            for (const auto& c : e.form->controls)
                if (c->kind == Kind::EditBox) read_number(U(e.form->name, c->name));
            calculation_end();
        });
        rt.add_definition("布局", layout_form());
        ASSERT_NE(rt.load_form("布局", nullptr, false), nullptr);
    }
    Control& c(const std::string& name) { return rt.unit("布局", name); }
    std::string told()
    {
        rt.user_click(c("按钮_计算"));
        return c("标签1_提示信息").text;
    }
};

TEST_F(LayoutTest, OfSeveralUnusableBoxesTheFirstTheUserReadsIsNamed)
{
    // Every box unusable, then each named one put right in turn: the next in
    // reading order is named.
    for (const char* box : kReadingOrder) rt_set_property(U("布局", box), prop::EditBox::Content, "0");
    for (const char* box : kReadingOrder) {
        SCOPED_TRACE(box);
        EXPECT_EQ(told(), rt.input_name(c(box)) + "须为大于0的数");
        rt_set_property(U("布局", box), prop::EditBox::Content, "1");
    }
    told();
    EXPECT_EQ(results_state("布局"), Runtime::Results::Current);
}

// Tab and the refusal read one order: a tall result box beside two rows of
// boxes, which Tab passes by, and a button, which a refusal never names,
// change neither reader's order of the boxes both take.
TEST(ReadingOrder, TabAndTheRefusalReadTheBoxesAlike)
{
    HeadlessBackend backend;
    Runtime rt{backend};
    backend.attach(rt);
    rt.add_definition("两行", json::parse(R"json({
      "name": "两行", "width": 400, "height": 200,
      "controls": [
        {"kind": "EditBox", "name": "编辑框_甲", "rect": [0, 0, 60, 20], "input_mode": 10},
        {"kind": "EditBox", "name": "编辑框_乙", "rect": [100, 0, 60, 20], "input_mode": 10},
        {"kind": "EditBox", "name": "编辑框_丙", "rect": [0, 30, 60, 20], "input_mode": 10},
        {"kind": "EditBox", "name": "编辑框_丁", "rect": [100, 30, 60, 20], "input_mode": 10},
        {"kind": "EditBox", "name": "编辑框_结果", "rect": [200, 0, 60, 50], "input_mode": 1},
        {"kind": "Button", "name": "按钮_计算", "rect": [0, 60, 260, 20]}
      ]})json"));
    Form* f = rt.load_form("两行", nullptr, false);
    ASSERT_NE(f, nullptr);
    const auto typed = [](const Control* c) { return c->kind == Kind::EditBox && c->input_mode != 1; };
    std::vector<std::string> tab, refusal;
    for (const Control* c : rt.tab_order(*f))
        if (typed(c)) tab.push_back(c->name);
    for (const Control* c : inputs_in_reading_order(*f))
        if (typed(c)) refusal.push_back(c->name);
    EXPECT_EQ(tab, refusal);
    EXPECT_EQ(tab.size(), 4u);
}

TEST_F(LayoutTest, ABoxInABenchIsNamedAfterTheBenchItsCaptionShows)
{
    EXPECT_EQ(rt.input_name(c("编辑框1_甲间距E")), "上台阶 甲 间距E");
    EXPECT_EQ(rt.input_name(c("编辑框2_抵抗线V")), "下台阶 乙 抵抗线V");
    EXPECT_EQ(rt.input_name(c("编辑框3_右")), "右");
    // A form that shows the lower bench as the middle one renames it.
    rt_set_property(U("布局", "分组框_下"), prop::GroupBox::Caption, "中台阶参数表");
    rt_set_property(U("布局", "编辑框2_抵抗线V"), prop::EditBox::Content, "-1");
    EXPECT_EQ(told(), "中台阶 乙 抵抗线V须为大于0的数");
}

// ---- every module form ---------------------------------------------------------------------

bool is_label(const Control& c)
{
    return c.kind == Kind::Label || c.kind == Kind::TransLabel || c.kind == Kind::CheckBox || c.kind == Kind::RadioBox;
}

bool blank(const std::string& s) { return s.find_first_not_of(" \r\n") == std::string::npos; }

// Shown on its form once its tab page is (whichever page of a tab is current).
bool shown_in_form(const Control& c)
{
    for (const Control* p = &c; p; p = p->parent)
        if (!p->visible) return false;
    return true;
}

// What stands beside a number box on its form: the label to its left on its
// row (the nearest), the label heading its column (the nearest above it),
// the captions of the groups around it, the labels of its panel (a row's
// label that is not the nearest, as "生产工人" above its "用水系数"), and
// its row in its column, counted from 1 ("第2行").
struct Beside {
    const Control* left = nullptr;
    const Control* above = nullptr;
    std::vector<std::string> groups;
    std::vector<std::string> panel;
    int row = 0;
};

Beside beside(const Control& box)
{
    Beside b;
    const int cx = box.left + box.width / 2, cy = box.top + box.height / 2;
    std::vector<const Control*> siblings;
    for (const auto& k : box.form->controls)
        if (k.get() != &box && k->parent == box.parent && k->page == box.page) siblings.push_back(k.get());
    for (const Control* l : siblings) {
        // A label hidden while the box shows (or shown while it is hidden)
        // stands for another box in the same place.
        if (!is_label(*l) || blank(l->text) || l->visible != box.visible) continue;
        b.panel.push_back(l->text);
        // (a label may run on past the box, the box standing in its sentence)
        if (l->top <= cy && cy <= l->top + l->height && l->left < box.left)
            if (!b.left || l->left > b.left->left) b.left = l;
        if (l->left <= cx && cx <= l->left + l->width && l->top + l->height <= box.top + 4)
            if (!b.above || l->top > b.above->top) b.above = l;
    }
    if (b.above) {
        b.row = 1;
        for (const Control* k : siblings)
            if (k->kind == Kind::EditBox && k->left <= cx && cx <= k->left + k->width && k->top > b.above->top &&
                k->top < box.top)
                ++b.row;
    }
    for (const Control* p = box.parent; p; p = p->parent)
        if (p->kind == Kind::GroupBox) b.groups.push_back(p->text);
    return b;
}

bool stands_in(const std::string& word, const Control* label) { return label && label->text.find(word) != std::string::npos; }
bool stands_in(const std::string& word, const std::vector<std::string>& texts)
{
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(word) != std::string::npos; });
}

std::vector<std::string> words(const std::string& name)
{
    std::vector<std::string> out;
    for (size_t at = 0; at <= name.size();) {
        const size_t space = std::min(name.find(' ', at), name.size());
        out.push_back(name.substr(at, space - at));
        at = space + 1;
    }
    return out;
}

// A module form, set up as a user would: choices made in order.
struct FormCase {
    const char* name;
    const char* form;
    std::vector<std::pair<const char*, const char*>> choices; // combo box, item
};
void PrintTo(const FormCase& f, std::ostream* os) { *os << f.name; }

std::vector<FormCase> form_cases()
{
    std::vector<FormCase> out;
    for (const app::ModuleForm& m : app::module_forms()) out.push_back({m.form, m.form, {}});
    // The smooth-blasting form in its other sections (it starts with three benches).
    out.push_back({"SmoothBlastingTwoBenches", "SmoothBlasting", {{"组合框_方法2", "上下2台阶"}}});
    out.push_back({"SmoothBlastingFullFace", "SmoothBlasting", {{"组合框_开挖方法", "全断面法"}, {"组合框_方法2", "直墙拱形隧道"}}});
    out.push_back({"SmoothBlastingCircular", "SmoothBlasting", {{"组合框_开挖方法", "全断面法"}, {"组合框_方法2", "圆形隧道立（竖）井"}}});
    return out;
}

struct ModuleForms : testsupport::ModuleProgram, ::testing::WithParamInterface<FormCase> {
    ModuleForms() : ModuleProgram(GetParam().form) {}
    void SetUp() override
    {
        ModuleProgram::SetUp();
        for (const auto& [combo, item] : GetParam().choices) {
            Control& list = c(combo);
            const auto at = std::find(list.items.begin(), list.items.end(), item);
            ASSERT_NE(at, list.items.end()) << combo << ": " << item;
            rt.user_choose(list, int(at - list.items.begin()));
        }
        const auto& def = definition();
        if (auto s = def.find("calculation"); s != def.end() && s->contains("status")) status_ = (*s)["status"];
        else if (rt.form(form_)->find("标签1_提示信息")) status_ = "标签1_提示信息";
    }
    json definition() const
    {
        const Bytes& b = resource("forms/" + form_ + ".json");
        return json::parse(std::string(b.begin(), b.end()));
    }
    // Number boxes: the boxes whose texts the form's formulas read as numbers.
    std::vector<Control*> number_boxes()
    {
        std::vector<Control*> out;
        for (const auto& k : rt.form(form_)->controls)
            if (k->kind == Kind::EditBox && k->domain != Domain::Unchecked) out.push_back(k.get());
        return out;
    }
    // The boxes a user can type into as the form stands, in reading order.
    std::vector<Control*> typed_boxes()
    {
        std::vector<Control*> out;
        for (const Control* k : inputs_in_reading_order(*rt.form(form_))) {
            Control* box = &c(k->name);
            if (box->kind == Kind::EditBox && box->domain != Domain::Unchecked && box->input_mode != 1 && !box->disabled &&
                shown_in_form(*box))
                out.push_back(box);
        }
        return out;
    }
    // Brings the box's tab page to the front, as a user does to type into it.
    void show(Control& box)
    {
        for (Control* p = &box; p->parent; p = p->parent)
            if (p->parent->kind == Kind::Tab && p->parent->current_page != p->page) rt.user_page(*p->parent, p->page);
    }
    void set(Control& box, const std::string& text)
    {
        show(box);
        type(box.name, text);
    }
    // The refusal as the form tells it: on its status line, or in a message.
    std::string compute()
    {
        backend.messages.clear();
        click("图形按钮_计算");
        backend.advance(2000); // the smooth-blasting calculation waits before it works
        if (results_state(form_) != Runtime::Results::Refused) return "<results>";
        if (!status_.empty()) return text(status_);
        return backend.messages.empty() ? "<no message>" : backend.messages.back().text;
    }
    std::string status_;
};

TEST_P(ModuleForms, EveryNumberBoxIsNamedInTheWordsBesideIt)
{
    std::map<std::string, std::string> named; // name -> box, of the boxes shown together
    for (Control* box : number_boxes()) {
        const std::string name = rt.input_name(*box);
        SCOPED_TRACE(box->name + " named \"" + name + "\"");
        const Beside b = beside(*box);
        ASSERT_TRUE(b.left || b.above) << "no label beside it";
        const std::vector<std::string> parts = words(name);
        // Its own words stand in its label, or head its column in a table.
        EXPECT_TRUE(stands_in(parts.back(), b.left) || stands_in(parts.back(), b.above))
            << "left: " << (b.left ? b.left->text : "-") << ", above: " << (b.above ? b.above->text : "-");
        // The label on its left is a row's: its words are in the name.
        if (b.left) {
            EXPECT_TRUE(std::any_of(parts.begin(), parts.end(), [&](const std::string& w) { return stands_in(w, b.left); }))
                << "left: " << b.left->text;
        }
        // The bench or row it is in, as the form shows it.
        for (const std::string& w : parts) {
            const bool row = w == "第" + std::to_string(b.row) + "行";
            EXPECT_TRUE(!w.empty() && (row || stands_in(w, b.left) || stands_in(w, b.above) || stands_in(w, b.groups) ||
                                       stands_in(w, b.panel)))
                << "\"" << w << "\" stands nowhere beside it";
        }
        // No two boxes shown together go by one name.
        if (shown_in_form(*box)) {
            const auto [at, fresh] = named.emplace(name, box->name);
            EXPECT_TRUE(fresh) << "so is " << at->second;
        }
    }
}

TEST_P(ModuleForms, ARefusalNamesTheFirstUnusableBoxInReadingOrder)
{
    ASSERT_EQ(compute(), "<results>") << "the starting inputs give results";
    // The boxes this calculation reads: one mistyped alone is named.
    std::vector<Control*> read;
    for (Control* box : typed_boxes()) {
        const std::string start = box->text;
        set(*box, "2..5");
        const std::string told = compute();
        if (told != "<results>") {
            // A refusal in a module's own words is that module's to word.
            if (told.find("不是一个数") != std::string::npos) {
                EXPECT_EQ(told, rt.input_name(*box) + "不是一个数") << box->name;
                if (told == rt.input_name(*box) + "不是一个数") read.push_back(box);
            }
        }
        set(*box, start);
    }
    ASSERT_EQ(compute(), "<results>");
    // All of them mistyped at once, then put right one by one in reading
    // order: each time the first still mistyped is named, whatever order the
    // module reads them in.
    // (A box the form works out from another is put right with it.)
    std::map<Control*, std::string> start;
    for (Control* box : read) start[box] = box->text;
    for (Control* box : read) set(*box, "2..5");
    for (size_t left = read.size() + 1; left > 0; --left) {
        const auto first = std::find_if(read.begin(), read.end(), [](Control* box) { return box->text == "2..5"; });
        if (first == read.end()) break;
        EXPECT_EQ(compute(), rt.input_name(**first) + "不是一个数");
        set(**first, start[*first]);
    }
    EXPECT_EQ(compute(), "<results>");
}

// A box only the calculation writes shows "-" until the calculation has
// worked it out, as after one that could not: never an empty grey slab. A
// schedule group left empty, which is not part of the tunnel, shows "-" too.
TEST_P(ModuleForms, EveryResultBoxShowsAFigureOrADash)
{
    const auto blank_results = [&] {
        std::vector<std::string> out;
        for (const auto& k : rt.form(form_)->controls)
            if (k->kind == Kind::EditBox && k->input_mode == 1 && !k->multiline && blank(k->text)) out.push_back(k->name);
        return out;
    };
    EXPECT_EQ(blank_results(), std::vector<std::string>{}) << "as the form opens";
    compute();
    EXPECT_EQ(blank_results(), std::vector<std::string>{}) << "after a calculation";
}

INSTANTIATE_TEST_SUITE_P(All, ModuleForms, ::testing::ValuesIn(form_cases()),
                         [](const ::testing::TestParamInfo<FormCase>& i) { return std::string(i.param.name); });

} // namespace
