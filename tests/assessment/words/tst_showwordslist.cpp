// The word list dialog "Korpus" over tables of the tests: the page counter and
// paging, the range of a page-selection file, eliminating words into the
// eliminated-words file, the CSV export, the header's sort keys and column
// drags, and the tablet sizes.
#include "assessment/words/showwordslist.h"
#include "assessment/words/showwordslistviews.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "dialogs/htmledit/htmledit.h"
#include "dialogs/lists/showmedialisttv.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// n words "w000", "w001", ... with falling frequencies.
QVector<quint16> wordsTable(int n)
{
    // Each entry is three frequencies, the UTF-16 units of the word and a closing 0; two values of
    // 0x8000 end the table. With n = 1 that is 1000, 0, 0, 'w', '0', '0', '0', 0, 0x8000, 0x8000,
    // and with n = 0 only the end marks remain.
    QVector<quint16> t;
    for (int i = 0; i < n; ++i) {
        // Falling frequencies make the dialog's starting order, highest frequency first, equal to
        // the order of the numbers: w100 is the 101st row.
        t << quint16(1000 - i) << 0 << 0;
        for (QChar c : QStringLiteral("w%1").arg(i, 3, 10, QLatin1Char('0')))
            t << c.unicode();
        t << 0;
    }
    t << 0x8000 << 0x8000;
    return t;
}

QVector<quint16> entriesTable(const QList<QPair<QString, QVector<int>>> &entries)
{
    // Same layout as wordsTable(), but the caller supplies the frequencies. Each entry needs
    // exactly three, in the order of the export's columns, because the word's text follows them
    // without a mark.
    QVector<quint16> t;
    for (const auto &e : entries) {
        for (int v : e.second)
            t << quint16(v);
        for (QChar c : e.first)
            t << c.unicode();
        t << 0;
    }
    t << 0x8000 << 0x8000;
    return t;
}

QString label(ShowWordsList &d)
{
    return d.findChild<QLabel *>("pgLabel")->text();
}

void click(ShowWordsList &d, const char *name)
{
    // QPushButton::click() does nothing on a disabled button, so a paging button can be clicked
    // here even when there is no page to go to.
    d.findChild<QPushButton *>(name)->click();
}

