// The program's own exercise players as the resource lookups answer them: the
// template page (with a literal "<head>", so the web item's sound script goes
// in), the listing of a template's files with its common files, single files
// by the listing and catalogue paths. Then the real local server process (the
// staged program started with "-server"): a player file under an exercise
// folder of either kind ("swf/exc…/", "swf/user_swf/exc…/") for a request of
// the template's kind, the configuration and the teacher's pictures from the
// document, and nothing outside the listing or deeper than the folder; the
// player files answered from the server's copy and marked for the page
// engine to keep, the document's files to be asked for again.

#include "support/localserverfixture.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/resources/resourcestamp.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "net/resources/playercatalogue.h"

#include <QDir>
#include <QFile>
#include <QUrl>

using namespace zt;

namespace {

// Reads the expected bytes straight from the compiled-in Qt resources, without going through the
// lookups under test. A path that can't be opened gives "missing" instead of an empty array, so a
// lookup that answers with nothing never compares equal to an absent resource. For example
// "web/html5/exc/game.js" is read from ":/html5/exc/resources/web/html5/exc/game.js".
QByteArray playercatalogueResource(const QString &path)
{
    QFile f(QStringLiteral(":/html5/exc/resources/") + path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("missing");
}

// A null listing gives an empty list, so a template the catalogue doesn't know fails the
// contains() checks instead of crashing. Order and duplicates are kept, because listing() counts
// names and compares the whole list. An empty list also satisfies each "does not contain" check,
// so those mean something only beside the positive ones.
QStringList playercatalogueNames(const QList<TemplateFile> *listing)
{
    QStringList names;
    if (listing)
        for (const TemplateFile &f : *listing)
            names << f.name;
    return names;
}

void playercatalogueWrite(const QString &path, const QByteArray &bytes)
{
    // QFile creates the file but not its folders, and nested ones such as swf/user_swf/exc0001
    // don't exist in a fresh document.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // QVERIFY records a failure and returns from this helper only. The caller carries on, so a
    // document that couldn't be written shows up here first and then again in the rows that ask
    // for its files.
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

} // namespace

// The listing tests call the lookups inside this process. The server tests go through
// serverDocument() and ask() to a separate process, and the rows of both server tests share one
// document, so no row may change its files.
class TestPlayerCatalogue : public QObject {
    Q_OBJECT

    QString m_folder;

    // The document the server tests ask for, made once; false without the
    // staged program.
    bool serverDocument()
    {
        // A folder name that is set means the document is already made, so later rows reuse the
        // same files. Without the staged program it stays empty, and each server row tries again
        // and then skips.
        if (!m_folder.isEmpty())
            return true;
        if (!test::useStagedLocalServer())
            return false;
        // The folder name holds a space and a Czech letter on purpose of the checks: every file
        // answered from the document is reached through a path with both in it.
        m_folder = test::TestEnv::freshDir(QStringLiteral("docs")) + QStringLiteral("/Můj titul");
        // Only the opening text of a database file is written, as no test here opens it. It has to
        // exist so that the row climbing out to "titul.zt" asks for a file that is really there.
        playercatalogueWrite(m_folder + QStringLiteral("/titul.zt"), "SQLite format 3");
        playercatalogueWrite(m_folder + QStringLiteral("/swf/user_swf/exc0001/tmpl13_sample.xml"), "<workspace/>");
        playercatalogueWrite(m_folder + QStringLiteral("/swf/user_swf/exc0001/red.png"), "teacher");
        // The name is also that of a common player file, with different bytes. The rows can thus
        // tell which one was answered: the player's for the kind "tmpl13", the teacher's for the
        // kind "r".
        playercatalogueWrite(m_folder + QStringLiteral("/swf/user_swf/exc0001/bg1.png"), "teacher's bg1");
        setCurrentDocumentDir(m_folder, 0);
        return true;
    }

    // The server's whole answer to one request of the kind for the path.
    QByteArray ask(const QByteArray &method, const QString &kind, const QString &rest, const QString &query,
                   const QByteArray &header = QByteArray())
    {
        const QUrl url(localServerUrl(0, kind, rest));
        // Without a usable URL or segment the answer is empty. Its status then reads as 0, which
        // matches no expected status, so the row fails instead of using a null segment.
        if (!url.isValid() || !localServerSegment())
            return QByteArray();
        // Only the path of the URL is used, percent-encoded as a request line needs. QUrl::path()
        // leaves ".." segments alone unless asked to normalise them, and the "dot dot" rows rely
        // on that. The query is appended by hand, exactly as the row spells it.
        QByteArray target = url.path(QUrl::FullyEncoded).toUtf8();
        if (!query.isEmpty())
            target += '?' + query.toUtf8();
        const quint16 port = localServerSegment()->port();
        // The request is written out as raw text so that tests can choose the method and read the
        // whole answer, status line and headers included. An extra header brings its own line end,
        // so the request closes with exactly one empty line whether or not there is one.
        return test::askLocalServer(port, method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1:"
                                              + QByteArray::number(port) + "\r\n" + loopbackServerSecretHeader() + ": "
                                              + loopbackServerSecret() + "\r\n"
                                              + (header.isEmpty() ? QByteArray() : header + "\r\n") + "\r\n");
    }

private slots:
    void templatePage()
    {
        // The lookup takes the bare template name and answers with the page itself. The later
        // comparison with the resource shows that nothing has been added to it or changed on the
        // way.
        const QByteArray page = mapResourcePath(QStringLiteral("tmpl13"));
        QVERIFY(page.contains("<head>"));
        QVERIFY(page.contains("runtime.js"));
        QCOMPARE(page, playercatalogueResource(QStringLiteral("web/html5/exc/tmpl13/tmpl13.html")));
        // An empty answer is the refusal. The names cover a wrong number, no number, a letter in
        // its place, another case, a file name instead of a template name, templates without a
        // player and the empty string.
        for (const char *name : {"tmpl0", "tmplx", "tmpl", "Tmpl13", "tmpl13.html", "tmpl16", "tmpl99", ""})
            QVERIFY2(mapResourcePath(QString::fromLatin1(name)).isEmpty(), name);
    }

    void listing()
    {
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl13")));
        // Its own files and the common ones its list names, but not the list.
        for (const char *name : {"tmpl13.html", "tmpl13.js", "pexeso.png", "runtime.js", "runtime.css", "bg1.png",
                                 "hlp_bg.png", "hlp_btn.png", "close.png", "btn_blb.png", "btn3.png", "rst_btn.png",
                                 "snd_btn.png", "cfg_btn.png", "ok.mp3", "err.mp3"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        // The list only tells the catalogue which common files to add. It lies in the template's
        // folder but must not be offered as one of the player's files.
        QVERIFY(!names.contains(QStringLiteral("+files_common")));
        // A contains() check would pass on a repeated name, so the count is what holds the listing
        // to a single entry.
        QCOMPARE(names.count(QStringLiteral("LICENSE.txt")), 1);
        // Every line of the common list names a file the catalogue holds.
        const QList<QByteArray> lines =
            playercatalogueResource(QStringLiteral("web/html5/exc/tmpl13/+files_common")).split('\n');
        // Splitting at line ends leaves an empty last piece after a closing newline, which is
        // passed over, and trimming drops a carriage return. With "ok.mp3\r\n" the pieces are
        // "ok.mp3\r" and "", and only "ok.mp3" is looked up. If the list itself can't be read, the
        // helper's "missing" becomes the one line and fails the check, so a lost list doesn't pass
        // as an empty one.
        for (const QByteArray &line : lines)
            if (!line.trimmed().isEmpty())
                QVERIFY2(names.contains(QString::fromUtf8(line.trimmed())), line.constData());
        // The containers player: its page, script and marks, and the common
        // files, the pictures of its buttons among them.
        const QStringList containers = playercatalogueNames(templateFileListing(QStringLiteral("tmpl8")));
        for (const char *name : {"tmpl8.html", "tmpl8.js", "right.png", "bad.png", "runtime.js", "runtime.css",
                                 "btn_blb.png", "btn3.png", "rst_btn.png", "hlp_btn.png", "ok.mp3", "err.mp3", "bg1.png"})
            QVERIFY2(containers.contains(QString::fromLatin1(name)), name);
        // One template's script must not turn up in the listing of another, even though both draw
        // on the same common files.
        QVERIFY(!containers.contains(QStringLiteral("tmpl13.js")));
        QVERIFY(mapResourcePath(QStringLiteral("tmpl8")).contains("tmpl8.js"));
        // The two quizzes: each its page and script, and the quiz they share.
        for (const char *quiz : {"tmpl11", "tmpl24"}) {
            const QString name = QString::fromLatin1(quiz);
            const QStringList files = playercatalogueNames(templateFileListing(name));
            // The failure message joins the template and the file, as in "tmpl11 quiz.js", because
            // the same shared names are checked for both quizzes.
            for (const QString &file : {name + QStringLiteral(".html"), name + QStringLiteral(".js"),
                                        QStringLiteral("quiz.js"), QStringLiteral("quiz.css"), QStringLiteral("runtime.js"),
                                        QStringLiteral("btn_blb.png"), QStringLiteral("ok.mp3"), QStringLiteral("err.mp3")})
                QVERIFY2(files.contains(file), qPrintable(name + QLatin1Char(' ') + file));
            QVERIFY(mapResourcePath(name).contains("quiz.js"));
        }
        // Templates without a player, malformed names.
        for (const char *name : {"tmpl16", "tmpl0", "tmpl99", "tmpl_common", "web"})
            QVERIFY2(!templateFileListing(QString::fromLatin1(name)), name);

        // Behind the program's hook.
        setResourceCatalogueHooks({});
        // The hooks have just been emptied, so no answer here shows that the general lookup knows
        // nothing of the players by itself. This check has to come before
        // installPlayerCatalogue(), which supplies the answer compared next.
        QVERIFY(!listTemplateResourceFiles(QStringLiteral("tmpl13")));
        installPlayerCatalogue();
        // value_or() turns a missing answer into an empty list, so the comparison fails with a
        // message instead of reading an empty optional. The lists must agree in order as well as
        // in content.
        QCOMPARE(listTemplateResourceFiles(QStringLiteral("tmpl13")).value_or(QStringList()), names);
        QVERIFY(!listTemplateResourceFiles(QStringLiteral("tmpl16")));
    }

    void singleFiles()
    {
        // The caller owns the returned file and gets it already open, so it can be read at once. A
        // null pointer means the name is refused.
        std::unique_ptr<QFile> js = serveResourceFile(QStringLiteral("tmpl13"), QStringLiteral("runtime.js"));
        QVERIFY(js);
        QCOMPARE(js->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/runtime.js")));
        QVERIFY(serveResourceFile(QStringLiteral("tmpl13"), QStringLiteral("tmpl13.html")));
        // Names are matched exactly, including case, and a name with a folder in it is refused
        // even when it leads to a real common file. "tmpl13_sample.xml" belongs to an exercise in
        // the document and not to the player, which is why the server has to look for it
        // elsewhere.
        for (const char *name : {"Runtime.js", "tmpl13_sample.xml", "+files_common", "../tmpl_common/runtime.js",
                                 "tmpl_common/runtime.js", "", "a.png"})
            QVERIFY2(!serveResourceFile(QStringLiteral("tmpl13"), QString::fromLatin1(name)), name);
        // The file exists among the common ones, yet it is refused, since a template without a
        // player has no listing to reach it through.
        QVERIFY(!serveResourceFile(QStringLiteral("tmpl16"), QStringLiteral("runtime.js")));

        QVERIFY(resourceFileExists(QStringLiteral("web/html5/exc/tmpl13/tmpl13.html")));
        QVERIFY(resourceFileExists(QStringLiteral("web/html5/exc/tmpl_common/ok.mp3")));
        QVERIFY(resourceFileExists(QStringLiteral("web/html5/exc/game.html")));
        QVERIFY(resourceFileExists(QStringLiteral("web/html5/exc/game9.js")));
        QVERIFY(resourceFileExists(QStringLiteral("web/html5/exc/game4.js")));
        QVERIFY(resourceFileExists(QStringLiteral("web/html5/exc/game5.js")));
        // Paths are compared as written and not resolved first.
        // "web/html5/exc/tmpl13/../tmpl13/tmpl13.html" would lead to an existing page and is still
        // refused, as are a folder, a bare file name and a leading slash.
        for (const char *path : {"web/html5/exc/tmpl13", "web/html5/exc/game12.js", "tmpl13.html",
                                 "web/html5/exc/tmpl13/../tmpl13/tmpl13.html", "/web/html5/exc/tmpl13/tmpl13.html"})
            QVERIFY2(!resourceFileExists(QString::fromLatin1(path)), path);
    }

    void server_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("query");
        // Rows that expect 404 leave the body and the type empty, because server() compares those
        // two only for 200.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        const QByteArray js = playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/runtime.js"));
        const QByteArray page = playercatalogueResource(QStringLiteral("web/html5/exc/tmpl13/tmpl13.html"));
        const QByteArray ok = playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/ok.mp3"));
        const QByteArray bg = playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/bg1.png"));
        const QString tmpl = QStringLiteral("tmpl13");
        // The document has no swf/exc0001 folder, so a 200 here can only come from the player's
        // files. The exercise folder in the path needs to have the right form but not to exist.
        QTest::newRow("common file, old folder") << tmpl << "swf/exc0001/runtime.js" << QString() << 200 << js
                                                 << QByteArray("text/javascript");
        QTest::newRow("page, user folder") << tmpl << "swf/user_swf/exc0001/tmpl13.html" << QString() << 200 << page
                                           << QByteArray("text/html");
        // Only the folder names are in capitals. The file name keeps its case, since the listing
        // itself tells "Runtime.js" from "runtime.js".
        QTest::newRow("sound, folder names in capitals") << tmpl << "SWF/USER_SWF/EXC0001/ok.mp3" << QString() << 200
                                                         << ok << QByteArray("audio/mpeg");
        // The listing doesn't hold this name, so the answer comes from the exercise folder of the
        // document that serverDocument() wrote.
        QTest::newRow("configuration from the document")
            << tmpl << "swf/user_swf/exc0001/tmpl13_sample.xml" << QString() << 200 << QByteArray("<workspace/>")
            << QByteArray("application/xml");
        QTest::newRow("teacher's picture from the document")
            << tmpl << "swf/user_swf/exc0001/red.png" << QString() << 200 << QByteArray("teacher")
            << QByteArray("image/png");
        QTest::newRow("a player name wins over the document's file")
            << tmpl << "swf/user_swf/exc0001/bg1.png" << QString() << 200 << bg << QByteArray("image/png");
        // "runtime.js" is a name the player has, so the extra folder alone accounts for the
        // refusal. The next two rows work the same way, with a folder that is no exercise folder
        // and with a path outside swf.
        QTest::newRow("deeper than the folder") << tmpl << "swf/user_swf/exc0001/sub/runtime.js" << QString() << 404
                                                << QByteArray() << QByteArray();
        QTest::newRow("not an exercise folder") << tmpl << "swf/user_swf/runtime.js" << QString() << 404
                                                << QByteArray() << QByteArray();
        QTest::newRow("outside swf") << tmpl << "images/exc0001/runtime.js" << QString() << 404 << QByteArray()
                                     << QByteArray();
        // Resolved, this path would be the plain swf/user_swf/exc0001/runtime.js, which is
        // answered with 200. The 404 shows that dot segments are not folded into an accepted path.
        QTest::newRow("dot dot") << tmpl << "swf/user_swf/exc0001/../exc0001/runtime.js" << QString() << 404
                                 << QByteArray() << QByteArray();
        // The three steps up lead from exc0001 to user_swf, then to swf, then to the document's
        // folder, where titul.zt does exist. The 404 is therefore a refusal and not just a file
        // that wasn't found.
        QTest::newRow("dot dot to the document") << tmpl << "swf/user_swf/exc0001/../../../titul.zt" << QString()
                                                 << 404 << QByteArray() << QByteArray();
        QTest::newRow("containers player's mark") << "tmpl8" << "swf/user_swf/exc0001/right.png" << QString() << 200
                                                  << playercatalogueResource(QStringLiteral("web/html5/exc/tmpl8/right.png"))
                                                  << QByteArray("image/png");
        QTest::newRow("template without a player") << "tmpl16" << "swf/exc0001/runtime.js" << QString() << 404
                                                   << QByteArray() << QByteArray();
        // The kind "r" doesn't answer a player's file by its bare name, and the document holds no
        // such file under swf/exc0001, so nothing is found.
        QTest::newRow("another kind") << "r" << "swf/exc0001/runtime.js" << QString() << 404 << QByteArray()
                                      << QByteArray();
        // Under the kind "r" a player's file is reached through resources.cgi, with the full
        // catalogue path in the query. The exercise folder in front of it needn't exist in the
        // document, and neither does exc0002 in the next row.
        QTest::newRow("resource by its path") << "r" << "swf/exc0001/resources.cgi"
                                              << "file=web/html5/exc/tmpl13/tmpl13.html" << 200 << page
                                              << QByteArray("text/html");
        QTest::newRow("the game page") << "r" << "swf/user_swf/exc0002/resources.cgi"
                                       << "file=web/html5/exc/game.html"
                                       << 200 << playercatalogueResource(QStringLiteral("web/html5/exc/game.html"))
                                       << QByteArray("text/html");
        QTest::newRow("resource not catalogued") << "r" << "swf/exc0001/resources.cgi"
                                                 << "file=web/html5/exc/../../titul.zt" << 404 << QByteArray()
                                                 << QByteArray();
    }

    // The player's own files come from the copy the server keeps, the same
    // bytes each time (a byte range and a head too), and the page engine may
    // keep them; the document's files it must ask for again every time.
    void serverCaching_data()
    {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("range");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // An empty value means that the answer must carry no Cache-Control header at all, as in
        // the rows that expect 404 or 416.
        QTest::addColumn<QByteArray>("caching");
        const QByteArray js = playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/runtime.js"));
        const QByteArray game = playercatalogueResource(QStringLiteral("web/html5/exc/game.js"));
        const QString tmpl = QStringLiteral("tmpl13");
        // The age is in seconds: 24 * 60 * 60 = 86400, one day.
        const QByteArray kept("max-age=86400");
        // The folder here is plain "exc" with nothing after it. It is accepted for a player's
        // files, so exercises can ask for them under one common address.
        QTest::newRow("player file in the shared folder") << QByteArray("GET") << tmpl << "swf/exc/runtime.js"
                                                          << QString() << QByteArray() << 200 << js << kept;
        QTest::newRow("the same file again") << QByteArray("GET") << tmpl << "swf/exc/runtime.js" << QString()
                                             << QByteArray() << 200 << js << kept;
        // Both ends of a byte range are included, so 10-19 is ten bytes starting at offset 10,
        // which is js.mid(10, 10). A partial answer has the status 206.
        QTest::newRow("a range of it") << QByteArray("GET") << tmpl << "swf/exc/runtime.js" << QString()
                                       << QByteArray("bytes=10-19") << 206 << js.mid(10, 10) << kept;
        // A range without a start counts from the end, so "bytes=-5" is the last five bytes. The
        // request goes through another folder than the rows above and must still give the same
        // file and the same caching.
        QTest::newRow("its last bytes") << QByteArray("GET") << tmpl << "swf/user_swf/exc0001/runtime.js"
                                        << QString() << QByteArray("bytes=-5") << 206 << js.right(5) << kept;
        QTest::newRow("its head") << QByteArray("HEAD") << tmpl << "swf/exc/runtime.js" << QString() << QByteArray()
                                  << 200 << QByteArray() << kept;
        // Offsets start at 0, so the size is the first offset past the end. A file of 100 bytes
        // has offsets 0 to 99, and "bytes=100-" can't be satisfied, hence 416.
        QTest::newRow("beyond its end") << QByteArray("GET") << tmpl << "swf/exc/runtime.js" << QString()
                                        << "bytes=" + QByteArray::number(js.size()) + "-" << 416 << QByteArray()
                                        << QByteArray();
        QTest::newRow("a game file by its path") << QByteArray("GET") << "r" << "swf/user_swf/exc0002/resources.cgi"
                                                 << "file=web/html5/exc/game.js" << QByteArray() << 200 << game << kept;
        QTest::newRow("the exercise's configuration")
            << QByteArray("GET") << tmpl << "swf/user_swf/exc0001/tmpl13_sample.xml" << QString() << QByteArray()
            << 200 << QByteArray("<workspace/>") << QByteArray("no-cache");
        // Asked for as a plain document file, the teacher's picture is answered although the
        // player has one of the same name. In server_data() the same path under the template's
        // kind gives the player's picture.
        QTest::newRow("the teacher's picture of a player's name")
            << QByteArray("GET") << "r" << "swf/user_swf/exc0001/bg1.png" << QString() << QByteArray() << 200
            << QByteArray("teacher's bg1") << QByteArray("no-cache");
        // The player has no red.png, and the teacher's lies under exc0001 and not under swf/exc.
        // Neither place has the file, so the answer is 404.
        QTest::newRow("no player file in the shared folder") << QByteArray("GET") << tmpl << "swf/exc/red.png"
                                                             << QString() << QByteArray() << 404 << QByteArray()
                                                             << QByteArray();
    }

    void serverCaching()
    {
        QFETCH(QByteArray, method);
        QFETCH(QString, kind);
        QFETCH(QString, rest);
        QFETCH(QString, query);
        QFETCH(QByteArray, range);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, caching);
        // The skip is taken for each row by itself, and the reason shows in the test log instead
        // of a failure.
        if (!serverDocument())
            QSKIP("no staged program");
        // The column holds only the value, so the header's name is put in front here. An empty
        // range has to stay empty, otherwise ask() would send a Range header without a value.
        const QByteArray answer = ask(method, kind, rest, query, range.isEmpty() ? QByteArray() : "Range: " + range);
        // The status starts after the nine characters "HTTP/1.1 ", so "HTTP/1.1 206 ..." gives
        // 206. An empty answer gives 0.
        QCOMPARE(answer.mid(9, 3).toInt(), status);
        const int end = answer.indexOf("\r\n\r\n");
        // This has to hold before the answer is cut up: with no empty line found the position
        // would be -1, and both the body and the head below would be taken from the wrong place.
        QVERIFY(end > 0);
        // The body starts after the four characters of the two line ends. It is compared for every
        // status, so the 404 and 416 rows must come with an empty body, and so must the HEAD row.
        QCOMPARE(answer.mid(end + 4), body);
        // Two characters more than the position keep the line end of the last header. The checks
        // below look for a header between two line ends and would miss the last one without it.
        const QByteArray head = answer.left(end + 2);
        if (caching.isEmpty())
            QVERIFY2(!head.contains("Cache-Control"), head.constData());
        else
            QVERIFY2(head.contains("\r\nCache-Control: " + caching + "\r\n"), head.constData());
        // A HEAD answer has no body but must still name the length of the full file. The length is
        // that of runtime.js, the file of the only HEAD row, so a HEAD row for another file would
        // need its own expected length.
        if (method == "HEAD")
            QVERIFY2(head.contains("\r\nContent-Length: "
                                   + QByteArray::number(playercatalogueResource(
                                         QStringLiteral("web/html5/exc/tmpl_common/runtime.js")).size()) + "\r\n"),
                     head.constData());
    }

    void server()
    {
        QFETCH(QString, kind);
        QFETCH(QString, rest);
        QFETCH(QString, query);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        if (!serverDocument())
            QSKIP("no staged program");
        const QByteArray answer = ask("GET", kind, rest, query);
        QCOMPARE(answer.mid(9, 3).toInt(), status);
        // For 404 only the status matters here, while serverCaching() also checks that such an
        // answer has an empty body.
        if (status == 200) {
            QCOMPARE(answer.mid(answer.indexOf("\r\n\r\n") + 4), body);
            QVERIFY2(answer.contains("\r\nContent-Type: " + type + "\r\n"), answer.left(400).constData());
        }
    }

    // The fill-in exercise's player: its page, its own files and the common
    // files of its list, the keyboard of Czech letters among them.
    void fillInListing()
    {
        const QByteArray page = mapResourcePath(QStringLiteral("tmpl2"));
        QVERIFY(page.contains("<head>"));
        QVERIFY(page.contains("keyboard.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl2")));
        const QList<QByteArray> lines =
            playercatalogueResource(QStringLiteral("web/html5/exc/tmpl2/+files_common")).split('\n');
        // The template's own list is the source of the expected names, so a file added to the list
        // is checked without a change to this test. The names spelled out below are those the
        // player can't lose even if the list changes.
        for (const QByteArray &line : lines)
            if (!line.trimmed().isEmpty())
                QVERIFY2(names.contains(QString::fromUtf8(line.trimmed())), line.constData());
        for (const char *name : {"tmpl2.html", "tmpl2.js", "keyboard.js", "keyboard.css", "bg3.png", "next.png",
                                 "prev.png", "btn_blb.png", "ok.mp3", "err.mp3"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl13.js")));
        QVERIFY(!names.contains(QStringLiteral("pexeso.png")));
        QVERIFY(serveResourceFile(QStringLiteral("tmpl2"), QStringLiteral("keyboard.js")));
        // A template's own script is answered only under that template. Asking for it as another
        // one is refused, though the file exists.
        QVERIFY(!serveResourceFile(QStringLiteral("tmpl13"), QStringLiteral("tmpl2.js")));
    }

    // The crossword's player: its page and script, the keyboard of Czech
    // letters and the common files of its list.
    void crosswordListing()
    {
        // The page is searched for its script's name, because a listing could be complete while
        // the page loads something else.
        QVERIFY(mapResourcePath(QStringLiteral("tmpl12")).contains("tmpl12.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl12")));
        const QList<QByteArray> lines =
            playercatalogueResource(QStringLiteral("web/html5/exc/tmpl12/+files_common")).split('\n');
        for (const QByteArray &line : lines)
            if (!line.trimmed().isEmpty())
                QVERIFY2(names.contains(QString::fromUtf8(line.trimmed())), line.constData());
        for (const char *name : {"tmpl12.html", "tmpl12.js", "keyboard.js", "btn_blb.png", "ok.mp3", "err.mp3"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl2.js")));
        // The listing and the single file lookup are asked separately: a name that is listed must
        // also open.
        QVERIFY(serveResourceFile(QStringLiteral("tmpl12"), QStringLiteral("tmpl12.js")));
    }

    // The secret-word quiz's player: its page and script and the common files
    // of its list.
    void secretQuizListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl14")).contains("tmpl14.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl14")));
        const QList<QByteArray> lines =
            playercatalogueResource(QStringLiteral("web/html5/exc/tmpl14/+files_common")).split('\n');
        for (const QByteArray &line : lines)
            if (!line.trimmed().isEmpty())
                QVERIFY2(names.contains(QString::fromUtf8(line.trimmed())), line.constData());
        for (const char *name : {"tmpl14.html", "tmpl14.js", "runtime.js", "next.png", "prev.png", "ok.mp3", "err.mp3"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        // The crossword's script serves as the sample of a file from another template that must
        // stay out of this listing.
        QVERIFY(!names.contains(QStringLiteral("tmpl12.js")));
        QVERIFY(serveResourceFile(QStringLiteral("tmpl14"), QStringLiteral("tmpl14.js")));
    }

    // The hangman's player: its page, script and two picture sequences, the
    // keyboard, and the file's two sounds served as the common ok and error
    // sounds.
    void hangmanListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl19")).contains("tmpl19.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl19")));
        // The first and the last picture of the first sequence and the last of the second stand
        // for the pictures between them.
        for (const char *name : {"tmpl19.html", "tmpl19.js", "keyboard.js", "runtime.js", "btn_blb.png", "img1_1.png",
                                 "img1_10.png", "img2_10.png", "ok_sound.mp3", "bad_sound.mp3"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl12.js")));
        // The name the player asks for differs from the file behind it: "ok_sound.mp3" must give
        // the bytes of the common ok.mp3, and "bad_sound.mp3" below those of err.mp3. The listing
        // alone can't show this, as it was checked by name only, so the bytes are compared.
        const std::unique_ptr<QFile> ok = serveResourceFile(QStringLiteral("tmpl19"), QStringLiteral("ok_sound.mp3"));
        QVERIFY(ok);
        QCOMPARE(ok->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/ok.mp3")));
        const std::unique_ptr<QFile> bad = serveResourceFile(QStringLiteral("tmpl19"), QStringLiteral("bad_sound.mp3"));
        QVERIFY(bad);
        QCOMPARE(bad->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/err.mp3")));
    }

    // The counting player: its page and script, and its default "next"
    // button from the common picture.
    void countingListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl21")).contains("tmpl21.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl21")));
        for (const char *name : {"tmpl21.html", "tmpl21.js", "runtime.js", "runtime.css", "next.png"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl20.js")));
        // Finding the name in the listing doesn't say which picture is behind it, so the bytes are
        // compared with the common one.
        const std::unique_ptr<QFile> next = serveResourceFile(QStringLiteral("tmpl21"), QStringLiteral("next.png"));
        QVERIFY(next);
        QCOMPARE(next->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/next.png")));
    }

    // The path planning player: its page, script, buttons and trail, and the
    // common sounds of a right and a wrong walk.
    void pathPlanListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl22")).contains("tmpl22.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl22")));
        for (const char *name : {"tmpl22.html", "tmpl22.js", "runtime.js", "runtime.css", "pp_play.png", "pp_back.png",
                                 "pp_trail.png", "ok.mp3", "err.mp3"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl19.js")));
        // The trail picture is the player's own, and opening it shows that its listing entry leads
        // to a readable file.
        QVERIFY(serveResourceFile(QStringLiteral("tmpl22"), QStringLiteral("pp_trail.png")));
    }

    // The card pairs player: its page and script, and the card back it shares
    // with the uncover player, served from the very same bytes.
    void pairsListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl7")).contains("tmpl7.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl7")));
        for (const char *name : {"tmpl7.html", "tmpl7.js", "runtime.js", "runtime.css", "pexeso.png", "btn_blb.png",
                                 "hlp_bg.png", "close.png", "rst_btn.png", "snd_btn.png", "cfg_btn.png"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl13.js")));
        // The picture lies in the folder of tmpl13 and is answered under tmpl7. Sharing it must
        // not bring in the rest of that folder, which is why tmpl13.js is checked to be absent
        // above.
        const std::unique_ptr<QFile> back = serveResourceFile(QStringLiteral("tmpl7"), QStringLiteral("pexeso.png"));
        QVERIFY(back);
        QCOMPARE(back->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl13/pexeso.png")));
    }

    // The scene player: its page and script, its own dark sheet in the place
    // of the common hlp_bg.png, and its restart button from the common one.
    void sceneListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl10")).contains("tmpl10.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl10")));
        for (const char *name : {"tmpl10.html", "tmpl10.js", "runtime.js", "runtime.css", "hlp_bg.png", "close.png",
                                 "btn3.png", "play.png", "cfg_btn.png"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        // The player's own file and the common one have the same name. One entry must be left, and
        // the comparison of bytes below shows that it is the player's own.
        QCOMPARE(names.count(QStringLiteral("hlp_bg.png")), 1);
        const std::unique_ptr<QFile> sheet = serveResourceFile(QStringLiteral("tmpl10"), QStringLiteral("hlp_bg.png"));
        QVERIFY(sheet);
        QCOMPARE(sheet->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl10/hlp_bg.png")));
        // Here the name changes on the way: the listing says play.png and the bytes are those of
        // the common rst_btn.png.
        const std::unique_ptr<QFile> play = serveResourceFile(QStringLiteral("tmpl10"), QStringLiteral("play.png"));
        QVERIFY(play);
        QCOMPARE(play->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/rst_btn.png")));
    }

    // The animated fill-in player: its page and script, and the two sounds
    // its file names, served from the bytes of the common ok and error sounds.
    void animFillListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl17")).contains("tmpl17.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl17")));
        for (const char *name : {"tmpl17.html", "tmpl17.js", "runtime.js", "runtime.css", "ok_sound.mp3",
                                 "bad_sound.mp3", "rst_btn.png", "hlp_btn.png"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl2.js")));
        // The error sound is the one whose bytes are compared, since its two names differ the
        // most: bad_sound.mp3 is answered from err.mp3.
        const std::unique_ptr<QFile> bad = serveResourceFile(QStringLiteral("tmpl17"), QStringLiteral("bad_sound.mp3"));
        QVERIFY(bad);
        QCOMPARE(bad->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/err.mp3")));
    }

    // The blinking-text player: its page and script, its continue button
    // picture and the common ok and error sounds under the names it plays.
    void blinkListing()
    {
        QVERIFY(mapResourcePath(QStringLiteral("tmpl23")).contains("tmpl23.js"));
        const QStringList names = playercatalogueNames(templateFileListing(QStringLiteral("tmpl23")));
        for (const char *name : {"tmpl23.html", "tmpl23.js", "runtime.js", "runtime.css", "next.png", "ok_sound.mp3",
                                 "bad_sound.mp3"})
            QVERIFY2(names.contains(QString::fromLatin1(name)), name);
        QVERIFY(!names.contains(QStringLiteral("tmpl20.js")));
        const std::unique_ptr<QFile> ok = serveResourceFile(QStringLiteral("tmpl23"), QStringLiteral("ok_sound.mp3"));
        QVERIFY(ok);
        QCOMPARE(ok->readAll(), playercatalogueResource(QStringLiteral("web/html5/exc/tmpl_common/ok.mp3")));
        // The configuration belongs to an exercise and not to the player, so the catalogue refuses
        // it, as it does tmpl13_sample.xml in singleFiles().
        QVERIFY(!serveResourceFile(QStringLiteral("tmpl23"), QStringLiteral("tmpl23_config.xml")));
    }

    // The number lines: each its page and script, the axis they share and
    // the common files of its list.
    void numberLineListing_data()
    {
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<QStringList>("own");
        QTest::newRow("points and intervals") << "tmpl15"
                                              << QStringList{"tmpl15.js", "zoom_in.png", "zoom_out.png",
                                                             "rst_btn.png", "btn_blb.png", "ok.mp3", "err.mp3"};
        // Only the script is named here. The page, the shared axis files and runtime.js are added
        // for both rows in the test itself, and the template's own list is checked line by line.
        QTest::newRow("with examples") << "tmpl20" << QStringList{"tmpl20.js"};
    }
    void numberLineListing()
    {
        QFETCH(QString, tmpl);
        QFETCH(QStringList, own);
        // The page is a byte array, so the script's name, built from the row's template, is turned
        // into bytes before the search.
        QVERIFY(mapResourcePath(tmpl).contains((tmpl + QStringLiteral(".js")).toLatin1()));
        QVERIFY(mapResourcePath(tmpl).contains("numberaxis.js"));
        const QStringList names = playercatalogueNames(templateFileListing(tmpl));
        const QList<QByteArray> lines =
            playercatalogueResource(QStringLiteral("web/html5/exc/%1/+files_common").arg(tmpl)).split('\n');
        for (const QByteArray &line : lines)
            if (!line.trimmed().isEmpty())
                QVERIFY2(names.contains(QString::fromUtf8(line.trimmed())), line.constData());
        // The row's own names are joined with those both templates must have, so one loop checks
        // them all and the message names the missing file.
        for (const QString &name : own + QStringList{tmpl + QStringLiteral(".html"), QStringLiteral("numberaxis.js"),
                                                     QStringLiteral("numberaxis.css"), QStringLiteral("runtime.js")})
            QVERIFY2(names.contains(name), qPrintable(name));
        QVERIFY(!names.contains(QStringLiteral("tmpl12.js")));
    }

    // Qt Test calls this once after the last test function, also when tests have failed or were
    // skipped. The segment and the URL provider are not members of this object, so they have to be
    // undone explicitly.
    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, so the moc output
// has to be included after it for the test's slots to be found and linked.
ZT_TEST_MAIN(TestPlayerCatalogue)
#include "tst_playercatalogue.moc"
