/*
 * Loads the program-wide preferences into one Prefs object and writes flag changes back to the
 * per-user store. initSettings has to run first, since it installs the store that load reads. load
 * sets the flag masks and key names before it calls readFlag, which depends on them, and then
 * reads the numbers and texts with fallbacks of their own. From then on flag answers from memory,
 * and setFlag updates memory and store together. A later change of zt.ini is not seen until load
 * runs again.
 */
#include "config/prefs.h"
#include "config/inikeys.h"

#include "config/iniconfig.h"
#include "config/scrivosettings.h"
#include "config/scaletext.h"

#include <QRegExp>
#include <QVariant>
#include <cmath>

namespace zt {

namespace {

// The key name of every flag, in flag order; the per-user store and zt.ini use
// the same names.
const char *const prefsFlagKeyNames[PrefFlagCount] = {
    "suppressWarningToolFill",    // 0
    "confirmDelete",              // 1
    "cp2HomeMsg",                 // 2
    "update",                     // 3
    "video2home",                 // 4
    "createItemInHome",           // 5
    "insImgDialog",               // 6
    "measure",                    // 7
    "snapToPoins",                // 8
    "suppressAuthErrMsg",         // 9
    "showNavigPanel",             // 10
    "showQuickLaunchPanel",       // 11
    "showTrashPanel",             // 12
    "showGraphicsToolBar",        // 13
    "showColPalToolBar",          // 14
    "showPreviewDock",            // 15
    "tabletOpt",                  // 16
    "showDockedChapLabel",        // 17
    "suppressWarningToolHand",    // 18
    "alwaysAllTools",             // 19
    "searchSelChap",              // 20
    "suppressConfirmSplit2Words", // 21
    "showPropPanel",              // 22
    "suppressUNCPathWarning",     // 23
    "closeWinBut",                // 24
    "allowHidePanel",             // 25
    "suppressTabletOptDialog",    // 26
    "suppressWarningWinAdmin",    // 27
    "searchSelPage",              // 28
    "printHighRes",               // 29
    "suppressNetConfig",          // 30
    "enableQML",                  // 31
    "suppressDocWriteErrMsg",     // 32
};

PrefFlags prefsWords(uint32_t w0, uint32_t w1)
{
    PrefFlags f;
    f.words[0] = w0;
    f.words[1] = w1;
    return f;
}

QVariant prefsUserValue(const char *key)
{
    return settings()->value(QLatin1String(key));
}

// A per-user integer; ok tells whether the stored value converts.
int prefsUserInt(const char *key, bool *ok)
{
    return prefsUserValue(key).toInt(ok);
}

// A per-user integer, else the zt.ini value of the same key as a decimal integer,
// else the fallback.
int prefsUserThenIniInt(const char *key, int fallback)
{
    bool ok = false;
    int v = prefsUserInt(key, &ok);
    // Any stored integer wins, 0 and negatives included; ranges are left to the caller. A per-user
    // autoSavePeriod of -5 hides a 10 in zt.ini, and load then turns it into 0.
    if (ok)
        return v;
    v = iniValue(QLatin1String(key)).toInt(&ok, 10);
    return ok ? v : fallback;
}

} // namespace

// Flipping twice restores the value, so the same mask turns ticks back into flags. With bit 1 set
// in flagDialogInverted, a confirmDelete value of 1 shows as 1 ^ 1 = 0, unticked.
PrefFlags xorFlags(const PrefFlags &a, const PrefFlags &b)
{
    PrefFlags r;
    r.words[0] = a.words[0] ^ b.words[0];
    r.words[1] = a.words[1] ^ b.words[1];
    return r;
}

Prefs &prefs()
{
    static Prefs instance;
    return instance;
}

void initSettings()
{
    setSettings(createSettings());
    prefs().load();
}

QString readTextPreference(const QString &key)
{
    QString v = settings()->value(key).toString();
    if (v.isEmpty())
        v = iniValue(key);
    return v;
}

void Prefs::load()
{
    // By the bit layout of PrefFlags, 0x2002fc4e switches on flags 1, 2, 3, 6, 10 to 15, 17 and 29
    // by default, and 0x22000000 locks 25 (allowHidePanel) and 29 (printHighRes). The second word
    // of flagFromIni is flag 32. A new flag needs its bit decided in each of the four masks and
    // its name at the same index of prefsFlagKeyNames.
    flagDefaults = prefsWords(0x2002fc4eu, 0u);
    flagLocked = prefsWords(0x22000000u, 0u);
    flagFromIni = prefsWords(0xd151fc34u, 1u);
    flagDialogInverted = prefsWords(0x46u, 0u);
    for (int n = 0; n < PrefFlagCount; ++n)
        flagKeys[n] = QLatin1String(prefsFlagKeyNames[n]);

    bool ok = false;
    eraserWidthMul = prefsUserValue("eraserWidthMul").toDouble(&ok);
    if (!ok)
        eraserWidthMul = 8.0;

    // Rounded halves away from zero; the range is checked before the conversion
    // so that a huge stored value cannot overflow.
    double scale = std::round(prefsUserValue("freeHandScale").toDouble(&ok));
    // 2.5 becomes 3 and 100.4 becomes 100, while 0.4 and 100.5 round to 0 and 101 and fall back to
    // 1.
    freeHandScale = (ok && scale >= 1.0 && scale <= 100.0) ? int(scale) : 1;

    tabletToolsSize = prefsUserThenIniInt("tabletToolsSize", iniDefaultInt(QStringLiteral("tabletToolsSize")));

    measureFontSize = prefsUserInt("measureFontSize", &ok);
    if (!ok)
        measureFontSize = 8;
    dropDownLimit = prefsUserInt("dropDownLimit", &ok);
    if (!ok)
        dropDownLimit = 0;

    // Cleared first, because the loop only sets bits; on a second load a flag that has gone off
    // would otherwise stay on.
    flagValues = PrefFlags();
    for (int n = PrefFlagCount - 1; n >= 0; --n) {
        if (readFlag(n))
            flagValues.set(n, true);
    }
    // Unless zt.ini allows hiding them, the main panels are always shown.
    if (!flagValues.test(PrefAllowHidePanel)) {
        // Set in memory only, not through setFlag, so the user's stored choice survives and counts
        // again once allowHidePanel is 1.
        flagValues.set(PrefShowNavigPanel, true);
        flagValues.set(PrefShowQuickLaunchPanel, true);
        flagValues.set(PrefShowTrashPanel, true);
    }

    lang = prefsUserValue("lang").toString();
    if (lang.isEmpty())
        lang = iniValue(QStringLiteral("lang"));
    if (lang.isEmpty())
        lang = iniDefault(QStringLiteral("lang"));

    const QString ruler = prefsUserValue("rulerLineType").toString();
    if (ruler == QLatin1String("approx_line"))
        rulerLineType = 0;
    else if (ruler == QLatin1String("line"))
        rulerLineType = 1;
    else
        rulerLineType = 2;

    eraseAll = prefsUserValue("eraserMode").toString() != QLatin1String("freehand");

    toolTipsMode = prefsUserInt("toolTipsMode", &ok);
    if (!ok || toolTipsMode < 0 || toolTipsMode > 2)
        toolTipsMode = 0;

    QRegExp geomRx(QStringLiteral("(\\d+),(\\d+):(\\d+)x(\\d+)"), Qt::CaseSensitive, QRegExp::RegExp);
    // "10,20:300x200" gives QRect(10, 20, 300, 200). A number too large for int fails the
    // conversion, ends the loop and leaves the earlier rectangle in place.
    if (geomRx.indexIn(prefsUserValue("textEditGeom").toString()) >= 0) {
        int v[4];
        bool all = true;
        for (int i = 0; i < 4 && all; ++i) {
            v[i] = geomRx.cap(i + 1).toInt(&ok, 10);
            all = ok && v[i] >= 0;
        }
        if (all)
            textEditGeom = QRect(v[0], v[1], v[2], v[3]);
    }

    localDocRootMirror = readTextPreference(QStringLiteral("localDocRootMirror"));

    defaultScale = readTextPreference(QStringLiteral("defaultScale")).trimmed();
    if (!isValidScale(defaultScale))
        defaultScale.clear();

    // Any other text gives -1, which useWizards treats like 1, since it only tests for 0.
    const QString ic = readTextPreference(QStringLiteral("newIC")).trimmed();
    if (ic == QLatin1String("wizard"))
        newIC = 1;
    else if (ic == QLatin1String("configurator"))
        newIC = 0;
    else
        newIC = -1;

    autoSavePeriod = prefsUserThenIniInt("autoSavePeriod", iniDefaultInt(QStringLiteral("autoSavePeriod")));
    if (autoSavePeriod < 0 || autoSavePeriod > 35791)
        autoSavePeriod = 0;

    // contains tells a stored empty text, which means positions are not kept, from no entry at
    // all, which gets "#".
    if (settings()->contains(QStringLiteral("panelPos")))
        panelPos = prefsUserValue("panelPos").toString();
    else
        panelPos = QStringLiteral("#");
}

bool Prefs::readFlag(int n)
{
    // The property panel and the QML dialogs are never switched on at start.
    if (n == PrefShowPropPanel || n == PrefEnableQML)
        return false;

    QStringList names = flagKeys[n].split(QLatin1Char(','));
    for (QString &name : names)
        name = name.trimmed();

    if (!flagLocked.test(n)) {
        for (int i = 0; i < names.size(); ++i) {
            bool ok = false;
            int v = settings()->value(names[i]).toInt(&ok);
            if (!ok || (v != 0 && v != 1))
                continue;
            if (i > 0) {
                // Found under an older name: move it to the current one.
                settings()->remove(names[i]);
                // For the key text "new,old" with old=1 stored, the store ends with new=1 and no
                // old, so a later read stops at the first name.
                settings()->setValue(names[0], v);
            }
            return v == 1;
        }
    }

    // A flag in neither mask skips zt.ini altogether: confirmDelete=0 there changes nothing.
    if (flagLocked.test(n) || flagFromIni.test(n)) {
        for (const QString &name : names) {
            bool ok = false;
            int v = iniValue(name).toInt(&ok, 10);
            if (ok && (v == 0 || v == 1))
                return v == 1;
        }
    }

    return flagDefaults.test(n);
}

void Prefs::setFlag(int n, bool value)
{
    if (flagLocked.test(n))
        return;
    // A value equal to the current one is not stored, so a flag that came from zt.ini or the
    // default keeps following it until the user really changes it.
    if (flagValues.test(n) == value)
        return;
    flagValues.set(n, value);
    const QString key = flagKeys[n].section(QLatin1Char(','), 0, 0).trimmed();
    settings()->setValue(key, value ? 1u : 0u);
}

} // namespace zt
