#pragma once
// The program-wide preferences: 33 numbered flags and the numeric and text
// preferences, looked up in the per-user store, then zt.ini, then built-in defaults.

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
    int freeHandScale = 0;
    int tabletToolsSize = 0;
    int measureFontSize = 0;
    int dropDownLimit = 0;
    PrefFlags flagValues;
    PrefFlags flagDefaults;
    PrefFlags flagLocked;
    PrefFlags flagFromIni;
    PrefFlags flagDialogInverted;
    QString flagKeys[PrefFlagCount];
    QString lang;
    int rulerLineType = 0;
    bool eraseAll = false;
    int toolTipsMode = 0;
    QRect textEditGeom;
    QString localDocRootMirror;
    QString defaultScale;
    int autoSavePeriod = 0;
    QString panelPos;
    int newIC = 0;

    // Rebuilds every value from the stores.
    void load();
    bool flag(int n) const { return flagValues.test(n); }
    // Writes the per-user store at once; a locked flag stays unchanged.
    void setFlag(int n, bool value);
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

// Editing a "userpref" text held by the caller, in place.
void userprefSetWord(QString &text, const QString &word, bool present);
void userprefSetBool(QString &text, const QString &key, bool value);
void userprefSetValue(QString &text, const QString &key, const QString &value);

// Reads the per-user "userpref" text: the search guide's remembered choice.
void readSearchChoice(bool &remember, int &defaultDialog);

} // namespace zt
