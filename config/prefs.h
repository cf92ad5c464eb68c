#pragma once
// The program-wide preferences: 33 numbered flags and the numeric and text
// preferences, looked up in the per-user store, then zt.ini, then built-in defaults.

#include "config/userpreftext.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zt {

// Flag n is bit n % 32 of word n / 32.
struct PrefFlags {
    uint32_t words[2] = {0, 0};

    bool test(int n) const { return (words[n / 32] >> (n % 32)) & 1u; }
    void set(int n, bool on)
    {
        uint32_t bit = 1u << (n % 32);
        if (on)
            words[n / 32] |= bit;
        else
            words[n / 32] &= ~bit;
    }
    bool operator==(const PrefFlags &o) const { return words[0] == o.words[0] && words[1] == o.words[1]; }
    bool operator!=(const PrefFlags &o) const { return !(*this == o); }
};

// Word-wise exclusive or; the Preferences dialog shows flag n ticked when bit n of
// xorFlags(flagValues, flagDialogInverted) is set.
PrefFlags xorFlags(const PrefFlags &a, const PrefFlags &b);

// Flag numbers.
enum PrefFlag {
    PrefSuppressWarningToolFill = 0,
    PrefConfirmDelete = 1,
    PrefCp2HomeMsg = 2,
    PrefUpdate = 3,
    PrefVideo2Home = 4,
    PrefCreateItemInHome = 5,
    PrefInsImgDialog = 6,
    PrefMeasure = 7,
    PrefSnapToPoins = 8,
    PrefSuppressAuthErrMsg = 9,
    PrefShowNavigPanel = 10,
    PrefShowQuickLaunchPanel = 11,
    PrefShowTrashPanel = 12,
    PrefShowGraphicsToolBar = 13,
    PrefShowColPalToolBar = 14,
    PrefShowPreviewDock = 15,
    PrefTabletOpt = 16,
    PrefShowDockedChapLabel = 17,
    PrefSuppressWarningToolHand = 18,
    PrefAlwaysAllTools = 19,
    PrefSearchSelChap = 20,
    PrefSuppressConfirmSplit2Words = 21,
    PrefShowPropPanel = 22,
    PrefSuppressUNCPathWarning = 23,
    PrefCloseWinBut = 24,
    PrefAllowHidePanel = 25,
    PrefSuppressTabletOptDialog = 26,
    PrefSuppressWarningWinAdmin = 27,
    PrefSearchSelPage = 28,
    PrefPrintHighRes = 29,
    PrefSuppressNetConfig = 30,
    PrefEnableQML = 31,
    PrefSuppressDocWriteErrMsg = 32,
    PrefFlagCount = 33
};

class Prefs {
public:
    double eraserWidthMul = 0.0;
    int freeHandScale = 0;          // 1 to 100
    int tabletToolsSize = 0;
    int measureFontSize = 0;
    int dropDownLimit = 0;          // 0: no limit
    PrefFlags flagValues;
    PrefFlags flagDefaults;
    PrefFlags flagLocked;           // only zt.ini may set these
    PrefFlags flagFromIni;          // zt.ini may supply these
    PrefFlags flagDialogInverted;
    QString flagKeys[PrefFlagCount]; // key names joined by ","; the first is written
    QString lang;
    int rulerLineType = 0;          // 0 approx_line, 1 line, 2 free-hand line
    bool eraseAll = false;
    int toolTipsMode = 0;           // 0 to 2
    QRect textEditGeom;
    QString localDocRootMirror;
    QString defaultScale;           // "a:b" or empty
    int autoSavePeriod = 0;         // minutes, 0 off
    QString panelPos;               // empty: panel positions are not kept
    int newIC = 0;                  // 1 wizard, 0 configurator, -1 not chosen

    // Rebuilds every value from the stores; textEditGeom keeps its value when the
    // stored text does not read.
    void load();
    bool flag(int n) const { return flagValues.test(n); }
    // Writes the per-user store at once when the value changes; a locked flag
    // stays unchanged.
    void setFlag(int n, bool value);
    // The lookup of one flag: per-user store, zt.ini, default.
    bool readFlag(int n);
    bool useWizards() const { return newIC != 0; }
    void setUseWizards(bool on) { newIC = on ? 1 : 0; }
};

// The one program-wide preferences object.
Prefs &prefs();

// Creates the per-user store, makes it the program-wide one, then loads the preferences.
void initSettings();

// The per-user value of the key as text; when empty, the zt.ini value of the same key.
QString readTextPreference(const QString &key);

} // namespace zt
