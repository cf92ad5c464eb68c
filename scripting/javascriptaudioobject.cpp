/*
 * Forwards a page's request to ScriptFunc and keeps no state of its own.
 */
#include "scripting/javascriptaudioobject.h"

#include "scripting/scriptfunc.h"

namespace zt {

JavascriptAudioObject::JavascriptAudioObject(QObject *parent) : QObject(parent) {}

void JavascriptAudioObject::playAudioFile(QString src)
{
    ScriptFunc::playScriptAudioFile(src, false);
}

} // namespace zt
