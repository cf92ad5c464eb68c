/*
 * Builds the widget tree of the preferences dialog in code: six tab pages with their group boxes
 * and controls, and a button row below them. Setup runs in three stages that depend on each other:
 * widgets are created and laid out, their texts are filled in by the translation pass, and signals
 * are connected last. Control values and stored settings are not read here, so apart from a few
 * fixed starting states the caller has to load the controls afterwards. The object names given to
 * the widgets carry meaning, because they tie widgets to the dialog's slots. Texts go through one
 * helper with a fixed translation context, so the translation pass can be repeated on a finished
 * dialog.
 */
#include "app/prefsdialogform.h"
#include "common/widgets/namedwidget.h"

#include "config/resourceinit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The context string is part of the lookup key, so translations must be filed under exactly
// "Preferences"; when no entry is found, Qt returns the source text and the Czech wording is
// shown. No disambiguation is passed, so equal texts share one translation: "Předvolby" is both
// the window title and the caption of cbqpPrefDlg, and cannot differ between the two.
QString prefsdialogformTr(const char *text)
{
    return QCoreApplication::translate("Preferences", text);
}

// Takes a bare Latin-1 file name and puts the resource folder in front of it: "calc.png" becomes
// ":/panel/resources/images/calc.png". A name missing from the resources raises no error; the icon
// simply has no picture.
QIcon prefsdialogformPanelIcon(const char *file)
{
    return QIcon(QStringLiteral(":/panel/resources/images/") + QLatin1String(file));
}

} // namespace

