// The program's windows on a real desktop: an X server with a window
// manager that puts a title bar and borders around each window, and a panel
// that the work area leaves out (run by desktop_session.sh). Every window
// the program opens (the main window, each look-up, the diagram viewer, the
// about and update forms, message boxes) must stand with its whole frame,
// title bar included, inside the work area, as the window manager shows it.
// Every module page shows whole across the main window, and the wheel over
// a list the user has not given the focus scrolls the page instead; a
// picture zooms with the wheel only with the pointer on it, and no zoom
// blanks or resizes a window.
// Pictures of the desktop are saved under build/screens/desktop_WxH.
#include "program_on_screen.h"
#include "ui/cmd.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_look.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QScrollBar>
#include <QWidget>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---- the desktop as the X server has it ------------------------------------------------

xcb_connection_t* x_connection()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t root_window() { return xcb_setup_roots_iterator(xcb_get_setup(x_connection())).data->root; }

std::vector<uint32_t> cardinals(xcb_window_t w, const char* name)
{
    xcb_connection_t* c = x_connection();
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr);
    std::vector<uint32_t> v;
    if (a && a->atom != XCB_ATOM_NONE) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, a->atom, XCB_ATOM_CARDINAL, 0, 64), nullptr);
        if (r && r->format == 32) {
            auto* data = static_cast<uint32_t*>(xcb_get_property_value(r));
            v.assign(data, data + xcb_get_property_value_length(r) / 4);
        }
        std::free(r);
    }
    std::free(a);
    return v;
}

// The work area the window manager gives windows (the screen less the panel).
QRect work_area()
{
    std::vector<uint32_t> v = cardinals(root_window(), "_NET_WORKAREA");
    return v.size() >= 4 ? QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3])) : QRect();
}

// The window manager's frame around a window, where it stands on the
// screen: the outermost window below the root that holds it. Empty until
// the window manager has framed it.
QRect frame_on_screen(QWidget* w)
{
    xcb_connection_t* c = x_connection();
    const xcb_window_t client = xcb_window_t(w->winId());
    xcb_window_t top = client;
    for (;;) {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!t) return {};
        const xcb_window_t parent = t->parent, root = t->root;
        std::free(t);
        if (parent == root || parent == XCB_WINDOW_NONE) break;
        top = parent;
    }
    if (top == client || cardinals(client, "_NET_FRAME_EXTENTS").size() != 4) return {};
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, top), nullptr);
    if (!g) return {};
    QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
}

std::string text(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// A window's frame once the window manager has framed it and it has stayed
// put for a while (the program may still correct its place once it knows
// the frame).
class Settle {
public:
    // One look; true once settled.
    bool step(QWidget* w)
    {
        const QRect f = w && w->isVisible() ? frame_on_screen(w) : QRect();
        if (f.isEmpty() || f != last_) {
            last_ = f;
            since_.start();
            return false;
        }
        return since_.elapsed() >= 150;
    }
    QRect frame() const { return last_; }

private:
    QRect last_;
    QElapsedTimer since_;
};

// ---- the program on this desktop -----------------------------------------------------------

std::unique_ptr<Program> g_program;

Program& program()
{
    if (!g_program) {
        ui::set_online_probe("http://127.0.0.1:9/"); // the update form: offline at once
        g_program = std::make_unique<Program>();
        g_program->backend.real_message_boxes = true;
    }
    return *g_program;
}

// Keys and the wheel go to the active window, as a user's would.
void activate(QWidget* window)
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

void save_desktop(const std::string& name)
{
    const QSize s = QGuiApplication::primaryScreen()->geometry().size();
    const QString dir = QString::fromUtf8(JSB_BINARY_DIR "/screens/desktop_") + QString::number(s.width()) + "x" +
                        QString::number(s.height());
    QDir().mkpath(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + QString::fromStdString(name) + ".png", "PNG");
}

// Where a window's frame is not wholly inside the work area: what and where
// (empty when it is).
std::string misplaced(const std::string& what, const QRect& frame)
{
    const QRect area = work_area();
    if (frame.isEmpty()) return what + ": never framed, or never still\n";
    if (area.contains(frame)) return {};
    return what + ": frame " + text(frame) + " not inside the work area " + text(area) + "\n";
}

// The frame of a window that stays open, once settled (empty if it never is).
QRect settled_frame(QWidget* w)
{
    Settle settle;
    return QTest::qWaitFor([&] { return settle.step(w); }, 5000) ? settle.frame() : QRect();
}

// Opens windows with `open` (which may return only once they are closed:
// a modal form, a message box) and, for each window `find` shows meanwhile,
// checks its frame once settled, saves a picture and closes it with `close`.
std::string check_while_open(const std::string& what, const std::function<void()>& open,
                             const std::function<QWidget*()>& find, const std::function<void(QWidget*)>& close)
{
    std::string faults;
    int seen = 0;
    Settle settle;
    QElapsedTimer waited;
    waited.start();
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* w = find();
        if (!w) return;
        const bool still = settle.step(w);
        if (!still && waited.elapsed() < 5000) return;
        const std::string name = what + (seen ? " " + std::to_string(seen + 1) : "");
        faults += misplaced(name, still ? settle.frame() : QRect());
        save_desktop(name);
        ++seen;
        settle = Settle();
        waited.restart();
        close(w);
    });
    look.start();
    open();
    if (!QTest::qWaitFor([&] { return find() == nullptr; }, 5000)) faults += what + ": never closed\n";
    look.stop();
    if (seen == 0) faults += what + ": no window opened\n";
    return faults;
}

