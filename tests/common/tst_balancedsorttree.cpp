// The weight-balanced sort tree: sorted output whatever the input order, the
// order of equal rows its insertion rule gives, logarithmic depth, and the
// integer-pair row.

#include "support/testenv.h"

#include "common/tables/balancedsorttree.h"
#include "common/tables/balancedsorttreeintint.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>
#include <vector>

using zt::BalancedSortTree;
using zt::BalancedSortTreeData;
using zt::BalancedSortTreeIntInt;

namespace {

// A row that notes every mode it is compared under.
class ModeRow : public BalancedSortTreeData {
public:
    // The list belongs to the test and has to outlive the rows, which share it.
    explicit ModeRow(int key, QList<qint32> *modes) : key(key), modes(modes) {}
    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override
    {
        modes->append(sortMode);
        // Subtraction is enough for the single-digit keys used here. The cast holds because a sort
        // in these tests is given rows of one type only.
        return key - static_cast<const ModeRow *>(other)->key;
    }
    int key;
    QList<qint32> *modes;
};

// Builds n keys in the named order; a name not listed gives random keys. "zigzag" with n = 6
// yields 6, 1, 4, 3, 2, 5, and "few values" draws from 0 to 3, which forces many ties.
std::vector<int> makeKeys(const QString &shape, int n)
{
    std::vector<int> keys(n);
    // The fixed seed gives the same keys on each run, so a failure can be repeated.
    QRandomGenerator gen(12345);
    for (int i = 0; i < n; ++i) {
        if (shape == QLatin1String("ascending"))
            keys[i] = i;
        else if (shape == QLatin1String("descending"))
            keys[i] = n - i;
        else if (shape == QLatin1String("zigzag"))
            keys[i] = (i % 2) ? i : n - i;
        else if (shape == QLatin1String("few values"))
            keys[i] = gen.bounded(4);
        else
            keys[i] = gen.bounded(1000000);
    }
    return keys;
}

// Checks the size of every node and returns the height of the subtree.
int checkedHeight(const BalancedSortTree::Node *n, bool *ok)
{
    // An empty subtree counts 0, which makes a single node 1 high.
    if (!n)
        return 0;
    const int l = checkedHeight(n->left, ok);
    const int r = checkedHeight(n->right, ok);
    const int ls = n->left ? n->left->size : 0;
    const int rs = n->right ? n->right->size : 0;
    // The flag is only ever cleared, so a mismatch deep in the tree reaches the caller, and one
    // flag can serve several passes.
    if (n->size != 1 + ls + rs)
        *ok = false;
    // A node may have a single child only if that child is a leaf. A chain of three nodes has size
    // 3 at its top and one child there, so it clears the flag.
    if ((n->left == nullptr) != (n->right == nullptr) && n->size != 2)
        *ok = false;
    return 1 + std::max(l, r);
}

// Gives each row its index in keys as its value, sorts, and returns the values in sorted order.
// Keys 30, 10, 20 give 1, 2, 0.
QList<int> payloadsAfterSort(const std::vector<int> &keys)
{
    std::vector<BalancedSortTreeIntInt> rows;
    for (size_t i = 0; i < keys.size(); ++i)
        rows.emplace_back(keys[i], int(i));
    // The pointers are taken only once rows is complete, since a growing vector moves its elements
    // and would leave earlier pointers dangling.
    std::vector<BalancedSortTreeData *> ptrs;
    for (auto &r : rows)
        ptrs.push_back(&r);
    BalancedSortTree::sort(ptrs.data(), int(ptrs.size()), 0);
    QList<int> out;
    for (auto *p : ptrs)
        out.append(static_cast<BalancedSortTreeIntInt *>(p)->value);
    return out;
}

} // namespace

class TestBalancedSortTree : public QObject {
    Q_OBJECT
private slots:
    void keysWithPayloads()
    {
        BalancedSortTreeIntInt a(30, 0), b(10, 1), c(20, 2);
        BalancedSortTreeData *rows[] = {&a, &b, &c};
        BalancedSortTree::sort(rows, 3, 0);
        QCOMPARE(static_cast<BalancedSortTreeIntInt *>(rows[0])->key, 10);
        QCOMPARE(static_cast<BalancedSortTreeIntInt *>(rows[0])->value, 1);
        QCOMPARE(static_cast<BalancedSortTreeIntInt *>(rows[1])->key, 20);
        QCOMPARE(static_cast<BalancedSortTreeIntInt *>(rows[1])->value, 2);
        QCOMPARE(static_cast<BalancedSortTreeIntInt *>(rows[2])->key, 30);
        QCOMPARE(static_cast<BalancedSortTreeIntInt *>(rows[2])->value, 0);
    }

