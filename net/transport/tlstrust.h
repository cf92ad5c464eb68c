#pragma once
// The trust of the program's own requests: TLS 1.2 or later with full peer
// verification against the system's CA store, plus the certificates of a CA
// file named by the environment variable ZT_EXTRA_CA_FILE (read once, at the
// first request or when start-up asks). Nothing turns verification off.

#include <QList>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace zt {

// The CA certificates added by ZT_EXTRA_CA_FILE; a file that cannot be read or
// holds no certificate adds nothing and says so in the debug log.
const QList<QSslCertificate> &extraCaCertificates();

// Test seam: the certificates taken instead of the CA file's.
void overrideExtraCaCertificatesForTest(const QList<QSslCertificate> &certificates);

// The TLS configuration every request of the program carries.
QSslConfiguration programSslConfiguration();

} // namespace zt