// The first message box on screen.
QWidget* shown_message_box()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(w) && w->isVisible()) return w;
    return nullptr;
}

// A control on a page of its form's tabs that is not chosen: its pages are
// chosen, as a user would.
void bring_into_view(Program& p, ui::Control& c)
{
    for (ui::Control* k = &c; k->parent; k = k->parent)
        if (k->parent->kind == ui::Kind::Tab && k->parent->current_page != k->page) p.rt.user_page(*k->parent, k->page);
    QTest::qWait(1);
}

// Look-ups shown only after a choice: the choices a user makes first.
struct Choice {
    const char* box;
    const char* item;
};
const std::map<std::string, std::vector<Choice>> kShownAfter = {
    {"按钮2_掏槽圈查询", {{"组合框_开挖方法", "全断面法"}, {"组合框_方法2", "圆形隧道立（竖）井"}}},
};

void choose(Program& p, const std::string& form, const Choice& ch)
{
    ui::Control& box = p.c(form, ch.box);
    for (int i = 0; i < int(box.items.size()); ++i)
        if (box.items[size_t(i)] == ch.item) return p.rt.user_choose(box, i);
    ADD_FAILURE() << form << "." << ch.box << " has no item " << ch.item;
}

// Every button of the module forms that opens a look-up picture or the
// diagram viewer, with the form it opens.
struct LookUp {
    const ModulePage* module;
    std::string control;
    const char* opens; // "popup" or "viewer"
};

std::vector<LookUp> every_look_up(Program& p)
{
    std::vector<LookUp> out;
    for (const ModulePage& m : kModules)
        for (const auto& c : p.form(m.form).controls) {
            auto click = c->events.find(ui::Event::Click);
            if (click == c->events.end()) continue;
            const std::string& handler = click->second;
            if (handler.find("Lookup") != std::string::npos) out.push_back({&m, c->name, "popup"});
            else if (handler.find("ShowDiagram") != std::string::npos) out.push_back({&m, c->name, "viewer"});
        }
    return out;
}

QWidget* open_window(Program& p, const char* form)
{
    ui::Form* f = p.rt.form(form);
    QWidget* w = f ? p.backend.window(*f) : nullptr;
    return w && w->isVisible() ? w : nullptr;
}

void close_form(Program& p, const char* form)
{
    if (!p.rt.form(form)) return;
    ui::cmd_destroy(form);
    if (!QTest::qWaitFor([&] { return p.rt.form(form) == nullptr; }, 5000)) ADD_FAILURE() << form << " never closed";
}

TEST(Desktop, PanelIsLeftOutOfTheWorkArea)
{
    program();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x_connection())).data;
    EXPECT_EQ(work_area(), QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels - 30));
    // Qt sees the same work area (in its own units when it scales).
    const QScreen* qt = QGuiApplication::primaryScreen();
    const QRect avail = qt->availableGeometry();
    const qreal scale = qt->devicePixelRatio();
    EXPECT_EQ(QRect(qRound(avail.x() * scale), qRound(avail.y() * scale), qRound(avail.width() * scale),
                    qRound(avail.height() * scale)),
              work_area());
}

TEST(Desktop, MainWindowIsFramedInsideTheWorkArea)
{
    Program& p = program();
    QWidget* main = p.window("main");
    const QRect frame = settled_frame(main);
    EXPECT_EQ(misplaced("main window", frame), "");
    EXPECT_GT(frame.height(), main->height()) << "the window manager framed it with a title bar";
    save_desktop("main");
}

// Each look-up and diagram opened beside the one open before (the window
// takes its new size where it stands) and opened afresh (sized while the
// window manager has not framed it yet).
// A look-up opened beside the one open before (the window takes its new
// size where it stands) and opened afresh (sized while the window manager
// has not framed it yet): where its frame stands, each time.
std::string open_look_up(Program& p, const LookUp& l)
{
    const std::string what = std::string(l.module->form) + "." + l.control;
    ui::Control& button = p.c(l.module->form, l.control);
    bring_into_view(p, button);
    if (!p.rt.effectively_visible(button)) return what + ": not shown to be pressed\n";
    std::string faults;
    for (const char* how : {"beside the last", "afresh"}) {
        if (std::string(how) == "afresh") close_form(p, l.opens);
        p.rt.user_click(button);
        QWidget* w = nullptr;
        if (QTest::qWaitFor([&] { return (w = open_window(p, l.opens)) != nullptr; }, 3000))
            faults += misplaced(what + " (" + how + ")", settled_frame(w));
        else
            faults += what + " (" + how + "): opened no " + l.opens + "\n";
    }
    return faults;
}

