#include "app/netconfig/netconfigpage3.h"

#include "config/iniconfig.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

NetConfigPage3::NetConfigPage3(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("3. krok"));
    setSubTitle(tr("Tvorba uživatelů"));
    auto *label = new QLabel(
        tr("<p style=\"margin: 5px 0\">Pokud si přejete, aby uživatelé ze stanic mohli v titulech tvořit vlastní obsah, "
           "zaškrtněte checkbox níže.</p><p style=\"margin: 5px 0\">Uživatelé potom budou muset stáhnout titul znovu. "
           "Pokud je titul zároveň nainstalován ve stejné verzi na síťové jednotce, multimediální soubory se budou "
           "dotahovat z ní.</p><p style=\"margin: 5px 0\">V konf. souboru zt.ini bude nastavena volba "
           "createItemInHome=1.</p>"),
        this);
    label->setWordWrap(true);
    m_check = new QCheckBox(tr("Povolit tvorbu uživatelů"), this);
    m_check->setObjectName(QStringLiteral("cbCreateItemInHome"));
    m_check->setChecked(iniValue(QStringLiteral("createItemInHome")).toInt() > 0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_check);
}

bool NetConfigPage3::isChecked() const
{
    return m_check->isChecked();
}

} // namespace zt
