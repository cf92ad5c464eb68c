// test-needs: xvfb
// What the staged program says when "Uložit" cannot write the document: its
// disk mounted read-only, its folder made read-only, the file without the
// right to write it, another program holding the document's lock. The box
// names the cause in Czech (not the system's "Read-only file system" or
// SQLite's "database is locked"), the pasted rectangle stays in the window,
// and once the cause is gone "Uložit" stores it: the file holds both
// rectangles after the program ended. The program runs with a teacher's
// rights (root's override of file modes taken away, as CI runs as root).

#include "support/modeshold.h"
#include "support/smalldisk.h"
#include "support/testenv.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <X11/keysym.h>

#include <memory>

#include <sys/stat.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The staged program without root's override of file modes: the modes of
// the document and its folder hold for it as for a teacher.
class SaverefusalsTeacherProcess : public QProcess {
protected:
    void setupChildProcess() override { zt::test::dropModeOverridesForGood(); }
};

bool saverefusalsDocument(const QString &path)
{
    zt::DocumentRecord record;
    record.name = QStringLiteral("Hodina");
    zt::ScrivoFile document(path, record);
    if (!document.isOpen())
        return false;
    QSqlQuery q(document.connection());
    return q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, name) select id, 'rect', 60, 60, 120, 90, 112, '#ff2060c0', "
                                 "'#ff2060c0', 'obdélník' from pages"))
           && document.commit();
}

int saverefusalsRects(const QString &path)
{
    int count = 0;
    for (const QVariantMap &row : zt::xtest::readItemRows(path))
        if (row.value(QStringLiteral("type")).toString() == QStringLiteral("rect"))
            ++count;
    return count;
}

} // namespace

class TestSaveRefusalsProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    // An "invoke" command for the window, counted for stateNow.
    void send(const QByteArray &line)
    {
        command(line);
        ++commandsSent;
    }

    // The message box in front, as the window describes it, joined by "|".
    QString frontMessage(const QString &tag)
    {
        return answeredLines("describe-modal", tag + QStringLiteral(".txt")).join(QLatin1Char('|'));
    }

private slots:
    void initTestCase() { QVERIFY(useOwnProgramTree()); }

    void theCauseIsNamedAndTheWorkSavedOnceItIsGone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");
        QTest::newRow("read-only disk")
            << "disk" << "Disk se složkou \"%1\" je připojen jen pro čtení, nelze na něj nic zapsat.";
        QTest::newRow("read-only folder")
            << "folder" << "Složka \"%1\" je jen pro čtení: nemáte právo v ní vytvářet a měnit soubory.";
        QTest::newRow("no right to the file")
            << "file" << "Soubor \"%2\" je jen pro čtení: nemáte právo do něj zapisovat.";
        QTest::newRow("another program holds it")
            << "held" << "Soubor %2 je otevřen v jiném programu. Zavřete ho tam a zkuste to znovu.";
    }
    void theCauseIsNamedAndTheWorkSavedOnceItIsGone()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("hodina-") + kind);
        // The folder on a disk of its own (a mount namespace of the test's,
        // which the program shares), so that it can be mounted read-only.
        zt::test::SmallDisk disk;
        zt::test::SmallDisk readOnly;
        if (kind == QLatin1String("disk")) {
            const QString refused = zt::test::mountSmallDisk(folder, "size=16m", disk);
            if (!refused.isEmpty())
                QSKIP(qPrintable(refused));
        }
        const QString path = folder + QStringLiteral("/hodina.zt");
        QVERIFY(saverefusalsDocument(path));
        const QString expected = QString(cause).replace(QStringLiteral("%1"), folder).replace(QStringLiteral("%2"), path);

        SaverefusalsTeacherProcess program;
        const unsigned long window = startInWindow(x, program, path, ownProgramTree, kind);
        QVERIFY(window);
        QCOMPARE(stateNow().value(QStringLiteral("pageItems")), QStringLiteral("rect:1"));
        // The rectangle copied and pasted: unsaved work.
        send("invoke on_actionSelAll_triggered");
        send("invoke on_actionCopy_triggered");
        send("invoke on_actionPaste_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("pageItems"), QStringLiteral("rect:2")).value(QStringLiteral("pageItems")),
                 QStringLiteral("rect:2"));

        // The cause comes.
        QSqlDatabase other;
        std::unique_ptr<QSqlQuery> reading;
        if (kind == QLatin1String("disk")) {
            const QString refused = zt::test::mountReadOnlyOver(folder, readOnly);
            QVERIFY2(refused.isEmpty(), qPrintable(refused));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
        } else if (kind == QLatin1String("file")) {
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        } else {
            // Another program reads the document in a transaction of its own:
            // its lock keeps the save from writing.
            other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            reading.reset(new QSqlQuery(other));
            QVERIFY(reading->exec(QStringLiteral("begin")));
            QVERIFY(reading->exec(QStringLiteral("select count(*) from items")) && reading->next());
            QCOMPARE(reading->value(0).toInt(), 1);
        }

        send("invoke on_actionSave_triggered");
        const unsigned long box = zt::xtest::waitForDialog(x, QStringLiteral("Chyba"));
        QVERIFY2(box, "no message that the save failed");
        const QString said = frontMessage(QStringLiteral("refused-") + kind);
        QVERIFY2(said.contains(QStringLiteral("Dokument se nepodařilo uložit.")), qPrintable(said));
        QVERIFY2(said.contains(expected), qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("Neuložené změny zůstávají v otevřeném dokumentu.")), qPrintable(said));
        for (const char *library : {"Read-only file system", "Permission denied", "database is locked", "readonly"})
            QVERIFY2(!said.contains(QLatin1String(library)), qPrintable(said));
        zt::xtest::saveScreenshot(x, QStringLiteral("saverefusals-") + kind + QStringLiteral(".png"));
        // "OK" (the default is the copy elsewhere, one Tab away).
        keys.press(box, XK_Tab);
        keys.press(box, XK_space);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Chyba")));
        QCOMPARE(stateNow().value(QStringLiteral("pageItems")), QStringLiteral("rect:2"));
        QCOMPARE(saverefusalsRects(path), 1);

        // The cause goes: "Uložit" stores the work.
        if (kind == QLatin1String("disk")) {
            readOnly.release();
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        } else if (kind == QLatin1String("file")) {
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
        } else {
            QVERIFY(reading->exec(QStringLiteral("rollback")));
            reading.reset();
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        }
        saveNow();
        const QMap<QString, QString> saved = stateWhen([](const QMap<QString, QString> &state) {
            return state.value(QStringLiteral("title")) == QLatin1String("Quorvane - hodina.zt");
        });
        QCOMPARE(saved.value(QStringLiteral("title")), QStringLiteral("Quorvane - hodina.zt"));
        QVERIFY2(x.findWindows(QStringLiteral("Chyba")).isEmpty(), "the save failed again");
        QCOMPARE(saverefusalsRects(path), 2);
        QVERIFY(closeUnchanged(x, program, window));
        QCOMPARE(saverefusalsRects(path), 2);
    }
};

ZT_TEST_MAIN(TestSaveRefusalsProgram)
#include "tst_saverefusalsprogram.moc"
