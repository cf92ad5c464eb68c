// The video of an old player page: read from the page in the media folder (or
// its home copy), offered locally or as the document server's address, in WebM
// form when the server has it so.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "document/content/titleserverbaseurls.h"
#include "document/content/webmvideopaths.h"

#include <QDir>
#include <QFile>

using zt::ScrivoFile;
using zt::test::TestEnv;

namespace {

// Makes the parent folders first, so a test can name a path in a folder that does not exist yet.
// QVERIFY returns from this helper alone: a failed open is recorded as a failure, but the caller
// runs on.
void playervideosourceWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The value of source ends at "&", so this page names clip.flv and the autostart part must not
// reach the result.
const char playervideosourcePage[] =
    "<html><body><embed src=\"JarisFLVPlayer.swf\" flashvars=\"?source=clip.flv&autostart=1\"></body></html>";

} // namespace

class TestPlayerVideoSource : public QObject {
    Q_OBJECT

    QString m_media;

private slots:
    // Runs before the other tests, so the address they compare with is settled here. The second
    // comparison, made with the ini file gone, shows that the first answer is kept.
    void initTestCase()
    {
        // The server's address is read once, on first use.
        TestEnv::writeIni("[ztcfg]\r\ndocumentHost=files.example.test\r\n");
        QCOMPARE(zt::TitleServerBaseUrls(), QStringList{"https://files.example.test/documents/"});
        TestEnv::removeIni();
        QCOMPARE(zt::TitleServerBaseUrls(), QStringList{"https://files.example.test/documents/"});
    }

    void init()
    {
        // Runs before each test and each data row, so every call starts from a fresh folder tree.
        const QString root = TestEnv::freshDir(QStringLiteral("player"));
        m_media = root + QStringLiteral("/documents/lesson.files");
        zt::initHomeAndCacheFolders();
        zt::setCurrentDocumentDir(m_media, 0);
        // The list is shared and outlives a test; entries added by serverAddresses would otherwise
        // stay for the next one.
        zt::webmVideoPaths().clear();
        playervideosourceWrite(m_media + QStringLiteral("/video/player.html"), playervideosourcePage);
        playervideosourceWrite(m_media + QStringLiteral("/video/plain.html"), "<html>no parameter</html>");
        playervideosourceWrite(m_media + QStringLiteral("/video/quoted.html"),
                               "<param value=\"x?source=film.mp4\">");
        playervideosourceWrite(m_media + QStringLiteral("/video/climb.html"),
                               "x?source=../../../secret.flv&y");
        playervideosourceWrite(m_media + QStringLiteral("/top.html"), "source=a.flv&");
        playervideosourceWrite(root + QStringLiteral("/documents/outside/player.html"), playervideosourcePage);
        // The home copy has a page of its own.
        playervideosourceWrite(zt::homeTitlePath(m_media) + QStringLiteral("/video/player.html"),
                               "?source=home.flv&");
    }

    void localPaths_data()
    {
        QTest::addColumn<bool>("home");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("pathAfter");
        QTest::addColumn<QString>("video");
        // The result is the page's folder plus the source value: "video/" and "clip.flv" give
        // "video/clip.flv". The path itself comes back with "/" separators.
        QTest::newRow("windows separators") << false << "video\\player.html" << "video/player.html"
                                            << "video/clip.flv";
        // The page is found whatever the case of its letters, but path and result keep the
        // caller's spelling.
        QTest::newRow("other letter case") << false << "VIDEO/Player.HTML" << "VIDEO/Player.HTML"
                                           << "VIDEO/clip.flv";
        // With no source value just the page's folder is left, ending in "/". A missing page gives
        // the same.
        QTest::newRow("no source parameter") << false << "video/plain.html" << "video/plain.html" << "video/";
        QTest::newRow("ended by a quote") << false << "video/quoted.html" << "video/quoted.html"
                                          << "video/film.mp4";
        QTest::newRow("missing page") << false << "video/none.html" << "video/none.html" << "video/";
        QTest::newRow("page in the media folder") << false << "top.html" << "top.html" << "a.flv";
        // From video/ three steps up leave the media folder, so the name is dropped and the folder
        // alone is returned.
        QTest::newRow("video outside the media folder") << false << "video/climb.html" << "video/climb.html"
                                                        << "video/";
        // This page exists and names clip.flv, yet the result holds no file name: a page outside
        // the media folder is not used as a source.
        QTest::newRow("page outside the media folder") << false << "..\\outside\\player.html"
                                                       << "../outside/player.html" << "../outside/";
        QTest::newRow("home copy") << true << "video\\player.html" << "video/player.html" << "video/home.flv";
    }

    void localPaths()
    {
        QFETCH(bool, home);
        QFETCH(QString, path);
        QFETCH(QString, pathAfter);
        QFETCH(QString, video);
        // The call rewrites path in place, so it has to come before the comparison with pathAfter.
        QCOMPARE(ScrivoFile::videoSourceOfPlayerPage(home, path, false), video);
        QCOMPARE(path, pathAfter);
    }

    void serverAddresses()
    {
        QString path = QStringLiteral("video\\player.html");
        QCOMPARE(ScrivoFile::videoSourceOfPlayerPage(false, path, true),
                 QStringLiteral("https://files.example.test/documents/lesson.files/video/clip.flv"));
        QCOMPARE(path, QStringLiteral("video/player.html"));

        // A WebM entry counts when it matches the video's own path under the media folder's name:
        // other.webm changes nothing, while clip.webm replaces clip.flv.
        zt::webmVideoPaths() << QStringLiteral("lesson.files/video/other.webm");
        QCOMPARE(ScrivoFile::videoSourceOfPlayerPage(false, path, true),
                 QStringLiteral("https://files.example.test/documents/lesson.files/video/clip.flv"));
        zt::webmVideoPaths() << QStringLiteral("lesson.files/video/clip.webm");
        QCOMPARE(ScrivoFile::videoSourceOfPlayerPage(false, path, true),
                 QStringLiteral("https://files.example.test/documents/lesson.files/video/clip.webm"));

        // The WebM entries are still listed here; without a source value the address ends at the
        // folder.
        path = QStringLiteral("video/plain.html");
        QCOMPARE(ScrivoFile::videoSourceOfPlayerPage(false, path, true),
                 QStringLiteral("https://files.example.test/documents/lesson.files/video/"));
    }
};

ZT_TEST_MAIN(TestPlayerVideoSource)
#include "tst_playervideosource.moc"
