#pragma once
// "Vlastnosti položky" of a linked document ("zt" rows): the common fields of
// an item (id, name, position, size, rotation, layer), its icon picture
// ("Náhled:") and the link fields (source, page, "open in place"), which its
// ZTItemSrc drives: the linked document is found only within the documents
// folders and read only. Width and height can follow the icon picture's
// proportions, and the reference point chooses what stays in place when the
// size changes. Writes nothing; the item's property editing reads the values
// after OK.

#include "common/dialogs/helppagefilter.h"
#include "dialogs/widgets/keptsize.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace zt {

class RefPoint;
class ZTItemSrc;

struct ZTItemPropForm {
    QGridLayout *gridLayout = nullptr;
    QSpinBox *id = nullptr;
    QLineEdit *name = nullptr;
    QSpinBox *left = nullptr;
    QSpinBox *top = nullptr;
    QSpinBox *width = nullptr;
    QSpinBox *height = nullptr;
    QCheckBox *cbResizeProp = nullptr;
    QLabel *labelAngle = nullptr;
    QSpinBox *angle = nullptr;
    QSpinBox *layer = nullptr;
    QLabel *prevImgLabel = nullptr;
    QLineEdit *prevImg = nullptr;
    QPushButton *selPrevImg = nullptr;
    QLineEdit *src = nullptr;
    QPushButton *selSrc = nullptr;
    QPushButton *butFolder = nullptr;
    QComboBox *cbPage = nullptr;
    QCheckBox *cbOpenReplace = nullptr;
    QToolButton *keybButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
};

class ZTItemProp : public QDialog {
    Q_OBJECT
public:
    ZTItemProp(int itemId, const QString &src, const QString &prop);
    ~ZTItemProp() override;

    ZTItemPropForm *form() const { return ui; }
    RefPoint *refPointSelector() const { return m_refPoint; }

    int left() const;
    void setLeft(int value);
    int top() const;
    void setTop(int value);
    int width() const;
    int height() const;
    // A size set here neither moves the position nor changes the other side.
    void setWidth(int value);
    void setHeight(int value);
    void setWidthMinimum(int value);
    void setHeightMinimum(int value);
    int angle() const;
    void setAngle(int value);
    void hideAngle();
    int layer() const;
    void setLayer(int value);
    QString name() const;
    void setName(const QString &text);
    void setAspect(int width, int height, bool fromImage);
    // The chosen reference point: 0-8 in reading order, 9 none.
    int refPoint() const;

    // The icon picture: a resource (":/...") or a file of the media folder
    // (the home copy with inHome, or when the document's own file is missing).
    void setPreview(bool inHome, const QString &preview, const QString &author);
    // 0 unchanged (paths untouched); 1 a resource (both paths the same) or no
    // file (both empty); -1 an existing file below "images".
    int previewResult(QString *relative, QString *absolute) const;
    // The link: the source with "#" and the page number when a page is chosen,
    // and the prop with the page's sync id and the open-in-place token.
    void getResult(QString &src, QString &prop);

protected:
    bool event(QEvent *event) override;

private slots:
    void on_selPrevImg_clicked();
    void on_width_valueChanged(int w);
    void on_height_valueChanged(int h);
    void on_cbResizeProp_toggled(bool checked);

private:
    ZTItemPropForm *ui;
    HelpPageFilter helpFilter;
    bool previewChanged = false;
    QString initialPreview;
    KeptSize sizes;
    RefPoint *m_refPoint = nullptr;
    ZTItemSrc *m_link = nullptr;
};

} // namespace zt
