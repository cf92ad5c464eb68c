/*
 * Drives the real removal dialog against files on disk and judges it by what is left. init()
 * builds a page fixture and takes the folder of its database as the media folder; a test then
 * writes files with put() and ties some of them to the page with item(). run() shows the dialog
 * modally, so the removal has ended when it returns, and filesUnder() or a folder listing gives
 * the outcome. The rows must be inserted before run(), since they decide which files count as
 * used.
 */
#include "scene/scenefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/utilities/progressdialogremoveunused.h"

#include <QDirIterator>
#include <QProgressBar>
#include <QSqlDatabase>

using zt::ProgressDialogRemoveUnused;
using zt::test::ModalAnswerer;

namespace {

// QVERIFY in a helper leaves just the helper: a file that cannot be opened marks the test as
// failed, but the calling test goes on. The file is closed when f goes out of scope, so its bytes
// are on disk before the dialog starts.
void put(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file and link under the folder, relative, sorted.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    // Without FollowSymlinks the iterator does not descend into linked folders, so files behind a
    // link do not turn up here and the links themselves need checks of their own.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QDir(folder).relativeFilePath(path);
    }
    // The media folder also holds the open database. These two names are dropped so that a folder
    // without media compares equal to an empty list.
    out.removeAll(QStringLiteral("p.zt"));
    out.removeAll(QStringLiteral("p.zt-journal"));
    // The iterator promises no order. Sorting goes by character code: "swf/ex-V2/..." comes before
    // "swf/ex/..." because '-' (45) is below '/' (47), and expected lists must follow that.
    out.sort();
    return out;
}

} // namespace

class TestProgressDialogRemoveUnused : public QObject {
    Q_OBJECT

    std::unique_ptr<scenefixture::Page> page;
    QString media;

    // Makes a file count as used: src is written relative to the media folder, just as
    // filesUnder() reports paths.
    void item(const char *type, const QString &src)
    {
        scenefixture::insertRow(page->pageId, {{"type", QLatin1String(type)}, {"src", src}});
    }

    // Runs the removal as the helper does; cancelAfter > 0 presses "Zastavit"
    // once that many candidates are done.
    QStringList run(int cancelAfter = 0)
    {
        QStringList labels;
        ModalAnswerer guard([](QWidget *) {}, 20000);
        ProgressDialogRemoveUnused dialog(nullptr);
        // Must be connected before exec(), which does not return until the dialog closes. The slot
        // runs directly inside the dialog's own progress update, so cancel() takes effect between
        // two candidates. valueChanged fires on a change of value, hence a run without candidates
        // collects no labels.
        QObject::connect(dialog.findChild<QProgressBar *>(), &QProgressBar::valueChanged, &dialog, [&](int value) {
            labels << dialog.labelText();
            if (cancelAfter > 0 && value == cancelAfter)
                dialog.cancel();
        });
        dialog.exec();
        // The label is read at every step; folding repeats leaves one entry per different text.
        labels.removeDuplicates();
        return labels;
    }

private slots:
    void init()
    {
        page.reset(new scenefixture::Page(QStringLiteral("removeunused")));
        // Needs the page from the line above, whose database is the default connection asked for
        // its file name here.
        media = QFileInfo(QSqlDatabase::database().databaseName()).absolutePath();
        zt::setCurrentDocumentDir(media, 0);
    }
    void cleanup()
    {
        // The document folder is shared by the whole process, so it is cleared before the fixture
        // goes and does not carry over into the next test.
        zt::setCurrentDocumentDir(QString(), 0);
        page.reset();
    }

    // Nothing to search: the dialog closes after the search.
    void emptyFolder()
    {
        QCOMPARE(run(), QStringList());
        QCOMPARE(filesUnder(media), QStringList());
    }

    // Every media file used: every candidate stays.
    void onlyUsedFiles()
    {
        put(media + QStringLiteral("/images/a.png"));
        put(media + QStringLiteral("/audio/b.mp3"));
        put(media + QStringLiteral("/swf/ex/index.html"));
        put(media + QStringLiteral("/swf/ex/lib/x.js"));
        item("image", QStringLiteral("images/a.png"));
        item("audio", QStringLiteral("audio/b.mp3"));
        // Only index.html is named, yet lib/x.js has to survive as well: a web item keeps the
        // whole exercise folder.
        item("web", QStringLiteral("swf/ex/index.html"));
        const QStringList before = filesUnder(media);
        QCOMPARE(run(), QStringList{QStringLiteral("Probíhá zpracování")});
        QCOMPARE(filesUnder(media), before);
    }

