#pragma once
// The signed-in user shared between the processes of one executable and build:
// an index segment per executable names the current data segment, which holds
// the sealed payload of one publication (the session, the CurrentLogin record
// and the publisher's process id). Every process takes the published user over
// once, when its main window is built, and publishes its own after each
// sign-in, sign-out and change of the session. Qt creates the segments for the
// owner only; a segment whose publisher is gone (a crash leaves it behind) is
// dropped and removed by the next reader.

#include "document/records/documentrecords.h"

#include <QByteArray>
#include <QString>

namespace zt {

struct CurrentLogin;

// What the login state needs of the main window: its session, and taking a
// published one over. The window installs itself while it exists.
class LoginStateHost {
public:
    virtual ~LoginStateHost() = default;
    virtual LoginSession loginSession() = 0;
    virtual void setLoginSession(const LoginSession &session) = 0;
};
// Null while no main window exists.
void setLoginStateHost(LoginStateHost *host);
LoginStateHost *loginStateHost();

// Publishes (true) the host's session and CurrentLogin, or withdraws the
// state: also when publish is true but there is no host, no session login or
// a CurrentLogin text is empty.
void publishLoginState(bool publish);
// Takes over what another process published: CurrentLogin and, with a host,
// the session. Nothing changes when nothing valid is published.
void readLoginState();

// "QuorvaneLogged", utf8Key of the hex MD5 of the executable's path and the
// build label, and "P".
QByteArray loginStateKey();
// n in base 52, least significant digit first, 'a'-'z' then 'A'-'Z'; 0 is "".
QByteArray toBase52(quint32 n);
// Attaches the index segment of the key when it is this executable's.
bool attachLoginState();
// Detaches every segment this process holds (tests; the end of a process does it).
void detachLoginState();

// The payload line before sealing: the session's seven texts, the three of
// CurrentLogin and the publisher's process id, as a joinQuotedList line.
QByteArray loginStatePayload(const LoginSession &session, const CurrentLogin &login, qint64 pid);
// Reads a payload line back; false when it does not hold a complete state.
bool parseLoginStatePayload(const QByteArray &line, LoginSession &session, CurrentLogin &login, qint64 &pid);

} // namespace zt
