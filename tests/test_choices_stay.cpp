// What the user chose stays chosen, on every module form of the whole
// program: after a calculation, going to another page of the form, to
// another category or module and back, or passing through the form with
// Tab and Shift+Tab, leaves every box, choice, tick and result as it was,
// and the export that follows goes through. Tab reaches every box the user
// types into, in reading order, and no result box.
#include "tests/support/module_pages.h"
#include "tests/support/module_test.h"
#include "ui/runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace ui;
using testsupport::kModules;
using testsupport::ModulePage;

namespace {

struct ChoicesStay : testsupport::ModuleProgram, ::testing::WithParamInterface<ModulePage> {
    ChoicesStay() : ModuleProgram(GetParam().form) {}

    void show(const ModulePage& m)
    {
        for (const char* b : m.buttons) rt.user_click(rt.unit("main", b));
    }
    void compute()
    {
        show(GetParam());
        click("图形按钮_计算");
        backend.advance(3000);
        ASSERT_EQ(results_state(), Runtime::Results::Current) << "the starting inputs compute";
    }
    Runtime::Results results_state() { return rt.results_state(*rt.form(form_)); }

    // What each control holds: its text, mark, choice, items and their marks.
    std::map<std::string, std::string> held()
    {
        std::map<std::string, std::string> m;
        for (const auto& c : rt.form(form_)->controls) {
            std::string s = c->text + "|" + (c->checked ? "1" : "0") + "|" + std::to_string(c->current_index) + "|";
            for (const std::string& item : c->items) s += item + ";";
            for (bool b : c->item_checked) s += b ? '1' : '0';
            m[c->name.empty() ? "#" + std::to_string(c->id) : c->name] = s;
        }
        return m;
    }
    static std::string changed(const std::map<std::string, std::string>& before,
                               const std::map<std::string, std::string>& after)
    {
        std::string out;
        for (const auto& [name, was] : before)
            if (after.at(name) != was) out += name + ": " + was + " -> " + after.at(name) + "\n";
        return out;
    }
    // The export straight after: a report is written, no refusal shown.
    void export_goes_through()
    {
        if (!rt.form(form_)->find("图形按钮_导出")) return; // a form without a report
        const size_t files = backend.files.size(), messages = backend.messages.size();
        click("图形按钮_导出");
        backend.advance(30000);
        for (size_t i = messages; i < backend.messages.size(); ++i)
            EXPECT_EQ(backend.messages[i].text.find("请重新计算"), std::string::npos) << backend.messages[i].text;
        EXPECT_GT(backend.files.size(), files) << "a report is written";
    }
};

TEST_P(ChoicesStay, APageCategoryOrModuleAndBackLeavesEverythingAsItWas)
{
    compute();
    const auto before = held();
    // Each page of the form's own tabs, and back.
    for (const auto& tab : rt.form(form_)->controls) {
        if (tab->kind != Kind::Tab || tab->headerless || tab->page_captions.size() < 2) continue;
        const int shown = tab->current_page;
        for (int page = 0; page < int(tab->page_captions.size()); ++page) {
            rt.user_page(*tab, page);
            rt.user_page(*tab, shown);
        }
    }
    // The home page, then every other module, each time back.
    rt.user_click(rt.unit("main", "图形按钮1_home"));
    show(GetParam());
    for (const ModulePage& other : kModules) {
        show(other);
        show(GetParam());
    }
    EXPECT_EQ(changed(before, held()), "");
    EXPECT_EQ(results_state(), Runtime::Results::Current);
    export_goes_through();
}

// Tab from the top of the form to its end and round, then Shift+Tab back,
// after a calculation (and on each page of a form with pages).
TEST_P(ChoicesStay, TabAndShiftTabReachEveryBoxAndChangeNothing)
{
    compute();
    Form& f = *rt.form(form_);
    std::vector<Control*> pages = {nullptr};
    for (const auto& c : f.controls)
        if (c->kind == Kind::Tab && !c->headerless && c->page_captions.size() > 1) pages = {c.get()};
    const auto before = held();
    for (Control* tab : pages) {
        for (int page = 0; page < (tab ? int(tab->page_captions.size()) : 1); ++page) {
            if (tab) rt.user_page(*tab, page);
            const auto shown = held();
            rt.set_focus(nullptr);
            std::vector<Control*> walk;
            for (int i = 0; i < 400; ++i) {
                rt.user_tab(f);
                if (!walk.empty() && rt.focus() == walk.front()) break;
                walk.push_back(rt.focus());
            }
            ASSERT_FALSE(walk.empty());
            // Every box the user types into is a stop, and no other box.
            for (const auto& c : f.controls) {
                if (c->kind != Kind::EditBox || !rt.effectively_visible(*c) || c->disabled) continue;
                const bool stop = std::find(walk.begin(), walk.end(), c.get()) != walk.end();
                EXPECT_EQ(stop, c->input_mode != 1) << c->name << (stop ? " is a result box" : " is never reached");
            }
            // Shift+Tab goes back the same way.
            std::vector<Control*> back;
            for (size_t i = 0; i < walk.size(); ++i) {
                rt.user_tab(f, true);
                back.push_back(rt.focus());
            }
            std::reverse(back.begin(), back.end());
            EXPECT_EQ(back, walk);
            rt.set_focus(nullptr);
            EXPECT_EQ(changed(shown, held()), "");
        }
    }
    EXPECT_EQ(changed(before, held()), "");
    EXPECT_EQ(results_state(), Runtime::Results::Current);
    export_goes_through();
}

INSTANTIATE_TEST_SUITE_P(Modules, ChoicesStay, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.form); });

// Reading order: rows from the top, a frame's boxes where it stands, the
// rock list before the K′ and α beside it.
struct TabOrder : testsupport::ModuleProgram {
    TabOrder() : ModuleProgram("ControlledBlasting") {}
};

TEST_F(TabOrder, ControlledBlastingGoesFromTheVelocityThroughTheRockToItsFigures)
{
    for (const char* b : testsupport::module_page("ControlledBlasting").buttons) rt.user_click(rt.unit("main", b));
    std::vector<std::string> walk;
    rt.set_focus(&c("选择列表框1"));
    for (int i = 0; i < 7; ++i) {
        rt.user_tab(*rt.form(form_));
        walk.push_back(rt.focus()->name);
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"编辑框_地面振动速度控制选取值", "选择列表框2", "编辑框_地质条件K值确定",
                                              "编辑框_衰减系数", "编辑框_爆破振动安全允许距离R",
                                              "编辑框_周边眼预裂爆破衰减预计值", "编辑框_进一步衰减值"}));
    // Where a choice put the focus on the picture, Tab goes on from the list chosen in.
    rt.user_tick(c("选择列表框2"), 2);
    EXPECT_EQ(rt.focus()->name, "图片框1");
    rt.user_tab(*rt.form(form_));
    EXPECT_EQ(rt.focus()->name, "编辑框_地质条件K值确定");
    EXPECT_EQ(text("编辑框_地质条件K值确定"), " 300");
}

} // namespace
