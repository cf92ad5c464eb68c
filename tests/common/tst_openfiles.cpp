// Showing files and addresses outside the page: the browser window on proper file
// URLs, the local browser program, the desktop's handler only for safe addresses
// (others ask first), and the media file check.

#include "support/testenv.h"

#include "common/dialogs/customwindow.h"
#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "common/webviews/browser.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/dialogs/modaldialogs.h"
#include "common/webviews/openfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkRequest>
#include <QPointer>
#include <QProcess>
#include <QWebView>

using zt::Browser;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The browser windows reach no network in these tests; local files load.
class ClosedAccess : public zt::BrowserNetworkAccess {
public:
    using BrowserNetworkAccess::BrowserNetworkAccess;

protected:
    // Requests for local files go on to the base class. For others the address is replaced by an
    // empty one and the base class is passed over, so the caller still gets a reply object to work
    // with, but one that cannot reach a server.
    QNetworkReply *createAllowedRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        if (request.url().isLocalFile())
            return BrowserNetworkAccess::createAllowedRequest(op, request, data);
        return QNetworkAccessManager::createRequest(op, QNetworkRequest(QUrl()), nullptr);
    }
};

// Finds browsers that are top-level windows themselves and those held as the content of a
// CustomWindow. The second branch is needed in tablet mode, where the frame is the top-level
// window and the browser would otherwise be missed.
QList<Browser *> openBrowsers()
{
    QList<Browser *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *b = qobject_cast<Browser *>(w))
            found.append(b);
        else if (auto *frame = qobject_cast<CustomWindow *>(w))
            if (auto *b = qobject_cast<Browser *>(frame->content()))
                found.append(b);
    }
    return found;
}

// Closes every window; those that delete themselves on close are gone afterwards
// (a frame closes through its content, on later passes of the event loop).
void closeAllWindows()
{
    // The list is a copy taken before the first close, so windows that close or appear meanwhile
    // do not disturb the loop.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->close();
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::processEvents();
        // Outside a running event loop, processEvents leaves deleteLater requests pending, so they
        // are delivered by hand. Without this, windows that delete themselves on close would still
        // be found by the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Takes the first line edit found inside the browser as its address field. Neither the browser nor
// the line edit is checked for null, so callers pass a browser they have already found.
QString addressOf(Browser *browser)
{
    return browser->findChild<QLineEdit *>()->text();
}

// Creates the missing parent folders and replaces an existing file. A failure ends the whole run
// through qFatal, because a QVERIFY in a helper would only return from the helper and let the test
// go on without its file. Empty bytes are fine: zero written equals size zero.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

class TestOpenFiles : public QObject {
    Q_OBJECT

    QList<QUrl> handed; // what went to the desktop's handler

private slots:
    void initTestCase()
    {
        // Both replacements hold for all tests of the class. The handler records the address and
        // returns true, as if the desktop had accepted it, so the tests can check both the return
        // value of the opening functions and what was handed over.
        Browser::setNetworkAccessFactoryForTest([](QObject *parent) { return new ClosedAccess(parent); });
        zt::setSystemUrlHandlerForTest([this](const QUrl &url) {
            handed.append(url);
            return true;
        });
    }
    void cleanupTestCase()
    {
        // The handler captures this test object, so it must be taken out before the object goes
        // away.
        zt::setSystemUrlHandlerForTest({});
        Browser::setNetworkAccessFactoryForTest({});
    }
    void init()
    {
        handed.clear();
        TestEnv::clearSettings();
        zt::prefs().load();
        // Removes the browser program that configuredBrowserProgramGetsTheAddress writes. If it
        // were left behind, file addresses in another test would go to it instead of the desktop's
        // handler.
        QDir(zt::programFolder() + QStringLiteral("/utils")).removeRecursively();
    }
    // Runs after a failed test too, so windows left open by an early return do not add to the next
    // test's count of browsers.
    void cleanup() { closeAllWindows(); }

    void localFileUrls_data();
    void localFileUrls();
    void fileShownInNonModalBrowser();
    void documentFilesOnlyFromItsMedia_data();
    void documentFilesOnlyFromItsMedia();
    void tabletModeFramesTheBrowserMaximised();
    void modalBrowserRunsOnTheWindowStack();
    void safeAddressesGoStraightToTheDesktop_data();
    void safeAddressesGoStraightToTheDesktop();
    void otherAddressesAskFirst_data();
    void otherAddressesAskFirst();
    void fileAddressesWithoutBrowserProgramGoToTheDesktop();
    void configuredBrowserProgramGetsTheAddress();
    void mediaFileCheck();
};

void TestOpenFiles::localFileUrls_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "/a/b.html" << "file:///a/b.html";
    QTest::newRow("backslashes") << "\\a\\b.html" << "file:///a/b.html";
    // A drive letter has no leading slash of its own, so one is added: C:\a\b.html becomes
    // /C:/a/b.html after the empty host.
    QTest::newRow("drive letter") << "C:\\a\\b.html" << "file:///C:/a/b.html";
    // An unescaped # would start the fragment and an unescaped ? the query, cutting the file name
    // short. They must come out as %23 and %3F, and letters outside ASCII as their UTF-8 bytes, so
    // č is %C4%8D.
    QTest::newRow("hash and blank in the name") << "/a/cvičení #1.html" << "file:///a/cvi%C4%8Den%C3%AD %231.html";
    QTest::newRow("question mark in the name") << "/a/proč?.html" << "file:///a/pro%C4%8D%3F.html";
}