TEST(Desktop, EveryLookUpAndDiagramOpensFramedInsideTheWorkArea)
{
    Program& p = program();
    const std::vector<LookUp> look_ups = every_look_up(p);
    ASSERT_GE(look_ups.size(), 40u) << "the look-up buttons are found by their handlers' names";
    std::string faults;
    for (const LookUp& l : look_ups) {
        show_module(p, *l.module);
        // The choices it needs, and after it the form's own again.
        std::vector<std::pair<ui::Control*, int>> chosen_before;
        if (auto after = kShownAfter.find(l.control); after != kShownAfter.end())
            for (const Choice& ch : after->second) {
                ui::Control& box = p.c(l.module->form, ch.box);
                chosen_before.emplace_back(&box, box.current_index);
                choose(p, l.module->form, ch);
            }
        faults += open_look_up(p, l);
        for (auto& [box, index] : chosen_before) p.rt.user_choose(*box, index);
        const std::string form = l.module->form;
        if (l.control == "按钮1" && (form == "BlastEffect" || form == "AdvanceSchedule")) save_desktop(form + "_look_up");
    }
    save_desktop("last_look_up");
    close_form(p, "popup");
    close_form(p, "viewer");
    EXPECT_EQ(faults, "");
}

TEST(Desktop, AboutUpdateAndMessageBoxesOpenFramedInsideTheWorkArea)
{
    Program& p = program();
    auto form_window = [&p](const char* name) { return [&p, name] { return open_window(p, name); }; };
    auto destroy = [](const char* name) { return [name](QWidget*) { ui::cmd_destroy(name); }; };
    std::string faults;
    faults += check_while_open("about", [&] { p.rt.user_menu(p.form("main"), 1); }, form_window("about"), destroy("about"));
    faults += check_while_open("update", [&] { p.rt.user_menu(p.form("main"), 2); }, form_window("update"), destroy("update"));
    // The exit question, owned by the main window (answered 取消).
    auto reject = [](QWidget* box) { static_cast<QMessageBox*>(box)->reject(); };
    faults += check_while_open("exit question", [&] { p.rt.user_close(p.form("main")); }, shown_message_box, reject);
    EXPECT_NE(p.rt.form("main"), nullptr);
    // A module's message without an owner: mucking computed without its advance.
    show_module(p, module("Mucking"));
    ui::Control& advance = p.c("Mucking", "编辑框1循环进尺");
    const std::string typed = advance.text;
    p.rt.user_type(advance, "");
    p.rt.set_focus(nullptr);
    faults += check_while_open("mucking message", [&] { p.click("Mucking", "图形按钮_计算"); }, shown_message_box, reject);
    p.rt.user_type(advance, typed); // as the tests after it find the form
    p.rt.set_focus(nullptr);
    EXPECT_EQ(faults, "");
}

// ---- module pages in the main window ----------------------------------------------------

// The main window's client area, and where a page shows in it across: from
// its left edge to the scroll bar down its side (or its right edge).
struct PageView {
    QWidget* client;
    int right;
};

PageView page_view(Program& p)
{
    auto* client = p.window("main")->findChild<ui::qt::ClientView*>();
    QWidget* bar = ui::qt::QtBackend::widget(p.c("main", "纵向滚动条1"));
    return {client, bar->isVisible() ? bar->mapTo(client, QPoint(0, 0)).x() : client->width()};
}

// Every control the page shows (the main window's frames and buttons of the
// chosen page, the module form's controls) that does not show whole across:
// cut off by the view's right edge or by what holds it (a frame, the page).
std::string cut_across(Program& p, const ModulePage& m)
{
    const PageView view = page_view(p);
    QWidget* pages = ui::qt::QtBackend::widget(p.c("main", "选择夹_大类"));
    std::string faults;
    auto check = [&](const ui::Control& c) {
        auto* w = static_cast<QWidget*>(c.view);
        if (!w || !w->isVisible() || w->width() <= 0) return;
        const int left = w->mapTo(view.client, QPoint(0, 0)).x(), right = left + w->width();
        int shown_left = left, shown_right = std::min(right, view.right);
        for (QWidget* a = w->parentWidget(); a && a != view.client; a = a->parentWidget()) {
            const int at = a->mapTo(view.client, QPoint(0, 0)).x();
            shown_left = std::max(shown_left, at);
            shown_right = std::min(shown_right, at + a->width());
        }
        if (shown_left != left || shown_right != right)
            faults += c.form->name + "." + c.name + ": " + std::to_string(left) + ".." + std::to_string(right) +
                      " shows " + std::to_string(shown_left) + ".." + std::to_string(shown_right) + "\n";
    };
    for (const auto& c : p.form("main").controls)
        if (c->view && pages->isAncestorOf(static_cast<QWidget*>(c->view))) check(*c);
    for (const auto& c : p.form(m.form).controls)
        if (c->kind != ui::Kind::window) check(*c);
    return faults;
}

