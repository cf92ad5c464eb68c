/*
 * Keeps a test run inside one private folder tree and gives tests tools for dialogs, failing
 * writes and clock-dependent results. The paths hang off testenvWorkDir(), which settles on one
 * folder at its first call and returns it from then on. prepareBeforeApp() must run before the
 * QApplication exists, because the environment and settings paths it sets are read afterwards.
 * ModalAnswerer polls from the event loop, which also runs inside a modal dialog, and passes the
 * dialog to callbacks such as those from clickButton().
 */
#include "testenv.h"

#include "config/programpaths.h"
#include "config/resourceinit.h"
#include "platform/rasterwindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QDateTime>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>

namespace zt::test {

namespace {
// The result is kept in a static, so mkdtemp runs at most once and all paths agree. If mkdtemp
// fails, the plain temporary folder is used.
QString testenvWorkDir()
{
    static QString dir;
    if (dir.isEmpty()) {
        QByteArray fromRunner = qgetenv("ZT_TEST_WORK_DIR");
        if (!fromRunner.isEmpty()) {
            dir = QString::fromLocal8Bit(fromRunner);
        } else {
            // Started by hand: make a folder of our own.
            QString tmpl = QDir::tempPath() + QStringLiteral("/zt-test-XXXXXX");
            // mkdtemp replaces the six X in the buffer itself, so it needs this writable byte
            // copy; made points into it and is decoded while t still lives.
            QByteArray t = QFile::encodeName(tmpl);
            char *made = mkdtemp(t.data());
            dir = made ? QFile::decodeName(made) : QDir::tempPath();
        }
    }
    return dir;
}
} // namespace

QString TestEnv::root() { return testenvWorkDir() + QStringLiteral("/root"); }
QString TestEnv::programDir() { return root() + QStringLiteral("/zt3"); }
QString TestEnv::home() { return testenvWorkDir() + QStringLiteral("/home"); }
QString TestEnv::iniPath() { return root() + QStringLiteral("/zt.ini"); }

QString TestEnv::freshDir(const QString &name)
{
    QString path = testenvWorkDir() + QStringLiteral("/cases/") + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

void TestEnv::writeIni(const QByteArray &text)
{
    QFile f(iniPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(iniPath()));
    f.write(text);
    f.close();
    // A time that never repeats within the run, a second apart from the last.
    static QDateTime stamp = QDateTime::currentDateTime().addSecs(-100000);
    // The first write is dated 99999 seconds before the starting time, the second 99998. The time
    // is set after close(), since flushing the text would date the file anew.
    stamp = stamp.addSecs(1);
    QFile touched(iniPath());
    if (touched.open(QIODevice::ReadWrite))
        touched.setFileTime(stamp, QFileDevice::FileModificationTime);
}

void TestEnv::removeIni() { QFile::remove(iniPath()); }

void TestEnv::clearSettings()
{
    // Run this after prepareBeforeApp(): settings objects made before its setPath() calls would
    // work on the real user's files.
    QSettings s(QStringLiteral("Harbek"), QStringLiteral("Quorvane"));
    s.clear();
    s.sync();
}

QString TestEnv::dataDir()
{
    return QString::fromLocal8Bit(qgetenv("ZT_TEST_DATA_DIR"));
}

void TestEnv::prepareBeforeApp()
{
    // The program's windows, as the program makes them.
    zt::useRasterWindows();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QString work = testenvWorkDir();
    if (qEnvironmentVariableIsEmpty("ZT_TEST_WORK_DIR")) {
        qputenv("HOME", QFile::encodeName(work + QStringLiteral("/home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(work + QStringLiteral("/home/.config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(work + QStringLiteral("/home/.local/share")));
        qputenv("XDG_CACHE_HOME", QFile::encodeName(work + QStringLiteral("/home/.cache")));
    }
    // The updater service's units and sockets, which code running as root
    // writes, stay in the test's folder also when the runner did not name them.
    if (qEnvironmentVariableIsEmpty("ZT_TEST_UNIT_DIR"))
        qputenv("ZT_TEST_UNIT_DIR", QFile::encodeName(work + QStringLiteral("/systemd-units")));
    if (qEnvironmentVariableIsEmpty("ZT_TEST_RUNTIME_DIR"))
        qputenv("ZT_TEST_RUNTIME_DIR", QFile::encodeName(work + QStringLiteral("/run-machine")));
    QDir().mkpath(programDir());
    QDir().mkpath(home());
    QDir::setCurrent(programDir());
    QStandardPaths::setTestModeEnabled(true);
    QString settingsDir = work + QStringLiteral("/settings");
    QDir().mkpath(settingsDir);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir);
    // QSettings falls back to the system scope for a missing key, so that scope is moved as well
    // and the machine's own settings cannot show through.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsDir + QStringLiteral("/system"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settingsDir + QStringLiteral("/system"));
}

void TestEnv::prepareAfterApp()
{
    zt::ensureResources();
    zt::setProgramFolder(programDir());
}

ModalAnswerer::ModalAnswerer(Answer answer, int timeoutMs)
    : m_answer(std::move(answer)), m_timeoutMs(timeoutMs)
{
    m_timer = new QTimer(this);
    m_timer->setInterval(10);
    connect(m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer->start();
}

ModalAnswerer::~ModalAnswerer() = default;

// reject() ends a dialog directly, while a QMessageBox without an escape button ignores close().
static void testenvCloseModal(QWidget *modal)
{
    if (auto *d = qobject_cast<QDialog *>(modal))
        d->reject();
    else
        modal->close();
}

// Each new modal is recorded and then answered or closed; later polls that find the same one only
// add up waiting time. m_last turns null when its dialog is deleted, so a new dialog at the same
// address still counts as new.
void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (modal == m_last) {
        // Answered but still open: close it after the timeout so the test goes on.
        m_waitedMs += m_timer->interval();
        if (m_waitedMs >= m_timeoutMs) {
            ++m_leftOpen;
            m_waitedMs = 0;
            testenvCloseModal(modal);
        }
        return;
    }
    m_last = modal;
    m_waitedMs = 0;
    // Title and text are read before the answer, which may delete the dialog. Both lists grow
    // together, so one index means the same dialog in each.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_titles << box->windowTitle();
        m_texts << box->text();
    } else {
        m_titles << modal->windowTitle();
        m_texts << QString();
    }
    if (m_answer && (m_repeat || m_answered == 0)) {
        ++m_answered;
        m_answer(modal);
    } else {
        ++m_unexpected;
        testenvCloseModal(modal);
    }
}

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    // By default SIGXFSZ ends the process; ignored, the write fails with EFBIG instead. The signal
    // stays ignored after the destructor.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    m_oldSoft = old.rlim_cur;
    m_oldHard = old.rlim_max;
    rlimit lim = old;
    // Only the soft limit drops: an ordinary user could not raise a lowered hard limit again, as
    // the destructor would have to. The limit holds for the whole process.
    lim.rlim_cur = static_cast<rlim_t>(bytes);
    setrlimit(RLIMIT_FSIZE, &lim);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit old {};
    old.rlim_cur = static_cast<rlim_t>(m_oldSoft);
    old.rlim_max = static_cast<rlim_t>(m_oldHard);
    setrlimit(RLIMIT_FSIZE, &old);
}

void waitForNextMillisecond()
{
    const qint64 start = QDateTime::currentMSecsSinceEpoch();
    while (QDateTime::currentMSecsSinceEpoch() <= start)
        QThread::yieldCurrentThread();
}

// A message box without the wanted button is rejected, so the test does not wait on it. A modal
// that is not a QDialog stays open until ModalAnswerer's timeout closes it.
ModalAnswerer::Answer clickButton(int standardButton)
{
    return [standardButton](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            return;
        }
        QAbstractButton *b = box->button(QMessageBox::StandardButton(standardButton));
        if (b)
            b->click();
        else
            box->reject();
    };
}

// For /tmp/a/b.txt the dialog turns to /tmp/a and b.txt is typed; a relative path is typed whole
// and counts from the dialog's current folder.
void chooseFile(QFileDialog *dialog, const QString &path)
{
    const QFileInfo info(path);
    const bool absolute = !path.isEmpty() && info.isAbsolute();
    if (absolute)
        dialog->setDirectory(info.absolutePath());
    dialog->selectFile(path);
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(absolute ? info.fileName() : path);
    QMetaObject::invokeMethod(dialog, "accept");
}

} // namespace zt::test
