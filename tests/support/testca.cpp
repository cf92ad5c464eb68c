/*
 * Creates two certificate authorities and a server certificate from each by running openssl in a
 * temporary folder, then loads the results as Qt objects. The first instance() call does all the
 * work in the constructor; the accessors only read the files it left. The first failure is kept in
 * m_error, from which isValid() is derived, so callers check that before using the files. Both
 * server certificates share one extension file and differ in their issuer, not in the names they
 * cover.
 */
#include "testca.h"

#include "net/transport/proxycandidates.h"
#include "net/transport/tlstrust.h"

#include <QFile>
#include <QNetworkProxyQuery>
#include <QProcess>
#include <QTemporaryDir>

namespace zt::test {

namespace {

// First used inside the TestCa constructor, so this static is complete before the TestCa instance
// and destroyed after it. The folder and its keys are removed when the program exits.
QTemporaryDir &caFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QByteArray caFileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

const TestCa &TestCa::instance()
{
    static const TestCa ca;
    return ca;
}

TestCa::TestCa()
{
    if (!caFolder().isValid()) {
        m_error = QStringLiteral("no temporary folder for the test CA");
        return;
    }
    m_dir = caFolder().path();
    QFile ext(m_dir + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)
        || ext.write("basicConstraints=critical,CA:FALSE\n"
                     "keyUsage=critical,digitalSignature,keyEncipherment\n"
                     "extendedKeyUsage=serverAuth\n"
                     "subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0) {
        m_error = QStringLiteral("cannot write the certificate extensions");
        return;
    }
    // Closing flushes the text to disk before openssl, a separate process, reads it.
    ext.close();
    // Order matters: signing a server certificate needs the .pem and .key of its CA. The chain
    // stops at the first failure, with openssl() having set m_error.
    if (makeCa(QStringLiteral("ca"), QStringLiteral("/CN=Quorvane test CA"))
        && makeServer(QStringLiteral("ca"), QStringLiteral("server"))
        && makeCa(QStringLiteral("untrusted-ca"), QStringLiteral("/CN=Untrusted test CA"))
        && makeServer(QStringLiteral("untrusted-ca"), QStringLiteral("untrusted")))
        return;
}

// Runs in m_dir, so the callers pass bare file names such as "ca.pem". A program that cannot be
// started, a run over 60 seconds, a crash and a non-zero exit code all count as failure.
bool TestCa::openssl(const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        m_error = QStringLiteral("openssl ") + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                  + process.errorString() + QStringLiteral("\n")
                  + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

// Makes a self-signed certificate; -nodes leaves the key unencrypted, so openssl asks for no
// passphrase.
bool TestCa::makeCa(const QString &name, const QString &subject)
{
    return openssl({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                    QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                    name + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("3"),
                    QStringLiteral("-subj"), subject, QStringLiteral("-addext"),
                    QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                    QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
}

// Takes two steps: a new key with a signing request, then the CA's signature on it. For "server"
// this leaves server.key, server.csr and server.pem; the names must match those in the file
// accessors. The extensions are added while signing, from server.ext.
bool TestCa::makeServer(const QString &ca, const QString &name)
{
    return openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                    QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                    QStringLiteral("-nodes"), QStringLiteral("-keyout"), name + QStringLiteral(".key"),
                    QStringLiteral("-out"), name + QStringLiteral(".csr"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=127.0.0.1")})
           && openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                       name + QStringLiteral(".csr"), QStringLiteral("-CA"), ca + QStringLiteral(".pem"),
                       QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
                       QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                       name + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("3"),
                       QStringLiteral("-extfile"), QStringLiteral("server.ext")});
}

QList<QSslCertificate> TestCa::caCertificates() const
{
    return QSslCertificate::fromData(caFileBytes(caFile()));
}

void TestCa::trustInProgramRequests() const
{
    overrideExtraCaCertificatesForTest(caCertificates());
    // A single NoProxy entry means a direct connection, whatever the query asks for.
    setSystemProxyQueryForTest([](const QNetworkProxyQuery &) {
        return QList<QNetworkProxy>{QNetworkProxy(QNetworkProxy::NoProxy)};
    });
}

QSslCertificate TestCa::serverCertificate(bool trusted) const
{
    const QList<QSslCertificate> list =
        QSslCertificate::fromData(caFileBytes(trusted ? serverCertFile() : untrustedCertFile()));
    // A file that is missing or holds no certificate gives a null certificate.
    return list.isEmpty() ? QSslCertificate() : list.first();
}

QSslKey TestCa::serverKey(bool trusted) const
{
    // The algorithm must match the "ec" keys made in makeServer(); with another one the key would
    // load as null.
    return QSslKey(caFileBytes(trusted ? serverKeyFile() : untrustedKeyFile()), QSsl::Ec);
}

} // namespace zt::test
