#pragma once
// What the background web-service calls of the open title need of the window
// above: it takes the content blocks and the note lists they fetched, and
// starts again the note-list call that failed while the server was away. The
// main window implements it and installs itself; tests install a recorder.
// With none installed the results go nowhere and nothing is retried.

namespace zt {

class GetNoteListCall;
class GetTavikBlocksCall;

class ServiceCallsHost {
public:
    virtual ~ServiceCallsHost();

    // A content-block call has read its blocks, and it was made for the login
    // and title still current. The call deletes itself after this returns.
    virtual void takeTavikBlocks(GetTavikBlocksCall *call) = 0;
    // A note-list call has finished (its flags tell how). The host applies
    // the notes when the call still belongs to the open title and user, and
    // deletes the call.
    virtual void onNoteListCallFinished(GetNoteListCall *call) = 0;
    // An exchange of any Service2 succeeded: a note-list call that failed
    // because the server was unreachable may go again.
    virtual void retryNoteListCall() = 0;
};

ServiceCallsHost *serviceCallsHost();
// Installs the host (null removes it). Not owning. While a host is installed,
// every exchange that succeeds runs its retryNoteListCall.
void setServiceCallsHost(ServiceCallsHost *host);

} // namespace zt
