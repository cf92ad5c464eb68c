#include "app/netconfig/netconfigpage2a.h"

#include "config/iniconfig.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

NetConfigPage2a::NetConfigPage2a(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("2. krok"));
    setSubTitle(tr("Dekódování videa"));
    auto *label = new QLabel(tr("Složka nebyla nastavena, mají se videa dekódovat do domovského aresáře?."), this);
    label->setWordWrap(true);
    m_check = new QCheckBox(tr("Dekódovat do domovského adresáře"), this);
    m_check->setObjectName(QStringLiteral("cbVideo2Home"));
    m_check->setChecked(iniValue(QStringLiteral("video2home")).toInt() > 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_check);
}

bool NetConfigPage2a::isChecked() const
{
    return m_check->isChecked();
}

} // namespace zt
