/*
 * Runs title deletion end to end against real folders and SQLite files, from path checks and
 * message texts up to the index view that starts an uninstall. A test writes a title with
 * writeTitle or writeMediaTitle, drives the dialog or index, then compares what is left on disk
 * with the expected list. Modal dialogs block the click that opens them, so a ModalAnswerer has to
 * exist before that click and reports afterwards which titles and texts it met. Login state comes
 * from process-wide hooks, which init() resets before each run. Deletion from the index goes on in
 * event loop steps after the click returns, so those tests poll for its end.
 */
#include "support/emptydocument.h"
#include "support/recordingtitleindexhost.h"
#include "support/smallfiles.h"
#include "support/testenv.h"
#include "config/iniconfig.h"

#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/iniconfig.h"
#include "dialogs/accounts/loginmsg.h"
#include "titles/deletion/deltitle.h"
#include "titles/deletion/progressdialogremovedownloadable.h"
#include "titles/index/showdocindex.h"
#include "titles/index/showdocindexdata.h"
#include "titles/index/showtabindex.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>

using zt::DelTitle;
using zt::LoginMsg;
using zt::test::ModalAnswerer;
using zt::test::RecordingTitleIndexHost;
using zt::test::TestEnv;

using zt::test::readSmallFile;
using zt::test::writeSmallFile;

