// The source check of web, game and exercise-link rows in exercise folders, the
// web_files table rebuilt from it, and the template page of a web file.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "document/content/svgtextsymbols.h"
#include "document/content/webitemtemplatepage.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::OtherConnection;
using zt::FileItem;
using zt::ScrivoFile;
using zt::WebFilesRecord;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Creates the parent folders first, so a test can name a path at any depth, and truncates, so a
// second write to the same path replaces the page (svgText relies on this). A failed QVERIFY
// returns only from this helper: the failure is recorded, but the calling test runs on. The file
// is closed when f goes out of scope, so a check made right after the call reads all the bytes.
void itemsourcecheckWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The references sit in a comment of the head and the body names no file, so whatever the check
// lists for such a page was read from that comment. Values are passed through as given, quoted as
// in file="b.png" or bare as in file=d.png.
QByteArray itemsourcecheckPage(const QByteArray &references)
{
    return "<html><head><!-- Quorvane: " + references + " --></head><body>x</body></html>";
}

// Builds the row in memory only; nothing is inserted into the items table. The page is fixed at 1
// because the expected messages name page 1 together with the id given here.
FileItem itemsourcecheckRow(int id, const QString &type, const QString &src, bool home = false)
{
    FileItem row;
    row.id = id;
    row.pgId = 1;
    row.type = type;
    row.src = src;
    row.home = home;
    return row;
}

} // namespace

// Two kinds of tests share the fixture. Most hand an in-memory row to check() and need only files
// under m_media; the table tests insert real rows and go through the open document. Each test gets
// its own folder from init(), which is why names such as swf/exc7 and swf/exc9 can be used in
// several tests without meeting.
class TestItemSourceCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Kept without a trailing slash, since the names of the document file and of the parent folder
    // are appended with their own.
    QString m_dir;   // the document folder, also its media folder
    QString m_media; // with "/"

    // The defaults are the plain case: user exercises left out, missing files dropped from the
    // lists, no extra depth. The result is true when the row passes; on a failure the message is
    // in error. Both record and error belong to the caller, and several tests hand the same pair
    // to one call after another.
    bool check(const FileItem &row, WebFilesRecord &record, QString &error, bool includeUser = false,
               bool omitMissing = true, int extraDepth = 0)
    {
        return ScrivoFile::checkItemSources(error, record, row, m_media, nullptr, includeUser, omitMissing,
                                            extraDepth);
    }

    // Writes through the default connection, the one the open document works on, so
    // buildWebFilesTable() sees the row before it is saved. Gives -1 when the statement fails,
    // hence the callers' test for an id above 0.
    int insertRow(const QString &type, const QString &src)
    {
        QSqlQuery q(QSqlDatabase::database());
        q.prepare(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                 "values(1, :type, :src, 0, 0, 10, 10, 1)"));
        q.bindValue(QStringLiteral(":type"), type);
        q.bindValue(QStringLiteral(":src"), src);
        if (!q.exec())
            return -1;
        return q.lastInsertId().toInt();
    }

