#pragma once
// The web item that shows a note or a text in "Detail položky". It shows
// document HTML: the page reaches no network and no file, runs none of the
// text's own scripts and no plug-ins; only our two rich-text fix-ups run, and a
// click on a link is handed to the main window. While the view pans, the mouse
// goes to the view.

#include <QGraphicsWebView>

namespace zt {

class ShowItemDetailWVI : public QGraphicsWebView {
    Q_OBJECT
public:
    ShowItemDetailWVI();

    // Shows the HTML, then lets formulas inherit their paragraph's font and
    // turns wavy spans in underlined text into wavy underlines; true when the
    // latter changed the page.
    bool setContentHtml(const QString &html, const QUrl &baseUrl);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool viewPans() const;
};

} // namespace zt
