#pragma once
// The order in which a user reads a form's input controls: top to bottom,
// left to right, a container's controls all where the container stands, a
// tab's pages one after the other.
#include "ui/form.h"

#include <vector>

namespace ui {

// The form's controls that hold an input (boxes, lists, marks), in reading
// order.
std::vector<const Control*> inputs_in_reading_order(const Form& f);

} // namespace ui
