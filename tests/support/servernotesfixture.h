#pragma once
// The web-service stand-in's side of server notes: createNote answers the
// result a test sets and, when that is 0 or more, keeps a link note made
// from the call's fields (the page, the anchor, the link, the name and the
// picture, written by the caller); getNoteList then answers every kept note.
// What createNote got stays in the stand-in's call log.

#include <QByteArray>
#include <QList>
#include <QMutex>

#include <memory>

namespace zt::test {

class WebServiceStandIn;

struct ServerNotesAnswers {
    QMutex mutex;
    qint32 createResult = 0;       // the createNote result code
    int nextId = 500;              // the id of the next kept note
    QList<QByteArray> notes;       // the kept notes as records of the note list

    void setCreateResult(qint32 code)
    {
        QMutexLocker lock(&mutex);
        createResult = code;
    }
};

// Installs createNote and getNoteList; the stand-in keeps the answers alive.
void installServerNotes(WebServiceStandIn &standIn, const std::shared_ptr<ServerNotesAnswers> &answers);

} // namespace zt::test
