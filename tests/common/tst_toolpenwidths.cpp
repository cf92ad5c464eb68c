// The pen widths kept per tool group in the per-user settings.

#include "common/tables/toolpenwidths.h"
#include "support/testenv.h"

#include <QSettings>

using zt::ToolPenWidths;
using zt::test::TestEnv;

class TestToolPenWidths : public QObject {
    Q_OBJECT

private slots:
    void init() { TestEnv::clearSettings(); }

    void storedValuesAreClamped_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("loaded");
        QTest::newRow("missing") << QVariant() << 16;
        QTest::newRow("in range") << QVariant(12) << 12;
        QTest::newRow("too large") << QVariant(40) << 22;
        QTest::newRow("zero") << QVariant(0) << 1;
        QTest::newRow("negative") << QVariant(-5) << 1;
        QTest::newRow("text of a number") << QVariant(QStringLiteral("7")) << 7;
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 16;
    }

    void storedValuesAreClamped()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, loaded);
        QSettings store(TestEnv::freshDir(QStringLiteral("s")) + QStringLiteral("/w.ini"), QSettings::IniFormat);
        if (stored.isValid())
            store.setValue(QStringLiteral("penWidthEraser"), stored);
        ToolPenWidths widths;
        widths.eraser = 3;
        widths.load(&store);
        QCOMPARE(widths.eraser, loaded);
    }

    void defaultsAndRoundTrip()
    {
        QSettings store(TestEnv::freshDir(QStringLiteral("s")) + QStringLiteral("/w.ini"), QSettings::IniFormat);
        ToolPenWidths widths;
        widths.other = 3;
        widths.load(&store);
        QCOMPARE((QList<int>{widths.geomTools, widths.freeHand, widths.eraser, widths.highlighter, widths.other}),
                 (QList<int>{8, 8, 16, 16, 8}));
        widths.geomTools = 2;
        widths.freeHand = 3;
        widths.eraser = 4;
        widths.highlighter = 5;
        widths.other = 6;
        widths.save(&store);
        QVERIFY(!store.contains(QStringLiteral("penWidthOther")));
        QCOMPARE(store.allKeys().size(), 4);
        ToolPenWidths again;
        again.load(&store);
        QCOMPARE((QList<int>{again.geomTools, again.freeHand, again.eraser, again.highlighter, again.other}),
                 (QList<int>{2, 3, 4, 5, 8}));
    }

    void groupsOfTools()
    {
        ToolPenWidths widths;
        widths.setWidthForTool(5, 3);
        for (int tool : {1, 4, 5, 13})
            QCOMPARE(widths.widthForTool(tool), 3);
        widths.setWidthForTool(3, 4);
        widths.setWidthForTool(9, 5);
        widths.setWidthForTool(10, 6);
        widths.setWidthForTool(2, 7);
        QCOMPARE(widths.freeHand, 4);
        QCOMPARE(widths.eraser, 5);
        QCOMPARE(widths.highlighter, 6);
        for (int tool : {0, 2, 6, 7, 8, 14, 16, 17})
            QCOMPARE(widths.widthForTool(tool), 7);
    }
};

ZT_TEST_MAIN(TestToolPenWidths)
#include "tst_toolpenwidths.moc"
