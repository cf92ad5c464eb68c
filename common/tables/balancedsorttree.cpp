/*
 * Sorts an array of row pointers by inserting them into a weight-balanced binary tree and reading
 * it back in order. A node's size counts its whole subtree, and insert rotates once one side holds
 * more than twice the other. Rotations exchange rows between nodes, so the top node of a subtree
 * stays the same object and its parent's link needs no change.
 */
#include "common/tables/balancedsorttree.h"

#include <memory>

namespace zt {

namespace {
inline qint32 balancedsorttreeSize(const BalancedSortTree::Node *n)
{
    return n ? n->size : 0;
}
} // namespace

BalancedSortTreeData::~BalancedSortTreeData() = default;

void BalancedSortTree::Node::init(BalancedSortTreeData *row, qint32 mode)
{
    element = row;
    sortMode = mode;
    size = 1;
    left = nullptr;
    right = nullptr;
}

void BalancedSortTree::Node::insert(Node *fresh)
{
    ++size;
    BalancedSortTreeData *row = fresh->element;
    if (row->compare(element, sortMode) < 0) {
        if (!left) {
            left = fresh;
            return;
        }
        // With 5 here and 3 on the left, a new 1 sends 5 to the right, lifts 3 and goes left; a
        // new 4 sends 5 to the right and stays here.
        if (!right) {
            // The left child is a leaf: this node's row is the largest of the three.
            right = fresh;
            fresh->element = element;
            if (row->compare(left->element, sortMode) < 0) {
                element = left->element;
                left->element = row;
            } else {
                element = row;
            }
            return;
        }
        left->insert(fresh);
        // Sizes 2 and 1 are left alone, 3 and 1 rotate.
        if (left->size > 2 * right->size)
            rotateRight();
    } else {
        if (!right) {
            right = fresh;
            return;
        }
        if (!left) {
            // The right child is a leaf: this node's row is the smallest of the three.
            left = fresh;
            fresh->element = element;
            if (right->element->compare(row, sortMode) < 0) {
                element = right->element;
                right->element = row;
            } else {
                element = row;
            }
            return;
        }
        right->insert(fresh);
        if (right->size > 2 * left->size)
            rotateLeft();
    }
}

void BalancedSortTree::Node::rotateRight()
{
    Node *l = left;
    Node *r = right;
    Node *ll = l->left;
    Node *lr = l->right;
    // One turn is enough when the new right side (lr, r and the old row) is at most twice ll. With
    // ll 3, lr 1 and r 2 the test is 6 >= 4, and the sides become 3 and 4.
    if (2 * balancedsorttreeSize(ll) >= balancedsorttreeSize(lr) + balancedsorttreeSize(r) + 1) {
        std::swap(element, l->element);
        left = ll;
        l->left = lr;
        l->right = r;
        right = l;
        l->size = balancedsorttreeSize(lr) + balancedsorttreeSize(r) + 1;
        return;
    }
    // Otherwise the row of lr comes up, and its node moves to the right side with the old row. k
    // counts that node and lrr, which both leave l. With ll, lr and r of size 1 the sides become 2
    // and 2.
    Node *lrl = lr->left;
    Node *lrr = lr->right;
    const qint32 k = balancedsorttreeSize(lrr) + 1;
    std::swap(element, lr->element);
    l->right = lrl;
    lr->left = lrr;
    l->size -= k;
    lr->size = balancedsorttreeSize(r) + k;
    lr->right = r;
    right = lr;
    // Splitting lr can leave either new side lopsided, so both are checked. With no inner child,
    // two nodes on the outer side form a chain.
    if (lrl) {
        if (balancedsorttreeSize(ll) > 2 * lrl->size)
            l->rotateRight();
    } else if (balancedsorttreeSize(ll) == 2) {
        l->balanceLeftChain();
    }
    if (lrr) {
        if (balancedsorttreeSize(r) > 2 * lrr->size)
            lr->rotateLeft();
    } else if (balancedsorttreeSize(r) == 2) {
        lr->balanceRightChain();
    }
}

// Mirror image of rotateRight: a change to one has to be made in the other.
void BalancedSortTree::Node::rotateLeft()
{
    Node *r = right;
    Node *l = left;
    Node *rr = r->right;
    Node *rl = r->left;
    if (2 * balancedsorttreeSize(rr) >= balancedsorttreeSize(rl) + balancedsorttreeSize(l) + 1) {
        std::swap(element, r->element);
        right = rr;
        r->right = rl;
        r->left = l;
        left = r;
        r->size = balancedsorttreeSize(rl) + balancedsorttreeSize(l) + 1;
        return;
    }
    Node *rlr = rl->right;
    Node *rll = rl->left;
    const qint32 k = balancedsorttreeSize(rll) + 1;
    std::swap(element, rl->element);
    r->left = rlr;
    rl->right = rll;
    r->size -= k;
    rl->size = balancedsorttreeSize(l) + k;
    rl->left = l;
    left = rl;
    if (rlr) {
        if (balancedsorttreeSize(rr) > 2 * rlr->size)
            r->rotateLeft();
    } else if (balancedsorttreeSize(rr) == 2) {
        r->balanceRightChain();
    }
    if (rll) {
        if (balancedsorttreeSize(l) > 2 * rll->size)
            rl->rotateRight();
    } else if (balancedsorttreeSize(l) == 2) {
        rl->balanceLeftChain();
    }
}

// Needs an empty right side, whose link is overwritten, and a left child with exactly one child.
// With 3 here, 2 in c and 1 in d, 2 comes up, c takes 1 and d takes 3. With 1 in c and 2 in d, 2
// comes up and c keeps its row. This node's size stays 3.
void BalancedSortTree::Node::balanceLeftChain()
{
    Node *c = left;
    c->size = 1;
    BalancedSortTreeData *own = element;
    Node *d;
    if (c->left) {
        d = c->left;
        element = c->element;
        c->element = d->element;
        c->left = nullptr;
    } else {
        d = c->right;
        element = d->element;
        c->right = nullptr;
    }
    d->element = own;
    right = d;
}

void BalancedSortTree::Node::balanceRightChain()
{
    Node *c = right;
    c->size = 1;
    BalancedSortTreeData *own = element;
    Node *d;
    if (c->right) {
        d = c->right;
        element = c->element;
        c->element = d->element;
        c->right = nullptr;
    } else {
        d = c->left;
        element = d->element;
        c->left = nullptr;
    }
    d->element = own;
    left = d;
}

// cursor is a reference, so the recursion into left parts also moves the caller's position.
void BalancedSortTree::Node::flatten(BalancedSortTreeData **&cursor) const
{
    for (const Node *n = this; n; n = n->right) {
        if (n->left)
            n->left->flatten(cursor);
        *cursor++ = n->element;
    }
}

void BalancedSortTree::sort(BalancedSortTreeData **elements, int count, qint32 sortMode)
{
    if (count < 1)
        return;
    std::unique_ptr<Node[]> nodes(new Node[count]);
    nodes[0].init(elements[0], sortMode);
    // Row 0 is the root and the rest go in from last to first. Equal rows do not keep their input
    // order: four equal rows A, B, C, D come out as A, C, D, B.
    for (int i = count - 1; i >= 1; --i) {
        nodes[i].init(elements[i], sortMode);
        nodes[0].insert(&nodes[i]);
    }
    // The array can be overwritten in place, since the nodes hold the row pointers by now.
    BalancedSortTreeData **cursor = elements;
    nodes[0].flatten(cursor);
}

} // namespace zt