namespace {

// One row for the items table. The strings are bare pointers that the struct does not own, so
// whatever they point to has to live until writeTitle has bound them. String literals are fine;
// built names need an owner, as in stopEndsTheRemoval.
struct Item {
    const char *type;
    const char *src;
    const char *prevImg;
    const char *author;
    int home;
};

// A published title at documents/<folder>/<folder>.zt with these items; every
// source file is written, player pages with their references.
QString writeTitle(const QString &documents, const QString &folder, const QList<Item> &items, bool published = true,
                   const QString &workbooks = QString())
{
    // The documents argument has to end with a slash, because the folder name is simply appended:
    // ".../documents/" and "T" give ".../documents/T". Without it the name would run into the
    // parent folder's name.
    const QString dir = documents + folder;
    QDir().mkpath(dir);
    const QString path = dir + QLatin1Char('/') + folder + QStringLiteral(".zt");
    zt::test::writeEmptyDocument(path, folder);
    {
        // The connection and its queries live in this inner block so that they are destroyed
        // before removeDatabase below. Removing a connection that still has live handles makes Qt
        // warn and leaves those handles unusable.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        // Author and date decide whether the title counts as published: both are null when
        // published is false, which unpublishedTitleDeletesNothing depends on.
        q.prepare(QStringLiteral("update documents set created_by = ?, created_on = ?, assoc_zt_file = ? where id = 1"));
        q.addBindValue(published ? QStringLiteral("nakl") : QString());
        q.addBindValue(published ? QStringLiteral("2024-01-01 10:00:00") : QString());
        // Workbooks are one colon-separated string of .zt paths.
        // "documents\own_PS/own_PS.zt:documents\shared_PS/shared_PS.zt" names two of them, and the
        // default null string names none.
        q.addBindValue(workbooks);
        // A failed statement only warns and the fixture carries on, so a schema mismatch shows
        // first as a warning and then as a failed check in the test that used the title.
        if (!q.exec())
            qWarning() << q.lastError().text();
        // Every item is attached to one page, the first the empty document offers. If there were
        // no page, value() would give 0 and the items would point at a page that does not exist.
        QSqlQuery page(QStringLiteral("select id from pages limit 1"), db);
        page.next();
        const int pageId = page.value(0).toInt();
        for (const Item &item : items) {
            QSqlQuery ins(db);
            ins.prepare(QStringLiteral("insert into items (pg_id, type, left, top, width, height, layer, src, prev_img, "
                                       "home, created_by, created_on) values (?, ?, 0, 0, 10, 10, 0, ?, ?, ?, ?, "
                                       "'2024-01-01 10:00:00')"));
            // Values bind by position and follow the column list, not the order of fields in Item:
            // home goes before the author here, although the struct has them the other way round.
            ins.addBindValue(pageId);
            ins.addBindValue(QString::fromUtf8(item.type));
            ins.addBindValue(QString::fromUtf8(item.src));
            ins.addBindValue(QString::fromUtf8(item.prevImg));
            ins.addBindValue(item.home);
            ins.addBindValue(QString::fromUtf8(item.author));
            if (!ins.exec())
                qWarning() << ins.lastError().text();
        }
        db.close();
    }
    // The name "fixture" is used again by the next call, so the connection has to be gone by then.
    // This also lets go of the database file before the code under test opens it.
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

// The media fixture: what each level removes is told by the file names.
const QList<Item> &mediaItems()
{
    // The author is "nakl", the same name writeTitle puts on the published document, except for
    // user.png, which belongs to "ucitel"; home.png is the one item with home set to 1. These two
    // survive at each tested level. The last two videos climb out of the folder: from
    // documents/T/, "video/../../outside.mp4" ends at documents/outside.mp4, and the backslash
    // form at documents/outside2.mp4.
    static const QList<Item> items{
        {"video", "video/v.mp4", "", "nakl", 0},
        {"image", "images/photo.png", "", "nakl", 0},
        {"image", "images/ch_page_3.png", "", "nakl", 0},
        {"image", "images/ch_page_4_without_text-0001.png", "", "nakl", 0},
        {"audio", "audio/a.mp3", "images/audio_prev.png", "nakl", 0},
        {"web", "web/p/jarisflvplayer.html", "", "nakl", 0},
        {"web", "swf/swfplay.html", "", "nakl", 0},
        {"image", "images/user.png", "", "ucitel", 0},
        {"image", "images/home.png", "", "nakl", 1},
        {"video", "video/../../outside.mp4", "", "nakl", 0},
        {"video", "..\\outside2.mp4", "", "nakl", 0},
    };
    return items;
}

// The ten files inside the title folder whose fate the tests compare. The two player pages and the
// two files outside the folder are left out on purpose of the count and are checked by name where
// they matter.
QStringList mediaFiles()
{
    return {"video/v.mp4", "images/photo.png", "images/ch_page_3.png", "images/ch_page_4_without_text-0001.png",
            "audio/a.mp3", "images/audio_prev.png", "web/p/movie.mp4", "swf/game.swf", "images/user.png",
            "images/home.png"};
}

QString writeMediaTitle(const QString &documents, const QString &folder)
{
    // The title is written first because it creates the folder that the "/../" path further down
    // passes through.
    const QString path = writeTitle(documents, folder, mediaItems());
    const QString dir = documents + folder + QLatin1Char('/');
    for (const QString &f : mediaFiles())
        writeSmallFile(dir + f, "x");
    // The web items name only the pages, so the media has to be found by reading them. Here
    // "source=movie.mp4", ended by the ampersand, leads to web/p/movie.mp4 beside the page, and
    // the second page's src leads to swf/game.swf.
    writeSmallFile(dir + "web/p/jarisflvplayer.html", "<object data=\"x?source=movie.mp4&amp;autoplay=1\"></object>");
    writeSmallFile(dir + "swf/swfplay.html", "<embed src=\"game.swf\" width=\"1\">");
    writeSmallFile(documents + "outside.mp4", "outside");
    // Resolves to documents/outside2.mp4, the place the item with the backslash path points to. If
    // the deletion followed that path, this file would vanish.
    writeSmallFile(documents + folder + "/../outside2.mp4", "outside");
    return path;
}

// Lists the files in the order of mediaFiles(), not sorted, so a comparison with another list
// needs both sides sorted. The folder has to end with a slash.
QStringList presentFiles(const QString &dir)
{
    QStringList out;
    for (const QString &f : mediaFiles()) {
        if (QFileInfo::exists(dir + f))
            out << f;
    }
    return out;
}

// The session of an administrator, as the window would answer it.
void signInAdministrator()
{
    // Only the session hook is filled in. The setting is global and lasts beyond the calling test,
    // until init() puts the default hooks back.
    zt::LoginMsgHooks hooks;
    hooks.session = [] {
        zt::LoginSession s;
        s.login = QStringLiteral("spravce");
        s.role = QStringLiteral("admin");
        return s;
    };
    zt::setLoginMsgHooks(hooks);
}

// Answers message boxes only and leaves other modal windows alone. Yes is preferred where the box
// offers it, so a question is agreed to and a plain notice gets OK.
ModalAnswerer::Answer okOnMessages()
{
    return [](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
    };
}

} // namespace

class TestTitleDeletion : public QObject {
    Q_OBJECT

    QString documents;

private slots:
    // Qt Test calls this before every test function and again before every data row, so no files
    // or login carry over from one to the next.
    void init()
    {
        // The data root has to be set before dataDocumentsPath() is asked for, since the documents
        // folder is looked up under it. The other order would give the folder of the previous run.
        zt::setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        documents = zt::dataDocumentsPath();
        QDir().mkpath(documents);
        zt::setLoginMsgHooks(zt::LoginMsgHooks());
    }

