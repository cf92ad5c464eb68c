// The exercise map handed to the web service: the typed regions checked and
// sorted into the two halves of a double page, the page picture and each
// half's crop uploaded, and one createRecogData call per half with a page
// region.

#include "dialogs/imagemap/imagemapdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "dialogs/accounts/loginmsg.h"
#include "dialogs/imagemap/imagemapdialogbackground.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogscene.h"
#include "dialogs/imagemap/imagemapdialogupload.h"
#include "document/records/audititems.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagekey.h"
#include "document/regions/answerimages.h"
#include "document/scrivofile.h"
#include "net/service/dialogs/failedcall.h"
#include "net/service/service2.h"
#include "scene/items/text/svgtextconversion.h"
#include "scene/items/text/svgtextitem.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace zt {

namespace {

// What one half of the double page sends.
struct ImagemapsendHalf {
    // Counts the half's regions of kind 1. The box below keeps only the last of them, so it may be
    // used only when the count is 1; imagemapsendHalvesFault() refuses a higher count.
    int pageRegions = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0; // the page region's box
    // Rectangles joined by semicolons, such as "10,20,110,60;10,70,110,90". In answers each
    // rectangle is followed by "=" and its answer text.
    QString exercises;
    QString answers;

    // A half with nothing in it is no orphan; it is simply not sent.
    bool orphan() const { return pageRegions == 0 && (!exercises.isEmpty() || !answers.isEmpty()); }
};

QString imagemapsendRect(int minX, int minY, int maxX, int maxY)
{
    return QStringLiteral("%1,%2,%3,%4").arg(minX).arg(minY).arg(maxX).arg(maxY);
}

void imagemapsendAppend(QString &list, const QString &entry)
{
    if (!list.isEmpty())
        list += QLatin1Char(';');
    list += entry;
}

void imagemapsendError(QWidget *parent, const QString &text)
{
    modalCritical(parent, ImageMapDialog::tr("Chyba"), text);
}

// The text of the half's refusal, empty when both halves may be sent.
QString imagemapsendHalvesFault(const ImagemapsendHalf &left, const ImagemapsendHalf &right)
{
    // Only the first fault found is reported, and surplus page regions come before missing ones.
    // If the left half has two page regions and the right half is an orphan, the user reads only
    // about the left. One half can't have both faults, as orphan() needs a count of 0.
    if (left.pageRegions > 1)
        return right.pageRegions > 1
                   ? ImageMapDialog::tr(
                         "Na server neodesláno protože na levé i pravé straně je víc regionů značících stránku.")
                   : ImageMapDialog::tr("Na server neodesláno protože na levé straně je víc regionů značících stránku.");
    if (right.pageRegions > 1)
        return ImageMapDialog::tr("Na server neodesláno protože na pravé straně je víc regionů značících stránku.");
    if (left.orphan() && right.orphan())
        return ImageMapDialog::tr("Na server neodesláno protože na levé i pravé straně je region bez regionu stránky.");
    if (left.orphan())
        return ImageMapDialog::tr("Na server neodesláno protože na levé straně je region bez regionu stránky.");
    if (right.orphan())
        return ImageMapDialog::tr("Na server neodesláno protože na pravé straně je region bez regionu stránky.");
    return QString();
}

// Covers the codes that need a message; sendToServer() filters out 0 and -7 before calling it. The
// text for -3 is the same for both halves because it concerns the user and not a page.
QString imagemapsendCodeText(qint32 code, bool right)
{
    switch (code) {
    case -1:
        return right ? ImageMapDialog::tr("Odeslání dat pravé stránky skončilo neznámou chybou.")
                     : ImageMapDialog::tr("Odeslání dat levé stránky skončilo neznámou chybou.");
    case -2:
        return right ? ImageMapDialog::tr(
                           "Odeslání dat pravé stránky skončilo chybou při zavírání databázového spojení.")
                     : ImageMapDialog::tr(
                           "Odeslání dat levé stránky skončilo chybou při zavírání databázového spojení.");
    case -3:
        return ImageMapDialog::tr("Odeslání dat skončilo chybou - uživatel je neznámý nebo má jiné heslo.");
    case -4:
        return right ? ImageMapDialog::tr("Server data pravé stránky nepřijal protože není nastaven povinný parametr.")
                     : ImageMapDialog::tr("Server data levé stránky nepřijal protože není nastaven povinný parametr.");
    case -5:
        return right ? ImageMapDialog::tr("Server data pravé stránky nepřijal protože je neplatný parametr.")
                     : ImageMapDialog::tr("Server data levé stránky nepřijal protože je neplatný parametr.");
    case -6:
        return right ? ImageMapDialog::tr("Odeslání dat pravé stránky skončilo chybou při vkládání záznamu.")
                     : ImageMapDialog::tr("Odeslání dat levé stránky skončilo chybou při vkládání záznamu.");
    default:
        return (right ? ImageMapDialog::tr("Odeslání dat pravé stránky skončilo chybou %1.")
                      : ImageMapDialog::tr("Odeslání dat levé stránky skončilo chybou %1."))
            .arg(code);
    }
}

} // namespace

