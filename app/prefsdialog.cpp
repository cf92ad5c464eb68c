// Building and loading the Preferences dialog, and its reactions while the user
// edits. Saving and closing are in prefsdialogsave.cpp.

#include "app/prefsdialog.h"

#include "config/iniconfig.h"
#include "config/prefs.h"
#include "app/prefsdialogform.h"
#include "app/prefsdialoghooks.h"
#include "config/proxysettings.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"
#include "config/userpreftext.h"
#include "common/files/folders.h"
#include "common/dialogs/helppagehook.h"
#include "common/paths/localdocroot.h"
#include "common/dialogs/modaldialogs.h"
#include "document/scrivofile.h"
#include "platform/elevation.h"
#include "platform/systemvolume.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace zt {

Preferences::Preferences(QWidget *parent) : QDialog(parent), ui(new Ui_Preferences), helpFilter(QString())
{
    mirrorReset = false;
    ui->setupUi(this);

    ui->enableQML->setEnabled(false);

    connect(ui->searchSelChap, &QCheckBox::toggled, this, &Preferences::searchSelToggled);
    connect(ui->searchSelPage, &QCheckBox::toggled, this, &Preferences::searchSelToggled);

    // Without the main window there is no keyboard action to give the button.
    if (prefsDialogHooks().setupFloatKeybButton)
        prefsDialogHooks().setupFloatKeybButton(ui->keybButton, false);
    else
        ui->keybButton->hide();

    QCheckBox *const boxes[33] = {
        ui->suppressWarningToolFill, ui->suppressConfirmDelete, ui->suppressCp2HomeMsg, ui->update,
        ui->cbVideo2Home, ui->cbCreateItemInHome, ui->insImgDialog, ui->cbMeasure,
        ui->snapToPoints, ui->suppressAuthErrMsg, ui->showNavigPanel, ui->showQuickLaunchPanel,
        ui->showTrashPanel, ui->showGraphicsToolBar, ui->showColPalToolBar, ui->showPreviewDock,
        ui->tabletOpt, ui->showDockedChapLabel, ui->suppressWarningToolHand, ui->alwaysAllTools,
        ui->searchSelChap, ui->suppressConfirmSplit2Words, ui->showPropPanel, nullptr,
        ui->closeWinBut, nullptr, ui->suppressTabletOptDialog, ui->suppressWarningWinAdmin,
        ui->searchSelPage, nullptr, ui->suppressNetConfig, ui->enableQML,
        ui->suppressDocWriteErrMsg,
    };
    for (int n = 0; n < PrefFlagCount; ++n)
        flagBoxes[n] = boxes[n];
    ui->showPropPanel->hide();

    proxyPortPalette = ui->proxyPort->palette();

    Prefs &p = prefs();
    if (!p.flag(PrefAllowHidePanel)) {
        ui->showNavigPanel->setEnabled(false);
        ui->showQuickLaunchPanel->setEnabled(false);
        ui->showTrashPanel->setEnabled(false);
    }

    const QString searchText =
        QLatin1Char('#') + settings()->value(QStringLiteral("userpref")).toString() + QLatin1Char('#');

    // Quick-launch entries; a document may force one on through its own preference.
    struct QuickKey {
        const char *key;
        QCheckBox *box;
    };
    const QuickKey quickKeys[] = {
        {"qpCalc", ui->cbqpCalc},           {"qpClock", ui->cbqpClock},
        {"qpFloatKeyb", ui->cbqpFloatKeyb}, {"qpRoulette", ui->cbqpRoulette},
        {"qpMapCR", ui->cbqpMapCR},         {"qpTimeLine4", ui->cbqpTimeLine4},
        {"qpTimeLine5", ui->cbqpTimeLine5}, {"qpMarker", ui->cbqpMarker},
        {"qpRuler", ui->cbqpRuler},         {"qpTrigRuler", ui->cbqpTrigRuler},
        {"qpProtractor", ui->cbqpProtractor}, {"qpColPal", ui->cbqpColPal},
        {"qpSearchWWW", ui->cbqpSearchWWW}, {"qpRemote", ui->cbqpRemote},
        {"qpGeomMode", ui->cbqpGeomMode},
    };
    ScrivoFile *document = currentDocument();
    for (const QuickKey &q : quickKeys) {
        const QString key = QLatin1String(q.key);
        bool checked;
        if (document && document->preference(key) == QLatin1String("1")) {
            checked = true;
            q.box->setEnabled(document->mayChangePreference(key));
        } else {
            checked = searchText.contains(QLatin1Char('#') + key + QLatin1Char('#'));
        }
        quickLaunchBoxes.append(PrefBoxState{key, q.box, checked});
        q.box->setChecked(checked);
    }

    bool remember = false;
    readSearchChoice(remember, searchDefaultDialog);
    ui->cbSearchDontShowGuidepost->setChecked(remember);
    searchBoxes.append(
        PrefBoxState{QStringLiteral("searchRememberTheChoice"), ui->cbSearchDontShowGuidepost, remember});
    if (searchDefaultDialog == 1)
        ui->rbSearchOptionShowMediaList->setChecked(true);
    else
        ui->rbSearchOptionSearchLetterCoords->setChecked(true);

    // Stored values that the combo boxes do not offer are added, so that they are
    // shown and kept.
    auto selectOrAppend = [](QComboBox *combo, const QString &text) {
        int i = combo->findText(text, Qt::MatchExactly);
        if (i < 0) {
            combo->addItem(text);
            i = combo->count() - 1;
        }
        combo->setCurrentIndex(i);
    };
    selectOrAppend(ui->eraserWidthMul, QString::number(p.eraserWidthMul, 'g', 6));
    selectOrAppend(ui->freeHandScale, QString::number(p.freeHandScale));

    if (p.tabletToolsSize > 96)
        loadedTabletToolsSizeIndex = 2;
    else if (p.tabletToolsSize > 56)
        loadedTabletToolsSizeIndex = 1;
    else
        loadedTabletToolsSizeIndex = 0;
    ui->cbTabletToolsSize->setCurrentIndex(loadedTabletToolsSizeIndex);

    for (int size = 6; size <= 48; ++size)
        ui->measureFontSize->addItem(QString::number(size));
    selectOrAppend(ui->measureFontSize, QString::number(p.measureFontSize));

    ui->sbDropDownLimit->hide();
    ui->labelDropDownLimit->hide();

    const PrefFlags shown = xorFlags(p.flagValues, p.flagDialogInverted);
    for (int n = 0; n < PrefFlagCount; ++n) {
        if (flagBoxes[n])
            flagBoxes[n]->setChecked(shown.test(n));
    }

    bool playerMode = false, overstrike = false, shade = false, guideLines = false, statusBar = false;
    readPageViewToggles(playerMode, overstrike, shade, guideLines, statusBar);
    ui->acModePlayer->hide();
    const struct {
        const char *key;
        QCheckBox *box;
        bool on;
    } views[] = {
        {"acShowOverstrike", ui->acShowOverstrike, overstrike},
        {"acUseShade", ui->acUseShade, shade},
        {"acShowGuideLines", ui->acShowGuideLines, guideLines},
        {"acShowStatusBar", ui->acShowStatusBar, statusBar},
    };
    for (const auto &v : views) {
        v.box->setChecked(v.on);
        viewBoxes.append(PrefBoxState{QLatin1String(v.key), v.box, v.on});
    }
    const bool prefDlg = showPrefDlgInQuickLaunch(searchText);
    ui->cbqpPrefDlg->setChecked(prefDlg);
    viewBoxes.append(PrefBoxState{QStringLiteral("prefDlg"), ui->cbqpPrefDlg, prefDlg});

    ui->comboBoxLang->addItem(tr("cs_CZ (%1)").arg(QStringLiteral("Česky")), QStringLiteral("cs_CZ"));
    ui->comboBoxLang->addItem(tr("en_US (%1)").arg(QStringLiteral("English")), QStringLiteral("en_US"));
    ui->comboBoxLang->addItem(tr("de_DE (%1)").arg(QStringLiteral("Deutsch")), QStringLiteral("de_DE"));
    ui->comboBoxLang->addItem(tr("sk_SK (%1)").arg(QStringLiteral("Slovensky")), QStringLiteral("sk_SK"));
    int langIndex = -1;
    for (int i = ui->comboBoxLang->count() - 1; i >= 0; --i) {
        if (ui->comboBoxLang->itemData(i).toString() == p.lang) {
            langIndex = i;
            break;
        }
    }
    if (langIndex < 0) {
        ui->comboBoxLang->addItem(p.lang, p.lang);
        langIndex = ui->comboBoxLang->count() - 1;
    }
    ui->comboBoxLang->setCurrentIndex(langIndex);
    connect(ui->comboBoxLang, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Preferences::langChanged);

    if (p.rulerLineType == 0)
        ui->rulerLineType0->setChecked(true);
    else if (p.rulerLineType == 1)
        ui->rulerLineType1->setChecked(true);
    else if (p.rulerLineType == 2)
        ui->rulerLineType2->setChecked(true);

    if (p.eraseAll)
        ui->rbEraserModeAll->setChecked(true);
    else
        ui->rbEraserModeFreehand->setChecked(true);

    if (p.toolTipsMode != 0) {
        ui->cbTooltipDontShowGuidepost->setChecked(false);
        ui->cbTooltipDontShowGuidepost->click();
        if (p.toolTipsMode == 1)
            ui->rbTooltipAllItems->setChecked(true);
        else
            ui->rbTooltipSelectedItems->setChecked(true);
    }

    loadedProxyEnabled = proxySettings(loadedProxyHost, loadedProxyPort, loadedProxyUser, loadedProxyPassword);
    if (loadedProxyEnabled)
        ui->cbProxyEnabled->setChecked(true);
    else
        on_cbProxyEnabled_stateChanged(0);
    ui->proxyHost->setText(loadedProxyHost);
    ui->proxyPort->setText(QString::number(loadedProxyPort));
    ui->proxyUserID->setText(loadedProxyUser);
    ui->proxyPasswd->setText(loadedProxyPassword);

    ui->localDocRootMirror->setText(QDir::toNativeSeparators(p.localDocRootMirror));

    ui->scale->setText(p.defaultScale.isEmpty() ? QStringLiteral("1:1") : p.defaultScale);
    if (!prefsDialogHooks().runPageScaleDialog)
        ui->butSetScale->setEnabled(false);

    if (p.useWizards())
        ui->rbNewICWizard->setChecked(true);
    else
        ui->rbNewICConfig->setChecked(true);

    const int period = p.autoSavePeriod;
    ui->cbAutoSavePeriod->addItem(QString());
    for (int m = 1; m <= 20; ++m)
        ui->cbAutoSavePeriod->addItem(QString::number(m));
    int previous = 20;
    for (int m = 25; m <= 60; m += 5) {
        if (period > previous && period < m)
            ui->cbAutoSavePeriod->addItem(QString::number(period));
        ui->cbAutoSavePeriod->addItem(QString::number(m));
        previous = m;
    }
    if (period > 60)
        ui->cbAutoSavePeriod->addItem(QString::number(period));
    if (period > 0)
        ui->cbAutoSavePeriod->setCurrentIndex(ui->cbAutoSavePeriod->findText(QString::number(period)));

    connect(ui->tabletOpt, &QCheckBox::stateChanged, this, &Preferences::tabletOptChanged);

    keepPanelPositions = !p.panelPos.isEmpty();
    const bool tablet = ui->tabletOpt->isChecked();
    ui->showDockedChapLabel->setEnabled(tablet);
    ui->cbTabletToolsSize->setEnabled(tablet);
    if (tablet) {
        QCheckBox *const unavailable[] = {ui->showGraphicsToolBar, ui->showColPalToolBar, ui->showTrashPanel,
                                          ui->cbPanelPos};
        for (QCheckBox *w : unavailable) {
            w->setEnabled(false);
            w->setToolTip(tr("Pro tablety nedostupné."));
        }
        ui->cbPanelPos->setChecked(false);
    } else {
        ui->cbPanelPos->setChecked(keepPanelPositions);
    }

    ui->btnNetConfig->setEnabled(netConfigAllowed());
}

