// A title of the data store opened through the window's open command while its
// file cannot be written now (its disk full, its folder or the file read-only,
// another process holding it) and while it is damaged (its header, not a
// database at all, no document's tables, a broken page): what the user is
// told, whether the title is offered for deletion (never for a file that only
// cannot be written, and "Ne" is the default where it is offered), whether the
// document opens and read-only, and that the file keeps every byte.

#include "support/fixturetitles.h"
#include "support/modeshold.h"
#include "support/smalldisk.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/files/documentcheck.h"
#include "document/scrivofile.h"
#include "mainwindow/files/documentfilecheck.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QtTest>

#include <unistd.h>

#include <memory>

using namespace zt;
using namespace zt::test;

// Runs one data-driven test whose rows each write the same fixture database into an emptied store,
// hinder or damage it in one way, and then open it. The prepared bytes are read first, then
// checkDocumentFile classifies the file, and only then does the window open it. Meanwhile a
// timer-driven answerer dismisses whatever dialogs appear and keeps their texts, which are judged
// once the opening is over. The bytes are compared last, after the window is destroyed, so that
// anything written while closing would show up too.
Q_DECLARE_METATYPE(zt::DocumentFileState)

namespace {

// Answers every message box with "Ne" (or its only button) and every other
// dialog by closing it, keeping what each said.
class WriteStatesAnswerer : public QObject {
public:
    WriteStatesAnswerer()
    {
        // The timer also fires inside the nested event loop of a modal dialog, so a box opened
        // within a blocking call is still answered.
        connect(&m_timer, &QTimer::timeout, this, &WriteStatesAnswerer::poll);
        m_timer.start(10);
    }
    QStringList texts;
    // Whether each box with "Ano" and "Ne" had "Ne" as its default.
    QList<bool> noIsDefault;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // The mark keeps a box from being recorded and clicked twice: its click is only queued
            // below, and the next poll may still find it visible.
            if (!widget->isVisible() || widget->property("answered").toBool())
                continue;
            // A QMessageBox is a QDialog as well, so it has to be tested for first; otherwise it
            // would be accepted instead of answered with "Ne".
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                box->setProperty("answered", true);
                texts << box->text();
                QAbstractButton *button = box->button(QMessageBox::No);
                // Recorded only for real yes/no questions. A box with no default button at all
                // counts as false.
                if (button && box->button(QMessageBox::Yes))
                    noIsDefault << (box->defaultButton() == qobject_cast<QPushButton *>(button));
                if (!button)
                    button = box->button(QMessageBox::Ok);
                if (!button && !box->buttons().isEmpty())
                    button = box->buttons().first();
                // Queued, so the walk over the top-level widgets ends before the box closes.
                QTimer::singleShot(0, button, &QAbstractButton::click);
            } else if (auto *dialog = qobject_cast<QDialog *>(widget)) {
                // Dialogs that block nothing are left open and their texts are not recorded.
                if (!dialog->isModal())
                    continue;
                dialog->setProperty("answered", true);
                QStringList labels;
                for (const QLabel *label : dialog->findChildren<QLabel *>())
                    labels << label->text();
                texts << labels.join(QLatin1Char('\n'));
                QTimer::singleShot(0, dialog, &QDialog::accept);
            }
        }
    }
    QTimer m_timer;
};

