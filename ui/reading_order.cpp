#include "ui/reading_order.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>

namespace ui {

namespace {

// Where a control stands on its form: its parents' offsets added up.
struct Placed {
    Control* c;
    int left, top, right, bottom;
};

// Splits `items` where a line across (rows) or down (columns) meets none
// of them; the parts in reading order.
std::vector<std::vector<Placed>> cut(std::vector<Placed> items, bool rows)
{
    auto lo = [rows](const Placed& p) { return rows ? p.top : p.left; };
    auto hi = [rows](const Placed& p) { return rows ? p.bottom : p.right; };
    std::stable_sort(items.begin(), items.end(), [&](const Placed& a, const Placed& b) { return lo(a) < lo(b); });
    std::vector<std::vector<Placed>> parts;
    int reach = INT_MIN;
    for (const Placed& p : items) {
        if (parts.empty() || lo(p) >= reach) parts.emplace_back();
        parts.back().push_back(p);
        reach = std::max(reach, hi(p));
    }
    return parts;
}

// Rows from the top, each row's columns from the left, and so on inside
// them; what neither cut parts goes by its top, then its left.
void read_in_order(std::vector<Placed> items, std::vector<Placed>& out)
{
    if (items.size() > 1) {
        for (bool rows : {true, false}) {
            auto parts = cut(items, rows);
            if (parts.size() < 2) continue;
            for (auto& part : parts) read_in_order(std::move(part), out);
            return;
        }
        std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
            return a.top != b.top ? a.top < b.top : a.left < b.left;
        });
    }
    out.insert(out.end(), items.begin(), items.end());
}

} // namespace

bool holds_input(const Control& c)
{
    switch (c.kind) {
    case Kind::EditBox: case Kind::ComboBox: case Kind::ListBox: case Kind::ChkListBox:
    case Kind::CheckBox: case Kind::RadioBox:
        return true;
    default:
        return false;
    }
}

std::vector<Control*> in_reading_order(const Form& f, const std::function<bool(const Control&)>& take)
{
    // The form is laid out once for every reader: over the controls a user
    // reads or works (inputs, result boxes, buttons), and what holds one of
    // them, so that a tall picture or label beside a column does not join
    // its rows. Each reader then takes its own from that one order, and two
    // readers agree on the order of the controls both take.
    const auto laid_out = [](const Control& c) { return holds_input(c) || c.kind == Kind::Button; };
    std::map<const Control*, std::vector<Control*>> kids;
    std::set<const Control*> holds;
    for (size_t i = 1; i < f.controls.size(); ++i) {
        Control* c = f.controls[i].get();
        kids[c->parent].push_back(c);
        if (laid_out(*c) || take(*c))
            for (const Control* k = c; k; k = k->parent) holds.insert(k);
    }
    std::vector<Control*> order;
    std::function<void(const Control*, int, int)> walk = [&](const Control* container, int dx, int dy) {
        // A tab's pages stand on one another: each is read whole in turn.
        std::map<int, std::vector<Placed>> pages;
        for (Control* c : kids[container]) {
            if (!holds.count(c)) continue;
            const int left = dx + c->left, top = dy + c->top;
            pages[c->page].push_back({c, left, top, left + std::max(1, c->width), top + std::max(1, c->height)});
        }
        for (auto& [page, items] : pages) {
            std::vector<Placed> read;
            read_in_order(std::move(items), read);
            for (const Placed& p : read) {
                if (take(*p.c)) order.push_back(p.c);
                walk(p.c, p.left, p.top);
            }
        }
    };
    walk(nullptr, 0, 0);
    return order;
}

std::vector<const Control*> inputs_in_reading_order(const Form& f)
{
    const std::vector<Control*> read = in_reading_order(f, holds_input);
    return {read.begin(), read.end()};
}

} // namespace ui