// Each module page shows every control whole across the window, its frames'
// right borders included, with no scrolling across: on a 1024-pixel laptop
// nothing hides under the scroll bar down the side. The contact tool bar at
// the top stands inside the window, above that bar.
TEST(Desktop, EveryModulePageShowsWholeAcrossTheWindow)
{
    Program& p = program();
    std::string faults;
    for (const ModulePage& m : kModules) {
        show_module(p, m);
        faults += cut_across(p, m);
        // Each page of the form's own tabs.
        for (const auto& tab : p.form(m.form).controls) {
            if (tab->kind != ui::Kind::Tab || tab->page_captions.size() < 2 || !p.rt.effectively_visible(*tab)) continue;
            const int chosen = tab->current_page;
            for (int page = 0; page < int(tab->page_captions.size()); ++page) {
                if (page == chosen) continue;
                p.rt.user_page(*tab, page);
                QTest::qWait(1);
                faults += cut_across(p, m);
            }
            p.rt.user_page(*tab, chosen);
        }
    }
    EXPECT_TRUE(faults.empty()) << faults;
    EXPECT_FALSE(ui::qt::QtBackend::widget(p.c("main", "横向滚动条1"))->isVisible()) << "no page is wider than the view";

    const PageView view = page_view(p);
    QWidget* tools = ui::qt::QtBackend::widget(p.c("main", "工具条_联系"));
    QWidget* down = ui::qt::QtBackend::widget(p.c("main", "纵向滚动条1"));
    const QRect at(tools->mapTo(view.client, QPoint(0, 0)), tools->size());
    EXPECT_TRUE(view.client->rect().contains(at)) << text(at) << " in " << text(view.client->rect());
    EXPECT_FALSE(at.intersects(QRect(down->mapTo(view.client, QPoint(0, 0)), down->size())));

    // The trestle's stress, on the right of its results, whole.
    show_module(p, module("Trestle"));
    p.click("Trestle", "图形按钮_计算");
    auto* stress = qobject_cast<QLineEdit*>(ui::qt::QtBackend::widget(p.c("Trestle", "编辑框2_最大应力")));
    ASSERT_NE(stress, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stress->text() == "114.15"; }, 3000)) << stress->text().toStdString();
    const std::string trestle = cut_across(p, module("Trestle"));
    EXPECT_TRUE(trestle.empty()) << trestle;
    save_desktop("Trestle");
}

// A turn of the wheel over the middle of `over`, as the window system hands
// it over (in the screen's own pixels), sideways when angle.x() is set.
// A turn at a point of a window (in its own coordinates).
void turn_wheel_at(QWidget* top, QPoint at, QPoint angle, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QWindow* win = top->windowHandle();
    QWindowSystemInterface::handleWheelEvent(win, QHighDpi::toNativeLocalPosition(QPointF(at), win),
                                             QHighDpi::toNativeGlobalPosition(QPointF(top->mapToGlobal(at)), win),
                                             QPoint(), angle, keys);
    QTest::qWait(1);
}

void turn_wheel(QWidget* over, QPoint angle, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    turn_wheel_at(over->window(), over->mapTo(over->window(), over->rect().center()), angle, keys);
}

// How far a list box has scrolled its items (0 for a drop-down list).
int items_scrolled(QWidget* w)
{
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    return area ? area->verticalScrollBar()->value() : 0;
}

// Lists the pointer comes to rest on while the wheel scrolls a page down,
// near the top of their pages: drop-down lists, a list box, a check list.
struct ListOnPage {
    const char* form;
    const char* list;
};
const ListOnPage kListsOnPages[] = {
    {"TunnelEvaluation", "组合框1_围岩等级"}, {"SmoothBlasting", "组合框_隧道类别"},
    {"Trestle", "组合框1"},                   {"Ventilation", "组合框_隧道类别"},
    {"ShallowHole", "组合框7"},               {"StaticBreaking", "组合框_破碎物体类型"},
    {"Trestle", "列表框1"},                   {"ControlledBlasting", "选择列表框1"},
};

// The wheel over a list the user has not given the focus scrolls the page
// and leaves the list as it was, also where the program put the focus
// there; the horizontal wheel and Shift with the wheel do nothing on a page
// that fits across. A drop-down list the user clicked turns with the wheel.
TEST(Desktop, WheelOverAListScrollsThePageUntilTheUserGivesItTheFocus)
{
    Program& p = program();
    QWidget* main = p.window("main");
    ASSERT_NO_FATAL_FAILURE(activate(main));
    ui::Control& down = p.c("main", "纵向滚动条1");
    ui::Control& across = p.c("main", "横向滚动条1");
    for (const ListOnPage& l : kListsOnPages) {
        SCOPED_TRACE(std::string(l.form) + "." + l.list);
        show_module(p, module(l.form));
        ui::Control& list = p.c(l.form, l.list);
        bring_into_view(p, list);
        QWidget* w = ui::qt::QtBackend::widget(list);
        ASSERT_TRUE(w && w->isVisible());
        // The user typed into a number box of the page last.
        for (const auto& c : p.form(l.form).controls)
            if (c->kind == ui::Kind::EditBox && c->input_mode == 10 && p.rt.effectively_visible(*c)) {
                p.rt.set_focus(c.get());
                break;
            }
        ASSERT_NE(p.rt.focus(), &list);
        const QPoint centre = w->mapToGlobal(w->rect().center());
        QWidget* under = QApplication::widgetAt(centre);
        ASSERT_TRUE(under == w || w->isAncestorOf(under)) << "the pointer rests on the list";
        const int choice = list.current_index, scrolled = items_scrolled(w), top = down.position;

        for (const char* focus : {"elsewhere", "put there by the program"}) {
            SCOPED_TRACE(focus);
            if (std::string(focus) != "elsewhere") p.rt.set_focus(&list);
            turn_wheel(w, QPoint(0, -120));
            EXPECT_GT(down.position, top) << "the page scrolled down";
            EXPECT_EQ(list.current_index, choice);
            EXPECT_EQ(items_scrolled(w), scrolled);
            turn_wheel(w, QPoint(0, 120));
            EXPECT_EQ(down.position, top);
            for (auto [angle, keys] : {std::pair{QPoint(-120, 0), Qt::NoModifier}, {QPoint(0, -120), Qt::ShiftModifier}}) {
                turn_wheel(w, angle, keys);
                EXPECT_EQ(down.position, top) << "sideways, on a page that fits across";
                EXPECT_EQ(across.position, 0);
                EXPECT_EQ(list.current_index, choice);
            }
        }

        // Clicked, a drop-down list takes the wheel: one item on (the
        // module may then move the focus on to a box it filled).
        auto* box = qobject_cast<QComboBox*>(w);
        if (!box) continue;
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        box->hidePopup();
        QTest::qWait(20);
        const bool last = choice + 1 == int(list.items.size());
        turn_wheel(w, QPoint(0, last ? 120 : -120));
        EXPECT_EQ(list.current_index, last ? choice - 1 : choice + 1);
        EXPECT_EQ(down.position, top);
        p.rt.user_choose(list, choice);
    }
}