// Shows its own error message on failure, so a caller only has to stop when it gets false. The
// prefix and file name are written into a quoted header value, so they must contain no quote or
// line break; sendToServer() checks the document name for that.
bool uploadPageImage(QWidget *parent, const QString &namePrefix, const QString &fileName, const QImage &image)
{
    QByteArray body;
    bool written = false;
    {
        QBuffer buffer(&body);
        if (buffer.open(QIODevice::WriteOnly)) {
            // Builds a multipart form by hand: "--margin" opens each part, "--margin--" closes the
            // form, and an empty line separates a part's headers from its content. The line break
            // written after the PNG belongs to the closing boundary. The && chain stops at the
            // first write that fails and leaves written false. Quality 0 asks for the smallest PNG
            // file.
            written = buffer.write("--margin\r\n") > 0
                      && buffer.write("Content-Disposition: form-data; name=\"action\"\r\n\r\n") > 0
                      && buffer.write("upload.php\r\n") > 0 && buffer.write("--margin\r\n") > 0
                      && buffer.write("Content-Disposition: form-data; name=\"upload_file\"; ") > 0
                      && buffer.write("filename=\"" + (namePrefix + fileName).toUtf8() + "\"\r\n") > 0
                      && buffer.write("Content-Type: image/png\r\n\r\n") > 0 && image.save(&buffer, "PNG", 0)
                      && buffer.write("\r\n") > 0 && buffer.write("--margin--\r\n") > 0;
        }
    }
    if (!written) {
        imagemapsendError(parent, ImageMapDialog::tr("Nepodařilo se sestavit data pro nahrání obrázku %1 na server.")
                                      .arg(fileName));
        return false;
    }
    int result = QDialog::Rejected;
    {
        // The block destroys the upload window before an error message can open. Any result other
        // than Accepted counts as a failed upload.
        ImageMapDialogUpload window(body, parent);
        result = execDialogOnStack(&window);
    }
    if (result != QDialog::Accepted) {
        imagemapsendError(parent, ImageMapDialog::tr("Nepodařilo se nahrát obrázek %1 na server.").arg(fileName));
        return false;
    }
    return true;
}

