// The tool tip of a page item is its name, a text of the document: a name that
// names a picture of the home folder shows no pixel of it; a plain name is
// shown as it is.

#include "aidfixture.h"

#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QToolTip>

class TestItemToolTips : public QObject {
    Q_OBJECT

    // The tool tip the view shows for the point, and its picture.
    static QString askToolTip(aidfixture::Page &page, const QPointF &scenePos, QImage *picture)
    {
        const QPoint at = page.view->mapFromScene(scenePos);
        QHelpEvent event(QEvent::ToolTip, at, page.view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(page.view->viewport(), &event);
        QLabel *tip = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("QTipLabel") && widget->isVisible())
                tip = qobject_cast<QLabel *>(widget);
        }
        if (picture)
            *picture = tip ? tip->grab().toImage() : QImage();
        return QToolTip::text();
    }

private slots:
    void nameShowsNoOutsidePicture()
    {
        aidfixture::Page page(QStringLiteral("tooltips"));
        const QString secret = zt::test::TestEnv::freshDir(QStringLiteral("home")) + QStringLiteral("/secret.png");
        QImage picture(60, 60, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        QVERIFY(picture.save(secret));

        auto *hostile = new QGraphicsRectItem(100, 100, 200, 100);
        hostile->setToolTip(QStringLiteral("<img src=\"%1\"><img src=\"file://%1\">Obrázek").arg(secret));
        page.scene->addItem(hostile);
        auto *plain = new QGraphicsRectItem(500, 100, 200, 100);
        plain->setToolTip(QStringLiteral("Kapitola & obrázek"));
        page.scene->addItem(plain);

        QImage shown;
        const QString text = askToolTip(page, QPointF(200, 150), &shown);
        QVERIFY2(!text.contains(secret), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Obrázek")), qPrintable(text));
        QVERIFY(!shown.isNull());
        int secretPixels = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                secretPixels += shown.pixelColor(x, y) == QColor(255, 0, 255) ? 1 : 0;
        }
        QCOMPARE(secretPixels, 0);

        QCOMPARE(askToolTip(page, QPointF(600, 150), nullptr), QStringLiteral("Kapitola & obrázek"));
        QToolTip::hideText();
    }
};

ZT_TEST_MAIN(TestItemToolTips)
#include "tst_itemtooltips.moc"