    // Unused files and exercise folders go; the "-V2" twin of a used folder,
    // the used files and whatever lies behind a link stay.
    void unusedGo()
    {
        const QString outside = QFileInfo(media).absolutePath() + QStringLiteral("/removeunused-outside");
        // A failed check returns before the clean-up at the end, so remains of an earlier run are
        // cleared first.
        QDir(outside).removeRecursively();
        put(outside + QStringLiteral("/victim.png"));
        put(outside + QStringLiteral("/ex/index.html"));
        put(media + QStringLiteral("/images/used.png"));
        put(media + QStringLiteral("/images/unused.png"));
        put(media + QStringLiteral("/images/sub/deep.png"));
        put(media + QStringLiteral("/ext/tool.exe"));
        put(media + QStringLiteral("/swf/top.txt"));
        put(media + QStringLiteral("/swf/ex/index.html"));
        put(media + QStringLiteral("/swf/ex-V2/index.html"));
        put(media + QStringLiteral("/swf/old/index.html"));
        put(media + QStringLiteral("/swf/old/sub/y.js"));
        // user_swf is a container: the file directly in it and the folder u1 both go, while
        // user_swf itself must remain.
        put(media + QStringLiteral("/swf/user_swf/direct.swf"));
        put(media + QStringLiteral("/swf/user_swf/u1/f.swf"));
        // A video item protects its own file and not the folder, so unused.flv beside it goes.
        put(media + QStringLiteral("/swf/single/used.flv"));
        put(media + QStringLiteral("/swf/single/unused.flv"));
        // QFile::link takes the target first and the link's path second. Both links lead to
        // folders outside the media folder, which a removal that followed them would empty.
        QVERIFY(QFile::link(outside, media + QStringLiteral("/images/linked")));
        QVERIFY(QFile::link(outside + QStringLiteral("/ex"), media + QStringLiteral("/swf/linkedex")));
        item("image", QStringLiteral("images/used.png"));
        item("web", QStringLiteral("swf/ex/index.html"));
        item("video", QStringLiteral("swf/single/used.flv"));
        run();
        QCOMPARE(filesUnder(media), (QStringList{QStringLiteral("images/used.png"), QStringLiteral("swf/ex-V2/index.html"),
                                                QStringLiteral("swf/ex/index.html"),
                                                QStringLiteral("swf/single/used.flv")}));
        QVERIFY(QFileInfo(media + QStringLiteral("/images/linked")).isSymLink());
        QVERIFY(QFileInfo(media + QStringLiteral("/swf/linkedex")).isSymLink());
        // Checks that the folder itself is gone; the file list above would look the same if it had
        // just been emptied.
        QVERIFY(!QFileInfo::exists(media + QStringLiteral("/swf/old")));
        QVERIFY(!QFileInfo::exists(media + QStringLiteral("/swf/user_swf/u1")));
        QVERIFY(QFileInfo(media + QStringLiteral("/swf/user_swf")).isDir());
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/victim.png")));
        QVERIFY(QFileInfo::exists(outside + QStringLiteral("/ex/index.html")));
        QDir(outside).removeRecursively();
    }

    // A folder used only through its player page loses the videos the page
    // does not name; a page that cannot be read, is too large or names nothing
    // protects them all.
    void playerPageFolders_data()
    {
        QTest::addColumn<QByteArray>("pageText");
        QTest::addColumn<bool>("pageThere");
        QTest::addColumn<QStringList>("left");
        const QStringList all{"clip.flv", "jarisflvplayer.html", "notes.txt", "other.FLV", "other.f4v"};
        QTest::newRow("names one video") << QByteArray("<param name=\"flashvars\" value=\"source=clip.flv&x=1\">")
                                         << true
                                         << QStringList{"clip.flv", "jarisflvplayer.html", "notes.txt"};
        // The folder is swf/vid, so "../vid/clip.flv" leads back to the clip beside the page.
        QTest::newRow("names it through the folder")
            << QByteArray("value=\"source=../vid/clip.flv\"") << true
            << QStringList{"clip.flv", "jarisflvplayer.html", "notes.txt"};
        QTest::newRow("names nothing") << QByteArray("<html></html>") << true << all;
        // The padding alone is 10 x 1024 x 1024 + 1 = 10485761 bytes, so the page exceeds 10 MiB
        // although it does name a video.
        QTest::newRow("too large") << (QByteArray("value=\"source=clip.flv\"") + QByteArray(10485761, ' '))
                                   << true << all;
        QTest::newRow("cannot be read") << QByteArray() << false
                                        << QStringList{"clip.flv", "notes.txt", "other.FLV", "other.f4v"};
    }
    void playerPageFolders()
    {
        QFETCH(QByteArray, pageText);
        QFETCH(bool, pageThere);
        QFETCH(QStringList, left);
        const QString folder = media + QStringLiteral("/swf/vid/");
        // Upper-case FLV and f4v check that videos are recognised by more than the plain ".flv";
        // notes.txt is no video and stays in every row.
        for (const char *name : {"clip.flv", "other.FLV", "other.f4v", "notes.txt"})
            put(folder + QLatin1String(name));
        if (pageThere)
            put(folder + QStringLiteral("jarisflvplayer.html"), pageText);
        item("web", QStringLiteral("swf/vid/jarisflvplayer.html"));
        run();
        // Sorted by name with case respected: "other.FLV" precedes "other.f4v", as in the expected
        // lists.
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), left);
    }

    // The embed source of the Flash player page counts the same way.
    void swfPlayPage()
    {
        const QString folder = media + QStringLiteral("/swf/fl/");
        // The two spaces after "embed" are deliberate: the source must be found despite the extra
        // blank.
        put(folder + QStringLiteral("swfplay.html"), "<html><embed  src=\"film.flv\" width=\"1\"></html>");
        put(folder + QStringLiteral("film.flv"));
        put(folder + QStringLiteral("old.flv"));
        item("web", QStringLiteral("swf/fl/swfplay.html"));
        run();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("film.flv"), QStringLiteral("swfplay.html")}));
    }

    // "Zastavit" ends the run; what is gone stays gone.
    void stop()
    {
        for (int i = 0; i < 5; ++i)
            put(media + QStringLiteral("/images/u%1.png").arg(i));
        // Cancels when the progress reaches 2: two of the five files are gone by then and the
        // third is not touched, which leaves 3.
        run(2);
        QCOMPARE(filesUnder(media).size(), 3);
    }
};

ZT_TEST_MAIN(TestProgressDialogRemoveUnused)
#include "tst_progressdialogremoveunused.moc"
