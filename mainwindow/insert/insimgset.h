#pragma once
// "Sbírka s popisky": the dialog that lays a set of chosen pictures out on a
// preview of the current page, as a flowing grid ("Automaticky") or by hand
// ("Ručně"), gives each a caption in one common font, and on OK stores every
// picture as an image item of the current page with its caption as a text
// item right under it, the two grouped.

#include "common/dialogs/helppagefilter.h"
#include "platform/openeduserfile.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStringList>

class QCheckBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace zt {

class InsImgSetPic;
class ItemTransformFrame;
class PanelHost;
struct ImageSetSizes;

class InsImgSet : public QDialog {
    Q_OBJECT
public:
    // The pictures (opened when they were chosen) are loaded and laid out at
    // once; files that do not load are left out and counted in one message.
    InsImgSet(QWidget *parent, const QList<OpenedUserFile> &files);
    ~InsImgSet() override;

    const QList<InsImgSetPic *> &layoutOrder() const { return m_layoutOrder; }
    const QList<InsImgSetPic *> &selectionOrder() const { return m_selectionOrder; }
    InsImgSetPic *selectedPicture() const { return m_selected; }
    ItemTransformFrame *selectionFrame() const { return m_frame; }
    QGraphicsScene *scene() const { return m_scene; }
    QFont captionFont() const { return m_captionFont; }
    void setCaptionFont(const QFont &font);
    bool isManualMode() const;
    // The automatic tab is shown and "Rychlejší překreslování" is checked.
    bool isFastRedraw() const;
    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    // The height the caption takes under a picture of that width in the
    // caption font (0 for no caption).
    int captionHeightFor(const QString &caption, int width) const;

    // From the pictures: one was selected or lost its selection; the user
    // dragged or resized one.
    void pictureSelectionChanged(InsImgSetPic *picture, bool selected);
    void pictureChangedByUser(InsImgSetPic *picture);
    // The handles follow the selected picture.
    void positionSelectionFrame();

public slots:
    void updRidSir(int value);
    void updRidVys(int value);
    void updMaxSir(int value);
    void updMaxVys(int value);
    // A layout pass with the automatic values: "NEVEJDE SE" and OK follow it.
    void upd();
    void on_spinBoxPosX_valueChanged(int value);
    void on_spinBoxPosY_valueChanged(int value);
    void on_spinBoxWidth_valueChanged(int value);
    void on_spinBoxHeight_valueChanged(int value);
    void on_butOK_clicked();
    void on_butCancel_clicked();
    void on_selFont_clicked();
    void on_legend_textEdited(const QString &text);
    void on_tabWidget_currentChanged(int index);
    void scaleGV();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void fillManualFields();
    void buildSelectionFrame();
    void deleteSelectionFrame();
    ImageSetSizes automaticSizes() const;
    bool storeSet();

    HelpPageFilter m_help;
    PanelHost *m_window = nullptr;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    QGraphicsScene *m_scene = nullptr;
    QList<InsImgSetPic *> m_layoutOrder;
    QList<InsImgSetPic *> m_selectionOrder;
    QFont m_captionFont;
    InsImgSetPic *m_selected = nullptr;
    ItemTransformFrame *m_frame = nullptr;
    bool m_fieldsGuard = false;
    bool m_firstResizeDone = false;
    QRect m_available;
    int m_largestWidth = 0;
    int m_largestHeight = 0;

    QLabel *labelObrCnt = nullptr;
    QLabel *labelNevejdeSe = nullptr;
    QTabWidget *tabWidget = nullptr;
    QSpinBox *spinBoxRidVys = nullptr;
    QSpinBox *spinBoxRidSir = nullptr;
    QSpinBox *spinBoxMaxVys = nullptr;
    QSpinBox *spinBoxMaxSir = nullptr;
    QSpinBox *spinBoxSpaceVert = nullptr;
    QSpinBox *spinBoxSpaceHor = nullptr;
    QCheckBox *fast = nullptr;
    QSpinBox *spinBoxPosX = nullptr;
    QSpinBox *spinBoxPosY = nullptr;
    QSpinBox *spinBoxWidth = nullptr;
    QSpinBox *spinBoxHeight = nullptr;
    QLineEdit *legend = nullptr;
    QPushButton *selFont = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    QGraphicsView *graphicsView = nullptr;
};

} // namespace zt
