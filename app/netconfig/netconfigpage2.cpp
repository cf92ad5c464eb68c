#include "app/netconfig/netconfigpage2.h"

#include "common/dialogs/modaldialogs.h"
#include "config/iniconfig.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

NetConfigPage2::NetConfigPage2(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("2. krok"));
    setSubTitle(tr("Dekódování videa"));
    auto *label = new QLabel(
        tr("<p style=\"margin: 5px 0\">Pro dekódování videí je třeba na síťové jednotce vytvořit složku, do které budou "
           "mít uživatelé ze stanic právo zápisu a kam se budou dekódovat videa. Prosím vyberte složku.</p><p "
           "style=\"margin: 5px 0\">V konf. souboru zt.ini bude uvedena u volby cacheEnvVar.</p>"),
        this);
    label->setWordWrap(true);
    m_folderEdit = new QLineEdit(iniValue(QStringLiteral("cacheEnvVar")), this);
    m_folderEdit->setObjectName(QStringLiteral("folderEdit"));
    m_select = new QPushButton(tr("Vybrat"), this);
    auto *row = new QHBoxLayout;
    row->addWidget(m_folderEdit);
    row->addWidget(m_select);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    connect(m_select, &QPushButton::clicked, this, &NetConfigPage2::slot_folderSelect);
}

QString NetConfigPage2::folder() const
{
    return m_folderEdit->text();
}

void NetConfigPage2::slot_folderSelect()
{
    QFileDialog dialog(dialogParentWindow(), tr("Vyber složku"), QString());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    QString chosen;
    if (execModalDialog(&dialog) == QDialog::Accepted)
        chosen = dialog.selectedFiles().value(0);
    m_folderEdit->setText(chosen);
}

} // namespace zt
