// The start-up factory's data-store check (zt_data.txt) and the About box.

#include "app/aboutdialog.h"
#include "app/startup.h"
#include "common/paths/documentpaths.h"
#include "config/buildinfo.h"
#include "config/programpaths.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QWebView>
#include <memory>
#include <unistd.h>

#include "platform/shelllink.h"
#include "platform/systemvolume.h"
#include "config/scrivosettings.h"
#include "titles/datastore/datastore.h"
#include "common/paths/documentpaths.h"
#include <QFileInfo>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// setUpDataStore() looks for the file in the program folder, so the tests write it to that place
// and read it back from there.
QString startupTestDataFile()
{
    return TestEnv::programDir() + QStringLiteral("/zt_data.txt");
}

// The file is closed when the helper returns, so the content is on disk before the caller goes on.
// A failed QVERIFY leaves just this helper: the test is marked as failed but its remaining lines
// still run.
void startupTestWriteDataFile(const QByteArray &content)
{
    QFile f(startupTestDataFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// The marker keeps a file that cannot be opened apart from one that is empty. QVERIFY cannot be
// used here, as it returns without a value.
QByteArray startupTestReadDataFile()
{
    QFile f(startupTestDataFile());
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Repeating is needed where one start shows several boxes in turn, as in
// unusableFolderFallsBackToTheDefaultOnce. The caller has to hold the pointer while the tested
// call runs, and reads the collected titles and texts from it afterwards.
std::unique_ptr<ModalAnswerer> startupTestAnswerAll()
{
    auto answerer = std::make_unique<ModalAnswerer>(zt::test::clickButton(QMessageBox::Ok));
    answerer->setRepeat(true);
    return answerer;
}

} // namespace

// The About box fetches its change list from the product web site: here a
// closed loopback port, so that no test asks for a name outside.
struct StartupLoopbackSite {
    // The ini file exists as long as this object does. Declare it before the dialog: the dialog
    // then reads the address when it is built and is destroyed before the file goes.
    StartupLoopbackSite() { TestEnv::writeIni("[ztcfg]\nwebSite=https://127.0.0.1:9/quorvane\n"); }
    ~StartupLoopbackSite() { TestEnv::removeIni(); }
};

// Runs the start-up code against real files in the test's own tree. The cases share the data file,
// the data root, the two overrides, the environment variables and the settings. init() resets all
// of these but the settings and the default documents folder, so a case that depends on those two
// has to clear them itself.
class TestStartup : public QObject {
    Q_OBJECT

    QString defaultRoot() const { return QDir::cleanPath(TestEnv::programDir() + QStringLiteral("/..")); }

private slots:
    // Runs before each test function and each data row. A case therefore begins without
    // zt_data.txt, without a data root and as an ordinary user, and changes just what it needs.
    void init()
    {
        QFile::remove(startupTestDataFile());
        zt::setDataRoot(QString());
        zt::setElevationOverrideForTest(0);
        // Not on the system volume unless a case says so; the machine-wide
        // folder lies in the test's own tree.
        zt::setSystemVolumeOverrideForTest(0);
        // Both variables get new folders each time, so a case may point ALLUSERSPROFILE at
        // something unusable without touching the next one.
        qputenv("ALLUSERSPROFILE", QFile::encodeName(TestEnv::freshDir(QStringLiteral("allusers"))));
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(TestEnv::freshDir(QStringLiteral("profiles"))));
    }

    // init() forces both answers to 0 before each case, so undoing them matters only once the last
    // case has run.
    void cleanupTestCase()
    {
        zt::setElevationOverrideForTest(-1);
        zt::setSystemVolumeOverrideForTest(-1);
    }

    // Elevated on the system volume without a store: the store is set up in
    // the machine-wide folder, silently.
    void systemVolumeStoreGoesToTheMachineWideFolder()
    {
        zt::setElevationOverrideForTest(1);
        zt::setSystemVolumeOverrideForTest(1);
        const QString shared = QString::fromLocal8Bit(qgetenv("ALLUSERSPROFILE")) + QStringLiteral("/Quorvane");
        // No question is expected, but a box that did appear would be answered instead of blocking
        // the run. The loop below then finds it by its title.
        auto answers = startupTestAnswerAll();
        QCOMPARE(zt::setUpDataStore(true), 0);
        // The chosen folder has to be written to the data file as well as set as the data root;
        // otherwise the next start would not find the store.
        QCOMPARE(zt::dataLineOfDataFile(startupTestReadDataFile()), shared);
        QCOMPARE(zt::dataRoot(), shared);
        QVERIFY(QFileInfo(shared + QStringLiteral("/documents")).isDir());
        for (const QString &title : answers->titles())
            QVERIFY2(title != QStringLiteral("Umístění dat"), qPrintable(title));
        // This link lies beside the program folder, outside the folders that init() renews, so it
        // has to be removed here.
        QFile::remove(QDir::cleanPath(TestEnv::programDir() + QStringLiteral("/..")) + QStringLiteral("/documents.lnk"));
    }

    // Only when the machine-wide folder cannot be used is the user asked; a
    // closed dialog ends the start.
    void unusableMachineWideFolderAsksTheUser()
    {
        zt::setElevationOverrideForTest(1);
        zt::setSystemVolumeOverrideForTest(1);
        // A regular file stands where a folder is expected, so nothing can be created below it.
        // This holds even for root, which a folder without write permission would not stop.
        const QString blocker = TestEnv::freshDir(QStringLiteral("allblocked")) + QStringLiteral("/file");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        qputenv("ALLUSERSPROFILE", QFile::encodeName(blocker));
        // Closing the box without pressing a button stands for a user who declines to choose a
        // folder.
        ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        QCOMPARE(zt::setUpDataStore(true), 1);
        QCOMPARE(answer.titles(), QStringList(QStringLiteral("Umístění dat")));
        // An abandoned choice must leave no data file behind, so the next start finds the same
        // situation again.
        QCOMPARE(startupTestReadDataFile(), QByteArray("<missing>"));
    }

    // Not elevated, the store elsewhere: title folders of the default documents
    // folder that the store lacks are moved into it.
    void strayTitlesMoveIntoTheStore()
    {
        const QString store = TestEnv::freshDir(QStringLiteral("otherstore"));
        const QString defaults = QDir::cleanPath(TestEnv::programDir() + QStringLiteral("/../documents"));
        // Other cases create this folder too, and left-over titles in it would be moved along with
        // the ones written here.
        QDir(defaults).removeRecursively();
        auto write = [](const QString &path, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
        };
        write(defaults + QStringLiteral("/A/A.zt"), "stray");
        write(defaults + QStringLiteral("/A/video/v.mp4"), "v");
        write(defaults + QStringLiteral("/B/B.zt"), "default copy");
        write(store + QStringLiteral("/documents/B/B.zt"), "store copy");
        write(defaults + QStringLiteral("/notes/readme.txt"), "no title");
        // The data file names the other store, so the default documents folder is no longer the
        // one in use and its titles count as stray.
        startupTestWriteDataFile(zt::dataStoreFileText(store));
        auto answers = startupTestAnswerAll();
        QCOMPARE(zt::setUpDataStore(false), 0);
        QFile a(store + QStringLiteral("/documents/A/A.zt"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("stray"));
        QVERIFY(QFileInfo::exists(store + QStringLiteral("/documents/A/video/v.mp4")));
        // The folder is moved and not copied: nothing of A may remain, while its video subfolder
        // has to arrive with it.
        QVERIFY(!QFileInfo::exists(defaults + QStringLiteral("/A")));
        QFile b(store + QStringLiteral("/documents/B/B.zt"));
        QVERIFY(b.open(QIODevice::ReadOnly));
        // The differing contents show which file survived. The store's B must not be overwritten,
        // and the default copy must not be deleted either.
        QCOMPARE(b.readAll(), QByteArray("store copy"));
        QVERIFY(QFileInfo::exists(defaults + QStringLiteral("/B/B.zt")));
        QVERIFY(QFileInfo::exists(defaults + QStringLiteral("/notes/readme.txt")));
        QVERIFY(!QFileInfo::exists(store + QStringLiteral("/documents/notes")));
        QDir(defaults).removeRecursively();
    }

    // The repair runs once per user: "Opravit později" brings it back, and
    // "Neopravovat" stores "lnkCor".
    void shortcutRepairRunsOncePerUser()
    {
        const QString profiles = QString::fromLocal8Bit(qgetenv("ZT_PROFILES_DIR"));
        // The root is set directly, without setUpDataStore(). It has to come before
        // dataDocumentsPath(), which depends on it and returns a path that ends with a slash.
        zt::setDataRoot(TestEnv::freshDir(QStringLiteral("repairstore")));
        const QString title = zt::dataDocumentsPath() + QStringLiteral("T/T.zt");
        QDir().mkpath(QFileInfo(title).absolutePath());
        // Opening for writing creates an empty file, and the temporary closes it at the end of the
        // statement. The title has to exist for the shortcut to have something to point at.
        QFile(title).open(QIODevice::WriteOnly);
        const QString desktop = profiles + QStringLiteral("/u/Desktop");
        QDir().mkpath(desktop);
        zt::ShellLink link;
        // The shortcut starts the program beside the program folder, but its argument names T.zt
        // in a documents folder that is no longer in use. The repair has to find the title of the
        // same name in the store.
        link.setPath(QDir::cleanPath(TestEnv::programDir() + QStringLiteral("/..")) + QStringLiteral("/zt"));
        link.setArguments(QStringLiteral("\"/old/documents/T/T.zt\""));
        QVERIFY(link.save(desktop + QStringLiteral("/T.desktop")));
        // The settings outlast a test function, so a value left from earlier would suppress the
        // repair.
        zt::settings()->remove(QStringLiteral("lnkCor"));
        // The returned function captures the text by value, because it is called long after the
        // outer lambda has returned. It presses the button whose text matches exactly.
        auto pressButton = [](const QString &text) {
            return [text](QWidget *modal) {
                for (QPushButton *b : modal->findChildren<QPushButton *>())
                    if (b->text() == text)
                        b->click();
            };
        };
        {
            // Writes beyond 0 bytes fail: the shortcut cannot be saved.
            zt::test::FileSizeLimit limit(10);
            ModalAnswerer answer(pressButton(QStringLiteral("Opravit později")));
            zt::repairTitleShortcutsOnce(false);
            QCOMPARE(answer.titles(), QStringList(QStringLiteral("Zástupci na ploše")));
        }
        // Putting the repair off stores nothing, so the second call below asks again.
        QCOMPARE(zt::settings()->value(QStringLiteral("lnkCor"), 0).toInt(), 0);
        {
            zt::test::FileSizeLimit limit(10);
            ModalAnswerer answer(pressButton(QStringLiteral("Neopravovat")));
            zt::repairTitleShortcutsOnce(false);
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(zt::settings()->value(QStringLiteral("lnkCor"), 0).toInt(), 1);
        // Stored: no further repair, no question.
        ModalAnswerer none(pressButton(QStringLiteral("Neopravovat")));
        // The shortcut is still unrepaired at this point, so the silence comes from the stored
        // value and not from a lack of work.
        zt::repairTitleShortcutsOnce(false);
        QCOMPARE(none.answered(), 0);
        // A fresh user with a shortcut that can be repaired: repaired, stored.
        zt::settings()->remove(QStringLiteral("lnkCor"));
        // The size limits ended with their blocks, so the shortcut can be saved this time and the
        // repair succeeds without a question.
        zt::repairTitleShortcutsOnce(false);
        QCOMPARE(zt::settings()->value(QStringLiteral("lnkCor"), 0).toInt(), 1);
        zt::ShellLink repaired;
        QVERIFY(repaired.load(desktop + QStringLiteral("/T.desktop")));
        QString args;
        repaired.arguments(args);
        // The argument now names the title in the store and keeps its quotation marks, which a
        // path with blanks needs.
        QCOMPARE(args, QLatin1Char('"') + title + QLatin1Char('"'));
    }

    // The rows fix three rules: CR, LF and CRLF each end a line, a line is a comment only if its
    // very first character is a semicolon or hash, and the first other line that is not blank is
    // returned trimmed.
    void dataLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("line");
        QTest::newRow("default file") << zt::defaultDataFileContent() << "=";
        QTest::newRow("comments and blanks only") << QByteArray("; a\r\n\r\n   \r\n# b\n") << "";
        QTest::newRow("blanks around the data line") << QByteArray("; c\r\n   /srv/zt data  \r\n") << "/srv/zt data";
        QTest::newRow("carriage returns alone") << QByteArray("; c\r/data\r") << "/data";
        QTest::newRow("first data line wins") << QByteArray("/one\n/two\n") << "/one";
        // The two bytes are the UTF-8 form of č. The literal is split because e and b are hex
        // digits and would otherwise be read as part of the escape.
        QTest::newRow("utf-8") << QByteArray("/data/u\xc4\x8d" "ebnice") << QString::fromUtf8("/data/učebnice");
        QTest::newRow("empty") << QByteArray() << "";
        // The comment test comes before the trimming: the line begins with a blank, so it is data,
        // and the trimmed result begins with the semicolon.
        QTest::newRow("blank before a semicolon is data") << QByteArray("; c\r\n ;/data\r\n") << ";/data";
        QTest::newRow("blank before a hash is data") << QByteArray("\t#/data\n") << "#/data";
        // The length is given because the constructor would otherwise stop at the zero byte and
        // the row would not contain one: 5 + 1 + 5 + 1 = 12.
        QTest::newRow("value up to a zero byte") << QByteArray("/data\0/rest\n", 12) << "/data";
    }

    void dataLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, line);
        QCOMPARE(zt::dataLineOfDataFile(content), line);
    }

    void defaultContentBytes()
    {
        const QByteArray content = zt::defaultDataFileContent();
        const QList<QByteArray> lines = content.split('\n');
        // Three CRLF lines and a last one without a line end make four parts. The first three keep
        // their carriage return, since the split is at the line feed.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.at(0).endsWith('\r') && lines.at(1).endsWith('\r') && lines.at(2).endsWith('\r'));
        QVERIFY(lines.at(0).startsWith("; V tomto souboru"));
        QCOMPARE(lines.at(1), QByteArray("; Viz http://www.harbek.cz/help/android/pages/faq.html#localnet\r"));
        QCOMPARE(lines.at(3), QByteArray("="));
        // The file staged with the program is that content: the start would
        // otherwise write it anew into the program folder.
        QFile staged(qEnvironmentVariable("ZT_SOURCE_DIR") + QStringLiteral("/app/zt_data.txt"));
        QVERIFY(staged.open(QIODevice::ReadOnly));
        // The comparison is byte for byte, so a staged file whose line ends were converted to
        // plain LF fails here.
        QCOMPARE(staged.readAll(), content);
    }

    void defaultLineSelectsTheParentFolder()
    {
        // The single = stands for the folder above the program folder. It has to work without any
        // box, even for an ordinary user.
        startupTestWriteDataFile("; comment\r\n=");
        auto answers = startupTestAnswerAll();
        QCOMPARE(zt::setUpDataStore(false), 0);
        QCOMPARE(answers->answered(), 0);
        QCOMPARE(zt::dataRoot(), defaultRoot());
        QVERIFY(QFileInfo(defaultRoot() + QStringLiteral("/documents")).isDir());
    }

    void configuredFolderIsUsed()
    {
        const QString store = TestEnv::freshDir(QStringLiteral("store"));
        startupTestWriteDataFile(("; x\r\n" + store + "\r\n").toUtf8());
        QCOMPARE(zt::setUpDataStore(false), 0);
        QCOMPARE(zt::dataRoot(), store);
        QVERIFY(QFileInfo(store + QStringLiteral("/documents")).isDir());
        // An ordinary user leaves the file as it is.
        QCOMPARE(startupTestReadDataFile(), ("; x\r\n" + store + "\r\n").toUtf8());
    }

    void elevatedProcessNormalisesTheDefaultFolder()
    {
        // The file spells out the default folder with a trailing slash. An elevated start
        // recognises it as the default all the same and writes the = form back, so the path is no
        // longer fixed in the file.
        startupTestWriteDataFile((defaultRoot() + "/").toUtf8());
        zt::setElevationOverrideForTest(1);
        QCOMPARE(zt::setUpDataStore(true), 0);
        QCOMPARE(startupTestReadDataFile(), zt::defaultDataFileContent());
    }

    void ordinaryUserIsToldToStartAsAdministrator_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("textPart");
        // Empty content means that no file is written at all, which is different from a file
        // without a data line.
        QTest::newRow("missing file") << QByteArray() << "nebyla řádně dokončena";
        QTest::newRow("no data line") << QByteArray("; only a comment\r\n\r\n") << "neobsahuje data";
        QTest::newRow("folder cannot be made") << QByteArray("<file>/sub") << "Nelze vytvořit složku";
    }

    void ordinaryUserIsToldToStartAsAdministrator()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, textPart);
        if (content.startsWith("<file>")) {
            const QString blocker = TestEnv::freshDir(QStringLiteral("blocked")) + QStringLiteral("/file");
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            content.replace("<file>", blocker.toUtf8());
        }
        if (!content.isEmpty())
            startupTestWriteDataFile(content);
        auto answers = startupTestAnswerAll();
        QCOMPARE(zt::setUpDataStore(false), 1);
        QCOMPARE(answers->titles(), QStringList{QStringLiteral("Spustit jako správce")});
        // value(0) yields an empty string when no text was recorded, where at(0) would abort the
        // run.
        QVERIFY2(answers->texts().value(0).contains(textPart), qPrintable(answers->texts().value(0)));
    }

    void elevatedProcessSetsUpTheDefaultStore()
    {
        // init() left the system volume override at 0, so the elevated start takes the default
        // folder and not the machine-wide one. It also tells the user about the new data file.
        zt::setElevationOverrideForTest(1);
        auto answers = startupTestAnswerAll();
        QCOMPARE(zt::setUpDataStore(true), 0);
        QCOMPARE(answers->titles(), QStringList{QStringLiteral("Informace o souboru zt_data.txt")});
        QCOMPARE(startupTestReadDataFile(), zt::defaultDataFileContent());
        QCOMPARE(zt::dataRoot(), defaultRoot());
    }

    void unusableFolderFallsBackToTheDefaultOnce()
    {
        const QString blocker = TestEnv::freshDir(QStringLiteral("blocked2")) + QStringLiteral("/file");
        QFile f(blocker);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        startupTestWriteDataFile((blocker + "/store").toUtf8());
        zt::setElevationOverrideForTest(1);
        auto answers = startupTestAnswerAll();
        QCOMPARE(zt::setUpDataStore(true), 0);
        // The order matters: first the box about the unusable folder, then the one about the
        // rewritten data file. Exactly two titles show that the fallback is not tried again.
        QCOMPARE(answers->titles(),
                 (QStringList{QStringLiteral("Nepoužitelná složka"), QStringLiteral("Informace o souboru zt_data.txt")}));
        QCOMPARE(zt::dataRoot(), defaultRoot());
    }

    void unreadableDataFileEndsTheStart()
    {
        if (::geteuid() == 0)
            QSKIP("root reads every file");
        startupTestWriteDataFile("=");
        // The file exists but cannot be opened for reading. This must not be treated like a
        // missing file, which an elevated start would replace by the default. init() can still
        // delete it, since that depends on the folder's permissions.
        QFile::setPermissions(startupTestDataFile(), QFileDevice::WriteOwner);
        auto answers = startupTestAnswerAll();
        QCOMPARE(zt::setUpDataStore(true), 1);
        QCOMPARE(answers->titles(), QStringList{QStringLiteral("Chyba")});
    }

    // Qt's own texts speak Czech with the Czech language: the buttons of a
    // question box, the text context menu and the file dialog.
    void qtTextsAreCzech()
    {
        QTranslator translator;
        // An unknown language has to be reported by false, so the true in the next line means that
        // a translation was really found.
        QVERIFY(!zt::loadQtTranslation(translator, QStringLiteral("xx_XX")));
        QVERIFY(zt::loadQtTranslation(translator, QStringLiteral("cs_CZ")));
        // Installed before the widgets below are created, because they fetch their texts while
        // they are being built.
        QCoreApplication::installTranslator(&translator);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Otázka"), QStringLiteral("Uložit?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Menu and button texts carry an & for the mnemonic and may have a shortcut after a tab:
        // "&Kopírovat\tCtrl+C" becomes "Kopírovat".
        const auto plain = [](QString text) { return text.remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0); };
        QCOMPARE(plain(box.button(QMessageBox::Yes)->text()), QStringLiteral("Ano"));
        QCOMPARE(plain(box.button(QMessageBox::No)->text()), QStringLiteral("Ne"));
        QCOMPARE(plain(box.button(QMessageBox::Cancel)->text()), QStringLiteral("Zrušit"));

        QLineEdit edit(QStringLiteral("text"));
        // The caller owns the menu that createStandardContextMenu() returns.
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList entries;
        for (const QAction *action : menu->actions())
            entries << plain(action->text());
        QVERIFY2(entries.contains(QStringLiteral("Kopírovat")) && entries.contains(QStringLiteral("Vybrat vše")),
                 qPrintable(entries.join(QLatin1Char('|'))));

        QFileDialog dialog;
        // A native dialog would bring its own labels, and the translation loaded here would not be
        // tested.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(plain(dialog.labelText(QFileDialog::Accept)), QStringLiteral("Otevřít"));
        QCOMPARE(plain(dialog.labelText(QFileDialog::Reject)), QStringLiteral("Zrušit"));
        // Later cases should run without the translation. If a check above fails, the function
        // returns early and the translator's destructor removes it instead.
        QCoreApplication::removeTranslator(&translator);
    }

    void aboutBox_data()
    {
        QTest::addColumn<bool>("showUpdates");
        QTest::newRow("first tab") << false;
        QTest::newRow("update tab") << true;
    }

    void aboutBox()
    {
        QFETCH(bool, showUpdates);
        // The site has to be set before the dialog is built, as its constructor argument may open
        // the update tab at once.
        const StartupLoopbackSite site;
        zt::AboutDialog dialog(nullptr, showUpdates);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("O aplikaci"));
        QTabWidget *tabs = dialog.form()->tabWidget;
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("O aplikaci"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Aktualizace"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Vývojový tým"));
        QCOMPARE(tabs->currentIndex(), showUpdates ? 1 : 0);
        QCOMPARE(dialog.size(), QSize(640, 480));

        // The first tab names the build by its 25-character label.
        const QList<QLabel *> aboutLabels = dialog.form()->tab1->findChildren<QLabel *>();
        // Any label of the tab may carry the build text, so its place in the form is free to
        // change.
        bool labelShown = false;
        for (QLabel *label : aboutLabels)
            labelShown = labelShown || label->text().contains(QStringLiteral("build ") + zt::buildLabel());
        QVERIFY(labelShown);
        QCOMPARE(zt::buildLabel().size(), 25);
        QVERIFY(dialog.form()->tab1->findChild<QWebView *>());
    }

    void updateTabTexts()
    {
        const StartupLoopbackSite site;
        // The latest build is kept outside the dialog and shared by all callers, so it is cleared
        // first. Without a value the table shows Nezjištěno.
        zt::setLatestBuildInfo(QString());
        QString html = zt::AboutDialog::updateInfoHtml(true);
        QVERIFY(html.contains(QStringLiteral("Nejnovější uvolněná aktualizace:</td><td>Nezjištěno</td>")));
        QVERIFY(html.contains(QStringLiteral("Seznam změn")));
        // The change list lies on the product web site's host, over HTTPS.
        QVERIFY(html.contains(QStringLiteral("'https://127.0.0.1:9/setups/changes.rtf'")));
        // The download link shows the address without its query.
        QVERIFY(html.contains(QStringLiteral("/download?")));
        QVERIFY(html.contains(QStringLiteral("/download</a>")));

        zt::setLatestBuildInfo(QStringLiteral("3120#2026-11-01"));
        // The value is shown as it was set, including the # in it. The argument false leaves out
        // the change list.
        html = zt::AboutDialog::updateInfoHtml(false);
        QVERIFY(html.contains(QStringLiteral("</td><td>3120#2026-11-01</td>")));
        QVERIFY(!html.contains(QStringLiteral("Seznam změn")));
        // Put back to empty so that the value does not reach the dialog below or later cases.
        zt::setLatestBuildInfo(QString());

        zt::AboutDialog dialog(nullptr, true);
        QVERIFY(dialog.updateLabel()->text().contains(QStringLiteral("Seznam změn")));
    }

    void creditsListSevenPeople()
    {
        const QString html = zt::AboutDialog::creditsHtml();
        // Each person has one mail link in a dt element, so the count has to be changed together
        // with the list.
        QCOMPARE(html.count(QStringLiteral("<dt><a href=\"mailto:")), 7);
        QVERIFY(html.contains(QStringLiteral("Vývoj herních šablon")));
        QVERIFY(html.startsWith(QStringLiteral("&nbsp;<br/><dl>")) && html.endsWith(QStringLiteral("</dl>")));
    }

    void okClosesTheBox()
    {
        const StartupLoopbackSite site;
        zt::AboutDialog dialog(nullptr, false);
        dialog.show();
        // The dialog is shown but not run with exec(), so the click is handled directly. A new
        // dialog's result is Rejected, so Accepted below can only come from the button.
        QTest::mouseClick(dialog.form()->butOK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
};

ZT_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
