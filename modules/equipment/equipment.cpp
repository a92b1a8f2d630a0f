#include "modules/equipment/equipment.h"

#include "ui/value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace equipment {

double whole_machines(double need)
{
    if (!std::isfinite(need) || need < 0) return std::numeric_limits<double>::quiet_NaN();
    if (need == 0) return 0.0; // (+0.0 for a need of -0 too)
    return std::fmax(ui::round_places_up(need, 0), 1.0);
}

std::string stated_need(double need, double (*to_whole)(double))
{
    const double whole = to_whole(need);
    for (int places = 2; places <= 12; ++places) {
        const double stated = ui::round_places(need, places);
        if (to_whole(stated) == whole) return ui::number_to_text(stated);
    }
    // Far below a hundredth (a need of 3.5e-64 machines): its significant
    // figures, as few as give the same whole number.
    for (int figures = 2; figures < 17; ++figures) {
        const std::string stated = ui::number_to_text_digits(need, figures);
        if (to_whole(ui::plain_number(stated)) == whole) return stated;
    }
    return ui::number_to_text_digits(need, 17);
}

int need_figures(double need, double (*to_whole)(double))
{
    const std::string stated = stated_need(need, to_whole);
    const size_t point = stated.find('.');
    const int decimals = point == std::string::npos ? 0 : int(stated.size() - point - 1);
    const int whole_digits = std::fabs(need) >= 1 ? int(std::floor(std::log10(std::fabs(need)))) + 1 : 0;
    // Two figures more than the stated need shows keep the line's result
    // within a unit of its last digit.
    return std::clamp(whole_digits + decimals + 2, 6, 17);
}

void write_output(const ui::Ref& box, double x, int places)
{
    const bool shows_none = x > 0 && ui::round_places_down(x, places) == 0;
    ui::write_rounded_down(box, x, shows_none ? ui::places_keeping_figures(x, places, 2) : places);
}

report::PlaceholderBinding bind_count(const char* form, const char* box, int repeat,
                                      std::optional<report::StatusMark> before)
{
    report::PlaceholderBinding b = report::bind_computed(
        box,
        [form, box] {
            const ui::Ref r = ui::U(form, box);
            const double n = ui::read_number(r);
            return std::isnan(n) ? ui::control_text(r) : ui::number_to_text(n);
        },
        repeat);
    b.mark_before = std::move(before);
    return b;
}

} // namespace equipment
