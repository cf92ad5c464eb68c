// "Odkaz na soubor ZT" on linked documents of a data store: the page chosen by
// a link is found again by its sync id before its printed number, and is kept
// while the document cannot be read; the choice belongs to the page list shown
// last; sub-pages are not offered and double pages are offered by spread; the
// chooser writes paths relative to the data root (or to the home documents
// folder); the open-in-place box starts from the prop text.

#include "common/paths/documentpaths.h"
#include "common/parsing/packedtext.h"
#include "config/prefs.h"
#include "dialogs/ztitemedit.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>

using zt::ZTItemEdit;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The packed form of a page's sync id, as links store it.
QString ztitemeditPacked(const char *syncId)
{
    // fromLatin1 turns each packed byte into one character, so the result can be joined into a
    // prop text and compared with what getResult returns.
    return QString::fromLatin1(zt::packText6(QByteArray(syncId)));
}

// A document at the path below the folder whose master pages have the sync ids
// in ord order from 1; page 1 also has a sub-page.
void ztitemeditDocument(const QString &path, int startPage, bool doublePages, const QList<QByteArray> &syncIds)
{
    // mkpath also succeeds when the folder is already there, so several documents can share one
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    zt::DocumentRecord record;
    record.name = QStringLiteral("Cíl");
    record.startPage = startPage;
    record.dblPg = doublePages;
    zt::ScrivoFile document(path, record);
    QSqlQuery q(document.connection());
    // Rows already in the new file are removed first, so the ids and ord values inserted below
    // cannot collide with them and the page list holds exactly the given sync ids. A failing
    // QVERIFY leaves this helper before the commit, but the caller still goes on with its next
    // document.
    QVERIFY(q.exec(QStringLiteral("delete from pages")));
    // Both id and ord run from 1, and the printed number follows from startPage: with startPage
    // 10, "S5" at i = 4 gets ord 5 and is offered as page 14.
    for (int i = 0; i < syncIds.size(); ++i) {
        q.prepare(QStringLiteral("insert into pages(id, doc_id, ord, master_id, sync_id) values(?, 1, ?, 0, ?)"));
        q.addBindValue(i + 1);
        q.addBindValue(i + 1);
        q.addBindValue(QString::fromLatin1(syncIds.at(i)));
        QVERIFY(q.exec());
    }
    // The sub-page shares ord 1 with its master and has its own sync id. Id 100 stays clear of the
    // master pages as long as fewer than 100 sync ids are passed. If the dialog offered it, the
    // exact comparisons of the entries would fail.
    q.prepare(QStringLiteral("insert into pages(id, doc_id, ord, master_id, sub, sync_id) values(100, 1, 1, 1, 'a', 'SUB')"));
    QVERIFY(q.exec());
    // The dialogs get nothing but a path, so the rows have to be in the file before this object
    // goes out of scope.
    document.commit();
}

} // namespace

// Drives the real dialog through its child widgets, found by object name, and reads the outcome
// with getResult. The linked documents are written once in initTestCase and shared by the tests,
// while each test builds its own dialog; a function with a _data partner runs once per row.
class TestZTItemEdit : public QObject {
    Q_OBJECT

    QString data;

