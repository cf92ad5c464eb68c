#pragma once
// "Vlastnosti bodu": a point item's position, layer, colour and
// "Nezabarvovat", with its own OK and "Zrušit" buttons. The dialog only
// presents values; the point item writes its row. GUI thread only.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>

namespace zt {

class PointProp : public QDialog {
    Q_OBJECT
public:
    explicit PointProp(QWidget *parent = nullptr);
    ~PointProp() override;

    void setLeft(int x);
    int getLeft() const;
    void setTop(int y);
    int getTop() const;
    void setLayer(int layer);
    int getLayer() const;
    // The colour with the alpha it was given or chosen with; the button shows
    // it without.
    QColor color() const { return m_color; }
    void setNoFill();
    bool isNoFill() const;

public slots:
    void setColor(const QColor &c);

protected:
    bool event(QEvent *e) override;

private slots:
    void on_selColor_clicked();
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    struct Form;
    Form *form;
    HelpPageFilter helpFilter;
    QColor m_color;
};

} // namespace zt
