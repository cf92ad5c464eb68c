// The resource catalogue and its update seen from the local server, a process
// of its own (the staged program started with "-server"): while the update
// moves fetched files into place, their list is already written and the
// server holds its answers back; and when the list the catalogue came from
// goes, the server notices at its next due re-check and this process reloads
// through the shared record in the server's segment, without a due re-check
// of its own.

#include "support/localserverfixture.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/resources/resourcessyncrecord.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "net/resources/playercatalogue.h"
#include "net/resources/resourcesfilesupdate.h"
#include "net/resources/resourcesstate.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

const QString resourcesprocessesPage = QStringLiteral("web/html5/exc/tmpl13/tmpl13.html");
const QString resourcesprocessesExtra = QStringLiteral("web/html5/exc/tmpl13/mark.js");

// The interval the server process re-checks the list files at (instead of the hour).
constexpr int resourcesprocessesRecheckMs = 1500;

void resourcesprocessesWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
}

QByteArray resourcesprocessesRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray resourcesprocessesLine(const QString &path, const QByteArray &bytes)
{
    return path.toUtf8() + ' ' + QByteArray::number(bytes.size()) + ' '
           + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '\n';
}

QByteArray resourcesprocessesBody(const QByteArray &answer)
{
    const int end = answer.indexOf("\r\n\r\n");
    return end < 0 ? QByteArray() : answer.mid(end + 4);
}

} // namespace

class TestResourcesProcesses : public QObject {
    Q_OBJECT

    std::unique_ptr<NginxServer> m_nginx;
    QString m_www;
    QString m_data;
    QString m_home;
    QString m_folder;

    // Fresh data and home roots, and a fresh local server whose segment
    // carries them (the server reads its roots from the segment).
    void freshRootsAndServer(const QString &name)
    {
        dropLocalServerSegment();
        const QString base = TestEnv::freshDir(name);
        QDir().mkpath(base + QStringLiteral("/home"));
        qputenv("ZT_TEST_HOME", QFile::encodeName(base + QStringLiteral("/home")));
        TestEnv::writeIni("[ztcfg]\nhomeEnvVar=ZT_TEST_HOME\ndocumentHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\n");
        initHomeAndCacheFolders();
        setDataRoot(base + QStringLiteral("/data"));
        m_data = dataRoot();
        m_home = homeRoot();
        setResourcesClock(nullptr);
        processResourceState() = ResourcesSyncRecord();
        reloadResourceState(false);
        m_folder = base + QStringLiteral("/docs/Můj titul");
        resourcesprocessesWrite(m_folder + QStringLiteral("/titul.zt"), "SQLite format 3");
        resourcesprocessesWrite(m_folder + QStringLiteral("/images/a.txt"), "0123456789");
        setCurrentDocumentDir(m_folder, 0);
        QVERIFY(!localServerUrl(0, QString(), QStringLiteral("images/a.txt")).isEmpty());
        QVERIFY(localServerSegment() && localServerSegment()->port() != 0);
    }

    // The request the program's own page would send for the address.
    QByteArray requestFor(const QString &kind, const QString &rest) const
    {
        const QUrl url(localServerUrl(0, kind, rest));
        return "GET " + url.path(QUrl::FullyEncoded).toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1:"
               + QByteArray::number(localServerSegment()->port()) + "\r\n" + loopbackServerSecretHeader() + ": "
               + loopbackServerSecret() + "\r\n\r\n";
    }

    // The exercise page as the server process serves it.
    QByteArray serverPage() const
    {
        return resourcesprocessesBody(askLocalServer(
            localServerSegment()->port(), requestFor(QStringLiteral("tmpl13"),
                                                     QStringLiteral("swf/user_swf/exc0001/tmpl13.html"))));
    }

    static QByteArray builtInPage()
    {
        return resourcesprocessesRead(QStringLiteral(":/html5/exc/resources/") + resourcesprocessesPage);
    }

private slots:
    void initTestCase()
    {
        // The server processes inherit the shorter re-check; this process
        // keeps its clock still, so its own re-check never falls due.
        qputenv("ZT_TEST_RESOURCES_RECHECK_MS", QByteArray::number(resourcesprocessesRecheckMs));
        QVERIFY2(useStagedLocalServer(), "the staged program is needed for the local server");
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        installPlayerCatalogue();
        ResourcesFilesUpdate::setPrunePauseMs(50);
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        QVERIFY(!builtInPage().isEmpty());
    }

    void cleanupTestCase()
    {
        ResourcesFilesUpdate::setPlacingObserver(nullptr);
        setResourcesClock(nullptr);
        dropLocalServerSegment();
        m_nginx.reset();
    }

    // Each fetched file is moved into place after the list is written and
    // while the busy flag is set; a request the server got meanwhile is
    // answered only once the files are in place.
    void busyWhileFilesAreMoved()
    {
        freshRootsAndServer(QStringLiteral("busy"));
        const QByteArray page = "<html><head></head><body>PLACED WHILE BUSY</body></html>";
        const QByteArray extra = "var placedWhileBusy = 1;\n";
        resourcesprocessesWrite(m_www + QStringLiteral("/resources/") + resourcesprocessesPage, page);
        resourcesprocessesWrite(m_www + QStringLiteral("/resources/") + resourcesprocessesExtra, extra);
        const QByteArray body =
            resourcesprocessesLine(resourcesprocessesPage, page) + resourcesprocessesLine(resourcesprocessesExtra, extra);
        resourcesprocessesWrite(m_www + QStringLiteral("/resources/resources.files"),
                                "#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n" + body);

        LocalServerSegment *segment = localServerSegment();
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, segment->port());
        QVERIFY(socket.waitForConnected(3000));
        const QByteArray request = requestFor(QString(), QStringLiteral("images/a.txt"));