private slots:
    // Runs before each test and each data row. The order matters: settings are cleared before the
    // preferences are loaded from them, and the document is created before it is made the current
    // one.
    void init()
    {
        // The document folder is one level below the fresh folder, so a test can put a file
        // outside the media folder, at "/../outside.png", and still stay within its own place.
        m_dir = TestEnv::freshDir(QStringLiteral("sources")) + QStringLiteral("/lesson");
        QDir().mkpath(m_dir);
        m_media = m_dir + QLatin1Char('/');
        TestEnv::clearSettings();
        zt::prefs().load();
        // Assigned after load(), so that a loaded value does not replace it.
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(m_dir + QStringLiteral("/lesson.zt"), zt::DocumentRecord()));
        // Takes the bare pointer; m_doc stays the owner, and cleanup() has to withdraw the pointer
        // before the document goes.
        zt::setCurrentDocument(m_doc.get());
        zt::setCurrentDocumentDir(m_dir, 0);
        // An empty builder means that no conversion is at hand. It is set here as well as at the
        // end of svgText(), because a failed comparison leaves that test early, and its builder
        // refers to local variables that are gone by then.
        zt::setSvgTextBuilder(zt::SvgTextBuilder());
    }

    // The current document is unset before m_doc is destroyed, so that at no moment does the
    // global pointer lead to a deleted object.
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // Rows that keep no files in an exercise folder pass without a record.
    void notChecked_data()
    {
        // Each source below names a file that does not exist. A check that did look for it would
        // fail with a message, so passing with an empty error shows that the row was left alone.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("includeUser");
        // The home flag alone makes the difference: a web row of the same shape without it fails
        // in missingSource().
        QTest::newRow("home copy") << "web" << "swf/exc1/missing.html" << true << false;
        // The folder is an exercise folder here, but an image row is not one of the checked types.
        QTest::newRow("one media file") << "image" << "swf/exc1/missing.png" << false << false;
        // With includeUser set, to show that the flag adds the user exercise folders and does not
        // widen the check to other folders.
        QTest::newRow("web page outside exercise folders") << "web" << "swf/pages/missing.html" << false << true;
        QTest::newRow("deeper than the exercise folder") << "web" << "swf/exc1/sub/missing.html" << false << true;
        // The same folder is checked in referencesWithinDepth(), where includeUser is true.
        QTest::newRow("user exercise not included") << "web" << "swf/user_swf/exc0001/missing.html" << false
                                                    << false;
    }

    void notChecked()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(bool, home);
        QFETCH(bool, includeUser);
        WebFilesRecord record;
        // A value the check would not give by itself, so the comparison with 0 below proves that
        // the record was reset and not merely left as it was constructed.
        record.id = 99;
        QString error;
        QVERIFY(check(itemsourcecheckRow(5, type, src, home), record, error, includeUser));
        QCOMPARE(record.id, 0);
        QVERIFY(record.files.isEmpty() && record.xml.isEmpty() && record.tmpl.isEmpty());
        QVERIFY(error.isEmpty());
    }

    // A source written in another letter case is found, its references that
    // reach the media folder are listed, and those climbing further are ignored
    // even when the file is there.
    void referencesWithinDepth()
    {
        // The file is a.png while the page asks for A.PNG, so the reference too has to be found
        // regardless of letter case.
        itemsourcecheckWrite(m_media + QStringLiteral("images/a.png"), "png");
        itemsourcecheckWrite(m_dir + QStringLiteral("/../outside.png"), "png");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc1/b.png"), "png");
        // From swf/exc1 two steps up lead to the media folder, so "../../images/A.PNG" is within
        // reach. Three steps lead to the parent of the media folder, where outside.png really
        // exists; it must be left out because of its depth, not because it is missing.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc1/index.html"),
                             itemsourcecheckPage("file=\"../../images/A.PNG\" file=\"../../../outside.png\" "
                                                 "file=\"b.png\""));
        WebFilesRecord record;
        QString error;
        // The backslashes and the capitals both differ from the path on disk, swf/exc1/index.html.
        QVERIFY2(check(itemsourcecheckRow(7, "web", "SWF\\EXC1\\INDEX.HTML"), record, error), qPrintable(error));
        QCOMPARE(record.id, 7);
        // The list keeps each reference as the page wrote it, capitals included, sorted and joined
        // with colons. The dot sorts before the letter b, so the climbing path comes first.
        QCOMPARE(record.files, QStringLiteral("../../images/A.PNG:b.png"));
        QCOMPARE(record.xml, QString());
        QCOMPARE(record.tmpl, QString());

        // From a user exercise folder one more level is allowed.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/user_swf/exc0001/index.html"),
                             itemsourcecheckPage("file=\"../../../images/a.png\" file=\"../../../../outside.png\""));
        // swf/user_swf/exc0001 lies three levels below the media folder, so three steps up are
        // still inside and four are not. Without includeUser the row would not be checked at all,
        // as notChecked() shows.
        QVERIFY2(check(itemsourcecheckRow(8, "web", "swf/user_swf/exc0001/index.html"), record, error, true),
                 qPrintable(error));
        QCOMPARE(record.files, QStringLiteral("../../../images/a.png"));
        // The importer's extra depth lets the references climb that much further.
        QVERIFY(check(itemsourcecheckRow(8, "web", "swf/user_swf/exc0001/index.html"), record, error, true,
                      true, 1));
        // With one more level the fourth step is allowed, and outside.png joins the list. It sorts
        // first because after the shared "../../../" a dot is compared with the i of images.
        QCOMPARE(record.files, QStringLiteral("../../../../outside.png:../../../images/a.png"));
    }

    // Two ways for a source to be unusable, each with a message of its own: nothing at the path,
    // and something there that cannot be opened as a file.
    void missingSource()
    {
        WebFilesRecord record;
        QString error;
        QVERIFY(!check(itemsourcecheckRow(12, "web", "swf/exc3/index.html"), record, error));
        QCOMPARE(record.id, 0);
        // The whole message is compared: the path in the platform's separators, the type, the id
        // 12 and the page 1, all taken from the row.
        QCOMPARE(error, QStringLiteral("Neexistuje zdrojový soubor \"%1\" položky typu web mající id 12 a "
                                       "nacházející se na straně 1.")
                            .arg(QDir::toNativeSeparators(m_media + QStringLiteral("swf/exc3/index.html"))));

        // A folder in its place cannot be read as the source.
        QDir().mkpath(m_media + QStringLiteral("swf/exc3/dir.html"));
        QVERIFY(!check(itemsourcecheckRow(12, "web", "swf/exc3/dir.html"), record, error));
        QVERIFY2(error.startsWith(QStringLiteral("Nepodařilo se otevřít zdrojový soubor")), qPrintable(error));
    }

    // Missing references: the first one is reported; the check goes on and,
    // unless missing files are omitted, lists them all, sorted.
    void missingReferences_data()
    {
        // Both rows use the same page and both fail the check; omitMissing changes only what ends
        // up in the lists, not the result.
        QTest::addColumn<bool>("omitMissing");
        QTest::addColumn<QString>("files");
        QTest::addColumn<QString>("xml");
        QTest::newRow("omitted") << true << "c.png" << "";
        // The page names d.png, c.png and b.png in this order, the list has them sorted, and
        // none.xml goes to the separate list of configuration files.
        QTest::newRow("listed") << false << "b.png:c.png:d.png" << "none.xml";
    }

    void missingReferences()
    {
        QFETCH(bool, omitMissing);
        QFETCH(QString, files);
        QFETCH(QString, xml);
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc2/c.png"), "png");
        // Only c.png exists. The page names d.png before b.png, against the alphabet, so the
        // expected message about d.png shows that the first missing reference is found in the
        // order of the page, before the list is sorted.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc2/index.html"),
                             itemsourcecheckPage("file=d.png file=c.png file=b.png xml_ref_file=none.xml"));
        WebFilesRecord record;
        QString error;
        QVERIFY(!check(itemsourcecheckRow(3, "web", "swf/exc2/index.html"), record, error, false, omitMissing));
        // A failed check still fills the record when the source itself could be read, unlike in
        // missingSource(), where the id stays 0.
        QCOMPARE(record.id, 3);
        QCOMPARE(record.files, files);
        QCOMPARE(record.xml, xml);
        // %1 is the folder and %2 the separator, each used twice: once for the missing file and
        // once for the page that names it.
        const QString folder = QDir::toNativeSeparators(m_media + QStringLiteral("swf/exc2"));
        QCOMPARE(error, QStringLiteral("Neexistuje soubor \"%1%2d.png\", který je uveden ve zdrojovém souboru "
                                       "\"%1%2index.html\" položky typu web mající id 3 a nacházející se na "
                                       "straně 1.")
                            .arg(folder, QDir::separator()));
    }

    // A game's configuration file is its source: the template is named after it
    // as written, and the files it references are listed.
    void gameConfiguration()
    {
        // gone.png is named by the configuration but not created. Unlike a missing reference of a
        // page, it does not fail the check; with omitMissing at its default it is just dropped
        // from the list.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc5/pic.png"), "png");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc5/Game12_config.xml"),
                             "<game><img src=\"pic.png\"/><img src=\"gone.png\"/></game>");
        WebFilesRecord record;
        QString error;
        QVERIFY2(check(itemsourcecheckRow(4, "game", "swf/exc5/Game12_config.xml"), record, error),
                 qPrintable(error));
        // The part before "_config.xml" is taken over with its capital G; no letter case is
        // changed on the way.
        QCOMPARE(record.tmpl, QStringLiteral("Game12"));
        QCOMPARE(record.xml, QStringLiteral("Game12_config.xml"));
        QCOMPARE(record.files, QStringLiteral("pic.png"));

        // The elements are not closed, so the text is not well-formed XML and the check has to
        // fail.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc6/game3_config.xml"), "<game><broken>");
        QVERIFY(!check(itemsourcecheckRow(6, "game", "swf/exc6/game3_config.xml"), record, error));
        QCOMPARE(error, QStringLiteral("Konfigurační soubor \"%1\" pro hru mající id 6 a nacházející se na straně "
                                       "1 není platný.")
                            .arg(QDir::toNativeSeparators(m_media + QStringLiteral("swf/exc6/game3_config.xml"))));
        // The names come from the file name and not from its content, so they are filled in even
        // though the configuration could not be read.
        QCOMPARE(record.xml, QStringLiteral("game3_config.xml"));
        QCOMPARE(record.tmpl, QStringLiteral("game3"));
    }

    // Addresses and places in a configuration are no files of the exercise,
    // also where missing files are listed.
    void configurationLinksAreNoFiles()
    {
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc7/pic.png"), "png");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc7/game1_config.xml"),
                             "<game><img src=\"pic.png\"/><a href=\"https://example.test/hra\"/>"
                             "<a href=\"mailto:ucitel@example.test\"/><a href=\"#start\"/></game>");
        WebFilesRecord record;
        QString error;
        // omitMissing is false here on purpose. With true, the addresses could drop out simply as
        // files that are not there, and the test would not show that they are recognised as links.
        QVERIFY2(check(itemsourcecheckRow(9, "game", "swf/exc7/game1_config.xml"), record, error, false, false),
                 qPrintable(error));
        QCOMPARE(record.files, QStringLiteral("pic.png"));
    }

    // The player page of an exercise template brings the template's
    // configuration file.
    void templatePage()
    {
        // The page has no content to speak of, so the template can come only from its name, tmpl8.
        // At this point sample.xml does not exist yet, which gives the failure tested first.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc7/tmpl8.html"), "<html></html>");
        WebFilesRecord record;
        QString error;
        QVERIFY(!check(itemsourcecheckRow(9, "link", "swf/exc7/tmpl8.html"), record, error));
        QCOMPARE(error, QStringLiteral("Neexistuje konfigurační soubor \"%1\" pro cvičení typu \"Kontejnery\" "
                                       "mající id 9 a nacházející se na straně 1.")
                            .arg(QDir::toNativeSeparators(m_media + QStringLiteral("swf/exc7/sample.xml"))));
        // Nothing was found, so the row has no record.
        QCOMPARE(record.id, 0);

        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc7/item.png"), "png");
        // The picture stands in an attribute img, not src as in the game test; the check has to
        // find the file there too.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc7/sample.xml"), "<c><i img=\"item.png\"/></c>");
        // The row is now of type web, while the failing call above used link: both types follow
        // the same way to the configuration.
        QVERIFY2(check(itemsourcecheckRow(9, "web", "swf/exc7/tmpl8.html"), record, error), qPrintable(error));
        QCOMPARE(record.tmpl, QStringLiteral("tmpl8"));
        QCOMPARE(record.xml, QStringLiteral("sample.xml"));
        QCOMPARE(record.files, QStringLiteral("item.png"));

        // Template 24 plays the configuration of template 11.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc8/tmpl24.html"), "<html></html>");
        // The page asks for template 24, and only the file named after template 11 is there. The
        // record keeps tmpl24 as the template and names the file that was really found.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc8/tmpl11_sample.xml"), "<q/>");
        QVERIFY2(check(itemsourcecheckRow(10, "web", "swf/exc8/tmpl24.html"), record, error), qPrintable(error));
        QCOMPARE(record.tmpl, QStringLiteral("tmpl24"));
        QCOMPARE(record.xml, QStringLiteral("tmpl11_sample.xml"));
        // The new quiz's own file, as its configurator writes it, is the one
        // that counts when it is there.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc9/tmpl24.html"), "<html></html>");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc9/tmpl24_sample.xml"), "<q/>");
        QVERIFY2(check(itemsourcecheckRow(11, "web", "swf/exc9/tmpl24.html"), record, error), qPrintable(error));
        QCOMPARE(record.tmpl, QStringLiteral("tmpl24"));
        QCOMPARE(record.xml, QStringLiteral("tmpl24_sample.xml"));
    }

    // One unreadable configuration must not stop the reading of the others: the check fails
    // because of bad.xml, yet the picture named by good.xml is listed.
    void configurationNamedByPage()
    {
        // The end tag closes a while b is still open, so the file is there but is not valid XML.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc9/bad.xml"), "<a><b></a>");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc9/good.xml"), "<a src=\"p.png\"/>");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc9/p.png"), "png");
        // good.xml is named before bad.xml, so the sorted list below differs from the order of the
        // page. The last name climbs out of the exercise folder and must not show up in the list.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc9/index.html"),
                             itemsourcecheckPage("xml_ref_file=good.xml xml_ref_file=bad.xml "
                                                 "xml_ref_file=../climbs.xml"));
        WebFilesRecord record;
        QString error;
        QVERIFY(!check(itemsourcecheckRow(11, "web", "swf/exc9/index.html"), record, error));
        QVERIFY2(error.startsWith(QStringLiteral("Konfigurační soubor \"%1\", který je uveden")
                                      .arg(QDir::toNativeSeparators(m_media + QStringLiteral("swf/exc9/bad.xml")))),
                 qPrintable(error));
        QCOMPARE(record.xml, QStringLiteral("bad.xml:good.xml"));
        QCOMPARE(record.files, QStringLiteral("p.png"));
    }

    // An SVG glyph page: a stored SVGTEXT is listed; with the conversion at hand
    // a page without one gets it written, and a failure is reported.
    void svgText()
    {
        // The page names no files, and init() has set no builder: the row passes, and with nothing
        // to list it has no record.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc4/index.html"), "<html>glyphs</html>");
        WebFilesRecord record;
        QString error;
        QVERIFY(check(itemsourcecheckRow(2, "web", "swf/exc4/index.html"), record, error));
        QCOMPARE(record.id, 0);

        // Collects the path of each conversion, which tells whether the page was converted to be
        // written or only to be tried. The builder holds this list by reference, so it must be
        // taken away before the list goes.
        QStringList targets;
        zt::setSvgTextBuilder([&](QString &err, QByteArray &out, const QByteArray &page, const QString &path) {
            targets.append(path);
            // The text of the page decides the outcome. The result -1 with a symbol name in err
            // becomes the message about the size of symbol "g7" expected below.
            if (page.contains("broken")) {
                err = QStringLiteral("g7");
                return -1;
            }
            out = "<svg/>";
            // An empty path asks for a conversion without writing; the result is then only in out.
            if (!path.isEmpty()) {
                QFile f(path);
                if (!f.open(QIODevice::WriteOnly))
                    return -2;
                f.write(out);
            }
            return 0;
        });
        QVERIFY(check(itemsourcecheckRow(2, "web", "swf/exc4/index.html"), record, error));
        QCOMPARE(record.files, QStringLiteral("SVGTEXT"));
        // Exactly one conversion so far, aimed at a file beside the page. The first check added
        // none, as the builder was not set then.
        QCOMPARE(targets, QStringList{m_media + QStringLiteral("swf/exc4/SVGTEXT")});
        QVERIFY(QFile::exists(m_media + QStringLiteral("swf/exc4/SVGTEXT")));

        // Now the file is there: the page is converted again only to test it.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc4/index.html"), "<html>broken</html>");
        // SVGTEXT from the earlier check still exists, but the page beside it can no longer be
        // converted. The check fails, and the existing file stays listed.
        QVERIFY(!check(itemsourcecheckRow(2, "web", "swf/exc4/index.html"), record, error));
        QCOMPARE(targets.last(), QString());
        QCOMPARE(record.files, QStringLiteral("SVGTEXT"));
        QCOMPARE(error, QStringLiteral("Byl nalezen soubor SVGTEXT, přitom jej ale z příslušného souboru \"%1\" "
                                       "vyrobit nelze: Nepodařilo se zjistit rozměry symbolu \"g7\".")
                            .arg(QDir::toNativeSeparators(m_media + QStringLiteral("swf/exc4/index.html"))));
        // Ends the use of the builder while targets, to which it refers, still exists.
        zt::setSvgTextBuilder(zt::SvgTextBuilder());
    }

    // The table is built anew from every row, with names that need quoting
    // stored unchanged; the open work is saved first.
    void buildTable()
    {
        // The apostrophe would end a text literal if the name were pasted into the SQL statement
        // as it is.
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc1/it's.png"), "png");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc1/a.png"), "png");
        itemsourcecheckWrite(m_media + QStringLiteral("swf/exc1/index.html"),
                             itemsourcecheckPage("file=\"it's.png\" file=a.png"));
        // No "if not exists" here, so the statement also depends on a new document having no such
        // table.
        QVERIFY(documentExec(QStringLiteral("CREATE TABLE web_files (id INTEGER PRIMARY KEY, files TEXT, "
                                            "tmpl TEXT, xml TEXT)")));
        // Id 500 belongs to no item. If the build only added or replaced rows, this one would
        // survive and the count below would be 2.
        QVERIFY(documentExec(QStringLiteral("insert into web_files values(500, 'stale', '', '')")));
        const int web = insertRow(QStringLiteral("web"), QStringLiteral("swf/exc1/index.html"));
        // A row of a type without files: it must neither fail the build nor get a record.
        insertRow(QStringLiteral("rect"), QString());
        QVERIFY(web > 0);

        QVERIFY(m_doc->buildWebFilesTable());
        QCOMPARE(m_doc->hasUnsavedChanges(), false);
        // A second connection to the same file sees only what has been committed, so these reads
        // prove that both the table and the inserted item were saved, not just written in the open
        // transaction.
        OtherConnection other(m_dir + QStringLiteral("/lesson.zt"));
        QCOMPARE(other.value(QStringLiteral("select count(*) from web_files")).toInt(), 1);
        QCOMPARE(other.value(QStringLiteral("select files from web_files where id = %1").arg(web)).toString(),
                 QStringLiteral("a.png:it's.png"));
        QCOMPARE(other.value(QStringLiteral("select count(*) from items where id = %1").arg(web)).toInt(), 1);
    }

    // A row that fails its check stops the build: the user reads why, and the
    // table stays as it was saved.
    void buildTableFailure()
    {
        QVERIFY(documentExec(QStringLiteral("CREATE TABLE web_files (id INTEGER PRIMARY KEY, files TEXT, "
                                            "tmpl TEXT, xml TEXT)")));
        QVERIFY(documentExec(QStringLiteral("insert into web_files values(500, 'kept', '', '')")));
        // Saves the table with its row, so that "kept" is the saved state to which a failed build
        // has to lead back.
        QVERIFY(m_doc->commit());
        const int web = insertRow(QStringLiteral("web"), QStringLiteral("swf/exc1/missing.html"));
        QVERIFY(web > 0);

        // The message box is modal and would wait for a user; the answerer accepts it and notes
        // its title and text. Other widgets are left alone, so they do not count as the expected
        // message.
        ModalAnswerer answer([](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w))
                box->accept();
        });
        QVERIFY(!m_doc->buildWebFilesTable());
        // The build stops at the failing row, and the user is told once.
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QVERIFY2(answer.texts().value(0).startsWith(QStringLiteral("Neexistuje zdrojový soubor")),
                 qPrintable(answer.texts().value(0)));

        // Read through the document's own connection, which would also show uncommitted changes:
        // the table must not be left half cleared in the open transaction.
        QCOMPARE(scrivofilefixture::documentValue(QStringLiteral("select files from web_files where id = 500"))
                     .toString(),
                 QStringLiteral("kept"));
        // This later save must not carry anything of the abandoned build into the file; the second
        // connection then counts the one row that was there before.
        QVERIFY(m_doc->commit());
        OtherConnection other(m_dir + QStringLiteral("/lesson.zt"));
        QCOMPARE(other.value(QStringLiteral("select count(*) from web_files")).toInt(), 1);
        // The row inserted before the build went in with the save before it.
        QCOMPARE(other.value(QStringLiteral("select count(*) from items where id = %1").arg(web)).toInt(), 1);
    }

    // The columns are the page's path, its content (empty for no file at all), the template
    // already stored in web_files, and the expected name.
    void templatePageName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // No file is written for this row, so the answer can come only from the name in the path.
        QTest::newRow("player page") << "swf/exc1/tmpl12.html" << QByteArray() << "" << "tmpl12";
        QTest::newRow("windows separators") << "swf\\exc1\\tmpl8.html" << QByteArray() << "" << "tmpl8";
        // "tmpl" without a number is not a template page, and the embedded tmpl3 is not taken
        // either, as the page is not swfplay.html.
        QTest::newRow("name too short") << "swf/exc1/tmpl.html" << QByteArray("<embed src=\"tmpl3.swf\">") << ""
                                        << "";
        // Two blanks after "embed" must not matter, and of two players the first one counts, so
        // the answer is tmpl13 and not tmpl2.
        QTest::newRow("embedded player") << "swf/exc1/swfplay.html"
                                         << QByteArray("<embed  src=\"tmpl13.swf\" a=1><embed src=\"tmpl2.swf\">")
                                         << "" << "tmpl13";
        // The three possible answers differ on purpose: tmpl7 is in the table, tmpl13 in the page,
        // and the table wins.
        QTest::newRow("stored template first") << "swf/exc1/swfplay.html"
                                               << QByteArray("<embed src=\"tmpl13.swf\">") << "tmpl7" << "tmpl7";
        QTest::newRow("other player") << "swf/exc1/swfplay.html" << QByteArray("<embed src=\"player.swf\">") << ""
                                      << "";
        // The same kind of content as in the player page, under another file name: its embedded
        // template is not looked at.
        QTest::newRow("other page") << "swf/exc1/index.html" << QByteArray("<embed src=\"tmpl3.swf\">") << ""
                                    << "";
    }

    void templatePageName()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        // Only the path for writing the file is turned to forward slashes. The tested function
        // gets the path as it stands in the row, backslashes included.
        QString onDisk = file;
        onDisk.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!content.isEmpty())
            itemsourcecheckWrite(m_media + onDisk, content);
        QVERIFY(documentExec(QStringLiteral("CREATE TABLE web_files (id INTEGER PRIMARY KEY, files TEXT, "
                                            "tmpl TEXT, xml TEXT)")));
        // The id 21 ties this row to the call below. The stored names contain no quotes, so they
        // can be put straight into the statement.
        QVERIFY(documentExec(QStringLiteral("insert into web_files values(21, '', '%1', '')").arg(stored)));
        QCOMPARE(zt::webItemTemplatePage(m_media + file, 21), expected);
    }
};

ZT_TEST_MAIN(TestItemSourceCheck)
#include "tst_itemsourcecheck.moc"
