// The image map editor's paint diagnostics: with the debug log on and zt.ini
// "debugImageMap" above 0, building the window writes the background picture,
// the map size and the background item's place and size to the log. The level
// is read once per process, so this test has a process of its own.

#include "config/debuglog.h"
#include "config/prefs.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QtTest/QtTest>

using zt::test::TestEnv;

class TestImageMapDebugLog : public QObject {
    Q_OBJECT

private slots:
    void constructionLines()
    {
        TestEnv::clearSettings();
        const QString folder = TestEnv::freshDir(QStringLiteral("imagemapdebug"));
        const QString log = folder + QStringLiteral("/debug.txt");
        TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugImageMap=2\ndebugFile=" + log.toUtf8() + "\n");
        zt::resetDebugLogForTest();
        zt::prefs().load();
        zt::ScrivoFile doc(folder + QStringLiteral("/a.zt"), zt::DocumentRecord());
        zt::setCurrentDocument(&doc);
        QImage picture(40, 30, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        {
            QList<zt::Region> regions;
            zt::ImageMapDialog d(1, 1, QString(), &regions, QString(), picture, 40, 30, QTransform(), 40, 30,
                                 QString());
            QCOMPARE(d.debugImageMapLevel(), 2);
        }
        zt::setCurrentDocument(nullptr);
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QStringList expected{
            QStringLiteral("ImageMapDialog::constructorCommon() bgImg: isNull()=F width()=40 height()=30 depth()=32 "
                           "format()=5 valid(width()-1,height()-1)=T"),
            QStringLiteral("b.fullSizePixmap: isNull()=F width()=40 height()=30"),
            QStringLiteral("pmW=40 pmH=30 b.originalW=40 b.originalH=30 b.usingItemsRegion()=F"),
            QStringLiteral("bgImgItem->pos()=(0,0) bgImgItem->size()=(40,30)"),
        };
        for (const QString &line : expected)
            QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral("\nnot in\n") + text));
    }
};

ZT_TEST_MAIN(TestImageMapDebugLog)
#include "tst_imagemapdebuglog.moc"
