/*
 * Turns document text into something a QLabel can show without opening files itself. Text is
 * measured against the budget, then parsed by a DocumentRichText, whose requests for pictures and
 * style sheets go through loadResource and readableBytes. labelMarkup then writes the parsed
 * document out again with each permitted picture as PNG data. Bytes that come back null mean
 * refused or unreadable, and such a picture is left out.
 */
#include "common/richtext/documentrichtext.h"

#include "common/files/pathtests.h"
#include "common/parsing/markupscan.h"
#include "common/parsing/xmldepth.h"
#include "common/webviews/pagereads.h"
#include "platform/regularfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <QVector>

namespace zt {

namespace {

// A picture or style sheet larger than this is not read.
constexpr qint64 documentrichtextFileLimit = 8 * 1024 * 1024;
// Nor a picture with a side longer than this.
constexpr int documentrichtextPictureSide = 4096;

// The bytes a data address holds; null for another address or one too long.
QByteArray documentrichtextDataBytes(const QUrl &url)
{
    // Twice the file limit leaves room for escapes and base64, which make the address longer than
    // its bytes.
    const QByteArray whole = url.toEncoded();
    if (whole.size() > documentrichtextFileLimit * 2 || !whole.toLower().startsWith("data:"))
        return QByteArray();
    const int comma = whole.indexOf(',');
    if (comma < 0)
        return QByteArray();
    // In "data:image/png;base64,AAAA" the comma is at 21, so head is the 16 characters
    // "image/png;base64". The payload is percent-decoded before base64, whose own signs may stand
    // escaped in the address.
    const QByteArray head = whole.mid(5, comma - 5).toLower();
    const QByteArray payload = QByteArray::fromPercentEncoding(whole.mid(comma + 1));
    QByteArray bytes = head.endsWith(";base64") ? QByteArray::fromBase64(payload) : payload;
    // Null tells the callers that the address was refused, so a payload of no bytes is returned as
    // empty instead.
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

// The picture in the bytes, when it is one of a bounded size.
QImage documentrichtextPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size is asked for before the picture is decoded, which bounds the memory: 4096 by 4096
    // at four bytes a pixel is 64 MiB. A picture whose size cannot be told in advance is refused.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > documentrichtextPictureSide || size.height() > documentrichtextPictureSide)
        return QImage();
    return reader.read();
}

} // namespace

QSizeF DocumentRichTextPictures::intrinsicSize(QTextDocument *document, int position, const QTextFormat &format)
{
    Q_UNUSED(position)
    const QTextImageFormat picture = format.toImageFormat();
    // resource() falls back on loadResource, so measuring and drawing obey the same limits. A
    // picture of 200 by 100 with only a width of 50 in the markup comes out as 50 by 25.
    const QImage image = document->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
    if (image.isNull())
        return QSizeF();
    QSizeF size = image.size();
    // A width or height of the markup, the other side in proportion.
    if (picture.width() > 0 && picture.height() > 0)
        size = QSizeF(picture.width(), picture.height());
    else if (picture.width() > 0)
        size = QSizeF(picture.width(), size.height() * picture.width() / size.width());
    else if (picture.height() > 0)
        size = QSizeF(size.width() * picture.height() / size.height(), picture.height());
    return size;
}

void DocumentRichTextPictures::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                                          int position, const QTextFormat &format)
{
    Q_UNUSED(position)
    const QImage image =
        document->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name())).value<QImage>();
    if (!image.isNull())
        painter->drawImage(rect, image);
}

DocumentRichText::DocumentRichText(const QString &baseFolder, const QStringList &readableFolders, QObject *parent)
    : QTextDocument(parent), m_baseFolder(baseFolder), m_folders(readableFolders)
{
    // Takes the place of the layout's own picture handler. It is registered on the current layout
    // only, so a layout set later would need it again. The document is its parent and deletes it.
    documentLayout()->registerHandler(QTextFormat::ImageObject, new DocumentRichTextPictures(this));
}