// Takes a rectangle in map coordinates and returns its picture, always 768 pixels wide, with the
// glyph text drawn over it when the map has any.
QImage ImageMapDialog::regionPageImage(const QRect &rect) const
{
    const int w = qMax(1, rect.width());
    const int h = qMax(1, rect.height());
    // Keeps the proportions: a rectangle of 400 x 600 gives a height of 1152. The lower limit of 1
    // keeps a very flat rectangle from giving a null image.
    const int height = qMax(1, int(std::round(double(h) * 768.0 / double(w))));
    QImage crop(768, height, QImage::Format_ARGB32);
    crop.fill(Qt::white);
    // Converts map units to picture pixels. With a picture 2000 wide on a map 1000 wide, sx is 2
    // and a left edge at 100 is read from pixel 200. A map size of 0 falls back to 1.0 and avoids
    // the division.
    const double sx = m_data->mapWidth > 0 ? double(m_data->picture.width()) / m_data->mapWidth : 1.0;
    const double sy = m_data->mapHeight > 0 ? double(m_data->picture.height()) / m_data->mapHeight : 1.0;
    {
        QPainter painter(&crop);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(0, 0, 768, height), m_data->picture,
                          QRectF(rect.left() * sx, rect.top() * sy, w * sx, h * sy));
    }
    if (m_data->svgTextSource.isEmpty())
        return crop;

    // The glyph text of the rectangle drawn over the crop.
    QString errorText;
    QByteArray drawing;
    const QRect clip(rect.left(), rect.top(), w, h);
    // If the text can't be built or comes out empty, the crop is returned without it and no
    // message is shown.
    if (buildSvgText(errorText, drawing, nullptr, m_data->svgTextSource, false, nullptr, QString(), &clip, nullptr) != 0
        || drawing.isEmpty())
        return crop;
    // The view is declared before the scene so that it is destroyed after it: the text item is
    // given a pointer to the view and is deleted together with the scene.
    QGraphicsView view;
    QGraphicsScene scene;
    view.setScene(&scene);
    // The background item is given the address of this image, so the image must stay alive until
    // the scene has been rendered.
    QImage background = crop;
    auto *backgroundItem = new ImageMapDialogBackground(&background);
    backgroundItem->resize(768, height);
    scene.addItem(backgroundItem);
    // This row exists only to give the text item its type, place, size and zoom.
    FileItem row;
    row.type = QStringLiteral("web");
    row.id = -1;
    row.pgId = -1;
    row.left = 0;
    row.top = 0;
    row.width = 768;
    row.height = height;
    // The same ratio by which the crop was scaled, for example "768:400", so that the text falls
    // on the matching places of the picture.
    row.zoom = QStringLiteral("%1:%2").arg(768).arg(w);
    auto *text = new SvgTextItem(&view, row, drawing, 2);
    scene.addItem(text);
    text->setPos(0, 0);
    QImage result(768, height, QImage::Format_ARGB32);
    result.fill(Qt::white);
    {
        QPainter painter(&result);
        scene.render(&painter, QRectF(0, 0, 768, height), QRectF(0, 0, 768, height), Qt::IgnoreAspectRatio);
    }
    return result;
}

