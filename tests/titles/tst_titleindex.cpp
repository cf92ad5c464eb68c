// The title index "Moje tituly" headless, over a data store of the test's own
// and a recording window host: which folders become rows and how workbooks link
// to their titles, the texts and order of the rows, search, the server's title
// status list as a test supplies it, edition groups, opening a title (also when
// the open fails), closing with and without a document, and the dialog around
// the index (help page, FAQ, window state, replacing the index).

#include "common/dialogs/helppagehook.h"
#include "common/widgets/centerwidget.h"
#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "net/service/service2.h"
#include "support/recordingtitleindexhost.h"
#include "support/testenv.h"
#include "titles/index/commondocindexheader.h"
#include "titles/index/showdocindex.h"
#include "titles/index/showdocindexform.h"
#include "titles/index/showtabindex.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>

using zt::ShowDocIndex;
using zt::ShowDocIndexData;
using zt::ShowTabIndex;
using zt::test::ModalAnswerer;
using zt::test::RecordingTitleIndexHost;
using zt::test::TestEnv;

namespace {

// Runs the title index on small databases written to disk and on a host object that records what
// the index asks of its window. A test usually writes its titles, creates the host and then the
// dialog, supplies a server list where it needs one, and calls titleindexShow(), which waits until
// the rows are read. The checks then read the row groups, the row slots and the table, where slot
// k has its title in table row 2k and a spacer or the edition choice in row 2k + 1. Data root,
// login and ini file are shared by the process, so init() resets them.
struct TitleFixture {
    QString folder;
    QString file;
    QString name;
    QString description;
    // Paths separated by colons, in the form in which the documents row holds them in
    // assoc_zt_file.
    QString workbooks;
};

// A title database in documents/<folder>: only the documents row the lists read.
void titleindexWriteTitle(const QString &documents, const TitleFixture &t)
{
    // The folder is appended without a separator, so documents has to end with a slash.
    const QString dir = documents + t.folder;
    // mkpath() also succeeds for a folder that is already there, so several databases can be
    // written into one folder, as for e_two.
    QDir().mkpath(dir);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(dir + QLatin1Char('/') + t.file);
        // A failing QVERIFY returns from this helper alone: the failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table documents (id integer primary key, name, desc, created_by, "
                                      "created_on, updated_on, assoc_zt_file)")));
        q.prepare(QStringLiteral("insert into documents values (1, ?, ?, 'nakl', '2020-01-01', '2021-02-03', ?)"));
        // Values are bound and not pasted into the statement, so quotes, markup and line breaks in
        // a name reach the database unchanged. They fill the question marks in the order name,
        // description, workbooks.
        q.addBindValue(t.name);
        q.addBindValue(t.description);
        q.addBindValue(t.workbooks);
        QVERIFY(q.exec());
        db.close();
    }
    // Qt wants no database or query object left on a connection that is removed, which is why db
    // and q live in the inner block. After this the same connection name can be added again for
    // the next title.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

void titleindexWriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The bytes are on disk when the function returns, since the destructor of f closes the file
    // and closing flushes it.
    f.write(bytes);
}

void titleindexWriteIcon(const QString &path, const QColor &colour, const QSize &size = QSize(64, 32))
{
    QImage image(size, QImage::Format_RGB32);
    // One plain colour lets a test recognise the picture by a single pixel even after scaling. The
    // file format follows from the suffix of the path.
    image.fill(colour);
    QVERIFY(image.save(path));
}

// A fresh data store; its documents folder (ending with '/').
QString titleindexFreshStore()
{
    // The root is set first, so that the documents path asked for next lies in the new store.
    zt::setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
    const QString documents = zt::dataDocumentsPath();
    QDir().mkpath(documents);
    return documents;
}

// The names of the rows the table shows, top to bottom.
QStringList titleindexShownNames(ShowDocIndex *index)
{
    QStringList names;
    // A slot whose title row is hidden counts as not shown, though it stays in the list. With
    // three slots of which only slot 1 shows, table rows 0 and 4 are hidden and one name comes
    // back.
    const auto &shownSlots = index->rowSlots();
    for (int k = 0; k < shownSlots.size(); ++k) {
        if (!index->tableView()->isRowHidden(2 * k))
            names << shownSlots[k]->row->name;
    }
    return names;
}

// A server status list record of 16 fields.
QString titleindexRecord(const QString &path, const QString &grade, const QString &subject, const QString &name,
                         const QString &edition = QString(), const QString &order = QString(),
                         const QString &last = QString())
{
    QStringList f;
    for (int i = 0; i < 16; ++i)
        f << QString();
    f[0] = path;
    f[3] = grade;
    f[4] = subject;
    f[5] = edition;
    f[6] = name;
    f[7] = QStringLiteral("popis ") + name;
    f[8] = order;
    f[15] = last;
    // Joining 16 fields gives 15 bars even when most of them are empty, so each value keeps its
    // index. A value with a bar or a # in it would shift the fields or split the record, as #
    // separates records.
    return f.join(QLatin1Char('|'));
}

// Shows the dialog and lets the step loop read every row.
void titleindexShow(ShowTabIndex &tab)
{
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    ShowDocIndex *index = tab.index();
    // The macro keeps the event loop running while it waits, which the stepwise reading needs.
    // closing() comes here with an empty store, so a store without titles has to yield a group
    // too.
    QTRY_VERIFY(!index->rowGroups().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Status 1 counts as not read yet. The wait ends once no slot has a row in that state,
            // which without slots is at once.
            for (const auto &slot : index->rowSlots()) {
                if (slot->row->infoStatus == 1)
                    return false;
            }
            return true;
        }(),
        10000);
}