    void levelsRemoveTheirMedia_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("stay");
        // Another author's image and the home image: no level may take them, so they are added to
        // each expectation.
        const QStringList always{"images/user.png", "images/home.png"};
        // The stay column lists what is left of the ten media files; whatever it omits must be
        // gone. At level 0 three stay and seven go. The film named by the player page stays at
        // levels 0 and 1 and goes only at level 2.
        QTest::newRow("0 keeps the .zt") << 0 << (QStringList{"web/p/movie.mp4"} + always);
        QTest::newRow("1 keeps page images")
            << 1 << (QStringList{"images/ch_page_3.png", "images/ch_page_4_without_text-0001.png", "web/p/movie.mp4"} + always);
        // Only v.mp4 and movie.mp4 go here, so eight of the ten stay. The second is known solely
        // from the text of its player page, while game.swf, found the same way, is not a video and
        // is kept.
        QTest::newRow("2 videos only")
            << 2
            << (QStringList{"images/photo.png", "images/ch_page_3.png", "images/ch_page_4_without_text-0001.png",
                            "audio/a.mp3", "images/audio_prev.png", "swf/game.swf"}
                + always);
    }
    void levelsRemoveTheirMedia()
    {
        QFETCH(int, level);
        QFETCH(QStringList, stay);
        const QString path = writeMediaTitle(documents, QStringLiteral("T"));
        const QString dir = documents + QStringLiteral("T/");
        {
            // The dialog works on a connection the caller opened and passes by pointer. The block
            // makes the dialog go first and the connection after it, before the name is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("levels"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            zt::ProgressDialogRemoveDownloadable d(nullptr, &db, dir, level);
            ModalAnswerer answer(okOnMessages());
            answer.setRepeat(true);
            d.exec();
            QVERIFY(d.completed());
            // Two items point outside the folder and are left alone, yet the count stays at zero:
            // a refused path is not reported as a failure.
            QCOMPARE(d.failedCount(), 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("levels"));
        QStringList present = presentFiles(dir);
        // The two lists are built in different orders, so both are sorted to compare them as sets.
        present.sort();
        stay.sort();
        QCOMPARE(present, stay);
        // The database, the player pages and everything outside the folder stay.
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(QFileInfo::exists(dir + "web/p/jarisflvplayer.html"));
        QVERIFY(QFileInfo::exists(dir + "swf/swfplay.html"));
        QVERIFY(QFileInfo::exists(documents + "outside.mp4"));
        QVERIFY(QFileInfo::exists(documents + "outside2.mp4"));
    }

    void confinedPathsOnly_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain") << QStringLiteral("video/v.mp4") << true;
        QTest::newRow("backslash") << QStringLiteral("video\\v.mp4") << true;
        // The path would resolve to images/p.png inside the title, yet it is refused: a dot-dot
        // step is enough, wherever it leads.
        QTest::newRow("dot-dot inside") << QStringLiteral("video/../images/p.png") << false;
        QTest::newRow("climbs") << QStringLiteral("../x.mp4") << false;
        QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
        QTest::newRow("drive") << QStringLiteral("C:\\x.mp4") << false;
        QTest::newRow("unc") << QStringLiteral("\\\\srv\\x.mp4") << false;
        // A name beginning with two dots is refused too, as the folder test refuses it.
        QTest::newRow("dotdot name") << QStringLiteral("..notes.mp4") << false;
        // By its text this path lies inside the title. It is refused because "linked" is a link to
        // the neighbouring folder made in the test body, so the file would really be elsewhere.
        QTest::newRow("through a link") << QStringLiteral("linked/x.mp4") << false;
    }
    void confinedPathsOnly()
    {
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        // A fresh folder for each row lets the link be created again without meeting the one from
        // the row before.
        const QString dir = TestEnv::freshDir(QStringLiteral("confined"));
        QDir().mkpath(dir + QStringLiteral("/title"));
        QDir().mkpath(dir + QStringLiteral("/elsewhere"));
        QFile::link(dir + QStringLiteral("/elsewhere"), dir + QStringLiteral("/title/linked"));
        // An empty result means refused, and that is all that is compared. The accepted rows name
        // files that were never created, so a path does not have to exist to be confined.
        QCOMPARE(!zt::ProgressDialogRemoveDownloadable::confinedPath(dir + QStringLiteral("/title/"), relative).isEmpty(),
                 inside);
    }