QByteArray fileBytes(const QString &path)
{
    // The file is opened without text mode, so the comparisons see the line ends exactly as they
    // were written.
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates, so an existing file is replaced as a whole.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// The tests drive the real dialog through its object names and check labels, settings and file
// bytes. Settings and preferences have to be set before the dialog is constructed, since it takes
// up the file paths and sizes then. Each table is declared before its dialog, so the raw pointer
// passed in stays valid for the dialog's whole life.
class TestShowWordsList : public QObject {
    Q_OBJECT
private slots:
    void init();
    void formatAndSortKeys();
    void counterAndPaging_data();
    void counterAndPaging();
    void eliminatingTheLastPageRow();
    void pageRange();
    void missingPagesFile();
    void eliminateIntoNewFile();
    void appendToFile_data();
    void appendToFile();
    void exportCsv();
    void exportFailure();
    void headerSortAndDrag();
    void editEliminatedWords();
    void tabletSizes();
};

void TestShowWordsList::init()
{
    // Qt Test calls init() before every test function and every data row. Without it a file path
    // saved by one test would be loaded by the next dialog, and exportFolder, being static, would
    // outlive the dialog that set it.
    TestEnv::clearSettings();
    prefs().setFlag(PrefTabletOpt, false);
    ShowWordsList::exportFolder.clear();
}

void TestShowWordsList::formatAndSortKeys()
{
    // A share is counted in parts of 1 000 000 000, so dividing by 10 000 000 gives percent:
    // 123456789 is 12.3456789, shown as 12.35%.
    QCOMPARE(formatShare(123456789), QStringLiteral("12.35%"));
    QCOMPARE(formatShare(0), QStringLiteral("0.00%"));
    // This is 99.995 percent, which rounds up to 100.00% at two decimals.
    QCOMPARE(formatShare(999950000), QStringLiteral("100.00%"));
    QCOMPARE(formatShare(1000000000), QStringLiteral("100.00%"));
    // Each hex digit is one sort key, the lowest digit being the main one. Its low three bits are
    // the column and 8 means descending: 9 is column 1 descending, 0 is column 0 ascending.
    // Promoting column 2 takes its digit A out and puts it lowest, while the others keep their
    // order and direction: CBA09 becomes CB09A.
    QCOMPARE(ShowWordsListTVH::promoteSortKey(0xCBA09, 2), 0xCB09A);
    QCOMPARE(ShowWordsListTVH::promoteSortKey(0xCBA09, 1), 0xCBA01); // first already: direction reversed
    QCOMPARE(ShowWordsListTVH::promoteSortKey(0xCBA09, 0), 0xCBA90);
}

void TestShowWordsList::counterAndPaging_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // A page has 100 rows, so the last page of 250 starts at offset 200 and shows 201-250.
    QTest::newRow("250") << 250 << "Zobrazeno 1-100 ze 250" << "Zobrazeno 201-250 ze 250";
    // With one page the jump to the end changes nothing. The expected text also has the
    // preposition "z" here, against "ze" for the other totals.
    QTest::newRow("57") << 57 << "Zobrazeno 1-57 z 57" << "Zobrazeno 1-57 z 57";
    QTest::newRow("101") << 101 << "Zobrazeno 1-100 ze 101" << "Zobrazeno 101-101 ze 101";
    // An empty result leaves the counter blank and does not show a range such as "1-0".
    QTest::newRow("none") << 0 << "" << "";
}

void TestShowWordsList::counterAndPaging()
{
    QFETCH(int, rows);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QVector<quint16> t = wordsTable(rows);
    ShowWordsList d(t.constData(), nullptr);
    d.show();
    QCOMPARE(d.rowCount(), rows);
    QCOMPARE(label(d), first);
    QCOMPARE(d.findChild<QPushButton *>("pgR")->isEnabled(), rows > 100);
    QVERIFY(!d.findChild<QPushButton *>("pgL")->isEnabled());
    click(d, "pgRR");
    QCOMPARE(label(d), last);
    QVERIFY(!d.findChild<QPushButton *>("pgRR")->isEnabled());
    // The rows past the result stay hidden and show nothing.
    const int shown = rows - d.pageOffset();
    // With 250 rows the last page has offset 200, so shown is 50 and row 50 is the first one
    // hidden. qMin() keeps the index within the 100 rows of the table should a page be full.
    QCOMPARE(d.wordTable()->isRowHidden(qMin(shown, 99)), shown < 100);
    // rowAt() gives null for a row past the result, so callers must check it before use.
    QVERIFY(!d.rowAt(shown));
}

void TestShowWordsList::eliminatingTheLastPageRow()
{
    const QString dir = TestEnv::freshDir("lastrow");
    writeFile(dir + "/vyrazena.txt", "a\n");
    // With a file already set, eliminating a word appends to it directly; without one the dialog
    // first asks for a folder, as eliminateIntoNewFile() shows.
    settings()->setValue("wordsEliminatedFile", dir + "/vyrazena.txt");
    // One word more than a page holds, so w100 stands alone on the second page.
    const QVector<quint16> t = wordsTable(101);
    ShowWordsList d(t.constData(), nullptr);
    d.show();
    click(d, "pgRR");
    QCOMPARE(label(d), QStringLiteral("Zobrazeno 101-101 ze 101"));
    d.findChild<QPushButton *>("eliminate0")->click();
    // The second page has become empty, so the dialog must step back to the first one and not show
    // a range past the end.
    QCOMPARE(label(d), QStringLiteral("Zobrazeno 1-100 ze 100"));
    // The word is appended without a line feed after it; the next append has to supply the
    // separator, which appendToFile() checks.
    QCOMPARE(fileBytes(dir + "/vyrazena.txt"), QByteArray("a\nw100"));
    QVERIFY(d.eliminatedWords().contains("w100"));
}

