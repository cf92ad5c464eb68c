#pragma once
// The page item of a "qr" row: a QR code for the row's text (as a rule a web
// address) in a small web view, with the text above it in a monospace font
// and an open button below it unless the row's prop leaves them out
// ("NoSrcAbove", "NoButOpen"; "margin:N" pixels around the code, 8 by
// default). The content is scaled into the row's box keeping its proportions.
// The button hands the text to the system's handler under the program's rule
// for outside addresses (http, https and mailto at once, anything else only
// when the user agrees).

#include "scene/items/graphicswebviewfileitem.h"

#include <QObject>
#include <QString>

class QMenu;

namespace zt {

// The bridge object the page finds as "objectZT".
class CodeQRItemJavaScriptObject : public QObject {
    Q_OBJECT
public:
    explicit CodeQRItemJavaScriptObject(QObject *parent = nullptr) : QObject(parent) {}
    QString stringVariable;

signals:
    void fCalled();

public slots:
    QString getStringVariable() const { return stringVariable; }
    void f() { emit fCalled(); }
};

class CodeQRItem : public GraphicsWebViewFileItem {
    Q_OBJECT
public:
    CodeQRItem(QGraphicsView *view, const FileItem &row);
    ~CodeQRItem() override;

    // Builds and shows the page for the current row and sizes the view to it.
    void buildPage();
    // Scales the view uniformly into the row's box.
    void fitToRow();
    // The HTML of the page for the row (without the sizing script).
    static QString pageHtml(const FileItem &row);
    // The margin of the row's prop: "margin" as a decimal number, else 8.
    static int marginOf(const QString &prop);
    // How often the page was built (tests).
    int pageBuilds() const { return m_builds; }

    void doAction(bool force) override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void applyRow(const FileItem &row, bool write) override;
    void updateToolTip() override;

signals:
    void done();

public slots:
    void editProp();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void slot_javaScriptWindowObjectCleared();
    void slot_openClicked();

protected:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    bool handScrolling() const;

    QMenu *m_menu = nullptr;
    CodeQRItemJavaScriptObject m_bridge;
    int m_builds = 0;
};

// Applies an edited row to the item (when given): the page is built again only
// when the colours, prop or src changed. With write the changed columns are
// written first (src with home flag 0); a write the document refuses leaves
// the item as the stored row.
void applyCodeQRRow(const FileItem &row, CodeQRItem *item, bool write);

} // namespace zt
