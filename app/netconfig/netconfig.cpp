#include "app/netconfig/netconfig.h"

#include "titles/datastore/datastore.h"

#include "app/netconfig/netconfigpage1.h"
#include "app/netconfig/netconfigpage2.h"
#include "app/netconfig/netconfigpage2a.h"
#include "app/netconfig/netconfigpage3.h"
#include "app/netconfig/netconfigpage4.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/inifileeditor.h"
#include "common/files/savefile.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "config/programpaths.h"

#include <QDir>
#include <QSaveFile>

namespace zt {

NetConfig::NetConfig(QWidget *parent) : QWizard(parent)
{
    setPage(0, new NetConfigPage1(this));
    m_page2 = new NetConfigPage2(this);
    setPage(1, m_page2);
    m_page2a = new NetConfigPage2a(this);
    setPage(2, m_page2a);
    m_page3 = new NetConfigPage3(this);
    setPage(3, m_page3);
    auto *page4 = new NetConfigPage4(this);
    if (page4->isNeeded()) {
        m_page4 = page4;
        setPage(4, m_page4);
    } else {
        delete page4;
    }
}

int NetConfig::nextId() const
{
    if (currentId() == 1 && !m_page2->folder().isEmpty())
        return 3;
    return QWizard::nextId();
}

QByteArray NetConfig::documentsDataStoreText()
{
    return dataStoreFileText(QStringLiteral("="));
}

void NetConfig::accept()
{
    const QString folder = m_page2->folder();
    const bool createInHome = m_page3->isChecked();
    const bool switchStore = m_page4 && m_page4->isChecked();
    const bool decodeInHome = !folder.isEmpty() || m_page2a->isChecked();

    struct Key {
        QString key;
        QString value;
        QString comment;
        QString error;
    };
    const QList<Key> keys{
        {QStringLiteral("cacheEnvVar"), folder,
         QStringLiteral("Please use together with video2home=1.\n"
                        "; System environment containg cache dir definition (video play, ...),\n"
                        "; or (since ZT build >3442) network/local drive folder (e.g. X:/folder,\n"
                        "; please use / or \\ as separators)."),
         tr("Chyba při zápisu \"cacheEnvVar\" do souboru zt.ini.")},
        {QStringLiteral("video2home"), decodeInHome ? QStringLiteral("1") : QStringLiteral("0"),
         QStringLiteral("video decoding in HOME (RW required)"), tr("Chyba při zápisu \"video2home\" do souboru zt.ini.")},
        {QStringLiteral("createItemInHome"), createInHome ? QStringLiteral("1") : QStringLiteral("0"),
         QStringLiteral("create in home flag (enables users create new items in home dir)"),
         tr("Chyba při zápisu \"createItemInHome\" do souboru zt.ini.")},
    };
    for (const Key &key : keys) {
        // A key that cannot be located gets its own box after the editor's
        // message; a failed write is told by the editor alone.
        IniFileEditor editor;
        if (editor.setValue(key.comment, key.key, false) != 0)
            modalCritical(this, tr("Chyba zápisu"), key.error, QMessageBox::Ok);
        else
            editor.writeValue(key.value, false);
    }

    if (switchStore) {
        // Written whole: a short write leaves the old file, so the next start
        // still finds a data store.
        const QString path = programFolder() + QStringLiteral("/zt_data.txt");
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            modalCritical(this, tr("Chyba"),
                          tr("Nepodařilo se otevřít pro zápis soubor \"%1\".").arg(QDir::toNativeSeparators(path)),
                          QMessageBox::Ok);
        } else {
            const QByteArray text = documentsDataStoreText();
            if (file.write(text) != text.size() || !commitSaveFile(file))
                modalCritical(this, tr("Chyba"),
                              tr("Nepodařilo se zapsat do souboru \"%1\".").arg(QDir::toNativeSeparators(path)),
                              QMessageBox::Ok);
        }
    }
    prefs().setFlag(PrefSuppressNetConfig, true);
    QWizard::accept();
}

} // namespace zt
