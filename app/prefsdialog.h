#pragma once
// The modal dialog "Předvolby": the program-wide preferences (flags, numbers and
// texts of Prefs), entries of the per-user "userpref" text, the proxy, the local
// documents mirror and the language, on six pages. The constructor loads every
// control; nothing is stored while the user edits. "OK" (or Yes to the question
// asked when the dialog is closed otherwise) compares each control with the
// state at load and writes only what differs, each to its own per-user key.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>
#include <QPalette>
#include <QString>

class QCheckBox;
class QCloseEvent;
class QEvent;
class QKeyEvent;

namespace zt {

class Ui_Preferences;

// One check box of the dialog that edits an entry of the "userpref" text.
struct PrefBoxState {
    QString key;                  // the userpref key or switch word
    QCheckBox *box = nullptr;     // not owned
    bool initiallyChecked = false; // the state set at load
};

class Preferences : public QDialog {
    Q_OBJECT
public:
    explicit Preferences(QWidget *parent = nullptr);
    ~Preferences() override;

    // Validates and stores what changed; false when a check failed or the user
    // cancelled, and then nothing has been written.
    bool save();
    // Whether any control differs from the state at load.
    bool hasChanges() const;
    // Whether the dialog may close: without changes at once; otherwise the user
    // chooses to save (and the save must pass), to discard, or to stay.
    bool confirmClose();

public slots:
    int exec() override;

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private slots:
    void on_butOK_clicked();
    void on_cbSearchDontShowGuidepost_stateChanged(int state);
    void langChanged(int idx);
    void tabletOptChanged(int state);
    void on_rbEraserModeFreehand_clicked(bool checked);
    void on_rbEraserModeAll_clicked(bool checked);
    void on_cbProxyEnabled_stateChanged(int state);
    void on_cbProxyShowPasswd_stateChanged(int state);
    void on_proxyPort_textEdited(const QString &text);
    void on_selectLocalDocRootMirror_clicked();
    void on_clearLocalDocRootMirror_clicked();
    void on_butSetScale_clicked();
    void searchSelToggled();
    void on_btnNetConfig_clicked();

private:
    // Values derived from the controls.
    int tabletToolsSizeFromControls() const;
    int toolTipsModeFromControls() const;
    int autoSavePeriodFromControls() const;
    bool keepPanelPositionsFromControls() const;
    // 0, 1 or 2 for the first checked ruler button; -1 when none is checked.
    int rulerChoice() const;
    bool proxyDiffers() const;
    // The eraser multiplier in the combo box converts and differs from the one
    // shown at load.
    bool eraserWidthMulDiffers(double *value) const;
    // The search dialog number as the radio buttons showed it at load (0 or 1).
    int shownSearchDefaultDialog() const;
    // The default scale field names another scale than the stored one.
    bool scaleDiffers(const QString &s) const;
    // Whether the network-installation wizard may be offered here.
    static bool netConfigAllowed();

    Ui_Preferences *ui = nullptr;
    HelpPageFilter helpFilter;
    QList<PrefBoxState> quickLaunchBoxes;
    QList<PrefBoxState> searchBoxes;
    QList<PrefBoxState> viewBoxes;
    int searchDefaultDialog = 0;
    QCheckBox *flagBoxes[33] = {};
    QPalette proxyPortPalette;
    bool mirrorReset = false;
    bool keepPanelPositions = false;

    // The proxy in force when the dialog was built (the dialog does not change it
    // before it saves), so the secret store is asked only once.
    bool loadedProxyEnabled = false;
    QString loadedProxyHost;
    quint16 loadedProxyPort = 8080;
    QString loadedProxyUser;
    QString loadedProxyPassword;
    // The tool-size item selected at load: stored sizes between the three offered
    // ones show as the nearest item and are kept unless the user picks another.
    int loadedTabletToolsSizeIndex = 0;
};

} // namespace zt
