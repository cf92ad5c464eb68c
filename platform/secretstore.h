#pragma once
// Secrets of the user (the stored proxy password and the like) in the desktop's
// Secret Service, reached through QtKeychain. Every call waits for the answer,
// at most secretStoreTimeoutMs(); a secret service that does not answer in time
// counts as none. Call from the GUI thread.

#include <QString>

namespace zt {

enum class SecretReadResult {
    Found,    // the value was read
    NotFound, // the service answered: no value under that key
    NoService // no secret service answered (none running, locked, refused, timed out)
};

// The service name under which the program's secrets are kept.
QString secretServiceName();

// Stores the value under the key; false when no secret service took it.
bool writeSecret(const QString &key, const QString &value);

// Reads the value under the key into value (cleared unless Found).
SecretReadResult readSecret(const QString &key, QString &value);

// Removes the value under the key; true when the service answered and the key
// holds no value now (also when it held none).
bool deleteSecret(const QString &key);

// How long one call waits for the secret service, in milliseconds.
int secretStoreTimeoutMs();
// Test seam: another waiting time (0 or less restores the default).
void setSecretStoreTimeoutForTest(int ms);

} // namespace zt