    void intIntCompare_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("sign");
        QTest::newRow("less") << 3 << 8 << -1;
        QTest::newRow("equal") << 8 << 8 << 0;
        QTest::newRow("greater") << 8 << 3 << 1;
        // The true differences of this row and the next do not fit an int. Wrapped around, the
        // minimum less the maximum would be 1, the wrong sign.
        QTest::newRow("far apart, low first") << std::numeric_limits<int>::min() << std::numeric_limits<int>::max() << -1;
        QTest::newRow("far apart, high first") << std::numeric_limits<int>::max() << -1 << 1;
    }
    void intIntCompare()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, sign);
        // The values differ widely on purpose: rows with equal keys must still compare as 0.
        BalancedSortTreeIntInt x(a, 100), y(b, -100);
        const int c = x.compare(&y, 0x7654321);
        // Reduces the result to -1, 0 or 1, because only its sign is fixed for keys that lie far
        // apart.
        QCOMPARE((c > 0) - (c < 0), sign);
        // Widened to 64 bits so that the test's own subtraction cannot overflow. For near keys the
        // exact difference is required: 3 and 8 give -5.
        if (qAbs(qint64(a) - b) < 1000)
            QCOMPARE(c, a - b);
    }

    void sortsAnyInput_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<int>("count");
        for (int n : {0, 1, 2, 3, 4, 5, 7, 16, 100, 1000}) {
            for (const char *shape : {"ascending", "descending", "zigzag", "few values", "random"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(shape)).arg(n)))
                    << QString::fromLatin1(shape) << n;
        }
    }
    void sortsAnyInput()
    {
        QFETCH(QString, shape);
        QFETCH(int, count);
        const std::vector<int> keys = makeKeys(shape, count);
        const QList<int> payloads = payloadsAfterSort(keys);
        QCOMPARE(payloads.size(), count);
        QList<int> seen = payloads;
        // Sorted, the indices must read 0 to count - 1, which fails if a row is lost or doubled.
        std::sort(seen.begin(), seen.end());
        for (int i = 0; i < count; ++i)
            QCOMPARE(seen.at(i), i); // every row exactly once
        for (int i = 1; i < count; ++i)
            QVERIFY2(keys[payloads.at(i - 1)] <= keys[payloads.at(i)], qPrintable(QString::number(i)));
    }

    void treeStaysBalanced_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::newRow("ascending") << "ascending";
        QTest::newRow("descending") << "descending";
        QTest::newRow("zigzag") << "zigzag";
        QTest::newRow("random") << "random";
    }
    void treeStaysBalanced()
    {
        QFETCH(QString, shape);
        const int n = 4096;
        const std::vector<int> keys = makeKeys(shape, n);
        std::vector<BalancedSortTreeIntInt> rows;
        for (int i = 0; i < n; ++i)
            rows.emplace_back(keys[i], i);
        // Sized up front, because the tree links the nodes by address and the vector must not move
        // them.
        std::vector<BalancedSortTree::Node> nodes(n);
        // The first node stays the handle of the whole tree: insertions, checks and flattening all
        // start from it, whatever is rearranged below.
        nodes[0].init(&rows[0], 0);
        bool ok = true;
        for (int i = n - 1; i >= 1; --i) {
            nodes[i].init(&rows[i], 0);
            nodes[0].insert(&nodes[i]);
            // Looks at the tree seven times on the way, at i = 3584 down to 512, so an imbalance
            // that later insertions would even out still shows.
            if (i % 512 == 0)
                checkedHeight(&nodes[0], &ok);
        }
        const int height = checkedHeight(&nodes[0], &ok);
        QVERIFY(ok);
        QCOMPARE(nodes[0].size, n);
        // log2(4096) is 12, so at most 26 levels pass. Without balancing, ascending keys would
        // form a chain of 4096.
        QVERIFY2(height <= 2 * int(std::log2(n)) + 2, qPrintable(QString::number(height)));
        std::vector<BalancedSortTreeData *> out(n);
        BalancedSortTreeData **cursor = out.data();
        // flatten moves the cursor on as it writes, so its distance from the start is the number
        // of rows written.
        nodes[0].flatten(cursor);
        QCOMPARE(cursor - out.data(), qint64(n));
        for (int i = 1; i < n; ++i)
            QVERIFY(static_cast<BalancedSortTreeIntInt *>(out[i - 1])->key
                    <= static_cast<BalancedSortTreeIntInt *>(out[i])->key);
    }

    // Rows go in as 0, n-1, ..., 1; ties go to the right of a node, except where a
    // leaf pair is rearranged, where the new row is placed before the tied leaf.
    void equalRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("two") << 2 << QList<int>{0, 1};
        QTest::newRow("three") << 3 << QList<int>{0, 1, 2};
        // Rows arrive as 0, 3, 2, 1. Row 3 goes right of 0, row 2 is put before the tied leaf 3,
        // and row 1 goes to the right end: 0, 2, 3, 1.
        QTest::newRow("four") << 4 << QList<int>{0, 2, 3, 1};
        QTest::newRow("five") << 5 << QList<int>{0, 3, 4, 1, 2};
    }
    void equalRows()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, order);
        QCOMPARE(payloadsAfterSort(std::vector<int>(count, 5)), order);
    }

    void modeReachesEveryCompare()
    {
        QList<qint32> modes;
        std::vector<ModeRow> rows;
        for (int k : {5, 3, 9, 1, 7, 2, 8})
            rows.emplace_back(k, &modes);
        std::vector<BalancedSortTreeData *> ptrs;
        for (auto &r : rows)
            ptrs.push_back(&r);
        // The mode is not zero, so a comparison made with a zero mode instead of the one passed in
        // would show up.
        BalancedSortTree::sort(ptrs.data(), int(ptrs.size()), 0x321);
        QVERIFY(!modes.isEmpty());
        for (qint32 m : modes)
            QCOMPARE(m, qint32(0x321));
        QList<int> keys;
        for (auto *p : ptrs)
            keys.append(static_cast<ModeRow *>(p)->key);
        QCOMPARE(keys, (QList<int>{1, 2, 3, 5, 7, 8, 9}));
    }
};

ZT_TEST_MAIN(TestBalancedSortTree)
#include "tst_balancedsorttree.moc"
