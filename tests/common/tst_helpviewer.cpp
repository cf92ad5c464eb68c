// test-needs: xvfb
// The real help viewer: Qt Assistant starts once on the program's help
// collection, follows the pages sent to it, keeps its copy of the collection
// where the control removes it, and ends with the control.

#include "support/testenv.h"

#include "common/dialogs/helpassistant.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

using zt::test::TestEnv;

namespace {

QImage grabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

// Waits until two grabs half a second apart are equal and returns the last one.
QImage settledScreen()
{
    QImage last = grabScreen();
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(500);
        QImage now = grabScreen();
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

bool showsSomething(const QImage &screen)
{
    const QRgb first = screen.pixel(0, 0);
    for (int y = 0; y < screen.height(); y += 7)
        for (int x = 0; x < screen.width(); x += 7)
            if (screen.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Harbek"));
        QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
        // The collection staged with the program, beside the test's program folder.
        const QString staged = QString::fromLocal8Bit(qgetenv("ZT_STAGE_DIR")) + QStringLiteral("/help/");
        const QString help = TestEnv::root() + QStringLiteral("/help/");
        QVERIFY(QDir().mkpath(help));
        for (const char *name : {"zt.qhc", "zt.qch"}) {
            QVERIFY2(QFile::exists(staged + QLatin1String(name)), name);
            QVERIFY(QFile::copy(staged + QLatin1String(name), help + QLatin1String(name)));
        }
    }

    void assistantShowsPages()
    {
        const QString cached = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME"))
            + QStringLiteral("/assistant/quorvane/zt.qhc");
        qint64 pid = 0;
        {
            zt::HelpAssistant help;
            help.showPage(QStringLiteral("pages/pref.html#net"));
            pid = help.viewerProcessId();
            QVERIFY(pid > 0);
            // The viewer copies the collection into its cache folder.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(cached), 30000);
            QTRY_VERIFY_WITH_TIMEOUT(showsSomething(grabScreen()), 30000);
            const QImage prefPage = settledScreen();

            help.showPage(QStringLiteral("index.html"));
            QCOMPARE(help.viewerProcessId(), pid);
            QTRY_VERIFY_WITH_TIMEOUT(grabScreen() != prefPage, 20000);
            const QImage index = settledScreen();

            help.showPage(QStringLiteral("pages/pref.html#net"));
            QCOMPARE(help.viewerProcessId(), pid);
            QTRY_VERIFY_WITH_TIMEOUT(grabScreen() != index, 20000);
        }
        QVERIFY(::kill(pid_t(pid), 0) == -1 && errno == ESRCH);
    }
};

ZT_TEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
