/*
 * Opens files and addresses for the user in the program's own browser window, in a separate
 * browser program, or through the desktop. showFileInBrowser() first asks
 * openfilesRefusedDocumentFile(), which holds back files of the open document that its pages may
 * not read. openWithSystemHandler() asks isSafeForSystemHandler() instead, and what fails that
 * test is opened only after the user agrees. showMediaFileInBrowser() puts a trial opening of the
 * file between the document's rule and the window.
 */
#include "common/webviews/openfiles.h"

#include "common/dialogs/customwindow.h"
#include "config/debuglog.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "common/webviews/browser.h"
#include "common/webviews/loopbackserver.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/pagereads.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

namespace zt {

namespace {

// Empty until setSystemUrlHandlerForTest() fills it. While it is set, openfilesHandToDesktop()
// returns its answer and the desktop is not asked; setting an empty function brings the desktop
// back.
std::function<bool(const QUrl &)> &openfilesSystemHandler()
{
    static std::function<bool(const QUrl &)> handler;
    return handler;
}

// Documents, pictures, sounds and videos the desktop opens in a viewer or player.
// Pages, scripts, programs and archives are left out: they could run code.
const QSet<QString> &openfilesKnownSuffixes()
{
    static const QSet<QString> suffixes = {
        // documents
        QStringLiteral("pdf"), QStringLiteral("txt"), QStringLiteral("rtf"), QStringLiteral("csv"),
        QStringLiteral("odt"), QStringLiteral("ods"), QStringLiteral("odp"), QStringLiteral("odg"),
        QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
        QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("pps"), QStringLiteral("ppsx"),
        QStringLiteral("epub"), QStringLiteral("djvu"),
        // pictures
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("bmp"), QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("webp"),
        // sounds
        QStringLiteral("mp3"), QStringLiteral("mp2"), QStringLiteral("wav"), QStringLiteral("ogg"),
        QStringLiteral("oga"), QStringLiteral("opus"), QStringLiteral("flac"), QStringLiteral("m4a"),
        QStringLiteral("aac"), QStringLiteral("wma"), QStringLiteral("mid"), QStringLiteral("midi"),
        // videos
        QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("avi"), QStringLiteral("mkv"),
        QStringLiteral("webm"), QStringLiteral("mov"), QStringLiteral("wmv"), QStringLiteral("mpg"),
        QStringLiteral("mpeg"), QStringLiteral("flv"), QStringLiteral("3gp"), QStringLiteral("ogv"),
    };
    return suffixes;
}

bool openfilesHandToDesktop(const QUrl &url)
{
    const std::function<bool(const QUrl &)> &handler = openfilesSystemHandler();
    if (handler)
        return handler(url);
    return QDesktopServices::openUrl(url);
}

// A new browser window on the URL that deletes itself when closed. A dialog that
// ends (Escape, or its frame closing it) is only hidden, so its end deletes it
// as well.
void openfilesShowBrowser(const QUrl &url, bool maximized)
{
    auto *browser = new Browser(nullptr, url, QString());
    if (prefs().flag(PrefTabletOpt)) {
        auto *frame = new CustomWindow(nullptr, false);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        // The end of either dialog deletes the frame; without this line, ending the browser with
        // Escape would leave its frame on the screen. Qt allows deleteLater() to be called more
        // than once, so both signals may come.
        QObject::connect(browser, &QDialog::finished, frame, &QObject::deleteLater);
        QObject::connect(frame, &QDialog::finished, frame, &QObject::deleteLater);
        frame->setWindowFlags(frame->windowFlags() | Qt::WindowStaysOnTopHint);
        frame->setContent(browser, browser->windowTitle());
        frame->setButtonMode(6);
        frame->activateWindow();
        frame->showMaximized();
        frame->raise();
        return;
    }
    browser->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(browser, &QDialog::finished, browser, &QObject::deleteLater);
    if (maximized) {
        browser->showMaximized();
    } else {
        // Set before the window is shown, because Qt hides a window whose flags change. This
        // replaces the browser's flags, while the frame above only adds one to its own.
        browser->setWindowFlags(Qt::WindowStaysOnTopHint);
        browser->showNormal();
    }
    browser->raise();
    browser->activateWindow();
}

// A file that lies in the open document's folder (or its home copy) but that
// no page of the document may read.
bool openfilesRefusedDocumentFile(const QString &path)
{
    // Without an open document there is no folder to compare with, so nothing is refused.
    if (currentDocumentDir().isEmpty() || path.isEmpty())
        return false;
    // Takes out the .. parts, so media/../x is judged by where it lies and not by how it begins.
    const QString clean = QDir::cleanPath(path);
    for (bool home : {false, true}) {
        const QString base = mediaBaseDir(home);
        // The base folder may be reached through a link, and a path given in its resolved form
        // then lies only in the canonical folder. canonicalFilePath() is empty for a folder that
        // does not exist; the test for that is needed because a QDir of an empty path means the
        // working directory.
        const QString canonicalBase = QFileInfo(base).canonicalFilePath();
        const bool inDocument = isInsideDir(clean, QDir(QDir::cleanPath(base)))
            || (!canonicalBase.isEmpty() && isInsideDir(clean, QDir(canonicalBase)));
        // The first folder that holds the file decides: the home copy is not looked at when the
        // document folder already matched.
        if (inDocument)
            return !isFileReadableByPage(clean, pageReadableFolders(base));
    }
    return false;
}

} // namespace

// Backslashes count as separators, so C:\media\a.png becomes C:/media/a.png and then
// /C:/media/a.png. Without the added slash, a system without drive letters would take it for a
// relative path and put the working directory in front. Other relative paths do get the working
// directory, and an empty path gives an empty URL.
QUrl localFileUrl(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        return QUrl();
    // A path written on Windows keeps its drive letter as the first component.
    if (isWindowsAbsolutePath(p) && !p.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(QLatin1Char('/') + p);
    return QUrl::fromLocalFile(QFileInfo(p).absoluteFilePath());
}

bool showFileInBrowser(const QString &path, bool maximized)
{
    const QUrl url = localFileUrl(path);
    // The path is taken back from the finished URL, so the rule judges the very file the window
    // will load.
    if (openfilesRefusedDocumentFile(url.toLocalFile())) {
        debugLog(QStringLiteral("Browser: not a media file of the document: %1").arg(url.toLocalFile()));
        return false;
    }
    openfilesShowBrowser(url, maximized);
    return true;
}

bool showLocalServerPage(const QUrl &url, bool maximized)
{
    // While no server runs its port is 0, and every address is turned down here.
    if (!isLoopbackServerUrl(url))
        return false;
    openfilesShowBrowser(url, maximized);
    return true;
}

void execBrowser(const QUrl &url, QWidget *parent)
{
    auto *browser = new Browser(parent, url, QString());
    browser->setWindowState(browser->windowState() | Qt::WindowMaximized);
    execDialogOnStack(browser);
    // This window does not delete itself as those of openfilesShowBrowser() do, so it is deleted
    // once execDialogOnStack() has returned.
    delete browser;
}

bool openInExternalBrowser(const QString &url)
{
    const QFileInfo program(programFolder() + QStringLiteral("/utils/browser/browser"));
    if (!program.isFile() || !program.isExecutable())
        return false;
    // The address goes over as one argument and through no shell, so spaces or quotes in it need
    // no escaping. True means that the program was started, not that it showed the page.
    return QProcess::startDetached(program.absoluteFilePath(), QStringList{url});
}

bool openUrl(const QString &url)
{
    // Where the separate browser is absent or does not start, a file address goes on to the system
    // handler, with its test and question, like any other.
    if (url.left(7) == QLatin1String("file://") && openInExternalBrowser(url))
        return true;
    return openWithSystemHandler(QUrl(url, QUrl::TolerantMode));
}

bool isSafeForSystemHandler(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return true;
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    // A folder named notes.pdf would otherwise pass the suffix test below.
    if (file.isDir())
        return false;
    // Only the last suffix counts, in lower case: report.PDF passes as pdf, while a.pdf.sh counts
    // as sh and does not. The content is not read, and the file need not exist.
    return openfilesKnownSuffixes().contains(file.suffix().toLower());
}

bool openWithSystemHandler(const QUrl &url)
{
    if (!url.isValid() || url.isEmpty())
        return false;
    if (!isSafeForSystemHandler(url)) {
        // Leaves the user info out, so a password in the address shows up neither in the question
        // nor in the log.
        const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile())
                                                : url.toString(QUrl::RemoveUserInfo);
        // No is the default button, so pressing Enter out of habit opens nothing.
        const QMessageBox::StandardButton answer = modalQuestion(
            dialogParentWindow(), QCoreApplication::translate("zt::openfiles", "Otevřít odkaz"),
            QCoreApplication::translate("zt::openfiles",
                                        "Odkaz \"%1\" nevede na webovou stránku ani na soubor známého "
                                        "typu (dokument, obrázek, zvuk, video).\n"
                                        "Otevřít jej přesto programem systému?")
                .arg(shown),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            debugLog(QStringLiteral("openWithSystemHandler: not opened: %1").arg(shown));
            return false;
        }
    }
    return openfilesHandToDesktop(url);
}

void setSystemUrlHandlerForTest(const std::function<bool(const QUrl &)> &handler)
{
    openfilesSystemHandler() = handler;
}

int checkMediaFile(const QString &path)
{
    QFile file(path);
    // The file is really opened, so a missing file and missing rights both come out as unreadable.
    // On a named pipe this can block until a writer appears, which is why showMediaFileInBrowser()
    // comes here only after the document's rule.
    if (!file.open(QIODevice::ReadOnly))
        return MediaFileUnreadable;
    file.close();
    return MediaFileReadable;
}

bool showMediaFileInBrowser(const QString &path)
{
    // The document's rule first: it opens no pipe or device to find out.
    if (openfilesRefusedDocumentFile(localFileUrl(path).toLocalFile()) || checkMediaFile(path) != MediaFileReadable)
        return false;
    // Applies the document's rule once more; the test above had to come before the trial opening.
    return showFileInBrowser(path, true);
}

} // namespace zt
