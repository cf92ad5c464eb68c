// Applying a downloaded title update in the window: the upgraded title is
// saved with the pupil's rows, the end is announced ("Hotovo", or the new
// workbooks), and a refused upgrade shows only its own message and leaves the
// title as it was, the downloaded file gone.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "titles/dialogs/downloadtitleupdate.h"
#include "titles/dialogs/downloadtitleupdateform.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/titleindexhost.h"
#include "platform/elevation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

using zt::test::TestEnv;

namespace {

bool run(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("apply-setup"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("apply-setup"));
    return ok;
}

QStringList rows(const QString &path, const QString &sql)
{
    QStringList found;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("apply-read"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql))
                while (q.next())
                    found << q.value(0).toString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("apply-read"));
    return found;
}

QString item(const QString &page, const QString &author, const QString &sync, int left)
{
    return QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, created_on, "
                          "sync_id) select id, 'rect', %1, 20, 30, 40, 112, '%2', '2020-01-01 10:00:00', '%3' "
                          "from pages where sync_id = '%4'")
        .arg(left)
        .arg(author, sync, page);
}

// Answers the message boxes with the chosen button and records them.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::poll);
        m_timer.start(10);
    }
    QStringList titles;
    QStringList texts;
    // The update question: "later" or closed; whether it offered videos.
    bool later = false;
    bool videoOffered = false;
    QStringList progressTitles;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || widget->property("answered").toBool())
                continue;
            if (auto *question = qobject_cast<zt::DownloadTitleUpdate *>(widget)) {
                question->setProperty("answered", true);
                titles << question->windowTitle();
                videoOffered = question->form()->cbVideo->isVisible();
                if (later) {
                    question->form()->rbLater->setChecked(true);
                    QTimer::singleShot(0, question->form()->butOK, &QPushButton::click);
                } else {
                    QTimer::singleShot(0, question, &QWidget::close);
                }
                continue;
            }
            if (auto *progress = qobject_cast<zt::ModalTitleDownload *>(widget)) {
                // Nothing to fetch from here: recorded and ended.
                progress->setProperty("answered", true);
                progressTitles << progress->windowTitle();
                if (auto *end = progress->findChild<QPushButton *>(QStringLiteral("butEnd")))
                    QTimer::singleShot(0, end, &QPushButton::click);
                continue;
            }
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box)
                continue;
            box->setProperty("answered", true);
            titles << box->windowTitle();
            texts << box->text();
            QAbstractButton *button = box->button(m_answer);
            if (!button)
                button = box->button(QMessageBox::Ok);
            QTimer::singleShot(0, button, &QAbstractButton::click);
        }
    }
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

} // namespace

