#include "app/netconfig/netconfigpage4.h"

#include "app/startup.h"

#include "config/programpaths.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace zt {

QString NetConfigPage4::configuredDataStore(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return dataLineOfDataFile(file.readAll());
}

NetConfigPage4::NetConfigPage4(QWidget *parent) : QWizardPage(parent)
{
    oldDataStore = configuredDataStore(programFolder() + QStringLiteral("/zt_data.txt"));
    setTitle(tr("4. krok"));
    setSubTitle(tr("Datové úložiště"));
    auto *label = new QLabel(
        tr("<p style=\"margin: 5px 0\">Bylo detekováno, že datové úložiště není nastaveno na podsložku documents (v "
           "zt_data.txt není obsažena hodnota \"=\"). To může způsobit ztráty souborů v titulech.</p><p "
           "style=\"margin: 5px 0\">Přejete si nastavit datové úložiště na podsložku documents? (doporučeno)\nNásledně "
           "bude nutné dokumenty stáhnout jednorázově znovu (plné verze).</p>"),
        this);
    label->setWordWrap(true);
    m_check = new QCheckBox(tr("Nastavit datové úložiště na podsložku documents"), this);
    m_check->setObjectName(QStringLiteral("cbDataStore"));
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("noteLabel"));
    m_note->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_check);
    layout->addWidget(m_note);
    connect(m_check, &QCheckBox::toggled, this, &NetConfigPage4::slot_cbChecked);
}

bool NetConfigPage4::isChecked() const
{
    return m_check->isChecked();
}

void NetConfigPage4::slot_cbChecked(bool checked)
{
    if (checked)
        m_note->setText(tr("Původní úložiště se nachází v ") + oldDataStore
                        + tr(". Můžete odtud soubory přenést do podsložky documents, doporučujeme však tyto soubory "
                             "smazat a stáhnout tituly z dialogu Moje tituly znovu (plné verze)."));
    else
        m_note->clear();
}

} // namespace zt