    template <typename T> static T *field(ZTItemEdit &dialog, const char *name)
    {
        // The lookup needs both the object name and the widget type to match. qFatal ends the
        // whole run at a renamed widget, because QVERIFY cannot be used in a function that returns
        // a value and a null pointer would crash the caller.
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    static QStringList entries(ZTItemEdit &dialog)
    {
        // The blank entry that stands for "no page" is included, which is why the expected lists
        // of readable documents begin with QString(). It works on a disabled box too.
        QStringList list;
        auto *pages = field<QComboBox>(dialog, "cbPage");
        for (int i = 0; i < pages->count(); ++i)
            list << pages->itemText(i);
        return list;
    }

private slots:
    void initTestCase()
    {
        // Settings are cleared before they are loaded, so values stored by an earlier run do not
        // reach the tests.
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::resetDocumentPathsForTest();
        zt::initHomeAndCacheFolders();
        data = TestEnv::freshDir(QStringLiteral("data"));
        // The links in the tests are relative, such as "documents/odkazy/cil.zt", so the root has
        // to be the same folder under which the documents are created below.
        zt::setDataRoot(data);
        // Printed 10 to 14.
        ztitemeditDocument(data + QStringLiteral("/documents/odkazy/cil.zt"), 10, false,
                           {"S1", "S2", "S3", "S4", "S5"});
        ztitemeditDocument(data + QStringLiteral("/documents/odkazy/druhy.zt"), 1, false, {"D1", "D2"});
        ztitemeditDocument(data + QStringLiteral("/documents/odkazy/VELKY.ZT"), 1, false, {"V1"});
        // With double pages each master page stands for a spread: "W1" is offered as "1, 2" and
        // "W2" as "3, 4".
        ztitemeditDocument(data + QStringLiteral("/documents/odkazy/dvojstrany.zt"), 1, true, {"W1", "W2"});
    }

    // QtTest calls this before every test function and every data row. The chooser test turns the
    // flag on, and a failed check there returns early, so resetting it here keeps the following
    // rows independent.
    void init() { zt::prefs().setFlag(zt::PrefCreateItemInHome, false); }

    // What the dialog shows for a stored link, and what OK gives back unchanged.
    void storedLinkIsShownAndGivenBack_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("prop");
        QTest::addColumn<QString>("shownSource");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("resultSrc");
        QTest::addColumn<QString>("resultProp");
        // One blank entry, then the five master pages counted from start page 10; the sub-page of
        // page 10 must not appear.
        const QStringList all{QString(), "10", "11", "12", "13", "14"};
        const QString cil = QStringLiteral("documents/odkazy/cil.zt");
        // The two hints disagree on purpose: number 12 is the page of "S3", while "S5" is the
        // fifth page, 10 + 4 = 14. The sync id wins and the number in the source is rewritten to
        // 14.
        QTest::newRow("sync id before number")
            << cil + "#12" << "OpenPageSyncId:" + ztitemeditPacked("S5") + "|OpenReplace:1" << cil << all << "14" << true
            << cil + "#14" << "OpenPageSyncId:" + ztitemeditPacked("S5") + "|OpenReplace:1";
        // "XX" belongs to no page, so number 12 selects the third page, and the result carries
        // that page's own sync id, "S3", in place of the stale one.
        QTest::newRow("number when the sync id is gone")
            << cil + "#12" << "OpenPageSyncId:" + ztitemeditPacked("XX") << cil << all << "12" << true << cil + "#12"
            << "OpenPageSyncId:" + ztitemeditPacked("S3");
        // With no match by sync id or number the blank entry is selected, and both the "#99" and
        // the sync id drop out of the result.
        QTest::newRow("neither") << cil + "#99" << "OpenPageSyncId:" + ztitemeditPacked("XX") << cil << all << ""
                                 << true << cil << "";
        // With no document to read, the number from the link is the single entry in a disabled
        // box. The prop comes back with its parts in the order given, here OpenReplace first.
        QTest::newRow("document missing")
            << "documents/odkazy/chybi.zt#12" << "OpenReplace:1|OpenPageSyncId:" + ztitemeditPacked("S3")
            << "documents/odkazy/chybi.zt" << QStringList{"12"} << "12" << false << "documents/odkazy/chybi.zt#12"
            << "OpenReplace:1|OpenPageSyncId:" + ztitemeditPacked("S3");
        // A suffix that is not a number is not split off: it stays in the source field, no page is
        // offered, and source and prop come back untouched.
        QTest::newRow("suffix that is no number")
            << cil + "#abc" << "OpenPageSyncId:" + ztitemeditPacked("S3") << cil + "#abc" << QStringList() << ""
            << false << cil + "#abc" << "OpenPageSyncId:" + ztitemeditPacked("S3");
        // The ending is matched without regard to case, so the page list is filled. With the blank
        // entry chosen, no "#" is added to the source.
        QTest::newRow("capital ending") << "documents/odkazy/VELKY.ZT" << "" << "documents/odkazy/VELKY.ZT"
                                        << QStringList{QString(), "1"} << "" << true << "documents/odkazy/VELKY.ZT"
                                        << "";
        QTest::newRow("no source") << "" << "OpenReplace:1" << "" << QStringList() << "" << false << ""
                                   << "OpenReplace:1";
    }
    void storedLinkIsShownAndGivenBack()
    {
        QFETCH(QString, src);
        QFETCH(QString, prop);
        QFETCH(QString, shownSource);
        QFETCH(QStringList, offered);
        QFETCH(QString, chosen);
        QFETCH(bool, listed);
        QFETCH(QString, resultSrc);
        QFETCH(QString, resultProp);
        ZTItemEdit dialog(src, prop);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Odkaz na soubor ZT"));
        QCOMPARE(field<QLineEdit>(dialog, "src")->text(), shownSource);
        QCOMPARE(entries(dialog), offered);
        QCOMPARE(field<QComboBox>(dialog, "cbPage")->currentText(), chosen);
        QCOMPARE(field<QComboBox>(dialog, "cbPage")->isEnabled(), listed);
        QCOMPARE(field<QCheckBox>(dialog, "cbOpenReplace")->isChecked(), prop.contains("OpenReplace:1"));
        // The dialog is never shown here, so isVisible() would be false for every child;
        // isHidden() reports just the explicit hiding of the button.
        QCOMPARE(field<QPushButton>(dialog, "butFolder")->isHidden(), src.isEmpty());
        QString gotSrc, gotProp;
        // No button is clicked before this: the result is read straight from the state the
        // constructor set up.
        dialog.getResult(gotSrc, gotProp);
        QCOMPARE(gotSrc, resultSrc);
        QCOMPARE(gotProp, resultProp);
    }