class TestTitleUpdateApply : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    // The document server: it takes connections and never answers, so that a
    // download in the background runs until it is ended, whatever the
    // machine's network does.
    QTcpServer m_silentServer;
    QString m_root;
    QString m_title;
    QString m_newVersion;
    QString m_download;

    // Version 1 on the data store with a pupil's item; version 2 changes the
    // publisher's item and name.
    void makeTitles(const QStringList &version2Edits)
    {
        m_root = TestEnv::freshDir(QStringLiteral("apply"));
        zt::setDataRoot(m_root);
        QDir().mkpath(m_root + QStringLiteral("/documents/T"));
        QDir().mkpath(m_root + QStringLiteral("/temp"));
        m_title = m_root + QStringLiteral("/documents/T/t.zt");
        m_newVersion = m_root + QStringLiteral("/v2.zt");
        zt::test::writeEmptyDocument(m_title, QStringLiteral("T"), QSize(), 2);
        QVERIFY(run(m_title,
                    {QStringLiteral("update documents set created_by = 'pub', created_on = '2019-01-01 00:00:00', "
                                    "updated_on = '2020-01-01 00:00:00'"),
                     QStringLiteral("update pages set created_by = 'pub', created_on = '2019-06-01 00:00:00', "
                                    "sync_id = 'p' || ord"),
                     item(QStringLiteral("p1"), QStringLiteral("pub"), QStringLiteral("kept"), 10)}));
        QVERIFY(QFile::copy(m_title, m_newVersion));
        QVERIFY(run(m_newVersion, QStringList{QStringLiteral("update documents set updated_on = '2021-01-01 "
                                                             "00:00:00', name = 'T2'"),
                                              QStringLiteral("update items set left = 99 where sync_id = 'kept'")}
                                      + version2Edits));
        QVERIFY(run(m_title, {item(QStringLiteral("p1"), QStringLiteral("pupil"), QStringLiteral("mine"), 55)}));
        m_download = m_root + QStringLiteral("/temp/upd.zt");
        QVERIFY(QFile::copy(m_newVersion, m_download));
    }

    zt::TitleFilesInfo applyNow(zt::TitleFilesInfo list = zt::TitleFilesInfo(QByteArrayLiteral("T/t.zt"), 1000))
    {
        QString path = m_title;
        if (!zt::test::openFile(window.get(), path))
            return zt::TitleFilesInfo();
        list.inHome = false;
        zt::test::applyDownloadedTitleUpdate(window.get(), new QFile(m_download), list);
        return list;
    }

    static zt::TitleFilesInfo listWithMedia()
    {
        zt::TitleFilesInfo list(QByteArrayLiteral("T/t.zt"), 1000);
        const QList<QPair<QByteArray, int>> files{{"zaklad.png", 2}, {"plna.png", 1}, {"video.webm", 0}};
        for (const auto &file : files) {
            zt::TitleFilesEntry entry;
            entry.path = file.first;
            entry.size = 1000;
            entry.level = qint8(file.second);
            list.entries << entry;
        }
        return list;
    }

    static QStringList pathsOf(const zt::TitleFilesInfo &info)
    {
        QStringList paths;
        for (const zt::TitleFilesEntry &entry : info.entries)
            paths << QString::fromUtf8(entry.path);
        return paths;
    }