        struct Placing {
            QString target;
            quint16 busy;
            bool targetThere;
            QByteArray list;
        };
        QList<Placing> placings;
        bool heldWhileBusy = false;
        const QString listPath = m_data + QStringLiteral("/resources/resources.files");
        ResourcesFilesUpdate::setPlacingObserver([&](const QString &target) {
            placings.append({target, segment->isBusy(), QFileInfo::exists(target), resourcesprocessesRead(listPath)});
            if (placings.size() == 1) {
                socket.write(request);
                heldWhileBusy = socket.waitForBytesWritten(3000) && !socket.waitForReadyRead(700);
            }
        });
        {
            ResourcesFilesUpdate update;
            QTRY_VERIFY_WITH_TIMEOUT(update.state() == 0 && update.nextStepInMs() > 1'000'000, 20000);
        }
        ResourcesFilesUpdate::setPlacingObserver(nullptr);

        QCOMPARE(placings.size(), 2);
        const QStringList expected{m_data + QStringLiteral("/resources/") + resourcesprocessesPage,
                                   m_data + QStringLiteral("/resources/") + resourcesprocessesExtra};
        for (const Placing &p : placings) {
            QVERIFY2(expected.contains(p.target), qPrintable(p.target));
            QCOMPARE(p.busy, quint16(1));
            QVERIFY(!p.targetThere);
            // The whole new list is already there.
            QVERIFY2(p.list.endsWith("\n\n#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n" + body), p.list.constData());
        }
        QVERIFY(placings.at(0).target != placings.at(1).target);
        QVERIFY(heldWhileBusy);
        QCOMPARE(segment->isBusy(), quint16(0));
        const QByteArray answer = readUntilClosed(socket);
        QVERIFY2(answer.startsWith("HTTP/1.1 200 "), answer.left(200).constData());
        QCOMPARE(resourcesprocessesBody(answer), QByteArray("0123456789"));
        QCOMPARE(resourcesprocessesRead(expected.at(0)), page);
        QCOMPARE(resourcesprocessesRead(expected.at(1)), extra);
    }

    // The data list in use goes: the server process reloads at its due
    // re-check and serves the built-in page; this process, whose clock stands
    // still, learns it from the segment and reloads too.
    void removedListReloadsBothProcesses()
    {
        freshRootsAndServer(QStringLiteral("reload"));
        const QByteArray page = "<html><head></head><body>LISTED PAGE</body></html>";
        resourcesprocessesWrite(m_data + QStringLiteral("/resources/") + resourcesprocessesPage, page);
        resourcesprocessesWrite(m_data + QStringLiteral("/resources/resources.files"),
                                "\n#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n"
                                    + resourcesprocessesLine(resourcesprocessesPage, page));
        const qint64 still = QDateTime::currentMSecsSinceEpoch();
        setResourcesClock([still] { return still; });
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(2));
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), page);
        QCOMPARE(serverPage(), page);

        QVERIFY(QFile::remove(m_data + QStringLiteral("/resources/resources.files")));
        // Not due here, and the server has not looked yet: nothing to reload.
        QVERIFY(!resourceStateNeedsReload());
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), page);
        // The page file itself stays, so only the re-check can tell.
        QTRY_COMPARE_WITH_TIMEOUT(serverPage(), builtInPage(), 30000);

        QVERIFY(resourceStateNeedsReload());
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), builtInPage());
        QCOMPARE(resourcesState()->stamp.kind, quint16(1));
        QVERIFY(!resourceStateNeedsReload());
    }

    // A listed file replaced in place (as the update moves a newer one over
    // it) is served new by the running server, which had answered the old one
    // from its copy.
    void fileReplacedInPlaceIsServedNew()
    {
        freshRootsAndServer(QStringLiteral("replaced"));
        const QString pagePath = m_data + QStringLiteral("/resources/") + resourcesprocessesPage;
        const QString listPath = m_data + QStringLiteral("/resources/resources.files");
        const QByteArray head = "\n#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n";
        const QByteArray first = "<html><head></head><body>FIRST</body></html>";
        resourcesprocessesWrite(pagePath, first);
        resourcesprocessesWrite(listPath, head + resourcesprocessesLine(resourcesprocessesPage, first));
        reloadResourceState(false);
        QTRY_COMPARE_WITH_TIMEOUT(serverPage(), first, 30000);
        QCOMPARE(serverPage(), first);

        const QByteArray second = "<html><head></head><body>SECOND, LONGER</body></html>";
        resourcesprocessesWrite(pagePath, second);
        resourcesprocessesWrite(listPath, head + resourcesprocessesLine(resourcesprocessesPage, second));
        QTRY_COMPARE_WITH_TIMEOUT(serverPage(), second, 30000);
    }
};

ZT_TEST_MAIN(TestResourcesProcesses)
#include "tst_resourcesprocesses.moc"
