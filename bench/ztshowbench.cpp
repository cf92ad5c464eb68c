// Times what a user waits for in the real staged program on an X server with
// a window: the start until the first page is finished on screen, page turns
// from the key press until the page view stops changing, the exercise list
// from the press on "Cvičení" until it is shown and a change of its type
// filter until it is repainted, the press on the navigation panel's
// "Obrázky" until the media list is on screen, page turns to the exercise
// pages that play the uncover-picture player until it stands still, to the
// page that plays the numbers game until its first round stands, and the
// memory the process holds after opening and after 200 page turns. Prints "result" lines in the
// format of ztbench; the "floor" column carries the workload's target.
//
//   ztshowbench --program stage/zt3/zt3 --document title.zt [--reps N]
//               [--only start,turns,exercise,game,exclist,medialist,memory]
//
// Runs under an X server of its own (scripts/bench.sh starts Xvfb). The screen
// is read as the X server holds it; "finished" is the last change before the
// screen stayed the same for quietMs.

#include "gamescreen.h"
#include "programprobe.h"
#include "titlegen.h"
#include "xwindows.h"

#include <QCoreApplication>
#include <QHash>
#include <QDir>
#include <QElapsedTimer>
#include <QRect>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVector>
#include <algorithm>
#include <functional>
#include <cstdio>
#include <cstring>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

constexpr int showbenchQuietMs = 800;

