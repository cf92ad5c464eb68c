#pragma once
// A school of its own on this machine, for a first start without the
// publisher's web service: nginx on a free loopback port serves the document
// server's titles and the product web site over TLS and passes "/ztws-0.1/"
// on to the web-service stand-in, which knows one teacher's account and
// answers every call the program makes at a first start and a first lesson.
// The CA and the server certificate are made with openssl in the user's cache
// ("quorvane/demo", private): the CA may vouch only for the school's own names
// (127.0.0.1 and localhost) and for a school year, and the program trusts it
// only through ZT_EXTRA_CA_FILE. They are made in a folder of their own and
// moved into place whole; a set that does not verify is made again. The
// teacher's password is made there once too, so that a restart signs in with
// the remembered account.
//
// The program runs with a working folder of the school's own beside the
// staged tree (so on its volume; in the temporary folder when the tree's
// parent takes no folder), whose "../zt.ini" is the staged one with the
// school's addresses added. The folder and every file the school writes in it
// are its user's alone (0700 and 0600, for root too). The folder is locked
// while the school lives; a start removes the folders of schools that were
// killed, and the program ends with its school. Started by root, nginx serves
// as "nobody" from a copy of the titles in a folder of its own beside the
// school's ("<folder>.www" in the temporary folder), the only thing of the
// school's that nobody may read.
//
// Every failure is told in Czech, in one line.

#include "demo/support/serverprocess.h"
#include "demo/support/webservicestandin.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zt::demo {

struct DemoAccount {
    QString login;
    QString signIn; // the name typed into the sign-in dialog
    QString password;
};

// The staged program, ended (SIGKILL) when the school's process ends.
class DemoProgramProcess : public QProcess {
    Q_OBJECT
public:
    using QProcess::QProcess;

protected:
    void setupChildProcess() override;

private:
    friend class DemoSchool;
    qint64 m_parent = 0;
};

class DemoSchool : public QObject {
    Q_OBJECT
public:
    // stage: the staged program tree; school: what ztguidegen --school wrote.
    DemoSchool(const QString &stage, const QString &school, QObject *parent = nullptr);
    ~DemoSchool() override;

    // Brings the school up; false with the reason (Czech, one line).
    bool start(QString *error);
    // The Czech lines printed before the program starts.
    QString announcement() const;
    // Starts the staged program with the arguments in the school's working
    // folder; the school stops and finished() comes with its exit code once
    // it ends.
    bool runProgram(const QStringList &arguments, QString *error);
    // Ends the program (and so the school), as a signal to the demo asks.
    void endProgram();
    // Stops nginx and the stand-in.
    void stop();

    quint16 port() const { return m_port; }
    QString caFile() const;

signals:
    void finished(int exitCode);

private:
    bool makeRunFolder(QString *error);
    bool removeAbandonedRuns(QString *error);
    bool certificatesGood(const QString &folder);
    bool makeCertificates(QString *error);
    // The accounts and the stand-in's answers.
    bool makeService(QString *error);
    bool prepareServedFiles(QString *error);
    bool startNginx(QString *error);
    bool writeIni(QString *error);
    // Runs openssl in the folder; true when it ended well, its output in *output.
    bool openssl(const QString &folder, const QStringList &arguments, QByteArray *output = nullptr);
    // The reason a write into the folder failed: a full disk or the folder.
    QString writeFailure(const QString &folder) const;
    // What stands in the cache where the school keeps its CA and accounts: a
    // file where a folder is to be, a folder or a special file where a file
    // is. The line to say (which one, and what to do), empty when nothing.
    QString cacheObstacle() const;

    QString m_stage;
    QString m_school;
    QString m_cache;
    QString m_www;
    std::unique_ptr<QTemporaryDir> m_run;
    // Started by root: the copy of the titles nginx's workers read; removed
    // when the school ends.
    QString m_served;
    int m_lock = -1;
    // Started by root: nginx hands its work to this user and group.
    QString m_workerUser;
    QString m_workerGroup;
    DemoAccount m_teacher;
    DemoAccount m_head;
    zt::test::WebServiceStandIn m_standIn;
    zt::test::ServerProcess m_nginx;
    DemoProgramProcess m_program;
    quint16 m_port = 0;
};

} // namespace zt::demo
