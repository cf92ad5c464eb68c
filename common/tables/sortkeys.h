#pragma once
// Sort modes packed as 4-bit key codes, the first key in the lowest nibble, as
// BalancedSortTreeData::compare reads them.

namespace zt {

// Makes key the first key: it goes to nibble 0, the keys that stood before it
// move up one nibble, the keys above it stay. Only nibbles 1 to 7 are searched;
// a key found in none of them changes nothing.
void promoteSortKey(int &sortMode, int key);

} // namespace zt