void TestShowWordsList::pageRange()
{
    const QString dir = TestEnv::freshDir("range");
    // Each page adds one letter, and the filters sit in different columns, so the expected texts
    // below show which page and column every part came from.
    writeFile(dir + "/stranky.csv", "Titul;Strana;Písmeno;Filtr 1;Filtr 2\n"
                                    "Slabikář;1;a\n"
                                    "Slabikář;2;m;ma*\n"
                                    "Slabikář;3;l;;*l*\n");
    settings()->setValue("wordsPagesFile", dir + "/stranky.csv");
    const QVector<quint16> t = wordsTable(3);
    ShowWordsList d(t.constData(), nullptr);
    auto *fromTitle = d.findChild<QComboBox *>("cbFromTitle");
    auto *fromPage = d.findChild<QComboBox *>("cbFromPgNum");
    auto *toTitle = d.findChild<QComboBox *>("cbToTitle");
    auto *toPage = d.findChild<QComboBox *>("cbToPgNum");
    auto *x = d.findChild<QLineEdit *>("leX");
    auto *o = d.findChild<QLineEdit *>("leO");
    QVERIFY(fromTitle->isEnabled());
    // The first entry stands for no choice, so one title gives two entries, and further down three
    // pages give four.
    QCOMPARE(fromTitle->count(), 2);
    // Without a range the consonant field holds the full alphabet, the same text that
    // consonantAlphabet() returns.
    QCOMPARE(x->text(), QStringLiteral("BCČDĎFGHJKLMNŇPQRŘSŠTŤVWXZŽ"));

    // The titles have to be chosen first, as the page lists are filled for the chosen title.
    fromTitle->setCurrentIndex(1);
    toTitle->setCurrentIndex(1);
    QCOMPARE(fromPage->count(), 4);
    fromPage->setCurrentIndex(2);
    toPage->setCurrentIndex(2);
    // The letters add up to the "to" page: A comes from page 1 although the range starts at page
    // 2, and the L of page 3 is left out.
    QCOMPARE(x->text(), QStringLiteral("M"));
    QCOMPARE(o->text(), QStringLiteral("A"));
    // The first token belongs to the "from" page and joins its letter, *m*, and its filter, ma*,
    // as alternatives. The ma* after it is the filter in force at the "to" page. The pattern *l*
    // stands in the file only on page 3, after the range, and so appears excluded with a minus.
    QCOMPARE(d.searchField()->text(), QStringLiteral("*m*|ma* ma* -*l*"));

    // Only a "to" page: no first token.
    fromPage->setCurrentIndex(0);
    QCOMPARE(d.searchField()->text(), QStringLiteral("ma* -*l*"));
    // Dropping the "from" page leaves the letters alone, since they depend on the "to" page.
    QCOMPARE(x->text(), QStringLiteral("M"));

    // A "to" page before the "from" page: the full alphabets.
    fromPage->setCurrentIndex(3);
    toPage->setCurrentIndex(1);
    QCOMPARE(o->text(), QStringLiteral("AÁEÉĚIÍOÓUÚŮYÝ"));
    QCOMPARE(d.searchField()->text(), QString());
}

