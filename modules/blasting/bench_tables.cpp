#include "modules/blasting/bench_tables.h"

#include <array>

namespace bench {

namespace {

// Texts are written as they stand: the ranges in the captions are the
// guidance the form shows, the values the typical figure within them.
constexpr std::array<RockClass, 4> kRockClasses = {{
    {"松软石(五类土)", "钻孔深度系数(0.85-0.95)", "0.9", "炸药单位消耗量q(kg/m3)软岩取1.4-1.65", "1.5"},
    {"次坚石(六类土)", "钻孔深度系数(1)", "1", "炸药单位消耗量q(kg/m3)次坚石取1.6-1.85", "1.72"},
    {"坚  石(七类土)", "钻孔深度系数(1.1-1.15)", "1.125", "炸药单位消耗量q(kg/m3)坚石取1.8-2.6", "2.2"},
    {"特坚石(八类土)", "钻孔深度系数(1.1-1.15)", "1.125", "炸药单位消耗量q(kg/m3)特坚石取2.1-3.25", "2.9"},
}};

// Loading densities, the lower end of the usual range of each kind (kg/m³):
// rock ammonium-nitrate (ammonite) cartridges 950–1100, the open-pit grades
// 850–1100, nitroglycerine gelatins 1300–1450 and more, powdered or flaked
// TNT loaded by hand 850–1000, ANFO 800–900 (its prills' bulk density),
// black powder poured into a hole 900–1000 (a single grain is 1600–1930,
// the loose charge much less).
constexpr std::array<Explosive, 10> kExplosives = {{
    {"硝铵炸药2号", "1.0", "岩石硝铵2号1.0", 950},
    {"岩石硝铵1号", "0.9", "岩石硝铵1号0.9", 950},
    {"露天硝铵2号、3号", "1.14", "露天硝铵2号、3 号1.14", 850},
    {"胶质炸药62%(普通)", "0.89", "62%胶质炸药普通0.89", 1300},
    {"胶质炸药62%(耐冻)", "0.89", "62%胶质炸药耐冻0.89", 1300},
    {"胶质炸药35%(普通)", "1.06", "35%胶质炸药1.06", 1300},
    {"混合胶质炸药(普通)", "1.0", "混合胶质炸药1.0", 1300},
    {"梯恩梯(TNT)", "1.09", "梯恩梯(TNT)1.05-1.14", 850},
    {"铵油炸药", "1.25", "铵油炸药1.14-1.36", 800},
    {"黑火药", "1.33", "黑火药1.14-1.42", 900},
}};

template <class Row, size_t N>
const Row* row_at(const std::array<Row, N>& rows, int index)
{
    return index >= 0 && size_t(index) < N ? &rows[size_t(index)] : nullptr;
}

} // namespace

std::span<const RockClass> rock_classes() { return kRockClasses; }
std::span<const Explosive> explosives() { return kExplosives; }

const RockClass* rock_class_at(int index) { return row_at(kRockClasses, index); }
const Explosive* explosive_at(int index) { return row_at(kExplosives, index); }

} // namespace bench
