#pragma once
// "Vlastnosti skupiny": a group's id, position, size, rotation and layer, with
// a reference point selector whose point stays in place while the size is
// edited and "Zachovat poměry stran", which keeps the ratio of width to height.
// The dialog writes nothing; the item group reads it after OK. GUI thread
// only.

#include <QDialog>

namespace zt {

class RefPoint;

class GroupProp : public QDialog {
    Q_OBJECT
public:
    explicit GroupProp(QWidget *parent = nullptr);
    ~GroupProp() override;

    void setGid(int id);
    int getGid() const;
    void setLeft(int x);
    int getLeft() const;
    void setTop(int y);
    int getTop() const;
    // Fill the size without moving X or Y or changing the other size.
    void setWidth(int width);
    int getWidth() const;
    void setHeight(int height);
    int getHeight() const;
    void setAngle(int angle);
    int getAngle() const;
    void setLayer(int layer);
    int getLayer() const;
    int refPoint() const;
    bool isKeepAspectRatio() const;
    void setWidthMinimum(int minimum);
    void setHeightMinimum(int minimum);
    void hideAngle();
    // The ratio the check box keeps; with fixed on, ticking it keeps this ratio
    // instead of taking the size of that moment.
    void setAspectRatio(int width, int height, bool fixed);

private slots:
    void on_width_valueChanged(int w);
    void on_height_valueChanged(int h);
    void on_cbKeepAspectRatio_toggled(bool on);
    void slot_butOK_clicked();

private:
    struct Form;
    Form *form;
    RefPoint *refPointSelector = nullptr;
    int aspectWidth = -1;
    int aspectHeight = -1;
    bool ratioFixed = false;
    bool updateGuard = false;
    int lastWidth = 0;
    int lastHeight = 0;
};

} // namespace zt