double showbenchMedian(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Reads the raw screen of the X server and tells whether it changed since the
// last look; the pixels are only hashed, never converted. The screen is read
// through shared memory where the server offers it: a read through the socket
// copies the whole screen twice and keeps the server busy for 10-60 ms, which
// delayed what it saw by as much (and held up the program's own drawing).
class ScreenWatch {
public:
    // ZT_SHOWBENCH_TRACE=1 lists every change of the screen while a workload waits.
    ScreenWatch() : m_display(XOpenDisplay(nullptr)), m_traceChanges(qEnvironmentVariableIsSet("ZT_SHOWBENCH_TRACE"))
    {
        if (m_display)
            openShared();
    }
    ~ScreenWatch()
    {
        closeShared();
        if (m_display)
            XCloseDisplay(m_display);
    }
    bool isOpen() const { return m_display != nullptr; }
    bool isShared() const { return m_shared != nullptr; }

    QByteArray digest()
    {
        Window root = DefaultRootWindow(m_display);
        XImage *image = nullptr;
        if (m_shared) {
            if (!XShmGetImage(m_display, root, m_shared, 0, 0, AllPlanes))
                return QByteArray();
            image = m_shared;
        } else {
            XWindowAttributes a;
            if (!XGetWindowAttributes(m_display, root, &a))
                return QByteArray();
            image = XGetImage(m_display, root, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
            if (!image)
                return QByteArray();
        }
        if (!m_ignored.isEmpty())
            blank(image);
        const size_t size = size_t(image->bytes_per_line) * size_t(image->height);
        // Two 32-bit hashes of different seeds: a change goes unseen with a
        // chance of 2^-64, and hashing takes a fraction of what MD5 took.
        const uint hashes[2] = {uint(qHashBits(image->data, size, 0x9e3779b9u)),
                                uint(qHashBits(image->data, size, 0x7f4a7c15u))};
        const QByteArray d(reinterpret_cast<const char *>(hashes), sizeof hashes);
        if (m_traceChanges && d != m_lastDigest) {
            const QByteArray bytes = QByteArray::fromRawData(image->data, int(size));
            m_changed = changedRect(bytes, image->bytes_per_line, image->height);
            m_lastScreen = QByteArray(bytes.constData(), bytes.size());
            m_lastDigest = d;
        }
        if (image != m_shared)
            XDestroyImage(image);
        return d;
    }

    // Watches the screen from the moment `since` (ns of the clock) until it has
    // not changed for quietMs after a first change, and keepWaiting() is false.
    // The time from since to the last change in ms; -1 when nothing changed
    // within timeoutMs.
    template<typename Busy>
    double untilQuiet(const QElapsedTimer &clock, qint64 since, int timeoutMs, Busy keepWaiting,
                      int quietMs = showbenchQuietMs)
    {
        QByteArray last = m_baseline;
        qint64 lastChange = -1;
        for (;;) {
            const QByteArray now = digest();
            const qint64 t = clock.nsecsElapsed();
            if (now != last) {
                last = now;
                lastChange = t;
                if (m_traceChanges)
                    std::fprintf(stderr, "    screen changed at %.1f ms (bytes %d-%d of rows %d-%d)\n",
                                 double(t - since) / 1e6, m_changed.left(), m_changed.right(), m_changed.top(),
                                 m_changed.bottom());
            }
            if (lastChange >= 0 && (t - lastChange) / 1000000 >= quietMs && !keepWaiting())
                break;
            if ((t - since) / 1000000 > timeoutMs)
                break;
            QThread::usleep(2000);
        }
        m_baseline = last;
        return lastChange < 0 ? -1 : double(lastChange - since) / 1e6;
    }
    void takeBaseline() { m_baseline = digest(); }
    // A part of the screen left out of every look (a blinking text cursor
    // would never let the screen be quiet); an empty one: none.
    void ignore(const QRect &screenRect) { m_ignored = screenRect; }

private:
    void blank(XImage *image) const
    {
        const int bytes = image->bits_per_pixel / 8;
        const QRect r = m_ignored & QRect(0, 0, image->width, image->height);
        if (bytes < 1 || r.isEmpty())
            return;
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memset(image->data + qsizetype(y) * image->bytes_per_line + qsizetype(r.left()) * bytes, 0,
                        size_t(r.width()) * size_t(bytes));
    }

    static int sharedAttachError(Display *, XErrorEvent *)
    {
        s_sharedAttachFailed = true;
        return 0;
    }

    // An image of the whole screen in a shared memory segment; none when the
    // server has no MIT-SHM or cannot attach the segment.
    void openShared()
    {
        if (!XShmQueryExtension(m_display))
            return;
        const int screen = DefaultScreen(m_display);
        m_shared = XShmCreateImage(m_display, DefaultVisual(m_display, screen),
                                   unsigned(DefaultDepth(m_display, screen)), ZPixmap, nullptr, &m_segment,
                                   unsigned(DisplayWidth(m_display, screen)), unsigned(DisplayHeight(m_display, screen)));
        if (!m_shared)
            return;
        m_segment.shmid = shmget(IPC_PRIVATE, size_t(m_shared->bytes_per_line) * size_t(m_shared->height),
                                 IPC_CREAT | 0600);
        void *address = m_segment.shmid < 0 ? reinterpret_cast<void *>(-1) : shmat(m_segment.shmid, nullptr, 0);
        if (address == reinterpret_cast<void *>(-1)) {
            if (m_segment.shmid >= 0)
                shmctl(m_segment.shmid, IPC_RMID, nullptr);
            XDestroyImage(m_shared);
            m_shared = nullptr;
            return;
        }
        m_segment.shmaddr = m_shared->data = static_cast<char *>(address);
        m_segment.readOnly = False;
        s_sharedAttachFailed = false;
        XErrorHandler previous = XSetErrorHandler(sharedAttachError);
        const bool attached = XShmAttach(m_display, &m_segment);
        XSync(m_display, False);
        XSetErrorHandler(previous);
        // The segment goes when both sides have detached.
        shmctl(m_segment.shmid, IPC_RMID, nullptr);
        if (!attached || s_sharedAttachFailed) {
            shmdt(m_segment.shmaddr);
            m_shared->data = nullptr;
            XDestroyImage(m_shared);
            m_shared = nullptr;
        }
    }
    void closeShared()
    {
        if (!m_shared)
            return;
        XShmDetach(m_display, &m_segment);
        XSync(m_display, False);
        shmdt(m_segment.shmaddr);
        m_shared->data = nullptr;
        XDestroyImage(m_shared);
        m_shared = nullptr;
    }

    // Where the screen differs from the one read before, in bytes of a row and
    // rows (for the trace: which part of the window changed last).
    QRect changedRect(const QByteArray &bytes, int stride, int rows) const
    {
        if (m_lastScreen.size() != bytes.size())
            return QRect(0, 0, stride, rows);
        int top = rows, bottom = -1, left = stride, right = -1;
        for (int y = 0; y < rows; ++y) {
            const char *a = bytes.constData() + qsizetype(y) * stride;
            const char *b = m_lastScreen.constData() + qsizetype(y) * stride;
            if (std::memcmp(a, b, size_t(stride)) == 0)
                continue;
            top = qMin(top, y);
            bottom = y;
            int x = 0;
            while (a[x] == b[x])
                ++x;
            int z = stride - 1;
            while (a[z] == b[z])
                --z;
            left = qMin(left, x);
            right = qMax(right, z);
        }
        return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }

    static bool s_sharedAttachFailed;
    Display *m_display;
    XImage *m_shared = nullptr;
    XShmSegmentInfo m_segment {};
    bool m_traceChanges;
    QByteArray m_lastScreen;
    QByteArray m_lastDigest;
    QRect m_changed;
    QByteArray m_baseline;
    QRect m_ignored;
};

bool ScreenWatch::s_sharedAttachFailed = false;

struct ShowOptions {
    QString program;
    QString title;
    int reps = 5;
    QStringList only;
};

// GStreamer's plug-in list, kept between runs beside the generated titles.
QString showbenchGstRegistry()
{
    QString cache = qEnvironmentVariable("ZT_BENCH_CACHE");
    if (cache.isEmpty())
        cache = QDir::homePath() + QStringLiteral("/.cache/quorvane-bench");
    QDir().mkpath(cache);
    return cache + QStringLiteral("/gstreamer-registry.bin");
}

// The memory of a process from /proc in MB: the peak (VmHWM) and now (VmRSS).
void showbenchMemory(qint64 pid, double *peak, double *now)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    *peak = *now = 0;
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 2 && parts.at(0) == "VmHWM:")
            *peak = parts.at(1).toDouble() / 1024;
        else if (parts.size() >= 2 && parts.at(0) == "VmRSS:")
            *now = parts.at(1).toDouble() / 1024;
    }
}

