// test-needs: xvfb
// The import of a user's items by a teacher signed in through the account
// chooser: the copy of the title from another computer holds an item of the
// teacher and one of his school's administrator (the account the program
// runs the teacher's session under). "Synchronizace..." -> "Importovat", the
// copy typed into the file dialog, OK, "Hotovo"; after saving, the title holds
// the teacher's item and not the administrator's.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "programprobe.h"
#include "servicewindow.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestSignedInImportProgram : public zt::xtest::ServiceWindowTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        startService();
    }

    void theTeachersItemsArrive()
    {
        const zt::test::FixtureAccount &teacher = zt::test::fixture::teacher;
        const QString title = dataStore + QStringLiteral("/documents/titul/titul.zt");
        QVERIFY(QDir().mkpath(QFileInfo(title).absolutePath()));
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 2);
        const QString copy = TestEnv::freshDir(QStringLiteral("kopie")) + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(title, copy));
        QVERIFY(zt::xtest::execStatements(copy, {
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, created_on) "
                           "values((select id from pages where ord = 2), 'rect', 10, 10, 50, 50, 112, 'teacher''s', '%1', "
                           "'2020-01-01 10:00:00')").arg(teacher.login),
            QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, created_on) "
                           "values((select id from pages where ord = 2), 'rect', 70, 10, 50, 50, 112, 'admin''s', '%1', "
                           "'2020-01-01 10:00:00')").arg(zt::test::fixture::admin.login)}));

        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startSignedIn(x, keys, program, title, teacher, described);
        QVERIFY(window);
        command("invoke on_actionSync_triggered");
        ++commandsSent;
        // The second direction: one step down the list.
        const unsigned long choice = zt::xtest::waitForDialog(x, QStringLiteral("Synchronizace"));
        QVERIFY2(choice, "no choice of the direction");
        keys.press(choice, XK_Down);
        keys.press(choice, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Synchronizace")));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvolte vstupní soubor ZT"), copy), "no file dialog");
        QVERIFY2(zt::xtest::waitForDialog(x, QStringLiteral("Import ZT")), "no import dialog");
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Hotovo"), QString(), QStringLiteral("signedinimport.png")),
                 "no success message");
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Import ZT")));
        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> items =
            zt::xtest::readRows(title, QStringLiteral("select name, created_by from items order by name"));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().value(QStringLiteral("name")).toString(), QStringLiteral("teacher's"));
        QCOMPARE(items.first().value(QStringLiteral("created_by")).toString(), teacher.login);
    }
};

ZT_TEST_MAIN(TestSignedInImportProgram)
#include "tst_signedinimportprogram.moc"
