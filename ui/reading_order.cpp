#include "ui/reading_order.h"

#include <algorithm>
#include <map>

namespace ui {

namespace {

bool is_input(const Control& c)
{
    switch (c.kind) {
    case Kind::EditBox: case Kind::ComboBox: case Kind::ListBox: case Kind::ChkListBox:
    case Kind::CheckBox: case Kind::RadioBox:
        return true;
    default:
        return false;
    }
}

using Children = std::map<const Control*, std::vector<const Control*>>;

bool holds_inputs(const Control* c, const Children& children)
{
    if (is_input(*c)) return true;
    const auto it = children.find(c);
    if (it == children.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const Control* k) { return holds_inputs(k, children); });
}

// Children of one parent (one page of a tab) that hold inputs, in rows: a
// row is what lies beside its first control (the one highest up), and a
// row's controls are read from the left. Only inputs and containers of
// inputs take part, so that a tall picture or label beside a column does
// not pull the column's rows into one.
void read(const Control* parent, const Children& children, std::vector<const Control*>& out)
{
    const auto it = children.find(parent);
    if (it == children.end()) return;
    std::map<int, std::vector<const Control*>> pages;
    for (const Control* c : it->second) pages[c->page].push_back(c);
    for (auto& [page, list] : pages) {
        std::vector<const Control*> items;
        for (const Control* c : list)
            if (holds_inputs(c, children)) items.push_back(c);
        std::stable_sort(items.begin(), items.end(), [](const Control* a, const Control* b) {
            return 2 * a->top + a->height < 2 * b->top + b->height;
        });
        std::vector<const Control*> ordered;
        for (size_t start = 0; start < items.size();) {
            const Control* first = items[start];
            size_t end = start + 1;
            while (end < items.size() && 2 * items[end]->top + items[end]->height < 2 * (first->top + first->height)) ++end;
            std::vector<const Control*> row(items.begin() + long(start), items.begin() + long(end));
            std::stable_sort(row.begin(), row.end(), [](const Control* a, const Control* b) { return a->left < b->left; });
            ordered.insert(ordered.end(), row.begin(), row.end());
            start = end;
        }
        for (const Control* c : ordered) {
            if (is_input(*c)) out.push_back(c);
            read(c, children, out);
        }
    }
}

} // namespace

std::vector<const Control*> inputs_in_reading_order(const Form& f)
{
    Children children;
    for (size_t i = 1; i < f.controls.size(); ++i) children[f.controls[i]->parent].push_back(f.controls[i].get());
    std::vector<const Control*> out;
    read(nullptr, children, out);
    return out;
}

} // namespace ui
