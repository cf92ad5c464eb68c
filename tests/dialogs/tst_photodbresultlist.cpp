// The folder check boxes of the photo database search flow in lines inside
// their scroll area: a line is as wide as the area, less its vertical scroll
// bar only when the lines need it; a box wider than the area gets a line of
// its own and widens the lines. Laid out again with the bar already showing,
// the lines keep the same width.

#include "dialogs/photodb/resultlist.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace zt;

namespace {

// A child of a fixed size hint, as a folder check box is.
class PhotodbresultlistBox : public QWidget {
public:
    PhotodbresultlistBox(int width, QWidget *parent) : QWidget(parent), m_width(width) {}
    QSize sizeHint() const override { return QSize(m_width, 20); }

private:
    int m_width;
};

} // namespace

class TestPhotodbResultList : public QObject {
    Q_OBJECT

    struct Area {
        QScrollArea area;
        PhotodbSearchDialogPosW *folders;
        QList<QWidget *> boxes;
        explicit Area(const QList<int> &widths)
        {
            area.setFrameShape(QFrame::NoFrame);
            area.setWidgetResizable(true);
            area.resize(300, 60);
            folders = new PhotodbSearchDialogPosW(&area);
            for (int width : widths)
                boxes << new PhotodbresultlistBox(width, folders);
            area.setWidget(folders);
            area.show();
        }
        // The x of every box, line by line.
        QList<QList<int>> lines() const
        {
            QList<QList<int>> result;
            int y = -1;
            for (QWidget *box : boxes) {
                if (box->y() != y) {
                    result << QList<int>();
                    y = box->y();
                }
                result.last() << box->x();
            }
            return result;
        }
    };

private slots:
    void linesMakeRoomForTheBarOnlyOnce()
    {
        // Three boxes fill a line once the bar is off the width; twelve boxes
        // need four lines, more than the area shows, so the bar comes.
        QScrollArea probe;
        const int bar = probe.verticalScrollBar()->sizeHint().width();
        const int box = (300 - bar) / 3;
        Area area(QVector<int>(12, box).toList());
        QVERIFY(QTest::qWaitForWindowExposed(&area.area));
        for (int round = 0; round < 2; ++round) {
            // Again with the bar showing, as after a change of the kinds.
            area.folders->relayout();
            QCoreApplication::processEvents();
            QVERIFY(area.area.verticalScrollBar()->isVisible());
            const QList<QList<int>> lines = area.lines();
            QCOMPARE(lines.size(), 4);
            for (const QList<int> &line : lines)
                QCOMPARE(line, (QList<int>{0, box, 2 * box}));
            QCOMPARE(area.folders->sizeHint(), QSize(300 - bar, 80));
        }
    }

    void aWideFolderGetsALineOfItsOwn()
    {
        Area area({50, 400, 50});
        QVERIFY(QTest::qWaitForWindowExposed(&area.area));
        area.folders->relayout();
        QCOMPARE(area.lines(), (QList<QList<int>>{{0}, {0}, {0}}));
        QCOMPARE(area.folders->sizeHint(), QSize(400, 60));
        QCoreApplication::processEvents();
        QVERIFY(area.area.horizontalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(TestPhotodbResultList)
#include "tst_photodbresultlist.moc"
