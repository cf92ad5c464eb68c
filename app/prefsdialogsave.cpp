// The Preferences dialog's change detection, saving and closing. Every value is
// compared with what the dialog showed when it was built and written only when
// it differs, so that values still coming from zt.ini or the built-in defaults
// do not become per-user values because the user pressed "OK".

#include "app/prefsdialog.h"

#include "config/prefs.h"
#include "app/prefsdialogform.h"
#include "app/prefsdialoghooks.h"
#include "config/proxysettings.h"
#include "config/scrivosettings.h"
#include "config/userpreffunctions.h"
#include "config/userpreftext.h"
#include "common/dialogs/modaldialogs.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"
#include "document/scrivofile.h"
#include "common/parsing/parsedecimal.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace zt {

namespace {

constexpr int prefsdialogsaveNetTab = 3;
constexpr int prefsdialogsaveOtherTab = 5;

bool prefsdialogsaveBoxChanged(const PrefBoxState &state)
{
    return state.box->isChecked() != state.initiallyChecked;
}

} // namespace

int Preferences::tabletToolsSizeFromControls() const
{
    switch (ui->cbTabletToolsSize->currentIndex()) {
    case 0:
        return 48;
    case 1:
        return 64;
    default:
        return 128;
    }
}

int Preferences::toolTipsModeFromControls() const
{
    if (!ui->cbTooltipDontShowGuidepost->isChecked())
        return 0;
    return ui->rbTooltipAllItems->isChecked() ? 1 : 2;
}

int Preferences::autoSavePeriodFromControls() const
{
    bool ok = false;
    const int minutes = ui->cbAutoSavePeriod->currentText().toInt(&ok, 10);
    return ok ? minutes : 0;
}

bool Preferences::keepPanelPositionsFromControls() const
{
    return ui->tabletOpt->isChecked() ? keepPanelPositions : ui->cbPanelPos->isChecked();
}

int Preferences::rulerChoice() const
{
    if (ui->rulerLineType0->isChecked())
        return 0;
    if (ui->rulerLineType1->isChecked())
        return 1;
    if (ui->rulerLineType2->isChecked())
        return 2;
    return -1;
}

bool Preferences::proxyDiffers() const
{
    return ui->cbProxyEnabled->isChecked() != loadedProxyEnabled || ui->proxyHost->text() != loadedProxyHost
           || ui->proxyPort->text() != QString::number(loadedProxyPort) || ui->proxyUserID->text() != loadedProxyUser
           || ui->proxyPasswd->text() != loadedProxyPassword;
}

bool Preferences::eraserWidthMulDiffers(double *value) const
{
    bool ok = false;
    const double v = parseDecimal(ui->eraserWidthMul->currentText(), &ok);
    if (value)
        *value = v;
    if (!ok)
        return false;
    // The stored value is shown with six significant digits; only a value other
    // than the one shown is a change.
    const double shown = parseDecimal(QString::number(prefs().eraserWidthMul, 'g', 6), nullptr);
    return v != shown;
}

int Preferences::shownSearchDefaultDialog() const
{
    // Every stored number other than 1 shows as the first radio button.
    return searchDefaultDialog == 1 ? 1 : 0;
}

bool Preferences::scaleDiffers(const QString &s) const
{
    const QString &stored = prefs().defaultScale;
    if (s == stored)
        return false;
    return !(s == QLatin1String("1:1") && stored.isEmpty());
}

