#pragma once
// The certificate authorities of a test executable, made once with openssl in a
// temporary folder: the test CA, whose server certificate for 127.0.0.1 and
// localhost the test servers present and the program trusts through its CA file,
// and a second CA that nobody trusts, with a certificate of its own for the same
// names (the fault relay swaps it in).

#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace zt::test {

class TestCa {
public:
    // Made on first use; false (with error()) when openssl failed.
    static const TestCa &instance();

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    // PEM files.
    QString caFile() const { return m_dir + QStringLiteral("/ca.pem"); }
    QString serverCertFile() const { return m_dir + QStringLiteral("/server.pem"); }
    QString serverKeyFile() const { return m_dir + QStringLiteral("/server.key"); }
    QString untrustedCaFile() const { return m_dir + QStringLiteral("/untrusted-ca.pem"); }
    QString untrustedCertFile() const { return m_dir + QStringLiteral("/untrusted.pem"); }
    QString untrustedKeyFile() const { return m_dir + QStringLiteral("/untrusted.key"); }

    QList<QSslCertificate> caCertificates() const;
    // The program's own requests in this test executable trust the test CA
    // (as ZT_EXTRA_CA_FILE would make them) and find no system proxy, as on a
    // machine whose environment names none.
    void trustInProgramRequests() const;
    QSslCertificate serverCertificate(bool trusted = true) const;
    QSslKey serverKey(bool trusted = true) const;

private:
    TestCa();
    bool makeCa(const QString &name, const QString &subject);
    bool makeServer(const QString &ca, const QString &name);
    bool openssl(const QStringList &arguments);

    QString m_dir;
    QString m_error;
};

} // namespace zt::test