    void failuresAreReportedOnce()
    {
        // The second number chooses between one file and several, the first between speaking of
        // them as the whole and as a part. So 0 and 1 give "the file", 3 and 1 "one file", 0 and 2
        // "the files", 3 and 2 "some files", and no failure gives no text.
        QCOMPARE(zt::ProgressDialogRemoveDownloadable::failureText(0, 0), QString());
        QVERIFY(zt::ProgressDialogRemoveDownloadable::failureText(0, 1).startsWith("Soubor se nepodařilo smazat."));
        QVERIFY(zt::ProgressDialogRemoveDownloadable::failureText(3, 1).startsWith("Jeden soubor se nepodařilo smazat."));
        QVERIFY(zt::ProgressDialogRemoveDownloadable::failureText(0, 2).startsWith("Soubory se nepodařilo smazat."));
        QVERIFY(zt::ProgressDialogRemoveDownloadable::failureText(3, 2).startsWith("Některé soubory se nepodařilo smazat."));
        QCOMPARE(zt::ProgressDialogRemoveDownloadable::failureText(3, 2),
                 QStringLiteral("Některé soubory se nepodařilo smazat.<br><a href=\"%1\">Spusťte aplikaci jako správce</a> a "
                                "akci zopakujte.")
                     .arg(zt::productWebSite() + QStringLiteral("/help/android/pages/faq.php#runadmin")));
    }

