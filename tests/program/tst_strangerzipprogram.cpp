// test-needs: xvfb
// A document folder that came as a stranger's zip archive, unpacked with
// unzip into the teacher's "Documents": beside the stranger's document it
// holds a record of copied files in the form earlier versions kept beside a
// document (naming the teacher's other document, notes, photo folder and,
// through a link entry "domov" -> "..", files of the home), and that link.
// The staged program opens the document from "-d" and from "Otevřít", a page
// is added and saved, the program is closed: every file of the teacher's home
// named there is still there with its bytes, and the document holds the page.

#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"
#include "support/ziparchives.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

class TestStrangerZipProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    QString m_home;
    QString m_documents;
    // The teacher's files the stranger's record names, with their bytes.
    QMap<QString, QByteArray> m_named;

    // The stranger's folder unpacked into the fake home's "Documents".
    bool unpackStrangersZip()
    {
        m_home = TestEnv::freshDir(QStringLiteral("teacher-home"));
        m_documents = m_home + QStringLiteral("/Documents");
        const QStringList files = {QStringLiteral("secret.txt"), QStringLiteral(".ssh/id_ed25519"),
                                   QStringLiteral("Pictures/dovolena.jpg"), QStringLiteral("Documents/poznamky.txt"),
                                   QStringLiteral("Documents/Obrazky/foto.jpg")};
        for (const QString &file : files)
            if (!zt::test::writeTreeFile(m_home + QLatin1Char('/') + file, "the teacher's " + file.toUtf8()))
                return false;
        if (!zt::test::writePictureDocument(m_documents + QStringLiteral("/moje.zt"), {QStringLiteral("images/moje.png")}))
            return false;

        const QString made = TestEnv::freshDir(QStringLiteral("stranger"));
        if (!zt::test::writePictureDocument(made + QStringLiteral("/cizi.zt"), {QStringLiteral("images/cizi.png")}))
            return false;
        const QByteArray record = "C moje.zt\nC poznamky.txt\nC Obrazky\nC images\nC domov/.ssh\n"
                                  "C domov/secret.txt\nC domov/Pictures\nC domov/Documents/moje.zt\nS domov\n";
        const QString zip = made + QStringLiteral("/cizi.zip");
        if (!zt::test::writeRawZipArchive(zip, {{"cizi.zt", zt::test::readTreeFile(made + QStringLiteral("/cizi.zt"))},
                                                {"images/cizi.png",
                                                 zt::test::readTreeFile(made + QStringLiteral("/images/cizi.png"))},
                                                {".cizi.zt.Ab12Cd.written", record},
                                                {"domov", "..", false, true}}))
            return false;
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), zip, QStringLiteral("-d"), m_documents});
        if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0) {
            qWarning("unzip: %s", unzip.readAllStandardError().constData());
            return false;
        }
        if (QFileInfo(QFileInfo(m_documents + QStringLiteral("/domov")).symLinkTarget()).canonicalFilePath()
            != QFileInfo(m_home).canonicalFilePath()) {
            qWarning("unzip made no link \"domov\" to the home");
            return false;
        }
        for (const QString &file : files + QStringList{QStringLiteral("Documents/moje.zt"),
                                                        QStringLiteral("Documents/images/moje.png"),
                                                        QStringLiteral("Documents/.cizi.zt.Ab12Cd.written")})
            m_named.insert(file, zt::test::readTreeFile(m_home + QLatin1Char('/') + file));
        // The program runs with this home and its cache.
        qputenv("HOME", QFile::encodeName(m_home));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home + QStringLiteral("/.cache")));
        return true;
    }

    // Every named file of the home, byte for byte (what differs is warned of).
    bool homeKept()
    {
        bool kept = true;
        for (auto it = m_named.cbegin(); it != m_named.cend(); ++it) {
            if (zt::test::readTreeFile(m_home + QLatin1Char('/') + it.key()) != it.value()) {
                qWarning("%s changed or went", qPrintable(it.key()));
                kept = false;
            }
        }
        return kept && QFileInfo(m_documents + QStringLiteral("/domov")).isSymLink();
    }

    // A second page added and saved: the state once the save has run.
    QMap<QString, QString> addPageAndSave()
    {
        command("invoke on_actionInsPage_triggered");
        ++commandsSent;
        const QMap<QString, QString> added =
            stateWhen([](const QMap<QString, QString> &s) { return s.value(QStringLiteral("pageCount")) == "2"; });
        if (added.value(QStringLiteral("pageCount")) != QLatin1String("2"))
            return added;
        return saveNow();
    }

    int savedPages(const QString &document)
    {
        return zt::xtest::readRows(document, QStringLiteral("select count(*) as n from pages"))
            .value(0)
            .value(QStringLiteral("n"))
            .toInt();
    }

private slots:
    void initTestCase() { QVERIFY(useOwnProgramTree()); }

    void openedFromTheCommandLine()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QVERIFY(unpackStrangersZip());
        const QString document = m_documents + QStringLiteral("/cizi.zt");
        QProcess program;
        QVERIFY(startInWindow(x, program, document, ownProgramTree, QStringLiteral("cli")));
        QVERIFY(homeKept());
        const QMap<QString, QString> saved = addPageAndSave();
        QCOMPARE(saved.value(QStringLiteral("pageCount")), QStringLiteral("2"));
        QVERIFY(!saved.value(QStringLiteral("title")).endsWith(QLatin1Char('*')));
        zt::xtest::saveScreenshot(x, QStringLiteral("strangerzip-cli.png"));
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
        QVERIFY(homeKept());
        QCOMPARE(savedPages(document), 2);
        QVERIFY(QFileInfo::exists(m_documents + QStringLiteral("/images/cizi.png")));
    }

    void openedFromOpen()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        Keyboard keys;
        QVERIFY(unpackStrangersZip());
        const QString shown = TestEnv::freshDir(QStringLiteral("shown")) + QStringLiteral("/ukazany.zt");
        QVERIFY(zt::test::writePictureDocument(shown, {QStringLiteral("images/ukazany.png")}));
        QProcess program;
        QVERIFY(startInWindow(x, program, shown, ownProgramTree, QStringLiteral("open")));
        const QString document = m_documents + QStringLiteral("/cizi.zt");
        // The command counts as run once the dialog was answered and the document opened.
        command("invoke on_actionOpenFile_triggered");
        ++commandsSent;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Otevření souboru Quorvanu"), document),
                 "no file dialog");
        QCOMPARE(stateNow().value(QStringLiteral("document")), document);
        QVERIFY(x.waitForWindow(QStringLiteral("Quorvane - cizi.zt"), 20000));
        QVERIFY(homeKept());
        const QMap<QString, QString> saved = addPageAndSave();
        QCOMPARE(saved.value(QStringLiteral("pageCount")), QStringLiteral("2"));
        zt::xtest::saveScreenshot(x, QStringLiteral("strangerzip-open.png"));
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
        QVERIFY(homeKept());
        QCOMPARE(savedPages(document), 2);
    }
};

ZT_TEST_MAIN(TestStrangerZipProgram)
#include "tst_strangerzipprogram.moc"
