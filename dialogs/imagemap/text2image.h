#pragma once
// "MathML a obrázky": the formula and picture answers of one answer box. The
// pictures lie on a canvas of twice the box's size and are listed beside it;
// they can be added (a formula, a picture, a picture turned into black ink),
// edited, moved, zoomed, centred, reordered and deleted. Formulas are rendered
// off screen whenever their text or font changes; "OK" waits for the renders.
// The dialog writes nothing: the caller takes answerImages() after "OK".

#include "document/regions/answerimages.h"

#include <QCursor>
#include <QDialog>
#include <QList>
#include <QSize>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace zt {

class Text2Image;
class Text2ImageWebKitRender;

// The canvas: the pictures drawn at their places, index 0 on top.
class Text2ImageW : public QWidget {
    Q_OBJECT
public:
    Text2ImageW(Text2Image *dialog, int canvasWidth, int canvasHeight);
    ~Text2ImageW() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    int canvasWidth() const { return m_canvasWidth; }
    int canvasHeight() const { return m_canvasHeight; }
    QList<PlacedAnswerImage *> &items() { return m_items; }
    PlacedAnswerImage *current() const { return m_current; }
    void setCurrent(PlacedAnswerImage *picture) { m_current = picture; }
    // The selection flash after a choice in the list.
    void startFlash();

    // One zoom step of an image picture (formulas keep their zoom); true when
    // the zoom changed.
    bool zoomIn(PlacedAnswerImage *picture);
    bool zoomOut(PlacedAnswerImage *picture);

public slots:
    void slot_zoomIn();
    void slot_zoomOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void moveCurrentTo(int x, int y);
    void zoomed(PlacedAnswerImage *picture);

    int m_canvasWidth;
    int m_canvasHeight;
    QList<PlacedAnswerImage *> m_items;
    PlacedAnswerImage *m_current = nullptr;
    Text2Image *m_dialog;
    PlacedAnswerImage *m_dragged = nullptr;
    int m_dragStartX = 0;
    int m_dragStartY = 0;
    int m_pressX = 0;
    int m_pressY = 0;
    qint64 m_flashStart = 0;
    bool m_flashPhase = false;
};

// The list of the pictures beside the canvas, one 20-pixel row each.
class Text2ImageListW : public QWidget {
public:
    Text2ImageListW(Text2ImageW *canvas, Text2Image *dialog);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Resized to its rows and laid out again.
    void refreshRows();

    static QString kindName(int kind);
    // "(x, y)  width×height" of a row.
    static QString placeText(const AnswerImage &picture);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Text2ImageW *m_canvas;
    Text2Image *m_dialog;
    QCursor m_savedCursor;
};

class Text2Image : public QDialog {
    Q_OBJECT
public:
    Text2Image(int *rememberedPixelSize, const QList<AnswerImage> &answers, int canvasWidth, int canvasHeight,
               QWidget *parent = nullptr);
    ~Text2Image() override;

    // The record part of every picture, in list order.
    QList<AnswerImage> answerImages() const;

    // Called by the canvas: the list repainted; mode 1 also the zoom label,
    // mode 2 updateControls.
    void refresh(int mode);
    void updateControls();

    Text2ImageW *canvas() const { return m_canvas; }
    Text2ImageListW *listWidget() const { return m_listWidget; }
    QScrollArea *scrollArea() const { return m_scrollArea; }
    // The picture of an image file with its bytes; a message and false when
    // it is too large, cannot be read or is no PNG, JPEG, GIF or BMP.
    bool readImageFile(const QString &path, QImage &image, QByteArray &bytes);
    // Whether a formula render is under way.
    bool isRendering() const;

    // The family last chosen in any answer images dialog ("Arial" at start).
    static QString &lastFontFamily();
    // Black ink of graded opacity: the level of a pixel grows with its darkness
    // and its alpha; an indexed picture with one colour per level met.
    static QImage monochromeImage(const QImage &image);
    // A trimmed text from "<math" to "</math>" whose start tag reads.
    static bool isMathML(const QString &text);

public slots:
    void slot_cbFontFamily_currentIndexChanged();
    void slot_sbFontPixelSize_valueChanged();
    void slot_webKitRender_finished();
    void on_butNewImage_clicked();
    void on_butNewMonochr_clicked();
    void on_butNewMathML_clicked();
    void on_butEdit_clicked();
    void on_butCenter_clicked();
    void on_butDel_clicked();
    void on_butOK_clicked();

protected:
    bool event(QEvent *event) override;

private:
    void buildForm();
    void updateZoomLabel();
    QString currentFontFamily();
    void startRender(const QString &mathml, PlacedAnswerImage *picture);
    void discardJob(QObject *job);
    void addImage(int kind, const QImage &image, const QByteArray &bytes);
    bool chooseImage(QImage &image, QByteArray &bytes);
    // The editor on the text; the accepted formula, or empty.
    QString editMathML(const QString &text);
    void updateWaitCursor();
    void fitOntoScreen();

    bool m_extraFamilyAdded = false;
    int *m_rememberedPixelSize;
    Text2ImageListW *m_listWidget = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    Text2ImageW *m_canvas = nullptr;
    PlacedAnswerImage *m_lastShown = nullptr;
    QList<Text2ImageWebKitRender *> m_newRenders;
    QString m_zoomCaption;
    signed char m_fitState = 0;
    QSize m_fitHint{-1, -1};
    bool m_waitCursor = false;

    QComboBox *cbFontFamily = nullptr;
    QSpinBox *sbFontPixelSize = nullptr;
    QLabel *labelZoom = nullptr;
    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QHBoxLayout *centralLayout = nullptr;
    QPushButton *butNewImage = nullptr;
    QPushButton *butNewMonochr = nullptr;
    QPushButton *butNewMathML = nullptr;
    QPushButton *butEdit = nullptr;
    QPushButton *butCenter = nullptr;
    QPushButton *butDel = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;
};

} // namespace zt