bool DocumentRichText::isWithinBudget(const QString &text)
{
    // The length test comes first and bounds the text that the depth pass has to walk.
    return text.size() <= maxLength && qtRichTextDepthWithin(text, maxDepth);
}

QString DocumentRichText::plainTextWithinBudget(const QString &text)
{
    if (text.size() <= maxLength)
        return text;
    // The result can be one longer than maxLength: 65536 characters and the ellipsis, or 65535 and
    // the ellipsis when half a pair was dropped.
    QString cut = text.left(maxLength);
    // Never half of a character written as two.
    if (cut.at(cut.size() - 1).isHighSurrogate())
        cut.chop(1);
    return cut + QChar(0x2026);
}

QByteArray DocumentRichText::readableBytes(const QUrl &name) const
{
    // Tested before the folders, so inline data works in a document that has none.
    if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return documentrichtextDataBytes(name);
    // No "file:", no resource of the program, nothing remote: only names
    // relative to the base folder.
    if (!name.scheme().isEmpty() || !name.host().isEmpty() || m_folders.isEmpty() || m_baseFolder.isEmpty())
        return QByteArray();
    QString relative = name.path();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || isWindowsAbsolutePath(relative))
        return QByteArray();
    // cleanPath folds ".." by text alone: base /g/a and name ../b/x.png give /g/b/x.png. Whether
    // that may be read is decided against m_folders, not against the base folder.
    const QString path = QDir::cleanPath(m_baseFolder + QLatin1Char('/') + relative);
    if (!isFileReadableByPage(path, m_folders))
        return QByteArray();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || !isRegularFile(canonical) || QFileInfo(canonical).size() > documentrichtextFileLimit)
        return QByteArray();
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Asks for one byte more than allowed, so a file that grew after the size test yields 8388609
    // bytes and is refused rather than cut.
    const QByteArray bytes = file.read(documentrichtextFileLimit + 1);
    return bytes.size() > documentrichtextFileLimit ? QByteArray() : bytes;
}

