// The photo database search against nginx with the photo database stand-in
// behind it: the folder boxes and their remembered states, the checks before
// a search, which searches the server answers and which are narrowed from the
// loaded rows (the stand-in's log), the page labels, unreadable replies, the
// keys, the result list's sort order, and the actions on a file through a
// recording window host.

#include "support/faultrelay.h"
#include "support/messageboxrecorder.h"
#include "support/nginxserver.h"
#include "support/photodbstandin.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "dialogs/photodb/photodbhost.h"
#include "dialogs/photodb/photodbprotocol.h"
#include "dialogs/photodb/resultlist.h"
#include "dialogs/photodb/searchdialog.h"
#include "dialogs/photodb/thumbnailcache.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Takes the place of the window the dialog works for: it answers at once, without a modal
// question, and keeps what it was given so a test can compare it afterwards. It is copied and
// reset by plain assignment, so new members should stay copyable.
class PhotodbRecordingHost : public PhotodbWindowHost {
public:
    struct Insertion {
        int mode;
        QSize size;
        QString src;
        QString name;
    };
    // The answer askDisplayMode gives. insertingAPicture sets it to 0 to have the insertion called
    // off, which must leave no file and no entry in insertions; with 1 the insertion goes through.
    int mode = 1;
    QStringList shown;
    int questions = 0;
    QList<Insertion> insertions;

    void showPicture(QWidget *, const QPixmap &, const QString &title) override { shown << title; }
    int askDisplayMode(QWidget *) override
    {
        ++questions;
        return mode;
    }
    bool insertImageAtCenter(QWidget *, int displayMode, const QImage &image, const QString &src,
                             const QString &name) override
    {
        // The picture is reduced to its size, which is enough to tell that the right file arrived
        // decoded; the file's bytes are compared on disk instead.
        insertions << Insertion{displayMode, image.size(), src, name};
        return true;
    }
};

// QDesktopServices calls its handler by slot name through the meta-object, so this has to be a
// QObject with Q_OBJECT, and the slot's name must match the string "open" passed to setUrlHandler.
class PhotodbUrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestPhotodbSearch : public QObject {
    Q_OBJECT
    PhotodbSite m_site;
    // Borrowed from m_site, which owns them; they are null until initTestCase has started the
    // site.
    PhotodbStandIn *m_standIn = nullptr;
    NginxServer *m_nginx = nullptr;
    FaultRelay *m_relay = nullptr;
    QString m_tree;
    PhotodbRecordingHost m_host;

    QString base() const { return QStringLiteral("https://localhost:%1").arg(m_nginx->port()); }

