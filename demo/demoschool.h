#pragma once
// A school of its own on this machine, for a first start without the
// publisher's web service: nginx on a free loopback port serves the document
// server's titles and the product web site over TLS and passes "/ztws-0.1/"
// on to the web-service stand-in, which knows one teacher's account and
// answers the title list. The CA and the server certificate are made once
// with openssl in the user's cache ("quorvane/demo", private) and trusted by
// the program only through ZT_EXTRA_CA_FILE; the teacher's password is made
// there once too, so that a restart signs in with the remembered account.
//
// The program runs with a working folder of the school's own beside the
// staged tree (so on its volume; in the temporary folder when the tree's
// parent takes no folder), whose "../zt.ini" is the staged one with the
// school's addresses added.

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

class DemoSchool : public QObject {
    Q_OBJECT
public:
    // stage: the staged program tree; school: what ztguidegen --school wrote.
    DemoSchool(const QString &stage, const QString &school, QObject *parent = nullptr);
    ~DemoSchool() override;

    // Brings the school up; false with the reason.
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
    bool makeCertificates(QString *error);
    bool makeAccount(QString *error);
    bool startNginx(QString *error);
    bool writeIni(QString *error);
    bool openssl(const QStringList &arguments, QString *error);

    QString m_stage;
    QString m_school;
    QString m_cache;
    std::unique_ptr<QTemporaryDir> m_run;
    DemoAccount m_teacher;
    DemoAccount m_head;
    zt::test::WebServiceStandIn m_standIn;
    zt::test::ServerProcess m_nginx;
    QProcess m_program;
    quint16 m_port = 0;
};

} // namespace zt::demo
