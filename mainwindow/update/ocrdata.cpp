// The text-recognition data: when a language cannot start and the program's
// "tessdata" folder is missing, the recogniser asks here. The window offers to
// fetch the folder from the product web site ("/resources/tessdata.zip", its
// "tessdata/" entries) and tells how a download it started stands.

#include "mainwindow/update/updatecommands.h"

#include "mainwindow/update/updatecommandshost.h"

#include "common/dialogs/modaldialogs.h"
#include "config/iniconfig.h"
#include "net/media/zipdownload.h"
#include "scene/items/ocr/textrecognition.h"

#include <QMessageBox>
#include <QUrl>

namespace zt {

namespace {

// The data archive's ceiling: a download beyond it (or beyond the length it
// announced) stops there.
constexpr qint64 ocrdataArchiveMaxBytes = qint64(512) << 20;

// "Chyba" with the download's sentence, which may carry a server's words:
// shown as plain text, never read as markup.
QMessageBox::StandardButton ocrdataError(QWidget *parent, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    QMessageBox box(QMessageBox::Critical, UpdateCommands::tr("Chyba"), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    const quint64 callId = suspendStayOnTop();
    const int result = box.exec();
    resumeStayOnTop(callId);
    return QMessageBox::StandardButton(result);
}

} // namespace

bool UpdateCommands::ensureOcrData()
{
    QWidget *parent = dialogParentWindow();
    if (ocrDataDownload) {
        switch (ocrDataDownload->state()) {
        case 0:
            modalWarning(parent, tr("Stahování složky tessdata"),
                         tr("Stahování dat pro OCR právě probíhá, zkuste to prosím za chvíli znovu."));
            return true;
        case 1:
            // Unpacked, yet the folder has gone again: offered anew.
            break;
        case -2:
            if (ocrdataError(parent, ocrDataDownload->message() + tr("\n\nZkusit znovu?"),
                             QMessageBox::Yes | QMessageBox::No)
                != QMessageBox::Yes)
                return false;
            break;
        default:
            // The failure is told once; the offer then stands again, so that
            // a server that was away or an archive that was refused does not
            // leave recognition without its data for the rest of the run.
            ocrdataError(parent, ocrDataDownload->message());
            break;
        }
    }
    if (modalWarning(parent, tr("Stažení složky tessdata"),
                     tr("Rozpoznání textu nelze provést, protože na disku chybí složka tessdata. Bude nyní "
                        "stažena a vytvořena."),
                     QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return true;
    if (!ocrDataDownload) {
        ocrDataDownload = new ZipDownload(QStringLiteral("OCR"),
                                          QUrl(productWebSite() + QStringLiteral("/resources/tessdata.zip")),
                                          QStringLiteral("tessdata/"), programTessdataFolder(), m_host->window());
        ocrDataDownload->setMaximumBytes(ocrdataArchiveMaxBytes);
        // Only the languages' data files: a configuration from the server
        // could name files for the engine to write.
        ocrDataDownload->setEntryFilter(isTessdataArchiveEntry);
    }
    if (!ocrDataDownload->start()) {
        ocrdataError(parent, ocrDataDownload->message());
        return false;
    }
    return true;
}

void UpdateCommands::dropOcrDataDownload()
{
    delete ocrDataDownload;
    ocrDataDownload = nullptr;
}

} // namespace zt
