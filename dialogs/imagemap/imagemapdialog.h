#pragma once
// The image map editor: a modal window in which regions are drawn over a
// picture. The image-item form ("Obrázková mapa") edits the click and drop
// regions of a picture item with their targets; the exercise form ("Mapa
// cvičení") edits the page, exercise and answer-box regions of an exercise page.
// The window owns its data set, which owns the scene, the regions and the undo
// log.

#include "common/dialogs/helppagefilter.h"
#include "document/regions/imagemapregion.h"

#include <QCursor>
#include <QDialog>
#include <QGraphicsView>
#include <QImage>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTransform>
#include <memory>

class QCheckBox;
class QComboBox;
class QGraphicsSceneMouseEvent;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace zt {

class ImageMapDialogTextField;

class FgBgColChooser;
class ImageMapDialog;
class ImageMapDialogBackground;
class ImageMapDialogCycle;
class ImageMapDialogData;
class ImageMapDialogPoint;
class ImageMapDialogRegion;
class PolyDrawTool;
class SvgTextItem;

class ImageMapDialogGV : public QGraphicsView {
public:
    explicit ImageMapDialogGV(ImageMapDialog *window);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    ImageMapDialog *m_window;
};

// The widgets of the window, by object name.
struct ImageMapDialogForm {
    QVBoxLayout *verticalLayout, *vertLayout, *gvLayout, *verticalLayout_2;
    QHBoxLayout *horizontalLayout_4, *horizontalLayout, *horizontalLayout_3, *horizontalLayout_2;
    QPushButton *butAddRegionRect, *butAddRegionPoly;
    QToolButton *butAddPage, *butAddExc, *butAddBox;
    QPushButton *butDel;
    QLabel *labelAction;
    QComboBox *actionType;
    QPushButton *butJoinReg, *butDisjoinReg, *butCutImages, *butOrd, *butChangeItems;
    QCheckBox *cbColorByCuts;
    QCheckBox *cbShowPage, *cbShowExc, *cbShowBox;
    QPushButton *butColorPage, *butColorExc, *butColorBox;
    QToolButton *butEditPage, *butEditExc, *butEditBox, *butCorrectAnswers;
    QLabel *spaceLabel1, *spaceLabel2, *spaceLabel3;
    QPushButton *butZoomMinus, *butZoomPlus, *butHand, *butUndo, *butRedo, *butCancel, *butOK;
    QLabel *statusLine, *label1, *label2, *label3, *label4, *label5, *label6;
    QSpinBox *spinBoxX, *spinBoxY, *spinBoxW, *spinBoxH, *spinBoxR, *spinBoxB;
    QPushButton *statusLineButOK, *statusLineButCancel;
    QSpacerItem *statusSpacer;

    void setupUi(QDialog *dialog);
};

class ImageMapDialog : public QDialog {
    Q_OBJECT
public:
    // The image-item form over a picture item's own list of regions, edited in
    // place; svgTextPath names the SVG text file of an SVG text item.
    ImageMapDialog(int itemId, int pageId, const QString &script, QList<Region> *regions, const QString &picturePath,
                   const QImage &picture, int width, int height, const QTransform &sceneTransform, int shownWidth,
                   int shownHeight, const QString &svgTextPath);
    // The exercise form over the item's region text; imageMaps are the item's
    // plain image maps.
    ImageMapDialog(int itemId, int pageId, const QImage &picture, int width, int height, const QString &svgTextPath,
                   const QList<Region> *imageMaps);
    ~ImageMapDialog() override;