bool Preferences::hasChanges() const
{
    const Prefs &p = prefs();
    if (proxyDiffers())
        return true;
    for (const QList<PrefBoxState> *list : {&quickLaunchBoxes, &viewBoxes, &searchBoxes}) {
        for (const PrefBoxState &state : *list) {
            if (prefsdialogsaveBoxChanged(state))
                return true;
        }
    }
    if ((ui->rbSearchOptionShowMediaList->isChecked() ? 1 : 0) != shownSearchDefaultDialog())
        return true;
    const PrefFlags shown = xorFlags(p.flagValues, p.flagDialogInverted);
    for (int n = 0; n < PrefFlagCount; ++n) {
        if (flagBoxes[n] && flagBoxes[n]->isChecked() != shown.test(n))
            return true;
    }
    if (eraserWidthMulDiffers(nullptr))
        return true;
    bool ok = false;
    int v = ui->freeHandScale->currentText().toInt(&ok, 10);
    if (ok && v != p.freeHandScale)
        return true;
    if (ui->cbTabletToolsSize->currentIndex() != loadedTabletToolsSizeIndex)
        return true;
    v = ui->measureFontSize->currentText().toInt(&ok, 10);
    if (ok && v != p.measureFontSize)
        return true;
    if (ui->comboBoxLang->currentData().toString() != p.lang)
        return true;
    const int ruler = rulerChoice();
    if (ruler >= 0 && ruler != p.rulerLineType)
        return true;
    if (toolTipsModeFromControls() != p.toolTipsMode)
        return true;
    if (ui->rbEraserModeAll->isChecked() != p.eraseAll)
        return true;
    if (ui->localDocRootMirror->text() != QDir::toNativeSeparators(p.localDocRootMirror) || mirrorReset)
        return true;
    if (scaleDiffers(ui->scale->text().trimmed()))
        return true;
    if (ui->rbNewICWizard->isChecked() != p.useWizards())
        return true;
    if (autoSavePeriodFromControls() != p.autoSavePeriod)
        return true;
    const bool keep = keepPanelPositionsFromControls();
    return keep == p.panelPos.isEmpty();
}

