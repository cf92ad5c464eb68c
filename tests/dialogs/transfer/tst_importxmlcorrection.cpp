// The corrections dialog of the XML page import: three rows a correction
// with 1-pixel separators, what each cell shows, which edits are taken, and
// closing the window as cancelling.

#include "support/testenv.h"

#include "dialogs/transfer/importxmlcorrection.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QtTest>

using zt::ImportXMLCorrectionItem;
using zt::ImportXMLCorrectionModel;
using zt::ImportXMLCorrections;

namespace {

struct Records {
    ImportXMLCorrections list;
    ~Records() { qDeleteAll(list); }
    void add(qint64 position, char byte, const char *replacement, const QByteArray &before = "ab",
             const QByteArray &after = "cd")
    {
        list << new ImportXMLCorrectionItem(before.constData(), before.size(), position, quint8(byte), replacement,
                                            after.constData(), after.size());
    }
};

} // namespace

class TestImportXmlCorrection : public QObject
{
    Q_OBJECT

private slots:
    void rowsAndSeparators()
    {
        Records none;
        ImportXMLCorrectionModel empty(&none.list);
        QCOMPARE(empty.rowCount(), 0);

        Records three;
        three.add(1, '<', "&lt;");
        three.add(5, '&', "&amp;");
        three.add(9, '\x02', "~");
        ImportXMLCorrectionModel model(&three.list);
        QCOMPARE(model.rowCount(), 8);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pozice"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("S okolím"));

        zt::ImportXMLCorrection dialog(&three.list);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import souboru XML - oprava chyb"));
        QCOMPARE(dialog.table()->rowHeight(2), 1);
        QCOMPARE(dialog.table()->rowHeight(5), 1);
        QVERIFY(dialog.table()->rowHeight(0) > 1);
        const int filled = dialog.table()->columnWidth(0) + dialog.table()->columnWidth(1)
            + dialog.table()->columnWidth(2);
        QVERIFY(qAbs(filled - dialog.table()->contentsRect().width()) < 30);
    }

    void cells()
    {
        Records records;
        records.add(1234, '\x1f', "~", QByteArray("x\0y", 3), QByteArray("\0z", 2));
        records.add(7, '<', "&lt;", "1 ", " 2");
        ImportXMLCorrectionModel model(&records.list);
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("[1234]"));
        QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("0x1F  \x1f "));
        QCOMPARE(model.data(model.index(0, 2)).toByteArray(), QByteArray("x y\x1f z"));
        QCOMPARE(model.data(model.index(1, 0)), QVariant());
        QCOMPARE(model.data(model.index(3, 1)).toString(), QStringLiteral("0x3C  < "));
        QCOMPARE(model.data(model.index(4, 1)).toByteArray(), QByteArray("&lt;"));
        QCOMPARE(model.data(model.index(4, 2)).toByteArray(), QByteArray("1 &lt; 2"));
        QCOMPARE(model.data(model.index(4, 1), Qt::BackgroundRole).value<QBrush>().color(), QColor(150, 255, 150));
        QCOMPARE(model.data(model.index(3, 2), Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 220, 220));
        QCOMPARE(model.data(model.index(4, 2), Qt::BackgroundRole), QVariant());
        QCOMPARE(model.data(model.index(2, 1)), QVariant());
        QCOMPARE(model.data(model.index(0, 0), Qt::TextAlignmentRole).toInt(), 33);
        QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), 132);
        QCOMPARE(model.data(model.index(0, 2), Qt::TextAlignmentRole).toInt(), 129);
    }

    void edits()
    {
        Records records;
        records.add(3, '<', "&lt;");
        ImportXMLCorrectionModel model(&records.list);
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);

        QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("a\x01")));
        QCOMPARE(records.list.first()->replacement, QByteArray("&lt;"));
        QVERIFY(model.setData(model.index(1, 1), QStringLiteral("ž")));
        QCOMPARE(records.list.first()->replacement, QStringLiteral("ž").toUtf8());
        QVERIFY(model.setData(model.index(1, 1), QString()));
        QVERIFY(records.list.first()->replacement.isEmpty());
        QVERIFY(!model.setData(model.index(1, 2), QStringLiteral("typed")));
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x")));
    }

    void buttons()
    {
        Records records;
        records.add(3, '&', "&amp;");
        {
            zt::ImportXMLCorrection dialog(&records.list);
            QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("butOK")->click(); });
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        }
        {
            zt::ImportXMLCorrection dialog(&records.list);
            QTimer::singleShot(0, &dialog, [&] { dialog.findChild<QPushButton *>("butCancel")->click(); });
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        }
        {
            zt::ImportXMLCorrection dialog(&records.list);
            QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        }
    }
};

ZT_TEST_MAIN(TestImportXmlCorrection)
#include "tst_importxmlcorrection.moc"