// The resident memory of a process per mapping from /proc/PID/smaps, in kB:
// "[heap]", "[anon]" for anonymous mappings, else the mapped file's path.
QHash<QString, qint64> showbenchResidentByMapping(qint64 pid)
{
    QHash<QString, qint64> kb;
    QFile f(QStringLiteral("/proc/%1/smaps").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return kb;
    QString mapping;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("Rss:")) {
            kb[mapping] += line.mid(4).trimmed().split(' ').value(0).toLongLong();
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [name]".
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() >= 5 && parts.at(0).contains('-') && !parts.at(0).endsWith(':'))
            mapping = parts.size() > 5 ? QString::fromLocal8Bit(line.mid(line.indexOf(parts.at(5)))).trimmed()
                                       : QStringLiteral("[anon]");
    }
    return kb;
}

// Under ZT_SHOWBENCH_TRACE: the mappings that hold the most after the turns,
// with what they held after opening (MB).
void showbenchTraceMappings(const QHash<QString, qint64> &open, const QHash<QString, qint64> &turns)
{
    QList<QString> names = turns.keys();
    std::sort(names.begin(), names.end(),
              [&](const QString &a, const QString &b) { return turns.value(a) > turns.value(b); });
    std::fprintf(stderr, "  resident memory by mapping (MB, after opening -> after the turns):\n");
    for (int i = 0; i < names.size() && i < 12; ++i) {
        const QString &name = names.at(i);
        std::fprintf(stderr, "    %7.1f -> %7.1f  %s\n", open.value(name) / 1024.0, turns.value(name) / 1024.0,
                     qPrintable(name));
    }
}

// One running program with a throw-away home folder and its state file.
class ShownProgram {
public:
    // withCommands: the program also reads a command file (for "locate" and
    // for its state on demand, which tells where the panel's buttons are).
    ShownProgram(const ShowOptions &options, int startOrd, bool withCommands = false)
        : m_options(options), m_startOrd(startOrd), m_withCommands(withCommands)
    {
    }
    ~ShownProgram() { stop(); }

    // Starts the program on the page; the time until its first page was
    // finished on screen (ms), -1 when it did not come.
    double start(ScreenWatch &screen, const QElapsedTimer &clock)
    {
        const QString home = m_home.path() + QStringLiteral("/home");
        QDir().mkpath(home + QStringLiteral("/.config/Harbek"));
        {
            // The program runs as root here; its warning for administrators is
            // not what is timed.
            QSettings user(home + QStringLiteral("/.config/Harbek/Quorvane.conf"), QSettings::IniFormat);
            user.setValue(QStringLiteral("suppressWarningWinAdmin"), 1);
        }
        m_probe = m_home.path() + QStringLiteral("/state.txt");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZT_STATE_PROBE"), m_probe);
        // A teacher who starts the program with a document from the desktop
        // is signed in already: the account chooser is not what is timed. The
        // first start's repair of shortcuts and the machine-wide store of an
        // administrator go to this run's own folders.
        env.insert(QStringLiteral("ZT_TEST_NO_ACCOUNT_CHOOSER"), QStringLiteral("1"));
        env.insert(QStringLiteral("ZT_PROFILES_DIR"), m_home.path() + QStringLiteral("/profiles"));
        env.insert(QStringLiteral("ALLUSERSPROFILE"), m_home.path() + QStringLiteral("/allusers"));
        if (m_withCommands) {
            m_commands = m_home.path() + QStringLiteral("/commands.txt");
            QFile(m_commands).open(QIODevice::WriteOnly);
            env.insert(QStringLiteral("ZT_TEST_COMMANDS"), m_commands);
        }
        // Every run gets a new home, but a teacher's profile keeps GStreamer's
        // list of plug-ins (made once, by the first program on the machine
        // that plays media): without it the first web page that asks for
        // media waited about half a second for GStreamer to scan every plug-in.
        env.insert(QStringLiteral("GST_REGISTRY"), showbenchGstRegistry());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setWorkingDirectory(QFileInfo(m_options.program).absolutePath());
        screen.takeBaseline();
        const qint64 t0 = clock.nsecsElapsed();
        m_process.start(m_options.program, {QStringLiteral("-d"), m_options.title, QStringLiteral("-p"),
                                            QString::number(m_startOrd)});
        if (!m_process.waitForStarted(10000))
            return -1;
        // No window manager: the maximised window is given the screen as soon
        // as it asks for it, as a window manager does when it maps the window,
        // so that the first page is timed (and its memory read) at the size a
        // teacher sees it. Given it only once the screen is quiet, the small
        // window's page was timed instead and the resize fell into the first
        // page turn.
        bool fitted = false;
        QElapsedTimer waiting;
        waiting.start();
        while (!fitted && waiting.elapsed() < 20000 && m_process.state() != QProcess::NotRunning) {
            const QList<unsigned long> windows = m_x.findWindows(QStringLiteral("Quorvane"));
            if (!windows.isEmpty()) {
                m_window = windows.first();
                fitted = m_x.fitToScreenAsAsked(m_window);
            }
            if (!fitted)
                QThread::usleep(2000);
        }
        if (!fitted)
            return -1;
        const double ms = screen.untilQuiet(clock, t0, 60000, [&] {
            const QMap<QString, QString> state = zt::xtest::readProbe(m_probe);
            return state.value(QStringLiteral("startDone")) != QLatin1String("1")
                   || !state.contains(QStringLiteral("pageItems"));
        });
        if (!m_window || zt::xtest::readProbe(m_probe).value(QStringLiteral("pageOrd")).toInt() != m_startOrd)
            return -1;
        return ms;
    }