QPoint titleindexRowPoint(ShowDocIndex *index, int slot, int column = 1)
{
    QTableView *view = index->tableView();
    // visualRect() answers in the coordinates of the viewport, so a click at this point has to be
    // sent to the viewport and not to the table. Slot 1 lies in table row 2.
    return view->visualRect(view->model()->index(2 * slot, column)).center();
}

// Takes a table row, not a slot, and emits the view's signal directly. This way a spacer row, or a
// row past the end, can be clicked as well.
void titleindexClick(ShowDocIndex *index, int tableRow, int column = 1)
{
    QTableView *view = index->tableView();
    emit view->clicked(view->model()->index(tableRow, column));
}

} // namespace

// Takes the addresses the program hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this slot by the name given to setUrlHandler(), so the name and the
    // QUrl parameter must stay as they are.
    void openUrl(const QUrl &url) { urls.append(url); }
};

class TestTitleIndex : public QObject {
    Q_OBJECT

    QString documents;

private slots:
    // QtTest calls init() before each test function and, where there is a data table, before each
    // of its rows. Without the reset a demo login or an faq entry set by one test would still hold
    // in the next.
    void init()
    {
        documents = titleindexFreshStore();
        zt::setCurrentUser(zt::CurrentLogin());
        TestEnv::removeIni();
    }

    void listsTheTitlesOfTheDocumentsFolder()
    {
        // The workbook field mixes a back slash with a slash in its first part. That part must
        // still find d_ps/d_ps_ps.zt, and the two parts after it must add no record.
        titleindexWriteTitle(documents, {"a_chem", "chem.zt", "Chemie 8", "Učebnice\nchemie",
                                         "documents\\d_ps/d_ps_ps.zt:documents/x:kratke"});
        titleindexWriteTitle(documents, {"b_bio", "bio.zt", "Biologie 6", "", ""});
        // The two pictures differ in colour and in shape, so both the size and the colour of the
        // icon tell which of them was taken.
        titleindexWriteIcon(documents + "b_bio/index.jpg", Qt::red);
        titleindexWriteIcon(documents + "b_bio/index.png", Qt::blue, QSize(300, 100));
        // Two databases: the last in name order (ignoring case) is the title; an
        // upgrade's leftover never is.
        titleindexWriteTitle(documents, {"e_two", "A.zt", "První", "", ""});
        titleindexWriteTitle(documents, {"e_two", "b.zt", "Angličtina", "", ""});
        // Ignoring case, the tilde sorts after a and b, so this file would be the last one and
        // become the title if leftovers were not passed over.
        titleindexWriteTitle(documents, {"e_two", "~tmp_upgrade_src_c.zt", "Zbytek", "", ""});
        // A workbook (its suffix in lower case) makes no row of its own.
        titleindexWriteTitle(documents, {"d_ps", "d_ps_ps.zt", "Pracovní sešit", "", ""});
        // c_empty holds no database and f_tmp just a leftover, so neither folder may appear among
        // the rows.
        titleindexWriteFile(documents + "c_empty/notes.txt", "no title here");
        titleindexWriteTitle(documents, {"f_tmp", "~tmp_upgrade_src_f.zt", "Jen zbytek", "", ""});

        // The host has to exist before the dialog, because the index already calls it while the
        // dialog is being built. Declared first, it also outlives the dialog.
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        QCOMPARE(tab.windowTitle(), QStringLiteral("Quorvane - Dokumenty"));
        titleindexShow(tab);
        ShowDocIndex *index = tab.index();
        QCOMPARE(index->form()->label->text(), QStringLiteral("Moje tituly"));

        QStringList folders;
        // Group order is folder order and differs from the order of the table: e_two comes last
        // here, while its title Angličtina heads the rows.
        for (const ShowDocIndexData *row : index->rowGroups().value(0))
            folders << row->folderName + '/' + row->fileName;
        QCOMPARE(folders, (QStringList{"a_chem/chem.zt", "b_bio/bio.zt", "e_two/b.zt"}));
        QCOMPARE(index->workbookRecords().size(), 1);
        const ShowDocIndexData *workbook = index->workbookRecords().first();
        QCOMPARE(workbook->fileName, QStringLiteral("d_ps_ps.zt"));
        QCOMPARE(workbook->namedBy.size(), 1);
        // The link is read from the workbook's side: namedBy lists the titles whose workbook field
        // names it, here a_chem alone.
        QCOMPARE(workbook->namedBy.first()->folderName, QStringLiteral("a_chem"));

        // Local titles in name order, with their descriptions.
        QCOMPARE(titleindexShownNames(index), (QStringList{"Angličtina", "Biologie 6", "Chemie 8"}));
        const ShowDocIndexData *chem = index->rowGroups()[0][0];
        // The text shown is HTML, so the line feed of the description has become a break tag. An
        // empty description is replaced by a standard sentence.
        QCOMPARE(chem->descriptionShown, QStringLiteral("Učebnice<br/>chemie"));
        QVERIFY(chem->nameLabel && chem->nameLabel->text().startsWith("<b>Chemie 8</b>"));
        QCOMPARE(index->rowGroups()[0][1]->descriptionShown, QStringLiteral("Soubor bez popisu."));

        // "index.png" wins over the other pictures; icons come one row per step.
        const ShowDocIndexData *bio = index->rowGroups()[0][1];
        QTRY_VERIFY(!bio->icon.isNull());
        // The blue picture measures 300 by 100; at a width of 128 its height is 128 * 100 / 300,
        // cut to 42. The red one is twice as wide as high and could not give this size.
        QCOMPARE(bio->icon.size(), QSize(128, 42));
        QCOMPARE(bio->icon.toImage().pixelColor(5, 5), QColor(Qt::blue));
        // Titles without a picture wait for an icon download that does not come.
        QTRY_VERIFY(index->rowGroups()[0][0]->iconRequested);
        // The request flag has to be seen first, since before it a null icon would merely mean
        // that the steps had not reached this row.
        QVERIFY(index->rowGroups()[0][0]->icon.isNull());

        // No server row buttons without the server's list.
        for (int k = 0; k < index->rowSlots().size(); ++k)
            QVERIFY(!index->tableView()->indexWidget(index->tableView()->model()->index(2 * k, 5)));
    }

