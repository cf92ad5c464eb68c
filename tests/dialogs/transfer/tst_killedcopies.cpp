// Operations that copy files, stopped in the middle of their copy: a child
// process (this test executable, run for its childRun case) runs a page
// import into a title of the data store, an export into a folder there, or
// the unpacking of the OCR data into the program tree, and ends at once (as
// a kill would) when the test hook passes its Nth file. Then another child
// runs the clean-up of the program's start. Afterwards nothing lies in the
// title's, the export's or the program tree's folders that no row names, and
// the title is sound and holds what it held.

#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"
#include "support/ziparchives.h"

#include "common/files/folderunpack.h"
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "dialogs/transfer/exportzt.h"
#include "dialogs/transfer/pageimport.h"
#include "document/files/documentcheck.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "net/downloads/tmpfilestate.h"
#include "titles/download/lefttemporaries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdlib>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

const int killedcopiesPictures = 8;

// Every file and folder below folder, relative to it, sorted.
QStringList killedcopiesBelow(const QString &folder)
{
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    found.sort();
    return found;
}

QString killedcopiesRows(const QString &path)
{
    const QString name = QStringLiteral("killedcopies");
    QString rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select p.ord || ':' || ifnull(i.src, '') from pages p left join items i "
                                      "on i.pg_id = p.id order by p.ord, i.id")))
                while (q.next())
                    rows += q.value(0).toString() + QLatin1Char('\n');
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}


// The child's side: the operation the environment names.
int killedcopiesChild()
{
    const QByteArray operation = qgetenv("ZT_KILLED_CHILD");
    if (operation == "start") {
        zt::removeLeftTemporaries(qEnvironmentVariable("ZT_KILLED_DOCUMENTS"));
        zt::removeLeftProgramTemporaries(qEnvironmentVariable("ZT_KILLED_TESSDATA"),
                                         qEnvironmentVariable("ZT_KILLED_TEMP"));
        return 0;
    }
    if (operation == "unpack") {
        // As the OCR data's download: the archive in a download temporary of
        // the system's temporary folder, unpacked beside the target.
        QFile *download = zt::createUniqueTempFile(QString(), QDir::temp());
        if (!download)
            return 2;
        download->write(zt::test::readTreeFile(qEnvironmentVariable("ZT_KILLED_ARCHIVE")));
        download->close();
        unzFile archive = zt::openZipArchive(download->fileName());
        if (!archive)
            return 2;
        const bool unpacked = zt::extractZipEntriesWhole(archive, QStringLiteral("tessdata/"),
                                                         qEnvironmentVariable("ZT_KILLED_TESSDATA"), false);
        zt::closeZipArchive(archive);
        download->remove();
        return unpacked ? 0 : 1;
    }
    const QString documentPath = qEnvironmentVariable("ZT_KILLED_DOCUMENT");
    zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
    auto document = std::make_unique<zt::ScrivoFile>(documentPath, false);
    if (!document->isOpen())
        return 2;
    // The next opening of the document, closed again without a change.
    if (operation == "open")
        return 0;
    zt::setCurrentDocument(document.get());
    zt::setCurrentDocumentDir(QFileInfo(documentPath).absolutePath(), 0);
    ModalAnswerer answer([](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->accept();
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    });
    answer.setRepeat(true);
    int done = -1;
    if (operation == "import") {
        const QString source = qEnvironmentVariable("ZT_KILLED_SOURCE");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("source"));
        db.setDatabaseName(source);
        if (!db.open())
            return 2;
        QList<zt::ImportZTBalancedSortTreePage *> keys;
        keys << new zt::ImportZTBalancedSortTreePage(zt::ScrivoFile::pageById(zt::ScrivoFile::pageIdAtOrd(1, &db), &db));
        const QString error = zt::importChosenPages(*document, db, QFileInfo(source).absolutePath() + QLatin1Char('/'),
                                                    zt::PlacementEnd, keys, {}, nullptr, nullptr);
        qDeleteAll(keys);
        done = error.isEmpty() ? 1 : -1;
    } else {
        const QString target = qEnvironmentVariable("ZT_KILLED_TARGET");
        zt::setExportTargetChooser([target](QWidget *, const QString &, const QString &, const QString &) { return target; });
        done = zt::exportUserItems({{"teacher", "teacher"}}, {zt::ScrivoFile::pageIdAtOrd(1)}, nullptr, false,
                                   QDateTime(QDate(2012, 6, 20), QTime(0, 0)), QDateTime::currentDateTime().addDays(1),
                                   false, false, nullptr);
    }
    zt::setCurrentDocument(nullptr);
    document.reset();
    return done == 1 ? 0 : 1;
}

} // namespace

