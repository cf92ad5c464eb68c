#include "scene/items/action/scriptitem.h"

#include "common/pictures/imagehelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/scriptscan.h"
#include "document/scrivofile.h"
#include "scene/itemdialogs.h"
#include "scene/items/itempostprocessing.h"
#include "scene/scenehost.h"

#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <QRegularExpression>
#include <limits>

namespace zt {

namespace {

ActionIconSet &scriptitemSet()
{
    static ActionIconSet *set = new ActionIconSet;
    return *set;
}

bool scriptitemNumber(const QString &text, double *value)
{
    bool ok = false;
    *value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

} // namespace

void ScriptItem::initIcons()
{
    makeActionIconSet(scriptitemSet(), QStringLiteral(":/general/resources/images/script.png"));
}

ScriptItem::ScriptItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent)
    : ActionIconItem(view, row, parent)
{
    queuePostprocessing(this);
}

ScriptItem::~ScriptItem()
{
    // Later: closing a shown window moves the focus, which must not reach this
    // item while it is being destroyed.
    if (m_shieldEditor)
        m_shieldEditor->deleteLater();
}

QPixmap ScriptItem::defaultIcon() const
{
    initIcons();
    ActionIconSet set = scriptitemSet();
    set.plain = *scriptIconPixmap();
    return actionIconFor(set, createdBy);
}

double ScriptItem::scriptSpeedFactor(const QString &script, QMap<int, int> *positions)
{
    if (positions)
        positions->clear();
    QString blank = script;
    blankOutComments(blank, findScriptComments(script));
    static const QRegularExpression call(QStringLiteral("\\bsetTimeout\\s*[(]"));
    double result = 0;
    QRegularExpressionMatchIterator it = call.globalMatch(blank);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const int comma = findTopLevelSeparator(blank, match.capturedEnd());
        if (comma < 0 || blank.at(comma) != QLatin1Char(','))
            continue;
        const int end = findTopLevelSeparator(blank, comma + 1);
        if (end < 0)
            continue;
        const QString argument = script.mid(comma + 1, end - comma - 1);
        const int slash = argument.indexOf(QLatin1Char('/'));
        double value = 0;
        if (slash < 0) {
            // Plain delays count only until the first factor; after it they
            // are left as they are.
            if ((result == 0 || result == 1) && scriptitemNumber(argument, &value)) {
                result = 1;
                if (positions)
                    positions->insert(end, 0);
            }
            continue;
        }
        double factor = 0;
        if (!scriptitemNumber(argument.left(slash), &value) || !scriptitemNumber(argument.mid(slash + 1), &factor))
            continue;
        if (factor == 1 || !(factor > 0))
            continue;
        if (result == 0 || result == 1) {
            // The first factor: the plain delays before it are not changed.
            if (positions)
                positions->clear();
            result = factor;
        } else if (result != factor) {
            return 0;
        }
        if (positions)
            positions->insert(comma + 1 + slash, end - (comma + 1 + slash));
    }
    return result;
}

bool ScriptItem::retimeScript(QString &script, double factor)
{
    QMap<int, int> positions;
    if (scriptSpeedFactor(script, &positions) == 0 || !(factor > 0))
        return false;
    const QString factorText = QString::number(factor, 'g', 6);
    for (auto it = positions.constEnd(); it != positions.constBegin();) {
        --it;
        int at = it.key();
        const int length = it.value();
        if (factor != 1) {
            if (length > 0) {
                script.replace(at + 1, length - 1, QLatin1Char(' ') + factorText);
            } else {
                while (at > 0 && script.at(at - 1).isSpace())
                    --at;
                script.insert(at, QStringLiteral(" / ") + factorText);
            }
        } else if (length > 0) {
            int from = at;
            while (from > 0 && script.at(from - 1).isSpace())
                --from;
            script.remove(from, at + length - from);
        }
    }
    return true;
}

QString ScriptItem::scriptToRun(const QString &name, const QString &script)
{
    QString text = script;
    if (name == QLatin1String("onPageLoad"))
        text.replace(QStringLiteral("q.resetActPage()"), QStringLiteral("/*q.resetActPage()*/"));
    return text;
}

