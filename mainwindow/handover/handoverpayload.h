#pragma once
// What a window hands to the separate document process it starts: whether the
// child shows the linked workbook, the signed-in session and the current
// login, the parent's document path relative to the documents folder, the
// parent document's workbook list (when the child shows one of them) and the
// parent's paging state text. It travels sealed and scrambled, in Base64, in
// the mailbox of an owner-only segment; it is never logged or put on a
// command line, since it holds the session's digest.

#include "config/currentlogin.h"
#include "document/records/documentrecords.h"

#include <QByteArray>
#include <QString>

namespace zt {

struct HandOverPayload {
    bool linkedWorkbook = false;
    LoginSession session;
    CurrentLogin login;
    bool withLogin = false;
    QString parentDocumentPath;
    QString workbooks; // "documents/..." entries separated by ":"
    QString stateText;

    // The Base64 text of the sealed payload; empty when scrambling fails.
    QByteArray sealedBase64() const;
    // False when the text cannot be decoded, unscrambled or unsealed.
    bool takeSealedBase64(const QByteArray &base64);
};

} // namespace zt