// Does not fall back on QTextDocument's own loader, which would open files by name without these
// tests. Pictures are decoded here because the picture handler and inlinePicture take a QImage out
// of the variant.
QVariant DocumentRichText::loadResource(int type, const QUrl &name)
{
    const QByteArray bytes = readableBytes(name);
    if (bytes.isNull())
        return QVariant();
    if (type == QTextDocument::ImageResource) {
        const QImage picture = documentrichtextPicture(bytes);
        return picture.isNull() ? QVariant() : QVariant(picture);
    }
    if (type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(bytes);
    return bytes;
}

QString DocumentRichText::inlinePicture(const QString &name)
{
    const QVariant value = resource(QTextDocument::ImageResource, QUrl(name));
    const QImage picture = value.value<QImage>();
    if (picture.isNull())
        return QString();
    // Whatever format the source had, the markup carries a PNG made from the decoded pixels, not
    // the source bytes. A data address goes the same way.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return QString();
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString DocumentRichText::labelMarkup()
{
    // The pictures of the text, from the end so that earlier positions hold.
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    // Collected before any edit, since the cursor's changes would disturb a running iteration over
    // blocks and fragments. Neighbouring pictures of the same format can share one fragment, so
    // length may exceed 1.
    QVector<Picture> pictures;
    for (QTextBlock block = begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.isValid() && fragment.charFormat().isImageFormat())
                pictures.append({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
        }
    }
    QTextCursor cursor(this);
    for (int i = pictures.size() - 1; i >= 0; --i) {
        Picture &picture = pictures[i];
        cursor.setPosition(picture.position);
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        const QString shown = inlinePicture(picture.format.name());
        if (shown.isEmpty()) {
            cursor.removeSelectedText();
        } else {
            picture.format.setName(shown);
            // Only the name was changed, so a width or height from the markup survives.
            cursor.setCharFormat(picture.format);
        }
    }
    QString html = toHtml();
    // The label's own font, not the one this document was given.
    static const QRegularExpression bodyStyle(QStringLiteral("<body style=\"[^\"]*\""));
    // Only the style attribute goes. Attributes after it, such as background, stay for the next
    // step.
    html.replace(bodyStyle, QStringLiteral("<body"));
    // Background pictures of the page, tables and cells: inline when the
    // document may show them, else none.
    static const QRegularExpression background(QStringLiteral(" background=\"([^\"]*)\""));
    QString out;
    int from = 0;
    for (QRegularExpressionMatchIterator it = background.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += html.midRef(from, match.capturedStart() - from);
        // toHtml escapes attribute values: a&b.png stands there as a&amp;b.png and would not be
        // found undecoded. The new value needs no escaping, as base64 has no quote or ampersand.
        const QString shown = inlinePicture(decodeCharacterReferences(match.captured(1)));
        if (!shown.isEmpty())
            out += QStringLiteral(" background=\"") + shown + QLatin1Char('"');
        from = match.capturedEnd();
    }
    out += html.midRef(from);
    // Whatever else names a picture that is not inline goes (the writer names
    // none, but the label would open it).
    static const QRegularExpression image(QStringLiteral("<img [^>]*>"));
    // The blank demanded before src keeps an attribute whose name merely ends in "src" from
    // counting.
    static const QRegularExpression inlineSource(QStringLiteral("\\ssrc=\"data:"));
    QString checked;
    from = 0;
    for (QRegularExpressionMatchIterator it = image.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        checked += out.midRef(from, match.capturedStart() - from);
        if (inlineSource.match(match.captured(0)).hasMatch())
            checked += match.captured(0);
        from = match.capturedEnd();
    }
    checked += out.midRef(from);
    return checked;
}

QString DocumentRichText::labelMarkupOf(const QString &html, const QString &baseFolder,
                                        const QStringList &readableFolders)
{
    // Without a tag a text names no picture and no style sheet: it is shown
    // as it is.
    if (!html.contains(QLatin1Char('<')) && html.size() <= maxLength)
        return html;
    DocumentRichText document(baseFolder, readableFolders);
    if (isWithinBudget(html))
        document.setHtml(html);
    else
        document.setPlainText(plainTextWithinBudget(html));
    return document.labelMarkup();
}

QString DocumentRichText::messageText(const QString &text)
{
    // No folders are passed on, so rich text can show only pictures written inline as data.
    return Qt::mightBeRichText(text) ? labelMarkupOf(text) : plainTextWithinBudget(text);
}

QString DocumentRichText::checkedFontFamily(const QString &family)
{
    if (family.trimmed().isEmpty())
        return QString();
    QString known = QFontInfo(QFont(family)).family();
    // A family of the font list names no style sheet syntax; kept safe anyway.
    known.remove(QRegularExpression(QStringLiteral("[\"\\\\;{}]")));
    return known;
}

QString DocumentRichText::checkedColourName(const QString &text)
{
    const QColor colour(text.trimmed());
    if (!colour.isValid())
        return QString();
    // "red" gives "#ff0000", while "#80ff0000" has alpha 128 and keeps its eight digits. The name
    // is written from the parsed colour, so none of the given text is copied through.
    return colour.alpha() == 255 ? colour.name() : colour.name(QColor::HexArgb);
}

void showDocumentText(QLabel *label, const QString &text, const QString &baseFolder,
                      const QStringList &readableFolders)
{
    if (!label)
        return;
    // Both branches set the format explicitly, so the label does not decide again for itself.
    // Markup beyond the budget appears with its tags as visible characters.
    if (Qt::mightBeRichText(text) && DocumentRichText::isWithinBudget(text)) {
        label->setTextFormat(Qt::RichText);
        label->setText(DocumentRichText::labelMarkupOf(text, baseFolder, readableFolders));
    } else {
        label->setTextFormat(Qt::PlainText);
        label->setText(DocumentRichText::plainTextWithinBudget(text));
    }
}

} // namespace zt
