#include "templates/frame/configwizardframe.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/frame/configwrite.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLayout>
#include <memory>

namespace zt {

ConfigWizardFrame::ConfigWizardFrame(bool home, const QString &exerciseFolder, const QString &playerPage,
                                     const QString &configFileName, QWidget *parent)
    : QWizard(parent), m_home(home), m_relativeFolder(exerciseFolder), m_playerPage(playerPage)
{
    m_exerciseDir = QDir(configExerciseFolder(home, exerciseFolder));
    m_configPath = m_exerciseDir.path() + QDir::separator() + configFileName;
    setMinimumWidth(600);
    // Set by hand, the minimum width is no longer kept by QWizard itself: the
    // wizard grows to what the page it shows needs (the rows of a page such as
    // "Pozadí:" would otherwise be squeezed until "Vyber" covers the field).
    connect(this, &QWizard::currentIdChanged, this, &ConfigWizardFrame::fitCurrentPage);
    // Named, so that the buttons can be found in every language.
    button(QWizard::BackButton)->setObjectName(QStringLiteral("backButton"));
    button(QWizard::NextButton)->setObjectName(QStringLiteral("nextButton"));
    button(QWizard::FinishButton)->setObjectName(QStringLiteral("finishButton"));
    button(QWizard::CancelButton)->setObjectName(QStringLiteral("cancelButton"));
}

void ConfigWizardFrame::fitCurrentPage()
{
    // QWizard lays its pages out on a child that fills it, not on itself.
    QWidget *area = currentPage();
    while (area && area->parentWidget() != this)
        area = area->parentWidget();
    if (!area || !area->layout())
        return;
    setMinimumWidth(qMax(600, area->layout()->totalMinimumSize().width()));
}

void ConfigWizardFrame::setJump(int from, int to)
{
    m_jumpFrom = from;
    m_jumpTo = to;
}

void ConfigWizardFrame::setCollectingPage(int page, int namePage, const std::function<void()> &restart,
                                          const std::function<void()> &dropLast)
{
    m_collectingPage = page;
    m_namePage = namePage;
    m_restart = restart;
    m_dropLast = dropLast;
    connect(this, &QWizard::currentIdChanged, this, [this](int id) {
        const int from = m_previousId;
        m_previousId = id;
        if (id != m_collectingPage)
            return;
        if (from == m_namePage)
            m_restart();
        else if (from > m_collectingPage && !m_backForNext)
            m_dropLast();
    });
}

void ConfigWizardFrame::backForNextEntry()
{
    m_backForNext = true;
    back();
    m_backForNext = false;
}

bool ConfigWizardFrame::writeConfigFile()
{
    return writeConfigText(
        this, m_configPath, [this](QString &text) { return buildConfigXml(text); }, m_writeFailure);
}

int ConfigWizardFrame::nextId() const
{
    if (currentId() == m_jumpFrom && !field(QStringLiteral("showAll")).toBool())
        return m_jumpTo;
    return QWizard::nextId();
}

void ConfigWizardFrame::accept()
{
    if (!writeConfigFile())
        return;
    if (field(QStringLiteral("showConf")).toBool()) {
        std::unique_ptr<QDialog> dialog(createConfigurator());
        if (dialog)
            execModalDialog(dialog.get());
    }
    QDialog::accept();
}

} // namespace zt