    void loginRequirement_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("roles");
        QTest::addColumn<bool>("fromServer");
        QTest::addColumn<bool>("qualifies");
        QTest::addColumn<QString>("message");
        // In these rows roles 1 asks for an administrator and 0 accepts any role. With no login at
        // all the request to sign in wins over the message about an unknown role, although the
        // role is empty too.
        QTest::newRow("nobody, admin") << QString() << QString() << 1 << false << false
                                       << QStringLiteral("Prosím přihlaste se jako administrátor.");
        QTest::newRow("anonymous, any") << QStringLiteral("ANONYMOUS") << "student" << 0 << false << true << QString();
        // The same anonymous login that passes in the row above is refused once the login must
        // come from the server. The two rows also spell the name in different case.
        QTest::newRow("anonymous, server") << QStringLiteral("Anonymous") << "student" << 0 << true << false
                                           << QStringLiteral("Prosím přihlaste se.");
        QTest::newRow("teacher") << QStringLiteral("jana") << "teacher" << 1 << false << false
                                 << QStringLiteral("Prosím přihlaste se jako administrátor.");
        // The role is compared with regard to case: "Admin" is not "admin" and gets the same
        // refusal as a teacher.
        QTest::newRow("Admin case") << QStringLiteral("jana") << "Admin" << 1 << false << false
                                    << QStringLiteral("Prosím přihlaste se jako administrátor.");
        // Somebody is signed in but has no role, so the message names the user instead of asking
        // for an administrator.
        QTest::newRow("empty role") << QStringLiteral("jana") << "" << 1 << false << false
                                    << QStringLiteral("Nepodařilo se zjistit roli uživatele jana.");
        QTest::newRow("admin") << QStringLiteral("jana") << "admin" << 1 << false << true << QString();
    }
    void loginRequirement()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(int, roles);
        QFETCH(bool, fromServer);
        QFETCH(bool, qualifies);
        QFETCH(QString, message);
        zt::LoginMsgHooks hooks;
        // Login and role are captured by value because the hook is stored globally and stays
        // installed after this function has returned. References to these locals would dangle.
        hooks.session = [login, role] {
            zt::LoginSession s;
            s.login = login;
            s.role = role;
            return s;
        };
        zt::setLoginMsgHooks(hooks);
        QString text;
        QCOMPARE(LoginMsg::evaluate(text, roles, fromServer), qualifies);
        // The text must stay empty when the login qualifies, so a caller can show it whenever it
        // is not.
        QCOMPARE(text, message);
    }

    void delTitlePreselects_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("pupil");
        QTest::addColumn<bool>("wholeEnabled");
        QTest::addColumn<QString>("checked");
        QTest::newRow("home title, pupil") << true << true << true << QStringLiteral("rbDelZT");
        // A pupil may not remove a shared title as a whole, so that choice is disabled and the
        // preselection moves to rbKeepBase. Otherwise a disabled button would be the checked one.
        QTest::newRow("shared title, pupil") << false << true << false << QStringLiteral("rbKeepBase");
        QTest::newRow("shared title, teacher") << false << false << true << QStringLiteral("rbDelZT");
    }
    void delTitlePreselects()
    {
        QFETCH(bool, home);
        QFETCH(bool, pupil);
        QFETCH(bool, wholeEnabled);
        QFETCH(QString, checked);
        RecordingTitleIndexHost host;
        // Set before the dialog is built, because the checks below follow straight after its
        // constructor and the dialog is never shown.
        host.studentUser = pupil;
        const QString folder = home ? zt::homeDocumentsPath() : documents;
        // No T.zt exists at this path. Home or shared is told from the path alone, and building
        // the dialog does not need the database.
        DelTitle dialog(folder + QStringLiteral("T/T.zt"), nullptr);
        QCOMPARE(dialog.isInHome(), home);
        QCOMPARE(dialog.findChild<QRadioButton *>(QStringLiteral("rbDelZT"))->isEnabled(), wholeEnabled);
        QVERIFY(dialog.findChild<QRadioButton *>(checked)->isChecked());
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->text(), QStringLiteral("OK"));
    }

    // The whole shared title with nobody signed in: the login requirement
    // appears under "Smazání titulu"; "Storno" leaves DelTitle open.
    void wholeSharedTitleNeedsAnAdministrator()
    {
        RecordingTitleIndexHost host;
        const QString path = writeMediaTitle(documents, QStringLiteral("T"));
        DelTitle dialog(path, nullptr);
        // The dialog has to be shown first, or the later check that it is still visible would say
        // nothing about the refusal.
        dialog.show();
        QString label;
        // Starts as true so that the check for a disabled button fails if the answering code never
        // ran.
        bool loginEnabled = true;
        ModalAnswerer answer([&](QWidget *modal) {
            // The requirement text may arrive after the window opens, so it is waited for before
            // being read.
            QTRY_VERIFY(!modal->findChild<QLabel *>(QStringLiteral("label"))->text().isEmpty());
            label = modal->findChild<QLabel *>(QStringLiteral("label"))->text();
            loginEnabled = modal->findChild<QPushButton *>(QStringLiteral("butLogin"))->isEnabled();
            modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
        });
        // Returns only when the nested login window has closed, so label and loginEnabled are
        // filled in by the next line.
        dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        QCOMPARE(answer.titles(), QStringList(QStringLiteral("Smazání titulu")));
        QCOMPARE(label, QStringLiteral("Prosím přihlaste se jako administrátor."));
        QVERIFY(!loginEnabled);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.removeWholeTitle());
        QCOMPARE(presentFiles(documents + QStringLiteral("T/")).size(), mediaFiles().size());
        QSqlDatabase::database(QStringLiteral("del_title_connection"), false);
        // A refused deletion must leave no connection registered under this name, or the title's
        // database could stay in use and the next attempt would meet the old connection.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("del_title_connection")));
    }

    void unpublishedTitleDeletesNothing()
    {
        RecordingTitleIndexHost host;
        const QString path = writeTitle(documents, QStringLiteral("U"), {{"video", "video/v.mp4", "", "", 0}}, false);
        writeSmallFile(documents + QStringLiteral("U/video/v.mp4"), "x");
        DelTitle dialog(path, nullptr);
        dialog.show();
        // Nobody is signed in here, and the whole-title choice would bring up the login
        // requirement. Choosing the videos leads to the message about publishing.
        dialog.findChild<QRadioButton *>(QStringLiteral("rbDelVideo"))->setChecked(true);
        ModalAnswerer answer(okOnMessages());
        dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        // The full list is compared, so a second message of any kind would fail the test too.
        QCOMPARE(answer.texts(),
                 QStringList(QStringLiteral("Dokument %1 není vypublikován.\nŽádné mazání neproběhlo.").arg(path)));
        QVERIFY(dialog.isVisible());
        QVERIFY(QFileInfo::exists(documents + QStringLiteral("U/video/v.mp4")));
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("del_title_connection")));
    }

    void videoRemovalThroughTheDialog()
    {
        RecordingTitleIndexHost host;
        const QString path = writeMediaTitle(documents, QStringLiteral("T"));
        DelTitle dialog(path, nullptr);
        dialog.show();
        dialog.findChild<QRadioButton *>(QStringLiteral("rbDelVideo"))->setChecked(true);
        ModalAnswerer answer(okOnMessages());
        answer.setRepeat(true);
        dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        // Accepted without any session hook being set: removing only the videos asks for no
        // administrator, unlike the whole shared title.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("T/video/v.mp4")));
        QVERIFY(QFileInfo::exists(path));
    }

    // "Zastavit" ends the run: what is gone stays gone, the rest stays, and
    // "Odstranit titul" stays open for another choice.
    void stopEndsTheRemoval()
    {
        RecordingTitleIndexHost host;
        // Enough files that the run is still going when the stop button is pressed. With few files
        // it could finish first and the check for remaining files would fail.
        const int count = 3000;
        // Owns the bytes that the items point into through constData(), so the list must not be
        // changed between building the items and writing the title. It is static and therefore
        // cleared before use.
        static QList<QByteArray> sources;
        sources.clear();
        for (int i = 0; i < count; ++i)
            sources << QStringLiteral("video/v%1.mp4").arg(i).toUtf8();
        QList<Item> items;
        for (const QByteArray &src : sources)
            items << Item{"video", src.constData(), "", "nakl", 0};
        const QString path = writeTitle(documents, QStringLiteral("S"), items);
        for (const QByteArray &src : sources)
            writeSmallFile(documents + QStringLiteral("S/") + QString::fromUtf8(src), "x");
        DelTitle dialog(path, nullptr);
        dialog.show();
        dialog.findChild<QRadioButton *>(QStringLiteral("rbDelVideo"))->setChecked(true);
        const QString first = documents + QStringLiteral("S/video/v0.mp4");
        // Stopped once the first file has gone: the timer runs between the steps.
        ModalAnswerer answer([first](QWidget *modal) {
            // The button is found by its text. Clicking it at once could stop the run before
            // anything was deleted, so a timer waits for the first file to disappear.
            for (QPushButton *button : modal->findChildren<QPushButton *>()) {
                if (button->text() != QLatin1String("Zastavit"))
                    continue;
                // The button is the timer's parent and also the context of the connection, so the
                // watch ends with the dialog even if the file never goes.
                auto *watch = new QTimer(button);
                watch->setInterval(0);
                QObject::connect(watch, &QTimer::timeout, button, [watch, button, first] {
                    if (QFileInfo::exists(first))
                        return;
                    // Stopped before the click, so that a timeout handled during the click cannot
                    // press the button a second time.
                    watch->stop();
                    button->click();
                });
                watch->start();
            }
        });
        dialog.findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        QCOMPARE(answer.titles(), QStringList(QStringLiteral("Mazání souborů")));
        QVERIFY(dialog.isVisible());
        // A stopped run does not accept the dialog, in contrast to the finished one in
        // videoRemovalThroughTheDialog.
        QVERIFY(dialog.result() != QDialog::Accepted);
        int left = 0;
        for (const QByteArray &src : sources)
            left += QFileInfo::exists(documents + QStringLiteral("S/") + QString::fromUtf8(src)) ? 1 : 0;
        QVERIFY(!QFileInfo::exists(first));
        // Both bounds matter: 0 left would mean the stop came too late, 3000 left that nothing was
        // deleted at all.
        QVERIFY2(left > 0 && left < count, qPrintable(QString::number(left)));
        // Nothing more goes once the run has ended.
        QTest::qWait(100);
        // Counted again after the event loop has run for 100 ms. A step still queued would have
        // removed more files by now and made this number smaller.
        int later = 0;
        for (const QByteArray &src : sources)
            later += QFileInfo::exists(documents + QStringLiteral("S/") + QString::fromUtf8(src)) ? 1 : 0;
        QCOMPARE(later, left);
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("del_title_connection")));
    }

    // Uninstall from the index: the database first, then the folder step by
    // step; a workbook only this title names goes, a shared one stays.
    void uninstallRemovesTheTitleAndItsOwnWorkbook()
    {
        RecordingTitleIndexHost host;
        signInAdministrator();
        writeMediaTitle(documents, QStringLiteral("A"));
        writeTitle(documents, QStringLiteral("B"), {}, true, QStringLiteral("documents\\shared_PS/shared_PS.zt"));
        // Writes A a second time to give it its workbook list. writeTitle handles only the .zt
        // file, so the media files from the call above are still in the folder and have to be
        // deleted with it.
        writeTitle(documents, QStringLiteral("A"), {}, true,
                   QStringLiteral("documents\\own_PS/own_PS.zt:documents\\shared_PS/shared_PS.zt"));
        writeTitle(documents, QStringLiteral("own_PS"), {});
        writeTitle(documents, QStringLiteral("shared_PS"), {});
        // A listing that skips hidden files would miss this one, and the folder, not being empty,
        // could not be removed.
        writeSmallFile(documents + QStringLiteral("A/.hidden"), "h");

        zt::ShowTabIndex tab(false);
        tab.show();
        zt::ShowDocIndex *index = tab.index();
        // Four titles are on disk but two rows are expected, A and B: the workbooks get none. A
        // row with infoStatus 1 is still waiting for its details, so the click has to wait.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const auto &slot : index->rowSlots())
                    if (slot->row->infoStatus == 1)
                        return false;
                return index->rowSlots().size() == 2;
            }(),
            10000);
        // The row is looked up by folder name, since the test does not rely on the order in which
        // the index lists A and B.
        int slotA = -1;
        for (int k = 0; k < index->rowSlots().size(); ++k)
            if (index->rowSlots()[k]->row->folderName == QLatin1String("A"))
                slotA = k;
        QVERIFY(slotA >= 0);
        {
            ModalAnswerer answer([](QWidget *modal) {
                if (modal->objectName() == QLatin1String("DelTitle"))
                    modal->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
                else if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->button(QMessageBox::Yes)->click();
            });
            // One click brings up two modal windows in turn, the choice of what to delete and then
            // the question, so the answerer has to go on after the first.
            answer.setRepeat(true);
            QTableView *view = index->tableView();
            // A slot takes two rows in the model, so slot 1 starts at row 2. Column 6 is the one
            // whose click starts the deletion. The signal is emitted directly and returns once
            // both windows are answered.
            emit view->clicked(view->model()->index(2 * slotA, 6));
            QCOMPARE(answer.titles(), (QStringList{QStringLiteral("Odstranit titul"), QStringLiteral("Odinstalovat")}));
        }
        // Checked before the event loop runs again: both databases are already gone while the row
        // still counts as being deleted, because the remaining files are left to later steps.
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("A/A.zt")));
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("own_PS/own_PS.zt")));
        QVERIFY(index->firstRowBeingDeleted() >= 0);
        // While the deletion runs no title opens.
        {
            zt::ShowDocIndexData *b = nullptr;
            for (const auto &slot : index->rowSlots())
                if (slot->row->folderName == QLatin1String("B"))
                    b = static_cast<zt::ShowDocIndexData *>(slot->row);
            QVERIFY(b);
            ModalAnswerer busy(zt::test::clickButton(QMessageBox::Ok));
            // The call returns false after its message, and the host must have received no request
            // to open the file.
            QVERIFY(!index->openTitleRow(b, true));
            QCOMPARE(busy.titles(), QStringList(QStringLiteral("Probíhá mazání")));
            QVERIFY(!host.calls.contains(QStringLiteral("openTitleFile")));
        }
        // A negative value means that no row is being deleted any more.
        QTRY_VERIFY_WITH_TIMEOUT(index->firstRowBeingDeleted() < 0, 10000);
        // The workbooks that went with the title have no row of their own:
        // their files go in the steps after the title's.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(documents + QStringLiteral("own_PS")), 10000);
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("A")));
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("A/video/v.mp4")));
        // B still names this workbook, so it outlives A although A listed it as well.
        QVERIFY(QFileInfo::exists(documents + QStringLiteral("shared_PS/shared_PS.zt")));
        QVERIFY(QFileInfo::exists(documents + QStringLiteral("B/B.zt")));
        QVERIFY(QFileInfo::exists(documents + QStringLiteral("outside.mp4")));
        QCOMPARE(index->rowSlots().size(), 1);
        QCOMPARE(index->rowSlots()[0]->row->folderName, QStringLiteral("B"));
    }

    // A title folder that is a link is not emptied through it: the link goes,
    // and everything it points to stays.
    void linkedTitleFolderLosesOnlyTheLink()
    {
        RecordingTitleIndexHost host;
        signInAdministrator();
        // freshDir gives the path without a closing slash, which writeTitle and presentFiles need.
        const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QLatin1Char('/');
        writeMediaTitle(outside, QStringLiteral("L"));
        // The title really lives outside the documents folder, and the index sees it only through
        // this link. Deleting file by file through the link would empty the real folder.
        QVERIFY(QFile::link(outside + QStringLiteral("L"), documents + QStringLiteral("L")));
        zt::ShowTabIndex tab(false);
        tab.show();
        zt::ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(!index->rowSlots().isEmpty() && index->rowSlots()[0]->row->infoStatus == 0, 10000);
        {
            ModalAnswerer answer([](QWidget *modal) {
                if (modal->objectName() == QLatin1String("DelTitle"))
                    modal->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
                else if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
            });
            answer.setRepeat(true);
            emit index->tableView()->clicked(index->tableView()->model()->index(0, 6));
        }
        QTRY_VERIFY_WITH_TIMEOUT(index->firstRowBeingDeleted() < 0, 10000);
        // exists() follows a link and is false for a dangling one too, so only this check proves
        // that the link itself has gone.
        QVERIFY(!QFileInfo(documents + QStringLiteral("L")).isSymLink());
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("L")));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("L/L.zt")));
        QCOMPARE(presentFiles(outside + QStringLiteral("L/")).size(), mediaFiles().size());
    }

    // A workbook database that another process holds cannot go: it stays
    // installed with every file, and the title itself is removed.
    void heldWorkbookStaysInstalled()
    {
        RecordingTitleIndexHost host;
        signInAdministrator();
        writeTitle(documents, QStringLiteral("A"), {}, true, QStringLiteral("documents\\own_PS/own_PS.zt"));
        const QString workbook = writeTitle(documents, QStringLiteral("own_PS"), {});
        writeSmallFile(documents + QStringLiteral("own_PS/images/p.png"), "p");
        zt::ShowTabIndex tab(false);
        tab.show();
        zt::ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(!index->rowSlots().isEmpty() && index->rowSlots()[0]->row->infoStatus == 0, 10000);
        // Another connection holds the workbook with a write lock, as another
        // process would.
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(workbook);
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        // Locked only after the index has loaded, because an exclusive SQLite transaction keeps
        // other connections from reading as well as writing.
        QVERIFY(lock.exec(QStringLiteral("begin exclusive")));
        ModalAnswerer answer([](QWidget *modal) {
            if (modal->objectName() == QLatin1String("DelTitle"))
                modal->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            else if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
        }, 15000);
        answer.setRepeat(true);
        emit index->tableView()->clicked(index->tableView()->model()->index(0, 6));
        // Looks for this one title among several, since the dialog and the question come up in the
        // same run.
        QVERIFY2(answer.titles().contains(QStringLiteral("Pracovní sešit nesmazán")), qPrintable(answer.titles().join('|')));
        QTRY_VERIFY_WITH_TIMEOUT(index->firstRowBeingDeleted() < 0, 10000);
        lock.exec(QStringLiteral("rollback"));
        holder.close();
        // The handle sits in the function's own scope, not in an inner block, so it is overwritten
        // with an empty one. Otherwise removeDatabase would find the connection still in use.
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        QVERIFY(!QFileInfo::exists(documents + QStringLiteral("A")));
        QVERIFY(QFileInfo::exists(workbook));
        QVERIFY(QFileInfo::exists(documents + QStringLiteral("own_PS/images/p.png")));
    }

    // The open title is not deleted: nothing of it goes.
    void openTitleIsRefused()
    {
        RecordingTitleIndexHost host;
        const QString path = writeMediaTitle(documents, QStringLiteral("A"));
        // Makes the host report this title as the open one, which is what the deletion has to stop
        // at.
        host.openPath = path;
        zt::ShowTabIndex tab(false);
        tab.show();
        zt::ShowDocIndex *index = tab.index();
        QTRY_VERIFY_WITH_TIMEOUT(!index->rowSlots().isEmpty() && index->rowSlots()[0]->row->infoStatus == 0, 10000);
        ModalAnswerer answer([](QWidget *modal) {
            if (modal->objectName() == QLatin1String("DelTitle")) {
                // Home title or teacher: the whole title is preselected.
                modal->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                box->button(box->standardButtons() & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok)->click();
            } else if (modal->objectName() == QLatin1String("LoginMsg")) {
                // Cancels a login request if one appears, so that the click below returns and the
                // checks fail plainly instead of waiting on an open window.
                modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            }
        });
        answer.setRepeat(true);
        // Set before the click, so the refusal comes from the open title and not from a missing
        // administrator.
        signInAdministrator();
        QTableView *view = index->tableView();
        emit view->clicked(view->model()->index(0, 6));
        QVERIFY(answer.titles().contains(QStringLiteral("Nelze smazat")));
        QVERIFY(answer.texts().join('|').contains(
            QStringLiteral("se nepodařilo smazat.<br>Akce zrušena, nebyl smazán žádný soubor.")));
        // The link goes to the product web site's help on running as administrator.
        QVERIFY2(answer.texts().join('|').contains(QStringLiteral("<a href=\"")
                                                   + zt::productWebSite()
                                                   + QStringLiteral("/help/android/pages/faq.php#runadmin\">")),
                 qPrintable(answer.texts().join('|')));
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(presentFiles(documents + QStringLiteral("A/")).size(), mediaFiles().size());
        // The refusal comes before any row is marked, so there is nothing to wait for here and the
        // value is -1 at once.
        QCOMPARE(index->firstRowBeingDeleted(), -1);
    }
};

// The .moc include after it is needed because the Q_OBJECT class is defined in this source file
// and not in a header, and it has to come after the class.
ZT_TEST_MAIN(TestTitleDeletion)
#include "tst_titledeletion.moc"
