/*
 * Derives the TLS configuration for requests from Qt's default and widens its CA list when extra
 * certificates exist. The extra certificates and the combined list live in function-local statics
 * filled on first use, so a later change to the environment variable or the file has no effect.
 */
#include "tlstrust.h"

#include "config/debuglog.h"

#include <QFile>

namespace zt {

namespace {

QList<QSslCertificate> readExtraCaFile()
{
    const QString path = qEnvironmentVariable("ZT_EXTRA_CA_FILE");
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        debugLog(QStringLiteral("ZT_EXTRA_CA_FILE: the file %1 cannot be read.").arg(path));
        return {};
    }
    // At most 4 MiB are read, and fromData() expects PEM by default, so a DER file counts as
    // holding no certificate.
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.read(4 * 1024 * 1024));
    if (certificates.isEmpty())
        debugLog(QStringLiteral("ZT_EXTRA_CA_FILE: the file %1 holds no certificate.").arg(path));
    return certificates;
}

QList<QSslCertificate> &extraCaStore()
{
    static QList<QSslCertificate> certificates = readExtraCaFile();
    return certificates;
}

// The system's store and the extra certificates, read once: the system's
// store is parsed from disk whenever it is asked for.
struct TrustedCas {
    bool made = false;
    QList<QSslCertificate> certificates;
};

TrustedCas &trustedCas()
{
    static TrustedCas cas;
    return cas;
}

} // namespace

const QList<QSslCertificate> &extraCaCertificates()
{
    return extraCaStore();
}

void overrideExtraCaCertificatesForTest(const QList<QSslCertificate> &certificates)
{
    extraCaStore() = certificates;
    // The combined list must be dropped too; otherwise its made flag would keep the former
    // certificates in use.
    trustedCas() = TrustedCas();
}

QSslConfiguration programSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    // Without extra certificates the CA setting of Qt's default configuration is left untouched.
    if (!extraCaCertificates().isEmpty()) {
        TrustedCas &cas = trustedCas();
        if (!cas.made) {
            cas.certificates = QSslConfiguration::systemCaCertificates() + extraCaCertificates();
            cas.made = true;
        }
        configuration.setCaCertificates(cas.certificates);
    }
    return configuration;
}

} // namespace zt