Preferences::~Preferences()
{
    delete ui;
}

int Preferences::exec()
{
    return QDialog::exec();
}

bool Preferences::netConfigAllowed()
{
    // The wizard prepares an installation on a shared drive: only an
    // administrator may run it, on a writable zt.ini, from outside the system volume.
    if (!prefsDialogHooks().runNetConfig)
        return false;
    if (!isProcessElevated())
        return false;
    const QString ini = QStringLiteral("../zt.ini");
    const QFileInfo info(ini);
    if (!info.isWritable() || !info.isReadable())
        return false;
    if (isOnSystemVolume(QDir::currentPath()))
        return false;
    return canWriteFile(ini);
}

bool Preferences::event(QEvent *e)
{
    if (helpFilter.handleEvent(e)) {
        static const char *const anchors[] = {"tools", "warn", "panels", "net", "other", ""};
        const int tab = ui->tabWidget->currentIndex();
        QString page = QStringLiteral("pages/pref.html#");
        if (tab >= 0 && tab < 6)
            page += QLatin1String(anchors[tab]);
        requestHelpPage(page);
    }
    return QDialog::event(e);
}

void Preferences::on_cbSearchDontShowGuidepost_stateChanged(int state)
{
    const bool on = state == Qt::Checked;
    ui->rbSearchOptionSearchLetterCoords->setEnabled(on);
    ui->rbSearchOptionShowMediaList->setEnabled(on);
}

