#include "app/report/signs.h"

#include "ui/cmd.h"
#include "ui/value.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace report {

const char* result_sign(double worked, std::string_view printed)
{
    const double shown = ui::plain_number(printed);
    if (!std::isfinite(worked) || !std::isfinite(shown)) return "=";
    // Relative, with a floor far below any printed digit for the noise left
    // where a difference should come out 0.
    const double scale = std::max(std::fabs(worked), std::fabs(shown));
    return std::fabs(worked - shown) <= 1e-9 * scale + 1e-12 ? "=" : "≈";
}

PlaceholderBinding bind_sign(std::string placeholder, std::function<double()> worked,
                             std::function<std::string()> printed, int repeat)
{
    return bind_computed(
        std::move(placeholder), [worked = std::move(worked), printed = std::move(printed)] { return std::string(result_sign(worked(), printed())); },
        repeat);
}

void bind_signs(ExportRequest& r, std::initializer_list<std::pair<const char*, const char*>> sign_and_box, int repeat)
{
    std::vector<PlaceholderBinding> signs;
    for (const auto& [sign, box] : sign_and_box) {
        const ui::Ref ref = ui::U(r.form, box);
        signs.push_back(bind_sign(sign, [ref] { return ui::worked_figure(ref); }, [ref] { return ui::control_text(ref); }, repeat));
    }
    r.bindings.insert(r.bindings.begin(), signs.begin(), signs.end());
}

std::string substituted_text(double worked, const std::string& printed, int figures)
{
    if (!std::isfinite(worked) || std::string_view(result_sign(worked, printed)) == "=") return printed;
    return ui::number_to_text_digits(worked, figures);
}

bool line_gives(double redone, double worked, std::string_view printed)
{
    const double shown = ui::plain_number(printed);
    if (!std::isfinite(redone) || !std::isfinite(shown) || !std::isfinite(worked)) return true;
    const size_t point = printed.find('.');
    const int decimals = point == std::string_view::npos ? 0 : int(printed.size() - point - 1);
    const double scale = std::pow(10.0, decimals);
    // The residue of binary arithmetic is no digit: a figure within it of a
    // step is that step.
    const double x = redone * scale, p = std::round(shown * scale), noise = 1e-9 * std::fabs(x) + 1e-9;
    const double w = worked * scale, w_noise = 1e-9 * std::fabs(w) + 1e-9;
    if (p > w + w_noise) return std::ceil(x - noise) == p;
    if (p < w - w_noise) return std::floor(x + noise) == p;
    return std::fabs(x - p) <= 0.5 + noise;
}

int enough_figures(const std::function<bool(int)>& holds, int from)
{
    for (int figures = from; figures < kMostFigures; ++figures)
        if (holds(figures)) return figures;
    return kMostFigures;
}

double as_listed(double worked, const std::string& printed, int figures)
{
    return ui::plain_number(substituted_text(worked, printed, figures));
}

double listed(const Substituted& s, int figures) { return as_listed(s.worked(), s.printed(), figures); }

LineCheck box_line(const std::string& form, const std::string& box, std::function<double(int)> redo)
{
    const ui::Ref ref = ui::U(form, box);
    return {std::move(redo), [ref] { return ui::worked_figure(ref); }, [ref] { return ui::control_text(ref); }};
}

std::function<int()> figures_for(std::vector<LineCheck> lines, int from)
{
    return [lines = std::move(lines), from] {
        return enough_figures(
            [&lines](int figures) {
                for (const LineCheck& line : lines)
                    if (!line_gives(line.redo(figures), line.worked(), line.printed())) return false;
                return true;
            },
            from);
    };
}

const char* const k_substitution_note =
    "注：以下各式中，前面各步经取整列出的结果按其计算值代入（列出足以得出各式所列结果的有效数字），不按其取整后列出的数值；各式结果按所列位数取整。";

Substituted substituted_box(const std::string& form, const std::string& box, int repeat, int figures)
{
    const ui::Ref ref = ui::U(form, box);
    return {"代入_" + box, [ref] { return ui::worked_figure(ref); }, [ref] { return ui::control_text(ref); }, repeat,
            figures};
}

void bind_substituted(ExportRequest& r, std::vector<Substituted> figures, const char* note)
{
    // Whether any figure printed other than its printed text: the note's
    // binding comes after theirs, so it is read after all of them were.
    auto differs = std::make_shared<bool>(false);
    std::vector<PlaceholderBinding> bound;
    for (Substituted& f : figures) {
        bound.push_back(bind_computed(
            f.placeholder,
            [f, differs] {
                const std::string printed = f.printed();
                std::string text = substituted_text(f.worked(), printed, f.listed_figures());
                if (text != printed) *differs = true;
                return text;
            },
            f.repeat));
    }
    bound.push_back(bind_computed(note, [differs] { return std::string(*differs ? k_substitution_note : ""); }));
    // After the signs, which begin the bindings and hold no control's name.
    size_t at = 0;
    while (at < r.bindings.size() && r.bindings[at].source.kind == ValueSource::Computed &&
           r.bindings[at].placeholder.ends_with("式"))
        ++at;
    r.bindings.insert(r.bindings.begin() + long(at), bound.begin(), bound.end());
}

void bind_line_sign(ExportRequest& r, std::string placeholder, std::function<double()> worked,
                    std::function<std::string()> printed, std::vector<Substituted> operands)
{
    auto sign = bind_computed(std::move(placeholder), [worked = std::move(worked), printed = std::move(printed),
                                                       operands = std::move(operands)] {
        for (const Substituted& op : operands) {
            const double figure = op.worked();
            if (std::string_view(result_sign(figure, substituted_text(figure, op.printed(), op.listed_figures()))) != "=")
                return std::string("≈");
        }
        return std::string(result_sign(worked(), printed()));
    });
    r.bindings.insert(r.bindings.begin(), std::move(sign));
}

void bind_line_sign(ExportRequest& r, std::string placeholder, const char* box, std::vector<Substituted> operands)
{
    const ui::Ref ref = ui::U(r.form, box);
    bind_line_sign(r, std::move(placeholder), [ref] { return ui::worked_figure(ref); }, [ref] { return ui::control_text(ref); },
                   std::move(operands));
}

} // namespace report
