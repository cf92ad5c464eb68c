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

} // namespace

const QList<QSslCertificate> &extraCaCertificates()
{
    return extraCaStore();
}

void overrideExtraCaCertificatesForTest(const QList<QSslCertificate> &certificates)
{
    extraCaStore() = certificates;
}

QSslConfiguration programSslConfiguration()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!extraCaCertificates().isEmpty()) {
        QList<QSslCertificate> trusted = QSslConfiguration::systemCaCertificates();
        trusted += extraCaCertificates();
        configuration.setCaCertificates(trusted);
    }
    return configuration;
}

} // namespace zt
