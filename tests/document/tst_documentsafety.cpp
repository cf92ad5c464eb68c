// What keeps a teacher's work when the disk, the folder or the file does not play
// along: files that are not documents are refused and left alone, a save that
// cannot complete keeps the work and offers a copy elsewhere, failed writes are
// named, damage is found, a new document appears only when complete, and a save
// that has returned survives a kill.
//
// Some cases run the test program again as a child process: as an unprivileged
// user where permissions must bite (the suite runs as root), or to be killed.

#include "support/smalldisk.h"
#include "support/testenv.h"

#include "documentlayoutexpect.h"
#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/checkpause.h"
#include "document/files/documentcheck.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <functional>
#include <memory>
#include <string>
#include <optional>
#include <utility>

#include <sqlite3.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::CheckPause;
using zt::noteDocumentEdit;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

QStringList documentsafetyListing(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void documentsafetySignIn()
{
    zt::prefs().load();
    zt::prefs().autoSavePeriod = 0;
    zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
}

// Clicks the button of the message box that carries the text, or the standard
// button, and closes any other dialog.
ModalAnswerer::Answer documentsafetyClick(const QString &text)
{
    return [text](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box)
            for (QAbstractButton *button : box->buttons())
                if (button->text() == text) {
                    button->click();
                    return;
                }
        zt::test::clickButton(QMessageBox::Ok)(modal);
    };
}

// Interrupts the next statement of the document's connection: an interrupted
// write makes SQLite throw the whole transaction away.
class DocumentInterrupt {
public:
    explicit DocumentInterrupt(const QSqlDatabase &db)
        : m_handle(*static_cast<sqlite3 *const *>(db.driver()->handle().data()))
    {
        sqlite3_progress_handler(
            m_handle, 1,
            [](void *fired) { return std::exchange(*static_cast<bool *>(fired), true) ? 0 : 1; }, &m_fired);
    }
    ~DocumentInterrupt() { sqlite3_progress_handler(m_handle, 0, nullptr, nullptr); }
    DocumentInterrupt(const DocumentInterrupt &) = delete;
    DocumentInterrupt &operator=(const DocumentInterrupt &) = delete;

private:
    sqlite3 *m_handle;
    bool m_fired = false;
};

// --- Child processes --------------------------------------------------------

int documentsafetyFail(const char *what, int line)
{
    fprintf(stderr, "child, line %d: %s\n", line, what);
    return 1;
}

#define CHILD_CHECK(cond)                                                                          \
    do {                                                                                           \
        if (!(cond))                                                                               \
            return documentsafetyFail(#cond, __LINE__);                                                      \
    } while (0)

// Runs as an unprivileged user in a folder of its own: the folder turns
// read-only after the work was done, and the save must keep the work.
int childReadOnlyFolder(const QString &dir)
{
    documentsafetySignIn();
    const QString path = dir + QStringLiteral("/title.zt");
    {
        ScrivoFile doc(path, zt::DocumentRecord());
        CHILD_CHECK(doc.isOpen());
        CHILD_CHECK(doc.insertSubPage(doc.actPageId()) > 0);
        CHILD_CHECK(doc.setPreference(QStringLiteral("work"), QStringLiteral("1")));
        CHILD_CHECK(::chmod(QFile::encodeName(dir).constData(), 0555) == 0);
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            CHILD_CHECK(!doc.save());
            CHILD_CHECK(answerer.answered() == 1);
            CHILD_CHECK(answerer.texts().value(0).contains(QStringLiteral("je jen pro čtení: nemáte právo v ní vytvářet")));
        }
        // The document is as it was: its pages, its transaction, its mark.
        CHILD_CHECK(doc.pageCount() == 2);
        CHILD_CHECK(doc.unsavedChangeState() == 1);
        CHILD_CHECK(documentValue(QStringLiteral("select count(*) from pages")).toInt() == 2);
        CHILD_CHECK(doc.setPreference(QStringLiteral("more"), QStringLiteral("1")));
        CHILD_CHECK(::chmod(QFile::encodeName(dir).constData(), 0755) == 0);
        CHILD_CHECK(doc.save());
        CHILD_CHECK(doc.unsavedChangeState() == 0);
    }
    // Read-only from the start: the journal cannot be made, so the first write
    // fails; the user hears of it once, the save is refused while the folder
    // stays so, and the save after names what is missing.
    CHILD_CHECK(::chmod(QFile::encodeName(dir).constData(), 0555) == 0);
    {
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        ScrivoFile doc(path, false);
        CHILD_CHECK(doc.isOpen());
        CHILD_CHECK(answerer.answered() == 0);
        CHILD_CHECK(!doc.setPreference(QStringLiteral("lost1"), QStringLiteral("1")));
        CHILD_CHECK(!doc.setPreference(QStringLiteral("lost2"), QStringLiteral("1")));
        CHILD_CHECK(answerer.answered() == 1);
        CHILD_CHECK(answerer.texts().value(0).contains(QStringLiteral("je jen pro čtení: nemáte právo v ní vytvářet")));
        // The folder still refuses the journal: the save is refused too.
        CHILD_CHECK(!doc.save());
        CHILD_CHECK(answerer.answered() == 2);
        CHILD_CHECK(answerer.texts().value(1).contains(QStringLiteral("je jen pro čtení: nemáte právo v ní vytvářet")));
        CHILD_CHECK(::chmod(QFile::encodeName(dir).constData(), 0755) == 0);
        CHILD_CHECK(doc.save());
        CHILD_CHECK(answerer.answered() == 3);
        CHILD_CHECK(answerer.texts().value(2).contains(QStringLiteral("vložení (nastavení dokumentu) × 2")));
    }
    CHILD_CHECK(::chmod(QFile::encodeName(dir).constData(), 0755) == 0);
    return 0;
}

