#pragma once
// One program update without any question to the user: asks the web service
// for the newest builds (unless given an offer), downloads the program file or
// the update package into "zt3.new" in the program folder, checks its size and
// MD5 (one silent retry with a fresh query after 5000 ms; the second failure
// is reported to the service), and then either swaps the new program in and
// starts it with "-updated", or keeps the package as "update_zt" and hands it
// to the update helper. It also removes what earlier updates left behind.
// Driven by a small state machine on timers, the query's end and the
// download's progress; GUI thread (or the only thread of the updater mode).

#include "update/latestbuild.h"

#include <QByteArray>
#include <QDir>
#include <QObject>

class QCryptographicHash;
class QFile;

namespace zt {

class NetObj;
class Service2;

class ZTExeFileUpdate : public QObject {
    Q_OBJECT
public:
    // ownerSlot is cleared when the update ends; null: only remove the
    // leftovers of earlier updates.
    ZTExeFileUpdate(ZTExeFileUpdate **ownerSlot, bool ignorePref, bool interactive, const UpdateOffer &offer);
    ~ZTExeFileUpdate() override;

    // Runs the steps at once while they can; returns when one waits.
    void start();
    // The first step 1 ms later, from the event loop.
    void startLater();

    // One step: 0 wait for a signal, < 0 finished, > 0 again after that many ms.
    int runStep(bool synchronous);
    void finish();
    void cleanup();
    void applyDownloadedFile();
    void cleanupOldUpdateFiles();

    int state() const { return m_state; }
    bool downloadRunning() const { return m_request != nullptr; }
    const UpdateOffer &offer() const { return m_offer; }

    // The process runs as the program's updater: every end ends the process
    // (exit code 0), and reports wait for their exchange.
    static void setUpdaterMode(bool on);
    static bool updaterMode();
    // Test seam: the pause before the retry (0 restores 5000 ms).
    static void setRetryDelayForTest(int ms);
    // The running program file is named exactly "zt3" (the executable route
    // swaps only that file).
    static bool runsAsProgramFile();
    // Test seam: the file name the running program counts as (empty: its own).
    static void setRunningFileNameForTest(const QString &name);

public slots:
    void slot_main();
    void slot_netObj(int n);

private:
    void failure(const QString &message);

    ZTExeFileUpdate **m_ownerSlot;
    bool m_ignorePref;
    bool m_interactive;
    quint8 m_state = 253;
    bool m_profilesQualify = false;
    QByteArray m_profileUsers;
    Service2 *m_call = nullptr;
    bool m_retried = false;
    QDir m_programFolder;
    QFile *m_file = nullptr;
    NetObj *m_request = nullptr;
    UpdateOffer m_offer;
    QCryptographicHash *m_digest = nullptr;
    bool m_finished = false;
};

} // namespace zt
