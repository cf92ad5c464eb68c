#pragma once
// Rich text from documents drawn outside a web view (game headers, slide-show
// captions, the names in labels and lists): the program's one text document
// for it. Its resource loader answers only files inside the folders it is
// given (named relative to its base folder, with every link resolved; regular
// files of a bounded size, never a database) and pictures written inline as
// data; nothing for absolute paths, "file:", resource or remote addresses, in
// the markup and in its style sheets alike.
//
// A QLabel reads rich text with a loader of its own that opens any file, so
// labels get markup this document wrote back out instead: every picture it
// may show written inline, every other one and every outside background left
// out. Style sheets of such widgets are built from checked values only
// (checkedFontFamily, checkedColourName), never from attribute text.
//
// Qt's reader of rich text takes time growing with the square of the
// nesting, and a label lays its whole text out again at every change of
// font or width: markup is read here only within a budget that no caption,
// name or header reaches (isWithinBudget: maxDepth levels, maxLength
// characters). A text beyond it is shown as plain text, cut to maxLength.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextObjectInterface>
#include <QVariant>

class QLabel;
class QUrl;

namespace zt {

// Draws the pictures of a DocumentRichText from what its loader answers, and
// nothing where it answers nothing (the layout's own picture drawing opens a
// picture's name directly when the document has none).
class DocumentRichTextPictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;
};

class DocumentRichText : public QTextDocument {
    Q_OBJECT
public:
    // Pictures are read from the folders only (pageReadableFolders of a
    // document, or a game's own folder); none without folders.
    explicit DocumentRichText(const QString &baseFolder = QString(), const QStringList &readableFolders = QStringList(),
                              QObject *parent = nullptr);

    // The budget of markup read as rich text: elements nested at most 64
    // deep (a caption the rich-text editor writes nests a handful), at most
    // 64 Ki characters (a caption or name holds a few hundred; a label of 64
    // Ki characters made only of tags takes a third of a second to lay out).
    static constexpr int maxDepth = 64;
    static constexpr int maxLength = 64 * 1024;
    // Whether the text may be read as rich text: within both, the depth
    // found by one pass over the text as Qt's reader nests elements
    // (qtRichTextDepthWithin), before that reader sees it.
    static bool isWithinBudget(const QString &text);
    // The text as it is shown beyond the budget: plain, its first maxLength
    // characters and "…" when it is longer.
    static QString plainTextWithinBudget(const QString &text);

    // The document as markup for a QLabel (or any other reader of rich text):
    // the pictures this document may show inline as data, every other picture
    // removed, background pictures likewise, and no font of the document's
    // own, so the label's font holds.
    QString labelMarkup();

    // The text read as rich text here and written out as labelMarkup; a text
    // without a tag, which can name nothing, stays as it is. A text beyond
    // the budget comes out as markup of its plain text (plainTextWithinBudget).
    static QString labelMarkupOf(const QString &html, const QString &baseFolder = QString(),
                                 const QStringList &readableFolders = QStringList());

    // A document's text for a reader that tells rich text from plain text as
    // QLabel does (message boxes, tool tips): rich text as labelMarkupOf
    // writes it, plain text as it is (cut beyond the budget).
    static QString messageText(const QString &text);

    // The family the font list has for the name (the one the system would
    // show for it); empty for an empty name.
    static QString checkedFontFamily(const QString &family);
    // The colour the text names, as "#rrggbb" (or "#aarrggbb" when not
    // opaque); empty when it names none.
    static QString checkedColourName(const QString &text);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    // The bytes of a resource the document may read; null for any other.
    QByteArray readableBytes(const QUrl &name) const;
    // A picture the document may show, as a data address; empty for none.
    QString inlinePicture(const QString &name);

    QString m_baseFolder;
    QStringList m_folders;
};

// Shows a document's text on the label as QLabel would by itself (rich text
// when it looks like markup, plain text otherwise), with rich text through
// DocumentRichText; a text beyond its budget as plain text.
void showDocumentText(QLabel *label, const QString &text, const QString &baseFolder = QString(),
                      const QStringList &readableFolders = QStringList());

} // namespace zt