class TestKilledCopies : public QObject {
    Q_OBJECT

    QString m_documents;
    QString m_tree;
    QString m_temp;

    // Runs the child on the operation to its end; its exit code, -1 when it
    // did not end.
    int runChild(const QByteArray &operation, const QMap<QString, QString> &values)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZT_KILLED_CHILD"), QString::fromLatin1(operation));
        env.insert(QStringLiteral("ZT_KILLED_DOCUMENTS"), m_documents);
        env.insert(QStringLiteral("ZT_KILLED_TESSDATA"), m_tree + QStringLiteral("/tessdata"));
        env.insert(QStringLiteral("ZT_KILLED_TEMP"), m_temp);
        env.insert(QStringLiteral("TMPDIR"), m_temp);
        // The same home, and so the same records, as this process.
        if (!env.contains(QStringLiteral("ZT_TEST_WORK_DIR")))
            env.insert(QStringLiteral("ZT_TEST_WORK_DIR"), QFileInfo(TestEnv::home()).path());
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            env.insert(it.key(), it.value());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRun")});
        if (!child.waitForStarted(10000) || !child.waitForFinished(120000))
            return -1;
        return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }

    // The start after the stop: the clean-up of a program that starts.
    void nextStart() { QCOMPARE(runChild("start", {}), 0); }

    // The journal of the work a stopped child held in memory was never
    // written: SQLite's empty file stays until the next save, and holds
    // nothing. It goes here, so that the folder can be compared.
    void emptyJournalGoes(const QString &document)
    {
        const QString journal = document + QStringLiteral("-journal");
        if (QFileInfo::exists(journal)) {
            QCOMPARE(QFileInfo(journal).size(), qint64(0));
            QVERIFY(QFile::remove(journal));
        }
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("ZT_KILLED_CHILD"))
            return;
        m_documents = TestEnv::freshDir(QStringLiteral("store")) + QStringLiteral("/documents");
        m_tree = TestEnv::freshDir(QStringLiteral("tree"));
        m_temp = TestEnv::freshDir(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(m_documents));
    }

    // Only as the child of the cases below.
    void childRun()
    {
        if (!qEnvironmentVariableIsSet("ZT_KILLED_CHILD"))
            QSKIP("the child process of the cases");
        std::_Exit(killedcopiesChild());
    }

    // A page of another document with its pictures imported into the title:
    // the pictures copied before the stop, for rows never stored, go; the
    // title's own picture, which its row names, stays.
    void stoppedPageImport()
    {
        if (qEnvironmentVariableIsSet("ZT_KILLED_CHILD"))
            return;
        const QString title = m_documents + QStringLiteral("/titul/titul.zt");
        QVERIFY(QDir().mkpath(QFileInfo(title).absolutePath()));
        QVERIFY(zt::test::writePictureDocument(title, {QStringLiteral("images/vlastni.png")}));
        QStringList pictures;
        for (int i = 1; i <= killedcopiesPictures; ++i)
            pictures << QStringLiteral("images/z%1.png").arg(i);
        const QString source = TestEnv::freshDir(QStringLiteral("source")) + QStringLiteral("/zdroj.zt");
        QVERIFY(zt::test::writePictureDocument(source, pictures));
        const QString folder = QFileInfo(title).absolutePath();
        const QStringList filesBefore = killedcopiesBelow(folder);
        const QString rowsBefore = killedcopiesRows(title);

        QCOMPARE(runChild("import", {{QStringLiteral("ZT_KILLED_DOCUMENT"), title},
                                     {QStringLiteral("ZT_KILLED_SOURCE"), source},
                                     {QStringLiteral("ZT_TEST_EXIT_AFTER_CREATED"), QStringLiteral("3")}}),
                 9);
        // The stop left copies behind that no row names.
        QVERIFY2(killedcopiesBelow(folder).size() > filesBefore.size(), qPrintable(killedcopiesBelow(folder).join(' ')));

        nextStart();
        emptyJournalGoes(title);
        QCOMPARE(killedcopiesBelow(folder).join(QLatin1Char(' ')), filesBefore.join(QLatin1Char(' ')));
        QCOMPARE(killedcopiesRows(title), rowsBefore);
        QCOMPARE(zt::integrityCheckFile(title), QStringLiteral("ok"));
    }

    // A page import stopped at each step of writing its copies (before a copy
    // is listed, before it is made, before its identity, before and after its
    // name): the next opening of the document leaves no copy that no row
    // names, and no folder the import made.
    void stoppedAtEachStepOfACopy_data()
    {
        QTest::addColumn<int>("step");
        for (int step = 1; step <= 12; ++step)
            QTest::newRow(qPrintable(QStringLiteral("step %1").arg(step))) << step;
    }
    void stoppedAtEachStepOfACopy()
    {
        if (qEnvironmentVariableIsSet("ZT_KILLED_CHILD"))
            return;
        QFETCH(int, step);
        const QString title = m_documents + QStringLiteral("/krok%1/krok.zt").arg(step);
        QVERIFY(QDir().mkpath(QFileInfo(title).absolutePath()));
        QVERIFY(zt::test::writePictureDocument(title, {QStringLiteral("images/vlastni.png")}));
        const QString source = TestEnv::freshDir(QStringLiteral("source-step%1").arg(step)) + QStringLiteral("/zdroj.zt");
        QVERIFY(zt::test::writePictureDocument(source, {QStringLiteral("images/sada/k1.png"), QStringLiteral("images/sada/k2.png"),
                                              QStringLiteral("images/sada/k3.png")}));
        const QString folder = QFileInfo(title).absolutePath();
        const QStringList filesBefore = killedcopiesBelow(folder);
        const QString rowsBefore = killedcopiesRows(title);

        QCOMPARE(runChild("import", {{QStringLiteral("ZT_KILLED_DOCUMENT"), title},
                                     {QStringLiteral("ZT_KILLED_SOURCE"), source},
                                     {QStringLiteral("ZT_TEST_EXIT_IN_RECORDED_WRITE"), QString::number(step)}}),
                 9);
        QVERIFY2(killedcopiesBelow(folder) != filesBefore, "the stop left nothing behind");

        QCOMPARE(runChild("open", {{QStringLiteral("ZT_KILLED_DOCUMENT"), title}}), 0);
        emptyJournalGoes(title);
        QCOMPARE(killedcopiesBelow(folder).join(QLatin1Char(' ')), filesBefore.join(QLatin1Char(' ')));
        QCOMPARE(killedcopiesRows(title), rowsBefore);
    }

    // The same import once it was saved keeps every picture it copied: the
    // rows name them.
    void savedPageImportKeepsItsPictures()
    {
        if (qEnvironmentVariableIsSet("ZT_KILLED_CHILD"))
            return;
        const QString title = m_documents + QStringLiteral("/ulozeny/ulozeny.zt");
        QVERIFY(QDir().mkpath(QFileInfo(title).absolutePath()));
        QVERIFY(zt::test::writePictureDocument(title, {QStringLiteral("images/vlastni.png")}));
        const QString source = TestEnv::freshDir(QStringLiteral("source-saved")) + QStringLiteral("/zdroj.zt");
        QVERIFY(zt::test::writePictureDocument(source, {QStringLiteral("images/a.png"), QStringLiteral("images/b.png")}));
        {
            zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
            zt::ScrivoFile document(title, false);
            QVERIFY(document.isOpen());
            zt::setCurrentDocument(&document);
            zt::setCurrentDocumentDir(QFileInfo(title).absolutePath(), 0);
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("saved"));
                db.setDatabaseName(source);
                QVERIFY(db.open());
                QList<zt::ImportZTBalancedSortTreePage *> keys;
                keys << new zt::ImportZTBalancedSortTreePage(
                    zt::ScrivoFile::pageById(zt::ScrivoFile::pageIdAtOrd(1, &db), &db));
                QCOMPARE(zt::importChosenPages(document, db, QFileInfo(source).absolutePath() + QLatin1Char('/'),
                                               zt::PlacementEnd, keys, {}, nullptr, nullptr),
                         QString());
                qDeleteAll(keys);
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("saved"));
            QVERIFY(document.save());
            zt::setCurrentDocument(nullptr);
        }
        const QStringList saved = killedcopiesBelow(QFileInfo(title).absolutePath());
        QVERIFY2(saved.contains(QStringLiteral("images/a.png")) && saved.contains(QStringLiteral("images/b.png")),
                 qPrintable(saved.join(' ')));
        nextStart();
        QCOMPARE(killedcopiesBelow(QFileInfo(title).absolutePath()), saved);
    }

    // An export into a folder of the data store, stopped while it copies the
    // pictures: neither its database temporary nor its pictures stay.
    void stoppedExport()
    {
        if (qEnvironmentVariableIsSet("ZT_KILLED_CHILD"))
            return;
        const QString title = m_documents + QStringLiteral("/vzor/vzor.zt");
        QVERIFY(QDir().mkpath(QFileInfo(title).absolutePath()));
        QStringList pictures;
        for (int i = 1; i <= killedcopiesPictures; ++i)
            pictures << QStringLiteral("images/e%1.png").arg(i);
        QVERIFY(zt::test::writePictureDocument(title, pictures));
        const QString titleRows = killedcopiesRows(title);
        const QString target = m_documents + QStringLiteral("/vyvoz/lekce.zt");
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));

        QCOMPARE(runChild("export", {{QStringLiteral("ZT_KILLED_DOCUMENT"), title},
                                     {QStringLiteral("ZT_KILLED_TARGET"), target},
                                     {QStringLiteral("ZT_TEST_EXIT_AFTER_CREATED"), QStringLiteral("4")}}),
                 9);
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY2(!killedcopiesBelow(QFileInfo(target).absolutePath()).isEmpty(), "the stop left nothing to clear");

        nextStart();
        QCOMPARE(killedcopiesBelow(QFileInfo(target).absolutePath()), QStringList());
        QCOMPARE(killedcopiesRows(title), titleRows);
        QCOMPARE(zt::integrityCheckFile(title), QStringLiteral("ok"));
    }

    // The OCR data unpacked into the program tree, stopped after its second
    // file: neither the unpacking folder nor the download temporary stays, and
    // no "tessdata" appears half made.
    void stoppedOcrDataUnpacking()
    {
        if (qEnvironmentVariableIsSet("ZT_KILLED_CHILD"))
            return;
        QList<QPair<QString, QByteArray>> entries;
        for (int i = 1; i <= 5; ++i)
            entries << qMakePair(QStringLiteral("tessdata/l%1.traineddata").arg(i), QByteArray(20000 + i, char('a' + i)));
        const QString archive = TestEnv::freshDir(QStringLiteral("archive")) + QStringLiteral("/tessdata.zip");
        QVERIFY(zt::test::writeZipArchive(archive, entries));
        const QStringList treeBefore = killedcopiesBelow(m_tree);

        QCOMPARE(runChild("unpack", {{QStringLiteral("ZT_KILLED_ARCHIVE"), archive},
                                     {QStringLiteral("ZT_TEST_EXIT_AFTER_UNPACKED"), QStringLiteral("2")}}),
                 9);
        QVERIFY(!QFileInfo::exists(m_tree + QStringLiteral("/tessdata")));
        QVERIFY2(killedcopiesBelow(m_tree) != treeBefore, "the stop left nothing in the program tree");
        QVERIFY2(!killedcopiesBelow(m_temp).isEmpty(), "the stop left no download temporary");

        nextStart();
        QCOMPARE(killedcopiesBelow(m_tree), treeBefore);
        QCOMPARE(killedcopiesBelow(m_temp), QStringList());

        // Unstopped, it unpacks whole.
        QCOMPARE(runChild("unpack", {{QStringLiteral("ZT_KILLED_ARCHIVE"), archive}}), 0);
        QCOMPARE(killedcopiesBelow(m_tree + QStringLiteral("/tessdata")).size(), 5);
    }
};

ZT_TEST_MAIN(TestKilledCopies)
#include "tst_killedcopies.moc"
