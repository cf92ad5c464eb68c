// The card boxes of the path-planning configurator: where the cells stand,
// the growing width of a bar, filling and compacting a palette, a click
// against a drag, the drop rules (through the drop seam, since QDrag::exec
// needs a real pointer), removing a card with the right button, and the
// marked card of the item list.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "templates/pathplan/tmpl22dialog.h"
#include "templates/pathplan/tmpl22dialoggrid.h"
#include "templates/pathplan/tmpl22form.h"

#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest/QtTest>

using zt::Tmpl22DialogGrid;
using zt::Tmpl22DialogGridLabel;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

QPixmap tmpl22gridPicture(const QColor &colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return pixmap;
}

void tmpl22gridMouse(QWidget *cell, QEvent::Type type, Qt::MouseButton button, const QPoint &at)
{
    QMouseEvent event(type, at, cell->mapToGlobal(at), button, type == QEvent::MouseMove ? Qt::LeftButton : button,
                      Qt::NoModifier);
    QApplication::sendEvent(cell, &event);
}

// The drag seam: records the drags started and drops them at a point of a grid.
struct Tmpl22gridDrags {
    int started = 0;
    QString mimeText;
    Tmpl22DialogGrid *target = nullptr;
    QPoint at;
    bool taken = false;

    Tmpl22gridDrags()
    {
        Tmpl22DialogGridLabel::setDragRunnerForTest([this](Tmpl22DialogGridLabel *cell, QMimeData *mime) {
            ++started;
            mimeText = mime->text();
            taken = target && target->dropCard(cell, at);
            return taken ? Qt::MoveAction : Qt::IgnoreAction;
        });
    }
    ~Tmpl22gridDrags() { Tmpl22DialogGridLabel::setDragRunnerForTest(nullptr); }

    void drag(Tmpl22DialogGridLabel *cell, Tmpl22DialogGrid *onto, const QPoint &point)
    {
        target = onto;
        at = point;
        tmpl22gridMouse(cell, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(4, 4));
        tmpl22gridMouse(cell, QEvent::MouseMove, Qt::LeftButton, QPoint(24, 4));
        tmpl22gridMouse(cell, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(24, 4));
    }
};

} // namespace