    // A title's name and description are the document's own text: markup in
    // them shows as its characters (no bold, link or picture), and only the
    // description's line breaks stay breaks.
    void namesAndDescriptionsShowAsText()
    {
        const QString picture = documents + "pic/magenta.png";
        QDir().mkpath(documents + "pic");
        // The picture really exists under the path used in the name. Otherwise no magenta could
        // appear even if the markup were obeyed, and the pixel check below would prove nothing.
        titleindexWriteIcon(picture, QColor(255, 0, 255), QSize(40, 40));
        const QString name = "<b>x</b><img src=\"" + picture + "\"><a href=\"http://127.0.0.1:9/\">odkaz</a> &amp;";
        titleindexWriteTitle(documents, {"markup", "markup.zt", name, "<i>popis</i>\nřádek <img src='" + picture + "'>", ""});
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        titleindexShow(tab);
        const ShowDocIndexData *row = tab.index()->rowGroups().value(0).value(0);
        QVERIFY(row && row->nameLabel);
        // The record keeps the name exactly as stored. Escaping belongs to the label's text, which
        // needs rich text for its own bold name and line breaks.
        QCOMPARE(row->name, name);
        QLabel *label = row->nameLabel;
        QCOMPARE(label->textFormat(), Qt::RichText);

        // What the label reads out of its text, and that nothing of it is a link.
        QTextDocument shown;
        shown.setHtml(label->text());
        // Escaping is right when reading the HTML gives back the raw name, down to the entity at
        // its end, which must not have shrunk to a bare ampersand.
        QCOMPARE(shown.toPlainText(),
                 name + "\n<i>popis</i>\nřádek <img src='" + picture + "'>");
        // Walks through the fragments, stretches of text with one format, of each paragraph, since
        // plain text alone cannot tell a link from its words. Bold is left out of the checks
        // because the label sets the name in bold itself.
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                QVERIFY(!it.fragment().charFormat().isAnchor());
                QVERIFY(!it.fragment().charFormat().isImageFormat());
                QVERIFY(!it.fragment().charFormat().fontItalic());
            }
        }
        // Drawn, the label shows no picture.
        label->resize(700, 120);
        // grab() draws the label into a pixmap without a window on the screen. The size set just
        // before leaves room for the 40 by 40 picture, so it would show up if it were drawn.
        const QImage drawn = label->grab().toImage();
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                QVERIFY2(drawn.pixelColor(x, y) != QColor(255, 0, 255), "the picture of the name is drawn");
    }

    // Without an ini file no demo account is configured, and the login set by init() is empty. Two
    // empty names must not count as a match, or the full title would vanish from the first list.
    void anEmptyLoginIsNoDemoAccount()
    {
        titleindexWriteTitle(documents, {"demo", "DEMO_ukazka.zt", "Ukázka", "", ""});
        titleindexWriteTitle(documents, {"plny", "plny.zt", "Plný titul", "", ""});
        RecordingTitleIndexHost host;
        {
            // The inner block destroys this dialog before the login changes, so the second index
            // is built entirely under the demo account.
            ShowTabIndex tab(false);
            titleindexShow(tab);
            QCOMPARE(titleindexShownNames(tab.index()), (QStringList{"Plný titul", "Ukázka"}));
        }
        // The configured demo account sees the first demo title only.
        TestEnv::writeIni("[ztcfg]\r\ndemoAccount=demo\r\n");
        zt::setCurrentUser({QStringLiteral("demo"), QString(), QString()});
        // No web service answers here: the index asks a server that is down nothing.
        zt::Service2::markServerDown();
        ShowTabIndex tab(false);
        titleindexShow(tab);
        QCOMPARE(titleindexShownNames(tab.index()), (QStringList{"Ukázka"}));
        // The down mark belongs to the process and init() does not reset it, so it is cleared here
        // for the tests that follow.
        zt::Service2::clearServerDown();
    }

    void titlesThatCannotBeRead_data()
    {
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("text");
        QTest::newRow("damaged") << false << "Databáze zlomeny.zt je poškozená!";
        QTest::newRow("gone") << true << "Databáze zlomeny.zt na disku není!";
    }

    void titlesThatCannotBeRead()
    {
        QFETCH(bool, remove);
        QFETCH(QString, text);
        // A file full of x lacks the header every SQLite database starts with. It is still listed
        // as a title because of its name, and fails only when it is read.
        titleindexWriteFile(documents + "zlom/zlomeny.zt", QByteArray(4096, 'x'));
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        // The file goes after the dialog is built and before it is shown. The folder must have
        // been scanned by then, while the title itself is read later in the step loop, which then
        // finds it gone.
        if (remove)
            QFile::remove(documents + "zlom/zlomeny.zt");
        titleindexShow(tab);
        QAbstractItemModel *model = tab.index()->tableView()->model();
        QCOMPARE(model->data(model->index(0, 1)).toString(), text);
        QCOMPARE(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    }

    void searchIgnoresDiacriticsAndCase_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("name") << "ZEMEPIS" << QStringList{"Zeměpis 7"};
        // The hit lies in the description Učebnice řečtiny a latiny: without diacritics and
        // capitals it contains ucebnice rec across the word break.
        QTest::newRow("description") << "ucebnice rec" << QStringList{"Latina"};
        // The underscore occurs only in the file name fyz_2.zt, neither in the folder fyz nor in
        // the name Fyzika, so the file name has to be searched too.
        QTest::newRow("file name") << "fyz_" << QStringList{"Fyzika"};
        // The blanks around the word must be dropped, as no title has a blank straight after
        // Zeměp.
        QTest::newRow("with diacritics") << "  Zeměp " << QStringList{"Zeměpis 7"};
        QTest::newRow("nothing") << "xyz" << QStringList{};
        QTest::newRow("empty") << "" << QStringList{"Fyzika", "Latina", "Zeměpis 7"};
    }

    void searchIgnoresDiacriticsAndCase()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, shown);
        titleindexWriteTitle(documents, {"zem", "zem.zt", "Zeměpis 7", "Pro sedmou třídu", ""});
        titleindexWriteTitle(documents, {"rec", "rec.zt", "Latina", "Učebnice řečtiny a latiny", ""});
        titleindexWriteTitle(documents, {"fyz", "fyz_2.zt", "Fyzika", "", ""});
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        titleindexShow(tab);
        ShowDocIndex *index = tab.index();
        // A search that fits no title hides the rows first. The row with the empty text thereby
        // shows that clearing the field brings them all back.
        index->form()->searchFilter->setText("nejdřív jiné");
        QTest::keyClick(index->form()->searchFilter, Qt::Key_Return);
        // The length of the text picks the way to search: ZEMEPIS with 7 letters goes through
        // Return, fyz_ with 4 characters through the button.
        index->form()->searchFilter->setText(search);
        // Return in the field and "Vyhledat" search alike.
        if (search.size() % 2)
            QTest::keyClick(index->form()->searchFilter, Qt::Key_Return);
        else
            index->form()->butSearch->click();
        QCOMPARE(titleindexShownNames(index), shown);
    }

    void theKeyboardButtonFocusesTheSearch()
    {
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        QVERIFY(host.calls.contains("setupKeyboardButton forced"));
        tab.show();
        // Keyboard focus is held by a widget in the active window only, so hasFocus() could not
        // become true without this.
        tab.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&tab));
        // Moves the focus away from the search field, which might otherwise have it already and
        // let the check pass without the keyboard button doing anything.
        tab.index()->form()->butSearch->setFocus();
        tab.index()->form()->keybButton->click();
        QTRY_VERIFY(tab.index()->form()->searchFilter->hasFocus());
    }

    void mergesAStatusListTheTestSupplies()
    {
        titleindexWriteTitle(documents, {"loc", "loc.zt", "Místní", "", ""});
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        // Each record meets another fate: the first belongs to the local title, the second exists
        // on the server alone, the third is cancelled and the fourth is a workbook by its _PS
        // ending. The last two must leave no row, so two groups come out of four records.
        const QStringList records{
            titleindexRecord("loc/loc.zt", "5", "Matematika", "Místní ze serveru"),
            titleindexRecord("nove/nove.zt", "-1", "Hry", "Nový titul"),
            titleindexRecord("zrus/zrus.zt", "2", "", "Zrušený", QString(), QString(), "CANCEL"),
            titleindexRecord("sesit/sesit_PS.ZT", "2", "", "Sešit"),
        };
        index->supplyStatusResult(true, records.join('#'));
        titleindexShow(tab);
        QCOMPARE(index->rowGroups().size(), 2);
        const ShowDocIndexData *server = index->rowGroups()[1].first();
        QVERIFY(server->isServerOnly());
        QCOMPARE(server->name, QStringLiteral("Nový titul"));
        QCOMPARE(server->statusLabel->text(), QStringLiteral("Nestaženo"));
        // Local titles first (key 4), then by school year.
        QCOMPARE(titleindexShownNames(index), (QStringList{"Místní", "Nový titul"}));
        QAbstractItemModel *model = index->tableView()->model();
        // The row keeps the name from its own database, while school year and subject, which that
        // database does not hold, come from the server's record. A year of 5 shows as 5. with a
        // dot, and -1 as MŠ.
        QCOMPARE(model->data(model->index(0, 2)).toString(), QStringLiteral("5."));
        QCOMPARE(model->data(model->index(0, 3)).toString(), QStringLiteral("Matematika"));
        QCOMPARE(model->data(model->index(2, 2)).toString(), QStringLiteral("MŠ"));
        // The row buttons stand there.
        auto *holder = qobject_cast<zt::CenterWidget *>(index->tableView()->indexWidget(model->index(2, 5)));
        QVERIFY(holder);
        auto *button = qobject_cast<QPushButton *>(holder->widget());
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("   Stáhnout   "));
        QVERIFY(button->isEnabled());
        QVERIFY(index->findChild<QPushButton *>(QStringLiteral("butTitleCatalog"))->isEnabled());
    }

    void aClickOnAColumnTitleSortsAgain()
    {
        titleindexWriteTitle(documents, {"a", "a.zt", "Anatomie", "", ""});
        titleindexWriteTitle(documents, {"b", "b.zt", "Botanika", "", ""});
        titleindexWriteTitle(documents, {"c", "c.zt", "Chemie", "", ""});
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        // The years 3, 1 and none put Botanika before Anatomie and Chemie last, while the names
        // give the order a, b, c. As the two orders differ, each click below has a visible effect.
        index->supplyStatusResult(true, titleindexRecord("a/a.zt", "3", "", "Anatomie") + '#'
                                            + titleindexRecord("b/b.zt", "1", "", "Botanika") + '#'
                                            + titleindexRecord("c/c.zt", "", "", "Chemie"));
        titleindexShow(tab);
        // The school year is the first key after the place of the title.
        QCOMPARE(titleindexShownNames(index), (QStringList{"Botanika", "Anatomie", "Chemie"}));
        zt::CommonDocIndexHeader *header = index->listHeader();
        QTRY_VERIFY(header->isVisible());
        header->repaint();
        // Finds a column title by asking the header's own hitTest() from left to right, so no
        // width or font is assumed. A result of 0 for the wanted column is a hit, and the point
        // returned lies one pixel further in. (-1, -1) means that nothing was found.
        auto titleOf = [&](int column) {
            for (int x = 0; x < header->width(); ++x) {
                int hit = -1;
                if (header->hitTest(x, hit) == 0 && hit == column)
                    return QPoint(x + 1, header->height() / 2);
            }
            return QPoint(-1, -1);
        };
        const QPoint name = titleOf(1);
        QVERIFY(name.x() >= 0);
        QTest::mouseClick(header, Qt::LeftButton, {}, name);
        QCOMPARE(titleindexShownNames(index), (QStringList{"Anatomie", "Botanika", "Chemie"}));
        const QPoint year = titleOf(2);
        QVERIFY(year.x() >= 0);
        QTest::mouseClick(header, Qt::LeftButton, {}, year);
        // Read from the lowest hex digit upwards, the word names the sort columns by weight: 2, 1,
        // 4, 3. The year clicked last leads, and the name clicked before it comes next.
        QCOMPARE(header->keyWord(), 0x3412u);
        QCOMPARE(titleindexShownNames(index), (QStringList{"Botanika", "Anatomie", "Chemie"}));
    }

    void freshlyDownloadedTitlesJoinTheList()
    {
        titleindexWriteTitle(documents, {"stary", "stary.zt", "Starý", "", ""});
        // With no index open there is no list to join, and the call returns 0. The calls further
        // down, made with an open index, return 1 or -1.
        QCOMPARE(zt::titleDownloaded(QStringLiteral("stary")), 0);
        QVERIFY(!zt::titleIndexIsOpen());
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        index->supplyStatusResult(true, titleindexRecord("novy/novy.zt", "4", "Fyzika", "Nový ze serveru"));
        titleindexShow(tab);
        QVERIFY(zt::titleIndexIsOpen());
        QCOMPARE(index->rowGroups().size(), 2);

        // The result 1 covers three cases that add no row: a title already listed, a folder that
        // does not exist, and below a workbook, known by the _PL ending of its file.
        QCOMPARE(zt::titleDownloaded(QStringLiteral("stary")), 1);
        QCOMPARE(zt::titleDownloaded(QStringLiteral("nikde")), 1);
        titleindexWriteTitle(documents, {"sesit", "sesit_PL.ZT", "Sešit", "", ""});
        QCOMPARE(zt::titleDownloaded(QStringLiteral("sesit")), 1);

        // The download of a server-only title takes its place in its group; it
        // shows its own icon from its folder, not the one the server row showed.
        QPixmap serverIcon(40, 20);
        serverIcon.fill(Qt::magenta);
        index->rowGroups()[1].first()->icon = serverIcon;
        titleindexWriteTitle(documents, {"novy", "novy.zt", "Nový", "stažený", ""});
        titleindexWriteIcon(documents + QStringLiteral("novy/index.png"), Qt::darkGreen);
        QCOMPARE(zt::titleDownloaded(QStringLiteral("novy")), -1);
        QCOMPARE(index->rowGroups().size(), 2);
        // The record is fetched again by its place, because the download puts a new record where
        // the server's one stood. The number of groups therefore stays 2.
        const ShowDocIndexData *fresh = index->rowGroups()[1].first();
        QVERIFY(!fresh->isServerOnly());
        QCOMPARE(fresh->name, QStringLiteral("Nový"));
        // The downloaded database has no school year, so the 4 must have been taken over from the
        // server's record, whereas the name is now the database's own.
        QCOMPARE(fresh->grade, 4);
        QCOMPARE(fresh->state, 0x1000);
        QCOMPARE(fresh->statusLabel->text(), QStringLiteral("Čerstvě stažen"));
        QVERIFY(QTest::qWaitFor([&] { return !fresh->icon.isNull(); }, 5000));
        QCOMPARE(fresh->icon.toImage().pixelColor(fresh->icon.width() / 2, fresh->icon.height() / 2),
                 QColor(Qt::darkGreen));
        // Both on the computer now; the one with a school year first.
        QCOMPARE(titleindexShownNames(index), (QStringList{"Nový", "Starý"}));
    }

    void aMalformedRecordKeepsWhatWasMerged()
    {
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        index->supplyStatusResult(true, titleindexRecord("prvni/prvni.zt", "3", "Čeština", "První"));
        // The second list holds a good record and then one of five fields instead of 16. Both the
        // earlier list and the good record before the error have to survive.
        index->supplyStatusResult(true, titleindexRecord("druhy/druhy.zt", "4", "", "Druhý") + "#jen|pet|poli|a|b");
        // The answerer must be waiting before the dialog is shown, since the message box is modal
        // and would otherwise stay open with nobody to click it.
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        titleindexShow(tab);
        QTRY_COMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles(), QStringList{"Nesrozumitelná data"});
        QCOMPARE(answerer.texts(), QStringList{"Informace o titulech vrácená serverem má neznámý formát."});
        QTRY_COMPARE(titleindexShownNames(index), (QStringList{"První", "Druhý"}));
    }

    void editionsShowAsOneRowWithAChoice()
    {
        titleindexWriteTitle(documents, {"mat", "mat.zt", "Matematika 2024", "nové", ""});
        titleindexWriteTitle(documents, {"mat19", "mat19.zt", "Matematika 2019", "staré", ""});
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        ShowDocIndex *index = tab.index();
        // The second record names mat/mat.zt in its edition field and 2019 in its order field.
        // That ties it to the first title, so the two local databases share one row.
        index->supplyStatusResult(true, titleindexRecord("mat/mat.zt", "6", "M", "Matematika 2024") + '#'
                                            + titleindexRecord("mat19/mat19.zt", "6", "M", "Matematika 2019",
                                                               "mat/mat.zt", "2019"));
        titleindexShow(tab);
        QCOMPARE(titleindexShownNames(index), (QStringList{"Matematika 2024"}));
        QTableView *view = index->tableView();
        // Table row 3 is the lower row of slot 1, 2 * 1 + 1, and the combo box sits there inside a
        // widget that centres it.
        auto *holder = qobject_cast<zt::CenterWidget *>(view->indexWidget(view->model()->index(3, 1)));
        QVERIFY(holder);
        auto *combo = qobject_cast<QComboBox *>(holder->widget());
        QVERIFY(combo);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(0), QStringLiteral("Nejnovější vydání"));
        QCOMPARE(combo->itemText(1), QStringLiteral("Matematika 2019"));
        // setCurrentIndex() emits currentIndexChanged but not activated, so the index must react
        // to the former for the row to change.
        combo->setCurrentIndex(1);
        QCOMPARE(titleindexShownNames(index), (QStringList{"Matematika 2019"}));
        // A search keeps the chosen edition.
        index->form()->searchFilter->setText("matem");
        index->form()->butSearch->click();
        // The text matem fits both names, so only the remembered choice can keep the 2024 edition
        // out of the list.
        QCOMPARE(titleindexShownNames(index), (QStringList{"Matematika 2019"}));
    }

    void theHeaderSortsAndResizes()
    {
        QStandardItemModel model(3, 7);
        QWidget holder;
        // The view is made on the heap because the layout gives it to holder, which deletes it. As
        // model is declared before holder, the view is gone before its model.
        auto *viewPtr = new QTableView;
        QTableView &view = *viewPtr;
        view.setModel(&model);
        // Qt does not make a section narrower than this minimum, so without the 0 the width of 3
        // pixels used further down could not be reached.
        view.horizontalHeader()->setMinimumSectionSize(0);
        for (int c = 0; c < 7; ++c)
            view.setColumnWidth(c, 90);
        zt::HeaderColumn columns[7];
        const char *titles[7] = {"", "Název", "Roč.", "Předmět", "Stav", "Stahování", ""};
        for (int c = 0; c < 7; ++c)
            columns[c].setColumn(QString::fromUtf8(titles[c]), c >= 1 && c <= 4, true);
        // The header shares the columns array with the test and writes the measured place of each
        // title into it, which is where the checks below read it. The start order 0x1324 means
        // columns 4, 2, 3, 1, read from the lowest digit.
        auto *headerPtr = new zt::CommonDocIndexHeader(&view, columns, 7, 0x1324);
        zt::CommonDocIndexHeader &header = *headerPtr;
        auto *layout = new QVBoxLayout(&holder);
        layout->addWidget(&header);
        layout->addWidget(&view);
        holder.resize(800, 300);
        holder.show();
        QVERIFY(QTest::qWaitForWindowExposed(&holder));
        QTRY_VERIFY(columns[3].labelWidth > 0);
        // The titles are centred over their columns.
        QVERIFY(qAbs(columns[3].labelLeft + columns[3].labelWidth / 2 - (columns[3].left + 45)) <= 2);

        QSignalSpy spy(&header, &zt::CommonDocIndexHeader::compareOrdChanged);
        QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(columns[3].labelLeft + 2, 10));
        // The clicked column moves to the lowest digit and the others keep their order behind it:
        // 4, 2, 3, 1 becomes 3, 4, 2, 1.
        QCOMPARE(header.keyWord(), 0x1243u);
        QCOMPARE(spy.count(), 1);
        // The title that is already first changes nothing.
        QTest::mouseClick(&header, Qt::LeftButton, {}, QPoint(columns[3].labelLeft + 2, 10));
        QCOMPARE(header.keyWord(), 0x1243u);
        QCOMPARE(spy.count(), 1);

        // Dragging the separator after column 2 resizes it.
        header.repaint();
        const int edge = columns[2].left + columns[2].width;
        QTest::mousePress(&header, Qt::LeftButton, {}, QPoint(edge, 10));
        // The move event is built by hand so that it carries the held left button, which tells a
        // drag from a mere passing of the mouse.
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + 30, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&header, &move);
        QTest::mouseRelease(&header, Qt::LeftButton, {}, QPoint(edge + 30, 10));
        // Moving the edge by 30 pixels adds to the width of 90 set at the start: 90 + 30 = 120.
        QCOMPARE(view.columnWidth(2), 120);

        // A title too wide for its column ends in "...".
        view.setColumnWidth(5, 30);
        header.repaint();
        QVERIFY2(columns[5].labelWidth > 0 && columns[5].labelWidth <= columns[5].width - 1,
                 qPrintable(QStringLiteral("%1 in %2").arg(columns[5].labelWidth).arg(columns[5].width)));
        // At 3 pixels the title is expected to have no width at all, in contrast to the shortened
        // one at 30. The repaint makes the header measure again before the value is read.
        view.setColumnWidth(5, 3);
        header.repaint();
        QCOMPARE(columns[5].labelWidth, 0);
    }

    void opening_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("opens") << "opens";
        QTest::newRow("already open") << "already open";
        QTest::newRow("refused") << "refused";
        QTest::newRow("failed after letting go") << "failed after letting go";
    }

    void opening()
    {
        QFETCH(QString, how);
        titleindexWriteTitle(documents, {"t1", "t1.zt", "Jedna", "první", ""});
        titleindexWriteTitle(documents, {"t2", "t2.zt", "Dva", "druhý", ""});
        const QString t1 = documents + "t1/t1.zt";
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        titleindexShow(tab);
        // A QPointer turns null when the index is deleted, which is how the replacement is noticed
        // further down.
        QPointer<ShowDocIndex> index = tab.index();
        QCOMPARE(titleindexShownNames(index), (QStringList{"Dva", "Jedna"}));

        // Spacer rows and rows below the last title do nothing.
        titleindexClick(index, 1);
        // Two titles take the table rows 0 to 3, so row 4 gives an invalid model index, while row
        // 1 above is the spacer of the first title.
        titleindexClick(index, 4);
        QVERIFY(host.calls.isEmpty() || !host.calls.contains("openTitleFile"));

        if (how == "already open")
            host.openPath = t1;
        QString shownWhileOpening;
        if (how == "refused" || how == "failed after letting go") {
            // This runs in the middle of the opening, the moment at which the row's text can be
            // caught. Returning false reports a failed open, and setting closedPrevious says that
            // the window has already given up its former document.
            host.open = [&](QString &, bool *closedPrevious) {
                shownWhileOpening = index->rowGroups()[0][0]->descriptionShown;
                if (how == "failed after letting go")
                    *closedPrevious = true;
                return false;
            };
        }
        // One real click on the row of "Jedna".
        QTest::mouseClick(index->tableView()->viewport(), Qt::LeftButton, {}, titleindexRowPoint(index, 1));

        if (how == "opens") {
            QTRY_COMPARE(host.openedPaths, QStringList{t1});
            QCOMPARE(tab.result(), int(QDialog::Accepted));
            QVERIFY(!tab.isVisible());
            return;
        }
        // The title is open already, so it must not be opened a second time: the window shows its
        // page and the dialog ends as accepted.
        if (how == "already open") {
            QTRY_COMPARE(host.count("showCurrentPage"), 1);
            QVERIFY(host.openedPaths.isEmpty());
            QCOMPARE(tab.result(), int(QDialog::Accepted));
            return;
        }
        QTRY_COMPARE(host.openedPaths, QStringList{t1});
        QCOMPARE(shownWhileOpening, QStringLiteral("Otevírám..."));
        QVERIFY(tab.isVisible());
        if (how == "failed after letting go") {
            // The index whose window let go of its document is replaced.
            QTRY_VERIFY(index.isNull());
            QVERIFY(tab.index());
            // The new index starts without rows, so the reading has to be awaited again before
            // index is pointed at it for the second click.
            titleindexShow(tab);
            index = tab.index();
        } else {
            // After a plain refusal the same index lives on, and the row's own description is back
            // in place of the opening text.
            QCOMPARE(index->rowGroups()[0][0]->descriptionShown, QStringLiteral("první"));
            QVERIFY(!index->isDiscarded());
        }
        // The teacher can choose again.
        host.open = nullptr;
        QTest::mouseClick(index->tableView()->viewport(), Qt::LeftButton, {}, titleindexRowPoint(index, 0));
        // The list of opened paths also holds the failed first attempt, so the second choice makes
        // it two.
        QTRY_COMPARE(host.openedPaths.size(), 2);
        QCOMPARE(host.openedPaths.last(), documents + "t2/t2.zt");
        QCOMPARE(tab.result(), int(QDialog::Accepted));
    }

    void closing_data()
    {
        QTest::addColumn<bool>("documentOpen");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("keepUpdate");
        QTest::newRow("escape, no") << false << true << int(QMessageBox::No) << false;
        QTest::newRow("escape, yes") << false << true << int(QMessageBox::Yes) << false;
        QTest::newRow("close, no") << false << false << int(QMessageBox::No) << false;
        QTest::newRow("close, yes") << false << false << int(QMessageBox::Yes) << false;
        // Yes, but the program update that downloads is kept: nothing ends.
        QTest::newRow("close, yes, update kept") << false << false << int(QMessageBox::Yes) << true;
        // No question is expected with a document open, so the answer 0 stands for no button at
        // all.
        QTest::newRow("document open") << true << true << 0 << false;
    }

    void closing()
    {
        QFETCH(bool, documentOpen);
        QFETCH(bool, escape);
        QFETCH(int, answer);
        QFETCH(bool, keepUpdate);
        RecordingTitleIndexHost host;
        host.keepUpdate = keepUpdate;
        // No file is written under this path: what counts here is that the window has some
        // document open.
        if (documentOpen)
            host.openPath = documents + "jiny/jiny.zt";
        ShowTabIndex tab(false);
        titleindexShow(tab);
        // Set up before the dialog is closed, because the question is modal and the closing call
        // does not return until it is answered.
        ModalAnswerer answerer(zt::test::clickButton(answer ? answer : QMessageBox::Ok));
        if (escape)
            QTest::keyClick(&tab, Qt::Key_Escape);
        else
            tab.close();
        if (documentOpen) {
            QVERIFY(!tab.isVisible());
            QCOMPARE(answerer.answered(), 0);
            QVERIFY(!host.calls.contains("quitProgram"));
            return;
        }
        // Exactly one question may come. In QDialog, Escape leads to reject() and the close event
        // calls reject() as well, so asking in both places would ask twice.
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles(), QStringList{"Ukončit?"});
        QCOMPARE(answerer.texts(), QStringList{"Nebyl vybrán žádný dokument.\nChcete aplikaci ukončit?"});
        // Quitting needs Yes and a program update that is not kept. In the row with the update
        // kept, Yes alone leaves the dialog open and the program running.
        const bool quit = answer == QMessageBox::Yes && !keepUpdate;
        // The program-update question comes only after Yes.
        QCOMPARE(host.calls.contains("keepProgramUpdateDownload"), answer == QMessageBox::Yes);
        QCOMPARE(host.calls.contains("quitProgram"), quit);
        QCOMPARE(tab.isVisible(), !quit);
    }

    void theDialogAroundTheIndex()
    {
        RecordingTitleIndexHost host;
        ShowTabIndex tab(false);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));

        // F1 opens the index's help page.
        QString page;
        zt::setHelpPageHandler([&](const QString &p) { page = p; });
        QTest::keyClick(&tab, Qt::Key_F1);
        // The handler outlives this test and holds a reference to the local page, so it is taken
        // out as soon as the key press is done.
        zt::setHelpPageHandler(zt::HelpPageHandler());
        QCOMPARE(page, QStringLiteral("pages/filemenu.html#docindex"));

        // The mark beside the FAQ text is the program's information picture,
        // 21 pixels square outside tablet mode.
        const QPixmap *mark = tab.index()->form()->labelFAQ1->pixmap();
        QVERIFY(mark && !mark->isNull());
        // Both pictures are converted to the same pixel format, so that the comparison rests on
        // the pixels alone.
        const QImage expected = QPixmap(QStringLiteral(":/exc/resources/images/info.png"))
                                    .scaled(21, 21, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                    .toImage()
                                    .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(mark->toImage().convertToFormat(QImage::Format_ARGB32), expected);

        // Either FAQ label opens the FAQ page.
        TestEnv::writeIni("[ztcfg]\r\nfaq=https://example.org/faq\r\n");
        UrlCatcher catcher;
        QList<QUrl> &opened = catcher.urls;
        // While this is set, Qt hands https addresses to the catcher and no browser starts. It is
        // unset again before the catcher goes out of scope.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "openUrl");
        QTest::mouseClick(tab.index()->form()->labelFAQ1, Qt::LeftButton);
        QTest::mouseClick(tab.index()->form()->labelFAQ2, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.first(), QUrl(QStringLiteral("https://example.org/faq")));

        // The window follows the dialog's state.
        tab.setWindowState(Qt::WindowMinimized);
        tab.setWindowState(Qt::WindowNoState);
        // One entry is expected for each change: false for minimised, then true for restored.
        QCOMPARE(host.followedStates, (QList<bool>{false, true}));

        // A discarded index is replaced inside the same dialog.
        QPointer<ShowDocIndex> old = tab.index();
        old->requestRecreate();
        // The mark is set within the call, while the deletion comes later from the event loop. The
        // next check therefore has to wait.
        QVERIFY(old->isDiscarded());
        QTRY_VERIFY(old.isNull());
        QVERIFY(tab.index());
        // The index sits in a container inside the dialog, hence the two steps up; its successor
        // has to take the same place.
        QCOMPARE(tab.index()->parentWidget()->parentWidget(), &tab);
        // instance() must name the new index once the old one is gone.
        QCOMPARE(ShowDocIndex::instance(), tab.index());
    }
};

ZT_TEST_MAIN(TestTitleIndex)
#include "tst_titleindex.moc"