// Meant to run once per dialog, since a widget accepts only one top-level layout and a second run
// would overwrite the member pointers. The widgets end up owned by the dialog through the parent
// chain, so the members are plain non-owning pointers that must not be used after the dialog is
// destroyed.
void Ui_Preferences::setupUi(QDialog *dialog)
{
    // Comes before the first icon is made, because the icon paths below resolve only against
    // registered resource data.
    ensureResources();
    // A name the caller has already given to the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Preferences"));
    // Only a starting size; the user can still resize the dialog, and the layouts enforce their
    // own minimum.
    dialog->resize(615, 740);

    // Constructing the layout with the dialog as parent installs it. It receives two things: the
    // tab widget here and the button row at the end.
    auto *dialogLayout = new QVBoxLayout(dialog);
    tabWidget = makeNamedWidget<QTabWidget>(dialog, "tabWidget");
    dialogLayout->addWidget(tabWidget);

    // "Nástroje"
    tab1 = makeNamedWidget<QWidget>(nullptr, "tab1");
    // Each page is created without a parent and belongs to nobody until addTab hands it to the tab
    // widget. A page that is built but not added would therefore neither be shown nor be deleted
    // with the dialog.
    auto *tab1Layout = new QVBoxLayout(tab1);
    groupBox_4 = makeNamedWidget<QGroupBox>(tab1, "groupBox_4");
    auto *toolsGrid = new QGridLayout(groupBox_4);
    label_3 = makeNamedWidget<QLabel>(groupBox_4, "label_3");
    rbEraserModeFreehand = makeNamedWidget<QRadioButton>(groupBox_4, "rbEraserModeFreehand");
    // Radio buttons with the same parent normally exclude each other. Switching that off for both
    // eraser buttons makes them independent, so a second click can clear one and both can be off
    // or on at once. Any rule between the two has to come from the dialog's clicked slots for
    // them.
    rbEraserModeFreehand->setAutoExclusive(false);
    rbEraserModeAll = makeNamedWidget<QRadioButton>(groupBox_4, "rbEraserModeAll");
    rbEraserModeAll->setAutoExclusive(false);
    toolsGrid->addWidget(label_3, 0, 0);
    toolsGrid->addWidget(rbEraserModeFreehand, 0, 1);
    toolsGrid->addWidget(rbEraserModeAll, 0, 2);
    labelEraserWidthMul = makeNamedWidget<QLabel>(groupBox_4, "labelEraserWidthMul");
    eraserWidthMul = makeNamedWidget<QComboBox>(groupBox_4, "eraserWidthMul");
    // A buddy lets an "&" in the label's text act as a keyboard shortcut to the control. The Czech
    // text of this label has none, so the link takes effect only if a translation adds one.
    labelEraserWidthMul->setBuddy(eraserWidthMul);
    toolsGrid->addWidget(labelEraserWidthMul, 1, 0);
    toolsGrid->addWidget(eraserWidthMul, 1, 1);
    label_9 = makeNamedWidget<QLabel>(groupBox_4, "label_9");
    freeHandScale = makeNamedWidget<QComboBox>(groupBox_4, "freeHandScale");
    toolsGrid->addWidget(label_9, 2, 0);
    toolsGrid->addWidget(freeHandScale, 2, 1);
    // Both combo boxes offer the same untranslated factors. The index is not the factor: index 2
    // shows "4" and index 3 shows "8", so readers must convert the item's text.
    for (const char *item : {"1", "2", "4", "8"}) {
        eraserWidthMul->addItem(QLatin1String(item));
        freeHandScale->addItem(QLatin1String(item));
    }
    label_5 = makeNamedWidget<QLabel>(groupBox_4, "label_5");
    label_5->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    // The group is exclusive by default, so at most one ruler button is checked, and it keeps the
    // three apart from the eraser buttons in the same box. None is checked here, which is the case
    // rulerChoice() reports as -1. The group is not a widget and is owned by the dialog directly.
    buttonGroup_3 = new QButtonGroup(dialog);
    buttonGroup_3->setObjectName(QStringLiteral("buttonGroup_3"));
    rulerLineType0 = makeNamedWidget<QRadioButton>(groupBox_4, "rulerLineType0");
    rulerLineType1 = makeNamedWidget<QRadioButton>(groupBox_4, "rulerLineType1");
    rulerLineType2 = makeNamedWidget<QRadioButton>(groupBox_4, "rulerLineType2");
    // Adding a button without an id makes Qt assign negative ids from -2 downwards. checkedId()
    // would thus give -2, -3 or -4 and not the 0, 1 or 2 of rulerChoice(), so the choice has to be
    // read from the buttons themselves.
    buttonGroup_3->addButton(rulerLineType0);
    buttonGroup_3->addButton(rulerLineType1);
    buttonGroup_3->addButton(rulerLineType2);
    auto *rulerColumn = new QVBoxLayout;
    rulerColumn->addWidget(rulerLineType0);
    rulerColumn->addWidget(rulerLineType1);
    rulerColumn->addWidget(rulerLineType2);
    toolsGrid->addWidget(label_5, 3, 0);
    // The column of three buttons spans grid columns 1 and 2, so its long captions do not widen
    // column 1 alone.
    toolsGrid->addLayout(rulerColumn, 3, 1, 1, 2);
    label_4 = makeNamedWidget<QLabel>(groupBox_4, "label_4");
    // Gets no items in this function; it has to be filled before a size can be selected in it.
    measureFontSize = makeNamedWidget<QComboBox>(groupBox_4, "measureFontSize");
    label_4->setBuddy(measureFontSize);
    toolsGrid->addWidget(label_4, 4, 0);
    toolsGrid->addWidget(measureFontSize, 4, 1);
    snapToPoints = makeNamedWidget<QCheckBox>(groupBox_4, "snapToPoints");
    toolsGrid->addWidget(snapToPoints, 5, 0, 1, 3);
    label = makeNamedWidget<QLabel>(groupBox_4, "label");
    cbTabletToolsSize = makeNamedWidget<QComboBox>(groupBox_4, "cbTabletToolsSize");
    // Three blank items are placeholders: retranslateUi() sets their texts by index, and
    // setItemText() does nothing for an index that does not exist.
    cbTabletToolsSize->addItem(QString());
    cbTabletToolsSize->addItem(QString());
    cbTabletToolsSize->addItem(QString());
    toolsGrid->addWidget(label, 6, 0);
    toolsGrid->addWidget(cbTabletToolsSize, 6, 1);
    // Column 3 holds no widget. Giving it the only stretch makes it take up spare width, so the
    // controls in columns 0 to 2 stay together at the left.
    toolsGrid->setColumnStretch(3, 1);
    tab1Layout->addWidget(groupBox_4);
    groupBox_7 = makeNamedWidget<QGroupBox>(tab1, "groupBox_7");
    auto *playLayout = new QVBoxLayout(groupBox_7);
    cbVideo2Home = makeNamedWidget<QCheckBox>(groupBox_7, "cbVideo2Home");
    playLayout->addWidget(cbVideo2Home);
    tab1Layout->addWidget(groupBox_7);
    // The stretch at the end of the page takes the spare height and keeps the group boxes at the
    // top at their natural size.
    tab1Layout->addStretch(1);
    // The tab widget becomes the page's parent here. The title stays blank until retranslateUi()
    // sets it, and the order of the addTab calls fixes the tab order.
    tabWidget->addTab(tab1, QString());

    // "Upozornění"
    tab2 = makeNamedWidget<QWidget>(nullptr, "tab2");
    auto *tab2Layout = new QVBoxLayout(tab2);
    groupBox_5 = makeNamedWidget<QGroupBox>(tab2, "groupBox_5");
    auto *warnLayout = new QVBoxLayout(groupBox_5);
    // Holds addresses of the member pointers, so that the loop below can assign the members
    // themselves. The order is also the display order from top to bottom.
    QCheckBox **warnBoxes[] = {&suppressWarningToolFill, &suppressConfirmDelete, &suppressCp2HomeMsg,
                               &insImgDialog, &suppressAuthErrMsg, &suppressWarningToolHand,
                               &suppressConfirmSplit2Words, &suppressTabletOptDialog,
                               &suppressWarningWinAdmin, &suppressNetConfig, &suppressDocWriteErrMsg};
    // Runs parallel to warnBoxes: entry i must name the member at entry i, for example
    // "insImgDialog" at index 3 in both. Swapped entries would still compile but give two boxes
    // each other's object names.
    const char *warnNames[] = {"suppressWarningToolFill", "suppressConfirmDelete", "suppressCp2HomeMsg",
                               "insImgDialog", "suppressAuthErrMsg", "suppressWarningToolHand",
                               "suppressConfirmSplit2Words", "suppressTabletOptDialog",
                               "suppressWarningWinAdmin", "suppressNetConfig", "suppressDocWriteErrMsg"};
    // The bound 11 is the length of both arrays and must change together with them. If it were too
    // small, the last members would stay unassigned and retranslateUi() would still use them; if
    // too large, the loop would read past the arrays.
    for (int i = 0; i < 11; ++i) {
        *warnBoxes[i] = makeNamedWidget<QCheckBox>(groupBox_5, warnNames[i]);
        warnLayout->addWidget(*warnBoxes[i]);
    }
    tab2Layout->addWidget(groupBox_5);
    tab2Layout->addStretch(1);
    tabWidget->addTab(tab2, QString());

    // "Panely"
    tab3 = makeNamedWidget<QWidget>(nullptr, "tab3");
    auto *tab3Layout = new QVBoxLayout(tab3);
    groupBox = makeNamedWidget<QGroupBox>(tab3, "groupBox");
    auto *quickGrid = new QGridLayout(groupBox);
    // One table row per quick launch box: the address of the member to fill, its object name, its
    // icon file and its grid cell.
    struct QuickBox {
        QCheckBox **box;
        const char *name;
        const char *icon;
        int row;
        int column;
    };
    // Keeps name, icon and position of a box together, so adding one means adding one row here and
    // its caption in retranslateUi(). Row and column count from 0: cbqpMapCR at 1, 1 is the middle
    // box of the second row. Row 3 is unused, which the grid layout permits, and cbqpPrefDlg sits
    // alone in the middle of row 6.
    const QuickBox quickBoxes[] = {
        {&cbqpCalc, "cbqpCalc", "calc.png", 0, 0},
        {&cbqpRoulette, "cbqpRoulette", "roulette.png", 0, 1},
        {&cbqpMarker, "cbqpMarker", "marker.png", 0, 2},
        {&cbqpClock, "cbqpClock", "clocks.png", 1, 0},
        {&cbqpMapCR, "cbqpMapCR", "mapcr.png", 1, 1},
        {&cbqpRuler, "cbqpRuler", "ruler.png", 1, 2},
        {&cbqpFloatKeyb, "cbqpFloatKeyb", "keyb.png", 2, 0},
        {&cbqpTimeLine4, "cbqpTimeLine4", "timeline4.png", 2, 1},
        {&cbqpTrigRuler, "cbqpTrigRuler", "trigruler.png", 2, 2},
        {&cbqpColPal, "cbqpColPal", "colpal.png", 4, 0},
        {&cbqpTimeLine5, "cbqpTimeLine5", "timeline5.png", 4, 1},
        {&cbqpProtractor, "cbqpProtractor", "protract.png", 4, 2},
        {&cbqpRemote, "cbqpRemote", "remote_login.png", 5, 0},
        {&cbqpSearchWWW, "cbqpSearchWWW", "tavik_search.png", 5, 1},
        {&cbqpGeomMode, "cbqpGeomMode", "geom_mode.png", 5, 2},
        {&cbqpPrefDlg, "cbqpPrefDlg", "pref.png", 6, 1},
    };
    // The box is stored through q.box first; the later statements then reach the new widget
    // through the same member.
    for (const QuickBox &q : quickBoxes) {
        *q.box = makeNamedWidget<QCheckBox>(groupBox, q.name);
        (*q.box)->setIcon(prefsdialogformPanelIcon(q.icon));
        quickGrid->addWidget(*q.box, q.row, q.column);
    }
    tab3Layout->addWidget(groupBox);

    groupBox_12 = makeNamedWidget<QGroupBox>(tab3, "groupBox_12");
    auto *panelGrid = new QGridLayout(groupBox_12);
    // Like QuickBox but without an icon, since these boxes carry text only.
    struct PanelBox {
        QCheckBox **box;
        const char *name;
        int row;
        int column;
    };
    const PanelBox panelBoxes[] = {
        {&showNavigPanel, "showNavigPanel", 0, 0},       {&showGraphicsToolBar, "showGraphicsToolBar", 0, 1},
        {&showQuickLaunchPanel, "showQuickLaunchPanel", 1, 0}, {&showColPalToolBar, "showColPalToolBar", 1, 1},
        {&showTrashPanel, "showTrashPanel", 2, 0},       {&showPreviewDock, "showPreviewDock", 2, 1},
        {&showDockedChapLabel, "showDockedChapLabel", 3, 0}, {&showPropPanel, "showPropPanel", 3, 1},
    };
    // Seven boxes start ticked and showPropPanel starts clear. The comparison relies on the member
    // having been assigned in the statement before it: when the last row is handled, both sides
    // are the same new pointer, so the result is false. No dialog slot reacts to these ticks,
    // because signals are connected only at the end.
    for (const PanelBox &p : panelBoxes) {
        *p.box = makeNamedWidget<QCheckBox>(groupBox_12, p.name);
        (*p.box)->setChecked(*p.box != showPropPanel);
        panelGrid->addWidget(*p.box, p.row, p.column);
    }
    // Disabling does not clear the tick set in the loop, so the box shows as checked but cannot be
    // changed by the user.
    showDockedChapLabel->setEnabled(false);
    tab3Layout->addWidget(groupBox_12);

    groupBox_11 = makeNamedWidget<QGroupBox>(tab3, "groupBox_11");
    auto *toolsRow = new QHBoxLayout(groupBox_11);
    alwaysAllTools = makeNamedWidget<QCheckBox>(groupBox_11, "alwaysAllTools");
    closeWinBut = makeNamedWidget<QCheckBox>(groupBox_11, "closeWinBut");
    toolsRow->addWidget(alwaysAllTools);
    toolsRow->addWidget(closeWinBut);
    tab3Layout->addWidget(groupBox_11);

    groupBox_18 = makeNamedWidget<QGroupBox>(tab3, "groupBox_18");
    auto *posRow = new QHBoxLayout(groupBox_18);
    cbPanelPos = makeNamedWidget<QCheckBox>(groupBox_18, "cbPanelPos");
    posRow->addWidget(cbPanelPos);
    tab3Layout->addWidget(groupBox_18);
    tab3Layout->addStretch(1);
    tabWidget->addTab(tab3, QString());

    // "Síť"
    tab4 = makeNamedWidget<QWidget>(nullptr, "tab4");
    auto *tab4Layout = new QVBoxLayout(tab4);
    groupBox_6 = makeNamedWidget<QGroupBox>(tab4, "groupBox_6");
    auto *updateLayout = new QVBoxLayout(groupBox_6);
    update = makeNamedWidget<QCheckBox>(groupBox_6, "update");
    updateLayout->addWidget(update);
    tab4Layout->addWidget(groupBox_6);

    groupBox_10 = makeNamedWidget<QGroupBox>(tab4, "groupBox_10");
    auto *proxyLayout = new QVBoxLayout(groupBox_10);
    // The check box does not enable or disable the fields below by any connection made here; its
    // stateChanged signal reaches the dialog's own slot through the object name.
    cbProxyEnabled = makeNamedWidget<QCheckBox>(groupBox_10, "cbProxyEnabled");
    proxyLayout->addWidget(cbProxyEnabled);
    auto *proxyForm = new QFormLayout;
    labelProxyHost = makeNamedWidget<QLabel>(groupBox_10, "labelProxyHost");
    proxyHost = makeNamedWidget<QLineEdit>(groupBox_10, "proxyHost");
    labelProxyHost->setBuddy(proxyHost);
    proxyForm->addRow(labelProxyHost, proxyHost);
    labelProxyPort = makeNamedWidget<QLabel>(groupBox_10, "labelProxyPort");
    // A plain line edit without a validator, so its text can be empty or not a number and has to
    // be converted and range-checked by whoever reads it. The dialog's slot listens to textEdited,
    // which Qt emits for typing but not for setText().
    proxyPort = makeNamedWidget<QLineEdit>(groupBox_10, "proxyPort");
    labelProxyPort->setBuddy(proxyPort);
    proxyForm->addRow(labelProxyPort, proxyPort);
    labelProxyUserID = makeNamedWidget<QLabel>(groupBox_10, "labelProxyUserID");
    proxyUserID = makeNamedWidget<QLineEdit>(groupBox_10, "proxyUserID");
    labelProxyUserID->setBuddy(proxyUserID);
    proxyForm->addRow(labelProxyUserID, proxyUserID);
    labelProxyPasswd = makeNamedWidget<QLabel>(groupBox_10, "labelProxyPasswd");
    proxyPasswd = makeNamedWidget<QLineEdit>(groupBox_10, "proxyPasswd");
    // Masks the display only; text() still returns the real characters, so comparing and storing
    // the password do not depend on this mode.
    proxyPasswd->setEchoMode(QLineEdit::Password);
    labelProxyPasswd->setBuddy(proxyPasswd);
    proxyForm->addRow(labelProxyPasswd, proxyPasswd);
    cbProxyShowPasswd = makeNamedWidget<QCheckBox>(groupBox_10, "cbProxyShowPasswd");
    // The empty label keeps the check box in the field column, lined up under the password edit.
    proxyForm->addRow(QString(), cbProxyShowPasswd);
    proxyLayout->addLayout(proxyForm);
    tab4Layout->addWidget(groupBox_10);

    groupBox_15 = makeNamedWidget<QGroupBox>(tab4, "groupBox_15");
    auto *localGrid = new QGridLayout(groupBox_15);
    label_6 = makeNamedWidget<QLabel>(groupBox_15, "label_6");
    localGrid->addWidget(label_6, 0, 0, 1, 3);
    localDocRootMirror = makeNamedWidget<QLineEdit>(groupBox_15, "localDocRootMirror");
    // Prevents typing but not setText(), so the path changes only through code, such as the slots
    // of the two buttons next to it.
    localDocRootMirror->setReadOnly(true);
    selectLocalDocRootMirror = makeNamedWidget<QPushButton>(groupBox_15, "selectLocalDocRootMirror");
    clearLocalDocRootMirror = makeNamedWidget<QPushButton>(groupBox_15, "clearLocalDocRootMirror");
    // A small square is enough because the button shows just the icon; retranslateUi() gives it no
    // text.
    clearLocalDocRootMirror->setFixedSize(23, 23);
    clearLocalDocRootMirror->setIcon(prefsdialogformPanelIcon("reset.png"));
    localGrid->addWidget(localDocRootMirror, 1, 0);
    localGrid->addWidget(selectLocalDocRootMirror, 1, 1);
    localGrid->addWidget(clearLocalDocRootMirror, 1, 2);
    btnNetConfig = makeNamedWidget<QPushButton>(groupBox_15, "btnNetConfig");
    // The cell spans all three columns, and the left alignment stops the button from being
    // stretched across them.
    localGrid->addWidget(btnNetConfig, 2, 0, 1, 3, Qt::AlignLeft);
    tab4Layout->addWidget(groupBox_15);
    tab4Layout->addStretch(1);
    tabWidget->addTab(tab4, QString());

    // "Zobrazení"
    tab6 = makeNamedWidget<QWidget>(nullptr, "tab6");
    auto *tab6Layout = new QVBoxLayout(tab6);
    groupBox_8 = makeNamedWidget<QGroupBox>(tab6, "groupBox_8");
    auto *pagesLayout = new QVBoxLayout(groupBox_8);
    acShowOverstrike = makeNamedWidget<QCheckBox>(groupBox_8, "acShowOverstrike");
    acUseShade = makeNamedWidget<QCheckBox>(groupBox_8, "acUseShade");
    acShowGuideLines = makeNamedWidget<QCheckBox>(groupBox_8, "acShowGuideLines");
    pagesLayout->addWidget(acShowOverstrike);
    pagesLayout->addWidget(acUseShade);
    pagesLayout->addWidget(acShowGuideLines);
    tab6Layout->addWidget(groupBox_8);
    enableQML = makeNamedWidget<QCheckBox>(tab6, "enableQML");
    tab6Layout->addWidget(enableQML);
    labelDropDownLimit = makeNamedWidget<QLabel>(tab6, "labelDropDownLimit");
    // The explanation is long; without wrapping, its longest line would set the minimum width of
    // the page.
    labelDropDownLimit->setWordWrap(true);
    tab6Layout->addWidget(labelDropDownLimit);
    sbDropDownLimit = makeNamedWidget<QSpinBox>(tab6, "sbDropDownLimit");
    // A spin box defaults to 0 to 99 and clamps whatever it is given, so without this a limit of
    // 250 would show as 99. With it 250 stays and 1500 becomes 1000. The lower end must remain 0,
    // which the label describes as "no limit".
    sbDropDownLimit->setRange(0, 1000);
    tab6Layout->addWidget(sbDropDownLimit, 0, Qt::AlignLeft);
    tab6Layout->addStretch(1);
    // This page is added before tab5, so tab6 has index 4 and tab5 has index 5. Code that needs a
    // page's position should ask indexOf() and not rely on the member's number.
    tabWidget->addTab(tab6, QString());

    // "Ostatní"
    tab5 = makeNamedWidget<QWidget>(nullptr, "tab5");
    auto *tab5Layout = new QVBoxLayout(tab5);
    groupBox_9 = makeNamedWidget<QGroupBox>(tab5, "groupBox_9");
    auto *langLayout = new QHBoxLayout(groupBox_9);
    // Starts without items. Its slot langChanged() does not follow the on_name_signal pattern, so
    // the connection by name at the end does not cover it.
    comboBoxLang = makeNamedWidget<QComboBox>(groupBox_9, "comboBoxLang");
    langLayout->addWidget(comboBoxLang);
    langLayout->addStretch(1);
    tab5Layout->addWidget(groupBox_9);

    groupBox_3 = makeNamedWidget<QGroupBox>(tab5, "groupBox_3");
    auto *searchGrid = new QGridLayout(groupBox_3);
    cbSearchDontShowGuidepost = makeNamedWidget<QCheckBox>(groupBox_3, "cbSearchDontShowGuidepost");
    rbSearchOptionSearchLetterCoords =
        makeNamedWidget<QRadioButton>(groupBox_3, "rbSearchOptionSearchLetterCoords");
    // Both search radio buttons start disabled. Unlike the tooltip pair further down, no
    // connection here enables them; that is left to the dialog's stateChanged slot for
    // cbSearchDontShowGuidepost.
    rbSearchOptionSearchLetterCoords->setEnabled(false);
    rbSearchOptionShowMediaList = makeNamedWidget<QRadioButton>(groupBox_3, "rbSearchOptionShowMediaList");
    rbSearchOptionShowMediaList->setEnabled(false);
    searchSelChap = makeNamedWidget<QCheckBox>(groupBox_3, "searchSelChap");
    searchSelPage = makeNamedWidget<QCheckBox>(groupBox_3, "searchSelPage");
    searchGrid->addWidget(cbSearchDontShowGuidepost, 0, 0);
    searchGrid->addWidget(rbSearchOptionSearchLetterCoords, 0, 1);
    searchGrid->addWidget(rbSearchOptionShowMediaList, 0, 2);
    searchGrid->addWidget(searchSelChap, 1, 0, 1, 2);
    searchGrid->addWidget(searchSelPage, 2, 0, 1, 2);
    searchGrid->setColumnStretch(3, 1);
    tab5Layout->addWidget(groupBox_3);

    groupBox_17 = makeNamedWidget<QGroupBox>(tab5, "groupBox_17");
    auto *createGrid = new QGridLayout(groupBox_17);
    cbCreateItemInHome = makeNamedWidget<QCheckBox>(groupBox_17, "cbCreateItemInHome");
    cbMeasure = makeNamedWidget<QCheckBox>(groupBox_17, "cbMeasure");
    createGrid->addWidget(cbCreateItemInHome, 0, 0, 1, 2);
    createGrid->addWidget(cbMeasure, 1, 0, 1, 2);
    label_11 = makeNamedWidget<QLabel>(groupBox_17, "label_11");
    scale = makeNamedWidget<QLineEdit>(groupBox_17, "scale");
    label_11->setBuddy(scale);
    butSetScale = makeNamedWidget<QPushButton>(groupBox_17, "butSetScale");
    createGrid->addWidget(label_11, 2, 0);
    createGrid->addWidget(scale, 2, 1);
    createGrid->addWidget(butSetScale, 2, 2);
    label_12 = makeNamedWidget<QLabel>(groupBox_17, "label_12");
    // These two have no button group and exclude each other only because they share groupBox_17 as
    // parent. Another radio button added to this box would join the same exclusive set, and moving
    // one of the two elsewhere would break the pairing.
    rbNewICConfig = makeNamedWidget<QRadioButton>(groupBox_17, "rbNewICConfig");
    rbNewICWizard = makeNamedWidget<QRadioButton>(groupBox_17, "rbNewICWizard");
    createGrid->addWidget(label_12, 3, 0);
    createGrid->addWidget(rbNewICConfig, 3, 1);
    createGrid->addWidget(rbNewICWizard, 3, 2);
    label_14 = makeNamedWidget<QLabel>(groupBox_17, "label_14");
    // Placed between label_14 and label_13 so the row reads as one sentence ending in "minut"; the
    // offered values are therefore minutes. No items are added here.
    cbAutoSavePeriod = makeNamedWidget<QComboBox>(groupBox_17, "cbAutoSavePeriod");
    label_14->setBuddy(cbAutoSavePeriod);
    label_13 = makeNamedWidget<QLabel>(groupBox_17, "label_13");
    createGrid->addWidget(label_14, 4, 0);
    createGrid->addWidget(cbAutoSavePeriod, 4, 1);
    createGrid->addWidget(label_13, 4, 2);
    createGrid->setColumnStretch(3, 1);
    tab5Layout->addWidget(groupBox_17);

    groupBox_14 = makeNamedWidget<QGroupBox>(tab5, "groupBox_14");
    auto *tipsLayout = new QHBoxLayout(groupBox_14);
    cbTooltipDontShowGuidepost = makeNamedWidget<QCheckBox>(groupBox_14, "cbTooltipDontShowGuidepost");
    rbTooltipAllItems = makeNamedWidget<QRadioButton>(groupBox_14, "rbTooltipAllItems");
    // Disabled to match the unticked cbTooltipDontShowGuidepost; the connections at the end keep
    // both tooltip buttons in step with user clicks on it.
    rbTooltipAllItems->setEnabled(false);
    rbTooltipSelectedItems = makeNamedWidget<QRadioButton>(groupBox_14, "rbTooltipSelectedItems");
    rbTooltipSelectedItems->setEnabled(false);
    tipsLayout->addWidget(cbTooltipDontShowGuidepost);
    tipsLayout->addWidget(rbTooltipAllItems);
    tipsLayout->addWidget(rbTooltipSelectedItems);
    tipsLayout->addStretch(1);
    tab5Layout->addWidget(groupBox_14);

    groupBox_2 = makeNamedWidget<QGroupBox>(tab5, "groupBox_2");
    auto *otherLayout = new QVBoxLayout(groupBox_2);
    acModePlayer = makeNamedWidget<QCheckBox>(groupBox_2, "acModePlayer");
    tabletOpt = makeNamedWidget<QCheckBox>(groupBox_2, "tabletOpt");
    acShowStatusBar = makeNamedWidget<QCheckBox>(groupBox_2, "acShowStatusBar");
    otherLayout->addWidget(acModePlayer);
    otherLayout->addWidget(tabletOpt);
    otherLayout->addWidget(acShowStatusBar);
    tab5Layout->addWidget(groupBox_2);
    tab5Layout->addStretch(1);
    tabWidget->addTab(tab5, QString());

    // The button row.
    auto *buttonRow = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right edge.
    buttonRow->addStretch(1);
    keybButton = makeNamedWidget<QToolButton>(dialog, "keybButton");
    butOK = makeNamedWidget<QPushButton>(dialog, "butOK");
    butCancel = makeNamedWidget<QPushButton>(dialog, "butCancel");
    buttonRow->addWidget(keybButton);
    buttonRow->addWidget(butOK);
    buttonRow->addWidget(butCancel);
    // The row belongs to the dialog's layout and not to a page, so it stays visible whichever tab
    // is open.
    dialogLayout->addLayout(buttonRow);

    // Must follow the creation of all widgets, since it uses the member pointers without checking
    // them.
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(0);

    // QDialog::reject() hides the dialog without sending a close event, so
    // Preferences::closeEvent() does not run on this path.
    QObject::connect(butCancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // clicked carries the new check state straight into setEnabled(). It is emitted for user
    // clicks but not for setChecked(), so code that ticks the box while loading must also enable
    // the two radio buttons itself, or they stay grey.
    QObject::connect(cbTooltipDontShowGuidepost, &QCheckBox::clicked, rbTooltipAllItems, &QWidget::setEnabled);
    QObject::connect(cbTooltipDontShowGuidepost, &QCheckBox::clicked, rbTooltipSelectedItems,
                     &QWidget::setEnabled);
    // Connects the dialog's slots named on_<object name>_<signal> to the children with those
    // names, for example "butOK" and clicked to on_butOK_clicked(). It has to come after the
    // widgets exist, and renaming one breaks its connection at run time, not at compile time.
    // Connecting such a slot by hand as well would run it twice. From here on, a setChecked() that
    // changes cbProxyEnabled also runs its stateChanged slot.
    QMetaObject::connectSlotsByName(dialog);
}

// Sets texts only and leaves checks, selections and field contents alone, so it can be called
// again after a language change without losing the user's edits. It needs setupUi() to have
// created the widgets first.
void Ui_Preferences::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(prefsdialogformTr("Předvolby"));

    groupBox_4->setTitle(prefsdialogformTr("Grafické nástroje"));
    label_3->setText(prefsdialogformTr("Guma:"));
    rbEraserModeFreehand->setText(prefsdialogformTr("Maže volný tah"));
    rbEraserModeAll->setText(prefsdialogformTr("Maže vše"));
    labelEraserWidthMul->setText(prefsdialogformTr("Násobitel mazání:"));
    label_9->setText(prefsdialogformTr("Zvětšení při kreslení:"));
    label_5->setText(prefsdialogformTr("Čára podél pravítka:"));
    rulerLineType0->setText(prefsdialogformTr("Vektorová po dokončení tahu"));
    rulerLineType1->setText(prefsdialogformTr("Vektorová průběžně kreslená"));
    rulerLineType2->setText(prefsdialogformTr("Rovná volným tahem"));
    label_4->setText(prefsdialogformTr("Velikost popisku:"));
    snapToPoints->setText(prefsdialogformTr("Přichytávat k bodům"));
    label->setText(prefsdialogformTr("Grafické nástroje pro tablety:"));
    // The index carries the meaning, since the dialog remembers the selected item by index: 0 is
    // the smallest size and 2 the largest. Changing the order of these texts would change what a
    // selection stands for.
    cbTabletToolsSize->setItemText(0, prefsdialogformTr("Malé"));
    cbTabletToolsSize->setItemText(1, prefsdialogformTr("Velké"));
    cbTabletToolsSize->setItemText(2, prefsdialogformTr("Největší"));
    groupBox_7->setTitle(prefsdialogformTr("Přehrávání"));
    cbVideo2Home->setText(prefsdialogformTr("Kopírovat přehrávaná videa"));

    // The group title says "do not show warnings", so a tick in this box turns a warning off. That
    // also holds for insImgDialog, whose name lacks the "suppress" of the others.
    groupBox_5->setTitle(prefsdialogformTr("Nezobrazovat upozornění"));
    suppressWarningToolFill->setText(prefsdialogformTr("Pro nástroj kyblík"));
    suppressConfirmDelete->setText(prefsdialogformTr("Pro mazání objektů"));
    suppressCp2HomeMsg->setText(prefsdialogformTr("Při kopírování do HOME"));
    insImgDialog->setText(prefsdialogformTr("Při vkládání obrázku"));
    suppressAuthErrMsg->setText(prefsdialogformTr("Pro chyby autorizace"));
    suppressWarningToolHand->setText(prefsdialogformTr("Při kliknutí nástrojem ruka"));
    suppressConfirmSplit2Words->setText(prefsdialogformTr("Při rozdělení položky na slova"));
    suppressTabletOptDialog->setText(prefsdialogformTr("Při detekci dotekového rozhraní"));
    suppressWarningWinAdmin->setText(prefsdialogformTr("Pro tvorbu obsahu správcem systému (root)"));
    suppressNetConfig->setText(prefsdialogformTr("Při detekci síťového disku"));
    suppressDocWriteErrMsg->setText(prefsdialogformTr("Při neotevření titulu pro zápis"));

    groupBox->setTitle(prefsdialogformTr("Panel rychlého spuštění"));
    cbqpCalc->setText(prefsdialogformTr("Kalkulačka"));
    cbqpRoulette->setText(prefsdialogformTr("Losování a hrací kostka"));
    cbqpMarker->setText(prefsdialogformTr("Záložka"));
    cbqpClock->setText(prefsdialogformTr("Hodiny"));
    cbqpMapCR->setText(prefsdialogformTr("Mapa ČR"));
    cbqpRuler->setText(prefsdialogformTr("Rovné pravítko"));
    cbqpFloatKeyb->setText(prefsdialogformTr("Plovoucí klávesnice"));
    cbqpTimeLine4->setText(prefsdialogformTr("Časová osa 4. ročník"));
    cbqpTrigRuler->setText(prefsdialogformTr("Trojúhelník"));
    cbqpColPal->setText(prefsdialogformTr("Paleta barev"));
    cbqpTimeLine5->setText(prefsdialogformTr("Časová osa 5. ročník"));
    cbqpProtractor->setText(prefsdialogformTr("Úhloměr"));
    cbqpRemote->setText(prefsdialogformTr("Síť"));
    cbqpSearchWWW->setText(prefsdialogformTr("Hledat na WWW"));
    cbqpGeomMode->setText(prefsdialogformTr("Geometrický režim"));
    cbqpPrefDlg->setText(prefsdialogformTr("Předvolby"));
    groupBox_12->setTitle(prefsdialogformTr("Panely"));
    showNavigPanel->setText(prefsdialogformTr("Hlavní navigační panel"));
    showGraphicsToolBar->setText(prefsdialogformTr("Panel grafických nástrojů"));
    showQuickLaunchPanel->setText(prefsdialogformTr("Panel rychlého spuštění"));
    showColPalToolBar->setText(prefsdialogformTr("Panel barev a síly tahu"));
    showTrashPanel->setText(prefsdialogformTr("Panel s košem"));
    showPreviewDock->setText(prefsdialogformTr("Náhledy stran, média a alba"));
    showDockedChapLabel->setText(prefsdialogformTr("Plovoucí název kapitoly"));
    showPropPanel->setText(prefsdialogformTr("Panel vlastností"));
    groupBox_11->setTitle(prefsdialogformTr("Nástroje"));
    alwaysAllTools->setText(prefsdialogformTr("Vždy zobrazit všechny nástroje"));
    closeWinBut->setText(prefsdialogformTr("Zavírací tlačítko"));
    groupBox_18->setTitle(prefsdialogformTr("Pozice"));
    cbPanelPos->setText(prefsdialogformTr("Ukládat pozice panelů"));

    groupBox_6->setTitle(prefsdialogformTr("Automatické aktualizace"));
    update->setText(prefsdialogformTr("Kontrolovat automaticky"));
    groupBox_10->setTitle(prefsdialogformTr("Nastavení serveru proxy"));
    cbProxyEnabled->setText(prefsdialogformTr("Používat proxy"));
    // The "&" marks the shortcut letter that moves focus to the label's buddy. The four proxy
    // labels use H, P, U and S; translations should keep the letters distinct, or one shortcut
    // would serve two fields.
    labelProxyHost->setText(prefsdialogformTr("&Host:"));
    labelProxyPort->setText(prefsdialogformTr("&Port:"));
    labelProxyUserID->setText(prefsdialogformTr("&Uživatel:"));
    labelProxyPasswd->setText(prefsdialogformTr("He&slo:"));
    cbProxyShowPasswd->setText(prefsdialogformTr("Zobrazit heslo"));
    groupBox_15->setTitle(prefsdialogformTr("Lokální síť"));
    label_6->setText(prefsdialogformTr("Lokální obraz dokumentů (složka documents):"));
    selectLocalDocRootMirror->setText(prefsdialogformTr("Upravit"));
    btnNetConfig->setText(prefsdialogformTr("Konfigurace ZT na síťové jednotce"));

    groupBox_8->setTitle(prefsdialogformTr("Stránky titulu"));
    acShowOverstrike->setText(prefsdialogformTr("Zvýrazňovat aktivní oblasti"));
    acUseShade->setText(prefsdialogformTr("Používat stínítko"));
    acShowGuideLines->setText(prefsdialogformTr("Zobrazit vodítka"));
    enableQML->setText(prefsdialogformTr("QML dialogy"));
    // The two adjacent literals form a single string, line break included, and that whole string
    // is the translation key. Changing a character in either half detaches existing translations.
    labelDropDownLimit->setText(
        prefsdialogformTr("Maximální počet položek v roletkách, které jich mohou mít hodně.\n"
                          "Hodnota 0 znamená neomezeně. Tato předvolba je jen v ZT full."));

    groupBox_9->setTitle(prefsdialogformTr("Jazyk"));
    groupBox_3->setTitle(prefsdialogformTr("Vyhledávání"));
    cbSearchDontShowGuidepost->setText(prefsdialogformTr("Bez dotazování"));
    rbSearchOptionSearchLetterCoords->setText(prefsdialogformTr("v textu učebnice"));
    rbSearchOptionShowMediaList->setText(prefsdialogformTr("ve všech objektech"));
    searchSelChap->setText(prefsdialogformTr("Automaticky filtrovat kapitolu"));
    searchSelPage->setText(prefsdialogformTr("Automaticky filtrovat stranu"));
    groupBox_17->setTitle(prefsdialogformTr("Tvorba"));
    cbCreateItemInHome->setText(prefsdialogformTr("Do domovské složky"));
    cbMeasure->setText(prefsdialogformTr("Měřit délky"));
    label_11->setText(prefsdialogformTr("Výchozí měřítko:"));
    butSetScale->setText(prefsdialogformTr("Nastavit"));
    label_12->setText(prefsdialogformTr("Vkládání IC:"));
    rbNewICConfig->setText(prefsdialogformTr("Konfigurátor"));
    rbNewICWizard->setText(prefsdialogformTr("Průvodce"));
    // The sentence is split around the combo box, so a translation has to fit its word order into
    // the part before the number and the part after it.
    label_14->setText(prefsdialogformTr("Automatické uložení každých"));
    label_13->setText(prefsdialogformTr("minut"));
    groupBox_14->setTitle(prefsdialogformTr("Hromadné tooltipy"));
    cbTooltipDontShowGuidepost->setText(prefsdialogformTr("Bez dotazování"));
    rbTooltipAllItems->setText(prefsdialogformTr("všech položek"));
    rbTooltipAllItems->setToolTip(prefsdialogformTr("Zobrazí tooltipy všech položek na stránce, včetně skrytých."));
    rbTooltipSelectedItems->setText(prefsdialogformTr("označených položek"));
    rbTooltipSelectedItems->setToolTip(
        prefsdialogformTr("Zobrazí tooltipy aktuálně zobrazených položek (interaktivní)."));
    groupBox_2->setTitle(prefsdialogformTr("Ostatní"));
    acModePlayer->setText(prefsdialogformTr("Režim Player"));
    tabletOpt->setText(prefsdialogformTr("Optimalizace pro tablet (vyžaduje restart)"));
    acShowStatusBar->setText(prefsdialogformTr("Statusový řádek"));

    // Pages are found by pointer because the tab order differs from the member numbers: a fixed
    // index 4 meant for tab5 would label tab6. For a page that was not added, indexOf() gives -1
    // and setTabText() ignores it.
    tabWidget->setTabText(tabWidget->indexOf(tab1), prefsdialogformTr("Nástroje"));
    tabWidget->setTabText(tabWidget->indexOf(tab2), prefsdialogformTr("Upozornění"));
    tabWidget->setTabText(tabWidget->indexOf(tab3), prefsdialogformTr("Panely"));
    tabWidget->setTabText(tabWidget->indexOf(tab4), prefsdialogformTr("Síť"));
    tabWidget->setTabText(tabWidget->indexOf(tab6), prefsdialogformTr("Zobrazení"));
    tabWidget->setTabText(tabWidget->indexOf(tab5), prefsdialogformTr("Ostatní"));

    butOK->setText(prefsdialogformTr("OK"));
    butCancel->setText(prefsdialogformTr("Storno"));
}

} // namespace zt
