#pragma once
// The order in which a user reads a form: rows from the top, each row's
// columns from the left, and so on inside them; a container's controls all
// where the container stands, a tab's pages one after the other. Tab and
// Shift+Tab go through a form's stops in this order, and of several
// unusable boxes a refusal names the first in it.
#include "ui/form.h"

#include <functional>
#include <vector>

namespace ui {

// Whether a control holds an input: a box, a list or a mark.
bool holds_input(const Control& c);

// The form's controls that `take` accepts, in reading order.
std::vector<Control*> in_reading_order(const Form& f, const std::function<bool(const Control&)>& take);

// The form's controls that hold an input (boxes, lists, marks), in reading
// order.
std::vector<const Control*> inputs_in_reading_order(const Form& f);

} // namespace ui