// A click of the left button on the middle of `on`, as the window system
// hands it over.
void click_on(QWidget* on)
{
    QWidget* top = on->window();
    QWindow* win = top->windowHandle();
    const QPointF at(on->mapTo(top, on->rect().center()));
    const QPointF local = QHighDpi::toNativeLocalPosition(at, win);
    const QPointF global = QHighDpi::toNativeGlobalPosition(QPointF(top->mapToGlobal(at)), win);
    QWindowSystemInterface::handleMouseEvent(win, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    QTest::qWait(20);
    QWindowSystemInterface::handleMouseEvent(win, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    QTest::qWait(20);
}

// What the screen shows of a window, its frame included, when that is
// blank: most of it one dark colour (empty when it shows anything else).
std::string blanked(const std::string& what, QWidget* top)
{
    QTest::qWait(100); // painted
    const QRect f = top->frameGeometry();
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, f.x(), f.y(), f.width(), f.height()).toImage();
    if (shot.isNull()) return what + ": no picture of the screen\n";
    long dark = 0, all = 0;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3, ++all)
            if (qGray(shot.pixel(x, y)) < 32) ++dark;
    if (dark * 2 < all) return {};
    save_desktop(what + " blank");
    return what + ": " + std::to_string(dark * 100 / all) + "% of the window is black\n";
}

// Where a picture box stands and how far it is zoomed.
QRect zoom_of(const ui::Control& c) { return QRect(c.left, c.top, c.width, c.height); }

// The wheel belongs to what is under the pointer: a picture of the page the
// user clicked (to drag it) zooms only with the pointer on it; anywhere
// else the wheel scrolls the page, up to the window's top right corner.
// However far it is zoomed, the window, the frame round the picture and
// the page stay as they were and the window shows.
TEST(Desktop, AClickedPictureZoomsOnlyUnderThePointer)
{
    Program& p = program();
    QWidget* main = p.window("main");
    ASSERT_NO_FATAL_FAILURE(activate(main));
    show_module(p, module("StaticBreaking"));
    ui::Control& down = p.c("main", "纵向滚动条1");
    ui::Control& picture = p.c("StaticBreaking", "图片框1");
    QWidget* pic = ui::qt::QtBackend::widget(picture);
    QWidget* frame = ui::qt::QtBackend::widget(p.c("StaticBreaking", "外形框3"));
    QWidget* away = ui::qt::QtBackend::widget(p.c("StaticBreaking", "分组框2"));
    ASSERT_TRUE(pic && pic->isVisible() && frame && away);
    ASSERT_EQ(down.position, 0) << "a page chosen shows from the top";
    const QRect window = main->geometry(), framed = frame->geometry(), zoom = zoom_of(picture);
    std::string faults = blanked("page", main);

    click_on(pic);
    EXPECT_TRUE(p.rt.has_focus(picture)) << "clicked, the picture has the focus";
    EXPECT_EQ(text(zoom_of(picture)), text(zoom));
    save_desktop("picture_clicked");

    // Three notches down on the page below the picture, one up at the top
    // right corner of the window (its menu bar).
    const QPoint below = away->mapTo(main, away->rect().center());
    for (int notch = 0; notch < 3; ++notch) {
        QWidget* under = QApplication::widgetAt(main->mapToGlobal(below));
        ASSERT_TRUE(under && under != pic && !pic->isAncestorOf(under)) << "the pointer is off the picture";
        turn_wheel_at(main, below, QPoint(0, -120));
    }
    const int scrolled = down.position;
    EXPECT_GT(scrolled, 0) << "the page scrolled down";
    EXPECT_EQ(text(zoom_of(picture)), text(zoom)) << "the picture is not zoomed";
    faults += blanked("page scrolled down", main);
    save_desktop("page_scrolled_after_picture_click");
    turn_wheel_at(main, QPoint(main->width() - 1, 0), QPoint(0, 120));
    EXPECT_LT(down.position, scrolled) << "the page scrolled up";
    EXPECT_EQ(text(zoom_of(picture)), text(zoom)) << "the picture is not zoomed";
    faults += blanked("page scrolled up at the window's corner", main);

    // With the pointer on it, the picture zooms: out, and in to its
    // largest; its window and frame stay as they were.
    const int top = down.position;
    turn_wheel(pic, QPoint(0, -120));
    EXPECT_LT(picture.width, zoom.width()) << "one notch towards the user zooms out";
    for (int notch = 0; notch < 30; ++notch) turn_wheel_at(main, pic->mapTo(main, QPoint(1, 1)), QPoint(0, 120));
    EXPECT_GT(picture.width, 8 * zoom.width()) << "zoomed in";
    EXPECT_LE(std::max(pic->width(), pic->height()), 16384);
    EXPECT_EQ(down.position, top);
    EXPECT_EQ(main->geometry(), window);
    EXPECT_EQ(frame->geometry(), framed);
    faults += blanked("picture zoomed in", main);
    save_desktop("picture_zoomed_in");
    EXPECT_EQ(faults, "");

    // Put back as it was: a category chosen afresh shows the page anew.
    p.rt.set(picture, ui::prop::Width, zoom.width());
    p.rt.set(picture, ui::prop::Height, zoom.height());
    p.rt.set(picture, ui::prop::Left, zoom.left());
    p.rt.set(picture, ui::prop::Top, zoom.top());
    p.rt.set_focus(nullptr);
}

