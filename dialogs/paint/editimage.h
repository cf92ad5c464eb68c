#pragma once
// "Malování": the program's modal raster painter. Image items, the new blank
// picture command and page scripts hand it a picture, run it modally and, when
// isModified answers true, take image() with the offset of the handed-in
// picture's top-left corner in the result (a crop moves it).
//
// The picture is cut into 256 x 256 tiles shown over a checkerboard; pen,
// eraser, colour replacement, fill, colour picker and rectangle selection work
// on the tiles; every change is one undo step (PNG snapshots of the touched
// tiles, or only the kind of a mirror or rotation); mirror, rotation and crop
// with overhang work on the whole picture; the zoom goes in steps of the fourth
// root of two and the dialog fits itself to the picture.

#include "common/dialogs/helppagefilter.h"
#include "dialogs/paint/editimageundohistory.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QPen>
#include <QPoint>

class QAction;
class QCursor;
class QGraphicsSceneMouseEvent;
class QGraphicsView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolBar;
class QVBoxLayout;

namespace zt {

class ColPalToolBarSimple;
class EditImageCrop;
class EditImageGPI;
class EditImageGPIBG;
class EditImageGRI;
class EditImageGS;
class EditImageUndoStep;
class ScrollBox;

class EditImage : public QDialog {
    Q_OBJECT
public:
    // No point yet / no drag running.
    static const int noPoint = -2000000000;

    EditImage(const QImage &image, QWidget *parent, bool closeKeepsChanges);
    ~EditImage() override;

    // True once a result was stored ("Uložit" or on closing).
    bool isModified() const { return m_modified; }
    // The stored result; offset receives where the handed-in picture's
    // top-left corner lies in it.
    QImage image(QPoint *offset = nullptr) const;

    // Canvas (tiles of 256 x 256 pixels, column-major).
    void buildScene(const QImage &image);
    void clearScene();
    // Takes the image over and deletes it.
    void replaceImage(QImage *image);
    // The working picture put together from the tiles; owned by the caller.
    QImage *composeImage() const;
    // The working picture differs from the stored result.
    bool isChanged() const;
    void setToolCursor(const QCursor &cursor);
    void hideSelection();
    void placeSelection(int x1, int y1, int x2, int y2);
    void scaleHandles();
    void handlePressed(QGraphicsSceneMouseEvent *event);
    void handleMoved(int kind, QGraphicsSceneMouseEvent *event);
    void canvasPressed(QGraphicsSceneMouseEvent *event);
    void canvasMoved(QGraphicsSceneMouseEvent *event);
    void canvasReleased();
    void setStatusText(const QString &text);

    // Tools.
    void setPenColor(const QColor &colour);
    void replaceColor(QRgb old);
    void fillAt();
    void updateBrushCursor();
    bool hasTranslucentNear() const;
    int averageBrightness(int base) const;
    int uniformBrightness(int base, QRgb baseColour) const;

    // Undo and whole-picture operations.
    EditImageUndoStep *newUndoStep(int kind);
    void undoRedo(int list);
    void mirrorHorizontally();
    void mirrorVertically();
    void rotateRight();
    void rotateLeft();
    void cropImage();

    // Zoom and fitting.
    void snapZoom();
    void applyZoom();
    void updateViewLimits();
    void fitView();