    ImageMapDialogData &data() { return *m_data; }
    ImageMapDialogForm &form() { return m_form; }
    ImageMapDialogGV *graphicsView() const { return m_view; }
    bool isExerciseForm() const;
    unsigned char mode() const { return m_mode; }
    double zoomFactor() const { return m_zoom; }
    const QImage &backgroundPicture() const { return m_backgroundImage; }
    void pictureScale(double &sx, double &sy) const;
    QString warningText() const { return m_warningText; }
    QString errorText() const { return m_errorText; }
    bool wasSaved() const { return m_saved; }
    PolyDrawTool *polygonInProgress() const { return m_polygon.get(); }
    // The answer fields of the correct-answers mode, one per answer box.
    const QList<ImageMapDialogTextField *> &answerFields() const { return m_answerFields; }
    // The formula font size the answer images dialog starts from and keeps.
    int *formulaFontPixelSize() { return &m_formulaFontPixelSize; }
    int newRegionKind() const { return m_newKind; }
    int lastChosenKind() const { return m_lastKind; }
    SvgTextItem *backgroundSvg() const { return m_backgroundSvg; }
    ImageMapDialogBackground *backgroundItem() const { return m_background; }
    bool isHandArmed() const { return m_handArmed; }

    // Window operations the editor's parts call.
    void updateButtons();
    void markUndoRedo(bool red);
    void applyKindVisibility(bool hideAll);
    void hidePoint(ImageMapDialogPoint *point);
    QColor colorOfKind(int kind) const;
    int kindVisibility(int kind) const;
    void showStatusEdit(bool show);
    void keepCycleInPicture(ImageMapDialogCycle *cycle);
    QString shrunkBoxesWarning() const;
    void setViewDragMode(QGraphicsView::DragMode mode);
    void endHand();
    void applyZoom();
    static int debugImageMapLevel();
    static QString imageInfoText(const QImage &image);

    // Commands.
    void setMode(unsigned char mode);
    void startRectangle(int kind);
    void clearSelection();
    void selectPoint(ImageMapDialogPoint *point);
    void updateStatusLine();
    void setCycleRect(ImageMapDialogCycle *cycle, const QRect &rect);
    int askRegionKind();
    bool viewKeyPress(QKeyEvent *event);
    void toggleRegionSelection(ImageMapDialogRegion *region);
    bool maybeSave();

    // Exchange text.
    QString regionsToExchangeText(const QList<ImageMapDialogRegion *> &regions) const;
    void pasteExchangeText(const QString &text);