// A look-up and the diagram viewer zoom on the first turn of the wheel over
// their picture, with no click into it first.
TEST(Desktop, LookUpAndViewerZoomOnTheFirstWheelTurn)
{
    Program& p = program();
    struct Opened {
        const char* module;
        const char* button;
        const char* form;
        const char* picture;
    };
    for (const Opened& o : {Opened{"StaticBreaking", "按钮1", "popup", "图片框2"},
                            Opened{"SmoothBlasting", "图形按钮1_打开图片窗口", "viewer", "图片框1"}}) {
        SCOPED_TRACE(o.form);
        show_module(p, module(o.module));
        close_form(p, o.form);
        ui::Control& button = p.c(o.module, o.button);
        bring_into_view(p, button);
        p.rt.user_click(button);
        QWidget* win = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (win = open_window(p, o.form)) != nullptr; }, 3000));
        settled_frame(win);
        ui::Control& picture = p.c(o.form, o.picture);
        QWidget* pic = ui::qt::QtBackend::widget(picture);
        const int width = picture.width;
        const QRect window = win->geometry();
        turn_wheel(pic, QPoint(0, 120));
        EXPECT_GT(picture.width, width) << "zoomed in by the first turn";
        EXPECT_EQ(win->geometry(), window);
        EXPECT_EQ(blanked(o.form, win), "");
        save_desktop(std::string(o.form) + "_zoomed_by_the_wheel");
        close_form(p, o.form);
    }
}

// ---- the keyboard: what the user chose stays chosen -----------------------------------------

// A key pressed and released in a window, as the window system hands it over.
void press(QWidget* top, Qt::Key key, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    QWindow* win = top->windowHandle();
    QWindowSystemInterface::handleKeyEvent(win, QEvent::KeyPress, key, keys);
    QWindowSystemInterface::handleKeyEvent(win, QEvent::KeyRelease, key, keys);
    QTest::qWait(1);
}

// The form's control that holds the keyboard focus (nullptr: none of it).
ui::Control* focused_control(const ui::Form& f)
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        for (const auto& c : f.controls)
            if (c->view == w) return c.get();
    return nullptr;
}

// What each control of a form holds: text, mark, choice, items and their marks.
std::map<std::string, std::string> held(const ui::Form& f)
{
    std::map<std::string, std::string> m;
    for (const auto& c : f.controls) {
        std::string s = c->text + "|" + (c->checked ? "1" : "0") + "|" + std::to_string(c->current_index) + "|";
        for (const std::string& item : c->items) s += item + ";";
        for (bool b : c->item_checked) s += b ? '1' : '0';
        m[c->name.empty() ? "#" + std::to_string(c->id) : c->name] = s;
    }
    return m;
}

std::string changed(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
    std::string out;
    for (const auto& [name, was] : before)
        if (after.at(name) != was) out += name + ": " + was + " -> " + after.at(name) + "\n";
    return out;
}

// From the form's first box with Tab round to it again, then back with
// Shift+Tab: the boxes passed, in order, and what went wrong on the way.
std::string walk_with_tab(Program& p, ui::Form& f, QWidget* main)
{
    p.rt.set_focus(nullptr);
    ui::Control* first = p.rt.next_tab_stop(f, false);
    if (!first) return f.name + ": no box takes the focus\n";
    // The first box gets the focus as the window system gives it, from
    // nowhere (it may hold it still from the form's showing).
    if (QWidget* had = QApplication::focusWidget()) had->clearFocus();
    ui::qt::QtBackend::widget(*first)->setFocus(Qt::OtherFocusReason);
    QTest::qWait(1);
    std::vector<ui::Control*> walk = {first};
    std::string faults;
    for (int i = 0; i < 300; ++i) {
        press(main, Qt::Key_Tab);
        ui::Control* now = focused_control(f);
        if (!now) return faults + f.name + ": Tab left the form after " + walk.back()->name + "\n";
        if (now == first) break;
        walk.push_back(now);
    }
    // Every box the user types into, and no result box.
    for (const auto& c : f.controls) {
        if (c->kind != ui::Kind::EditBox || !p.rt.effectively_visible(*c) || c->disabled) continue;
        const bool stop = std::find(walk.begin(), walk.end(), c.get()) != walk.end();
        if (stop && c->input_mode == 1) faults += f.name + "." + c->name + ": a result box is a stop of Tab\n";
        if (!stop && c->input_mode != 1) faults += f.name + "." + c->name + ": Tab never reaches it\n";
    }
    std::vector<ui::Control*> back;
    for (size_t i = 0; i < walk.size(); ++i) {
        press(main, Qt::Key_Backtab, Qt::ShiftModifier);
        back.push_back(focused_control(f));
    }
    std::reverse(back.begin(), back.end());
    if (back != walk) faults += f.name + ": Shift+Tab does not go back the way Tab came\n";
    return faults;
}

