#pragma once
// The record of the signed-in user, kept process-wide behind a mutex.

#include <QString>

namespace zt {

struct CurrentLogin {
    QString login;    // the sign-in name
    QString name;     // the user name shown for the login
    QString password; // the password in the encoded form the account code keeps
};

// Replaces the process-wide record. The texts are copied into new buffers while
// the lock is held, so no implicitly shared data crosses threads.
void setCurrentUser(const CurrentLogin &record);

// A copy of the process-wide record (three empty texts before any sign-in).
CurrentLogin currentUser();

// The signed-in login is the demo account: the zt.ini key "demoAccount" names
// it, and there is none by default. Nobody signed in is never the demo account.
bool isDemoAccount();

// The login is nobody's: empty, or "anonymous" in any case.
bool isAnonymousLogin(const QString &login);

} // namespace zt