    // Presses the key; the time until the page view stopped changing and
    // busy() is false (ms), -1 when the shown page is not the expected one or
    // busy() still holds.
    double turn(ScreenWatch &screen, const QElapsedTimer &clock, unsigned long keysym, int expectedOrd,
                const std::function<bool()> &busy = nullptr)
    {
        const qint64 t0 = clock.nsecsElapsed();
        m_keys.press(m_window, keysym);
        const double ms = screen.untilQuiet(clock, t0, 30000, [&] {
            return zt::xtest::readProbe(m_probe).value(QStringLiteral("pageOrd")).toInt() != expectedOrd
                   || (busy && busy());
        });
        if (zt::xtest::readProbe(m_probe).value(QStringLiteral("pageOrd")).toInt() != expectedOrd || (busy && busy()))
            return -1;
        return ms;
    }

    // Whether a shown page plays the numbers game in its first round (asked
    // through the command file).
    bool gameRoundShown()
    {
        if (m_commands.isEmpty())
            return false;
        const zt::xtest::NumbersRound round = zt::xtest::readNumbersRound(m_commands, 0);
        return round.valid && round.round == 1 && round.cards.size() == 4;
    }

    // Where the window (or the list panel in front) shows the widget of that
    // object name on the screen; empty when it did not say within 10 s.
    QRect locate(const QString &name)
    {
        return m_commands.isEmpty() ? QRect() : zt::xtest::locateOnScreen(m_commands, name, 10000);
    }

    // A click (press at the clock's start) or wheel steps at the point; the
    // time until the screen stopped changing and keepWaiting() is false (ms),
    // -1 when nothing changed.
    template<typename Busy>
    double pointerAt(ScreenWatch &screen, const QElapsedTimer &clock, const QPoint &at, unsigned int button,
                     Busy keepWaiting)
    {
        if (!m_x.movePointer(at.x(), at.y()))
            return -1;
        screen.takeBaseline();
        const qint64 t0 = clock.nsecsElapsed();
        if (!m_x.pressButton(true, button) || !m_x.pressButton(false, button))
            return -1;
        return screen.untilQuiet(clock, t0, 30000, keepWaiting);
    }

    zt::xtest::XClient &x() { return m_x; }

    // Clicks the navigation panel's button (by its name in the window's
    // state); the time from the release, which makes the click, until the
    // window it opens (by its title) is there and painted (ms), -1 when the
    // button was not there or the window did not come. The window's search
    // field takes the keyboard and its caret blinks every 500 ms: painted is
    // the last change before the screen stayed the same for 300 ms.
    double pressPanelButton(ScreenWatch &screen, const QElapsedTimer &clock, const QString &name,
                            const QString &windowTitle)
    {
        if (m_commands.isEmpty())
            return -1;
        // The window writes its state once it has run the command.
        zt::xtest::appendCommand(m_commands, "invoke slot_unsavedChangeChanged");
        const QMap<QString, QString> state =
            zt::xtest::waitForProbe(m_probe, QStringLiteral("commandsRun"), QString::number(++m_commandsSent));
        const QRect button = zt::xtest::navigationButtons(state).value(name);
        if (button.isEmpty() || !m_x.movePointer(button.center().x(), button.center().y()))
            return -1;
        // The hover and the pressed look drawn first; the click comes with
        // the release, and the window it opens is painted in the same pass
        // as the released button.
        screen.takeBaseline();
        screen.untilQuiet(clock, clock.nsecsElapsed(), 1500, [] { return false; });
        if (!m_x.pressButton(true))
            return -1;
        screen.untilQuiet(clock, clock.nsecsElapsed(), 1500, [] { return false; });
        screen.takeBaseline();
        const qint64 t0 = clock.nsecsElapsed();
        if (!m_x.pressButton(false))
            return -1;
        // The button is drawn released at once; the window is mapped before
        // it is painted, and its paints are the changes after that.
        QElapsedTimer waited;
        waited.start();
        while (m_x.findWindows(windowTitle).isEmpty()) {
            if (waited.elapsed() > 30000)
                return -1;
            QThread::usleep(2000);
        }
        screen.takeBaseline();
        return screen.untilQuiet(clock, t0, 30000, [] { return false; }, 300);
    }

    qint64 pid() const { return m_process.processId(); }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        if (m_window)
            m_x.requestClose(m_window);
        if (!m_process.waitForFinished(20000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    const ShowOptions &m_options;
    int m_startOrd;
    bool m_withCommands = false;
    int m_commandsSent = 0;
    QTemporaryDir m_home;
    QString m_probe;
    QString m_commands;
    QProcess m_process;
    zt::xtest::XClient m_x;
    zt::xtest::Keyboard m_keys;
    unsigned long m_window = 0;
};

int showbenchPageCount(const QString &title)
{
    // The generator writes "Velký titul (N stran)"; the count is read from the
    // folder name the script gives ("title-N"), else from the file itself.
    const QString folder = QFileInfo(title).absoluteDir().dirName();
    if (folder.startsWith(QLatin1String("title-")))
        return folder.mid(6).toInt();
    int count = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("showbench-pages"));
        db.setDatabaseName(title);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT COUNT(*) FROM pages")) && query.next())
                count = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("showbench-pages"));
    return count;
}

