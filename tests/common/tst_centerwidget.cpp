// The small holders of cell and tab contents: CenterWidget places its one child
// by its mode whenever either changes size, and PreviewDockContainer keeps its
// last real size hint while its content is swapped.

#include "common/widgets/centerwidget.h"
#include "common/widgets/previewdockcontainer.h"
#include "support/testenv.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A child with a fixed size hint.
class HintWidget : public QWidget {
public:
    explicit HintWidget(const QSize &hint) : hint(hint) {}
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

} // namespace

class TestCenterWidget : public QObject {
    Q_OBJECT

private slots:
    void placesTheChild_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("holder");
        QTest::addColumn<QRect>("child");
        QTest::newRow("centred") << 0 << QSize(100, 60) << QRect(30, 20, 40, 20);
        QTest::newRow("centred, larger than the holder") << 0 << QSize(30, 10) << QRect(0, 0, 40, 20);
        QTest::newRow("top, full width") << 2 << QSize(100, 60) << QRect(0, 0, 100, 20);
        QTest::newRow("top, cut to the holder") << 2 << QSize(100, 12) << QRect(0, 0, 100, 12);
        QTest::newRow("middle, full width") << 1 << QSize(100, 60) << QRect(0, 20, 100, 20);
        QTest::newRow("other modes as 1") << 7 << QSize(100, 61) << QRect(0, 20, 100, 20);
    }

    void placesTheChild()
    {
        QFETCH(int, mode);
        QFETCH(QSize, holder);
        QFETCH(QRect, child);
        auto *inner = new HintWidget(QSize(40, 20));
        inner->resize(40, 20);
        zt::CenterWidget widget(inner, mode);
        QCOMPARE(widget.widget(), inner);
        QCOMPARE(inner->parentWidget(), &widget);
        widget.resize(holder);
        widget.show();
        QCOMPARE(inner->geometry(), child);
    }

    void followsTheChildsResizeAndOwnsIt()
    {
        auto *inner = new HintWidget(QSize(40, 20));
        QPointer<QWidget> guard(inner);
        {
            zt::CenterWidget widget(inner, 0);
            widget.resize(100, 60);
            widget.show();
            inner->hint = QSize(60, 40);
            inner->resize(60, 40);
            QCOMPARE(inner->pos(), QPoint(20, 10));
            QSignalSpy pressed(&widget, &zt::CenterWidget::mousePressed);
            QSignalSpy released(&widget, &zt::CenterWidget::mouseReleased);
            QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(2, 2));
            QCOMPARE(pressed.count(), 1);
            QCOMPARE(released.count(), 1);
        }
        QVERIFY(guard.isNull());
    }

    void containerKeepsItsLastRealHint()
    {
        zt::PreviewDockContainer container;
        QCOMPARE(container.sizeHint(), QSize(0, 0));
        auto *layout = new QVBoxLayout(&container);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *content = new HintWidget(QSize(120, 80));
        layout->addWidget(content);
        QCOMPARE(container.sizeHint(), QSize(120, 80));
        delete content;
        layout->activate();
        QCOMPARE(container.sizeHint(), QSize(120, 80));
    }
};

ZT_TEST_MAIN(TestCenterWidget)
#include "tst_centerwidget.moc"
