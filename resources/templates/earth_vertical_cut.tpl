% 土方无支撑垂直开挖高度安全计算. Every 计算值_ name below is replaced, when
% the report is exported, by a figure of the last calculation: the inputs as
% the formula took them, the formula's value and the conclusion; each stands
% here at most five times, as often as the export replaces it. Where there
% is no height, the formula's value is empty and its substitution is left out.
% 计算值_…式 is the sign before a worked result: "=", or "≈" where printing
% the result changed the figure the calculation worked out.
!title 土方无支撑垂直开挖高度安全计算

!titlepage
土方无支撑垂直开挖高度安全计算书
工程名称：________________________
编制：________________
复核：________________
审核：________________
日期：________年____月____日
!end

= 土方无支撑垂直开挖高度安全计算书

# 一、计算依据
1. 《建筑施工计算手册》（第四版）土方工程；
2. 《建筑基坑支护技术规程》（JGJ 120）；
3. 《建筑施工土石方工程安全技术规范》（JGJ 180）；
4. 本工程岩土工程勘察报告及施工组织设计。

# 二、计算原理
粘性土具有粘聚力，开挖后在一定高度内可不加支撑而保持直立。按朗肯主动土压力理论，主动土压力系数 Ka = tan²(45° − ψ/2)；坑顶护道上有均布荷载 q 时，深度 z 处坑壁上的主动土压力为 (q + γ·z)·Ka − 2c·√Ka。在它不大于零的深度以上，坑壁不受主动土压力，土体可以直立；令其为零，得该深度 z0 = 2c/(γ·tan(45° − ψ/2)) − q/γ，内摩擦角越大，该深度越大。拉力区的土体开裂后不能承受拉力，故不以主动土压力合力为零的深度作为直立高度。将粘聚力一项除以安全系数 K，得基坑无支撑垂直开挖的允许最大高度 hmax；hmax 不大于零时，坑壁不能无支撑直立。

# 三、计算参数
| 参数 | 符号 | 取值 | 单位 |
|:---|:---:|:---:|:---:|
| 土的重度 | γ | 计算值_土的重度 | kN/m³ |
| 土的内摩擦角 | ψ | 计算值_土的摩擦角 | ° |
| 土的粘聚力 | c | 计算值_土的粘聚力 | kN/m² |
| 坑顶均布荷载 | q | 计算值_均布荷载 | kN/m² |
| 安全系数 | K | 计算值_安全系数 | — |

# 四、计算公式
基坑允许最大高度按下式计算：
$ h_{max} = \frac{2c}{K·γ·"tan"{(45°-\frac{ψ}{2})}} - \frac{q}{γ}
!optional
代入数值：
$ h_{max} = \frac{2×计算值_土的粘聚力}{计算值_安全系数×计算值_土的重度×"tan"{(45°-\frac{计算值_土的摩擦角°}{2})}} - \frac{计算值_均布荷载}{计算值_土的重度} 计算值_计算高度式 计算值_计算高度 "m"
!end
式中：
hmax —— 基坑无支撑垂直开挖的允许最大高度（m）；
γ —— 土的重度（kN/m³），取 计算值_土的重度；
c —— 土的粘聚力（kN/m²），取 计算值_土的粘聚力；
ψ —— 土的内摩擦角（°），取 计算值_土的摩擦角；
q —— 坑顶护道上的均布荷载（kN/m²），取 计算值_均布荷载；
K —— 安全系数，取 计算值_安全系数。

# 五、计算结论
计算值_结论