// Works in stages: the regions are checked and sorted first, then the page, login, document name
// and page key are obtained, and only then does the first upload start. A refusal in the early
// stages therefore leaves nothing on the server.
void ImageMapDialog::sendToServer()
{
    if (!m_data->isExercise())
        return;
    const int W = m_data->mapWidth;
    // An odd width rounds down: 1001 gives 500.
    const int half = W >> 1;
    ImagemapsendHalf halves[2];
    for (const ImageMapTextRegion &region : m_data->typedRegions.regions) {
        // Kind 1 is a page region, 2 an exercise and 3 an answer. The kind is tested before the
        // cycles, so an unknown kind stops the sending even if the region is empty.
        if (region.kind < 1 || region.kind > 3) {
            imagemapsendError(this, tr("Na server neodesláno protože je v datech region neznámého typu."));
            return;
        }
        if (region.cycles.isEmpty())
            continue;
        if (region.cycles.size() > 1) {
            imagemapsendError(
                this, tr("Na server neodesláno protože regiony sestávající z více cyklů nejsou na serveru podporovány."));
            return;
        }
        const QList<QPoint> &points = region.cycles.first().points;
        // A cycle with no point or a single one is skipped silently; any other count except 4
        // stops the sending.
        if (points.size() < 2)
            continue;
        if (points.size() != 4) {
            imagemapsendError(this, tr("Na server neodesláno protože server podporuje jen obdélníkové cykly."));
            return;
        }
        // What gets sent is the bounding box of the four points, so their order doesn't matter.
        int minX = points.first().x(), maxX = minX, minY = points.first().y(), maxY = minY;
        for (const QPoint &p : points) {
            minX = qMin(minX, p.x());
            maxX = qMax(maxX, p.x());
            minY = qMin(minY, p.y());
            maxY = qMax(maxY, p.y());
        }
        if (minX == maxX || minY == maxY) {
            imagemapsendError(this, tr("Na server neodesláno protože na pozici (%1, %2) je region mající nulovou plochu.")
                                        .arg(minX)
                                        .arg(minY));
            return;
        }
        // A box may touch the middle from either side. With half at 500, a box from 300 to 500 is
        // left, one from 500 to 800 is right, and one from 480 to 520 is refused.
        const bool right = maxX > half;
        if (right && minX < half) {
            imagemapsendError(this, tr("Na server neodesláno protože region zasahuje obě poloviny dvoustránky."));
            return;
        }
        ImagemapsendHalf &side = halves[right ? 1 : 0];
        if (region.kind == 1) {
            ++side.pageRegions;
            side.minX = minX;
            side.minY = minY;
            side.maxX = maxX;
            side.maxY = maxY;
        } else if (region.kind == 2) {
            imagemapsendAppend(side.exercises, imagemapsendRect(minX, minY, maxX, maxY));
        } else {
            QString answer;
            parseAnswerImages(region.fields, &answer);
            imagemapsendAppend(side.answers, imagemapsendRect(minX, minY, maxX, maxY) + QLatin1Char('=') + answer);
        }
    }
    // Has to wait for the end of the loop, since the page region may come after the exercises and
    // answers of its half.
    const QString fault = imagemapsendHalvesFault(halves[0], halves[1]);
    if (!fault.isEmpty()) {
        imagemapsendError(this, fault);
        return;
    }
    // Orphans are already ruled out, so here both halves are empty and there is nothing to send or
    // report.
    if (halves[0].pageRegions == 0 && halves[1].pageRegions == 0)
        return;

    const int pageId = m_data->pageId;
    ScrivoFile *document = currentDocument();
    // Without a document the page is null as well, so the test below also guarantees the document
    // pointer used in the loop further down.
    const PageCacheRecord *page = document ? document->pageRecord(pageId) : nullptr;
    if (!page) {
        imagemapsendError(this, tr("Stránka mající id = %1 nebyla nalezena.").arg(pageId));
        return;
    }
    const LoginSession session = LoginMsg::session();
    if (LoginMsg::isAnonymous(session)) {
        modalWarning(this, tr("Nepřihlášen"), tr("Na server neodesláno protože je anonymní uživatel."));
        return;
    }
    const QString relativePath = currentDocumentRelativePath();
    // Takes the part before the first slash: "Book/part/file" gives "Book".
    const QString documentName = relativePath.section(QLatin1Char('/'), 0, 0);
    // The name goes into the header of the uploaded part: a quote or a line
    // break would change that header.
    if (documentName.isEmpty() || documentName.contains(QLatin1Char('"')) || documentName.contains(QLatin1Char('\r'))
        || documentName.contains(QLatin1Char('\n'))) {
        imagemapsendError(this, tr("Nepodařilo se zjistit název tohoto zdrojového dokumentu."));
        return;
    }
    QByteArray syncId = page->syncId;
    // A page without a stored key gets one computed from its id and its creation time.
    if (syncId.isEmpty()) {
        AuditItems audit;
        if (!ScrivoFile::readAudit(audit, pageId, QStringLiteral("pages"))) {
            imagemapsendError(this, tr("Nepodařilo se načíst čas vytvoření stránky."));
            return;
        }
        syncId = pageKeyBytes(static_cast<unsigned int>(pageId), audit.createdOn);
    }
    QByteArray packed = packText6(syncId);
    // Cuts the key at the first zero byte, so that none gets into the file names and the address.
    const int zero = packed.indexOf('\0');
    if (zero >= 0)
        packed.truncate(zero);
    const QString pageKey = QString::fromLatin1(packed);
    const int pageOrd = page->ord;

    // The page as the map shows it, without the editor's points and edges.
    m_form.butCorrectAnswers->setChecked(false);
    // The zoom isn't put back after the rendering, so the editor stays at 1. The visibility
    // switched on below is reset right after the picture is drawn.
    m_zoom = 1;
    applyZoom();
    applyKindVisibility(true);
    // A size of 0 would give a null image that can't be painted on.
    QImage picture(qMax(1, W), qMax(1, m_data->mapHeight), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        m_data->scene->render(&painter, QRectF(0, 0, picture.width(), picture.height()),
                              QRectF(0, 0, W, m_data->mapHeight), Qt::IgnoreAspectRatio);
    }
    applyKindVisibility(false);

    // For page 12 without a key this gives "Book###OCR###id=12###", and the picture is uploaded as
    // "Book###OCR###id=12###page.png". The address below turns each "###" into a slash, which
    // gives "Book/OCR/id=12/page.png" under the upload folder.
    const QString prefix = documentName + QStringLiteral("###OCR###")
                           + (pageKey.isEmpty() ? QStringLiteral("id=%1").arg(pageId) : pageKey)
                           + QStringLiteral("###");
    // The page picture goes up first because the call for each half carries its address.
    if (!uploadPageImage(this, prefix, QStringLiteral("page.png"), picture))
        return;
    const QString pictureAddress = QStringLiteral("https://") + ImageMapDialogUpload::uploadHost()
                                   + QStringLiteral("/upload/files/")
                                   + QString(prefix).replace(QStringLiteral("###"), QStringLiteral("/"))
                                   + QStringLiteral("page.png");

    for (int side = 0; side < 2; ++side) {
        const ImagemapsendHalf &h = halves[side];
        if (h.pageRegions == 0)
            continue;
        const bool right = side == 1;
        // The box holds edge coordinates, while a QRect made from two points includes both of
        // them. Without the -1, edges at 100 and 300 would give a width of 201 and not 200.
        const QRect box(QPoint(h.minX, h.minY), QPoint(h.maxX - 1, h.maxY - 1));
        // A failed upload ends the whole sending. When it happens on the right half, the left
        // half's call may already have been made.
        if (!uploadPageImage(this, prefix, right ? QStringLiteral("pageR.png") : QStringLiteral("pageL.png"),
                             regionPageImage(box)))
            return;
        // For one half the text looks like
        // "ANSWERS:10,20,110,60=x#EXERCISES:10,70,110,90#PAGES:0,0,500,700". A list without
        // entries leaves its label in place with nothing after it.
        const QString data = QStringLiteral("ANSWERS:") + h.answers + QStringLiteral("#EXERCISES:") + h.exercises
                             + QStringLiteral("#PAGES:") + imagemapsendRect(h.minX, h.minY, h.maxX, h.maxY);
        const QString pageNumber = QString::number(document->pageNumber(pageOrd, right));

        // A new service for each half, so that result 0 belongs to this half's call.
        Service2 service;
        service.calls.append(Service2::op_createRecogData(relativePath, pageId, pageKey, side,
                                                          {pictureAddress, data, pageNumber}));
        const QString wait = right ? tr("Odesílají se data pravé stránky.") : tr("Odesílají se data levé stránky.");
        const QString cancel = tr("Ukončit volání");
        if (!service.startAndWait(session.passwd, session.login, Service2::serverDown() ? 1000 : 5000, &wait, &cancel,
                                  nullptr, this)) {
            reportFailedCall(service, tr("Chyba spojení"), this);
            // A failed call for the left half doesn't keep the right half from being sent.
            continue;
        }
        qint32 code = 0;
        // value(0) yields a default value when the list of results is empty, so a missing result
        // is no access out of range.
        if (!Service2::resultInt(service.results.value(0), code)) {
            imagemapsendError(this, tr("Server vrátil neplatná data."));
            continue;
        }
        if (code == 0 || code == -7)
            continue;
        imagemapsendError(this, imagemapsendCodeText(code, right));
        // Both halves use the same login, so a refused user ends the loop, while other codes let
        // the next half go on.
        if (code == -3)
            return;
    }
}

} // namespace zt