void TestOpenFiles::localFileUrls()
{
    QFETCH(QString, path);
    QFETCH(QString, url);
    const QUrl made = zt::localFileUrl(path);
    // The encoded form writes a blank as %20 while the table spells it as a blank, so only that
    // escape is turned back before comparing.
    QCOMPARE(QString::fromUtf8(made.toEncoded()).replace(QStringLiteral("%20"), QStringLiteral(" ")), url);
    // The way back is checked for paths without a drive letter. The URL keeps forward slashes
    // only, so \a\b.html returns as /a/b.html.
    if (!path.startsWith(QLatin1Char('C')))
        QCOMPARE(made.toLocalFile(), QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void TestOpenFiles::fileShownInNonModalBrowser()
{
    // The second argument asks for a maximised window; both values are tried in this test. Only
    // the address and the window are checked, so the page itself is not created.
    zt::showFileInBrowser(QStringLiteral("\\a\\b.html"), false);
    QList<Browser *> browsers = openBrowsers();
    QCOMPARE(browsers.size(), 1);
    Browser *browser = browsers.first();
    QCOMPARE(addressOf(browser), QStringLiteral("file:///a/b.html"));
    QVERIFY(browser->isVisible());
    QVERIFY(!browser->isModal());
    QVERIFY(!browser->isMaximized());
    QVERIFY(browser->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(browser->testAttribute(Qt::WA_DeleteOnClose));
    // Escape ends the dialog without closing it; the window goes all the same.
    QPointer<Browser> watched(browser);
    QTest::keyClick(browser, Qt::Key_Escape);
    // No event loop runs here, so the pending deletion is delivered by hand; the QPointer turns
    // null once the browser is really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());

    zt::showFileInBrowser(QStringLiteral("/a/c.html"), true);
    browsers = openBrowsers();
    QCOMPARE(browsers.size(), 1);
    QCOMPARE(addressOf(browsers.first()), QStringLiteral("file:///a/c.html"));
    // The state is a set of flags, so the maximised bit is tested by itself rather than by
    // comparing the whole value.
    QVERIFY(browsers.first()->windowState() & Qt::WindowMaximized);
    QVERIFY(handed.isEmpty());
}

void TestOpenFiles::documentFilesOnlyFromItsMedia_data()
{
    // DOC and ELSEWHERE stand for folders that the test creates later; their real paths are put in
    // just before the call.
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("shown");
    QTest::newRow("page of the media") << "DOC/swf/page.html" << true;
    QTest::newRow("page at the top of the folder") << "DOC/top.html" << false;
    QTest::newRow("the document's database") << "DOC/lekce.zt" << false;
    QTest::newRow("link in the media leading to the top") << "DOC/swf/link.html" << false;
    // The link up leads back to the document folder, so DOC/swf/up/top.html is really
    // DOC/top.html. Its spelling lies below swf, but its real place does not, and it must be
    // refused like the direct path.
    QTest::newRow("through a linked folder") << "DOC/swf/up/top.html" << false;
    // A pipe has no stored content, and opening one to read can block until somebody writes to it,
    // so it is refused even though it lies in the media folder.
    QTest::newRow("a pipe in the media") << "DOC/swf/pipe.html" << false;
    QTest::newRow("a file of no open document") << "ELSEWHERE/page.html" << true;
}

// A file that lies in the open document's folder is shown only when a page of
// the document may read it, judged where it really lies.
void TestOpenFiles::documentFilesOnlyFromItsMedia()
{
    QFETCH(QString, file);
    QFETCH(bool, shown);
    const QString doc = TestEnv::freshDir(QStringLiteral("openfiles-doc"));
    const QString elsewhere = TestEnv::freshDir(QStringLiteral("openfiles-elsewhere"));
    writeFile(doc + QStringLiteral("/swf/page.html"), "<p>page</p>");
    writeFile(doc + QStringLiteral("/top.html"), "<p>top</p>");
    writeFile(doc + QStringLiteral("/lekce.zt"), "db");
    writeFile(elsewhere + QStringLiteral("/page.html"), "<p>elsewhere</p>");
    QVERIFY(QFile::link(doc + QStringLiteral("/top.html"), doc + QStringLiteral("/swf/link.html")));
    QVERIFY(QFile::link(doc, doc + QStringLiteral("/swf/up")));
    // Qt has no call for making a pipe, so the system's mkfifo is run; exit code 0 confirms that
    // the pipe exists before the check relies on it.
    QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {doc + QStringLiteral("/swf/pipe.html")}), 0);
    file.replace(QLatin1String("ELSEWHERE"), elsewhere);
    file.replace(QLatin1String("DOC"), doc);
    zt::setCurrentDocumentDir(doc, 0);
    const bool result = zt::showMediaFileInBrowser(file);
    // The document folder is shared state, so it is reset before the comparisons: a failing
    // QCOMPARE returns at once and would leave the folder set for the tests that follow.
    zt::setCurrentDocumentDir(QString(), 0);
    QCOMPARE(result, shown);
    QCOMPARE(openBrowsers().size(), shown ? 1 : 0);
}

void TestOpenFiles::tabletModeFramesTheBrowserMaximised()
{
    zt::prefs().setFlag(zt::PrefTabletOpt, true);
    zt::showFileInBrowser(QStringLiteral("/a/b.html"), false);
    // In tablet mode the top-level window is a CustomWindow with the browser as its content, so
    // the frame is looked up first and the browser reached through it.
    CustomWindow *frame = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<CustomWindow *>(w))
            frame = f;
    QVERIFY(frame);
    QVERIFY(qobject_cast<Browser *>(frame->content()));
    QVERIFY(frame->windowState() & Qt::WindowMaximized);
    // Staying on top and deletion on close are now expected of the frame, where the plain browser
    // carries them itself outside tablet mode.
    QVERIFY(frame->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(frame->testAttribute(Qt::WA_DeleteOnClose));
    zt::prefs().setFlag(zt::PrefTabletOpt, false);

    // Closing the frame takes the browser with it.
    QPointer<CustomWindow> watched(frame);
    // The frame is deleted in here, so afterwards only the guarded pointer may be looked at, not
    // frame.
    closeAllWindows();
    QVERIFY(watched.isNull());
    QVERIFY(openBrowsers().isEmpty());
}

void TestOpenFiles::modalBrowserRunsOnTheWindowStack()
{
    bool wasOnStack = false;
    bool wasMaximized = false;
    QString address;
    // execBrowser returns only after its window has closed, so the window must be examined from
    // this callback while it is open. The results go into locals declared before the answerer,
    // which therefore outlive it. Closing the window is what lets execBrowser return; it is done
    // even if the window is not a browser, so that a wrong window fails the checks instead of
    // hanging the test.
    ModalAnswerer answerer([&](QWidget *modal) {
        auto *browser = qobject_cast<Browser *>(modal);
        wasOnStack = browser && zt::OpenWindowStack.size() == 1 && zt::OpenWindowStack.last() == browser;
        wasMaximized = browser && (browser->windowState() & Qt::WindowMaximized);
        address = browser ? addressOf(browser) : QString();
        modal->close();
    });
    const QString page = TestEnv::freshDir(QStringLiteral("preview")) + QStringLiteral("/náhled.html");
    writeFile(page, "<p>náhled</p>");
    const QUrl url = QUrl::fromLocalFile(page);
    zt::execBrowser(url, nullptr);
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(wasOnStack);
    QVERIFY(wasMaximized);
    QCOMPARE(address, url.toString());
    // The stack held exactly the browser while it was open and must be empty again once the call
    // returns.
    QVERIFY(zt::OpenWindowStack.isEmpty());
    QVERIFY(openBrowsers().isEmpty());
}

void TestOpenFiles::safeAddressesGoStraightToTheDesktop_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("https") << "https://example.org/stranka?x=1";
    QTest::newRow("http") << "http://example.org/";
    QTest::newRow("mail") << "mailto:ucitel@skola.cz";
}