// After a calculation, Tab and Shift+Tab from the first box of each form to
// its last and back, on each page of a form with pages: every box the user
// types into is reached, no result box is, and no box, choice, tick or
// result changes (a list the focus enters chooses nothing), so the export
// may follow at once.
TEST(Desktop, TabAndShiftTabThroughEveryFormChangeNothing)
{
    Program& p = program();
    QWidget* main = p.window("main");
    ASSERT_NO_FATAL_FAILURE(activate(main));
    // A message shown would be a fault of its own: it is answered and told.
    p.backend.real_message_boxes = false;
    std::string faults;
    for (const ModulePage& m : kModules) {
        SCOPED_TRACE(m.form);
        show_module(p, m);
        ui::Form& f = p.form(m.form);
        p.click(m.form, "图形按钮_计算");
        if (!QTest::qWaitFor([&] { return p.rt.results_state(f) == ui::Runtime::Results::Current; }, 5000)) {
            faults += std::string(m.form) + ": the starting inputs give no results\n";
            continue;
        }
        QTest::qWait(20);
        std::vector<std::pair<ui::Control*, int>> pages = {{nullptr, 0}};
        for (const auto& c : f.controls)
            if (c->kind == ui::Kind::Tab && !c->headerless && c->page_captions.size() > 1) {
                pages.clear();
                for (int page = 0; page < int(c->page_captions.size()); ++page) pages.emplace_back(c.get(), page);
            }
        const auto before = held(f);
        for (auto [tab, page] : pages) {
            if (tab) p.rt.user_page(*tab, page);
            QTest::qWait(1);
            faults += walk_with_tab(p, f, main);
        }
        p.rt.set_focus(nullptr);
        faults += changed(before, held(f));
        if (p.rt.results_state(f) != ui::Runtime::Results::Current)
            faults += std::string(m.form) + ": the export would say the inputs changed\n";
    }
    p.backend.real_message_boxes = true;
    EXPECT_EQ(faults, "");
}

// The engineer's figures stay when Tab passes the rock list: no rock is
// chosen by the focus, and K′ and α keep what was typed.
TEST(Desktop, TabThroughTheRockListKeepsTheFiguresTyped)
{
    Program& p = program();
    QWidget* main = p.window("main");
    ASSERT_NO_FATAL_FAILURE(activate(main));
    show_module(p, module("ControlledBlasting"));
    const char* f = "ControlledBlasting";
    p.rt.user_tick(p.c(f, "选择列表框1"), 1); // 一般民用建筑物
    for (auto [box, figure] : {std::pair{"编辑框_地质条件K值确定", "250"}, {"编辑框_衰减系数", "1.8"},
                               {"编辑框_爆破振动安全允许距离R", "60"}, {"编辑框_地面振动速度控制选取值", "2"}})
        p.rt.user_type(p.c(f, box), figure);
    QTest::qWait(1);
    ASSERT_EQ(p.rt.focus(), &p.c(f, "编辑框_地面振动速度控制选取值"));
    std::vector<std::string> stops;
    for (int i = 0; i < 4; ++i) {
        press(main, Qt::Key_Tab);
        ui::Control* now = focused_control(p.form(f));
        stops.push_back(now ? now->name : "<none>");
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"选择列表框2", "编辑框_地质条件K值确定", "编辑框_衰减系数",
                                               "编辑框_爆破振动安全允许距离R"}));
    EXPECT_EQ(p.c(f, "编辑框_地质条件K值确定").text, "250");
    EXPECT_EQ(p.c(f, "编辑框_衰减系数").text, "1.8");
    EXPECT_EQ(p.c(f, "选择列表框2").current_index, -1) << "the focus chose a rock";
    EXPECT_EQ(p.c(f, "标签17").text, "");
    auto* rocks = qobject_cast<QListWidget*>(ui::qt::QtBackend::widget(p.c(f, "选择列表框2")));
    ASSERT_NE(rocks, nullptr);
    EXPECT_EQ(rocks->currentRow(), -1);
    p.rt.set_focus(nullptr);
}

