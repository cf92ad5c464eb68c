#pragma once
// A sortable pair of integers: a key to sort by and a payload that rides along
// (its users keep an item's index there and sort items by a coordinate).

#include "common/tables/balancedsorttree.h"

namespace zt {

class BalancedSortTreeIntInt : public BalancedSortTreeData {
public:
    explicit BalancedSortTreeIntInt(int key = 0, int value = 0) : key(key), value(value) {}

    // This key minus the other's; the mode and the payloads take no part. A
    // difference beyond the int range is clipped to it, so the sign stays right.
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;

    int key;
    int value;
};

} // namespace zt
