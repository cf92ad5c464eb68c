/*
 * Puts the list of tests and the question bank into two tabs of one dialog. The tests widget gets
 * the dialog itself, because it closes it and switches its tabs from its own buttons.
 */
#include "assessment/testpages/titletestman.h"

#include "assessment/bank/questmanwidget.h"
#include "assessment/testpages/titletestmanwidget.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace zt {

TitleTestMan::TitleTestMan(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TitleTestMan"));
    setWindowTitle(tr("Testy v titulu"));
    resize(800, 515);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tests = new TitleTestManWidget(this);
    m_questions = new QuestManWidget;
    // The order matters: TitleTestManWidget switches to index 1 to show the questions.
    m_tabs->addTab(m_tests, tr("Správce testů"));
    m_tabs->addTab(m_questions, tr("Testovací otázky"));
    verticalLayout->addWidget(m_tabs);
}

TitleTestMan::~TitleTestMan() = default;

} // namespace zt
