// The cells of one row of a plain HTML table, read with a kept position.

#include "common/parsing/htmltablerow.h"
#include "support/testenv.h"

class TestHtmlTableRow : public QObject {
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QList<QByteArray>>("cells");
        QTest::addColumn<int>("position");
        const QByteArray two("<td>a &amp; b</td><td>x&lt;y</td></tr>");
        QTest::newRow("two cells") << two << 2 << true << QList<QByteArray>{"a & b", "x<y"} << two.size();
        QTest::newRow("blanks between") << QByteArray(" <td>1</td>\n <td>2</td>\n</tr><tr>") << 2 << true
                                        << QList<QByteArray>{"1", "2"} << 29;
        QTest::newRow("one cell of two") << QByteArray("<td>a</td></tr>") << 2 << false
                                         << QList<QByteArray>{"a", ""} << 10;
        QTest::newRow("cell with a class") << QByteArray("<td class=\"c\">a</td></tr>") << 1 << false
                                           << QList<QByteArray>{""} << 0;
        QTest::newRow("tag inside a cell") << QByteArray("<td>a<b>c</b></td></tr>") << 1 << false
                                           << QList<QByteArray>{""} << 5;
        QTest::newRow("no cells, row end") << QByteArray("  </tr>") << 0 << true << QList<QByteArray>{} << 7;
        QTest::newRow("no cells, other tag") << QByteArray("<td>") << 0 << false << QList<QByteArray>{} << 0;
        QTest::newRow("reply cut") << QByteArray("<td>abc") << 1 << false << QList<QByteArray>{""} << 0;
    }
    void rows()
    {
        QFETCH(QByteArray, html);
        QFETCH(int, count);
        QFETCH(bool, complete);
        QFETCH(QList<QByteArray>, cells);
        QFETCH(int, position);
        QByteArray read[5];
        int at = 0;
        QCOMPARE(zt::readHtmlTableRow(read, count, at, html), complete);
        QCOMPARE(at, position);
        for (int i = 0; i < cells.size(); ++i)
            QCOMPARE(read[i], cells.at(i));
    }

    // Row after row from the kept position.
    void rowAfterRow()
    {
        const QByteArray html("<table><tr><td>1</td></tr><tr><td>2</td></tr></table>");
        QByteArray cell[1];
        int at = html.indexOf("<td>");
        QVERIFY(zt::readHtmlTableRow(cell, 1, at, html));
        QCOMPARE(cell[0], QByteArray("1"));
        at = html.indexOf("<td>", at);
        QVERIFY(zt::readHtmlTableRow(cell, 1, at, html));
        QCOMPARE(cell[0], QByteArray("2"));
        QCOMPARE(html.mid(at), QByteArray("</table>"));
    }
};

ZT_TEST_MAIN(TestHtmlTableRow)
#include "tst_htmltablerow.moc"
