#pragma once
// The external sign-in's hand-over between the main program and its local
// server: bytes 88-215 of the local server segment. The browser comes back from
// the identity provider to the server with a state and a code; the server
// offers "C" and the code to the main program, which signs the user in through
// the web service and writes a result code (and for 69 a text) back; the server
// shows the result page. Texts of any length travel through the 105-byte
// window of the record in chunks, one side offering and the other taking, each
// step under the segment lock.
//
// Record layout (offsets in the segment): 88 resultTimeMs (signed 64-bit, when
// the final result was written), 96 owner (32-bit identity of the server
// connection holding the transfer, 0 none), 100 the state token (10 symbols;
// a 0 byte at 100 means no token), 110 the status byte, 111 the buffer (105
// bytes, ended by a 0 byte when shorter).
//
// Status: 0 new token, 1 finished and taken, 2 the server's text ran out, 3
// cancelled by the server, 4 the main program saw another owner, 5 aborted by
// the main program, 41 chunk offered, 42 chunk taken (next wanted), 43 result
// part written, 44 result part taken, 64-128 the final result code.
//
// Result codes: 64 cancelled, 65 the web service could not be reached, 66 not
// verified by the web service, 69 no account yet (text "e-mail#given
// name#surname": the page becomes the registration form), 128 signed in.

#include <QByteArray>
#include <QtGlobal>

namespace zt {

// The 128 bytes of the record as plain operations; the caller holds the
// segment lock and passes the record's memory.
class SignInHandOver {
public:
    static constexpr int Offset = 88;
    static constexpr int Size = 128;
    static constexpr int TokenSize = 10;
    static constexpr int ChunkSize = 105;

    explicit SignInHandOver(uchar *record) : bytes(record) {}

    qint64 resultTimeMs() const;
    quint32 owner() const;
    QByteArray token() const; // empty while none is set
    int status() const;

    bool hasToken() const;
    // The state is exactly 10 bytes and equals the token byte for byte.
    bool tokenMatches(const QByteArray &state) const;

    // A fresh token of 60 bits of the system's random source; status 0, owner 0.
    void newToken();
    // Clears the token when forced or when no final result (64 and above) waits.
    void reset(bool force);

    // The server's side: one step of offering the data text or taking the
    // result (Algorithm of the poll); 40 while the caller must poll again,
    // 64-128 the result code (the reply text then holds the result text), else
    // the code of a failure (8 state mismatch, 20 nothing to offer, 21 another
    // transfer runs, 22 already signed in, 2-5 and 9-11 transfer failures).
    int serverStep(QByteArray &reply, int &progress, const QByteArray &state, quint32 caller,
                   const QByteArray &data, qint64 nowMs);
    // The server connection ended: status 3 when it held the transfer and no
    // success (128) was written.
    void cancel(const QByteArray &state, quint32 caller);

    // The main program's side: -1 token gone or replaced, 0 nothing complete
    // yet, 1 the text is complete.
    int takeCode(QByteArray &text, quint32 &caller, const QByteArray &state);
    // 0 written (or refused), 1 the first 105 bytes are written and the caller
    // drops them and calls again, 2 the previous part is not taken yet.
    int putResult(const QByteArray &state, int code, const QByteArray &text, qint64 nowMs);
    // Status 41 with a matching token: status 5, owner 0.
    void abort(const QByteArray &state);

private:
    void setStatus(int value);
    void setOwner(quint32 value);
    // Offers data from the index: up to 104 bytes and a 0 byte, or 105 bytes.
    void offer(const QByteArray &data, int from);

    uchar *bytes;
};

// The main program's functions on its segment. Without a segment or when the
// lock fails they return the value in brackets.

// Starts the local server when the process has none, sets a new token and
// returns it with the server's port [0, nothing started].
quint16 beginExternalSignIn(QByteArray &stateToken);
// Collects the text the server offers: -1 token gone, 0 nothing complete yet,
// 1 complete (in text). The caller keeps owner (0 at first) and text between
// calls [-1].
int takeSignInCode(QByteArray &text, quint32 &owner, const QByteArray &stateToken);
// Hands a result code (64-128) and its text to the server: 0 done, 1 the first
// 105 bytes are taken (drop them and call again), 2 the previous part is not
// taken yet (call again later) [0].
int putSignInResult(const QByteArray &stateToken, int code, const QByteArray &text = QByteArray());
// Ends an offer the main program does not sign in with (a registration's 'S'
// or 'T' text).
void abortExternalSignIn(const QByteArray &stateToken);
// Clears the token when forced or when no final result waits for the server.
void resetExternalSignIn(bool force);

// The server's functions on its segment.

// SignInHandOver::serverStep under the lock [0].
int signInServerStep(QByteArray &reply, int &progress, const QByteArray &state, quint32 owner,
                     const QByteArray &data);
// SignInHandOver::cancel under the lock.
void cancelSignInHandOver(const QByteArray &state, quint32 owner);
// Whether a token is set, and whether the state is the token (false without a
// segment or when the lock fails).
bool signInTokenSet();
bool signInStateMatches(const QByteArray &state);

} // namespace zt