void Preferences::langChanged(int idx)
{
    // Shown in the language just chosen, so the texts are not translated.
    QString title;
    QString text;
    switch (idx) {
    case 0:
        title = QStringLiteral("Lokalizace");
        text = QStringLiteral("Pro nastavení změny jazyka je třeba aplikaci restartovat.");
        break;
    case 2:
        title = QStringLiteral("Lokalisation");
        text = QStringLiteral("Um die Sprache zu ändern ist Restart der Aplikation nötig.");
        break;
    case 3:
        title = QStringLiteral("Lokalizácia");
        text = QStringLiteral("Pre nastavenie zmeny jazyka je treba aplikáciu restartovat.");
        break;
    default:
        title = QStringLiteral("Localisation");
        text = QStringLiteral("To change the language the application restart is required.");
        break;
    }
    modalInformation(this, title, text, QMessageBox::Ok);
}

void Preferences::tabletOptChanged(int state)
{
    const bool on = state == Qt::Checked;
    ui->showDockedChapLabel->setEnabled(on);
    ui->cbTabletToolsSize->setEnabled(on);
    if (on) {
        keepPanelPositions = ui->cbPanelPos->isChecked();
        ui->cbPanelPos->setEnabled(false);
        ui->cbPanelPos->setChecked(false);
    } else {
        ui->cbPanelPos->setEnabled(true);
        ui->cbPanelPos->setChecked(keepPanelPositions);
    }
}

