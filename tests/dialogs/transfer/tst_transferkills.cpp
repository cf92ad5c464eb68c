// The XML page import in replace mode and the export, killed at random moments:
// a child process (this test executable, run for its childRun case) does the
// operation and is killed with SIGKILL at a random time within the operation;
// after each kill the document opens with every page it had before or with the
// import complete, and under the export's name there is nothing or an export
// that reads whole. The temporaries the kills left go with the next export.
//
// ZT_KILL_SEED chooses the kill times (printed with every run).

#include "support/filetree.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "dialogs/transfer/exportzt.h"
#include "dialogs/transfer/importxmldialog.h"
#include "dialogs/transfer/xmlpageimport.h"
#include "document/files/documentcheck.h"
#include "document/files/preimportcopy.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <signal.h>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

const int transferkillsRuns = 30;
const int transferkillsPagesBefore = 12;
const int transferkillsPagesImported = 30;
const int transferkillsPictures = 16;

// What a document holds, by page: its order, and the types and names of its
// items. "" when it cannot be read.
QString transferkillsContent(const QString &path)
{
    const QString name = QStringLiteral("transferkills");
    QString content;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select p.ord, group_concat(i.type || '/' || ifnull(i.name, '') || '/' || ifnull(i.src, ''), ',') "
                                      "from pages p left join (select * from items order by id) i on i.pg_id = p.id "
                                      "group by p.id order by p.ord"))) {
                while (q.next())
                    content += q.value(0).toString() + QLatin1Char(':') + q.value(1).toString() + QLatin1Char('\n');
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return content;
}

QByteArray transferkillsNoise(int size, quint32 seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes) {
        seed = seed * 1103515245u + 12345u;
        c = char(seed >> 24);
    }
    return bytes;
}

void transferkillsPicture(const QString &path, int n)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(qRgb(20 * n % 256, 90, 200));
    image.save(path, "PNG");
}

// The child's side: the operation the environment names, on the files it
// names; "start" on standard output right before it, "done" after it.
int transferkillsChild()
{
    const QByteArray operation = qgetenv("ZT_KILL_CHILD");
    const QString documentPath = qEnvironmentVariable("ZT_KILL_DOCUMENT");
    zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
    auto document = std::make_unique<zt::ScrivoFile>(documentPath, false);
    if (!document->isOpen())
        return 2;
    zt::setCurrentDocument(document.get());
    zt::setCurrentDocumentDir(QFileInfo(documentPath).absolutePath(), 0);
    ModalAnswerer answer([](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            fprintf(stderr, "child: %s\n", qPrintable(box->text()));
            box->accept();
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        }
    });
    answer.setRepeat(true);
    QString result;
    int done = -1;
    fputs("start\n", stdout);
    fflush(stdout);
    if (operation == "import") {
        zt::XmlPageImport state;
        const QString xml = qEnvironmentVariable("ZT_KILL_XML");
        state.chooseFile = [xml] { return xml; };
        state.runOptions = [](zt::ImportXMLDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("cbAppend"))->setChecked(false);
            dialog.findChild<QCheckBox *>(QStringLiteral("cbIncludePgBg"))->setChecked(true);
            return true;
        };
        state.prescanQuestions.askTilde = [](const QString &, const QString &) { return QMessageBox::Cancel; };
        state.prescanQuestions.reviewCorrections = [](zt::ImportXMLCorrections &) { return true; };
        state.askSaveChanges = [] { return 1; };
        result = zt::importXmlPages(state);
        done = result.isEmpty() ? 1 : -1;
    } else {
        const QString target = qEnvironmentVariable("ZT_KILL_TARGET");
        zt::setExportTargetChooser([target](QWidget *, const QString &, const QString &, const QString &) { return target; });
        done = zt::exportUserItems({{"teacher", "teacher"}}, {zt::ScrivoFile::pageIdAtOrd(1)}, nullptr, false,
                                   QDateTime(QDate(2012, 6, 20), QTime(0, 0)), QDateTime::currentDateTime().addDays(1),
                                   false, false, nullptr);
    }
    fputs(done == 1 ? "done\n" : "failed\n", stdout);
    fflush(stdout);
    if (!result.isEmpty())
        fprintf(stderr, "child: %s\n", qPrintable(result));
    zt::setCurrentDocument(nullptr);
    document.reset();
    return done == 1 ? 0 : 1;
}

} // namespace