    // Pointer.
    ImageMapDialogRegion *regionAtPoint(const QPointF &point, QList<ImageMapDialogCycle *> *cycles);
    void sceneMousePress(QGraphicsSceneMouseEvent *event);
    void sceneMouseMove(QGraphicsSceneMouseEvent *event);
    void sceneMouseRelease(QGraphicsSceneMouseEvent *event);
    void sceneMouseDoubleClick(QGraphicsSceneMouseEvent *event);
    void splitModeClick(ImageMapDialogPoint *point, const QPointF &position);
    void updateItemPreview(const QPointF &scenePos, const QPoint &screenPos);
    QLabel *previewLabel() const { return m_previewLabel; }
    int previewCacheHits() const { return m_previewCacheHits; }
    void showRegionDetail(ImageMapDialogRegion *region);
    void chooseRegionSound(ImageMapDialogRegion *region);
    void chooseRegionItems(ImageMapDialogRegion *region, ImageMapDialogCycle *cycle);
    void editCycleSize(ImageMapDialogCycle *cycle);
    void showCycleDescriptions(const QList<ImageMapDialogCycle *> &cycles);
    // An exercise map's page pictures go to the upload script and its regions
    // to the web service as recognition data; every outcome is shown. Nothing
    // in the image-item form.
    void sendToServer();
    // The part of the page picture inside the rectangle (map coordinates,
    // corners inclusive), 768 pixels wide.
    QImage regionPageImage(const QRect &rect) const;
    // Whether "Audio" may be offered for the region's targets.
    bool soundChoiceAllowed(const ImageMapDialogRegion *region) const;

public slots:
    void on_butZoomMinus_clicked();
    void on_butZoomPlus_clicked();
    void slot_initial();
    void scrollRangeChanged();
    void scrollRangeChanged2();
    void scrollRangeChanged3();
    void on_actionType_currentIndexChanged(int index);
    void on_cbColorByCuts_toggled(bool checked);
    void on_butAddRegionRect_clicked();
    void on_butAddRegionPoly_clicked();
    void on_butAddPage_clicked();
    void on_butAddExc_clicked();
    void on_butAddBox_clicked();
    void on_butDel_clicked();
    void on_butJoinReg_clicked();
    void on_butDisjoinReg_clicked();
    void on_butOrd_clicked();
    void on_butChangeItems_clicked();
    void on_butCutImages_clicked() {}
    void on_butHand_clicked();
    void on_butUndo_clicked();
    void on_butRedo_clicked();
    void on_butCancel_clicked();
    void on_butOK_clicked();
    void on_statusLineButOK_clicked();
    void on_statusLineButCancel_clicked();
    void on_cbShowPage_toggled(bool);
    void on_butColorPage_clicked();
    void on_butEditPage_toggled(bool checked);
    void on_cbShowExc_toggled(bool);
    void on_butColorExc_clicked();
    void on_butEditExc_toggled(bool checked);
    void on_cbShowBox_toggled(bool);
    void on_butColorBox_clicked();
    void on_butEditBox_toggled(bool checked);
    void on_butCorrectAnswers_toggled(bool checked);
    void slot_descriptionButtonClicked() {}
    void slot_spinBoxValChng();
    void slot_fgColorSetByUser();
    void slot_undologChanged();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void constructorCommon(const QString &svgTextPath);
    void snapZoom(double previous, bool in);
    void fitView();
    void focusView();
    void startKindRectangle(int kind, QToolButton *add, QCheckBox *show, QToolButton *edit);
    void editKindToggled(bool checked, int kind, QCheckBox *show);
    void chooseKindColor(QColor &colour, QPushButton *button, const QString &title);
    void refreshRegionDisplay();
    void numberRegion(ImageMapDialogRegion *region);
    bool regionCounts(const ImageMapDialogRegion *region) const;
    bool saveMap();
    QList<ImageMapDialogCycle *> selectedCycles() const;
    void moveSelectedCycles(const QPointF &step);
    void stepSelection(bool forward);
    ImageMapDialogPoint *pointItemAt(const QPointF &scenePos) const;
    void correctDrag(const QPointF &correction);

    HelpPageFilter m_help;
    ImageMapDialogForm m_form{};
    ImageMapDialogGV *m_view = nullptr;
    QList<ImageMapDialogTextField *> m_answerFields;
    int m_formulaFontPixelSize = 20;
    FgBgColChooser *m_colorChooser = nullptr;
    QColor m_pageColor, m_excColor, m_boxColor;
    std::unique_ptr<ImageMapDialogData> m_data;
    unsigned char m_mode = 0;
    int m_newKind = 0;
    int m_lastKind = 0;
    QImage m_backgroundImage;
    ImageMapDialogBackground *m_background = nullptr;
    SvgTextItem *m_backgroundSvg = nullptr;
    double m_zoom = 1;
    QString m_errorText;
    QString m_warningText;
    int m_maxWidth = 0;
    int m_maxHeight = 0;
    bool m_marginsMeasured = false;
    bool m_initiallySized = false;
    QString m_joinCaption, m_disjoinCaption, m_ordCaption;
    bool m_cancelled = false;
    bool m_polished = false;
    int m_labelTimer = 0;
    int m_labelPhase = 0;
    int m_viewMarginWidth = -1, m_viewMarginHeight = -1;
    int m_dialogMarginWidth = -1, m_dialogMarginHeight = -1;
    bool m_resizing = false;
    QColor m_spinTextColor;
    std::unique_ptr<PolyDrawTool> m_polygon;
    bool m_handArmed = false;
    QCursor m_savedCursor;
    bool m_saved = false;
    // Pointer state.
    QPointF m_pressPosition;
    QPointF m_dragTotal;
    QPointer<QLabel> m_previewLabel;
    int m_previewedItem = 0;
    QMap<int, QPixmap> m_previewCache;
    int m_previewCacheHits = 0;
    QSet<int> m_describedItems;
};

} // namespace zt
