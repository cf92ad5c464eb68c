#include "net/media/zipdownload.h"

#include "common/files/deviceio.h"
#include "common/files/folderunpack.h"
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "net/downloads/tmpfilestate.h"
#include "net/transport/netobj.h"

#include <QDir>
#include <QFile>
#include <QNetworkRequest>

namespace zt {

ZipDownload::ZipDownload(const QString &name, const QUrl &url, const QString &entryPrefix,
                         const QString &targetFolder, QObject *parent)
    : QObject(parent), m_name(name), m_url(url), m_entryPrefix(entryPrefix), m_targetFolder(targetFolder),
      m_message(tr("Stahování dat pro %1 ještě nezačalo.").arg(name))
{
}

ZipDownload::~ZipDownload()
{
    cancel();
}

bool ZipDownload::start()
{
    cancel();
    QString error;
    m_request = NetObj::createGet(error, QNetworkRequest(m_url));
    if (!m_request) {
        m_message = error;
        m_state = -1;
        return false;
    }
    m_state = 0;
    connect(m_request, &NetObj::notif, this, &ZipDownload::slot_netObj);
    return true;
}

void ZipDownload::cancel()
{
    m_state = -2;
    m_message = tr("Stahování dat pro %1 bylo zrušeno.").arg(m_name);
    if (m_request) {
        disconnect(m_request, nullptr, this, nullptr);
        delete m_request;
        m_request = nullptr;
    }
    removeTmpFile();
}

QString ZipDownload::requestFailure() const
{
    return m_request->errorText(tr("Stahování dat pro %1 skončilo").arg(m_name));
}

void ZipDownload::slot_netObj(int bytesCnt)
{
    if (m_state != 0 || sender() != m_request)
        return;
    if (bytesCnt < 0) {
        fail(requestFailure());
        return;
    }
    if (!m_tmpFile) {
        m_tmpFile = createUniqueTempFile(QString(), QDir::temp());
        if (!m_tmpFile) {
            fail(tr("Nepodařilo se vytvořit dočasný soubor pro data pro %1.").arg(m_name));
            return;
        }
    }
    if (bytesCnt > 0) {
        // Reading stops as soon as the body passes the ceiling or its own
        // announced length.
        const qint64 announced = m_request->contentLength();
        const qint64 after = m_tmpFile->size() + bytesCnt;
        if ((m_maximumBytes >= 0 && (after > m_maximumBytes || announced > m_maximumBytes))
            || (announced >= 0 && after > announced)) {
            fail(tr("Stahování dat pro %1 bylo zastaveno: archiv je větší, než je povoleno (%2 bytů).")
                     .arg(m_name)
                     .arg(m_maximumBytes >= 0 && (announced < 0 || announced > m_maximumBytes) ? m_maximumBytes
                                                                                               : announced));
            return;
        }
        if (!writeAll(*m_tmpFile, m_request->buffer(), bytesCnt)) {
            fail(tr("Stahování dat pro %1 skončilo chybou: Nelze zapsat na disk.").arg(m_name));
            return;
        }
        if (!m_request->continueRead())
            fail(requestFailure());
        return;
    }
    unpack();
}

void ZipDownload::unpack()
{
    m_tmpFile->close();
    unzFile archive = openZipArchive(m_tmpFile->fileName());
    if (!archive) {
        fail(tr("Stažený soubor s daty pro %1 se nepodařilo otevřít jako archiv ZIP.").arg(m_name));
        return;
    }
    // An archive with nothing to take would leave an empty folder in the
    // target's place.
    if (m_take) {
        QStringList names;
        bool any = false;
        if (listZipEntriesWithPrefix(names, archive, m_entryPrefix, QString())) {
            for (const QString &name : qAsConst(names))
                any = any || (!name.endsWith(QLatin1Char('/')) && m_take(name));
        }
        if (!any) {
            closeZipArchive(archive);
            fail(tr("Stažený archiv neobsahuje žádná data pro %1.").arg(m_name));
            return;
        }
    }
    // The entries are checked as a whole first: a name that would leave the
    // target folder, a link, or sizes beyond the limits refuse the archive
    // before anything is written (the refusal goes to the debug log). They are
    // unpacked beside the target and take its place only once all are there.
    const bool unpacked = extractZipEntriesWhole(archive, m_entryPrefix, m_targetFolder, false, nullptr, m_take);
    closeZipArchive(archive);
    if (!unpacked) {
        fail(tr("Stažený archiv s daty pro %1 se nepodařilo vybalit na disk.").arg(m_name));
        return;
    }
    m_state = 1;
    cleanUp();
}

void ZipDownload::fail(const QString &message)
{
    m_state = -1;
    m_message = message;
    cleanUp();
}

void ZipDownload::cleanUp()
{
    removeTmpFile();
    if (m_request) {
        disconnect(m_request, nullptr, this, nullptr);
        m_request->deleteLater();
        m_request = nullptr;
    }
}

void ZipDownload::removeTmpFile()
{
    if (!m_tmpFile)
        return;
    m_tmpFile->close();
    m_tmpFile->remove();
    delete m_tmpFile;
    m_tmpFile = nullptr;
}

} // namespace zt