class TestTransferKills : public QObject {
    Q_OBJECT

    QRandomGenerator m_random;

    // Starts the child on the operation; true once it said "start". What it
    // wrote after that is in *rest.
    bool startChild(QProcess &child, const QByteArray &operation, const QMap<QString, QString> &files,
                    QByteArray *rest = nullptr)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZT_KILL_CHILD"), QString::fromLatin1(operation));
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            env.insert(it.key(), it.value());
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childRun")});
        if (!child.waitForStarted(10000))
            return false;
        QByteArray out;
        while (!out.contains("start\n") && child.waitForReadyRead(30000))
            out += child.readAllStandardOutput();
        if (rest)
            *rest = out.mid(out.indexOf("start\n") + 6);
        return out.contains("start\n");
    }

    // Runs the child to its end: how long its operation took, -1 when it failed.
    qint64 runChild(const QByteArray &operation, const QMap<QString, QString> &files)
    {
        QProcess child;
        QByteArray out;
        if (!startChild(child, operation, files, &out))
            return -1;
        QElapsedTimer timer;
        timer.start();
        // Test output may come between the child's lines.
        while (!out.contains("done\n") && !out.contains("failed\n") && child.waitForReadyRead(60000))
            out += child.readAllStandardOutput();
        const qint64 took = timer.elapsed();
        child.waitForFinished(60000);
        return out.contains("done\n") && child.exitCode() == 0 ? took : -1;
    }

    // Starts the child and kills it within span milliseconds of its "start";
    // whether it was still running when killed.
    bool killChild(const QByteArray &operation, const QMap<QString, QString> &files, qint64 span, int run)
    {
        QProcess child;
        if (!startChild(child, operation, files)) {
            child.kill();
            child.waitForFinished();
            return false;
        }
        const qint64 at = qint64(m_random.bounded(quint32(span * 1000 + 1)));
        QThread::usleep(static_cast<unsigned long>(at));
        const bool running = child.state() == QProcess::Running;
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(10000);
        qInfo("%s run %d: killed %lld us after its start%s", operation.constData(), run, at,
              running ? "" : " (it had ended)");
        return true;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet("ZT_KILL_CHILD"))
            return;
        const quint32 seed = qEnvironmentVariableIsSet("ZT_KILL_SEED") ? quint32(qEnvironmentVariableIntValue("ZT_KILL_SEED"))
                                                                       : QRandomGenerator::global()->generate();
        qInfo("ZT_KILL_SEED=%u", seed);
        m_random.seed(seed);
    }

    // Only as the child of the cases below.
    void childRun()
    {
        if (!qEnvironmentVariableIsSet("ZT_KILL_CHILD"))
            QSKIP("the child process of the kill cases");
        std::_Exit(transferkillsChild());
    }

    void killedReplaceImportKeepsThePagesOrCompletes()
    {
        if (qEnvironmentVariableIsSet("ZT_KILL_CHILD"))
            return;
        // The document before: pages with a rectangle each, saved.
        const QString pristine = TestEnv::freshDir(QStringLiteral("import-pristine")) + QStringLiteral("/titul.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Titul");
            zt::ScrivoFile document(pristine, record);
            for (int page = 1; page < transferkillsPagesBefore; ++page)
                QVERIFY(document.insertPageAfter(page) > 0);
            QSqlQuery q(document.connection());
            QVERIFY(q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name) "
                                          "select id, 'rect', 10, 10, 50, 50, 112, 'stará ' || ord from pages")));
            QVERIFY(document.commit());
        }
        const QString before = transferkillsContent(pristine);
        QCOMPARE(before.count(QLatin1Char('\n')), transferkillsPagesBefore);
        // The XML file: pages with a text and a picture each.
        const QString source = TestEnv::freshDir(QStringLiteral("import-source"));
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<document width=\"1024\" height=\"768\">\n";
        for (int page = 1; page <= transferkillsPagesImported; ++page) {
            transferkillsPicture(source + QStringLiteral("/p%1.png").arg(page), page);
            transferkillsPicture(source + QStringLiteral("/t%1.png").arg(page), page + 7);
            xml += QStringLiteral("<page><object type=\"text\" left=\"10\" top=\"20\" width=\"300\" height=\"40\" "
                                  "image=\"t%1.png\">Strana %1</object>"
                                  "<object type=\"image\" left=\"5\" top=\"80\" width=\"320\" height=\"240\" file=\"p%1.png\"/>"
                                  "</page>\n")
                       .arg(page)
                       .toUtf8();
        }
        xml += "</document>\n";
        QVERIFY(zt::test::writeTreeFile(source + QStringLiteral("/kniha.xml"), xml));

        auto fresh = [&](const QString &tag) {
            const QString folder = TestEnv::freshDir(tag);
            const QString path = folder + QStringLiteral("/titul.zt");
            return QFile::copy(pristine, path) ? path : QString();
        };
        // One import to its end: its time, and the content it leaves.
        const QString whole = fresh(QStringLiteral("import-whole"));
        const qint64 span = runChild("import", {{QStringLiteral("ZT_KILL_DOCUMENT"), whole},
                                                {QStringLiteral("ZT_KILL_XML"), source + QStringLiteral("/kniha.xml")}});
        QVERIFY2(span >= 0, "the import did not finish");
        const QString complete = transferkillsContent(whole);
        QCOMPARE(complete.count(QLatin1Char('\n')), transferkillsPagesImported);
        QVERIFY(complete != before);

        int keptBefore = 0;
        int completed = 0;
        for (int run = 0; run < transferkillsRuns; ++run) {
            const QString path = fresh(QStringLiteral("import-kill-%1").arg(run));
            QVERIFY(!path.isEmpty());
            QVERIFY(killChild("import", {{QStringLiteral("ZT_KILL_DOCUMENT"), path},
                                         {QStringLiteral("ZT_KILL_XML"), source + QStringLiteral("/kniha.xml")}},
                              span * 11 / 10, run));
            // The program opens it (a journal left by the kill is played back).
            {
                ModalAnswerer refuse([](QWidget *modal) { zt::test::clickButton(QMessageBox::Ok)(modal); });
                zt::ScrivoFile document(path, false);
                QVERIFY2(document.isOpen(), qPrintable(QStringLiteral("run %1: the document does not open").arg(run)));
                QCOMPARE(refuse.answered(), 0);
            }
            const QString content = transferkillsContent(path);
            QVERIFY2(content == before || content == complete,
                     qPrintable(QStringLiteral("run %1: the document holds\n%2").arg(run).arg(content)));
            QCOMPARE(zt::quickCheckFile(path), QStringLiteral("ok"));
            (content == before ? keptBefore : completed)++;
            // A copy kept from before the import is offered only to a document
            // that lost pages, which none did.
            QCOMPARE(zt::preImportCopyToOffer(path), QString());
        }
        qInfo("import: %d kills kept the pages before, %d found the import complete", keptBefore, completed);
    }

    void killedExportLeavesNothingOrAWholeExport()
    {
        if (qEnvironmentVariableIsSet("ZT_KILL_CHILD"))
            return;
        // The document: pictures that do not pack, on the first page.
        const QString folder = TestEnv::freshDir(QStringLiteral("export-title"));
        const QString path = folder + QStringLiteral("/titul.zt");
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Titul");
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            for (int i = 0; i < transferkillsPictures; ++i) {
                QVERIFY(zt::test::writeTreeFile(folder + QStringLiteral("/images/n%1.png").arg(i),
                                                transferkillsNoise(400 * 1024, quint32(i + 1))));
                q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name, created_by, created_on) "
                                         "values(?, 'image', 0, 0, 10, 10, 112, ?, ?, 'teacher', '2020-01-01 10:00:00')"));
                q.addBindValue(document.actPageId());
                q.addBindValue(QStringLiteral("images/n%1.png").arg(i));
                q.addBindValue(QStringLiteral("obrázek %1").arg(i));
                QVERIFY(q.exec());
            }
            QVERIFY(document.commit());
        }
        // A whole export, read back: the document's items and every picture.
        auto readsWhole = [&](const QString &exported) {
            QString zt = exported;
            if (exported.endsWith(QLatin1String(".zip"))) {
                unzFile zip = zt::openZipArchive(exported);
                if (!zip)
                    return QStringLiteral("the archive does not open");
                QStringList entries;
                const bool listed = zt::listZipEntriesWithPrefix(entries, zip, QString(), QString());
                const QString unpacked = TestEnv::freshDir(QStringLiteral("export-unpacked"));
                const bool extracted = listed && zt::extractZipEntries(zip, QString(), unpacked, false);
                zt::closeZipArchive(zip);
                if (!extracted || entries.size() != transferkillsPictures + 1)
                    return QStringLiteral("the archive holds %1 entries").arg(entries.size());
                zt = unpacked + QStringLiteral("/lesson.zt");
            }
            const QFileInfo info(zt);
            for (int i = 0; i < transferkillsPictures; ++i) {
                const QString picture = info.absolutePath() + QStringLiteral("/images/n%1.png").arg(i);
                if (zt::test::readTreeFile(picture) != transferkillsNoise(400 * 1024, quint32(i + 1)))
                    return QStringLiteral("picture %1 differs").arg(i);
            }
            if (zt::quickCheckFile(zt) != QLatin1String("ok"))
                return QStringLiteral("the document fails its check");
            const QString content = transferkillsContent(zt);
            if (content.count(QStringLiteral("image/")) != transferkillsPictures)
                return QStringLiteral("the document holds %1").arg(content);
            return QString();
        };

        const QString zipFolder = TestEnv::freshDir(QStringLiteral("export-zip"));
        const QString zipTarget = zipFolder + QStringLiteral("/lesson.zip");
        const qint64 span = runChild("export", {{QStringLiteral("ZT_KILL_DOCUMENT"), path},
                                                {QStringLiteral("ZT_KILL_TARGET"), zipTarget}});
        QVERIFY2(span >= 0, "the export did not finish");
        QCOMPARE(readsWhole(zipTarget), QString());
        QVERIFY(QFile::remove(zipTarget));

        int nothing = 0;
        int whole = 0;
        for (int run = 0; run < transferkillsRuns; ++run) {
            // Archives into one folder, where the temporaries of the kills
            // gather; documents each into a folder of their own (their
            // pictures lie beside them under their own names).
            const bool archive = run % 2 == 0;
            const QString target = archive ? zipTarget
                                           : TestEnv::freshDir(QStringLiteral("export-zt-%1").arg(run)) + QStringLiteral("/lesson.zt");
            QVERIFY(killChild("export", {{QStringLiteral("ZT_KILL_DOCUMENT"), path}, {QStringLiteral("ZT_KILL_TARGET"), target}},
                              span * 11 / 10, run));
            if (!QFileInfo::exists(target)) {
                ++nothing;
                continue;
            }
            const QString problem = readsWhole(target);
            QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("run %1: %2: %3").arg(run).arg(target, problem)));
            ++whole;
            QVERIFY(QFile::remove(target));
        }
        qInfo("export: %d kills left nothing under the name, %d a whole export", nothing, whole);
        // The title is as it was.
        QCOMPARE(transferkillsContent(path).count(QStringLiteral("image/")), transferkillsPictures);
        // The next export clears what the kills left.
        qInfo("export: %lld temporaries left by the kills",
              qlonglong(zt::test::filesBelow(zipFolder).filter(QRegularExpression(QStringLiteral("^\\."))).size()));
        QVERIFY(runChild("export", {{QStringLiteral("ZT_KILL_DOCUMENT"), path},
                                    {QStringLiteral("ZT_KILL_TARGET"), zipTarget}})
                >= 0);
        QCOMPARE(zt::test::filesBelow(zipFolder), QStringList{QStringLiteral("lesson.zip")});
        QCOMPARE(readsWhole(zipTarget), QString());
    }
};

ZT_TEST_MAIN(TestTransferKills)
#include "tst_transferkills.moc"
