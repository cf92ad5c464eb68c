#pragma once
// The one sort of every sorted list: an array of row pointers is sorted by
// inserting the rows into a weight-balanced search tree and reading it back in
// order. The rows decide the order themselves (BalancedSortTreeData::compare),
// steered by a sort mode that the caller picks, normally from the column the user
// clicked. Only pointers move; the rows stay the caller's.

#include <QtGlobal>

namespace zt {

// Base of every sortable row.
class BalancedSortTreeData {
public:
    virtual ~BalancedSortTreeData();
    // Negative when this row sorts before other, 0 when they are equal under the
    // mode, positive when it sorts after; other is a row of the same class. Only the
    // sign counts. Row classes read the mode as 4-bit key codes, lowest nibble
    // first, and go on to the next key while two rows tie.
    virtual int compare(const BalancedSortTreeData *other, qint32 sortMode) const = 0;
};

class BalancedSortTree {
public:
    // One node per row. Balancing moves rows between nodes, never the node above a
    // rotated subtree, so the node inserted first stays the root.
    struct Node {
        BalancedSortTreeData *element; // not owned
        qint32 sortMode;               // the caller's mode, the same in every node
        qint32 size;                   // nodes in this subtree, this one included
        Node *left;                    // rows that sort before element
        Node *right;                   // rows that sort after element or tie with it

        void init(BalancedSortTreeData *row, qint32 mode);
        // Places the row of a node fresh from init into this subtree and keeps it
        // balanced. The fresh node may end up holding another row than its own.
        void insert(Node *fresh);
        // Rebalance a node whose left (right) subtree became too heavy.
        void rotateRight();
        void rotateLeft();
        // A node whose only child is a left (right) child of size 2: rearranged into
        // a node with two leaves.
        void balanceLeftChain();
        void balanceRightChain();
        // Writes the rows of this subtree in order through cursor, advancing it.
        void flatten(BalancedSortTreeData **&cursor) const;
    };

    // Sorts count row pointers in place. Rows are inserted in the order 0, count - 1,
    // count - 2, ..., 1, which together with the insertion rule fixes where equal
    // rows end up.
    static void sort(BalancedSortTreeData **elements, int count, qint32 sortMode);
};

} // namespace zt