void TestOpenFiles::safeAddressesGoStraightToTheDesktop()
{
    QFETCH(QString, url);
    // No question is expected. If one came up, it would be answered No and counted, so the test
    // would fail rather than wait for a user.
    ModalAnswerer answerer(zt::test::clickButton(QMessageBox::No), 500);
    QVERIFY(zt::openUrl(url));
    QCOMPARE(handed, QList<QUrl>{QUrl(url)});
    QCOMPARE(answerer.answered(), 0);
    QVERIFY(openBrowsers().isEmpty());

    // Local documents and media the same way.
    const QString dir = TestEnv::freshDir(QStringLiteral("safe"));
    handed.clear();
    // The upper-case suffix in klip.MP4 shows that letter case does not matter. Each file holds
    // just "x", so acceptance cannot depend on real PDF or media content.
    for (const QString name : {QStringLiteral("učebnice.pdf"), QStringLiteral("klip.MP4"), QStringLiteral("zvuk.mp3")}) {
        writeFile(dir + QLatin1Char('/') + name, "x");
        QVERIFY(zt::openWithSystemHandler(QUrl::fromLocalFile(dir + QLatin1Char('/') + name)));
    }
    // The list was cleared after the web address, so three entries mean one for each file.
    QCOMPARE(handed.size(), 3);
    QCOMPARE(answerer.answered(), 0);
}

