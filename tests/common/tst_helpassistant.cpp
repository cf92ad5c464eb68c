// The help viewer control: one viewer process for many pages, its command line,
// the remote-control commands on its standard input, a restart after the viewer
// was closed, the removal of the viewer's cached collection, and the message when
// no viewer can be started. A small shell script stands in for the viewer and
// records what it was given.

#include "support/testenv.h"

#include "common/dialogs/helpassistant.h"
#include "config/prefs.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QMessageBox>
#include <QStandardPaths>

#include <csignal>
#include <cerrno>
#include <sys/types.h>
#include <unistd.h>

using zt::test::TestEnv;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes a stand-in viewer into dir: it notes each start, its arguments and its
// process id, then appends its standard input to "stdin".
QString writeRecorder(const QString &dir)
{
    const QString script = dir + QStringLiteral("/viewer.sh");
    QFile f(script);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write("#!/bin/sh\n"
            "cd \"$(dirname \"$0\")\"\n"
            "echo start >> starts\n"
            "printf '%s\\n' \"$@\" > args\n"
            "echo $$ > pid\n"
            "echo \"$LANG|${LC_ALL-none}|$LANGUAGE\" > locale\n"
            "exec cat >> stdin\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Where the viewer keeps its copy of the collection: the user's data root (the
// program's data folder without "Harbek/Quorvane"), "assistant/quorvane".
QString cachedCollection()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/assistant/quorvane/zt.qhc");
}

void plantCachedCollection()
{
    QDir().mkpath(QFileInfo(cachedCollection()).path());
    QFile f(cachedCollection());
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old copy");
}

bool processGone(qint64 pid)
{
    return ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

} // namespace

class TestHelpAssistant : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Harbek"));
        QCoreApplication::setApplicationName(QStringLiteral("Quorvane"));
        // The program's language, as the running program has it (Czech unless set).
        zt::prefs().load();
    }

    void cleanup()
    {
        zt::setHelpViewerProgramForTest(QString());
    }

    void collectionBesideProgramFolder()
    {
        QCOMPARE(zt::helpCollectionPath(), TestEnv::programDir() + QStringLiteral("/../help/zt.qhc"));
    }

    void viewerEnvironment_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("languages");
        QTest::newRow("the default") << "cs_CZ" << "cs_CZ.UTF-8" << "cs";
        QTest::newRow("a language alone") << "cs" << "cs_CZ.UTF-8" << "cs";
        QTest::newRow("another language") << "sk_SK" << "sk_SK.UTF-8" << "sk";
    }

    void viewerEnvironment()
    {
        QFETCH(QString, language);
        QFETCH(QString, lang);
        QFETCH(QString, languages);
        // A user locale in every variable that would win over LANG.
        qputenv("LC_ALL", "en_US.UTF-8");
        qputenv("LC_MESSAGES", "en_US.UTF-8");
        qputenv("LC_CTYPE", "en_US.UTF-8");
        const QProcessEnvironment env = zt::helpViewerEnvironment(language);
        QCOMPARE(env.value(QStringLiteral("LANG")), lang);
        QCOMPARE(env.value(QStringLiteral("LANGUAGE")), languages);
        QVERIFY(!env.contains(QStringLiteral("LC_ALL")));
        QVERIFY(!env.contains(QStringLiteral("LC_MESSAGES")));
        // The character type stays the user's.
        QCOMPARE(env.value(QStringLiteral("LC_CTYPE")), QStringLiteral("en_US.UTF-8"));
        // A language the program does not know leaves the locale alone.
        QCOMPARE(zt::helpViewerEnvironment(QStringLiteral("xx")).value(QStringLiteral("LC_ALL")),
                 QStringLiteral("en_US.UTF-8"));
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        qunsetenv("LC_CTYPE");
    }

    void twoPagesOneViewer()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("two"));
        zt::setHelpViewerProgramForTest(writeRecorder(dir));
        plantCachedCollection();
        qint64 pid = 0;
        {
            zt::HelpAssistant help;
            QCOMPARE(help.viewerProcessId(), qint64(0));
            help.showPage(QStringLiteral("index.html"));
            pid = help.viewerProcessId();
            QVERIFY(pid > 0);
            QVERIFY(!QFile::exists(cachedCollection()));
            help.showPage(QStringLiteral("pages/insgen.html#dragdrop"));
            QCOMPARE(help.viewerProcessId(), pid);
            QTRY_COMPARE(readAll(dir + QStringLiteral("/stdin")),
                         QByteArray("SetSource qthelp://cz.quorvane/help/index.html\n"
                                    "SetSource qthelp://cz.quorvane/help/pages/insgen.html#dragdrop\n"));
            QCOMPARE(readAll(dir + QStringLiteral("/starts")), QByteArray("start\n"));
            QCOMPARE(readAll(dir + QStringLiteral("/args")),
                     QByteArray("-collectionFile\n") + QFile::encodeName(zt::helpCollectionPath())
                         + QByteArray("\n-enableRemoteControl\n"));
            QCOMPARE(readAll(dir + QStringLiteral("/pid")).trimmed().toLongLong(), pid);
            // The viewer runs in the program's language (Czech by default),
            // whatever locale the program itself was started in.
            QCOMPARE(readAll(dir + QStringLiteral("/locale")).trimmed(), QByteArray("cs_CZ.UTF-8|none|cs"));
        }
        // Deleting the control ends the viewer.
        QVERIFY(processGone(pid));
    }

    void closedViewerStartsAgain()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("again"));
        zt::setHelpViewerProgramForTest(writeRecorder(dir));
        zt::HelpAssistant help;
        help.showPage(QStringLiteral("pages/pref.html#net"));
        const qint64 first = help.viewerProcessId();
        QVERIFY(first > 0);
        QTRY_VERIFY(readAll(dir + QStringLiteral("/stdin")).endsWith("pref.html#net\n"));

        // The user closes the viewer.
        QCOMPARE(::kill(pid_t(first), SIGTERM), 0);
        QTRY_COMPARE(help.viewerProcessId(), qint64(0));
        plantCachedCollection();

        help.showPage(QStringLiteral("pages/prop.html#itemprop"));
        const qint64 second = help.viewerProcessId();
        QVERIFY(second > 0);
        QVERIFY(second != first);
        QVERIFY(!QFile::exists(cachedCollection()));
        QTRY_COMPARE(readAll(dir + QStringLiteral("/starts")), QByteArray("start\nstart\n"));
        QTRY_VERIFY(readAll(dir + QStringLiteral("/stdin"))
                        .endsWith("pref.html#net\nSetSource qthelp://cz.quorvane/help/pages/prop.html#itemprop\n"));
    }

    void noViewerInstalled()
    {
        const QString empty = TestEnv::freshDir(QStringLiteral("nopath"));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(empty));
        {
            zt::HelpAssistant help;
            for (int request = 0; request < 2; ++request) {
                zt::test::ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
                QVERIFY(!help.startViewer());
                QCOMPARE(answer.answered(), 1);
                QCOMPARE(answer.titles(), QStringList{QStringLiteral("Assistant")});
                QCOMPARE(answer.texts(), QStringList{QStringLiteral("Unable to launch Qt Assistant (assistant)")});
            }
            zt::test::ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            help.showPage(QStringLiteral("index.html"));
            QCOMPARE(answer.answered(), 1);
            QCOMPARE(help.viewerProcessId(), qint64(0));
        }
        qputenv("PATH", oldPath);
    }
};

ZT_TEST_MAIN(TestHelpAssistant)
#include "tst_helpassistant.moc"