void TestShowWordsList::missingPagesFile()
{
    // freshDir() supplies the folder but nothing creates the file in it, so the path is sure to
    // lead nowhere.
    const QString gone = TestEnv::freshDir("gone") + "/stranky.csv";
    settings()->setValue("wordsPagesFile", gone);
    // The answerer must exist before the dialog is constructed: the message box is modal and opens
    // inside the constructor, which would otherwise not return.
    ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
    const QVector<quint16> t = wordsTable(3);
    ShowWordsList d(t.constData(), nullptr);
    // The message came before the dialog shows.
    QCOMPARE(answer.answered(), 1);
    QCOMPARE(answer.texts(), QStringList{QStringLiteral("Neexistuje soubor \"%1\".").arg(gone)});
    QCOMPARE(answer.titles(), QStringList{"Chyba"});
    QVERIFY(!d.isVisible());
    QVERIFY(!d.findChild<QComboBox *>("cbFromTitle")->isEnabled());
    QCOMPARE(d.findChild<QLineEdit *>("lePagesFilePath")->text(), gone);
    // A missing file does not clear the setting, so the path is still there once the file is back.
    QCOMPARE(settings()->value("wordsPagesFile").toString(), gone);
}

void TestShowWordsList::eliminateIntoNewFile()
{
    const QString dir = TestEnv::freshDir("newfile");
    // The default name and the one with _1 are taken, so the new file must get _2, and neither
    // existing file may be written to.
    writeFile(dir + "/vyrazena_slova.txt", "x");
    writeFile(dir + "/vyrazena_slova_1.txt", "y");
    const QVector<quint16> t = entriesTable({{"kolo", {5, 0, 0}}, {"lev", {3, 0, 0}}});
    ShowWordsList d(t.constData(), nullptr);
    d.show();
    QVERIFY(!d.findChild<QPushButton *>("butEditEliminatedFile")->isEnabled());
    {
        // Cancelling the choice of folder must leave the word in the list. The block ends this
        // answerer's life before the next one is set up.
        ModalAnswerer cancel([](QWidget *m) { static_cast<QDialog *>(m)->reject(); });
        d.findChild<QPushButton *>("eliminate0")->click();
        QCOMPARE(cancel.answered(), 1);
        QCOMPARE(d.rowCount(), 2);
    }
    ModalAnswerer folder([&dir](QWidget *m) {
        auto *files = qobject_cast<QFileDialog *>(m);
        QVERIFY(files);
        QCOMPARE(files->windowTitle(), QStringLiteral("Zvolte složku, ve které bude soubor s vyřazenými slovy"));
        zt::test::chooseFile(files, dir);
    });
    d.findChild<QPushButton *>("eliminate0")->click();
    QCOMPARE(folder.answered(), 1);
    const QString created = dir + "/vyrazena_slova_2.txt";
    // The first word of a new file has no line feed before it.
    QCOMPARE(fileBytes(created), QByteArray("kolo"));
    QCOMPARE(settings()->value("wordsEliminatedFile").toString(), created);
    QCOMPARE(d.findChild<QLineEdit *>("leEliminatedFilePath")->text(), created);
    // The edit button was disabled while no file was set; creating one enables it in the open
    // dialog.
    QVERIFY(d.findChild<QPushButton *>("butEditEliminatedFile")->isEnabled());
    QCOMPARE(d.rowCount(), 1);
    QCOMPARE(d.rowAt(0)->wordText(), QStringLiteral("lev"));
}

void TestShowWordsList::appendToFile_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // The line feed is already there, so none is added; in the next row it is missing, and without
    // adding one the two words would merge into "ab".
    QTest::newRow("after a line feed") << QByteArray("a\n") << QByteArray("a\nb");
    QTest::newRow("without a line feed") << QByteArray("a") << QByteArray("a\nb");
    // A file holding only white space counts as empty: its content is replaced by the word, not
    // kept in front of it.
    QTest::newRow("blanks only") << QByteArray("  \n \n") << QByteArray("b");
}

void TestShowWordsList::appendToFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = TestEnv::freshDir("append") + "/slova.txt";
    writeFile(path, before);
    settings()->setValue("wordsEliminatedFile", path);
    const QVector<quint16> t = entriesTable({{"b", {1, 0, 0}}});
    ShowWordsList d(t.constData(), nullptr);
    d.show();
    d.findChild<QPushButton *>("eliminate0")->click();
    QCOMPARE(fileBytes(path), after);
    QCOMPARE(d.rowCount(), 0);
    QCOMPARE(label(d), QString());
}