void showbenchResult(const QString &id, const QString &label, int pages, const QVector<double> &values,
                     const QString &target, const QString &unit = QStringLiteral("ms"))
{
    std::printf("result\t%s\t%s\t%d\t%.2f\t%s\t%s\n", qPrintable(id), qPrintable(label), pages,
                showbenchMedian(values), qPrintable(target), qPrintable(unit));
    std::fflush(stdout);
}

bool showbenchWanted(const ShowOptions &o, const QString &id)
{
    return o.only.isEmpty() || o.only.contains(id);
}

// The session's first turn to the page `to` from the page before, in `count`
// programs started afresh, one turn each (ms): a first turn happens once per
// program, so its median needs a program per run. busy(program) holds the
// figure until the page reports what it must show. Stops at the first
// program that does not show its page.
QVector<double> showbenchFirstTurns(const ShowOptions &options, ScreenWatch &screen, const QElapsedTimer &clock,
                                    int to, int count, bool withCommands, const char *what,
                                    const std::function<bool(ShownProgram &)> &busy = nullptr)
{
    QVector<double> turns;
    for (int rep = 0; rep < count; ++rep) {
        ShownProgram program(options, to - 1, withCommands);
        if (program.start(screen, clock) < 0) {
            std::fprintf(stderr, "  %s: the first page did not show\n", what);
            break;
        }
        const double ms = program.turn(screen, clock, XK_Next, to,
                                       busy ? std::function<bool()>([&] { return busy(program); }) : nullptr);
        if (ms < 0) {
            std::fprintf(stderr, "  %s: page %d did not show\n", what, to);
            break;
        }
        std::fprintf(stderr, "  %s: first turn to page %d in a new program: %.1f ms\n", what, to, ms);
        turns << ms;
    }
    return turns;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    ShowOptions options;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString &a = args.at(i);
        const QString &v = args.at(i + 1);
        if (a == QLatin1String("--program"))
            options.program = QFileInfo(v).absoluteFilePath();
        else if (a == QLatin1String("--document"))
            options.title = QFileInfo(v).absoluteFilePath();
        else if (a == QLatin1String("--reps"))
            options.reps = std::max(1, v.toInt());
        else if (a == QLatin1String("--only"))
            options.only = v.split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    if (options.program.isEmpty() || options.title.isEmpty() || !QFileInfo::exists(options.title)) {
        std::fprintf(stderr, "usage: ztshowbench --program zt3 --document title.zt [--reps N] [--only ids]\n");
        return 2;
    }
    ScreenWatch screen;
    if (!screen.isOpen()) {
        std::fprintf(stderr, "ztshowbench: no X display\n");
        return 2;
    }
    if (!screen.isShared())
        std::fprintf(stderr, "ztshowbench: the X server shares no memory; each look at the screen goes through\n"
                             "  the socket and the figures carry its delay (tens of ms)\n");
    QElapsedTimer clock;
    clock.start();
    const int pages = showbenchPageCount(options.title);
    bool ok = true;

    if (showbenchWanted(options, QStringLiteral("start"))) {
        QVector<double> starts;
        for (int rep = -1; rep < options.reps; ++rep) {
            ShownProgram program(options, 1);
            const double ms = program.start(screen, clock);
            if (ms < 0) {
                std::fprintf(stderr, "  start rep %d: the first page did not show\n", rep);
                ok = false;
                break;
            }
            std::fprintf(stderr, "  start rep %d: %.1f ms\n", rep, ms);
            if (rep >= 0)
                starts << ms;
        }
        if (!starts.isEmpty())
            showbenchResult(QStringLiteral("show-start"), QStringLiteral("start to first page finished"), pages,
                            starts, QStringLiteral("500"));
    }

    // Page turns by the page key: to a text page (90 texts among shapes), to
    // the page after it, and to pages of 300 shapes and pictures. A cycle of
    // ten pages holds one text page; every cycle starts on the page before it.
    if (showbenchWanted(options, QStringLiteral("turns")) && pages >= ztbench::kFirstTextPageOrd + 8) {
        // The first text page of a session also starts WebKit, right after
        // the start: it is reported on its own line, and the median of the
        // text turns is that of the turns after it.
        QVector<double> toShapes, toTexts, afterTexts, firstTexts;
        const int cycles = std::max(1, std::min(options.reps, (pages - ztbench::kFirstTextPageOrd - 7) / 10 + 1));
        ShownProgram program(options, ztbench::kFirstTextPageOrd - 1 > 0 ? ztbench::kFirstTextPageOrd - 1 : 1);
        int ord = std::max(1, ztbench::kFirstTextPageOrd - 1);
        if (program.start(screen, clock) < 0) {
            std::fprintf(stderr, "  turns: the first page did not show\n");
            ok = false;
        } else {
            for (int c = 0; c < cycles && ok; ++c) {
                // From ord to the next text page, then six shape pages on.
                for (int step = 0; step < 8 && ok; ++step) {
                    const bool toText = ztbench::isTextPage(ord + 1);
                    const bool afterText = ztbench::isTextPage(ord);
                    const double ms = program.turn(screen, clock, XK_Next, ord + 1);
                    if (ms < 0) {
                        std::fprintf(stderr, "  turns: page %d did not show\n", ord + 1);
                        ok = false;
                        break;
                    }
                    ++ord;
                    std::fprintf(stderr, "  turn to page %d%s: %.1f ms\n", ord,
                                 toText ? " (texts)" : afterText ? " (after texts)" : "", ms);
                    if (toText && firstTexts.isEmpty())
                        firstTexts << ms;
                    else
                        (toText ? toTexts : afterText ? afterTexts : toShapes) << ms;
                }
                // On to the page before the next text page.
                while (ok && !ztbench::isTextPage(ord + 1) && ord + 1 <= pages && c + 1 < cycles) {
                    if (program.turn(screen, clock, XK_Next, ord + 1) < 0)
                        ok = false;
                    ++ord;
                }
            }
        }
        program.stop();
        if (ok && !firstTexts.isEmpty())
            firstTexts += showbenchFirstTurns(options, screen, clock, ztbench::kFirstTextPageOrd, options.reps - 1,
                                              false, "turns");
        if (!toShapes.isEmpty())
            showbenchResult(QStringLiteral("show-turn-shapes"),
                            QStringLiteral("page turn to 300 shapes and pictures"), pages, toShapes,
                            QStringLiteral("58"));
        if (!toTexts.isEmpty())
            showbenchResult(QStringLiteral("show-turn-texts"), QStringLiteral("page turn to 90 texts"), pages,
                            toTexts, QStringLiteral("150"));
        if (!firstTexts.isEmpty())
            showbenchResult(QStringLiteral("show-turn-first-texts"),
                            QStringLiteral("first turn to texts (WebKit starts)"), pages, firstTexts,
                            QStringLiteral("200"));
        if (!afterTexts.isEmpty())
            showbenchResult(QStringLiteral("show-turn-after-texts"), QStringLiteral("page turn after a text page"),
                            pages, afterTexts, QStringLiteral("58"));
    }

    // Page turns to the pages that play the uncover-picture exercise over the
    // whole page (its player laid out from the sample and its pictures
    // painted), by the page key from the page before, until the screen is
    // still. The session's first such page also starts the page engine and the
    // local server: it is reported on its own line.
    if (showbenchWanted(options, QStringLiteral("exercise"))) {
        QList<int> exercisePages;
        for (int ord = 2; ord <= pages; ++ord)
            if (ztbench::isUncoverExercisePageOrd(ord))
                exercisePages << ord;
        QVector<double> firstExercise, laterExercises;
        if (!exercisePages.isEmpty()) {
            int ord = exercisePages.first() - 1;
            ShownProgram program(options, ord);
            if (program.start(screen, clock) < 0) {
                std::fprintf(stderr, "  exercise: the first page did not show\n");
                ok = false;
            }
            for (int i = 0; ok && i < exercisePages.size() && i <= options.reps; ++i) {
                const int target = exercisePages.at(i);
                while (ok && ord + 1 < target) {
                    if (program.turn(screen, clock, XK_Next, ord + 1) < 0) {
                        std::fprintf(stderr, "  exercise: page %d did not show\n", ord + 1);
                        ok = false;
                    }
                    ++ord;
                }
                if (!ok)
                    break;
                const double ms = program.turn(screen, clock, XK_Next, target);
                if (ms < 0) {
                    std::fprintf(stderr, "  exercise: page %d did not show\n", target);
                    ok = false;
                    break;
                }
                ord = target;
                std::fprintf(stderr, "  turn to the exercise page %d: %.1f ms\n", target, ms);
                (i == 0 ? firstExercise : laterExercises) << ms;
            }
            program.stop();
            if (ok && !firstExercise.isEmpty())
                firstExercise += showbenchFirstTurns(options, screen, clock, exercisePages.first(), options.reps - 1,
                                                     false, "exercise");
        }
        if (!laterExercises.isEmpty())
            showbenchResult(QStringLiteral("show-turn-exercise"), QStringLiteral("page turn to an exercise player"),
                            pages, laterExercises, QStringLiteral("120"));
        if (!firstExercise.isEmpty())
            showbenchResult(QStringLiteral("show-turn-first-exercise"),
                            QStringLiteral("first turn to an exercise player"), pages, firstExercise,
                            QStringLiteral("300"));
    }

    // Page turns to the page that plays the numbers game over its shapes (the
    // game page loaded through the local server, its header and first round
    // laid out), by the page key from the shape page before, until the screen
    // is still and the page reports its first round. The session's first turn
    // also starts the page engine and the local server and is reported on its
    // own line; every later one comes back from the page before.
    if (showbenchWanted(options, QStringLiteral("game"))) {
        int target = 0;
        for (int ord = 2; ord <= pages && !target; ++ord)
            if (ztbench::isNumbersGamePageOrd(ord))
                target = ord;
        QVector<double> firstGame, laterGames;
        if (target) {
            ShownProgram program(options, target - 1, true);
            if (program.start(screen, clock) < 0) {
                std::fprintf(stderr, "  game: the first page did not show\n");
                ok = false;
            }
            for (int rep = 0; ok && rep <= options.reps; ++rep) {
                if (rep > 0 && program.turn(screen, clock, XK_Prior, target - 1) < 0) {
                    std::fprintf(stderr, "  game: page %d did not show\n", target - 1);
                    ok = false;
                    break;
                }
                const double ms = program.turn(screen, clock, XK_Next, target, [&] { return !program.gameRoundShown(); });
                if (ms < 0) {
                    std::fprintf(stderr, "  game: page %d did not show its first round\n", target);
                    ok = false;
                    break;
                }
                std::fprintf(stderr, "  turn to the numbers game page %d: %.1f ms\n", target, ms);
                (rep == 0 ? firstGame : laterGames) << ms;
            }
            program.stop();
            if (ok && !firstGame.isEmpty())
                firstGame += showbenchFirstTurns(options, screen, clock, target, options.reps - 1, true, "game",
                                                 [](ShownProgram &shown) { return !shown.gameRoundShown(); });
        }
        if (!laterGames.isEmpty())
            showbenchResult(QStringLiteral("show-turn-game"), QStringLiteral("page turn to the numbers game"), pages,
                            laterGames, QStringLiteral("150"));
        if (!firstGame.isEmpty())
            showbenchResult(QStringLiteral("show-turn-first-game"), QStringLiteral("first turn to the numbers game"),
                            pages, firstGame, QStringLiteral("300"));
    }

    // "Cvičení": from the press on the panel's button until the list's first
    // page is finished on screen (the list made in a fresh program), then a
    // type filter change ("Vše" to "Stránková cvičení", a wheel step) until
    // the list is repainted.
    if (showbenchWanted(options, QStringLiteral("exclist"))) {
        QVector<double> opened, filtered;
        for (int rep = -1; rep < options.reps && ok; ++rep) {
            ShownProgram program(options, 1, true);
            if (program.start(screen, clock) < 0) {
                std::fprintf(stderr, "  exclist: the first page did not show\n");
                ok = false;
                break;
            }
            const QRect button = program.locate(QStringLiteral("excListBtn"));
            if (button.isEmpty()) {
                std::fprintf(stderr, "  exclist: no \"Cvičení\" button on the panel\n");
                ok = false;
                break;
            }
            const auto listMissing = [&] { return program.x().findWindows(QStringLiteral("Cvičení")).isEmpty(); };
            double openMs = 0;
            if (rep < 0) {
                // The name filter has the keyboard and its cursor blinks: the
                // first opening finds where, and that part of the screen is
                // left out of the looks from then on.
                screen.ignore(QRect());
                if (!program.x().movePointer(button.center().x(), button.center().y())
                    || !program.x().pressButton(true) || !program.x().pressButton(false))
                    openMs = -1;
                QElapsedTimer waited;
                waited.start();
                while (openMs == 0 && listMissing() && waited.elapsed() < 20000)
                    QThread::msleep(20);
                screen.ignore(program.locate(QStringLiteral("nameFilter")));
                screen.untilQuiet(clock, clock.nsecsElapsed(), 10000, [] { return false; });
            } else {
                openMs = program.pointerAt(screen, clock, button.center(), 1, listMissing);
            }
            const QRect typeFilter = openMs < 0 ? QRect() : program.locate(QStringLiteral("typeFilter"));
            if (typeFilter.isEmpty()) {
                std::fprintf(stderr, "  exclist rep %d: the list did not show (%.1f ms after the press at %d,%d)\n",
                             rep, openMs, button.center().x(), button.center().y());
                ok = false;
                break;
            }
            const double filterMs = program.pointerAt(screen, clock, typeFilter.center(), 5, [] { return false; });
            if (filterMs < 0) {
                std::fprintf(stderr, "  exclist rep %d: the type filter did not change the list\n", rep);
                ok = false;
                break;
            }
            std::fprintf(stderr, "  exclist rep %d: opened %.1f ms, type filter %.1f ms\n", rep, openMs, filterMs);
            if (rep >= 0) {
                opened << openMs;
                filtered << filterMs;
            }
        }
        screen.ignore(QRect());
        if (!opened.isEmpty())
            showbenchResult(QStringLiteral("show-exclist"), QStringLiteral("Cvičení pressed to its first page shown"),
                            pages, opened, QStringLiteral("300"));
        if (!filtered.isEmpty())
            showbenchResult(QStringLiteral("show-exclist-type"), QStringLiteral("Cvičení type filter to repainted"),
                            pages, filtered, QStringLiteral("100"));
    }

    // The media list: the press on "Obrázky" until the list's first page is
    // on screen (its previews come afterwards, a row at a time, and are not
    // waited for). A new program each time, so that the list is made anew as
    // on a teacher's first press.
    if (showbenchWanted(options, QStringLiteral("medialist"))) {
        QVector<double> opens;
        for (int rep = -1; rep < options.reps && ok; ++rep) {
            ShownProgram program(options, 1, true);
            if (program.start(screen, clock) < 0) {
                std::fprintf(stderr, "  medialist: the first page did not show\n");
                ok = false;
                break;
            }
            const double ms = program.pressPanelButton(screen, clock, QStringLiteral("imageListBtn"), QStringLiteral("Média"));
            if (ms < 0) {
                std::fprintf(stderr, "  medialist rep %d: the list did not show\n", rep);
                ok = false;
                break;
            }
            std::fprintf(stderr, "  medialist rep %d: %.1f ms\n", rep, ms);
            if (rep >= 0)
                opens << ms;
        }
        if (!opens.isEmpty())
            showbenchResult(QStringLiteral("show-medialist"), QStringLiteral("Obrázky pressed to the list shown"),
                            pages, opens, QStringLiteral("300"));
    }

    // Memory: the peak after opening, and after 200 page turns (back and forth
    // in a short title), as many as a lesson makes.
    if (showbenchWanted(options, QStringLiteral("memory"))) {
        ShownProgram program(options, 1);
        if (program.start(screen, clock) < 0) {
            std::fprintf(stderr, "  memory: the first page did not show\n");
            ok = false;
        } else {
            double peakOpen = 0, nowOpen = 0, peakFirst = 0, nowFirst = 0, peakTurns = 0, nowTurns = 0;
            double peakPass = 0, nowPass = 0, peakShown = 0, nowShown = 0;
            // Read the moment the page is still, and again 3 s after it: what
            // the program does in the background once the page is shown (the
            // page engine's warm-up, thumbnails, the server's questions) counts
            // as part of the opening. untilQuiet returns quietMs after the last
            // change of the screen.
            showbenchMemory(program.pid(), &peakShown, &nowShown);
            QThread::msleep(3000 - showbenchQuietMs);
            showbenchMemory(program.pid(), &peakOpen, &nowOpen);
            const bool traceMappings = qEnvironmentVariableIsSet("ZT_SHOWBENCH_TRACE");
            const QHash<QString, qint64> mappingsOpen =
                traceMappings ? showbenchResidentByMapping(program.pid()) : QHash<QString, qint64>();
            int ord = 1;
            int direction = 1;
            const int turns = 200;
            for (int i = 0; i < turns && ok && pages > 1; ++i) {
                if (ord + direction < 1 || ord + direction > pages)
                    direction = -direction;
                if (program.turn(screen, clock, direction > 0 ? XK_Next : XK_Prior, ord + direction) < 0) {
                    std::fprintf(stderr, "  memory: page %d did not show\n", ord + direction);
                    ok = false;
                }
                ord += direction;
                if (traceMappings) {
                    // Which turns raise the peak, and where memory settles on
                    // each kind of page.
                    double peak = 0, now = 0;
                    showbenchMemory(program.pid(), &peak, &now);
                    std::fprintf(stderr, "  memory after turn %d (page %d): peak %.1f now %.1f MB\n", i + 1, ord,
                                 peak, now);
                }
                // In a generated title the first turn shows a text page:
                // WebKit starts there, once per session, and the turns after
                // it show whether memory keeps growing.
                if (i == 0)
                    showbenchMemory(program.pid(), &peakFirst, &nowFirst);
                // The first pass over the title has shown every kind of page
                // (texts, exercises, a game) once: what the turns after it add
                // is what a lesson piles up.
                if (ord == pages && peakPass == 0)
                    showbenchMemory(program.pid(), &peakPass, &nowPass);
            }
            showbenchMemory(program.pid(), &peakTurns, &nowTurns);
            if (traceMappings)
                showbenchTraceMappings(mappingsOpen, showbenchResidentByMapping(program.pid()));
            std::fprintf(stderr, "  memory: when the page is still peak %.1f now %.1f MB\n", peakShown, nowShown);
            std::fprintf(stderr,
                         "  memory: 3 s after opening peak %.1f now %.1f MB, after the first turn peak %.1f now %.1f MB, "
                         "after the first pass peak %.1f now %.1f MB, after %d turns peak %.1f now %.1f MB\n",
                         peakOpen, nowOpen, peakFirst, nowFirst, peakPass, nowPass, turns, peakTurns, nowTurns);
            showbenchResult(QStringLiteral("show-mem-open-still"),
                            QStringLiteral("peak memory when the first page is still"), pages, {peakShown},
                            QStringLiteral("-"), QStringLiteral("MB"));
            showbenchResult(QStringLiteral("show-mem-open"),
                            QStringLiteral("peak memory 3 s after the first page is still"), pages, {peakOpen},
                            QStringLiteral("160"), QStringLiteral("MB"));
            if (pages > 1)
                showbenchResult(QStringLiteral("show-mem-first-turn"),
                                ztbench::isTextPage(2)
                                    ? QStringLiteral("peak memory after the first turn (to a text page)")
                                    : QStringLiteral("peak memory after the first turn"),
                                pages,
                                {peakFirst}, QStringLiteral("-"), QStringLiteral("MB"));
            showbenchResult(QStringLiteral("show-mem-turns-200"),
                            QStringLiteral("peak memory after %1 page turns").arg(turns), pages, {peakTurns},
                            QString::number(peakOpen * 1.45, 'f', 1), QStringLiteral("MB"));
            if (peakPass > 0)
                showbenchResult(QStringLiteral("show-mem-growth"),
                                QStringLiteral("peak after %1 turns against after the first pass").arg(turns), pages,
                                {peakTurns / peakPass}, QStringLiteral("-"), QStringLiteral("x"));
            if (peakOpen > 0)
                showbenchResult(QStringLiteral("show-mem-ratio"),
                                QStringLiteral("peak after %1 turns against after opening").arg(turns), pages,
                                {peakTurns / peakOpen}, QStringLiteral("1.45"), QStringLiteral("x"));
        }
    }
    return ok ? 0 : 1;
}
