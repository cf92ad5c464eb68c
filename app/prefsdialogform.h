#pragma once
// The widgets of the Preferences dialog: six pages in a tab widget above the
// keyboard, "OK" and "Storno" buttons. setupUi builds them on the dialog, makes
// the form's own connections and connects the dialog's on_<object>_<signal>
// slots by name; the texts are in the translation context "Preferences".

#include <QtGlobal>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QWidget;

namespace zt {

class Ui_Preferences {
public:
    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);

    QTabWidget *tabWidget = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    // "Nástroje"
    QWidget *tab1 = nullptr;
    QGroupBox *groupBox_4 = nullptr;
    QLabel *label_3 = nullptr;
    QRadioButton *rbEraserModeFreehand = nullptr;
    QRadioButton *rbEraserModeAll = nullptr;
    QLabel *labelEraserWidthMul = nullptr;
    QComboBox *eraserWidthMul = nullptr;
    QLabel *label_9 = nullptr;
    QComboBox *freeHandScale = nullptr;
    QLabel *label_5 = nullptr;
    QButtonGroup *buttonGroup_3 = nullptr;
    QRadioButton *rulerLineType0 = nullptr;
    QRadioButton *rulerLineType1 = nullptr;
    QRadioButton *rulerLineType2 = nullptr;
    QLabel *label_4 = nullptr;
    QComboBox *measureFontSize = nullptr;
    QCheckBox *snapToPoints = nullptr;
    QLabel *label = nullptr;
    QComboBox *cbTabletToolsSize = nullptr;
    QGroupBox *groupBox_7 = nullptr;
    QCheckBox *cbVideo2Home = nullptr;

    // "Upozornění"
    QWidget *tab2 = nullptr;
    QGroupBox *groupBox_5 = nullptr;
    QCheckBox *suppressWarningToolFill = nullptr;
    QCheckBox *suppressConfirmDelete = nullptr;
    QCheckBox *suppressCp2HomeMsg = nullptr;
    QCheckBox *insImgDialog = nullptr;
    QCheckBox *suppressAuthErrMsg = nullptr;
    QCheckBox *suppressWarningToolHand = nullptr;
    QCheckBox *suppressConfirmSplit2Words = nullptr;
    QCheckBox *suppressTabletOptDialog = nullptr;
    QCheckBox *suppressWarningWinAdmin = nullptr;
    QCheckBox *suppressNetConfig = nullptr;
    QCheckBox *suppressDocWriteErrMsg = nullptr;

    // "Panely"
    QWidget *tab3 = nullptr;
    QGroupBox *groupBox = nullptr;
    QCheckBox *cbqpCalc = nullptr;
    QCheckBox *cbqpRoulette = nullptr;
    QCheckBox *cbqpMarker = nullptr;
    QCheckBox *cbqpClock = nullptr;
    QCheckBox *cbqpMapCR = nullptr;
    QCheckBox *cbqpRuler = nullptr;
    QCheckBox *cbqpFloatKeyb = nullptr;
    QCheckBox *cbqpTimeLine4 = nullptr;
    QCheckBox *cbqpTrigRuler = nullptr;
    QCheckBox *cbqpColPal = nullptr;
    QCheckBox *cbqpTimeLine5 = nullptr;
    QCheckBox *cbqpProtractor = nullptr;
    QCheckBox *cbqpRemote = nullptr;
    QCheckBox *cbqpSearchWWW = nullptr;
    QCheckBox *cbqpGeomMode = nullptr;
    QCheckBox *cbqpPrefDlg = nullptr;
    QGroupBox *groupBox_12 = nullptr;
    QCheckBox *showNavigPanel = nullptr;
    QCheckBox *showGraphicsToolBar = nullptr;
    QCheckBox *showQuickLaunchPanel = nullptr;
    QCheckBox *showColPalToolBar = nullptr;
    QCheckBox *showTrashPanel = nullptr;
    QCheckBox *showPreviewDock = nullptr;
    QCheckBox *showDockedChapLabel = nullptr;
    QCheckBox *showPropPanel = nullptr;
    QGroupBox *groupBox_11 = nullptr;
    QCheckBox *alwaysAllTools = nullptr;
    QCheckBox *closeWinBut = nullptr;
    QGroupBox *groupBox_18 = nullptr;
    QCheckBox *cbPanelPos = nullptr;

    // "Síť"
    QWidget *tab4 = nullptr;
    QGroupBox *groupBox_6 = nullptr;
    QCheckBox *update = nullptr;
    QGroupBox *groupBox_10 = nullptr;
    QCheckBox *cbProxyEnabled = nullptr;
    QLabel *labelProxyHost = nullptr;
    QLineEdit *proxyHost = nullptr;
    QLabel *labelProxyPort = nullptr;
    QLineEdit *proxyPort = nullptr;
    QLabel *labelProxyUserID = nullptr;
    QLineEdit *proxyUserID = nullptr;
    QLabel *labelProxyPasswd = nullptr;
    QLineEdit *proxyPasswd = nullptr;
    QCheckBox *cbProxyShowPasswd = nullptr;
    QGroupBox *groupBox_15 = nullptr;
    QLabel *label_6 = nullptr;
    QLineEdit *localDocRootMirror = nullptr;
    QPushButton *selectLocalDocRootMirror = nullptr;
    QPushButton *clearLocalDocRootMirror = nullptr;
    QPushButton *btnNetConfig = nullptr;

    // "Zobrazení"
    QWidget *tab6 = nullptr;
    QGroupBox *groupBox_8 = nullptr;
    QCheckBox *acShowOverstrike = nullptr;
    QCheckBox *acUseShade = nullptr;
    QCheckBox *acShowGuideLines = nullptr;
    QCheckBox *enableQML = nullptr;
    QSpinBox *sbDropDownLimit = nullptr;
    QLabel *labelDropDownLimit = nullptr;

    // "Ostatní"
    QWidget *tab5 = nullptr;
    QGroupBox *groupBox_9 = nullptr;
    QComboBox *comboBoxLang = nullptr;
    QGroupBox *groupBox_3 = nullptr;
    QCheckBox *cbSearchDontShowGuidepost = nullptr;
    QRadioButton *rbSearchOptionSearchLetterCoords = nullptr;
    QRadioButton *rbSearchOptionShowMediaList = nullptr;
    QCheckBox *searchSelChap = nullptr;
    QCheckBox *searchSelPage = nullptr;
    QGroupBox *groupBox_17 = nullptr;
    QCheckBox *cbCreateItemInHome = nullptr;
    QCheckBox *cbMeasure = nullptr;
    QLabel *label_11 = nullptr;
    QLineEdit *scale = nullptr;
    QPushButton *butSetScale = nullptr;
    QLabel *label_12 = nullptr;
    QRadioButton *rbNewICConfig = nullptr;
    QRadioButton *rbNewICWizard = nullptr;
    QLabel *label_14 = nullptr;
    QComboBox *cbAutoSavePeriod = nullptr;
    QLabel *label_13 = nullptr;
    QGroupBox *groupBox_14 = nullptr;
    QCheckBox *cbTooltipDontShowGuidepost = nullptr;
    QRadioButton *rbTooltipAllItems = nullptr;
    QRadioButton *rbTooltipSelectedItems = nullptr;
    QGroupBox *groupBox_2 = nullptr;
    QCheckBox *acModePlayer = nullptr;
    QCheckBox *tabletOpt = nullptr;
    QCheckBox *acShowStatusBar = nullptr;
};

} // namespace zt