void TestShowWordsList::exportCsv()
{
    const QString dir = TestEnv::freshDir("export");
    // praha has 100 + 200 + 100 = 400 occurrences, hence the shares 25, 50 and 25 percent. The
    // quote in the second word must come out doubled in the CSV.
    const QVector<quint16> t = entriesTable({{"praha", {100, 200, 100}}, {"say\"s", {1, 0, 0}}});
    ShowWordsList d(t.constData(), nullptr);
    d.show();
    // The answerer is set up before the click because the file dialog is modal and click() returns
    // only after it has closed.
    auto exportTo = [&d](const QString &path) {
        ModalAnswerer files([&path](QWidget *m) {
            auto *f = qobject_cast<QFileDialog *>(m);
            QVERIFY(f);
            zt::test::chooseFile(f, path);
        });
        d.findChild<QPushButton *>("butExport")->click();
        QCOMPARE(files.answered(), 1);
    };
    exportTo(dir + "/all.csv");
    QCOMPARE(fileBytes(dir + "/all.csv"),
             QByteArray("\"Slovo\";\"Frekvence\";\"Beletrie\";\"Oborová lit.\";\"Publicistika\"\n"
                        "\"praha\";\"400\";\"25.00%\";\"50.00%\";\"25.00%\"\n"
                        "\"say\"\"s\";\"1\";\"100.00%\";\"0.00%\";\"0.00%\"\n"));
    // The folder of the chosen file is remembered, not the file itself.
    QCOMPARE(ShowWordsList::exportFolder, dir);

    // One source: word and frequency only.
    d.findChild<QCheckBox *>("cbSpecial")->setChecked(false);
    d.findChild<QCheckBox *>("cbJournal")->setChecked(false);
    d.searchButton()->click();
    // The new sources apply only after a search. QTRY_COMPARE keeps the event loop running until
    // column 3, the first share column, is hidden, so the export cannot run on the old result.
    QTRY_COMPARE(d.wordTable()->isColumnHidden(3), true);
    exportTo(dir + "/one.csv");
    // The frequency now counts the remaining source alone: praha drops from 400 to 100.
    QCOMPARE(fileBytes(dir + "/one.csv"),
             QByteArray("\"Slovo\";\"Frekvence\"\n\"praha\";\"100\"\n\"say\"\"s\";\"1\"\n"));

    // An empty result: the heading alone.
    d.searchField()->setText("nic");
    d.searchButton()->click();
    QTRY_COMPARE(d.rowCount(), 0);
    exportTo(dir + "/none.csv");
    QCOMPARE(fileBytes(dir + "/none.csv"), QByteArray("\"Slovo\";\"Frekvence\"\n"));
}

void TestShowWordsList::exportFailure()
{
    const QString dir = TestEnv::freshDir("exportfail");
    // The parent folder "missing" is never created, so opening the file for writing has to fail.
    const QString target = dir + "/missing/out.csv";
    const QVector<quint16> t = entriesTable({{"praha", {1, 0, 0}}});
    ShowWordsList d(t.constData(), nullptr);
    d.show();
    QStringList texts;
    // One handler serves both windows in turn, the file dialog and then the error box, and tells
    // them apart by the cast.
    ModalAnswerer answers([&](QWidget *m) {
        if (auto *f = qobject_cast<QFileDialog *>(m)) {
            // Accepting a name in a folder that is not there. The name goes
            // into the dialog's name field and the dialog is accepted in one
            // step, with no event handled in between: the folder's listing,
            // which arrives from a thread of its own, may put a name of its
            // own into the field, but only from the event loop. The name is
            // relative to the folder the dialog is set to first.
            f->setDirectory(dir);
            auto *name = f->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QStringLiteral("missing/out.csv"));
            QCOMPARE(f->selectedFiles().value(0), target);
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object. In the same thread this is a direct call, so no event is handled before
            // it.
            QMetaObject::invokeMethod(f, "accept");
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(m);
        QVERIFY(box);
        texts << box->windowTitle() << box->text();
        box->accept();
    });
    // Two modal windows need an answer here, so the answerer must stay active after the first.
    answers.setRepeat(true);
    d.findChild<QPushButton *>("butExport")->click();
    QTRY_COMPARE(texts.size(), 2);
    QCOMPARE(texts.at(0), QStringLiteral("Chyba"));
    // (The file dialog resolves the name against the folder it shows.)
    QVERIFY2(texts.at(1).startsWith("Soubor \"/")
                 && texts.at(1).endsWith(QStringLiteral("/missing/out.csv\" nejde otevřít pro zápis.")),
             qPrintable(texts.at(1)));
    QVERIFY(!QFile::exists(target));
}

