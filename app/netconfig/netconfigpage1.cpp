#include "app/netconfig/netconfigpage1.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zt {

NetConfigPage1::NetConfigPage1(QWidget *parent) : QWizardPage(parent)
{
    setTitle(tr("1. krok"));
    setSubTitle(tr("Obecné informace pro síťové jednotky"));
    auto *label = new QLabel(
        tr("<p style=\"margin: 5px 0\">Při spouštění aplikace ZT ze síťového disku doporučujeme nastavit práva na "
           "tituly pro stanice jen pro čtení. V opačném případě hrozí poškození titulu. Instalaci titulu z Katalogu "
           "pak musí provádět administrátor, který má jako jediný právo k zápisu. Je třeba stahovat plné verze "
           "titulů.</p>"),
        this);
    label->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
}

} // namespace zt