void ScriptItem::doAction(bool force)
{
    if (!mayAct(force))
        return;
    // Solution buttons first ask the web service (through the window) whether
    // the teacher has switched the solutions off.
    if (isSolutionButton(name, prevImg)) {
        SceneHost *host = sceneHost();
        const int check = host ? host->solutionButtonCheck() : 0;
        if (check == 1)
            return;
        if (check == 2) {
            modalInformation(dialogParentWindow(), tr("Řešení vypnuto"), tr("Řešení učitel dočasně vypnul."),
                             QMessageBox::Ok);
            return;
        }
    }
    const FileItem stored = ScrivoFile::selectItemsById(id);
    if (stored.id == id && id > 0)
        src = stored.src;
    runScript(scriptToRun(name, src));
}

bool ScriptItem::isSolutionButton(const QString &name, const QString &prevImg)
{
    return name == QLatin1String("result_but") || prevImg.contains(QLatin1String("key"))
           || prevImg.contains(QLatin1String("reseni")) || prevImg.contains(QLatin1String("kontrola"));
}

void ScriptItem::slot_doAction()
{
    doAction(false);
}

void ScriptItem::addTypeMenuEntries()
{
    SceneHost *host = sceneHost();
    if (beginTypeEntries()) {
        QAction *edit = m_menu->addAction(tr("Upravit..."), this, SLOT(editScript()));
        edit->setEnabled(isCreatedByCurrentUser() && host && host->hasScriptEditor());
        m_retimeAction = m_menu->addAction(tr("Přečasovat..."), this, SLOT(chngSpeed()));
        m_retimeAction->setEnabled(isCreatedByCurrentUser());
        m_menu->addSeparator();
        addPropertiesEntry();
        if (src.left(12) == QLatin1String("/* SHIELDCFG")) {
            m_menu->addSeparator();
            m_menu->addAction(tr("Upravit Clonu..."), this, SLOT(editShield()));
        }
    }
    if (m_retimeAction)
        m_retimeAction->setVisible(scriptSpeedFactor(src) != 0);
}

void ScriptItem::editScript()
{
    SceneHost *host = sceneHost();
    if (host && host->hasScriptEditor())
        host->openScriptEditor(id, src, home);
}

void ScriptItem::editShield()
{
    if (!m_shieldEditor) {
        SceneHost *host = sceneHost();
        m_shieldEditor = host ? host->createShieldEditor(id, src, home) : nullptr;
        if (!m_shieldEditor)
            return;
    }
    m_shieldEditor->show();
    m_shieldEditor->raise();
    m_shieldEditor->activateWindow();
}

void ScriptItem::chngSpeed()
{
    const FileItem stored = ScrivoFile::selectItemsById(id);
    if (stored.id == id && id > 0)
        src = stored.src;
    const double current = scriptSpeedFactor(src);
    if (current == 0) {
        QMessageBox::warning(nullptr, tr("Nelze provést"), tr("V tomto skriptu nelze změnu provést."),
                             QMessageBox::Ok);
        return;
    }
    bool ok = false;
    const double factor = modalGetDouble(nullptr, tr("Zrychlení skriptu"), tr("Tolikanásobně je skript zrychlen:"),
                                         current, 0.001, std::numeric_limits<double>::max(), 3, &ok);
    if (!ok || factor == current)
        return;
    // Open editors hold the old text: saving it would undo the new timing.
    setScriptEditor(nullptr);
    delete m_shieldEditor.data();
    QString script = src;
    if (!retimeScript(script, factor))
        return;
    src = script;
    if (ScrivoFile *doc = currentDocument())
        doc->setItemSource(id, home, script);
}

void ScriptItem::applyRow(const FileItem &row, bool write)
{
    applyRowWithName(row, this, write);
}

void ScriptItem::applyRowWithName(const FileItem &row, ScriptItem *item, bool write)
{
    ScrivoFile *doc = currentDocument();
    if (write && doc) {
        const FileItem stored = ScrivoFile::selectItemsById(row.id);
        if (stored.id == row.id && stored.name != row.name)
            doc->setItemName(row.id, row.name);
    }
    if (item && row.name != item->name)
        item->name = row.name;
    applyRowTo(row, item, write);
}

void ScriptItem::editProperties(const FileItem &row, ScriptItem *item)
{
    if (ItemDialogs *dialogs = itemDialogs())
        dialogs->editScriptProperties(row, item);
}

void ScriptItem::editPropertiesWith(const FileItem &row)
{
    editProperties(row, this);
}

} // namespace zt