void TestShowWordsList::headerSortAndDrag()
{
    const QVector<quint16> t = entriesTable({{"b", {5, 0, 0}}, {"a", {3, 0, 0}}, {"c", {9, 0, 0}}});
    ShowWordsList d(t.constData(), nullptr);
    d.resize(900, 400);
    d.show();
    // The mouse positions below come from the laid-out header, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    ShowWordsListTVH *h = d.headerView();
    QCOMPARE(d.rowAt(0)->wordText(), QStringLiteral("c"));
    // The header has two columns for each table column c: the title cell 2c + 1 and the separator
    // 2c + 2. Sort key k belongs to table column k + 1, so its title is in column 2k + 3: 3 for
    // "Slovo" and 5 for "Frekvence".
    auto titleCentre = [h](int key) {
        const int c = 2 * key + 3;
        return QPoint(h->columnViewportPosition(c) + h->columnWidth(c) / 2, h->rowViewportPosition(1) + 14);
    };
    // "Frekvence" first: reversed to ascending.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, titleCentre(1));
    // The start value is 0xCBA09, and its main key 9 loses the descending bit and becomes 1. The
    // smallest frequency, 3 for "a", comes first.
    QCOMPARE(h->sortMode, 0xCBA01);
    QCOMPARE(d.rowAt(0)->wordText(), QStringLiteral("a"));
    QVERIFY(!h->headerModel()->data(h->headerModel()->index(1, 5), Qt::FontRole).value<QFont>().italic());
    // "Slovo": the word first, frequency second.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, titleCentre(0));
    // Digit 0 moves to the lowest place and pushes the 1 up, so the frequency stays ascending as
    // the second key.
    QCOMPARE(h->sortMode, 0xCBA10);
    QCOMPARE(d.rowAt(0)->wordText(), QStringLiteral("a"));
    // A click beside the centred title text does not sort.
    const int wordCol = 1;
    // Three pixels from the left edge is inside the title cell but outside its text, so the hit
    // test must tell the two apart.
    const QPoint beside(h->columnViewportPosition(2 * wordCol + 1) + 3, h->rowViewportPosition(1) + 14);
    QCOMPARE(h->headerHitTest(beside).kind, ShowWordsListTVH::Hit::None);

    // Dragging the word column's right edge narrower stops at 16 pixels; the
    // title cell stays one pixel narrower.
    const int sep = 2 * wordCol + 2;
    // The separator's left edge is the handle for resizing the column before it.
    const QPoint edge(h->columnViewportPosition(sep), h->rowViewportPosition(1) + 14);
    QCOMPARE(h->headerHitTest(edge).kind, ShowWordsListTVH::Hit::Resize);
    QTest::mousePress(h->viewport(), Qt::LeftButton, Qt::NoModifier, edge);
    // The move event is built by hand so that it reports the left button as held, as in a real
    // drag. 2000 pixels to the left is far more than the 900 pixel window, so the lower limit must
    // take effect.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge.x() - 2000, edge.y()), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(h->viewport(), &move);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(edge.x() - 2000, edge.y()));
    QCOMPARE(d.wordTable()->columnWidth(1), 16);
    QCOMPARE(h->columnWidth(3), 15);
    // The flag records that the user set the width by dragging.
    QVERIFY(d.wordTable()->explicitlyResized);
}