// Shift+Tab back from the cut's width into the list of cut forms chooses
// none of them: the cut named in the box stays as it was.
TEST(Desktop, ShiftTabIntoTheCutFormsKeepsTheCutNamed)
{
    Program& p = program();
    QWidget* main = p.window("main");
    ASSERT_NO_FATAL_FAILURE(activate(main));
    show_module(p, module("SmoothBlasting"));
    const char* f = "SmoothBlasting";
    p.rt.user_page(p.c(f, "选择夹1"), 0);
    p.rt.user_choose(p.c(f, "列表框1"), 1); // 小直径中空直孔掏槽: its forms listed, none chosen
    const std::string named = p.c(f, "编辑框1_采用掏槽形式").text;
    ASSERT_EQ(named, "小直径中空直孔掏槽");
    ASSERT_EQ(p.c(f, "列表框2").current_index, -1);
    p.rt.set_focus(&p.c(f, "编辑框1_掏槽区作用长度"));
    QTest::qWait(1);
    press(main, Qt::Key_Backtab, Qt::ShiftModifier);
    ui::Control* now = focused_control(p.form(f));
    EXPECT_EQ(now ? now->name : "<none>", "列表框2");
    EXPECT_EQ(p.c(f, "编辑框1_采用掏槽形式").text, named);
    EXPECT_EQ(p.c(f, "列表框2").current_index, -1) << "the focus chose a cut form";
    auto* forms = qobject_cast<QListWidget*>(ui::qt::QtBackend::widget(p.c(f, "列表框2")));
    ASSERT_NE(forms, nullptr);
    EXPECT_EQ(forms->currentRow(), -1);
    // The form's own cut again, for the tests after this one.
    p.rt.user_choose(p.c(f, "列表框1"), 0);
    p.rt.user_choose(p.c(f, "列表框2"), 0);
    EXPECT_EQ(p.c(f, "编辑框1_采用掏槽形式").text, "楔形掏槽(二级复式楔形掏槽)");
    p.rt.set_focus(nullptr);
}

// Where a window stands among the desktop's windows, from the bottom (its
// frame's place among the root window's children).
int stacking_place(QWidget* w)
{
    xcb_connection_t* c = x_connection();
    xcb_window_t top = xcb_window_t(w->winId());
    for (;;) {
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr);
        if (!t) return -1;
        const xcb_window_t parent = t->parent, root = t->root;
        std::free(t);
        if (parent == root || parent == XCB_WINDOW_NONE) break;
        top = parent;
    }
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, root_window()), nullptr);
    if (!t) return -1;
    const xcb_window_t* kids = xcb_query_tree_children(t);
    int place = -1;
    for (int i = 0; i < xcb_query_tree_children_length(t); ++i)
        if (kids[i] == top) place = i;
    std::free(t);
    return place;
}

// A look-up left open while the user went back to the main window and to
// another category comes to the front when asked for again.
TEST(Desktop, ALookUpAskedForAgainComesToTheFront)
{
    Program& p = program();
    QWidget* main = p.window("main");
    close_form(p, "popup");
    for (const char* module_form : {"StaticBreaking", "Ventilation"}) {
        SCOPED_TRACE(module_form);
        show_module(p, module(module_form));
        ui::Control& button = p.c(module_form, "按钮1");
        bring_into_view(p, button);
        p.rt.user_click(button);
        QWidget* popup = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (popup = open_window(p, "popup")) != nullptr; }, 3000));
        settled_frame(popup);
        // The user goes back to the main window, to another category and back.
        main->raise();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == main; }, 3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return stacking_place(main) > stacking_place(popup); }, 3000))
            << "the main window in front of the look-up";
        p.click("main", "图形按钮1_home");
        show_module(p, module(module_form));
        p.rt.user_click(button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == popup; }, 3000)) << "the look-up is active";
        EXPECT_TRUE(QTest::qWaitFor([&] { return stacking_place(popup) > stacking_place(main); }, 3000))
            << "the look-up in front of the main window";
        save_desktop(std::string(module_form) + "_look_up_again");
    }
    close_form(p, "popup");
}

// A look-up taller than the screen's room scrolls with the wheel at its
// smallest: down to its last rows towards the user, back up away from them,
// and zooms in only from its top.
TEST(Desktop, ATallLookUpScrollsWithTheWheelAtItsSmallest)
{
    Program& p = program();
    close_form(p, "popup");
    show_module(p, module("BlastEffect"));
    p.click("BlastEffect", "按钮1");
    QWidget* win = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (win = open_window(p, "popup")) != nullptr; }, 3000));
    settled_frame(win);
    auto* area = win->findChild<QAbstractScrollArea*>();
    ASSERT_NE(area, nullptr) << "the table is taller than the screen's room";
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ui::Control& picture = p.c("popup", "图片框2");
    QWidget* pic = ui::qt::QtBackend::widget(picture);
    const int width = picture.width;
    int turns = 0;
    while (bar->value() < bar->maximum() && turns < 100) {
        const int at = bar->value();
        turn_wheel(area->viewport(), QPoint(0, -120));
        ++turns;
        ASSERT_GT(bar->value(), at) << "turn " << turns << " scrolls down";
        ASSERT_EQ(picture.width, width) << "and zooms nothing";
    }
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last rows are reached";
    save_desktop("look_up_scrolled_to_its_last_rows");
    turn_wheel(area->viewport(), QPoint(0, -120));
    EXPECT_EQ(picture.width, width) << "no smaller than its window";
    while (bar->value() > bar->minimum() && turns < 200) {
        const int at = bar->value();
        turn_wheel(area->viewport(), QPoint(0, 120));
        ++turns;
        ASSERT_LT(bar->value(), at) << "turn " << turns << " scrolls up";
        ASSERT_EQ(picture.width, width);
    }
    turn_wheel(pic, QPoint(0, 120));
    EXPECT_GT(picture.width, width) << "from the top it zooms in";
    close_form(p, "popup");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::qt::use_program_look();
    ::testing::InitGoogleTest(&argc, argv);
    if (!x_connection()) {
        std::fprintf(stderr, "test_qt_desktop: runs on an X desktop (tests/qt/desktop/desktop_session.sh)\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    g_program.reset();
    return result;
}