class TestTmpl22Grid : public QObject {
    Q_OBJECT

private slots:
    void cellsKeepTheirAspect_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<double>("aspect");
        QTest::addColumn<int>("hAlign");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("first");
        QTest::newRow("command palette") << 4 << 1 << 2.14 << 0 << QSize(300, 100) << QRect(58, 0, 46, 100);
        QTest::newRow("left") << 4 << 1 << 2.14 << -1 << QSize(300, 100) << QRect(0, 0, 46, 100);
        QTest::newRow("right") << 4 << 1 << 2.14 << 1 << QSize(300, 100) << QRect(116, 0, 46, 100);
        QTest::newRow("narrow, tall cards") << 4 << 1 << 2.14 << 0 << QSize(100, 300) << QRect(0, 123, 25, 53);
        QTest::newRow("square grid") << 5 << 4 << 1.0 << 0 << QSize(300, 100) << QRect(87, 0, 25, 25);
        QTest::newRow("square, wide cells") << 5 << 4 << 1.0 << 0 << QSize(100, 300) << QRect(0, 110, 20, 20);
    }

    void cellsKeepTheirAspect()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(double, aspect);
        QFETCH(int, hAlign);
        QFETCH(QSize, size);
        QFETCH(QRect, first);
        Tmpl22DialogGrid grid(columns, rows);
        grid.setCellAspect(aspect);
        grid.setCellAlignment(qint8(hAlign), 0);
        grid.show();
        grid.resize(size);
        QCOMPARE(grid.cellRect(0, 0), first);
        QCOMPARE(grid.cellRect(columns - 1, rows - 1),
                 first.translated((columns - 1) * first.width(), (rows - 1) * first.height()));
        QCOMPARE(grid.cellAt(columns, 0), nullptr);
        QCOMPARE(grid.cellAt(0, -1), nullptr);
    }

    void barGrowsWithItsColumns()
    {
        Tmpl22DialogGrid bar(1, 1);
        bar.setCellAspect(2.14);
        bar.resize(10, 100);
        QCOMPARE(bar.contentSize().width(), 46);
        bar.setGrowWidth(true);
        QCOMPARE(bar.minimumWidth(), 46);
        bar.setColumnCount(3);
        QCOMPARE(bar.minimumWidth(), 140);
        QCOMPARE(bar.lastCell(), bar.cellAt(2, 0));
    }

    void paletteFillsAndCompacts()
    {
        Tmpl22DialogGrid palette(4, 1);
        palette.resize(200, 200);
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
        for (const QColor &colour : colours)
            palette.fillFirstEmpty(tmpl22gridPicture(colour), QStringLiteral("path"), true);
        QCOMPARE(palette.rowCount(), 2);
        QVERIFY(!palette.cellAt(0, 1)->isHidden());
        QVERIFY(palette.cellAt(1, 1)->isHidden());
        QVERIFY(palette.cellAt(0, 1)->isPalette());
        // The fifth card off: the second row goes.
        palette.emptyCell(0, 1);
        palette.compact(true);
        QCOMPARE(palette.rowCount(), 1);
        // The second of four off: the other three move forward in order.
        Tmpl22DialogGridLabel *third = palette.cellAt(2, 0);
        palette.emptyCell(1, 0);
        palette.compact(true);
        QCOMPARE(palette.rowCount(), 1);
        QCOMPARE(palette.cellAt(1, 0), third);
        QVERIFY(palette.cellAt(2, 0)->isFilled());
        QVERIFY(!palette.cellAt(3, 0)->isFilled());
        for (int c = 0; c < 3; ++c)
            palette.emptyCell(c, 0);
        palette.compact(true);
        QCOMPARE(palette.rowCount(), 0);
        QCOMPARE(palette.lastCell(), nullptr);
    }

    void clickOrDrag_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("drag");
        QTest::newRow("5 px right") << QPoint(15, 10) << false;
        QTest::newRow("5 px up") << QPoint(10, 5) << false;
        QTest::newRow("6 px right") << QPoint(16, 10) << true;
        QTest::newRow("6 px down") << QPoint(10, 16) << true;
    }

    void clickOrDrag()
    {
        QFETCH(QPoint, to);
        QFETCH(bool, drag);
        Tmpl22gridDrags drags;
        Tmpl22DialogGrid grid(2, 1);
        grid.resize(100, 50);
        Tmpl22DialogGridLabel *cell = grid.fillFirstEmpty(tmpl22gridPicture(Qt::red), QStringLiteral("path"), false);
        QSignalSpy clicks(&grid, &Tmpl22DialogGrid::item_clicked);
        tmpl22gridMouse(cell, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 10));
        tmpl22gridMouse(cell, QEvent::MouseMove, Qt::LeftButton, to);
        tmpl22gridMouse(cell, QEvent::MouseButtonRelease, Qt::LeftButton, to);
        QCOMPARE(drags.started, drag ? 1 : 0);
        QCOMPARE(clicks.count(), drag ? 0 : 1);
        if (drag)
            QCOMPARE(drags.mimeText, QStringLiteral("tmpl22label"));
        else
            QCOMPARE(clicks.at(0).at(0).value<Tmpl22DialogGridLabel *>(), cell);
        // An ignored drag leaves the card where it was.
        QVERIFY(cell->isFilled());
        // An empty card is neither clicked nor dragged.
        Tmpl22DialogGridLabel *empty = grid.cellAt(1, 0);
        tmpl22gridMouse(empty, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(10, 10));
        tmpl22gridMouse(empty, QEvent::MouseMove, Qt::LeftButton, QPoint(30, 10));
        tmpl22gridMouse(empty, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(30, 10));
        QCOMPARE(drags.started, drag ? 1 : 0);
        QCOMPARE(clicks.count(), drag ? 0 : 1);
    }

    void dropRules()
    {
        Tmpl22gridDrags drags;
        Tmpl22DialogGrid field(3, 1);
        field.addAcceptedKind(QStringLiteral("path"));
        field.addAcceptedKind(QStringLiteral("player"));
        field.resize(300, 200); // cells 100 x 100 from y = 50: a margin above and below
        Tmpl22DialogGrid palette;
        palette.addAcceptedKind(QStringLiteral("path"));
        palette.setColumnCount(2, true);
        palette.setRowCount(1, true);
        palette.resize(200, 100);
        Tmpl22DialogGrid commands(1, 1);
        commands.addAcceptedKind(QStringLiteral("command"));
        commands.resize(100, 100);
        for (Tmpl22DialogGrid *grid : {&field, &palette, &commands})
            grid->show();
        QSignalSpy dropped(&field, &Tmpl22DialogGrid::item_dropped);

        Tmpl22DialogGridLabel *offered = palette.fillFirstEmpty(tmpl22gridPicture(Qt::red), QStringLiteral("path"), true);
        offered->setSrc(QStringLiteral("tree.png"));
        offered->setAltSrc(QStringLiteral("bush.png"));

        // A palette card dropped on the field fills the target and stays.
        drags.drag(offered, &field, field.cellRect(1, 0).center());
        QVERIFY(drags.taken);
        Tmpl22DialogGridLabel *placed = field.cellAt(1, 0);
        QCOMPARE(placed->src(), QStringLiteral("tree.png"));
        QCOMPARE(placed->altSrc(), QStringLiteral("bush.png"));
        QCOMPARE(placed->kind(), QStringLiteral("path"));
        QVERIFY(!placed->isPalette());
        QVERIFY(offered->isFilled());
        QCOMPARE(dropped.count(), 1);

        // Onto itself, onto the margin and onto a box of other kinds: nothing changes.
        drags.drag(placed, &field, field.cellRect(1, 0).center());
        QVERIFY(!drags.taken);
        drags.drag(placed, &field, QPoint(150, 10));
        QVERIFY(!drags.taken);
        drags.drag(placed, &commands, commands.cellRect(0, 0).center());
        QVERIFY(!drags.taken);
        QVERIFY(placed->isFilled());
        QVERIFY(!commands.cellAt(0, 0)->isFilled());
        QCOMPARE(dropped.count(), 1);

        // Moved on the field: the old cell empties.
        drags.drag(placed, &field, field.cellRect(2, 0).center());
        QVERIFY(drags.taken);
        QVERIFY(!placed->isFilled());
        QCOMPARE(field.cellAt(2, 0)->src(), QStringLiteral("tree.png"));
        QCOMPARE(dropped.count(), 2);

        // A moved card dropped on its palette disappears; the palette is unchanged.
        drags.drag(field.cellAt(2, 0), &palette, palette.cellRect(1, 0).center());
        QVERIFY(drags.taken);
        QVERIFY(!field.cellAt(2, 0)->isFilled());
        QVERIFY(!palette.cellAt(1, 0)->isFilled());
        QCOMPARE(palette.cellAt(0, 0)->src(), QStringLiteral("tree.png"));
    }

    void rightClickRemoves()
    {
        Tmpl22DialogGrid grid(2, 1);
        grid.resize(100, 50);
        Tmpl22DialogGridLabel *card = grid.fillFirstEmpty(tmpl22gridPicture(Qt::red), QStringLiteral("path"), false);
        card->setSrc(QStringLiteral("a.png"));
        Tmpl22DialogGridLabel *offered = grid.fillFirstEmpty(tmpl22gridPicture(Qt::blue), QStringLiteral("path"), true);
        // An ordinary card goes at once.
        tmpl22gridMouse(card, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
        QVERIFY(!card->isFilled());
        QVERIFY(card->src().isEmpty());
        QVERIFY(card->kind().isEmpty());
        // A palette card asks first: Cancel keeps it, OK removes it.
        for (const QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
            ModalAnswerer answerer([answer](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("Smazat položku?"));
                QCOMPARE(box->informativeText(), QStringLiteral("Opravdu chcete smazat tuto položku?"));
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
                box->button(answer)->click();
            });
            tmpl22gridMouse(offered, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
            QCOMPARE(answerer.answered(), 1);
            QCOMPARE(offered->isFilled(), answer == QMessageBox::Cancel);
        }
        // On an empty card nothing is asked.
        ModalAnswerer none([](QWidget *modal) { modal->close(); }, 300);
        tmpl22gridMouse(offered, QEvent::MouseButtonPress, Qt::RightButton, QPoint(5, 5));
        QCOMPARE(none.answered(), 0);
    }

    void itemListMarksTheChosenCard()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        QVERIFY(QDir().mkpath(document + QStringLiteral("/swf/user_swf/exc0001")));
        zt::Tmpl22Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl22.html"));
        dialog.resize(867, 493);
        dialog.show();
        zt::Ui_Tmpl22Dialog *ui = dialog.form();
        QVERIFY(!ui->btnChangeItem->isEnabled());
        QVERIFY(!ui->btnRemoveItem->isEnabled());
        Tmpl22DialogGridLabel *first = ui->itemList->fillFirstEmpty(tmpl22gridPicture(Qt::red), QStringLiteral("path"), true);
        Tmpl22DialogGridLabel *second = ui->itemList->fillFirstEmpty(tmpl22gridPicture(Qt::blue), QStringLiteral("path"), true);
        const QString normal = QStringLiteral("border: 1px solid black; background: white;");
        const QString marked = QStringLiteral("border: 2px solid red; background: white;");
        QCOMPARE(first->styleSheet(), normal);
        for (Tmpl22DialogGridLabel *cell : {first, second}) {
            tmpl22gridMouse(cell, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
            tmpl22gridMouse(cell, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
        }
        QCOMPARE(first->styleSheet(), normal);
        QCOMPARE(second->styleSheet(), marked);
        QVERIFY(ui->btnChangeItem->isEnabled());
        QVERIFY(ui->btnRemoveItem->isEnabled());
        ui->btnRemoveItem->click();
        QVERIFY(!second->isFilled());
        QCOMPARE(second->styleSheet(), normal);
        QVERIFY(!ui->btnChangeItem->isEnabled());
        QVERIFY(!ui->btnRemoveItem->isEnabled());
        QVERIFY(first->isFilled());
    }
};

QTEST_MAIN(TestTmpl22Grid)
#include "tst_tmpl22grid.moc"