// Saves in a loop and tells the parent of every save that returned.
int childSaveLoop(const QString &path)
{
    documentsafetySignIn();
    std::unique_ptr<ScrivoFile> doc(QFile::exists(path) ? new ScrivoFile(path, false)
                                                        : new ScrivoFile(path, zt::DocumentRecord()));
    CHILD_CHECK(doc->isOpen());
    CHILD_CHECK(documentValue(QStringLiteral("PRAGMA synchronous")).toInt() == 3);
    for (int n = doc->preference(QStringLiteral("n")).toInt() + 1;; ++n) {
        CHILD_CHECK(doc->setPreference(QStringLiteral("n"), QString::number(n)));
        CHILD_CHECK(doc->insertPageAfter(n) > 0);
        // Some bulk, so that kills land in the middle of writing pages.
        CHILD_CHECK(doc->setPreference(QStringLiteral("bulk"), QString(20000 + (n % 7) * 3000, QLatin1Char('a' + n % 26))));
        CHILD_CHECK(doc->save());
        printf("%d\n", n);
        fflush(stdout);
    }
}

// Makes new documents one after another, each at a path of its own.
int childNewDocuments(const QString &dir)
{
    documentsafetySignIn();
    for (int n = 1;; ++n) {
        ScrivoFile doc(dir + QStringLiteral("/new%1.zt").arg(n), zt::DocumentRecord());
        CHILD_CHECK(doc.isOpen());
        printf("%d\n", n);
        fflush(stdout);
    }
}

// Runs as an unprivileged user: a document that user may not read is named as
// not readable, not as damaged, and the store leaves it alone.
int childUnreadable(const QString &dir)
{
    const QString path = dir + QStringLiteral("/secret.zt");
    { ScrivoFile doc(path, zt::DocumentRecord()); }
    CHILD_CHECK(::chmod(QFile::encodeName(path).constData(), 0) == 0);
    for (bool readOnly : {false, true}) {
        const zt::DocumentFileCheck check = zt::checkDocumentFile(path, readOnly);
        CHILD_CHECK(check.result == zt::DocumentFileCheck::NotReadable);
        CHILD_CHECK(zt::refusedFileMessage(path, check).contains(QStringLiteral("nelze číst")));
    }
    CHILD_CHECK(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    CHILD_CHECK(zt::checkDocumentFile(path, true).result == zt::DocumentFileCheck::Document);
    return 0;
}

// A rectangle row of the unsaved work whose name is of the given length.
zt::FileItem documentsafetyRect(int n, int length)
{
    zt::FileItem item;
    item.type = QStringLiteral("rect");
    item.left = n % 700;
    item.top = n % 500;
    item.width = 20;
    item.height = 20;
    item.name = QStringLiteral("%1:").arg(n) + QString(length, QLatin1Char('a' + n % 26));
    return item;
}

// The disk fills while the teacher works with `megabytes` of unsaved work: the
// work goes on, the save says there is no room and keeps everything, and once
// there is room again all of it reaches the file. The small file system is a
// tmpfs in a mount namespace of this child's own, so it goes with the child
// however the child ends; where mounting is refused, a file-size limit that even
// root cannot pass stands in for the full disk.
int childFullDisk(const QString &dir, double megabytes)
{
    const qint64 unsaved = qint64(megabytes * 1024 * 1024);
    const QString disk = dir + QStringLiteral("/disk");
    CHILD_CHECK(QDir().mkpath(disk));
    const QByteArray size = "size=" + QByteArray::number(2 * unsaved + 4 * 1024 * 1024);
    const bool mounted = ::unshare(CLONE_NEWNS) == 0
        && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, size.constData()) == 0;
    if (!mounted)
        fprintf(stderr, "child: no tmpfs (%s), a file-size limit fills the disk\n", strerror(errno));
    documentsafetySignIn();
    const QString path = disk + QStringLiteral("/title.zt");
    const QString filler = disk + QStringLiteral("/filler");
    std::optional<zt::test::FileSizeLimit> limit;
    auto fillDisk = [&]() {
        if (!mounted) {
            limit.emplace(1);
            return true;
        }
        QFile f(filler);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        const QByteArray block(64 * 1024, 'f');
        for (qint64 chunk = block.size(); chunk > 0;) {
            if (f.write(block.constData(), chunk) == chunk && f.flush())
                continue;
            chunk /= 2;
        }
        return QFileInfo(filler).size() > 0 && zt::roomToGrow(disk, 0) < 4096;
    };

    const auto rect = documentsafetyRect;
    int items = 0;
    {
        ScrivoFile doc(path, zt::DocumentRecord());
        CHILD_CHECK(doc.isOpen());
        const int page = doc.actPageId();
        // Saved work, whose pages the later changes touch.
        for (; items < 200; ++items)
            CHILD_CHECK(doc.insertItem(rect(items, 400), page) > 0);
        CHILD_CHECK(doc.setPreference(QStringLiteral("saved"), QString(20000, QLatin1Char('s'))));
        CHILD_CHECK(doc.save());

        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        for (qint64 written = 0; written < unsaved; written += 3000, ++items)
            CHILD_CHECK(doc.insertItem(rect(items, 3000), page) > 0);
        CHILD_CHECK(doc.insertSubPage(page) > 0);
        CHILD_CHECK(fillDisk());

        // The next inserts on the full disk, and changes of every saved row.
        for (int more = 0; more < 30; ++more, ++items)
            CHILD_CHECK(doc.insertItem(rect(items, 3000), page) > 0);
        QSqlQuery q(doc.connection());
        CHILD_CHECK(zt::execDocumentWrite(q, QStringLiteral("update items set top = top + 1 where id in (select id from items order by id limit 200)")));
        CHILD_CHECK(doc.setPreference(QStringLiteral("saved"), QString(20000, QLatin1Char('u'))));
        CHILD_CHECK(doc.setPreference(QStringLiteral("late"), QStringLiteral("1")));
        CHILD_CHECK(answerer.answered() == 0);

        // The save has no room: it says so and keeps everything.
        CHILD_CHECK(!doc.save());
        CHILD_CHECK(answerer.answered() == 1);
        CHILD_CHECK(answerer.texts().value(0).contains(QStringLiteral("Neuložené změny zůstávají")));
        CHILD_CHECK(!answerer.texts().value(0).contains(QStringLiteral("ztraceny")));
        CHILD_CHECK(doc.unsavedChangeState() == 1);
        CHILD_CHECK(documentValue(QStringLiteral("select count(*) from items")).toInt() == items);
        CHILD_CHECK(doc.pageCount() == 2);
        {
            // Meanwhile the file holds the last save, whole.
            OtherConnection other(path, QStringLiteral("while-full"));
            CHILD_CHECK(other.value(QStringLiteral("pragma integrity_check")).toString() == QStringLiteral("ok"));
            CHILD_CHECK(other.value(QStringLiteral("select count(*) from items")).toInt() == 200);
        }

        // With room again the save takes all of it.
        limit.reset();
        QFile::remove(filler);
        CHILD_CHECK(doc.insertItem(rect(items++, 10), page) > 0);
        CHILD_CHECK(doc.save());
        CHILD_CHECK(answerer.answered() == 1);
    }
    {
        OtherConnection other(path, QStringLiteral("reopened"));
        CHILD_CHECK(other.value(QStringLiteral("pragma integrity_check")).toString() == QStringLiteral("ok"));
        CHILD_CHECK(other.value(QStringLiteral("select count(*) from items")).toInt() == items);
        CHILD_CHECK(other.value(QStringLiteral("select sum(length(name)) from items")).toLongLong() >= unsaved);
        // The saved rows were moved down by one.
        CHILD_CHECK(other.value(QStringLiteral("select sum(top) from (select top from items order by id limit 200)"))
                        .toInt()
                    == 19900 + 200);
        CHILD_CHECK(other.value(QStringLiteral("select count(*) from pages")).toInt() == 2);
        CHILD_CHECK(other.value(QStringLiteral("select substr(val, 1, 1) || (select val from preferences where "
                                               "key = 'late') from preferences where key = 'saved'"))
                        .toString()
                    == QStringLiteral("u1"));
    }
    if (mounted)
        ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    return 0;
}