void TestOpenFiles::otherAddressesAskFirst_data()
{
    QTest::addColumn<QString>("target"); // an address, or a file name below the case folder
    QTest::addColumn<bool>("isFile");
    QTest::newRow("ftp") << "ftp://example.org/soubor" << false;
    QTest::newRow("network share") << "smb://server/sdilene" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("own scheme") << "zt3://otevri" << false;
    QTest::newRow("shell script") << "spust.sh" << true;
    QTest::newRow("desktop entry") << "program.desktop" << true;
    QTest::newRow("no suffix") << "program" << true;
    // A local web page belongs to the asking group, unlike the PDF and media files that open at
    // once.
    QTest::newRow("web page") << "stranka.html" << true;
    QTest::newRow("folder") << "slozka" << true;
}

void TestOpenFiles::otherAddressesAskFirst()
{
    QFETCH(QString, target);
    QFETCH(bool, isFile);
    // For the file rows this is only a relative address at first; it is replaced below by the full
    // file address.
    QUrl url(target);
    if (isFile) {
        const QString dir = TestEnv::freshDir(QStringLiteral("ask"));
        const QString path = dir + QLatin1Char('/') + target;
        if (target == QLatin1String("slozka"))
            QDir().mkpath(path);
        else
            writeFile(path, "#!/bin/sh\n");
        url = QUrl::fromLocalFile(path);
    }
    {
        // Each answerer lives in its own block, so it is gone before the next one starts and each
        // count begins at zero. Answering No must give false and hand nothing over.
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::No));
        QVERIFY(!zt::openWithSystemHandler(url));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Otevřít odkaz")});
        QVERIFY(handed.isEmpty());
    }
    {
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Yes));
        QVERIFY(zt::openWithSystemHandler(url));
        QCOMPARE(answerer.answered(), 1);
        // The refused call added nothing, so the list holds exactly the one address accepted with
        // Yes, unchanged.
        QCOMPARE(handed, QList<QUrl>{url});
    }
    if (!isFile) {
        // A link of a document goes the same way.
        handed.clear();
        // The same address was accepted with Yes just before, yet the question comes again: an
        // earlier answer is not carried over to the next call.
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::No));
        QVERIFY(!zt::openUrl(target));
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(handed.isEmpty());
    }
}

