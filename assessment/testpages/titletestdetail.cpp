/*
 * Offers preview and opening for the test whose id the base class returns from detailId(). Both
 * buttons go through the installed TestsWindowHost and skip that call when there is none. Opening
 * also ends the owning dialog, while preview leaves both dialogs up.
 */
#include "assessment/testpages/titletestdetail.h"

#include "assessment/testpages/testswindowhost.h"
#include "common/dialogs/modaldialogs.h"

#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

TitleTestDetail::TitleTestDetail(QDialog *owner)
    : TableDetailDialog(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("TitleTestDetail"));
    setWindowTitle(tr("Dialog"));
    resize(400, 300);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *butShow = new QPushButton(tr("Náhled"));
    butShow->setObjectName(QStringLiteral("butShow"));
    auto *butEdit = new QPushButton(tr("Otevřít"));
    butEdit->setObjectName(QStringLiteral("butEdit"));
    verticalLayout->addWidget(butShow);
    verticalLayout->addWidget(butEdit);
    QMetaObject::connectSlotsByName(this);
}

void TitleTestDetail::detailExec()
{
    execModalDialog(this);
}

void TitleTestDetail::on_butShow_clicked()
{
    if (TestsWindowHost *host = testsWindowHost())
        host->showPagePreview(detailId(), tr("Náhled testu"));
}

void TitleTestDetail::on_butEdit_clicked()
{
    if (TestsWindowHost *host = testsWindowHost())
        host->gotoPageById(detailId());
    // Queued, so the owner's accept() runs from the event loop after this slot has returned; the
    // detail below is accepted first and the owner follows.
    if (m_owner)
        QMetaObject::invokeMethod(m_owner, "accept", Qt::QueuedConnection);
    accept();
}

} // namespace zt
