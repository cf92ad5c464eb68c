// Pictures, media, text fields, single-choice items and text recognition for
// page scripts. These need the raster editor, the players and the answer
// items' script side, which come later; until then every call answers as for
// an item that is not on the page: nothing happens, and the result is false,
// 0, -1 or the empty text.

#include "scripting/scriptfunc.h"

namespace zt {

bool ScriptFunc::getSingleChoiceImageValue(int)
{
    return false;
}

void ScriptFunc::newImg(int, int, int, int, bool, bool) {}

int ScriptFunc::copyNewImg(int, int, int, int, int, bool, QString, bool)
{
    return -1;
}

void ScriptFunc::flipImg(int, bool, bool) {}

QString ScriptFunc::getLastOCRText(QString, QString)
{
    return QString();
}

QString ScriptFunc::getLastOCRNumbers()
{
    return QString();
}

QString ScriptFunc::getOCRText(int, QString, QString, bool, bool)
{
    return QString();
}

QString ScriptFunc::getTextField(int)
{
    return QString();
}

void ScriptFunc::mapImg(int, int, int, int) {}

void ScriptFunc::setTextBgCol(int, QString) {}

void ScriptFunc::setTextFieldBgCol(int, QString) {}

void ScriptFunc::playAudio(int, bool) {}

void ScriptFunc::playVideo2(int, int, int) {}

void ScriptFunc::playAudioFile(QString, bool) {}

QString ScriptFunc::getSingleChoiceText(int)
{
    return QString();
}

bool ScriptFunc::getSingleChoiceValue(int)
{
    return false;
}

void ScriptFunc::setSingleChoiceBgCol(int, QString) {}

void ScriptFunc::gifPlay(int) {}

void ScriptFunc::gifPause(int) {}

void ScriptFunc::gifStop(int) {}

void ScriptFunc::gifModify(int, int, int, int, int) {}

} // namespace zt
