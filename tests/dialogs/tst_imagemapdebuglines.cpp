// The debug log of the image map editor's background painting at level 2: a
// successful paint writes its sizes, the cut, the scaled size and the three
// image descriptions; a refusal writes its sizes; a cut of one pixel past the
// picture's edge writes no cut line. The level is read once per process, so
// these cases have an executable of their own.

#include "config/debuglog.h"
#include "config/iniconfig.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogbackground.h"
#include "support/testenv.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtTest/QtTest>

using zt::test::TestEnv;

class TestImageMapDebugLines : public QObject {
    Q_OBJECT

    QString m_log;

    QString logText() const
    {
        QFile f(m_log);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The log written while the widget paints the exposed rectangle.
    QString paintAndRead(const QImage *image, const QSize &size, double zoom, const QRect &exposed)
    {
        QFile::remove(m_log);
        zt::resetDebugLogForTest();
        zt::ImageMapDialogBackgroundW widget(image);
        widget.resize(size);
        widget.zoomVal = zoom;
        QPixmap target(size);
        widget.render(&target, exposed.topLeft(), QRegion(exposed));
        return logText();
    }

private slots:
    void initTestCase()
    {
        m_log = TestEnv::freshDir(QStringLiteral("log")) + QStringLiteral("/debug.log");
        TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugImageMap=2\ndebugFile=" + m_log.toUtf8() + "\n");
        zt::resetIniCachesForTest();
        zt::resetDebugLogForTest();
        QCOMPARE(zt::ImageMapDialog::debugImageMapLevel(), 2);
    }

    void cleanupTestCase()
    {
        TestEnv::removeIni();
        zt::resetIniCachesForTest();
        zt::resetDebugLogForTest();
    }

    void paintLines()
    {
        QImage big(4000, 3000, QImage::Format_ARGB32);
        big.fill(Qt::white);
        const QString ok = paintAndRead(&big, QSize(800, 600), 0.5, QRect(100, 100, 200, 100));
        const QString description = QStringLiteral("isNull()=F width()=%1 height()=%2 depth()=32 format()=%3 "
                                                   "valid(width()-1,height()-1)=T");
        const QString expected =
            QStringLiteral("ImageMapDialogBackgroundW::paintEvent() OK  iW=4000 iH=3000 wW=800 wH=600 rX=100 "
                           "rY=100 rW=200 rH=100\n"
                           "cX=500 cY=500 cW=1000 cH=500 sW=100 sH=50 zoomVal=0.5\n"
                           "paintImage: ")
            + description.arg(4000).arg(3000).arg(5) + QStringLiteral("\nimgCopy: ")
            + description.arg(1000).arg(500).arg(5)
            // Smooth scaling hands back premultiplied pixels.
            + QStringLiteral("\nimgScaled: ") + description.arg(100).arg(50).arg(6);
        QVERIFY2(ok.contains(expected), qPrintable(ok));

        // Rounded one pixel past the picture: cut without a cut line.
        QImage small(10, 10, QImage::Format_ARGB32);
        small.fill(Qt::white);
        const QString edge = paintAndRead(&small, QSize(4, 4), 1.0, QRect(1, 1, 3, 3));
        QVERIFY2(edge.contains(QStringLiteral("paintEvent() OK  iW=10 iH=10 wW=4 wH=4 rX=1 rY=1 rW=3 rH=3\n"
                                              "cX=3 cY=3 cW=7 cH=7 sW=3 sH=3 zoomVal=1\n")),
                 qPrintable(edge));
        QVERIFY2(!edge.contains(QStringLiteral("maxW")) && !edge.contains(QStringLiteral("maxH")), qPrintable(edge));

        // No picture: the refusal's sizes alone.
        const QImage none;
        const QString refused = paintAndRead(&none, QSize(4, 4), 1.0, QRect(0, 0, 4, 4));
        QVERIFY2(refused.contains(QStringLiteral("ImageMapDialogBackgroundW::paintEvent() iW=0 iH=0 wW=4 wH=4 "
                                                 "rX=0 rY=0 rW=4 rH=4")),
                 qPrintable(refused));
        QVERIFY2(!refused.contains(QStringLiteral("cX=")), qPrintable(refused));
    }
};

ZT_TEST_MAIN(TestImageMapDebugLines)
#include "tst_imagemapdebuglines.moc"
