// test-needs: xvfb
// Pages of an XML page file imported into the running program, driven like a
// user: "Soubor XML" reached through the command channel, the file typed into
// the file dialog, "Přidat na konec právě otevřeného souboru" ticked, the
// stray "&" of the file ("Tom&Jerry") shown in the corrections dialog and taken. After a
// save the reopened title holds five pages, the two new ones with their text
// and picture items, the pictures in their page folders and the letter
// coordinates of each page. A second import whose second page names a missing
// picture leaves the title, after a save, as it was before it. The search for
// letter-coordinate errors reports a word whose points do not fit its letters
// and copies the report to the clipboard, importing nothing.
#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

void xmlimportprogramPicture(const QString &path, const QColor &colour)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
}

QStringList xmlimportprogramFiles(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(folder).relativeFilePath(it.next());
        if (!rel.endsWith(QLatin1String(".zt")) && !rel.startsWith(QLatin1String("bak/")))
            out << rel;
    }
    out.sort();
    return out;
}

const char *const xmlimportprogramRows[] = {
    "select id, ord from pages order by id",
    "select id, pg_id, type, src, prev_img, left, top, width, height, locked_by, deactivated from items order by id",
    "select pg_id, letters, coords from letter_coords order by pg_id",
};

} // namespace

class TestXmlImportProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QProcess m_program;
    unsigned long m_window = 0;
    QString m_described;

    bool start(XClient &x, const QString &path)
    {
        if (!zt::xtest::startStaged(m_program, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return false;
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        m_window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 10000);
        return m_window != 0;
    }
    bool saveAndClose(XClient &x)
    {
        saveNow();
        if (!x.requestClose(m_window) || !m_program.waitForFinished(30000))
            return false;
        return m_program.exitCode() == 0;
    }
    // The file typed into the file dialog, then the options dialog with
    // "Přidat na konec právě otevřeného souboru" ticked and confirmed.
    bool chooseFileAndAppend(XClient &x, Keyboard &keys, const QString &xml, const QString &shot)
    {
        command("invoke on_actionImportXML_triggered");
        ++commandsSent;
        if (!answerDialog(x, keys, QStringLiteral("Zvol vstupní soubor XML"), xml))
            return false;
        const QString title = QStringLiteral("Import souboru XML");
        const unsigned long dialog = describedWindow(x, m_described, title);
        if (!dialog || !tabToField(keys, dialog, m_described, title, QStringLiteral("cbAppend")))
            return false;
        keys.press(dialog, XK_space);
        if (!shot.isEmpty())
            zt::xtest::saveScreenshot(x, shot);
        keys.press(dialog, XK_Return);
        return true;
    }
    QList<QList<QVariantMap>> rowsOf(const QString &title)
    {
        QList<QList<QVariantMap>> rows;
        for (const char *sql : xmlimportprogramRows)
            rows << zt::xtest::readRows(title, QString::fromLatin1(sql));
        return rows;
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void pagesOfAnXmlFileComeWithPicturesAndLetters()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 3);

        // The XML file: two pages, two stray "&" in a text block (one after a
        // closing tag on the same line), a picture of the rendered text, a
        // picture and the letters of each page.
        const QString source = TestEnv::freshDir(QStringLiteral("kniha"));
        xmlimportprogramPicture(source + QStringLiteral("/text1.png"), QColor(250, 240, 200));
        xmlimportprogramPicture(source + QStringLiteral("/obr 1.png"), QColor(30, 160, 60));
        xmlimportprogramPicture(source + QStringLiteral("/obr2.png"), QColor(40, 60, 200));
        const QString xml = source + QStringLiteral("/kniha.xml");
        zt::test::writeTreeFile(xml, R"(<?xml version="1.0" encoding="UTF-8"?>
<document width="800" height="600">
 <page>
  <object type="text" left="40" top="30" width="400" height="60" image="text1.png">Tom&Jerry <b>spolu</b> a A&B spol.</object>
  <object type="image" left="460" top="30" width="120" height="80" file="obr 1.png"/>
  <search><letters>Tom Jerry</letters><coords>40,30;50,30;60,30;90,30;100,30;110,30;120,30;130,30</coords></search>
 </page>
 <page>
  <object type="image" left="100" top="100" width="120" height="80" file="obr2.png"/>
  <search><letters>ab</letters><coords>1,2;3,4</coords></search>
 </page>
</document>
)");

        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        XClient x;
        QVERIFY2(start(x, title), "the program did not show the title");
        Keyboard keys;

        QVERIFY2(chooseFileAndAppend(x, keys, xml, QStringLiteral("importxmldialog.png")), "no options dialog");
        const QString corrections = QStringLiteral("Import souboru XML - oprava chyb");
        const unsigned long fix = describedWindow(x, m_described, corrections);
        QVERIFY2(fix, qPrintable(QStringLiteral("no corrections dialog: ")
                                 + waitForDescribedFront(m_described, corrections, 100).join(QLatin1Char('|'))));
        // Two corrections (the "&" after "</b>" too, whose "<" stays markup):
        // two source rows, two replacement rows and a separator.
        QVERIFY(waitForDescribedFront(m_described, corrections).contains(QStringLiteral("table:tableView=5x3 pictures=0")));
        zt::xtest::saveScreenshot(x, QStringLiteral("importxmlcorrection.png"));
        // The table keeps Tab for its cells; Return goes on to the dialog's OK.
        keys.press(fix, XK_Return);
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Import ok"), QString()), "no success message");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zobrazení textu"), QString()), "no text display note");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("importedxmlpage.png"));
        QVERIFY2(saveAndClose(x), "the program did not save and end");

        // Five pages; the XML pages after the third.
        const QList<QVariantMap> pages = zt::xtest::readRows(title, QStringLiteral("select id from pages order by ord"));
        QCOMPARE(pages.size(), 5);
        const int p4 = pages.at(3).value(QStringLiteral("id")).toInt();
        const int p5 = pages.at(4).value(QStringLiteral("id")).toInt();
        QList<QVariantMap> items = zt::xtest::readRows(
            title, QStringLiteral("select type, src, prev_img from items where pg_id = %1 order by id").arg(p4));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).value(QStringLiteral("type")).toString(), QStringLiteral("text"));
        QCOMPARE(items.at(0).value(QStringLiteral("src")).toString(), QStringLiteral("Tom&amp;Jerry <b>spolu</b> a A&amp;B spol."));
        QCOMPARE(items.at(0).value(QStringLiteral("prev_img")).toString(), QStringLiteral("images/pg0004/text1.png"));
        QCOMPARE(items.at(1).value(QStringLiteral("type")).toString(), QStringLiteral("image"));
        QCOMPARE(items.at(1).value(QStringLiteral("src")).toString(), QStringLiteral("images/pg0004/obr_1.png"));
        items = zt::xtest::readRows(title, QStringLiteral("select type, src from items where pg_id = %1").arg(p5));
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0).value(QStringLiteral("src")).toString(), QStringLiteral("images/pg0005/obr2.png"));
        QCOMPARE(xmlimportprogramFiles(folder),
                 (QStringList{"images/pg0004/obr_1.png", "images/pg0004/text1.png", "images/pg0005/obr2.png"}));
        QCOMPARE(QImage(folder + QStringLiteral("/images/pg0005/obr2.png")).pixelColor(5, 5), QColor(40, 60, 200));
        const QList<QVariantMap> letters =
            zt::xtest::readRows(title, QStringLiteral("select pg_id, letters from letter_coords order by pg_id"));
        QCOMPARE(letters.size(), 2);
        QCOMPARE(letters.at(0).value(QStringLiteral("pg_id")).toInt(), p4);
        QCOMPARE(letters.at(0).value(QStringLiteral("letters")).toString(), QStringLiteral("Tom Jerry"));
        QCOMPARE(letters.at(1).value(QStringLiteral("pg_id")).toInt(), p5);

        // The second file: its second page names a picture that is not there.
        const QString broken = TestEnv::freshDir(QStringLiteral("vadna")) + QStringLiteral("/vadna.xml");
        xmlimportprogramPicture(QFileInfo(broken).absolutePath() + QStringLiteral("/prvni.png"), QColor(200, 0, 0));
        zt::test::writeTreeFile(broken, R"(<document width="800" height="600">
<page><object type="image" left="0" top="0" width="120" height="80" file="prvni.png"/>
<search><letters>x</letters><coords>1,1</coords></search></page>
<page><object type="image" left="0" top="0" width="120" height="80" file="chybi.png"/></page>
</document>
)");
        const QList<QList<QVariantMap>> rowsBefore = rowsOf(title);
        const QStringList filesBefore = xmlimportprogramFiles(folder);

        probePath = TestEnv::freshDir(QStringLiteral("probe2")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands2")) + QStringLiteral("/commands.txt");
        m_described = TestEnv::freshDir(QStringLiteral("front2")) + QStringLiteral("/front.txt");
        commandsSent = 0;
        QVERIFY2(start(x, title), "the program did not show the title again");
        QVERIFY2(chooseFileAndAppend(x, keys, broken, QString()), "no options dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba importu"), QString(), QStringLiteral("importxmlerror.png")),
                 "no error message");
        QVERIFY2(saveAndClose(x), "the program did not save and end");
        QCOMPARE(rowsOf(title), rowsBefore);
        QCOMPARE(xmlimportprogramFiles(folder), filesBefore);
    }

    // "Najít chyby v souřadnicích v celém XML" in the options dialog: the
    // second page's second word has one point for two letters, so the report
    // "Nalezené chyby" names that page and lists that word with its points;
    // "Vložit do clipboardu a zavřít" puts the report on the clipboard. The
    // search imports nothing: the options dialog cancelled, the saved title
    // keeps its pages and has no letter coordinates.
    void letterCoordinateErrorsAreReportedAndCopied()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("hledani"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 3);
        const QString xml = TestEnv::freshDir(QStringLiteral("souradnice")) + QStringLiteral("/souradnice.xml");
        zt::test::writeTreeFile(xml, R"(<document width="800" height="600">
<page><search><letters>abc</letters><coords>1,1;2,2;3,3;</coords></search></page>
<page><search><letters>ab cd</letters><coords>1,1;2,2; 3,3;</coords></search></page>
</document>
)");
        const QList<QList<QVariantMap>> rowsBefore = rowsOf(title);

        m_described = TestEnv::freshDir(QStringLiteral("front-hledani")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe-hledani")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-hledani")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        XClient x;
        QVERIFY2(start(x, title), "the program did not show the title");
        Keyboard keys;

        command("invoke on_actionImportXML_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol vstupní soubor XML"), xml), "no file dialog");
        const QString options = QStringLiteral("Import souboru XML");
        const unsigned long dialog = describedWindow(x, m_described, options);
        QVERIFY2(dialog, "no options dialog");
        QVERIFY2(clickNamed(x, QStringLiteral("butSearchLetterCoordsErrors")), "no search button");

        const QString reportTitle = QStringLiteral("Nalezené chyby");
        const unsigned long report = describedWindow(x, m_described, reportTitle);
        QVERIFY2(report, "no report of the errors");
        // The label shows the report with its line breaks as blanks.
        const QStringList front = waitForDescribedFront(m_described, QStringLiteral("2. stránka: cd 3,3; "));
        QVERIFY2(front.contains(QStringLiteral("2. stránka: cd 3,3; ")), qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY2(front.contains(QStringLiteral("Vložit do clipboardu a zavřít")), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("importxmlcoordserrors.png"));
        QVERIFY2(clickNamed(x, QStringLiteral("butCopyReport")), "no copy button");
        QVERIFY2(zt::xtest::waitUntilGone(x, reportTitle), "the report stayed");
        QCOMPARE(x.waitForClipboardText(), QStringLiteral("2. stránka:\ncd 3,3;\n"));

        // Back in the options dialog, which the search left open: cancelled.
        QVERIFY2(waitForDescribedFront(m_described, options).contains(options), "the options dialog is gone");
        keys.press(dialog, XK_Escape);
        QVERIFY2(zt::xtest::waitUntilGone(x, options), "the options dialog stayed");
        QVERIFY2(saveAndClose(x), "the program did not save and end");
        QCOMPARE(rowsOf(title), rowsBefore);
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from pages")).size(), 3);
    }

    // A replace import that did not finish left the state before it beside
    // the title, which has fewer pages: the program opening the title asks
    // "Otevřít stav před importem?", and Return (Ano) puts that state back.
    void anUnfinishedImportIsOfferedAtOpen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("nedokonceny"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 1);
        const QString copy = folder + QStringLiteral("/titul.pred-importem-20261201-101500.zt");
        zt::test::writeEmptyDocument(copy, QStringLiteral("Titul"), QSize(), 4);

        probePath = TestEnv::freshDir(QStringLiteral("probe-nedokonceny")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-nedokonceny")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        XClient x;
        Keyboard keys;
        QVERIFY(zt::xtest::startStaged(m_program, {QStringLiteral("-d"), title}, probePath, commandsPath));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Nedokončený import"), QString(),
                              QStringLiteral("importxmlunfinished.png")),
                 "no question about the state before the import");
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        m_window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 10000);
        QVERIFY2(m_window, "no window with the title");
        QVERIFY(x.requestClose(m_window));
        QVERIFY2(m_program.waitForFinished(30000), "the program did not end");
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from pages")).size(), 4);
        QVERIFY(!QFileInfo::exists(copy));
    }
};

ZT_TEST_MAIN(TestXmlImportProgram)
#include "tst_xmlimportprogram.moc"