    // OK takes the source as it stands, whatever it names: a document, a text
    // file named ".zt", a document not there (yet), an address or nothing; no
    // message is shown and the source comes back as typed.
    void okTakesAnySource_data()
    {
        QTest::addColumn<QString>("src");
        QTest::newRow("document") << "documents/odkazy/cil.zt";
        QTest::newRow("text file") << "documents/odkazy/text.zt";
        QTest::newRow("text file with page") << "documents/odkazy/text.zt#3";
        QTest::newRow("missing") << "documents/odkazy/chybi.zt";
        QTest::newRow("address") << "http://example.org/a";
        QTest::newRow("nothing") << "";
    }
    void okTakesAnySource()
    {
        QFETCH(QString, src);
        QFile text(data + QStringLiteral("/documents/odkazy/text.zt"));
        // The file is written anew for each row, since opening with WriteOnly truncates it. It has
        // the right ending but is no document, which the two "text file" rows rely on.
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Toto je jen text, ne dokument.\n");
        text.close();
        // A message box is a QDialog as well, so an unexpected one would be accepted instead of
        // blocking the run. Its text would then turn up in texts(), which is compared with an
        // empty list below.
        auto *answerer = new zt::test::ModalAnswerer([](QWidget *modal) {
            if (auto *box = qobject_cast<QDialog *>(modal))
                box->accept();
        });
        ZTItemEdit dialog(QString(), QStringLiteral("OpenReplace:1"));
        field<QLineEdit>(dialog, "src")->setText(src);
        dialog.show();
        // click() runs the connected slots before it returns, so the dialog result can be checked
        // on the next line without an event loop.
        field<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(answerer->texts(), QStringList());
        delete answerer;
        QString gotSrc, gotProp;
        dialog.getResult(gotSrc, gotProp);
        // Nothing may be added or cut: "text.zt#3" keeps its suffix although no page list can be
        // read for it, and the address stays whole.
        QCOMPARE(gotSrc, src);
        QCOMPARE(gotProp, QStringLiteral("OpenReplace:1"));
    }

    // Editing the ending away and back keeps the page; another document's list
    // in between drops it; emptying the source leaves nothing to choose.
    void pageChoiceBelongsToTheListShownLast()
    {
        const QString cil = QStringLiteral("documents/odkazy/cil.zt");
        // Page 13 is the fourth page, 10 + 3, so here number and sync id agree.
        ZTItemEdit dialog(cil + "#13", "OpenPageSyncId:" + ztitemeditPacked("S4"));
        auto *src = field<QLineEdit>(dialog, "src");
        auto *pages = field<QComboBox>(dialog, "cbPage");
        QCOMPARE(pages->currentText(), QStringLiteral("13"));
        // The source becomes "documents/odkazy/cil.z", as when a user deletes the last letter. The
        // box is disabled, but the choice has to survive until the name is complete again.
        src->setText(cil.chopped(1));
        QVERIFY(!pages->isEnabled());
        src->setText(cil);
        QCOMPARE(pages->currentText(), QStringLiteral("13"));

        // A readable list of another document replaces the one the choice was made in, so page 13
        // is forgotten and the blank entry is selected.
        src->setText(QStringLiteral("documents/odkazy/druhy.zt"));
        QCOMPARE(entries(dialog), (QStringList{QString(), "1", "2"}));
        QCOMPARE(pages->currentIndex(), 0);
        // Page 2 is picked here so that the return to the first document can show that neither
        // this index, which would be page 11 there, nor the earlier page 13 is carried over.
        pages->setCurrentIndex(2);
        src->setText(cil);
        QCOMPARE(pages->currentIndex(), 0);
        QString gotSrc, gotProp;
        dialog.getResult(gotSrc, gotProp);
        QCOMPARE(gotSrc, cil);

        // A page typed by hand is no choice from a list: taken as it stands.
        const QString typed = QStringLiteral("documents/odkazy/cil.zt#11");
        src->setText(typed);
        dialog.getResult(gotSrc, gotProp);
        QCOMPARE(gotSrc, typed);
        // No sync id is written for a typed number, so nothing from an earlier choice can point to
        // a different page; with the open-in-place box off, the prop is empty.
        QCOMPARE(gotProp, QString());

        src->setText(QString());
        QVERIFY(!pages->isEnabled());
        QCOMPARE(pages->count(), 0);
        QVERIFY(field<QPushButton>(dialog, "butFolder")->isHidden());
        dialog.getResult(gotSrc, gotProp);
        QCOMPARE(gotSrc, QString());
    }

