#pragma once
// The real program in a Qt test: started through its splash, with the
// desktop's dialogs answered by the test, and the way a user reaches each
// module form from the main window.
#include "app/program.h"
#include "tests/support/module_pages.h"
#include "ui/qt/qt_backend.h"
#include "ui/runtime.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

// The Qt front end with the desktop's dialogs answered by the test (or,
// with real_message_boxes, its message boxes shown to be looked at).
class ScreenBackend : public ui::qt::QtBackend {
public:
    bool real_message_boxes = false;
    std::deque<int> answers;              // message boxes: OK unless queued
    std::deque<std::string> menu_choices; // pop-up menus: nothing unless queued

    int message_box(const std::string& text, int style, const std::string& caption, ui::Form* owner) override
    {
        if (real_message_boxes) return QtBackend::message_box(text, style, caption, owner);
        if (answers.empty()) return 0;
        int a = answers.front();
        answers.pop_front();
        return a;
    }
    void play_sound(const ui::Bytes&, const std::string&) override {}
    void open_url(const std::string&) override {}
    bool shell_run(int, const std::string&) override { return true; }
    bool open_dialog(ui::Control&) override { return false; }
    int popup_menu(ui::Form& f, int root, int, int) override
    {
        std::string want = menu_choices.empty() ? "" : menu_choices.front();
        if (!menu_choices.empty()) menu_choices.pop_front();
        for (int i = root + 1; i < int(f.menus.size()) && f.menus[size_t(i)].level > 0; ++i)
            if (f.menus[size_t(i)].caption == want) return i;
        return -1;
    }
};

struct Program {
    ScreenBackend backend;
    ui::Runtime rt{backend};
    Program()
    {
        backend.attach(rt);
        app::start_program(rt);
        bool up = QTest::qWaitFor([&] { return rt.form("main") != nullptr && rt.form("splash") == nullptr; }, 10000);
        EXPECT_TRUE(up) << "the splash never gave way to the main window";
        QTest::qWait(50);
    }
    ui::Form& form(const std::string& name)
    {
        ui::Form* f = rt.form(name);
        if (!f) throw std::runtime_error("form " + name + " is not loaded");
        return *f;
    }
    ui::Control& c(const std::string& form_name, const std::string& control)
    {
        ui::Control* p = form(form_name).find(control);
        if (!p) throw std::runtime_error("no control " + control + " in " + form_name);
        return *p;
    }
    void click(const std::string& form_name, const std::string& control)
    {
        rt.user_click(c(form_name, control));
        QTest::qWait(1);
    }
    QWidget* window(const std::string& name) { return backend.window(form(name)); }
};

// How a user reaches each module form from the main window.
using testsupport::ModulePage;
using testsupport::kModules;

inline void show_module(Program& p, const ModulePage& m)
{
    for (const char* b : m.buttons) p.click("main", b);
    QTest::qWait(1);
}

inline const ModulePage& module(const std::string& form) { return testsupport::module_page(form); }