// The file layer a test puts over the program's: at the first write into the
// file it watches, it fills the disk, as another program that fills it while
// the commit writes the pages. Every other file passes straight through.
struct DocumentsafetyFill {
    sqlite3_vfs *below = nullptr;
    const sqlite3_io_methods *belowMethods = nullptr;
    sqlite3_io_methods methods {};
    std::string watched;
    std::function<void()> fill;
    bool armed = false;
    int fills = 0;
};

DocumentsafetyFill &documentsafetyFill()
{
    static DocumentsafetyFill fill;
    return fill;
}

int documentsafetyFillWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    DocumentsafetyFill &fill = documentsafetyFill();
    if (fill.armed) {
        fill.armed = false;
        ++fill.fills;
        fill.fill();
    }
    return fill.belowMethods->xWrite(file, buffer, amount, offset);
}

int documentsafetyFillOpen(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    DocumentsafetyFill &fill = documentsafetyFill();
    const int rc = fill.below->xOpen(fill.below, name, file, flags, outFlags);
    if (rc != SQLITE_OK || !name || !(flags & SQLITE_OPEN_MAIN_DB) || !file->pMethods || fill.watched != name)
        return rc;
    if (!fill.belowMethods) {
        fill.belowMethods = file->pMethods;
        fill.methods = *file->pMethods;
        fill.methods.xWrite = documentsafetyFillWrite;
    }
    if (file->pMethods == fill.belowMethods)
        file->pMethods = &fill.methods;
    return rc;
}

void documentsafetyInstallFill(const QString &path, std::function<void()> fillDisk)
{
    static sqlite3_vfs vfs;
    DocumentsafetyFill &fill = documentsafetyFill();
    fill.watched = QFile::encodeName(path).toStdString();
    fill.fill = std::move(fillDisk);
    if (fill.below)
        return;
    // Over the program's own layer, which a first document puts in place.
    sqlite3_initialize();
    fill.below = sqlite3_vfs_find(nullptr);
    vfs = *fill.below;
    vfs.pNext = nullptr;
    vfs.zName = "zt-test-fill";
    vfs.xOpen = documentsafetyFillOpen;
    sqlite3_vfs_register(&vfs, 1);
}

// Unsaved items, and the disk fills at the save's first write into the file:
// the save keeps all of them (it stores them, or says there is no room and keeps
// them in the open document), and once there is room again the next save
// writes all of them. Exits with 77 where no tmpfs can be mounted.
int childCommitFill(const QString &dir, int unsaved)
{
    const QString disk = dir + QStringLiteral("/disk");
    CHILD_CHECK(QDir().mkpath(disk));
    const qint64 bytes = qint64(unsaved) * 1200;
    const QByteArray size = "size=" + QByteArray::number(3 * bytes + 6 * 1024 * 1024);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, size.constData()) != 0) {
        fprintf(stderr, "child: no tmpfs: %s\n", strerror(errno));
        return 77;
    }
    documentsafetySignIn();
    const QString path = disk + QStringLiteral("/title.zt");
    const QString filler = disk + QStringLiteral("/filler");
    const auto fillDisk = [&] { zt::test::fillDisk(filler); };
    const auto rect = [](int n) { return documentsafetyRect(n, 1000); };
    int items = 0;
    {
        ScrivoFile doc(path, zt::DocumentRecord());
        CHILD_CHECK(doc.isOpen());
        documentsafetyInstallFill(QFileInfo(path).canonicalFilePath(), fillDisk);
        const int page = doc.actPageId();
        for (; items < 20; ++items)
            CHILD_CHECK(doc.insertItem(rect(items), page) > 0);
        CHILD_CHECK(doc.save());
    }
    const int saved = items;
    {
        // Opened again, so that its connection lies on the layer that fills.
        ScrivoFile doc(path, false);
        CHILD_CHECK(doc.isOpen());
        const int page = doc.actPageId();
        for (int n = 0; n < unsaved; ++n, ++items)
            CHILD_CHECK(doc.insertItem(rect(items), page) > 0);
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        documentsafetyFill().armed = true;
        const bool stored = doc.save();
        CHILD_CHECK(documentsafetyFill().fills == 1);
        for (const QString &text : answerer.texts())
            fprintf(stderr, "child: said %s\n", qPrintable(text));
        CHILD_CHECK(stored || answerer.texts().value(0).contains(QStringLiteral("Neuložené změny zůstávají")));
        CHILD_CHECK(!answerer.texts().join(QString()).contains(QStringLiteral("ztraceny")));
        CHILD_CHECK(documentValue(QStringLiteral("select count(*) from items")).toInt() == items);
        {
            // The file holds the last save or this one, whole.
            OtherConnection other(path, QStringLiteral("after-fill"));
            CHILD_CHECK(other.value(QStringLiteral("pragma integrity_check")).toString() == QStringLiteral("ok"));
            const int inFile = other.value(QStringLiteral("select count(*) from items")).toInt();
            CHILD_CHECK(inFile == (stored ? items : saved));
        }
        // With room again the next save writes all of it.
        CHILD_CHECK(QFile::remove(filler));
        CHILD_CHECK(doc.insertItem(rect(items++), page) > 0);
        CHILD_CHECK(doc.save());
        CHILD_CHECK(!answerer.texts().join(QString()).contains(QStringLiteral("ztraceny")));
    }
    {
        OtherConnection other(path, QStringLiteral("reopened"));
        CHILD_CHECK(other.value(QStringLiteral("pragma integrity_check")).toString() == QStringLiteral("ok"));
        CHILD_CHECK(other.value(QStringLiteral("select count(*) from items")).toInt() == items);
    }
    ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    return 0;
}

