#pragma once
// "JavascriptAudioObject": the audio bridge of web item pages. Its one slot
// plays a sound of the document's media folder without showing the player
// window, as q.playAudioFile(src, false) does; it needs no script object. The
// web item adds one program-wide instance to its pages.

#include <QObject>
#include <QString>

namespace zt {

class JavascriptAudioObject : public QObject {
    Q_OBJECT
public:
    explicit JavascriptAudioObject(QObject *parent);

public slots:
    void playAudioFile(QString src);
};

} // namespace zt