void TestShowWordsList::editEliminatedWords()
{
    // The words reach the editor as plain text, without its formatting row,
    // and come back as they were: an unchanged text leaves the file alone; an
    // edited one is written whole and loaded again.
    const QString path = TestEnv::freshDir("edit") + "/slova.txt";
    // The characters < and & would be lost or escaped if the text passed through the editor as
    // HTML, so the byte comparison below would show it.
    writeFile(path, "a<b&c\npes");
    settings()->setValue("wordsEliminatedFile", path);
    const QVector<quint16> t = entriesTable({{"pes", {1, 0, 0}}});
    ShowWordsList d(t.constData(), nullptr);
    // The words are loaded by the constructor, one for each line, before the dialog is shown.
    QVERIFY(d.eliminatedWords().contains("a<b&c"));
    QString seen;
    bool fontRowHidden = false;
    {
        ModalAnswerer editor([&seen, &fontRowHidden](QWidget *m) {
            auto *edit = qobject_cast<HtmlEdit *>(m);
            QVERIFY(edit);
            seen = edit->plainText();
            fontRowHidden = edit->findChild<QWidget *>("fontFamily")->isHidden();
            static_cast<QDialog *>(m)->accept();
        });
        d.findChild<QPushButton *>("butEditEliminatedFile")->click();
        QCOMPARE(editor.answered(), 1);
    }
    QCOMPARE(seen, QStringLiteral("a<b&c\npes"));
    QVERIFY(fontRowHidden);
    QCOMPARE(fileBytes(path), QByteArray("a<b&c\npes"));
    {
        // This second round changes the text, so accepting the editor has to replace the file and
        // not append to it.
        ModalAnswerer editor([](QWidget *m) {
            auto *edit = qobject_cast<HtmlEdit *>(m);
            edit->setContent(QStringLiteral("kolo"), true);
            static_cast<QDialog *>(m)->accept();
        });
        d.findChild<QPushButton *>("butEditEliminatedFile")->click();
    }
    QCOMPARE(fileBytes(path), QByteArray("kolo"));
    // The set in memory must follow the file: the two former words are gone, not merged with the
    // new one.
    QCOMPARE(d.eliminatedWords(), QSet<QString>{"kolo"});
}

void TestShowWordsList::tabletSizes()
{
    prefs().setFlag(PrefTabletOpt, true);
    // init() resets the tablet flag but not this size, so the old value is kept and put back at
    // the end for the tests that follow.
    const int oldSize = prefs().tabletToolsSize;
    prefs().tabletToolsSize = 64;
    const QVector<quint16> t = wordsTable(3);
    ShowWordsList d(t.constData(), nullptr);
    auto *pg = d.findChild<QPushButton *>("pgLL");
    // The paging buttons are as wide as the tool size and half as high: 64 by 32.
    QCOMPARE(pg->maximumSize(), QSize(64, 32));
    QCOMPARE(d.headerView()->rowHeight(0), 44);
    QCOMPARE(d.headerView()->rowHeight(1), 44);
    // The height is the two rows of 44 plus one pixel.
    QCOMPARE(d.headerView()->height(), 89);
    QCOMPARE(d.wordTable()->rowHeight(0), 38);
    QCOMPARE(d.searchButton()->styleSheet(), QStringLiteral("font-size: 32px"));
    QCOMPARE(d.findChild<QPushButton *>("copy0")->styleSheet(), QStringLiteral("font-size:32px"));
    prefs().tabletToolsSize = oldSize;
    prefs().setFlag(PrefTabletOpt, false);
}

// Q_OBJECT is used in a .cpp file here, so moc's output has to be included after the class, at the
// end of this same file.
ZT_TEST_MAIN(TestShowWordsList)
#include "tst_showwordslist.moc"