    // A shown dialog whose folders arrived.
    std::unique_ptr<PhotodbSearchDialog> openDialog(const QString &base, bool withVideo = true)
    {
        auto dialog = std::make_unique<PhotodbSearchDialog>(base, nullptr);
        // Set before the dialog is shown, because the kinds decide which folders get a box: the
        // test tree gives two without videos and three with them.
        dialog->videoBox()->setChecked(withVideo);
        dialog->show();
        // The wait runs the event loop so the reply can arrive. After ten seconds without folders
        // the caller gets null, hence the QVERIFY(dialog) after each call.
        if (!QTest::qWaitFor([&] { return dialog->foldersLoaded(); }, 10000))
            return nullptr;
        return dialog;
    }
    void tick(PhotodbSearchDialog *dialog, const QStringList &folders)
    {
        // Sets each box both ways, so the list is the complete new choice: {"Filmy"} after
        // {"Zvířata", "Filmy"} also unticks Zvířata. A name without a box is passed over silently.
        for (QCheckBox *box : dialog->folderBoxes())
            box->setChecked(folders.contains(box->text()));
    }
    // The count of these requests tells a search sent to the server from one answered out of the
    // loaded rows: it grows by one or stays. init() empties the log, so counts start at zero in
    // each test.
    QStringList searches() const { return m_standIn->requestsOf(QStringLiteral("filter.php")); }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_site.start(&error), qPrintable(error));
        m_tree = m_site.tree;
        // These can be fetched only after a successful start, and QVERIFY2 leaves the function
        // before this point if the start failed.
        m_standIn = m_site.standIn.get();
        m_nginx = m_site.nginx.get();
        m_relay = m_site.relay.get();
        TestEnv::writeIni("[ztcfg]\nphotodb_root=" + m_tree.toUtf8() + "\n");
        setCurrentDocumentDir(TestEnv::freshDir(QStringLiteral("document")), 0);
        // The host is registered by address and is a member of this object, so cleanupTestCase
        // withdraws it before the object goes away.
        setPhotodbWindowHost(&m_host);
    }
    void cleanupTestCase() { setPhotodbWindowHost(nullptr); }

    void init()
    {
        m_standIn->setSpoil(PhotodbStandIn::Spoil::None);
        m_standIn->setThumbnailGarbage({});
        m_standIn->setThumbnailOmissions({});
        m_standIn->clearLog();
        // Assigned rather than replaced: the address registered in initTestCase stays the same
        // while the recorded calls and the mode return to their defaults.
        m_host = PhotodbRecordingHost();
    }

    void folderBoxesAndTheirStates()
    {
        auto dialog = openDialog(base(), false);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Databanka obrázků"));
        QCOMPARE(dialog->folderBoxes().size(), 2);
        for (QCheckBox *box : dialog->folderBoxes())
            QVERIFY2(box->isChecked(), qPrintable(box->text()));
        // The two boxes now differ, so the lists compared below show whether each state was kept
        // under its own folder. Had both stayed ticked, a mix-up between them would go unnoticed.
        dialog->folderBoxes().at(1)->setChecked(false); // Zvířata
        dialog->videoBox()->setChecked(true);
        QStringList texts;
        QList<bool> states;
        for (QCheckBox *box : dialog->folderBoxes()) {
            texts << box->text();
            states << box->isChecked();
        }
        // Three folders start unticked; the two seen before keep their states.
        QCOMPARE(texts, (QStringList{"Filmy", "I-Mapy", QStringLiteral("Zvířata")}));
        QCOMPARE(states, (QList<bool>{false, true, false}));
        // One folder loses its box and gets it back. Index 1 is I-Mapy again, and its tick must
        // have outlasted the time without a box. The boxes are fetched anew after each change of
        // kinds, since the list changes with them.
        dialog->illustrationBox()->setChecked(false);
        QCOMPARE(dialog->folderBoxes().size(), 2);
        dialog->illustrationBox()->setChecked(true);
        QCOMPARE(dialog->folderBoxes().at(1)->isChecked(), true);

        // Opened while the first dialog is still there with I-Mapy ticked. All three boxes are
        // unticked, so the remembered states belong to one dialog and are not passed on to the
        // next.
        auto fresh = openDialog(base());
        QVERIFY(fresh);
        QCOMPARE(fresh->folderBoxes().size(), 3);
        for (QCheckBox *box : fresh->folderBoxes())
            QVERIFY(!box->isChecked());
    }

    void nothingTickedIsSaid()
    {
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        MessageBoxRecorder boxes;
        dialog->searchButton()->click();
        for (QCheckBox *box : {dialog->imageBox(), dialog->illustrationBox(), dialog->videoBox()})
            box->setChecked(false);
        // No folder is ticked at this point either, yet only the message about the kinds appears,
        // so the kinds are checked before the folders and one click gives one message.
        dialog->searchButton()->click();
        QCOMPARE(boxes.titles, (QStringList{QStringLiteral("Není vybráno"), QStringLiteral("Není vybráno")}));
        QCOMPARE(boxes.texts, (QStringList{QStringLiteral("Není zaškrtnuta žádná kořenová složka."),
                                           QStringLiteral("Nejsou zaškrtnuty ani Obrázky, Ilustrace ani Videa.")}));
        QVERIFY(searches().isEmpty());
    }

    void narrowingIsAnsweredLocally()
    {
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        dialog->rowsModeBox()->setChecked(true);
        tick(dialog.get(), {QStringLiteral("Zvířata")});
        dialog->filterLine()->setText(QStringLiteral("kočka"));
        QTest::keyClick(dialog->filterLine(), Qt::Key_Return);
        // The folder travels as percent-encoded UTF-8 with its accents, while the search text is
        // sent without them: "kočka" becomes p=kocka.
        QCOMPARE(searches(), QStringList{QStringLiteral("/photodb/filter.php?d=Zv%C3%AD%C5%99ata&t=IV&p=kocka")});
        QCOMPARE(dialog->shownRows().size(), 1);
        QCOMPARE(dialog->shownRows().at(0)->name, QStringLiteral("kočka.jpg"));

        // Without accents this is the same text as the loaded search, so the loaded rows answer it
        // and the count stays at 1.
        dialog->filterLine()->setText(QStringLiteral("kocka"));
        dialog->searchButton()->click();
        QCOMPARE(searches().size(), 1);
        // "ko" is wider than "kocka": rows that match it may not have been loaded, so the server
        // has to be asked.
        dialog->filterLine()->setText(QStringLiteral("ko"));
        dialog->searchButton()->click();
        QCOMPARE(searches().size(), 2);

        // "pes" in Zvířata: three rows; unticking the kind of videos or going
        // back to the request's own conditions needs no request.
        dialog->filterLine()->setText(QStringLiteral("pes"));
        dialog->searchButton()->click();
        QCOMPARE(searches().size(), 3);
        QCOMPARE(dialog->shownRows().size(), 3);
        // Both words must occur, in whatever place: of nepes.png, pes.png and "pes u lesa.png"
        // only the last has "lesa" too. The loaded rows are kept whole beside the shown ones,
        // which is why "pes" can bring back all three without a request.
        dialog->filterLine()->setText(QStringLiteral("pes lesa"));
        dialog->searchButton()->click();
        QCOMPARE(dialog->shownRows().size(), 1);
        dialog->filterLine()->setText(QStringLiteral("pes"));
        dialog->searchButton()->click();
        QCOMPARE(dialog->shownRows().size(), 3);
        QCOMPARE(searches().size(), 3);

        // One more folder widens the search, so a fourth request goes out and the video from Filmy
        // joins the three earlier rows. Dropping Zvířata afterwards only narrows it, and the one
        // remaining row comes from those four.
        tick(dialog.get(), {QStringLiteral("Zvířata"), "Filmy"});
        dialog->searchButton()->click();
        QCOMPARE(searches().size(), 4);
        QCOMPARE(dialog->shownRows().size(), 4);
        tick(dialog.get(), {"Filmy"});
        dialog->searchButton()->click();
        QCOMPARE(searches().size(), 4);
        QCOMPARE(dialog->shownRows().size(), 1);
        QCOMPARE(dialog->shownRows().at(0)->type, 'V');
        QCOMPARE(dialog->pageLabel()->text(), QStringLiteral("Zobrazeno 1-1 z 1"));
    }

    void unreadableReplies()
    {
        // Set before the dialog exists, since it asks for the folders on its own. openDialog
        // cannot be used here: it waits for folders that do not arrive, so the message box is
        // awaited instead.
        m_standIn->setSpoil(PhotodbStandIn::Spoil::TopDirs);
        {
            MessageBoxRecorder boxes;
            PhotodbSearchDialog dialog(base(), nullptr);
            dialog.show();
            QVERIFY(QTest::qWaitFor([&] { return !boxes.texts.isEmpty(); }, 10000));
            QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba dat")});
            QCOMPARE(boxes.texts,
                     QStringList{QStringLiteral("Složky nejvyšší úrovně vrácené serverem mají neznámý formát.")});
            QVERIFY(dialog.folderBoxes().isEmpty());
            // A reply that arrived but cannot be read leaves the dialog open without folders,
            // unlike a failed download, which closes it.
            QVERIFY(dialog.isVisible());
        }
        m_standIn->setSpoil(PhotodbStandIn::Spoil::None);
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        tick(dialog.get(), {QStringLiteral("Zvířata")});
        dialog->searchButton()->click();
        QCOMPARE(dialog->shownRows().size(), 4);
        m_standIn->setSpoil(PhotodbStandIn::Spoil::Filter);
        // The added folder forces a request. With the same or a narrower choice the loaded rows
        // would answer, and the spoiled reply would not be met at all.
        tick(dialog.get(), {QStringLiteral("Zvířata"), "I-Mapy"});
        MessageBoxRecorder boxes;
        dialog->searchButton()->click();
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba dat")});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Data vrácená serverem mají neznámý formát.")});
        QVERIFY(dialog->shownRows().isEmpty());
        // The four rows of the earlier search go from the loaded rows as well as from the shown
        // ones, so a later narrowing cannot be answered from a search that is no longer current.
        QVERIFY(dialog->loadedRows().isEmpty());
        QCOMPARE(dialog->pageLabel()->text(), QString());
    }

    void aFailedFolderDownloadClosesTheDialog()
    {
        MessageBoxRecorder boxes;
        // The server offers no photo database under this address, so the folder request itself
        // fails. The dialog then rejects itself, and the wait is for it to disappear.
        PhotodbSearchDialog dialog(m_nginx->url(QStringLiteral("/nothing")), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba stahování dat")});
    }

    void escapeStays()
    {
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        // QDialog rejects itself on Escape by default; this dialog must not, and stays visible.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
    }

    // The order holds five column numbers as hexadecimal digits, the leading key in the lowest
    // one: 0x54321 sorts by column 1, then 2, 3, 4 and 5. A click takes its digit out, moves the
    // lower digits up one place and puts it lowest.
    void sortOrders_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("order");
        QTest::newRow("at first") << QList<int>() << 0x54321;
        QTest::newRow("Vytvořen") << QList<int>{3} << 0x54213;
        // Two steps: 5 to the front turns 0x54321 into 0x43215, then 2 turns that into 0x43152.
        // The earlier click is left as the second key.
        QTest::newRow("Typ, then Název") << QList<int>{5, 2} << 0x43152;
        QTest::newRow("Cesta while it leads") << QList<int>{1} << 0x54321;
    }
    void sortOrders()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, order);
        int sort = 0x54321;
        for (int key : clicks)
            sort = photodbSortKeyToFront(sort, key);
        QCOMPARE(sort, order);
    }

    void rowsCompareInCzechOrderAndByIdLast()
    {
        PhotodbSearchDialogData a, b, c;
        a.path = QStringLiteral("Čáp");
        b.path = QStringLiteral("Cesta");
        c.path = QStringLiteral("Dům");
        // Czech sorts Č as a letter of its own between C and D. Ignoring the accent would put
        // "Čáp" before "Cesta", and comparing code points would put it after "Dům"; the two checks
        // together rule out both.
        QCOMPARE(a.compare(&b, 0x54321), 1);
        QCOMPARE(a.compare(&c, 0x54321), -1);
        PhotodbSearchDialogData d, e;
        // The two rows are equal in all five sort keys, so the id decides. Without this last step,
        // equal rows would have no fixed order.
        d.id = 2;
        e.id = 1;
        QCOMPARE(d.compare(&e, 0x54321), 1);
        // The type was not set here, so this also pins down that a default row counts as a
        // picture.
        QCOMPARE(photoTypeText(&d), QStringLiteral("Obrázek"));
    }

    void pathAndNameWidths_data()
    {
        QTest::addColumn<int>("available");
        QTest::addColumn<int>("contents1");
        QTest::addColumn<int>("contents2");
        QTest::addColumn<int>("width1");
        QTest::addColumn<int>("width2");
        // Neither column goes below 100, even when the space left is negative; the widths then add
        // up to more than is available.
        QTest::newRow("narrower than the fixed columns") << -50 << 300 << 300 << 100 << 100;
        // The contents need 270 of 501, so 231 are left over. Half goes to each, 115 and 116, with
        // the odd pixel to the second column: 150 + 115 = 265 and 120 + 116 = 236.
        QTest::newRow("room to spare") << 501 << 150 << 120 << 265 << 236;
        // The wishes come to 430, 130 too many. The wider column gives up all of it, 300 - 130 =
        // 170, and the narrower one keeps its 130.
        QTest::newRow("wishes shrunk, largest first") << 300 << 300 << 130 << 170 << 130;
    }
    void pathAndNameWidths()
    {
        QFETCH(int, available);
        QFETCH(int, contents1);
        QFETCH(int, contents2);
        QFETCH(int, width1);
        QFETCH(int, width2);
        int w1 = 0, w2 = 0;
        photodbFitWidths(available, contents1, contents2, w1, w2);
        QCOMPARE(w1, width1);
        QCOMPARE(w2, width2);
    }

    void insertingAPicture()
    {
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        const QString media = mediaFolder();
        // The folder has to be gone first, since a leftover Evropa.png could change the name
        // expected below. The first insertion makes it again.
        QVERIFY(QDir(media).removeRecursively() || !QDir(media).exists());
        dialog->insertItem('I', QStringLiteral("Zvířata/kočka.jpg"));
        dialog->insertItem('I', QStringLiteral("Zvířata/kočka.jpg"));
        QCOMPARE(m_host.insertions.size(), 2);
        QCOMPARE(m_host.insertions[0].name, QStringLiteral("Zvířata/kočka.jpg"));
        QCOMPARE(m_host.insertions[0].size, QSize(640, 480));
        QVERIFY(m_host.insertions[0].src.startsWith(QStringLiteral("images/user_images/")));
        // The same picture inserted twice gets two stored names, so the second does not overwrite
        // the first. The host's name is the database path both times; src is the path below the
        // media root.
        QVERIFY(m_host.insertions[0].src != m_host.insertions[1].src);
        QFile original(m_tree + QStringLiteral("/Zvířata/kočka.jpg"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QFile stored(mediaRoot() + m_host.insertions[0].src);
        QVERIFY2(stored.open(QIODevice::ReadOnly), qPrintable(stored.fileName()));
        // The bytes are equal, so the download is stored as it came and not encoded again from the
        // decoded picture.
        QCOMPARE(stored.readAll(), original.readAll());

        dialog->insertItem('I', QStringLiteral("I-Mapy/Evropa.png"));
        QCOMPARE(m_host.insertions.size(), 3);
        QCOMPARE(m_host.insertions[2].src, QStringLiteral("images/user_images/Evropa.png"));
        // QImageReader takes the size from the file's header without decoding the whole picture.
        // The stored map keeps its full size.
        QCOMPARE(QImageReader(mediaRoot() + m_host.insertions[2].src).size(), QSize(6400, 2400));

        MessageBoxRecorder boxes;
        m_host.mode = 0;
        // Counted before the cancelled insertion, so that a file stored before the question and
        // then left behind would show as a difference.
        const int files = QDir(media).entryList(QDir::Files).size();
        dialog->insertItem('I', QStringLiteral("Zvířata/pes.png"));
        QCOMPARE(QDir(media).entryList(QDir::Files).size(), files);
        // Put back so that the next three insertions stop for their own reasons: content that is
        // no picture, a type other than 'I', and a path whose last part is "..", which does not
        // count as a file name.
        m_host.mode = 1;
        dialog->insertItem('I', QStringLiteral("Zvířata/nepes.png"));
        dialog->insertItem('V', QStringLiteral("Filmy/pes.mp4"));
        dialog->insertItem('I', QStringLiteral("Zvířata/.."));
        QCOMPARE(boxes.texts, (QStringList{QStringLiteral("Data vrácená serverem nelze použít jako obrázek."),
                                           QStringLiteral("Pro jiný typ než obrázek zatím neimplementováno."),
                                           QStringLiteral("Schází název obrázku.")}));
        QCOMPARE(boxes.titles, (QStringList{QStringLiteral("Chyba dat"), QStringLiteral("Neimplementováno"),
                                            QStringLiteral("Chyba")}));
        QCOMPARE(m_host.insertions.size(), 3);
    }

    void showingAFile()
    {
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        PhotodbUrlRecorder handler;
        // While this is registered, addresses of the scheme go to the recorder and no browser
        // starts. A video is handed over as an address under /indexer/, whereas the picture below
        // goes to the host's showPicture.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &handler, "open");
        m_standIn->clearLog();
        dialog->showItem('V', QStringLiteral("Filmy/pes.mp4"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(handler.urls, QList<QUrl>{QUrl(base() + QStringLiteral("/indexer/Filmy/pes.mp4"))});
        dialog->showItem('I', QStringLiteral("Zvířata/pes.png"));
        QCOMPARE(m_host.shown, QStringList{QStringLiteral("Obrázek Zvířata/pes.png")});
    }

    void theLocalFolderActions()
    {
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        QVERIFY(dialog->rowMenu());
        PhotodbSearchDialogData row;
        row.path = QStringLiteral("Zvířata/Psi");
        row.name = QStringLiteral("pes u lesa.png");
        // Queued before the menu opens, so that it runs from the event loop the menu waits in.
        // Queued after showRowMenu it would come too late to close a menu that waits for an
        // answer.
        QTimer::singleShot(0, dialog->rowMenu(), [&] { dialog->rowMenu()->close(); });
        dialog->showRowMenu(QPoint(10, 10), &row);
        QCOMPARE(dialog->menuRowPath(), row.path);

        PhotodbUrlRecorder handler;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &handler, "open");
        // The slots take no row: they work on the one remembered by showRowMenu, and it has to
        // survive the closing of the menu.
        dialog->slot_contextMenuOpenFolder();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QCOMPARE(handler.urls, QList<QUrl>{QUrl::fromLocalFile(m_tree + QStringLiteral("/Zvířata/Psi"))});
        dialog->slot_contextMenuCopy();
        // Qt keeps a uri list as its addresses and writes them back with a line end.
        QCOMPARE(QApplication::clipboard()->mimeData()->data(QStringLiteral("text/uri-list")).trimmed(),
                 QUrl::fromLocalFile(m_tree + QStringLiteral("/Zvířata/Psi/pes u lesa.png")).toEncoded());

        MessageBoxRecorder boxes;
        // This leads out of the tree to a folder that does exist on disk, but it is reported as
        // missing, so such a path is not opened. The message texts are not compared, only the
        // titles.
        row.path = QStringLiteral("../..");
        QTimer::singleShot(0, dialog->rowMenu(), [&] { dialog->rowMenu()->close(); });
        dialog->showRowMenu(QPoint(10, 10), &row);
        dialog->slot_contextMenuOpenFolder();
        dialog->slot_contextMenuCopy();
        QCOMPARE(boxes.titles, (QStringList{QStringLiteral("Složka neexistuje"), QStringLiteral("Soubor neexistuje")}));

        // The same nginx under its other address. The row menu, with its actions on local files,
        // is there only for the dialog opened on base().
        auto remote = openDialog(m_nginx->url());
        QVERIFY(remote);
        QVERIFY(!remote->rowMenu());
    }

    // "Stáhnout" of a PNG rendering saves the AI file itself; a download that
    // breaks off leaves the file it would replace as it was.
    void savingAFile()
    {
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        const QString folder = TestEnv::freshDir(QStringLiteral("ulozene"));
        QString target = folder + QStringLiteral("/mapa.ai");
        QString offered;
        // saveItem waits inside a modal file dialog, so the answers have to come from a timer
        // started before it. The timer serves both saves of this test.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *files = qobject_cast<QFileDialog *>(widget);
                if (!files || !files->isVisible())
                    continue;
                // An accept that the dialog did not take (it came while the
                // listing changed the name field) is tried again a moment later.
                const QVariant answeredAt = files->property("answeredAt");
                // A question the accept asked (an existing file) is answered
                // by its own recorder first.
                if (answeredAt.isValid()
                    && (QApplication::activeModalWidget() != files
                        || QDateTime::currentMSecsSinceEpoch() - answeredAt.toLongLong() < 300))
                    continue;
                // Taken once, on the first tick that finds the dialog and before the name is
                // replaced, so it holds what the dialog itself offered for the first save.
                if (offered.isEmpty())
                    offered = files->selectedFiles().value(0);
                // The dialog lists its folders on a thread of its own and may
                // put its first selection back into the name field when that
                // listing arrives: the name is accepted only on a tick that
                // finds it still in place, with nothing run in between.
                if (files->selectedFiles().value(0) != target) {
                    // As a user does: the folder, then the name typed into
                    // the name field (a selection alone may come back as the
                    // offered name's letter case).
                    const QFileInfo wanted(target);
                    if (files->directory().absolutePath() != wanted.absolutePath())
                        files->setDirectory(wanted.absolutePath());
                    if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                        name->setText(wanted.fileName());
                    else
                        files->selectFile(target);
                    continue;
                }
                // The mark holds back another accept for 300 ms and while a different window is
                // modal. It is kept on the file dialog itself, so the second save's dialog starts
                // without one.
                files->setProperty("answeredAt", QDateTime::currentMSecsSinceEpoch());
                // accept is protected in QFileDialog and is therefore called by name. The direct
                // connection runs it within this tick, straight after the name was found in place.
                QMetaObject::invokeMethod(files, "accept", Qt::DirectConnection);
            }
        });
        answer.start(10);
        dialog->saveItem('I', QStringLiteral("I-Mapy/Mapa.AI.PNG"));
        QCOMPARE(QFileInfo(offered).fileName(), QStringLiteral("Mapa.AI"));
        QFile original(m_tree + QStringLiteral("/I-Mapy/Mapa.AI"));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), original.readAll());
        QCOMPARE(photodbLastSaveFolder(), folder);

        // The relay breaks the connection after 100 bytes of the body, in the middle of the
        // picture. Only this path is affected, and only for a dialog that goes through the relay's
        // address.
        FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 100;
        m_relay->setFaults(QStringLiteral("/indexer/I-Mapy/Evropa.png"), reset);
        // The timer's lambda holds target by reference, so from here on it answers with the new
        // name.
        target = folder + QStringLiteral("/evropa.png");
        {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old map");
        }
        MessageBoxRecorder boxes;
        // This dialog is not shown and no folders are awaited: saving needs only the server's
        // address and the item's path.
        PhotodbSearchDialog relayed(m_relay->url(), nullptr);
        relayed.saveItem('I', QStringLiteral("I-Mapy/Evropa.png"));
        // The file dialog asks before it names an existing file.
        QCOMPARE(boxes.titles, (QStringList{QStringLiteral("Uložení souboru"), QStringLiteral("Chyba stahování")}));
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the old map"));
        // mapa.ai and evropa.png and nothing else. Hidden files are counted too, so a partial
        // download left under a temporary name would be found.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    void pagesOfAHundredRows()
    {
        const QString tree = TestEnv::freshDir(QStringLiteral("many"));
        QImage dot(1, 1, QImage::Format_RGB32);
        dot.fill(Qt::black);
        QVERIFY(QDir().mkpath(tree + QStringLiteral("/Hromada")));
        // The numbers are padded to three digits, f000 to f249, so the order by name is also the
        // order by number and f100.png must open the second page.
        for (int i = 0; i < 250; ++i)
            QVERIFY(dot.save(tree + QStringLiteral("/Hromada/f%1.png").arg(i, 3, 10, QLatin1Char('0'))));
        PhotodbStandIn standIn(tree);
        QString error;
        QVERIFY2(standIn.start(&error), qPrintable(error));
        NginxServer nginx(TestEnv::freshDir(QStringLiteral("many-www")));
        nginx.addServerLines(standIn.nginxLocations());
        QVERIFY2(nginx.start(&error), qPrintable(error));

        auto dialog = openDialog(nginx.url());
        QVERIFY(dialog);
        dialog->rowsModeBox()->setChecked(true);
        // With a single folder the box starts ticked, so the search below needs no tick() first.
        QCOMPARE(dialog->folderBoxes().size(), 1);
        dialog->searchButton()->click();
        QCOMPARE(dialog->shownRows().size(), 250);
        const auto label = [&] { return dialog->pageLabel()->text(); };
        // The label follows Czech and writes "ze" before 250, where a single row gives "z 1".
        QCOMPARE(label(), QStringLiteral("Zobrazeno 1-100 ze 250"));
        QVERIFY(!dialog->pageButton(0)->isEnabled() && dialog->pageButton(2)->isEnabled());
        dialog->pageButton(2)->click();
        QCOMPARE(label(), QStringLiteral("Zobrazeno 101-200 ze 250"));
        // Model row 0 is the first row of the current page and not of the whole result; column 2
        // holds the name.
        QCOMPARE(dialog->rowTable()->model()->index(0, 2).data().toString(), QStringLiteral("f100.png"));
        // From the second page, button 3 and then button 2 must end at 201-250: no click goes past
        // the last page.
        dialog->pageButton(3)->click();
        dialog->pageButton(2)->click();
        QCOMPARE(label(), QStringLiteral("Zobrazeno 201-250 ze 250"));
        QVERIFY(!dialog->pageButton(2)->isEnabled() && dialog->pageButton(1)->isEnabled());
        // The last page has 50 rows, 0 to 49. The table keeps its further rows and hides them, so
        // row 50 exists without being seen.
        QVERIFY(dialog->rowTable()->isRowHidden(50) && !dialog->rowTable()->isRowHidden(49));
        dialog->pageButton(0)->click();
        QCOMPARE(label(), QStringLiteral("Zobrazeno 1-100 ze 250"));
    }

    // The stand-in answers no thumbnail for kočka.jpg and bytes that are no
    // PNG for pes.png: pes.png's row turns red and is never asked for again,
    // kočka.jpg is asked for again on the next page display.
    void thumbnailsInTheRows()
    {
        const int cat = m_standIn->idOf(QStringLiteral("Zvířata/kočka.jpg"));
        const int dog = m_standIn->idOf(QStringLiteral("Zvířata/pes.png"));
        m_standIn->setThumbnailOmissions({cat});
        m_standIn->setThumbnailGarbage({dog});
        auto dialog = openDialog(base());
        QVERIFY(dialog);
        dialog->rowsModeBox()->setChecked(true);
        tick(dialog.get(), {QStringLiteral("Zvířata")});
        dialog->searchButton()->click();
        // By path, then name: kočka.jpg, nepes.png, pes.png, Psi/pes u lesa.png.
        QCOMPARE(dialog->shownRows().at(2)->id, dog);
        // State 2 marks a thumbnail whose bytes could not be read. It is awaited because the
        // thumbnails arrive after the search has already shown its rows.
        QVERIFY(QTest::qWaitFor([&] { return dialog->shownRows().at(2)->requestState == 2; }, 10000));
        QCOMPARE(dialog->rowTable()->model()->index(2, 1).data(Qt::ForegroundRole).value<QBrush>().color(),
                 QColor(Qt::red));
        QVERIFY(!dialog->rowTable()->model()->index(1, 1).data(Qt::ForegroundRole).isValid());
        // The one request covered the whole page, so its reply has been handled by now. A
        // thumbnail missing from it puts the row back to 0, which leaves it open for another try,
        // and its text is not turned red.
        QCOMPARE(dialog->shownRows().at(0)->requestState, char(0));
        QVERIFY(dialog->previewDelegate()->pixmap(0).isNull());
        QVERIFY(!dialog->previewDelegate()->pixmap(1).isNull());
        QCOMPARE(dialog->previewDelegate()->pixmap(3).size(), QSize(32, 64));
        const int asked = m_standIn->requestsOf(QStringLiteral("thumbs.php")).size();
        QCOMPARE(asked, 1);

        // Switching the rows mode off and on displays the page again without a new search, and
        // that is what asks for the missing thumbnails.
        dialog->rowsModeBox()->setChecked(false);
        dialog->rowsModeBox()->setChecked(true);
        QVERIFY(QTest::qWaitFor([&] { return m_standIn->requestsOf(QStringLiteral("thumbs.php")).size() > asked; },
                                10000));
        // Only what was logged after the first request counts. Its address names kočka.jpg alone:
        // the two good thumbnails are already held and pes.png has been given up.
        const QStringList later = m_standIn->requestsOf(QStringLiteral("thumbs.php")).mid(asked);
        for (const QString &request : later)
            QCOMPARE(request, QStringLiteral("/photodb/thumbs.php?i=%1").arg(cat));
    }

    // Closing empties the thumbnail cache and deletes the row table's model.
    void closingEmptiesTheCache()
    {
        // A QPointer becomes null when its object is deleted. It is declared outside the block so
        // that it can be read after the dialog is gone.
        QPointer<QAbstractItemModel> model;
        {
            auto dialog = openDialog(base());
            QVERIFY(dialog);
            dialog->rowsModeBox()->setChecked(true);
            tick(dialog.get(), {QStringLiteral("Zvířata")});
            dialog->searchButton()->click();
            // Something must be in the cache before closing, or finding it empty afterwards would
            // prove nothing. The check that the model is set serves the same purpose.
            QVERIFY(QTest::qWaitFor([] { return !thumbnailCacheOrder().isEmpty(); }, 10000));
            model = dialog->rowTable()->model();
            QVERIFY(model);
        }
        QVERIFY(thumbnailCacheOrder().isEmpty());
        QVERIFY(!model);
    }

private:
    // The path ends in a separator: the callers append a src such as
    // "images/user_images/Evropa.png" to it directly.
    QString mediaRoot() const { return mediaBaseDir(false); }
    QString mediaFolder() const { return mediaRoot() + QStringLiteral("images/user_images"); }
};

ZT_TEST_MAIN(TestPhotodbSearch)
#include "tst_photodbsearch.moc"