int runChild(const QStringList &args)
{
    const QString mode = args.value(0);
    if (mode == QStringLiteral("readonly-folder"))
        return childReadOnlyFolder(args.value(1));
    if (mode == QStringLiteral("save-loop"))
        return childSaveLoop(args.value(1));
    if (mode == QStringLiteral("unreadable"))
        return childUnreadable(args.value(1));
    if (mode == QStringLiteral("new-documents"))
        return childNewDocuments(args.value(1));
    if (mode == QStringLiteral("full-disk"))
        return childFullDisk(args.value(1), args.value(2).toDouble());
    if (mode == QStringLiteral("commit-fill"))
        return childCommitFill(args.value(1), args.value(2).toInt());
    return 2;
}

// Starts this program again in a child mode, in a test folder of its own.
void startChild(QProcess &process, const QString &workDir, const QStringList &args, bool unprivileged)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZT_TEST_WORK_DIR"), workDir);
    env.insert(QStringLiteral("HOME"), workDir + QStringLiteral("/home"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), workDir + QStringLiteral("/home/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), workDir + QStringLiteral("/home/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), workDir + QStringLiteral("/home/.cache"));
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList childArgs = QStringList{QStringLiteral("--child")} + args;
    QString program = QCoreApplication::applicationFilePath();
    if (unprivileged && geteuid() == 0) {
        // A copy the unprivileged user can surely run, wherever the build lies.
        const QString copy = workDir + QStringLiteral("/child");
        QFile::remove(copy);
        QFile::copy(program, copy);
        QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::ExeOther | QFileDevice::ReadOther);
        childArgs = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                QStringLiteral("--clear-groups"), QStringLiteral("--"), copy}
            + childArgs;
        program = QStringLiteral("setpriv");
    }
    process.start(program, childArgs);
}

// A fresh folder outside the test's own (which the unprivileged user cannot
// reach) with "home" and the subfolder in it, all owned by that user when this
// runs as root; empty when it cannot be made.
QString unprivilegedWorkDir(const QString &subfolder = QString())
{
    QByteArray dirTemplate = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zt-unprivileged-XXXXXX"));
    if (!mkdtemp(dirTemplate.data()))
        return QString();
    const QString work = QFile::decodeName(dirTemplate);
    if (!QDir().mkpath(work + QStringLiteral("/home")) || (!subfolder.isEmpty() && !QDir().mkpath(work + subfolder)))
        return QString();
    if (geteuid() == 0) {
        QProcess chown;
        chown.start(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("65534:65534"), work});
        if (!chown.waitForFinished() || chown.exitCode() != 0)
            return QString();
    }
    return work;
}

} // namespace

