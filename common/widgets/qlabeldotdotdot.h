#pragma once
// A label that shows its text cut short with "..." when the text is wider than
// the label, and whole again when the label grows. The full text is kept apart
// from what is displayed. Plain text is cut character by character; rich text is
// cut inside its last text node, so that its markup stays valid.

#include <QLabel>
#include <QString>

namespace zt {

class QLabelDotDotDot : public QLabel {
    Q_OBJECT
public:
    explicit QLabelDotDotDot(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // The last text given to setText, never cut.
    QString fullText() const;
    // The label shows a document's text: rich text is shown (and cut) as
    // DocumentRichText writes it for labels, so it opens no file; the full
    // text stays as given. Set before the first text.
    void setDocumentText(bool on) { documentText = on; }
    // Limits the label's maximum width to the width its whole text needs, so that
    // it never grows wider than that.
    void fitMaximumWidthToFullText();

    // Width 1, so layouts may squeeze the label to any width; QLabel's height.
    QSize minimumSizeHint() const override;

public slots:
    // Stores the text as the full text. Once the label has been shown it is
    // displayed, cut to the label's width; before that it is only stored.
    void setText(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool fitsWidth() const;
    void cutPlainText();
    void cutRichText();

    bool shown = false;
    bool documentText = false;
    QString storedText;
    // What the label shows of storedText before any cut.
    QString shownText;
};

} // namespace zt
