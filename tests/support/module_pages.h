#pragma once
// How a user reaches each module form from the main window: the category
// button, then the module button (and the excavator's sub-button).
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

struct ModulePage {
    const char* form;
    std::vector<const char*> buttons;
};
inline const std::vector<ModulePage> kModules = {
    {"TunnelEvaluation", {"图形按钮1_隧道评价"}},
    {"MethodSelection", {"图形按钮1_隧道开挖"}},
    {"SmoothBlasting", {"图形按钮1_爆破工程", "图形按钮_2级光面爆破"}},
    {"ControlledBlasting", {"图形按钮1_爆破工程", "图形按钮_2级控制爆破"}},
    {"BlastEffect", {"图形按钮1_爆破工程", "图形按钮_2级爆破影响"}},
    {"StaticBreaking", {"图形按钮1_爆破工程", "图形按钮_2级静态爆破"}},
    {"ShallowHole", {"图形按钮1_爆破工程", "图形按钮_2级浅孔爆破"}},
    {"DeepHole", {"图形按钮1_爆破工程", "图形按钮_2级深孔爆破"}},
    {"Flyrock", {"图形按钮1_爆破工程", "图形按钮_1爆破飞石"}},
    {"AdvanceSchedule", {"图形按钮1_工期计算"}},
    {"Ventilation", {"图形按钮1_通风工程"}},
    {"EarthSlope", {"图形按钮1_工程安全", "图形按钮1_土方放坡"}},
    {"VerticalCut", {"图形按钮1_工程安全", "图形按钮1_土方垂直"}},
    {"Mucking", {"图形按钮1_工程设备", "图形按钮1_隧道除渣"}},
    {"ExcavatorOutput", {"图形按钮1_工程设备", "图形按钮1_挖掘机计算", "图形按钮2_生产率及数量"}},
    {"ExcavatorTrucks", {"图形按钮1_工程设备", "图形按钮1_挖掘机计算", "图形按钮2_工期及自卸汽车"}},
    {"Roller", {"图形按钮1_工程设备", "图形按钮1_压路机"}},
    {"Bulldozer", {"图形按钮1_工程设备", "图形按钮1_推土机"}},
    {"RockDrill", {"图形按钮1_工程设备", "图形按钮1_风动凿岩机"}},
    {"Trestle", {"图形按钮1_工程设备", "图形按钮1_栈桥"}},
    {"AirSupply", {"图形按钮1_风水配置", "图形按钮1_风"}},
    {"WaterSupply", {"图形按钮1_风水配置", "图形按钮1_水"}},
};

inline void PrintTo(const ModulePage& m, std::ostream* os) { *os << m.form; }

inline const ModulePage& module_page(const std::string& form)
{
    for (const ModulePage& m : kModules)
        if (form == m.form) return m;
    throw std::runtime_error("no module " + form);
}

} // namespace testsupport