    // A page chosen from the list: its number and sync id go into the result.
    void chosenPageAndSpreads_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("resultSrc");
        QTest::addColumn<QString>("syncId");
        // Index 2 counts the blank entry at 0, so it selects the second page, the one with "D2".
        QTest::newRow("single pages") << "documents/odkazy/druhy.zt" << QStringList{QString(), "1", "2"} << 2
                                      << "documents/odkazy/druhy.zt#2" << "D2";
        // A spread is written with its first number: entry "3, 4" gives "#3", together with the
        // sync id of the second master page.
        QTest::newRow("double pages") << "documents/odkazy/dvojstrany.zt" << QStringList{QString(), "1, 2", "3, 4"}
                                      << 2 << "documents/odkazy/dvojstrany.zt#3" << "W2";
    }
    void chosenPageAndSpreads()
    {
        QFETCH(QString, src);
        QFETCH(QStringList, offered);
        QFETCH(int, index);
        QFETCH(QString, resultSrc);
        QFETCH(QString, syncId);
        ZTItemEdit dialog(QString(), QStringLiteral("OpenReplace:1"));
        field<QLineEdit>(dialog, "src")->setText(src);
        QCOMPARE(entries(dialog), offered);
        field<QComboBox>(dialog, "cbPage")->setCurrentIndex(index);
        // The box started checked from the prop text. Unchecking it must remove the OpenReplace
        // part, so the final prop holds the sync id alone.
        field<QCheckBox>(dialog, "cbOpenReplace")->setChecked(false);
        QString gotSrc, gotProp;
        dialog.getResult(gotSrc, gotProp);
        QCOMPARE(gotSrc, resultSrc);
        // The temporary from toLatin1() lives until the end of the full expression, so the pointer
        // stays valid during the call.
        QCOMPARE(gotProp, "OpenPageSyncId:" + ztitemeditPacked(syncId.toLatin1().constData()));
    }

    // The chooser names documents relative to the data root, or with home
    // creation on those of the home documents folder relative to it.
    void chooserWritesRelativePaths_data()
    {
        QTest::addColumn<bool>("inHome");
        QTest::addColumn<QString>("expected");
        QTest::newRow("data store") << false << "documents/odkazy/druhy.zt";
        QTest::newRow("home documents") << true << "documents/domov/moje.zt";
    }
    void chooserWritesRelativePaths()
    {
        QFETCH(bool, inHome);
        QFETCH(QString, expected);
        QString file = data + QStringLiteral("/documents/odkazy/druhy.zt");
        if (inHome) {
            zt::prefs().setFlag(zt::PrefCreateItemInHome, true);
            // The file name is appended without a slash, so homeDocumentsPath() has to end with
            // one.
            file = zt::homeDocumentsPath() + QStringLiteral("domov/moje.zt");
            ztitemeditDocument(file, 1, false, {"H1"});
        }
        // Braces are needed: with parentheses, dialog(QString(), QString()) would declare a
        // function instead of creating an object.
        ZTItemEdit dialog{QString(), QString()};
        QString folder;
        // The answerer has to exist before the click, because the click does not return until the
        // modal chooser is closed.
        ModalAnswerer answer([&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            QVERIFY(files);
            // The folder is noted before chooseFile runs, so it is the one the chooser opened
            // with.
            folder = files->directory().absolutePath();
            zt::test::chooseFile(files, file);
        });
        field<QPushButton>(dialog, "selSrc")->click();
        QCOMPARE(answer.answered(), 1);
        // The chooser starts in the documents folder of the data root in both rows, even when the
        // picked file lies in the home documents.
        QCOMPARE(folder, QDir(data + QStringLiteral("/documents")).absolutePath());
        QCOMPARE(field<QLineEdit>(dialog, "src")->text(), expected);
        // The blank entry counts too: one page gives 2 entries in the home document, two pages
        // give 3 in the data store.
        QCOMPARE(entries(dialog).size(), inHome ? 2 : 3);
    }

    void missingFolderIsReported()
    {
        ZTItemEdit dialog(QStringLiteral("documents/nikde/x.zt"), QString());
        auto *folderButton = field<QPushButton>(dialog, "butFolder");
        // The button is offered as soon as there is a source, whether or not the folder exists;
        // its absence is reported on the click.
        QVERIFY(!folderButton->isHidden());
        // Tooltip and message show the path with the platform's separators, so the expected text
        // is converted the same way.
        const QString folder = QDir::toNativeSeparators(data + QStringLiteral("/documents/nikde"));
        QCOMPARE(folderButton->toolTip(), QStringLiteral("Zobrazit složku\n") + folder);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        folderButton->click();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Složka neexistuje")});
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Složka %1 neexistuje.").arg(folder)});
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
ZT_TEST_MAIN(TestZTItemEdit)
#include "tst_ztitemedit.moc"