class TestDocumentSafety : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_previous;

    // A fixture of the bad files copied into a folder of its own.
    QString badFile(const QString &name)
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("bad-") + name);
        const QString path = dir + QLatin1Char('/') + name;
        if (name != QStringLiteral("missing.zt"))
            QFile::copy(TestEnv::dataDir() + QStringLiteral("/bad/") + name, path);
        return path;
    }

    // Opens a saved document whose last page was then overwritten on disk.
    bool openWithLateDamage(const QString &name, ScrivoFile *&doc)
    {
        m_previous = scrivofilefixture::openAsTeacher(name, QStringLiteral("title"));
        doc = m_previous.get();
        for (int i = 0; i < 40; ++i) {
            if (!doc->setPreference(QStringLiteral("p%1").arg(i), QString(900, QLatin1Char('x'))))
                return false;
        }
        if (!doc->save())
            return false;
        QFile f(doc->fileName());
        return f.open(QIODevice::ReadWrite) && f.seek(f.size() - 4096) && f.write(QByteArray(4096, '\x5a')) == 4096;
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        documentsafetySignIn();
    }

    void cleanup()
    {
        m_previous.reset();
        ScrivoFile::setBackupLookup(nullptr);
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void filesThatAreNoDocumentsAreRefusedAndLeftAlone_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("says");
        // The missing tables are named; SQLite's English words are not shown.
        QTest::addColumn<QString>("reason");
        const QString notZt = QStringLiteral("není dokument ZT nebo je poškozený");
        for (bool readOnly : {false, true}) {
            const char *mode = readOnly ? " read-only" : "";
            QTest::addRow("random bytes%s", mode) << "random.zt" << readOnly << notZt << "";
            QTest::addRow("text%s", mode) << "text.zt" << readOnly << notZt << "";
            QTest::addRow("zip archive%s", mode) << "archive.zt" << readOnly << notZt << "";
            QTest::addRow("truncated%s", mode) << "truncated.zt" << readOnly << notZt << "";
            QTest::addRow("empty%s", mode) << "empty.zt" << readOnly << notZt << "documents, pages";
            QTest::addRow("foreign database%s", mode) << "foreign.zt" << readOnly << notZt << "items";
            QTest::addRow("table missing%s", mode) << "partial.zt" << readOnly << notZt << "chapters";
            QTest::addRow("page overwritten%s", mode)
                << "damaged.zt" << readOnly << QStringLiteral("je poškozený") << "";
            QTest::addRow("missing%s", mode) << "missing.zt" << readOnly << QStringLiteral("neexistuje") << "";
        }
    }

    // The columns every document has are looked for in any case of their
    // names; each one that is not there is named with its table.
    void missingColumnsAreNamed()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("columns")) + QStringLiteral("/columns.zt");
        {
            OtherConnection other(path, QStringLiteral("columns"));
            for (const char *sql : {"create table documents (ID integer, Name text, width integer, height integer)",
                                    "create table pages (id integer, ord integer)",
                                    "create table items (id integer, pg_id integer, type text, \"left\" integer)",
                                    "create table chapters (id integer, parent_id integer, desc text)"})
                QVERIFY2(other.exec(QLatin1String(sql)), sql);
        }
        for (bool readOnly : {false, true}) {
            const zt::DocumentFileCheck check = zt::checkDocumentFile(path, readOnly);
            QCOMPARE(check.result, zt::DocumentFileCheck::NotDocument);
            QVERIFY2(check.reason.endsWith(QStringLiteral(": pages.doc_id, items.top.")), qPrintable(check.reason));
        }
    }

    void filesThatAreNoDocumentsAreRefusedAndLeftAlone()
    {
        QFETCH(QString, file);
        QFETCH(bool, readOnly);
        QFETCH(QString, says);
        QFETCH(QString, reason);
        // The document open so far, with unsaved work.
        m_previous = scrivofilefixture::openAsTeacher(QStringLiteral("previous"), QStringLiteral("kept"));
        QVERIFY(m_previous->setPreference(QStringLiteral("work"), QStringLiteral("1")));

        const QString path = badFile(file);
        const QString dir = QFileInfo(path).absolutePath();
        const QByteArray before = scrivofilefixture::fileDigest(path);
        const QStringList listing = documentsafetyListing(dir);

        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!ScrivoFile::openFile(path, readOnly));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unexpected(), 0);
        const QString text = answerer.texts().value(0);
        QVERIFY2(text.contains(says), qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        for (const char *english : {"database", "malformed"})
            QVERIFY2(!text.contains(QLatin1String(english)), qPrintable(text));
        // The access report follows: a file that is there with its
        // permission bits.
        const QString report = QStringLiteral("Soubor \"%1\" ").arg(QDir::toNativeSeparators(path));
        QVERIFY2(text.contains(report + (QFileInfo::exists(path) ? QStringLiteral("má přístupová práva 0x")
                                                                 : QStringLiteral("neexistuje."))),
                 qPrintable(text));
        QCOMPARE(scrivofilefixture::fileDigest(path), before);
        QCOMPARE(documentsafetyListing(dir), listing);

        // The previous document still works on its connection, work and all.
        QCOMPARE(m_previous->preference(QStringLiteral("work")), QStringLiteral("1"));
        QVERIFY(m_previous->setPreference(QStringLiteral("after"), QStringLiteral("1")));
        QVERIFY(m_previous->save());
        OtherConnection other(m_previous->fileName());
        QCOMPARE(other.value(QStringLiteral("select count(*) from preferences")).toInt(), 2);
    }

    void damagedDocumentOffersTheNewestBackup()
    {
        const QString path = badFile(QStringLiteral("damaged.zt"));
        ScrivoFile::setBackupLookup([](const QString &document) {
            return document + QStringLiteral(".bak");
        });
        ModalAnswerer answerer(documentsafetyClick(QStringLiteral("Otevřít nejnovější zálohu")));
        QString backup;
        QVERIFY(!ScrivoFile::openFile(path, false, nullptr, &backup));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Poškozený dokument"));
        QCOMPARE(backup, path + QStringLiteral(".bak"));
    }

    // A document cut short or overwritten from its first byte no longer reads
    // as a database; when its backups, its media folder or its name beside its
    // backup folder show that it was a document, it is named damaged, and the
    // newest backup is offered where one is found.
    void documentThatNoLongerReadsIsDamaged_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("evidence");
        for (const char *spoil : {"cut to half", "first bytes overwritten", "emptied"})
            for (const char *evidence : {"backup found", "media folder", "dated copy"})
                QTest::addRow("%s, %s", spoil, evidence) << spoil << evidence;
    }

    void documentThatNoLongerReadsIsDamaged()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, evidence);
        const QString dir = TestEnv::freshDir(QStringLiteral("lost"));
        const QString path = dir + QStringLiteral("/titul.zt");
        {
            ScrivoFile doc(path, zt::DocumentRecord());
            QVERIFY(doc.isOpen());
            for (int i = 0; i < 40; ++i)
                QVERIFY(doc.setPreference(QStringLiteral("p%1").arg(i), QString(900, QLatin1Char('x'))));
            QVERIFY(doc.save());
        }
        if (evidence == QStringLiteral("dated copy")) {
            const QString copy = dir + QStringLiteral("/bak/20260105/titul.zt");
            QVERIFY(QDir().mkpath(QFileInfo(copy).absolutePath()));
            QVERIFY(QFile::copy(path, copy));
        }
        {
            QFile f(path);
            if (spoil == QStringLiteral("cut to half")) {
                QVERIFY(f.resize(f.size() / 2));
            } else if (spoil == QStringLiteral("emptied")) {
                QVERIFY(f.resize(0));
            } else {
                QVERIFY(f.open(QIODevice::ReadWrite));
                QCOMPARE(f.write(QByteArray(100, '\x5a')), qint64(100));
            }
        }
        if (evidence == QStringLiteral("media folder"))
            QVERIFY(QDir().mkpath(dir + QStringLiteral("/images/user_images")));
        if (evidence == QStringLiteral("backup found"))
            ScrivoFile::setBackupLookup([](const QString &document) {
                return QFileInfo(document).absolutePath() + QStringLiteral("/elsewhere.zt");
            });
        const QByteArray before = scrivofilefixture::fileDigest(path);
        ModalAnswerer answerer(evidence == QStringLiteral("backup found")
                                   ? documentsafetyClick(QStringLiteral("Otevřít nejnovější zálohu"))
                                   : zt::test::clickButton(QMessageBox::Ok));
        QString backup;
        QVERIFY(!ScrivoFile::openFile(path, false, nullptr, &backup));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Poškozený dokument"));
        QVERIFY2(answerer.texts().value(0).contains(QStringLiteral("je poškozený")), qPrintable(answerer.texts().value(0)));
        QCOMPARE(backup, evidence == QStringLiteral("backup found") ? dir + QStringLiteral("/elsewhere.zt") : QString());
        QCOMPARE(scrivofilefixture::fileDigest(path), before);
    }

    // Damage that appears after the open is found by the check in the
    // background, which reads the file on a connection of its own.
    void damageIsFoundInTheBackground()
    {
        ScrivoFile *doc = nullptr;
        QVERIFY(openWithLateDamage(QStringLiteral("late-damage"), doc));
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        doc->checkInBackground();
        QTRY_COMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Poškozený dokument"));
        QVERIFY(!doc->isCheckingInBackground());
    }

    // The check waits while the teacher edits and finds the same damage once
    // the edits pause; a save ends a waiting check without a message.
    void checkGivesWayToEdits()
    {
        const CheckPause::Limits before = CheckPause::defaultLimits();
        CheckPause::Limits limits;
        limits.quietMs = 3000;
        limits.maxPauseMs = 600000;
        CheckPause::setDefaultLimits(limits);
        ScrivoFile *doc = nullptr;
        QVERIFY(openWithLateDamage(QStringLiteral("edit-pause"), doc));
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        int edits = 0;
        auto edit = [&] {
            QVERIFY(doc->setPreference(QStringLiteral("edit"), QString::number(++edits)));
            QTest::qWait(20);
        };
        doc->checkInBackground();
        for (int i = 0; i < 1000 && !doc->isBackgroundCheckWaiting(); ++i)
            edit();
        QVERIFY(doc->isBackgroundCheckWaiting());
        for (int i = 0; i < 15; ++i)
            edit();
        QVERIFY(doc->isCheckingInBackground());
        QCOMPARE(answerer.answered(), 0);
        // Idle: the check reads on and reports what it found.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, 30000);
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Poškozený dokument"));
        QVERIFY(!doc->isCheckingInBackground());

        // A save stops a check that waits (the commit gets the file) and the
        // stopped check reports nothing; the save starts a new one.
        doc->checkInBackground();
        for (int i = 0; i < 1000 && !doc->isBackgroundCheckWaiting(); ++i)
            edit();
        QVERIFY(doc->isBackgroundCheckWaiting());
        QVERIFY(doc->save());
        QCOMPARE(answerer.answered(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!doc->isCheckingInBackground(), 30000);
        CheckPause::setDefaultLimits(before);
    }

    // One wait lasts at most its limit, after which reads go on for a while;
    // a stop ends a wait at once.
    void checkPauseIsBounded()
    {
        const CheckPause::Limits before = CheckPause::defaultLimits();
        CheckPause::Limits limits;
        limits.quietMs = 600000;
        limits.maxPauseMs = 0;
        limits.runMs = 600000;
        CheckPause bounded;
        bounded.limits = limits;
        noteDocumentEdit();
        bounded.waitWhileEditing();
        bounded.waitWhileEditing();
        QCOMPARE(bounded.waits(), 0);

        limits.maxPauseMs = 600000;
        CheckPause stopped;
        stopped.limits = limits;
        noteDocumentEdit();
        std::unique_ptr<QThread> reader(QThread::create([&stopped] { stopped.waitWhileEditing(); }));
        reader->start();
        QTRY_VERIFY(stopped.isWaiting());
        stopped.stop();
        QVERIFY(reader->wait(20000));
        QCOMPARE(stopped.waits(), 1);
        QVERIFY(!stopped.isWaiting());
        CheckPause::setDefaultLimits(before);
    }

    void olderLayoutsStillOpenAndAreUpgraded()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("oldest")) + QStringLiteral("/old.zt");
        {
            OtherConnection old(path, QStringLiteral("old"));
            QVERIFY(layoutexpect::runScript(old.db(), TestEnv::dataDir() + QStringLiteral("/zt-layouts/oldest.sql")));
        }
        std::unique_ptr<ScrivoFile> doc(ScrivoFile::openFile(path, false));
        QVERIFY(doc);
        QCOMPARE(doc->pageCount(), 2);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pragma_table_info('items') where name = 'prop'"))
                     .toInt(),
                 1);
    }

    // The full disk comes from the file-size limit, which even root cannot pass.
    void saveWithoutRoomKeepsTheWorkAndSavesACopyElsewhere()
    {
        m_previous = scrivofilefixture::openAsTeacher(QStringLiteral("full"), QStringLiteral("title"));
        ScrivoFile *doc = m_previous.get();
        QVERIFY(doc->setPreference(QStringLiteral("big"), QString(400000, QLatin1Char('x'))));
        QVERIFY(doc->insertSubPage(doc->actPageId()) > 0);
        const QString copy = TestEnv::freshDir(QStringLiteral("elsewhere")) + QStringLiteral("/copy.zt");
        const QByteArray before = scrivofilefixture::fileDigest(doc->fileName());

        std::optional<zt::test::FileSizeLimit> limit;
        limit.emplace(QFileInfo(doc->fileName()).size() + 4096);
        QStringList seen;
        ModalAnswerer answerer([&](QWidget *modal) {
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                // The copy goes to a disk with room.
                limit.reset();
                zt::test::chooseFile(dialog, copy);
                return;
            }
            auto *box = qobject_cast<QMessageBox *>(modal);
            seen << (box ? box->text() : QString());
            if (box && box->button(QMessageBox::Save))
                box->button(QMessageBox::Save)->click();
            else
                zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        answerer.setRepeat(true);
        QVERIFY(!doc->save());
        limit.reset();
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen.value(0).contains(QStringLiteral("Na disku není dost místa")), qPrintable(seen.value(0)));
        QVERIFY(!seen.value(0).contains(QStringLiteral("ztraceny")));
        QVERIFY2(seen.value(1).contains(copy), qPrintable(seen.value(1)));

        // The work stayed in the document; the file was not touched.
        QCOMPARE(doc->unsavedChangeState(), 1);
        QCOMPARE(doc->pageCount(), 2);
        QCOMPARE(documentValue(QStringLiteral("select length(val) from preferences where key = 'big'")).toInt(),
                 400000);
        QCOMPARE(scrivofilefixture::fileDigest(doc->fileName()), before);
        {
            // The copy carries the unsaved changes and is a whole document.
            OtherConnection other(copy, QStringLiteral("copy"));
            QCOMPARE(other.value(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(other.value(QStringLiteral("select length(val) from preferences where key = 'big'")).toInt(),
                     400000);
            QCOMPARE(other.value(QStringLiteral("select count(*) from pages")).toInt(), 2);
        }
        // With room again the save goes through.
        QVERIFY(doc->save());
        OtherConnection other(doc->fileName());
        QCOMPARE(other.value(QStringLiteral("select count(*) from pages")).toInt(), 2);
    }

    // The disk fills while the teacher works (megabytes of unsaved work), or
    // while the commit writes the pages after the check of the room has passed
    // (a number of unsaved items).
    void fullDiskLosesNothing_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("amount");
        QTest::newRow("while working, 0.1 MB unsaved") << "full-disk" << "0.1";
        QTest::newRow("while working, 1 MB unsaved") << "full-disk" << "1";
        QTest::newRow("while working, 10 MB unsaved") << "full-disk" << "10";
        QTest::newRow("during the commit, 50 items") << "commit-fill" << "50";
        QTest::newRow("during the commit, 500 items") << "commit-fill" << "500";
        QTest::newRow("during the commit, 5000 items") << "commit-fill" << "5000";
    }

    void fullDiskLosesNothing()
    {
        QFETCH(QString, mode);
        QFETCH(QString, amount);
        const QString work = TestEnv::freshDir(mode);
        QProcess child;
        startChild(child, work, {mode, work, amount}, false);
        QVERIFY(child.waitForFinished(120000));
        const QByteArray errors = child.readAllStandardError();
        if (child.exitStatus() == QProcess::NormalExit && child.exitCode() == 77)
            QSKIP(errors.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, errors.constData());
    }

    void copyIsNeverWrittenOverTheOpenFile()
    {
        m_previous = scrivofilefixture::openAsTeacher(QStringLiteral("self"), QStringLiteral("title"));
        QVERIFY(m_previous->setPreference(QStringLiteral("work"), QStringLiteral("1")));
        const QByteArray before = scrivofilefixture::fileDigest(m_previous->fileName());
        QString error;
        QVERIFY(!m_previous->saveCopyAs(m_previous->fileName(), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(scrivofilefixture::fileDigest(m_previous->fileName()), before);
        QVERIFY(m_previous->save());
    }

    // A write that fails halfway through a transaction in a way that makes
    // SQLite throw the whole transaction away (a full disk no longer does, see
    // fullDiskWhileWorkingLosesNothing; an interrupted write still does): that
    // loss is reported, the document begins anew, and nothing reaches the file
    // outside a save meanwhile.
    void transactionThrownAwayBySqliteIsReportedAndBegunAnew()
    {
        m_previous = scrivofilefixture::openAsTeacher(QStringLiteral("midway"), QStringLiteral("title"));
        ScrivoFile *doc = m_previous.get();
        for (int i = 0; i < 300; ++i)
            QVERIFY(doc->setPreference(QStringLiteral("p%1").arg(i), QString(3000, QLatin1Char('y'))));
        QVERIFY(doc->save());
        QVERIFY(doc->setPreference(QStringLiteral("unsaved"), QStringLiteral("1")));
        {
            // The old content of so many pages stays in memory until the save:
            // a disk that takes nothing more does not stop the work.
            zt::test::FileSizeLimit limit(20000);
            QVERIFY(documentExec(QStringLiteral("update preferences set val = 'z'")));
        }
        {
            DocumentInterrupt interrupt(doc->connection());
            QVERIFY(!documentExec(QStringLiteral("update preferences set val = 'x'")));
        }
        // Outside any transaction this would commit by itself; it is turned back.
        QVERIFY(!documentExec(QStringLiteral("insert into preferences(key, val) values('stray', '1')")));
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        // The next write of the document notices and begins anew.
        doc->setPreference(QStringLiteral("first"), QStringLiteral("1"));
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(answerer.texts().value(0).contains(QStringLiteral("ztraceny")));
        QVERIFY(doc->preference(QStringLiteral("unsaved")).isEmpty());
        QCOMPARE(doc->pageCount(), 1);
        QCOMPARE(doc->unsavedChangeState(), 0);
        QVERIFY(doc->setPreference(QStringLiteral("next"), QStringLiteral("1")));

        // A failing write of the document itself is noticed at once.
        {
            DocumentInterrupt interrupt(doc->connection());
            QSqlQuery q(doc->connection());
            QVERIFY(!zt::execDocumentWrite(q, QStringLiteral("update preferences set val = 'w'")));
        }
        QCOMPARE(answerer.answered(), 2);
        QVERIFY(answerer.texts().value(1).contains(QStringLiteral("ztraceny")));
        QVERIFY(doc->preference(QStringLiteral("next")).isEmpty());
        QVERIFY(doc->setPreference(QStringLiteral("last"), QStringLiteral("1")));
        QVERIFY(doc->save());
        QCOMPARE(answerer.answered(), 2);
        OtherConnection other(doc->fileName());
        QCOMPARE(other.value(QStringLiteral("select group_concat(key) from preferences where key not like 'p%'"))
                     .toString(),
                 QStringLiteral("last"));
        QCOMPARE(other.value(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    }

    // A layout with a column the program does not know of, which no insert fills.
    void failedWritesAreShownOnceAndNamedByTheSave()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("strict")) + QStringLiteral("/title.zt");
        {
            ScrivoFile created(path, zt::DocumentRecord());
        }
        {
            OtherConnection other(path);
            QVERIFY(other.exec(QStringLiteral("alter table items rename to old_items")));
            QString items = layoutexpect::masterValue(other.db(), QStringLiteral("old_items"), QStringLiteral("sql"));
            items.replace(QStringLiteral("\"old_items\""), QStringLiteral("items"));
            items.insert(items.lastIndexOf(QLatin1Char(')')), QStringLiteral(", extra TEXT NOT NULL"));
            QVERIFY2(other.exec(items), qPrintable(items));
            QVERIFY(other.exec(QStringLiteral("drop table old_items")));
        }
        std::unique_ptr<ScrivoFile> doc(ScrivoFile::openFile(path, false));
        QVERIFY(doc);
        zt::FileItem item;
        item.type = QStringLiteral("rect");
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        answerer.setRepeat(true);
        QVERIFY(doc->insertItem(item, doc->actPageId()) <= 0);
        QVERIFY(doc->insertItem(item, doc->actPageId()) <= 0);
        QCOMPARE(answerer.answered(), 1);
        QVERIFY2(answerer.texts().value(0).contains(QStringLiteral("NOT NULL constraint failed: items.extra")),
                 qPrintable(answerer.texts().value(0)));
        QVERIFY(doc->setPreference(QStringLiteral("kept"), QStringLiteral("1")));
        QVERIFY(doc->save());
        QCOMPARE(answerer.answered(), 2);
        QVERIFY2(answerer.texts().value(1).contains(QStringLiteral("vložení (položka) × 2")),
                 qPrintable(answerer.texts().value(1)));
        // Told once: the next save has nothing to name.
        QVERIFY(doc->save());
        QCOMPARE(answerer.answered(), 2);
        OtherConnection other(path);
        QCOMPARE(other.value(QStringLiteral("select count(*) from items")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select val from preferences where key = 'kept'")).toString(),
                 QStringLiteral("1"));
    }

    // Permissions bite only an unprivileged user, so this runs as one.
    void unreadableFileIsNamedSo()
    {
        const QString work = unprivilegedWorkDir();
        QVERIFY(!work.isEmpty());
        QProcess child;
        startChild(child, work, {QStringLiteral("unreadable"), work}, true);
        QVERIFY(child.waitForFinished(60000));
        const QByteArray errors = child.readAllStandardError();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, errors.constData());
        QDir(work).removeRecursively();
    }

    void readOnlyFolderKeepsTheDocumentWhole()
    {
        const QString work = unprivilegedWorkDir(QStringLiteral("/cases/ro"));
        QVERIFY(!work.isEmpty());
        const QString folder = work + QStringLiteral("/cases/ro");
        QProcess child;
        startChild(child, work, {QStringLiteral("readonly-folder"), folder}, true);
        QVERIFY(child.waitForFinished(60000));
        const QByteArray errors = child.readAllStandardError();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, errors.constData());
        {
            OtherConnection other(folder + QStringLiteral("/title.zt"));
            QCOMPARE(other.value(QStringLiteral("select count(*) from pages")).toInt(), 2);
            QCOMPARE(other.value(QStringLiteral("select group_concat(key) from (select key from preferences "
                                                "order by key)")).toString(),
                     QStringLiteral("more,work"));
        }
        QDir(work).removeRecursively();
    }

    void newDocumentIsBuiltAsideAndRenamedIntoPlace()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("aside"));
        const QString path = dir + QStringLiteral("/title.zt");
        {
            ScrivoFile doc(path, zt::DocumentRecord());
            QVERIFY(doc.isOpen());
            QCOMPARE(documentsafetyListing(dir), QStringList{QStringLiteral("title.zt")});
            QVERIFY(doc.setPreference(QStringLiteral("old"), QStringLiteral("1")));
            QVERIFY(doc.save());
        }
        // A new document that cannot be completed leaves the file of that name.
        const QByteArray before = scrivofilefixture::fileDigest(path);
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            answerer.setRepeat(true);
            zt::test::FileSizeLimit limit(2048);
            ScrivoFile doc(path, zt::DocumentRecord());
            QVERIFY(!doc.isOpen());
            QVERIFY(answerer.answered() >= 1);
        }
        QCOMPARE(scrivofilefixture::fileDigest(path), before);
        QCOMPARE(documentsafetyListing(dir), QStringList{QStringLiteral("title.zt")});

        // Killed while making documents: whatever carries a document's name is whole.
        const QString killed = TestEnv::freshDir(QStringLiteral("aside-killed"));
        for (int trial = 0; trial < 5; ++trial) {
            QProcess child;
            startChild(child, TestEnv::freshDir(QStringLiteral("aside-child")), {QStringLiteral("new-documents"), killed},
                       false);
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForReadyRead(30000));
            QTest::qWait(QRandomGenerator::global()->bounded(5, 120));
            child.kill();
            child.waitForFinished();
        }
        const QStringList made = QDir(killed).entryList({QStringLiteral("*.zt")}, QDir::Files);
        QVERIFY(!made.isEmpty());
        for (const QString &name : made) {
            const QString file = killed + QLatin1Char('/') + name;
            OtherConnection other(file, QStringLiteral("made"));
            QCOMPARE(other.value(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
            QCOMPARE(other.value(QStringLiteral("select count(*) from pages")).toInt(), 1);
            QCOMPARE(other.value(QStringLiteral("select count(*) from categories")).toInt(), 6);
        }
    }

    // Killed at random moments while saving: every save that was reported done is
    // in the file, and the file is whole.
    void savesThatReturnedSurviveAKill()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("kill")) + QStringLiteral("/title.zt");
        int lastSeen = 0;
        for (int trial = 0; trial < 20; ++trial) {
            QProcess child;
            startChild(child, TestEnv::freshDir(QStringLiteral("kill-child")), {QStringLiteral("save-loop"), path},
                       false);
            QVERIFY(child.waitForStarted());
            QVERIFY2(child.waitForReadyRead(30000), child.readAllStandardError().constData());
            QTest::qWait(QRandomGenerator::global()->bounded(0, 250));
            child.kill();
            QVERIFY(child.waitForFinished());
            const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
            int reported = lastSeen;
            for (const QByteArray &line : lines)
                if (!line.trimmed().isEmpty())
                    reported = qMax(reported, line.trimmed().toInt());
            QVERIFY2(reported > lastSeen || trial > 0, child.readAllStandardError().constData());

            OtherConnection other(path, QStringLiteral("after-kill"));
            QCOMPARE(other.value(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
            const int stored = other.value(QStringLiteral("select val from preferences where key = 'n'")).toInt();
            // A save may have completed just before the kill without being reported.
            QVERIFY2(stored == reported || stored == reported + 1,
                     qPrintable(QStringLiteral("stored %1, reported %2").arg(stored).arg(reported)));
            QCOMPARE(other.value(QStringLiteral("select count(*) from pages")).toInt(), 1 + stored);
            lastSeen = stored;
        }
    }
};

int main(int argc, char **argv)
{
    zt::test::TestEnv::prepareBeforeApp();
    QApplication app(argc, argv);
    zt::test::TestEnv::prepareAfterApp();
    const QStringList args = app.arguments();
    if (args.value(1) == QStringLiteral("--child"))
        return runChild(args.mid(2));
    TestDocumentSafety tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_documentsafety.moc"
