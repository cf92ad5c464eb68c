// The window's side of the separate document processes that needs no second
// process: documents that cannot be shown start nothing and say why, the
// workbook chosen last is remembered per title ("assocZTFiles"), and the
// commands of a partner window are checked before they act.

#include "support/emptydocument.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include "common/paths/documentpaths.h"
#include "config/scrivosettings.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"
#include "config/currentlogin.h"
#include "mainwindow/handover/closesignal.h"
#include "mainwindow/handover/handoverpayload.h"
#include "mainwindow/handover/handoversegment.h"
#include "mainwindow/handover/mailboxcommands.h"
#include "mainwindow/navigation/strips/pagescroll.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "titles/dialogs/assocztfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QScrollBar>
#include <QMainWindow>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <QtTest/QtTest>

#include <csignal>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Answers the message boxes that come while it lives with Ok, keeping their texts.
struct BoxAnswers {
    QStringList titles;
    QStringList texts;
    QTimer timer;
    BoxAnswers()
    {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible() || box->property("answered").toBool())
                    continue;
                box->setProperty("answered", true);
                titles << box->windowTitle();
                texts << box->text();
                box->done(QMessageBox::Ok);
            }
        });
        timer.start();
    }
};

} // namespace

class TestHandOverWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> window;
    QString m_documents;

    QString makeDocument(const QString &relative, const QString &assoc)
    {
        const QString path = m_documents + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile::remove(path);
        writeEmptyDocument(path, QFileInfo(path).completeBaseName());
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_how"));
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("update documents set assoc_zt_file = ?"));
                query.addBindValue(assoc);
                query.exec();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tst_how"));
        return path;
    }