    // What tests and the window's probes read.
    char tool() const { return m_tool; }
    double zoom() const { return m_zoom; }
    QGraphicsView *view() const { return m_view; }
    EditImageGS *scene() const { return m_scene; }
    int tileCount() const { return m_lastTileIndex + 1; }
    int tileRows() const { return m_tileRows; }
    EditImageGPI *tile(int index) const { return m_tiles[index]; }
    EditImageGPIBG *backgroundItem() const { return m_bg; }
    EditImageGRI *selectionItem(int index) const { return m_selection[index]; }
    int imageWidth() const { return m_imageWidth; }
    int imageHeight() const { return m_imageHeight; }
    QPoint offset() const { return QPoint(m_offsetX, m_offsetY); }
    const QPen &pen() const { return m_pen; }
    int reach() const { return m_reach; }
    QColor penColour() const { return m_penColor; }
    QColor backgroundColour() const { return m_bgColor; }
    int compositionMode() const { return m_compositionMode; }
    const EditImageUndoHistory &undoHistory() const { return m_undo; }
    ColPalToolBarSimple *colourPalette() const { return m_palette; }
    QAction *action(const QString &toolTip) const;
    QPushButton *saveButton() const { return m_saveButton; }
    EditImageCrop *cropDialog() const { return m_crop; }
    QLabel *statusLabel() const { return m_statusBar; }
    // Tablet mode: the tool box that holds the actions, with "Síla tahu" and
    // "Barva tahu" first (null on the desktop, as are those two actions).
    ScrollBox *toolBox() const { return m_toolBox; }
    QAction *penWidthAction() const { return m_actPenWidth; }
    QAction *penColourAction() const { return m_actPenColor; }
    // The brush cursor's cache: diameter, colour, outline and its colour.
    double cursorDiameter() const { return m_cursorDiameter; }
    QColor cursorColour() const { return m_cursorColor; }
    bool cursorOutline() const { return m_cursorOutline; }
    QColor cursorOutlineColour() const { return m_cursorOutlineColor; }
    void setCurrentPoint(int x, int y) { m_curX = x; m_curY = y; }
    QPoint currentPoint() const { return QPoint(m_curX, m_curY); }

public slots:
    void slot_undo();
    void slot_redo();
    void slot_butGetCol_clicked();
    void slot_butDoPen_clicked();
    void slot_butDoEraser_clicked();
    void slot_butSetAlpha_clicked();
    void slot_butFillCol_clicked();
    void slot_butSelectRect_clicked();
    void slot_butZoomOut_clicked();
    void slot_butZoomIn_clicked();
    void slot_butHorizMirror_clicked();
    void slot_butVertMirror_clicked();
    void slot_butRot90Right_clicked();
    void slot_butCrop_clicked();
    void slot_butSave_clicked();
    void slot_invalidImg();
    // Tablet mode: the pen-width and colour pop-ups beside their buttons, the
    // picked colour, and the pen-width button's icon (a dot of the pen).
    void slot_butPenWidth_clicked();
    void slot_butPenColor_clicked();
    void slot_scrollBoxColPalDone(QColor colour);
    void slot_setPenWidthIcon();
    void slot_penWidthChanged(int width);
    void slot_penColorChanged(QColor colour);
    void slot_bgColorChanged(QColor colour);
    void scrollRangeChanged();
    void scrollRangeChanged1();
    void scrollRangeChanged2();
    void scrollRangeChanged3();
    void slot_firstShow();
    void slot_growToPicture();

protected:
    bool event(QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void moveEvent(QMoveEvent *e) override;

private:
    QAction *addToolAction(const QString &toolTip, const QString &iconPath, const char *slot);
    void commitImage();
    bool confirmClose();
    void selectTool(char tool, QAction *checked);
    void firstShowFitting();
    // The size the window frame adds to the dialog: its own once the window
    // system has framed it, before that the main window's (the X server frames
    // a window only once it is shown, so at the first polish the dialog's own
    // reads as none).
    QSize windowFrameSize() const;
    // Once the dialog's own frame is known and differs from the one taken off
    // the available area, the difference is taken too; a dialog that then
    // reaches past the available area is brought back within it, the picture
    // zoomed out to its view when it no longer fits.
    void takeKnownWindowFrame();
    // The tile range within reach of the points, clipped to the grid.
    void strokeTiles(int minX, int maxX, int minY, int maxY, int &c0, int &c1, int &r0, int &r1) const;
    void beginStrokeOnTile(int index);
    QRgb pixelAt(int x, int y) const;

    // Form.
    QVBoxLayout *m_verticalLayout = nullptr;
    QHBoxLayout *m_horizontalLayout = nullptr;
    QVBoxLayout *m_vertLayout = nullptr;
    QVBoxLayout *m_gvLayout = nullptr;
    QLabel *m_statusBar = nullptr;
    HelpPageFilter m_help;
    QGraphicsView *m_view = nullptr;
    EditImageGS *m_scene = nullptr;
    EditImageGPIBG *m_bg = nullptr;
    int m_lastTileColumn = 0;
    int m_lastTileRow = 0;
    int m_tileRows = 1;
    int m_lastTileIndex = -1;
    EditImageGPI **m_tiles = nullptr;
    QColor m_penColor;
    int m_checkerBrightness = 382;
    int m_checkerColor = 0x7f7f7f;
    QColor m_bgColor;
    QCursor *m_pickerCursor = nullptr;
    QCursor *m_fillCursor = nullptr;
    double m_zoom = 1.0;
    int m_availWidth = 0;
    int m_availHeight = 0;
    // The frame size taken off the available area; whether it was the
    // dialog's own.
    QSize m_frameTaken;
    bool m_ownFrameTaken = false;
    bool m_modified = false;
    char m_tool = 0;
    QPen m_pen;
    int m_colorSum = 0;
    int m_reach = 2;
    int m_curX = noPoint;
    int m_curY = noPoint;
    int m_anchorX = noPoint;
    int m_anchorY = noPoint;
    int m_imageWidth = 1;
    int m_imageHeight = 1;
    int m_offsetX = 0;
    int m_offsetY = 0;
    QImage *m_stored = nullptr;
    int m_storedOffsetX = 0;
    int m_storedOffsetY = 0;
    double m_cursorDiameter = -1.0;
    QColor m_cursorColor;
    bool m_cursorOutline = false;
    QColor m_cursorOutlineColor;
    EditImageCrop *m_crop = nullptr;
    EditImageGRI *m_selection[9] = {};
    double m_pressX = 0;
    double m_pressY = 0;
    int m_selX1 = 0;
    int m_selY1 = 0;
    int m_selX2 = 0;
    int m_selY2 = 0;
    ColPalToolBarSimple *m_palette = nullptr;
    QToolBar *m_paletteBar = nullptr;
    QToolBar *m_toolsBar = nullptr;
    ScrollBox *m_toolBox = nullptr;
    QAction *m_actPenWidth = nullptr;
    QAction *m_actPenColor = nullptr;
    bool m_tablet = false;
    QAction *m_actUndo = nullptr;
    QAction *m_actRedo = nullptr;
    QAction *m_actPicker = nullptr;
    QAction *m_actPen = nullptr;
    QAction *m_actEraser = nullptr;
    QAction *m_actReplace = nullptr;
    QAction *m_actFill = nullptr;
    QAction *m_actSelect = nullptr;
    QAction *m_actZoomOut = nullptr;
    QAction *m_actZoomIn = nullptr;
    bool m_polished = false;
    bool m_measured = false;
    bool m_sized = false;
    int m_viewFrameW = -1;
    int m_viewFrameH = -1;
    int m_chromeW = -1;
    int m_chromeH = -1;
    bool m_adjusting = false;
    bool m_fitPending = false;
    // Rounds left of growing the dialog until the view shows the picture.
    int m_fitRounds = 0;
    EditImageUndoHistory m_undo;
    EditImageUndoStep *m_strokeStep = nullptr;
    int m_compositionMode = 0;
    bool m_closeKeepsChanges;
    QList<QAction *> m_ownedActions;
    QPushButton *m_saveButton = nullptr;
    bool m_invalidImage = false;
};

} // namespace zt