void Preferences::on_rbEraserModeFreehand_clicked(bool checked)
{
    if (checked)
        ui->rbEraserModeAll->setChecked(false);
}

void Preferences::on_rbEraserModeAll_clicked(bool checked)
{
    if (checked)
        ui->rbEraserModeFreehand->setChecked(false);
}

void Preferences::on_cbProxyEnabled_stateChanged(int state)
{
    const bool on = state == Qt::Checked;
    ui->proxyHost->setEnabled(on);
    ui->proxyPort->setEnabled(on);
    ui->proxyUserID->setEnabled(on);
    ui->proxyPasswd->setEnabled(on);
}

void Preferences::on_cbProxyShowPasswd_stateChanged(int state)
{
    ui->proxyPasswd->setEchoMode(state == Qt::Checked ? QLineEdit::Normal : QLineEdit::Password);
}

void Preferences::on_proxyPort_textEdited(const QString &text)
{
    bool ok = true;
    if (!text.isEmpty()) {
        const uint port = text.toUInt(&ok, 10);
        ok = ok && port < 65536;
    }
    QPalette palette = proxyPortPalette;
    if (!ok)
        palette.setBrush(QPalette::All, QPalette::Text, QBrush(Qt::red));
    ui->proxyPort->setPalette(palette);
}

void Preferences::on_selectLocalDocRootMirror_clicked()
{
    const QString folder = chooseLocalDocumentRoot(this);
    if (folder.isEmpty())
        return;
    mirrorReset = false;
    ui->localDocRootMirror->setText(QDir::toNativeSeparators(folder));
}

void Preferences::on_clearLocalDocRootMirror_clicked()
{
    mirrorReset = true;
    ui->localDocRootMirror->setText(QDir::toNativeSeparators(iniValue(QStringLiteral("localDocRootMirror"))));
}

void Preferences::on_butSetScale_clicked()
{
    const auto &run = prefsDialogHooks().runPageScaleDialog;
    if (!run)
        return;
    QString scaleText;
    if (run(this, scaleText))
        ui->scale->setText(scaleText);
}

void Preferences::searchSelToggled()
{
    const bool chapter = ui->searchSelChap->isChecked();
    const bool page = ui->searchSelPage->isChecked();
    ui->searchSelChap->setEnabled(chapter || !page);
    ui->searchSelPage->setEnabled(page || !chapter);
}

void Preferences::on_btnNetConfig_clicked()
{
    if (const auto &run = prefsDialogHooks().runNetConfig)
        run(this);
}

} // namespace zt