// A file that cannot be read gives the same empty array as an empty file, so callers must rule out
// an empty result before comparing.
QByteArray writeStatesBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeStatesPatch(const QString &path, qint64 at, const QByteArray &bytes)
{
    // ReadWrite keeps the existing content, where WriteOnly alone would truncate it; only the
    // bytes from the offset on change. A failed check here returns from this helper only, and the
    // calling test goes on, already marked as failed.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(at));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// The first page of the table's b-tree overwritten with bytes no page holds.
void writeStatesSpoilTable(const QString &path, const QString &table)
{
    int root = 0;
    int pageSize = 0;
    {
        // The block ends the life of the handle and the query before removeDatabase, which expects
        // no open use of the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoil"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("pragma page_size")) && q.next());
        pageSize = q.value(0).toInt();
        q.prepare(QStringLiteral("select rootpage from sqlite_master where name = :name"));
        q.bindValue(QStringLiteral(":name"), table);
        QVERIFY(q.exec() && q.next());
        root = q.value(0).toInt();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
    // Page 1 holds the file header and the schema table; spoiling it would test an unreadable file
    // instead of one broken page.
    QVERIFY(root > 1 && pageSize > 0);
    // SQLite numbers its pages from 1: root page 5 with pages of 4096 bytes starts at 4 * 4096 =
    // 16384.
    writeStatesPatch(path, qint64(root - 1) * pageSize, QByteArray(pageSize, '\x77'));
}

} // namespace

class TestOpenFileWriteStates : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    FixtureTitle m_title;
    // The intact fixture, built once and written out anew for each row, so damage done by one row
    // never reaches the next.
    QByteArray m_database;

    QString folder() const { return dataDocumentsPath() + m_title.folder; }
    QString path() const { return dataDocumentsPath() + m_title.relative(); }

private slots:
    void initTestCase()
    {
        setElevationOverrideForTest(0);
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        m_title.folder = QStringLiteral("titul");
        m_title.file = QStringLiteral("titul.zt");
        // Built outside the documents folder, which every row deletes.
        makeFixtureDatabase(m_title, TestEnv::freshDir(QStringLiteral("build")) + QStringLiteral("/titul.zt"));
        m_database = m_title.database;
    }

    void init()
    {
        resetStartValuesForTest();
        prefs().setFlag(PrefCreateItemInHome, false);
        prefs().setFlag(PrefSuppressDocWriteErrMsg, false);
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        window.reset();
        // deleteLater objects normally wait for an event loop; they are destroyed here so that
        // none outlives its window into the next row. This also covers rows that ended early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void opening_data()
    {
        QTest::addColumn<QString>("kind");
        // A column of this type needs the metatype declared at the top, since QtTest keeps row
        // values by metatype.
        QTest::addColumn<DocumentFileState>("state");
        // What the first message says; empty when the document opens without one.
        QTest::addColumn<QString>("told");
        QTest::addColumn<bool>("deletionOffered");
        // 1 opened read-only, 0 not opened.
        QTest::addColumn<int>("opened");
        const QString readOnly = QStringLiteral("Soubor se nepodařilo otevřít pro zápis.");
        QTest::newRow("disk full") << "full" << DocumentFileState::DiskFull
                                   << QStringLiteral("je plný. Uvolněte na něm místo") << false << 1;
        QTest::newRow("journal folder not writable") << "folder" << DocumentFileState::NotWritable << readOnly
                                                     << false << 1;
        QTest::newRow("read-only file") << "file" << DocumentFileState::NotWritable << readOnly << false << 1;
        // The one row where the document neither opens nor is offered for deletion: the file is
        // sound, just held by someone else.
        QTest::newRow("locked") << "locked" << DocumentFileState::Locked
                                << QStringLiteral("je otevřen v jiném programu") << false << 0;
        QTest::newRow("corrupt header") << "header" << DocumentFileState::Unreadable
                                        << QStringLiteral("je poškozen!") << true << 0;
        QTest::newRow("not a database") << "garbage" << DocumentFileState::Unreadable
                                        << QStringLiteral("je poškozen!") << true << 0;
        QTest::newRow("wrong schema") << "schema" << DocumentFileState::Unreadable
                                      << QStringLiteral("je poškozen!") << true << 0;
        // The store's own check of every page then refuses it.
        QTest::newRow("broken page") << "page" << DocumentFileState::Damaged << QStringLiteral("je poškozen!")
                                     << true << 0;
    }

    void opening()
    {
        QFETCH(QString, kind);
        QFETCH(DocumentFileState, state);
        QFETCH(QString, told);
        QFETCH(bool, deletionOffered);
        QFETCH(int, opened);

        QDir(dataDocumentsPath()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
        SmallDisk disk;
        if (kind == QLatin1String("full")) {
            // Mounted before the database is written, so that the file lies on the small disk.
            // Where mounting is refused the row is skipped, not failed.
            const QString refused = mountSmallDisk(folder(), "size=4m", disk);
            if (!refused.isEmpty())
                QSKIP(qPrintable(refused));
        }
        {
            // The block closes the file, flushing its buffer, before the steps below fill the disk
            // or change the bytes.
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(m_database), qint64(m_database.size()));
        }
        QProcess holder;
        if (kind == QLatin1String("full")) {
            fillDisk(folder() + QStringLiteral("/filler"));
        } else if (kind == QLatin1String("folder")) {
            // The file itself stays writable; without write permission on the folder SQLite cannot
            // create the journal beside it.
            QVERIFY(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                                        | QFileDevice::ReadOther | QFileDevice::ExeOther));
        } else if (kind == QLatin1String("file")) {
            QVERIFY(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                      | QFileDevice::ReadOther));
        } else if (kind == QLatin1String("locked")) {
            // The lock is held by a separate process. "held" is printed after the preceding
            // statements have run, so waiting for it keeps the opening from racing the lock.
            holder.start(QStringLiteral("sqlite3"), {path()});
            QVERIFY(holder.waitForStarted());
            holder.write("BEGIN EXCLUSIVE;\ninsert into page_previews(page_id, pixmap) values(1, 'x');\n"
                         "select 'held';\n");
            QVERIFY(holder.waitForReadyRead(5000));
            QVERIFY(holder.readAllStandardOutput().contains("held"));
        } else if (kind == QLatin1String("header")) {
            // The page size of the header: 3 is no power of two.
            writeStatesPatch(path(), 16, QByteArray("\x00\x03", 2));
        } else if (kind == QLatin1String("garbage")) {
            QFile file(path());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
        } else if (kind == QLatin1String("schema")) {
            // With the old file gone, SQLite creates a new one: a valid database, but with a
            // foreign table only.
            QFile::remove(path());
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(path());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("create table notes(id integer primary key, text text)")));
            QVERIFY(q.exec(QStringLiteral("insert into notes(text) values('x')")));
            q.finish();
            db.close();
            // The handle shares its scope with the removal, so it is emptied by hand to give up
            // its reference to the connection.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        } else if (kind == QLatin1String("page")) {
            writeStatesSpoilTable(path(), QStringLiteral("page_previews"));
        }
        // Taken after the preparation: the damaged bytes are what must survive. The check for
        // emptiness keeps two failed reads from passing as equal.
        const QByteArray before = writeStatesBytes(path());
        QVERIFY(!before.isEmpty());

        bool didOpen = false;
        WriteStatesAnswerer answerer;
        {
            ModesHold modes;
            // Only these two rows rest on permission bits, so only they require the hold to work.
            if (kind == QLatin1String("folder") || kind == QLatin1String("file"))
                QVERIFY(modes.ok());
            QCOMPARE(checkDocumentFile(path()), state);
            didOpen = zt::test::openFile(window.get(), path());
            // For a read-only opening the message may come after openFile has returned, so it is
            // awaited while the modes are still held.
            if (opened == 1 && !told.isEmpty())
                QTRY_VERIFY_WITH_TIMEOUT(!answerer.texts.isEmpty(), 20000);
        }
        if (holder.state() != QProcess::NotRunning) {
            // The insert is rolled back, leaving the file as it was, and the process must end
            // before the bytes are compared.
            holder.write("ROLLBACK;\n.quit\n");
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(5000));
        }
        const QString all = answerer.texts.join(QLatin1String(" | "));
        // value(0) gives an empty string when nothing was said, so a missing message fails the
        // check rather than reading past the list.
        if (!told.isEmpty())
            QVERIFY2(answerer.texts.value(0).contains(told), qPrintable(all));
        // The words of the library stay out of what the user reads.
        QVERIFY2(!all.contains(QLatin1String("database")), qPrintable(all));
        // Checked both ways: the sentence must appear where deletion is offered and be absent
        // everywhere else.
        QVERIFY2(all.contains(QStringLiteral("Bude nyní smazán")) == deletionOffered, qPrintable(all));
        for (bool noDefault : answerer.noIsDefault)
            QVERIFY2(noDefault, "a question over the title's data has \"Ano\" as its default");
        if (!deletionOffered)
            QVERIFY2(!all.contains(QStringLiteral("poškozen")), qPrintable(all));

        ScrivoFile *document = currentDocument();
        // After a refused opening the current document may be null or another one, hence the
        // comparison of paths.
        const bool isOpen = document && document->isOpen() && document->fileName() == path();
        QCOMPARE(didOpen, opened != 0);
        QCOMPARE(isOpen, opened != 0);
        if (isOpen)
            QCOMPARE(document->readOnly, opened == 1);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(writeStatesBytes(path()), before);
        // Write permission is given back so that the next row can delete the folder.
        QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
};

ZT_TEST_MAIN(TestOpenFileWriteStates)
#include "tst_openfilewritestates.moc"