bool Preferences::confirmClose()
{
    if (!hasChanges())
        return true;
    const QMessageBox::StandardButton answer =
        modalWarning(this, tr("Uložit změny?"), tr("Přejete si uložit provedené změny?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoButton);
    if (answer == QMessageBox::Yes)
        return save();
    return answer == QMessageBox::No;
}

bool Preferences::save()
{
    Prefs &p = prefs();
    QSettings &store = *settings();
    ScrivoFile *document = currentDocument();

    // 1. The proxy port, checked only when the proxy is to be written.
    const bool proxyChanged = proxyDiffers();
    quint16 port = 8080;
    if (proxyChanged && !ui->proxyPort->text().isEmpty()) {
        bool ok = false;
        const uint value = ui->proxyPort->text().toUInt(&ok, 10);
        if (!ok || value > 65535) {
            ui->tabWidget->setCurrentIndex(prefsdialogsaveNetTab);
            modalCritical(this, tr("Neplatný port"), tr("Neplatný port \"%1\".").arg(ui->proxyPort->text()),
                          QMessageBox::Ok);
            return false;
        }
        port = quint16(value);
    }

    // 2. The default scale.
    const QString s = ui->scale->text().trimmed();
    if (!isValidScale(s)) {
        ui->tabWidget->setCurrentIndex(prefsdialogsaveOtherTab);
        modalCritical(this, tr("Neplatné výchozí měřítko"), tr("Neplatné výchozí měřítko \"%1\".").arg(s),
                      QMessageBox::Ok);
        return false;
    }

    // 3. A new default scale may also go to the pages that have none.
    const bool scaleChanged = scaleDiffers(s);
    QList<int> unscaledPages;
    if (scaleChanged && !s.isEmpty() && document) {
        for (auto it = document->pageCache().constBegin(); it != document->pageCache().constEnd(); ++it) {
            if (it.value()->scaleText().isEmpty())
                unscaledPages.append(it.key());
        }
        std::sort(unscaledPages.begin(), unscaledPages.end());
        if (!unscaledPages.isEmpty()) {
            const QString text =
                unscaledPages.size() == 1
                    ? tr("Přejete si nastavit měřítko %1 u stránky %2,\nkterá jediná ho nemá nastavené?")
                          .arg(s, document->pageNumberLabel(unscaledPages.first()))
                    : tr("Přejete si nastavit měřítko %1 u %2 stránek,\nkteré ho nemají nastavené?")
                          .arg(s)
                          .arg(unscaledPages.size());
            const QMessageBox::StandardButton answer =
                modalQuestion(this, tr("Nastavit měřítko stránkám"), text,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            if (answer == QMessageBox::No)
                unscaledPages.clear();
            else if (answer != QMessageBox::Yes)
                return false;
        }
    }

    // 4. The proxy. The password goes to the secret store; when none takes it,
    // it is not kept anywhere and the user has to be told.
    if (proxyChanged) {
        const QString password = ui->proxyPasswd->text();
        const bool stored = saveProxySettings(ui->cbProxyEnabled->isChecked(), ui->proxyHost->text(), port,
                                              ui->proxyUserID->text(), password);
        if (!stored && !password.isEmpty())
            modalWarning(this, tr("Heslo nebylo uloženo"),
                         tr("Heslo k serveru proxy se nepodařilo uložit, protože úložiště hesel není "
                            "dostupné.\nOstatní nastavení proxy bylo uloženo, heslo bude třeba zadat znovu."),
                         QMessageBox::Ok);
    }

    // 5. The userpref text.
    QString userpref = store.value(QStringLiteral("userpref")).toString();
    bool quickLaunchOrViewChanged = false;
    bool searchChanged = false;
    for (const PrefBoxState &state : quickLaunchBoxes) {
        if (!prefsdialogsaveBoxChanged(state))
            continue;
        const bool on = state.box->isChecked();
        userprefSetWord(userpref, state.key, on);
        // A document that forced the entry on no longer does.
        if (!on && document)
            document->deletePreference(state.key);
        quickLaunchOrViewChanged = true;
    }
    for (const PrefBoxState &state : viewBoxes) {
        if (!prefsdialogsaveBoxChanged(state))
            continue;
        userprefSetBool(userpref, state.key, state.box->isChecked());
        quickLaunchOrViewChanged = true;
    }
    for (const PrefBoxState &state : searchBoxes) {
        if (!prefsdialogsaveBoxChanged(state))
            continue;
        userprefSetWord(userpref, state.key, state.box->isChecked());
        searchChanged = true;
    }
    const int defaultDialog = ui->rbSearchOptionShowMediaList->isChecked() ? 1 : 0;
    if (defaultDialog != shownSearchDefaultDialog()) {
        userprefSetValue(userpref, QStringLiteral("searchDefaultDialog"), QString::number(defaultDialog));
        store.setValue(QStringLiteral("userpref"), userpref);
    } else if (quickLaunchOrViewChanged || searchChanged) {
        store.setValue(QStringLiteral("userpref"), userpref);
    }

    // 6. Flags, each under the first of its key names.
    const PrefFlags shown = xorFlags(p.flagValues, p.flagDialogInverted);
    bool tabletChanged = false;
    for (int n = 0; n < PrefFlagCount; ++n) {
        if (!flagBoxes[n] || flagBoxes[n]->isChecked() == shown.test(n))
            continue;
        const bool value = !p.flagValues.test(n);
        p.flagValues.set(n, value);
        store.setValue(p.flagKeys[n].section(QLatin1Char(','), 0, 0).trimmed(), value ? 1u : 0u);
        if (n == PrefTabletOpt)
            tabletChanged = true;
    }

    // 7.
    const PrefsDialogHooks &hooks = prefsDialogHooks();
    if (!tabletChanged && quickLaunchOrViewChanged && hooks.rebuildQuickLaunchPanel)
        hooks.rebuildQuickLaunchPanel(document);

    // 8. to 16. The numbers and texts of Prefs.
    double eraser = 0;
    if (eraserWidthMulDiffers(&eraser)) {
        p.eraserWidthMul = eraser;
        store.setValue(QStringLiteral("eraserWidthMul"), eraser);
    }
    bool ok = false;
    int value = ui->freeHandScale->currentText().toInt(&ok, 10);
    if (ok && value != p.freeHandScale) {
        p.freeHandScale = value;
        store.setValue(QStringLiteral("freeHandScale"), value);
    }
    bool toolSizeChanged = false;
    if (ui->cbTabletToolsSize->currentIndex() != loadedTabletToolsSizeIndex) {
        p.tabletToolsSize = tabletToolsSizeFromControls();
        store.setValue(QStringLiteral("tabletToolsSize"), p.tabletToolsSize);
        toolSizeChanged = true;
    }
    bool labelsChanged = false;
    value = ui->measureFontSize->currentText().toInt(&ok, 10);
    if (ok && value != p.measureFontSize) {
        p.measureFontSize = value;
        store.setValue(QStringLiteral("measureFontSize"), value);
        labelsChanged = true;
    }
    const QString lang = ui->comboBoxLang->currentData().toString();
    if (lang != p.lang) {
        p.lang = lang;
        store.setValue(QStringLiteral("lang"), lang);
    }
    const int ruler = rulerChoice();
    if (ruler >= 0 && ruler != p.rulerLineType) {
        static const char *const rulerNames[] = {"approx_line", "line", "freehand_line"};
        p.rulerLineType = ruler;
        store.setValue(QStringLiteral("rulerLineType"), QLatin1String(rulerNames[ruler]));
    }
    const int tipsMode = toolTipsModeFromControls();
    if (tipsMode != p.toolTipsMode)
        setToolTipsMode(tipsMode);
    const bool eraseAll = ui->rbEraserModeAll->isChecked();
    if (eraseAll != p.eraseAll) {
        p.eraseAll = eraseAll;
        store.setValue(QStringLiteral("eraserMode"), eraseAll ? QStringLiteral("all") : QStringLiteral("freehand"));
    }
    const QString mirror = ui->localDocRootMirror->text();
    if (QDir::toNativeSeparators(p.localDocRootMirror) != mirror) {
        p.localDocRootMirror = mirror;
        store.setValue(QStringLiteral("localDocRootMirror"), mirror);
    }
    // After a reset the configuration file's value applies again from the next load.
    if (mirrorReset)
        store.remove(QStringLiteral("localDocRootMirror"));

    // 17. The default scale, and the pages that get it.
    if (scaleChanged) {
        p.defaultScale = s;
        store.setValue(QStringLiteral("defaultScale"), s);
        for (int pageId : unscaledPages) {
            const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
            if (!page || !page->scaleText().isEmpty())
                continue;
            const int decimals = page->scaleDecimals();
            const QString text = decimals == 1 ? s : s + QLatin1Char('#') + QString::number(decimals);
            document->setPageScale(pageId, text, page->unit);
        }
        labelsChanged = true;
    }

    // 18. to 20.
    const bool wizard = ui->rbNewICWizard->isChecked();
    if (wizard != p.useWizards()) {
        p.setUseWizards(wizard);
        store.setValue(QStringLiteral("newIC"), wizard ? QStringLiteral("wizard") : QStringLiteral("configurator"));
    }
    const int period = autoSavePeriodFromControls();
    if (period != p.autoSavePeriod) {
        p.autoSavePeriod = period;
        store.setValue(QStringLiteral("autoSavePeriod"), period);
        if (document)
            document->restartAutosave();
    }
    const bool keep = keepPanelPositionsFromControls();
    if (keep == p.panelPos.isEmpty())
        setPanelPos(keep ? QStringLiteral("#") : QString());

    // 21. to 23. The main window follows the new values.
    if (hooks.syncViewActions)
        hooks.syncViewActions();
    if (hooks.applyPanelVisibility)
        hooks.applyPanelVisibility();
    if (labelsChanged && hooks.refreshMeasuredItems)
        hooks.refreshMeasuredItems();
    if (tabletChanged) {
        if (hooks.tabletModeChanged)
            hooks.tabletModeChanged();
    } else if (toolSizeChanged) {
        modalInformation(this, tr("Změna velikosti nástrojů"),
                         tr("Změna velikosti nástrojů se plně projeví až při dalším spuštění aplikace."),
                         QMessageBox::Ok);
    }
    return true;
}

void Preferences::on_butOK_clicked()
{
    if (save())
        accept();
}

void Preferences::keyPressEvent(QKeyEvent *e)
{
    if (e->matches(QKeySequence::Cancel) && !confirmClose()) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void Preferences::closeEvent(QCloseEvent *e)
{
    if (!confirmClose()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

} // namespace zt
