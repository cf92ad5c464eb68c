#include "config/userpreffunctions.h"

#include "config/prefs.h"
#include "config/scrivosettings.h"

#include <QApplication>
#include <QDesktopWidget>
#include <algorithm>

namespace zt {

namespace {

QString userpreffunctionsRead()
{
    return settings()->value(QStringLiteral("userpref")).toString();
}

void userpreffunctionsWrite(const QString &text)
{
    settings()->setValue(QStringLiteral("userpref"), text);
}

void userpreffunctionsSetBool(const QString &key, bool on)
{
    QString text = userpreffunctionsRead();
    userprefSetBool(text, key, on);
    userpreffunctionsWrite(text);
}

} // namespace

void readPageViewToggles(bool &playerMode, bool &showOverstrike, bool &useShade, bool &showGuideLines,
                         bool &showStatusBar)
{
    const QString text = QLatin1Char('#') + userpreffunctionsRead() + QLatin1Char('#');
    playerMode = text.contains(QStringLiteral("#acModePlayer=1#"));
    showOverstrike = text.contains(QStringLiteral("#acShowOverstrike=1#"));
    useShade = text.contains(QStringLiteral("#acUseShade=1#"));
    showGuideLines = text.contains(QStringLiteral("#acShowGuideLines=1#"));
    showStatusBar = text.contains(QStringLiteral("#acShowStatusBar=1#"));
}

void setShowOverstrike(bool on)
{
    userpreffunctionsSetBool(QStringLiteral("acShowOverstrike"), on);
}

void setUseShade(bool on)
{
    userpreffunctionsSetBool(QStringLiteral("acUseShade"), on);
}

void setShowGuideLines(bool on)
{
    userpreffunctionsSetBool(QStringLiteral("acShowGuideLines"), on);
}

void setShowStatusBar(bool on)
{
    userpreffunctionsSetBool(QStringLiteral("acShowStatusBar"), on);
}

void saveSearchChoice(bool remember, int defaultDialog)
{
    QString text = userpreffunctionsRead();
    userprefSetWord(text, QStringLiteral("searchRememberTheChoice"), remember);
    userprefSetValue(text, QStringLiteral("searchDefaultDialog"), QString::number(defaultDialog));
    userpreffunctionsWrite(text);
}

void setToolTipsMode(int mode)
{
    if (mode < 0 || mode > 2)
        mode = 0;
    prefs().toolTipsMode = mode;
    settings()->setValue(QStringLiteral("toolTipsMode"), mode);
}

void setTextEditGeom(const QRect &rect)
{
    if (rect.right() < rect.left() || rect.bottom() < rect.top())
        return;
    prefs().textEditGeom = rect;
    settings()->setValue(QStringLiteral("textEditGeom"), QStringLiteral("%1,%2:%3x%4")
                                                             .arg(rect.left())
                                                             .arg(rect.top())
                                                             .arg(rect.right() - rect.left() + 1)
                                                             .arg(rect.bottom() - rect.top() + 1));
}

void setPanelPos(const QString &text)
{
    prefs().panelPos = text;
    settings()->setValue(QStringLiteral("panelPos"), text);
}

bool showPrefDlgInQuickLaunch(const QString &text)
{
    const QString needle = QStringLiteral("#prefDlg=");
    int i = text.indexOf(needle);
    if (i >= 0)
        return text.mid(i + needle.length(), 2) == QLatin1String("1#");
    return prefs().flag(PrefTabletOpt);
}

int tabletToolsSizeForDpi(int dpi)
{
    if (dpi > 250)
        return 128;
    if (dpi > 150)
        return 64;
    return 48;
}

void offerFloatKeyboardInTabletMode()
{
    if (!prefs().flag(PrefTabletOpt))
        return;
    const QString text = userpreffunctionsRead();
    if ((QLatin1Char('#') + text + QLatin1Char('#')).contains(QLatin1String("#qpFloatKeyb#")))
        return;
    userpreffunctionsWrite(text + QLatin1String("#qpFloatKeyb"));
}

void initTabletToolsSize()
{
    if (settings()->contains(QStringLiteral("tabletToolsSize")))
        return;
    const QDesktopWidget *desktop = QApplication::desktop();
    int size = tabletToolsSizeForDpi(std::max(desktop->physicalDpiX(), desktop->physicalDpiY()));
    if (size == prefs().tabletToolsSize)
        return;
    prefs().tabletToolsSize = size;
    settings()->setValue(QStringLiteral("tabletToolsSize"), size);
}

void reloadPrefs()
{
    prefs().load();
}

void adjustComboBox(QComboBox *box)
{
    Q_UNUSED(box)
}

} // namespace zt