private slots:
    void initTestCase()
    {
        zt::setElevationOverrideForTest(0);
        QVERIFY(m_silentServer.listen(QHostAddress::LocalHost));
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_silentServer.serverPort()) + "\n");
    }

    void cleanupTestCase() { TestEnv::removeIni(); }

    void init()
    {
        zt::resetStartValuesForTest();
        zt::prefs().setFlag(zt::PrefCreateItemInHome, false);
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("pupil"), QString(), QString()});
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        zt::abortAllTitleDownloads();
        window.reset();
        zt::setCurrentUser(zt::CurrentLogin{});
    }

    void upgradedAndSaved()
    {
        makeTitles({});
        BoxAnswerer answerer(QMessageBox::Ok);
        applyNow();
        QCOMPARE(answerer.titles, QStringList(QStringLiteral("Hotovo")));
        QCOMPARE(answerer.texts, QStringList(QStringLiteral("Upgrade proběhl úspěšně.")));
        // Saved: another connection reads the new publisher rows and the pupil's.
        QCOMPARE(rows(m_title, QStringLiteral("select name from documents")), QStringList(QStringLiteral("T2")));
        QCOMPARE(rows(m_title, QStringLiteral("select sync_id || ':' || left from items order by sync_id")),
                 QStringList({QStringLiteral("kept:99"), QStringLiteral("mine:55")}));
        QVERIFY(!QFileInfo::exists(m_download));
    }

    // "průběžně…": only the base files, in the background under the title key.
    // A row of the new version with a number beyond the store's range stays
    // out of the title, and the result says so.
    void leftOutRowsAreCounted()
    {
        makeTitles({item(QStringLiteral("p1"), QStringLiteral("pub"), QStringLiteral("far"), 5),
                    QStringLiteral("update items set width = 2147483648 where sync_id = 'far'")});
        BoxAnswerer answerer(QMessageBox::Ok);
        applyNow();
        QCOMPARE(answerer.titles, QStringList(QStringLiteral("Hotovo")));
        QCOMPARE(answerer.texts,
                 QStringList(QStringLiteral("Upgrade proběhl úspěšně.\n\nVynecháno položek: 1\n – číselná hodnota "
                                            "mimo povolený rozsah: 1")));
        QCOMPARE(rows(m_title, QStringLiteral("select sync_id from items order by sync_id")),
                 QStringList({QStringLiteral("kept"), QStringLiteral("mine")}));
    }

    void laterLeavesTheBaseDownload()
    {
        makeTitles({});
        BoxAnswerer answerer(QMessageBox::Ok);
        answerer.later = true;
        const zt::TitleFilesInfo left = applyNow(listWithMedia());
        QCOMPARE(answerer.titles, QStringList({QStringLiteral("Aktualizace"), QStringLiteral("Hotovo")}));
        QVERIFY(answerer.videoOffered);
        QVERIFY(answerer.progressTitles.isEmpty());
        QVERIFY(zt::findRunningTitleDownload(QStringLiteral("t")));
        QVERIFY(!zt::findRunningTitleDownload(QStringLiteral("t0")));
        QVERIFY(left.databasePath == QByteArray("T/t.zt"));
        QCOMPARE(pathsOf(left), QStringList());
    }

    // Closing the question fetches the full files without videos at once,
    // beside the base download (the modal download's window is ended as soon
    // as it shows, so its window is not looked for).
    void closedQuestionFetchesFullFiles()
    {
        makeTitles({});
        BoxAnswerer answerer(QMessageBox::Ok);
        const zt::TitleFilesInfo left = applyNow(listWithMedia());
        // The base files went to the background; the video stays for later.
        QCOMPARE(pathsOf(left), QStringList(QStringLiteral("plna.png")));
        QCOMPARE(answerer.titles.value(0), QStringLiteral("Aktualizace"));
        // Its modal download ran under a key of its own, gone again afterwards.
        QVERIFY(zt::findRunningTitleDownload(QStringLiteral("t")));
        QVERIFY(!zt::findRunningTitleDownload(QStringLiteral("t0")));
    }

    void newWorkbooksAnnounced()
    {
        makeTitles({QStringLiteral("update documents set assoc_zt_file = 'documents/W/w.zt'")});
        BoxAnswerer answerer(QMessageBox::Cancel);
        applyNow();
        QCOMPARE(answerer.titles, QStringList(QStringLiteral("Nové pracovní sešity")));
        QCOMPARE(answerer.texts,
                 QStringList(QStringLiteral("Upgrade proběhl úspěšně.\nBudou staženy nové pracovní sešity...")));
        QVERIFY(!QFileInfo::exists(m_root + QStringLiteral("/documents/W")));
    }

    void refusedUpgradeLeavesTheTitle()
    {
        makeTitles({QStringLiteral("update documents set updated_on = '2019-05-01 00:00:00'")});
        BoxAnswerer answerer(QMessageBox::Ok);
        applyNow();
        QCOMPARE(answerer.titles.size(), 1);
        QVERIFY2(answerer.texts.value(0).startsWith(QStringLiteral("Aktualizace neproběhne")),
                 qPrintable(answerer.texts.value(0)));
        QVERIFY(!QFileInfo::exists(m_download));
        QCOMPARE(rows(m_title, QStringLiteral("select name from documents")), QStringList(QStringLiteral("T")));
        QCOMPARE(rows(m_title, QStringLiteral("select sync_id || ':' || left from items order by sync_id")),
                 QStringList({QStringLiteral("kept:10"), QStringLiteral("mine:55")}));
    }
    // Before the title index upgrades the open title it asks the window whether
    // the title can be written: a lock another program holds makes the trial
    // write fail, and the title counts as damaged. Once the lock is gone the
    // trial passes, and the pupil's unsaved move is still there and is saved.
    void writeBlockedTitleIsDamagedForTheIndex()
    {
        makeTitles({});
        QString path = m_title;
        QVERIFY(zt::test::openFile(window.get(), path));
        zt::TitleIndexHost *host = zt::titleIndexHost();
        QVERIFY(host);
        QVERIFY(!host->openDocumentDamaged());
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("apply-lock"));
            other.setDatabaseName(m_title);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(host->openDocumentDamaged());
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            lock.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("apply-lock"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int mine = rows(m_title, QStringLiteral("select id from items where sync_id = 'mine'")).value(0).toInt();
        QVERIFY(mine > 0);
        QVERIFY(document->setItemGeometry(mine, 77, 20, 30, 40));
        QVERIFY(!host->openDocumentDamaged());
        QVERIFY(document->hasUnsavedChanges());
        QVERIFY(document->save());
        QCOMPARE(rows(m_title, QStringLiteral("select left from items where sync_id = 'mine'")),
                 QStringList(QStringLiteral("77")));
    }
};

ZT_TEST_MAIN(TestTitleUpdateApply)
#include "tst_titleupdateapply.moc"
