#include "modules/equipment/mucking.h"

#include "app/module_forms.h"
#include "app/registry.h"
#include "app/shell.h"
#include "modules/equipment/equipment.h"
#include "ui/cmd.h"
#include "ui/value.h"

#include <initializer_list>
#include <limits>

namespace mucking {

using namespace ui;

namespace {

constexpr const char* kSwellFactorTable = "resources/pictures/equipment/mucking_swell_factor.png";
constexpr const char* kIncomplete = "参数不完整，请重新输入！";

// Section inputs and their result Z.
constexpr const char* S = "编辑框1开挖断面面积";
constexpr const char* L = "编辑框1循环进尺";
constexpr const char* Overbreak = "编辑框1超挖系数";
constexpr const char* R = "编辑框1岩体松胀系数";
constexpr const char* Z = "编辑框1单循环爆破石渣量";
// Equipment inputs and their result N.
constexpr const char* Lh = "编辑框2运输距离";
constexpr const char* V1 = "编辑框2装载设备铲斗容量";
constexpr const char* V2 = "编辑框2运输设备厢斗容量";
constexpr const char* Speed = "编辑框2运输设备速度";
constexpr const char* T1 = "编辑框2装载机装一斗用时";
constexpr const char* N = "编辑框2出碴设备数量";
constexpr const char* T = "编辑框3出碴时间";
constexpr const char* Log = "编辑框4日志";

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The trucks a loader needs before they were rounded up to whole trucks, as
// the calculation that produced the shown results worked it out.
double g_trucks = kNone;
// The seconds a loader takes to fill one truck, and a truck's round trip.
double g_load_time = kNone;
double g_trip_time = kNone;

Ref box(const char* name) { return U(kForm, name); }
double number(const char* name) { return read_number(box(name)); }

// Only the empty text is missing and brings up the message: a blank, a
// word or a typed 0 passes, and reads as no number (the box's domain), so
// what is built on it shows "-" and the status line names the box. The
// first missing input in the form's order, or none.
const char* first_missing(std::initializer_list<const char*> inputs)
{
    for (const char* name : inputs)
        if (control_text(box(name)).empty()) return name;
    return nullptr;
}

void attach_tips()
{
    const Ref tips = box("气球提示框1");
    cmd_attach_tip(tips, box(R), "请查表，对应围岩选用可松性系数KP最初值");
    cmd_attach_tip(tips, box(Overbreak), "现场实测数据，在无数据时可取值1.1");
    cmd_attach_tip(tips, box(Speed), "现场实测数据，运输设备隧道内速度≤ 10KM/h");
    cmd_attach_tip(tips, box(T1), "经验数据，无实测值时可取22秒");
}

void compute(EventArgs&)
{
    const app::ComputeStyle style = app::compute_style(kForm); // pressed picture and busy lamp, no pause
    app::compute_begin(kForm, style);
    calculate();
    app::compute_end(kForm, style);
}

void lookup_swell_factor(EventArgs&) { app::ShowLookupPicture(resource(kSwellFactorTable), 700, 600); }

void register_mucking(Runtime& rt)
{
    rt.register_handler("MuckingCompute", compute);
    rt.register_handler("MuckingLookupSwellFactor", lookup_swell_factor);
}

} // namespace

void calculate()
{
    set_control_text(box(Log), "");

    // An incomplete group gives no result, and no result of an earlier
    // calculation stands beside the new inputs: its box shows "-". The
    // message names the first missing input, once, however many groups
    // lack one.
    const char* section_missing = first_missing({S, L, Overbreak, R});
    const char* equipment_missing = first_missing({Lh, V1, V2, Speed, T1});
    if (const char* missing = section_missing ? section_missing : equipment_missing) {
        Runtime& runtime = Runtime::current();
        cmd_message_box(runtime.input_name(runtime.unit(kForm, missing)) + "未填写，" + kIncomplete, 0);
        for (const char* name : {section_missing, equipment_missing})
            if (name) refuse_input(box(name), "未填写");
    }
    // Z = S × R × L × △: the loose muck to be removed, a need, shown
    // rounded up.
    const double z = section_missing ? kNone : number(S) * number(R) * number(L) * number(Overbreak);
    write_rounded_up(box(Z), z, 2);

    // Trucks per loader. A truck's cycle is its loading under the loader
    // plus its round trip, so the loader stays busy while the others travel
    // when N × t_load covers t_load + t_trip: N = (t_load + t_trip) / t_load,
    // rounded up to whole trucks (the excavator-and-truck form counts a
    // truck's cycle the same way). An open-pit haulage design published as
    // a worked example counts it so: a trip of 130.43 s loading, 407 s
    // travel, 50 s unloading and 25 s manoeuvring, 612 s in all, over the
    // 130.43 s of loading gives 4.69 and 5 trucks under the excavator, where
    // the trip alone over the loading would give 3.69 and 4.
    // t_load = V2 / V1 × T1, seconds; t_trip = 2 × Lh / 1000 km at S' km/h,
    // 7200 = 2 × 3600 s.
    g_load_time = equipment_missing ? kNone : number(V2) / number(V1) * number(T1);
    g_trip_time = equipment_missing ? kNone : number(Lh) * 7200 / 1000 / number(Speed);
    g_trucks = (g_load_time + g_trip_time) / g_load_time;
    write_number(box(N), equipment::whole_machines(g_trucks));

    // T = Z × T1 / (V1 × 3600), hours, from Z as worked out: a Z that is
    // no number leaves T none too. A duration, shown rounded up.
    write_rounded_up(box(T), (z * number(T1)) / (number(V1) * 3600), 2);

    ui::refuse_unless_shown(kForm, {Z, N, T});
    if (calculation_is_refused()) return;
    cmd_edit_append(box(Log), {"\r\n    计算完成！"});
    // Tunnel haulage is planned at 10 km/h or less (the speed's tip says
    // so, and so does the report beside the figure).
    if (tol_gt(number(Speed), kTunnelSpeedLimit))
        cmd_edit_append(box(Log), {"\r\n    注意：运输设备速度超过隧道内10 km/h，请核实！"});
}

double trucks_needed() { return g_trucks; }
double load_time() { return g_load_time; }
double trip_time() { return g_trip_time; }

JSB_MODULE_SETUP(Mucking, attach_tips)
JSB_HANDLERS(register_mucking)

} // namespace mucking