void TestOpenFiles::fileAddressesWithoutBrowserProgramGoToTheDesktop()
{
    // Without a browser program below the program folder, a file address goes
    // to the desktop's handler under its rule: a PDF at once, a script only
    // after the question. The program's own window opens for neither.
    const QString dir = TestEnv::freshDir(QStringLiteral("local"));
    writeFile(dir + QStringLiteral("/ucebnice.pdf"), "%PDF");
    writeFile(dir + QStringLiteral("/spust.sh"), "#!/bin/sh\n");
    const QString pdf = QUrl::fromLocalFile(dir + QStringLiteral("/ucebnice.pdf")).toString();
    const QString script = QUrl::fromLocalFile(dir + QStringLiteral("/spust.sh")).toString();
    // init has removed the utils folder, so there is no program to start and the call returns
    // false even for a PDF. openUrl then has to fall back on the desktop's handler.
    QVERIFY(!zt::openInExternalBrowser(pdf));
    {
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::No), 500);
        QVERIFY(zt::openUrl(pdf));
        QCOMPARE(answerer.answered(), 0);
        QCOMPARE(handed, QList<QUrl>{QUrl(pdf)});
    }
    handed.clear();
    {
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::No));
        QVERIFY(!zt::openUrl(script));
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(handed.isEmpty());
    }
    QVERIFY(openBrowsers().isEmpty());
}

void TestOpenFiles::configuredBrowserProgramGetsTheAddress()
{
    const QString program = zt::programFolder() + QStringLiteral("/utils/browser/browser");
    const QString record = TestEnv::freshDir(QStringLiteral("program")) + QStringLiteral("/arguments");
    writeFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.toUtf8() + "'\n");
    // The file is written without the right to execute, so the owner's right is added to those it
    // has; otherwise the program could not be started.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeUser);

    const QString url = QStringLiteral("file:///C:/x y.pdf");
    QVERIFY(zt::openUrl(url));
    // The program runs as a separate process, so its output is waited for. The shell creates the
    // record empty before it prints anything, which is why the size is tested and not mere
    // existence.
    QTRY_VERIFY(QFileInfo(record).size() > 0);
    QFile f(record);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), url + QLatin1Char('\n'));
    QVERIFY(handed.isEmpty());
    QVERIFY(openBrowsers().isEmpty());

    // Other addresses never go to the browser program.
    QFile::remove(record);
    QVERIFY(zt::openUrl(QStringLiteral("https://example.org/")));
    QCOMPARE(handed.size(), 1);
    // An event that must not happen cannot be waited for, so a program started by mistake gets 200
    // ms to write its record before the check.
    QTest::qWait(200);
    QVERIFY(!QFile::exists(record));
}

void TestOpenFiles::mediaFileCheck()
{
    const QString dir = TestEnv::freshDir(QStringLiteral("media"));
    writeFile(dir + QStringLiteral("/prazdny.mp3"), QByteArray());
    // The result is 3 for a missing file and for a folder, and 0 for an ordinary file, even one
    // without a single byte.
    QCOMPARE(zt::checkMediaFile(dir + QStringLiteral("/chybi.mp3")), 3);
    QCOMPARE(zt::checkMediaFile(dir + QStringLiteral("/prazdny.mp3")), 0);
    QCOMPARE(zt::checkMediaFile(dir), 3);

    QVERIFY(!zt::showMediaFileInBrowser(dir + QStringLiteral("/chybi.mp3")));
    QVERIFY(openBrowsers().isEmpty());
    // An empty file passes the check and is shown, while the missing one above opened no window.
    // This call takes no size argument; the window comes up maximised.
    QVERIFY(zt::showMediaFileInBrowser(dir + QStringLiteral("/prazdny.mp3")));
    const QList<Browser *> browsers = openBrowsers();
    QCOMPARE(browsers.size(), 1);
    QCOMPARE(addressOf(browsers.first()), QUrl::fromLocalFile(dir + QStringLiteral("/prazdny.mp3")).toString());
    QVERIFY(browsers.first()->windowState() & Qt::WindowMaximized);
}

ZT_TEST_MAIN(TestOpenFiles)
#include "tst_openfiles.moc"