private slots:
    void initTestCase()
    {
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initHomeAndCacheFolders();
        m_documents = dataDocumentsPath();
        QVERIFY(m_documents.startsWith(QFileInfo(TestEnv::root()).path() + QLatin1Char('/')));
    }

    void init() { window = zt::test::makeWindow(); }
    void cleanup()
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A parent that ends its children sends SIGTERM, which may come while the
    // child is still starting: it is held until the start is done, then the
    // window closes as if its user had closed it.
    void terminateDuringStartIsHeld()
    {
        QWidget child;
        child.show();
        installCloseOnTerminate(&child);
        std::raise(SIGTERM);
        QTest::qWait(300);
        QVERIFY(child.isVisible());
        closeOnTerminateReady();
        QTRY_VERIFY(!child.isVisible());
        // Once started, a signal closes the window at once.
        child.show();
        std::raise(SIGTERM);
        QTRY_VERIFY(!child.isVisible());
    }

    void documentsThatCannotBeShown()
    {
        QVERIFY(!zt::test::panels(window.get()).hasHandOverMemory());
        BoxAnswers answers;
        const QString missing = m_documents + QStringLiteral("nikde/nic.zt");
        zt::test::openDocumentInSeparateProcess(window.get(), missing + QStringLiteral("#12"), 1, QByteArray());
        // Not a database: SQLite would open it, its first read fails.
        const QString damaged = m_documents + QStringLiteral("vadny/vadny.zt");
        QDir().mkpath(QFileInfo(damaged).absolutePath());
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        zt::test::openDocumentInSeparateProcess(window.get(), damaged, 0, QByteArray("k1"));
        QCOMPARE(answers.titles, QStringList({QStringLiteral("Otvírání dokumentu"), QStringLiteral("Otvírání dokumentu")}));
        // The "#12" is a page number and not part of the path.
        QCOMPARE(answers.texts.value(0), QStringLiteral("Dokument %1 neexistuje.").arg(QDir::toNativeSeparators(missing)));
        QVERIFY2(answers.texts.value(1).startsWith(QStringLiteral("Nepodařilo se otevřít databázi.\n")),
                 qPrintable(answers.texts.value(1)));
        QVERIFY(answers.texts.value(1).size() > QStringLiteral("Nepodařilo se otevřít databázi.\n").size());
        QCOMPARE(zt::test::childProcessCount(window.get()), 0);

        // "#x" is no page number: the whole text is the path.
        zt::test::openDocumentInSeparateProcess(window.get(), missing + QStringLiteral("#x"), 0, QByteArray());
        QCOMPARE(answers.texts.value(2),
                 QStringLiteral("Dokument %1 neexistuje.").arg(QDir::toNativeSeparators(missing + QStringLiteral("#x"))));
        QCOMPARE(zt::test::childProcessCount(window.get()), 0);
    }

    void workbookChoiceRemembered()
    {
        RecordingSceneHost host;
        settings()->remove(QStringLiteral("assocZTFiles"));
        const QString other = QDir::current().relativeFilePath(makeDocument(QStringLiteral("jiny/jiny.zt"), QString()));
        QString title = makeDocument(QStringLiteral("ucebnice/ucebnice.zt"),
                                     QStringLiteral("documents/sesit1/s1.zt:documents/sesit2/s2.zt"));
        const QString first = makeDocument(QStringLiteral("sesit1/s1.zt"), QString());
        const QString second = makeDocument(QStringLiteral("sesit2/s2.zt"), QString());
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), title, options));
        const QString own = QDir::current().relativeFilePath(currentDocument()->fileName());
        // The workbook strip shows the first alternative, its first page marked
        // as the workbook's window reported it.
        auto *strip = window->findChild<PageScroll *>(QStringLiteral("assocPageScroll"));
        QVERIFY(strip);
        QCOMPARE(QFileInfo(strip->documentFileName()).canonicalFilePath(), QFileInfo(first).canonicalFilePath());
        const int marked = strip->ownDocument()->pageIdByOrd(1);
        QVERIFY(marked > 0);
        strip->markActPage(marked);

        // The first entry, then a changed choice for the same title. The strip
        // reads its document again only when the choice is another one.
        zt::test::openWorkbook(window.get(), QStringLiteral("documents/sesit1/s1.zt"));
        QCOMPARE(settings()->value(QStringLiteral("assocZTFiles")).toString(),
                 own + QStringLiteral(":documents/sesit1/s1.zt"));
        QCOMPARE(strip->ownDocument()->actPageId(), marked);
        settings()->setValue(QStringLiteral("assocZTFiles"), other + QStringLiteral(":documents/a.zt|") + own
                                                                 + QStringLiteral(":documents/sesit1/s1.zt|x.zt:b"));
        zt::test::openWorkbook(window.get(), QStringLiteral("documents/sesit2/s2.zt"));
        QCOMPARE(settings()->value(QStringLiteral("assocZTFiles")).toString(),
                 other + QStringLiteral(":documents/a.zt|") + own + QStringLiteral(":documents/sesit2/s2.zt|x.zt:b"));
        QCOMPARE(QFileInfo(strip->documentFileName()).canonicalFilePath(), QFileInfo(second).canonicalFilePath());
        QCOMPARE(strip->ownDocument()->actPageId(), -1);
        // A title without an entry is appended.
        settings()->setValue(QStringLiteral("assocZTFiles"), QStringLiteral("x.zt:b"));
        zt::test::openWorkbook(window.get(), QStringLiteral("documents/sesit1/s1.zt"));
        QCOMPARE(settings()->value(QStringLiteral("assocZTFiles")).toString(),
                 QStringLiteral("x.zt:b|") + own + QStringLiteral(":documents/sesit1/s1.zt"));
        QCOMPARE(QFileInfo(strip->documentFileName()).canonicalFilePath(), QFileInfo(first).canonicalFilePath());
        // Every choice was shown as the linked workbook.
        QCOMPARE(host.log.filter(QStringLiteral("openDocumentInSeparateProcess")).size(), 3);
        QVERIFY(host.log.last().endsWith(QStringLiteral("sesit1/s1.zt 1 []")));

        // A workbook request of a partner opens only one of the title's own
        // workbooks; any other path is ignored.
        host.log.clear();
        zt::test::dispatchPartnerCommands(window.get(),
                                          "r" + QByteArray("documents/../../etc/passwd").toBase64() + ";r"
                                              + QByteArray("documents/jiny/jiny.zt").toBase64(),
                                          true);
        QVERIFY(host.log.filter(QStringLiteral("openDocumentInSeparateProcess")).isEmpty());
        zt::test::dispatchPartnerCommands(window.get(), "r" + QByteArray("documents/sesit2/s2.zt").toBase64(), true);
        QCOMPARE(host.log.filter(QStringLiteral("openDocumentInSeparateProcess")).size(), 1);
        QVERIFY(host.log.last().contains(QStringLiteral("sesit2/s2.zt 1")));
        settings()->remove(QStringLiteral("assocZTFiles"));
    }

    // A window started with the key of a segment that its parent filled: it
    // takes the payload and the sign-in, keeps the commands posted behind the
    // payload, and its second switch button asks the parent for another
    // workbook, the last choice only.
    void childWindowAsksForWorkbooks()
    {
        const QStringList workbooks{QStringLiteral("documents/ps1/ps1.zt"), QStringLiteral("documents/ps2/ps2.zt"),
                                    QStringLiteral("documents/ps3/ps3.zt")};
        for (const QString &entry : workbooks)
            makeDocument(entry.mid(10), QString());
        HandOverPayload payload;
        payload.linkedWorkbook = true;
        payload.parentDocumentPath = QStringLiteral("ucebnice/ucebnice.zt");
        payload.workbooks = workbooks.join(QLatin1Char(':'));
        payload.session.login = QStringLiteral("ucitel");
        payload.session.passwd = QStringLiteral("digest");
        payload.session.role = QStringLiteral("teacher");
        payload.login = {QStringLiteral("ucitel"), QStringLiteral("Jana Nováková"), QStringLiteral("enc")};
        payload.withLogin = true;
        const QString key = QStringLiteral("tst_handoverwindow$") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        HandOverSegment parent(key);
        // A page request posted before the child took its payload.
        QVERIFY(parent.createWithPayload(HandOverSegment::header(QByteArray(88, '\0'), QString(), QString()),
                                         payload.sealedBase64() + ";p3"));
        const auto mailboxText = [&parent] {
            char *at = lockHandOverMailbox(&parent);
            const QByteArray text = at ? parent.mailboxText(at) : QByteArray("(no lock)");
            if (at)
                parent.unlock();
            return text;
        };

        // The window of init() goes first: its end drops the program-wide hooks.
        window.reset();
        window = zt::test::makeWindow(key);
        QVERIFY(zt::test::panels(window.get()).hasHandOverMemory());
        QVERIFY(zt::test::openedAsLinkedWorkbook(window.get()));
        QCOMPARE(zt::test::mainTitlePath(window.get()), payload.parentDocumentPath);
        QCOMPARE(zt::test::handOverWorkbooks(window.get()), workbooks);
        QCOMPARE(zt::test::loginSession(window.get()).login, QStringLiteral("ucitel"));
        QCOMPARE(currentUser().name, QStringLiteral("Jana Nováková"));
        QCOMPARE(mailboxText(), QByteArray("p3"));

        // The first page shown answers the pending request and tells the
        // parent its page.
        QString shown = m_documents + QStringLiteral("ps1/ps1.zt");
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), shown, options));
        int row = 0;
        QTimer chooser;
        chooser.setInterval(20);
        connect(&chooser, &QTimer::timeout, [&row] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<AssocZTFiles *>(widget);
                if (!dialog || !dialog->isVisible() || dialog->property("chosen").toBool())
                    continue;
                dialog->setProperty("chosen", true);
                QMetaObject::invokeMethod(dialog, "on_tableView_clicked",
                                          Q_ARG(QModelIndex, dialog->model()->index(2 * row, 0)));
                if (dialog->isVisible())
                    dialog->accept();
            }
        });
        chooser.start();
        const QByteArray announced = mailboxText();
        QVERIFY2(announced.startsWith("<m;g"), announced.constData());
        // The workbook shown here: nothing is asked.
        zt::test::panels(window.get()).slot_switchZTFileBtn2_clicked();
        QCOMPARE(mailboxText(), announced);
        // Two others before the parent read the mailbox: the commands already
        // behind the "<" stay, and only the second request does.
        row = 1;
        zt::test::panels(window.get()).slot_switchZTFileBtn2_clicked();
        QCOMPARE(mailboxText(), announced + ";r" + workbooks.at(1).toUtf8().toBase64());
        row = 2;
        zt::test::panels(window.get()).slot_switchZTFileBtn2_clicked();
        QCOMPARE(mailboxText(), announced + ";r" + workbooks.at(2).toUtf8().toBase64());
        window.reset();
        setCurrentUser(CurrentLogin());
    }

    // A child whose user cancelled its quit tells its parent, which may be
    // waiting for it to end; the parent's "l" then makes it an ordinary
    // window, and the segment goes once both have let go of it.
    void childKeptByItsUserGoesOnAlone()
    {
        HandOverPayload payload;
        payload.parentDocumentPath = QStringLiteral("ucebnice/ucebnice.zt");
        const QString key = QStringLiteral("tst_handoverwindow$") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        auto *parent = new HandOverSegment(key);
        QVERIFY(parent->createWithPayload(HandOverSegment::header(QByteArray(88, '\0'), QString(), QString()),
                                          payload.sealedBase64() + ";g4"));
        const auto mailbox = [parent](const QByteArray *replace) {
            char *at = lockHandOverMailbox(parent);
            const QByteArray text = at ? parent->mailboxText(at) : QByteArray("(no lock)");
            if (at && replace)
                parent->writeMailbox(at, *replace);
            if (at)
                parent->unlock();
            return text;
        };
        window.reset();
        window = zt::test::makeWindow(key);
        QVERIFY(zt::test::panels(window.get()).hasHandOverMemory());
        // The parent's page report still waits; the sign goes behind the
        // child's answer to it.
        zt::test::quitCancelledByUser(window.get());
        const QByteArray sign = mailbox(nullptr);
        QVERIFY2(sign.startsWith('<') && holdsCommand(sign.mid(1), 'k'), sign.constData());

        const QByteArray letGo("l");
        mailbox(&letGo);
        // The poll a child's start sequence starts.
        zt::test::startHandOverTimer(window.get());
        QTRY_VERIFY(!zt::test::panels(window.get()).hasHandOverMemory());
        // The parent lets go last here: the segment goes with it.
        HandOverSegment::release(parent);
        HandOverSegment again(key);
        QVERIFY(!again.attach());
        window.reset();
    }

    // A partner's answer minimises a full-screen window, which leaves full
    // screen first (fitting its page anew); restored, it is full screen
    // again with the view as it was there, and the preview dock keeps its
    // width and gets its own minimum back.
    void fullScreenKeptAcrossMinimise()
    {
        QString title = makeDocument(QStringLiteral("cela/cela.zt"), QString());
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), title, options));
        window->show();
        window->showFullScreen();
        QTRY_VERIFY(window->isFullScreen());
        auto *view = qobject_cast<QGraphicsView *>(zt::test::panels(window.get()).view());
        QVERIFY(view && view->scene());
        const QTransform zoomed = QTransform::fromScale(3.5, 3.5);
        view->setTransform(zoomed);
        const QRectF sceneRect = view->scene()->sceneRect();
        QTRY_VERIFY(view->horizontalScrollBar()->maximum() > 40 && view->verticalScrollBar()->maximum() > 40);
        view->horizontalScrollBar()->setValue(37);
        view->verticalScrollBar()->setValue(41);
        PreviewDock *dock = PreviewDock::instance();
        const QSize dockMinimum = dock ? dock->minimumSize() : QSize();

        zt::test::minimizeOrRestore(window.get(), false);
        QVERIFY(window->isMinimized());
        QVERIFY(!window->isFullScreen());
        // Out of full screen the page was fitted anew.
        QVERIFY(view->transform() != zoomed);

        const int dockWidth = dock ? dock->width() : 0;
        zt::test::minimizeOrRestore(window.get(), true);
        QVERIFY(window->isFullScreen());
        QVERIFY(!window->isMinimized());
        QCOMPARE(view->transform(), zoomed);
        QCOMPARE(view->scene()->sceneRect(), sceneRect);
        QCOMPARE(view->horizontalScrollBar()->value(), 37);
        QCOMPARE(view->verticalScrollBar()->value(), 41);
        if (dock) {
            QCOMPARE(dock->minimumSize(), dockMinimum);
            if (dock->isVisible())
                QCOMPARE(dock->width(), dockWidth);
        }

        // Restoring a window that is not minimised does nothing.
        view->setTransform(QTransform());
        zt::test::minimizeOrRestore(window.get(), true);
        QCOMPARE(view->transform(), QTransform());

        // Minimised from full screen, then back and out of full screen by the
        // user's command: the next restore keeps the window as the user left
        // it, not full screen.
        zt::test::minimizeOrRestore(window.get(), false);
        QVERIFY(window->isMinimized());
        window->showMaximized();
        QTRY_VERIFY(!window->isMinimized());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFullScreen_triggered"));
        QTRY_VERIFY(window->isFullScreen());
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionFullScreen_triggered"));
        QTRY_VERIFY(!window->isFullScreen());
        window->showMinimized();
        QTRY_VERIFY(window->isMinimized());
        zt::test::minimizeOrRestore(window.get(), true);
        QVERIFY(!window->isMinimized());
        QVERIFY(!window->isFullScreen());
    }

    // Ending the children also clears the notes the web service sent for the
    // document.
    void endingChildrenClearsServerNotes()
    {
        QString title = makeDocument(QStringLiteral("poznamky/poznamky.zt"), QString());
        zt::OpenFileOptions options;
        options.quiet = true;
        QVERIFY(zt::test::openFile(window.get(), title, options));
        ScrivoFile *document = currentDocument();
        QVERIFY(document);
        IncomingServerNote note;
        note.id = 7;
        note.titlePath = currentDocumentRelativePath();
        note.pageId = document->actPageId();
        note.kind = QStringLiteral("note");
        note.authorLogin = QStringLiteral("ucitel");
        document->recordTables.merge(0, note.titlePath, {note}, document->actPageId());
        QCOMPARE(document->recordTables.noteCount(), 1);
        zt::test::killChildProcesses(window.get());
        QCOMPARE(document->recordTables.noteCount(), 0);
    }
};

ZT_TEST_MAIN(TestHandOverWindow)
#include "tst_handoverwindow.moc"
