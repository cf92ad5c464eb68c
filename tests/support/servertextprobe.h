#pragma once
// A hostile text from a server and the proof of how it was shown: markup with
// a heading, bold text and a picture of the user's own (a file in the test's
// home folder whose opens are counted through inotify, by whatever reads it).
// As the answer of a ModalAnswerer it keeps the text and text format of every
// message box and closes it.

#include "support/testenv.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zt::test {

class ServerTextProbe {
public:
    ServerTextProbe();
    ~ServerTextProbe();
    ServerTextProbe(const ServerTextProbe &) = delete;
    ServerTextProbe &operator=(const ServerTextProbe &) = delete;

    // '<h1 style="color:red">Pozor</h1><b>tučně</b><img src="<home>/Pictures/secret.png">'
    QString text() const { return m_text; }
    QString picture() const { return m_picture; }
    bool isValid() const { return m_watch >= 0; }
    // How often the picture was opened since the probe was made.
    int pictureOpens();

    // Message boxes: text and format kept, then OK (else Yes) clicked. Other
    // dialogs are rejected.
    ModalAnswerer::Answer answer();
    QStringList texts;
    QList<int> formats;

private:
    QString m_text;
    QString m_picture;
    int m_fd = -1;
    int m_watch = -1;
    int m_opens = 0;
};

} // namespace zt::test
