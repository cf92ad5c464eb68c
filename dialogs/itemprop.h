#pragma once
// The one general property dialog behind "Vlastnosti..." of page items: the
// common fields of an item row (id, name, position, size, rotation, layer) and
// optional sections that start hidden; the item that opens the dialog shows
// and fills the sections of its kind, runs it and, once accepted, reads the
// values back and writes the changed columns of its row itself. The dialog
// writes nothing to the document; only files chosen in it are copied into the
// document's folders at the moment they are chosen.
//
// Topic files: itemprop/form.cpp (the form), itemprop/sources.cpp (source,
// preview and poster choosers), itemprop/size.cpp (proportions, reference point
// and zoom). GUI thread only.

#include "common/dialogs/helppagefilter.h"
#include "dialogs/widgets/keptsize.h"
#include "platform/openeduserfile.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFile;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace zt {

class ColorDropper;
class ItemPropContent;
class RefPoint;

class Ui_ItemProp {
public:
    QGridLayout *gridLayout = nullptr;
    QLabel *label_7 = nullptr;
    QSpinBox *id = nullptr;
    QLabel *nameLabel = nullptr;
    QLineEdit *name = nullptr;
    QLabel *label = nullptr;
    QSpinBox *left = nullptr;
    QLabel *label_2 = nullptr;
    QSpinBox *top = nullptr;
    QLabel *label_3 = nullptr;
    QSpinBox *width = nullptr;
    QLabel *label_4 = nullptr;
    QSpinBox *height = nullptr;
    QCheckBox *cbResizeProp = nullptr;
    QLabel *labelContent = nullptr;
    QLabel *labelAngle = nullptr;
    QSpinBox *angle = nullptr;
    QLabel *label_6 = nullptr;
    QSpinBox *layer = nullptr;
    QLabel *prevImgLabel = nullptr;
    QLineEdit *prevImg = nullptr;
    QPushButton *selPrevImg = nullptr;
    QLabel *srcLabel = nullptr;
    QLineEdit *src = nullptr;
    QPushButton *selSrc = nullptr;
    QPushButton *butFolder = nullptr;
    QLabel *descLabel = nullptr;
    QPlainTextEdit *desc = nullptr;
    QLabel *pgOrdLabel = nullptr;
    QRadioButton *rbJmpHistPg = nullptr;
    QRadioButton *rbJmpPrevPg = nullptr;
    QRadioButton *rbJmpPgOrd = nullptr;
    QComboBox *comboBoxPgOrd = nullptr;
    QLabel *scriptIdLabel = nullptr;
    QLineEdit *scriptId = nullptr;
    QLabel *labelPenColor = nullptr;
    QPushButton *butPenColor = nullptr;
    ColorDropper *butPenColorDropper = nullptr;
    QLabel *labelBgColor = nullptr;
    QPushButton *butBgColor = nullptr;
    ColorDropper *butBgColorDropper = nullptr;
    QPushButton *butBgColorReset = nullptr;
    QLabel *labelPenWidth = nullptr;
    QSpinBox *penWidth = nullptr;
    QLabel *zoomLabel1 = nullptr;
    QLineEdit *zoomPercent = nullptr;
    QLabel *zoomLabel2 = nullptr;
    QLineEdit *zoomNumerator = nullptr;
    QLabel *zoomLabel3 = nullptr;
    QLineEdit *zoomDenominator = nullptr;
    QCheckBox *cbVertScrollbar = nullptr;
    QCheckBox *cbHorizScrollbar = nullptr;
    QLabel *posterLabel = nullptr;
    QLineEdit *poster = nullptr;
    QPushButton *selPoster = nullptr;
    QPushButton *resetPoster = nullptr;
    QCheckBox *cbKeepAspectRatio = nullptr;
    QLabel *snapMarkLabel = nullptr;
    QSpinBox *snapMark = nullptr;
    QLabel *snapTargetLabel = nullptr;
    QComboBox *snapTarget = nullptr;
    QLabel *snapAcceptLabel = nullptr;
    QComboBox *snapAccept = nullptr;
    QLabel *snapAcceptScriptIdLabel = nullptr;
    QLineEdit *snapAcceptScriptId = nullptr;
    QLabel *snapRevokeLabel = nullptr;
    QComboBox *snapRevoke = nullptr;
    QLabel *snapRevokeScriptIdLabel = nullptr;
    QLineEdit *snapRevokeScriptId = nullptr;
    QLabel *repeatLabel = nullptr;
    QComboBox *comboBoxRepeatMode = nullptr;
    QSpinBox *spinBoxRepetitions = nullptr;
    QLabel *repeatLabel_2 = nullptr;
    QLabel *labelGifStartPlay = nullptr;
    QComboBox *comboBoxGifStart = nullptr;
    QLabel *labelGifOnClick = nullptr;
    QComboBox *comboBoxGifOnClick = nullptr;
    QLabel *labelSCIIRollout = nullptr;
    QComboBox *comboBoxSCIIRollout = nullptr;
    QPushButton *pushButtonSCIIImages = nullptr;
    QLabel *labelSCIIRolloutX = nullptr;
    QSpinBox *spinBoxSCIIRolloutX = nullptr;
    QLabel *labelSCIIRolloutY = nullptr;
    QSpinBox *spinBoxSCIIRolloutY = nullptr;
    QLabel *labelSCIIMark = nullptr;
    QCheckBox *checkBoxSCIIMark = nullptr;
    QLabel *labelSCIIMarkOK = nullptr;
    QPushButton *pushButtonSCIIMarkOK = nullptr;
    QLabel *labelSCIIMarkWRONG = nullptr;
    QPushButton *pushButtonSCIIMarkWRONG = nullptr;
    QLabel *labelSCIIScript = nullptr;
    QLabel *labelSCIIScriptOK = nullptr;
    QSpinBox *spinBoxSCIIScriptOK = nullptr;
    QLabel *labelSCIIScriptWRONG = nullptr;
    QSpinBox *spinBoxSCIIScriptWRONG = nullptr;
    QLabel *labelSCIIScriptHint = nullptr;
    QLabel *label_5 = nullptr;
    QCheckBox *cbNoFill = nullptr;
    QToolButton *keybButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog);
};

class ItemProp : public QDialog {
    Q_OBJECT
public:
    // chooserFolder may be null; an empty fileFilter offers every file.
    ItemProp(int itemId, const QString &mediaFolder, QString *chooserFolder, const QString &fileFilter);
    ~ItemProp() override;

    Ui_ItemProp *form() const { return ui; }
    RefPoint *refPointSelector() const { return m_refPointSelector; }
    QString chooserFilter() const { return fileFilter; }

    // Common fields.
    int getLeft() const;
    void setLeft(int value);
    int getTop() const;
    void setTop(int value);
    int getWidth() const;
    void setWidth(int value);
    int getHeight() const;
    void setHeight(int value);
    void setWidthMinimum(int value);
    void setHeightMinimum(int value);
    void enableHeight();
    void disablePosition();
    int getAngle() const;
    void setAngle(int value);
    void hideAngle();
    int getLayer() const;
    void setLayer(int value);
    int refPoint() const;
    QString getName() const;
    void setName(const QString &text);
    void setNameVisible(bool visible);
    QString getDesc() const;
    void setDesc(const QString &text);
    void setDescVisible(bool visible);

    // Preview image, source and poster (itemprop/sources.cpp).
    void setPrevImgVisible(bool visible);
    void setPrevImg(bool home, const QString &prevImg, const QString &author);
    // 0 unchanged; 1 a resource or no file (both paths cleared then, except for
    // a resource, which comes back in both); -1 an existing file below "images".
    int prevImgChange(QString *relativePath, QString *absolutePath) const;
    void setSrcVisible(bool visible);
    void setSelSrcVisible(bool visible);
    void disableSrc();
    // kind 0 media file of the document, 1 file, 2 file of an external
    // application, 3 video file or web address, 4 no file (text).
    void setSrc(const QString &src, int kind, const QString &folder);
    QString getSrc() const;
    bool isSrcChanged() const;
    bool importedImage(QString *relativePath, QImage *image, QString *htmlPath) const;
    void setPosterVisible(bool visible);
    void setPoster(const QString &text);
    QString getPoster() const;
    // Opens the file read-only as the chosen source, once and without
    // following a link (OpenedUserFile); tells the user and answers false when
    // it cannot be opened.
    bool openSourceFile(const QString &path);
    // The chosen source and poster files as they were opened when chosen: what
    // the caller copies into the document, read through that descriptor. Not
    // open when none was chosen from a file (getSrc and getPoster then give
    // the texts).
    OpenedUserFile chosenSourceFile() const { return srcFile; }
    OpenedUserFile chosenPosterFile() const { return posterFile; }

    // Size, proportions and zoom (itemprop/size.cpp).
    void enableResizeProp(int width, int height, bool fromImage);
    bool isResizeProp() const;
    void setKeepAspectRatio(bool keep);
    bool isKeepAspectRatio() const;
    void setZoomVisible(bool visible);
    void setZoom(const QString &zoom, double minZoom, double maxZoom);
    QString getZoom() const;

    // Colours and outline.
    QColor bgColor() const { return storedBgColor; }
    QColor penColor() const { return storedPenColor; }
    void setColorsVisible(bool visible);
    void setBgColorVisible(bool visible, bool resetVisible);
    int getPenWidth() const;
    void setPenWidth(int value);
    void setPenWidthVisible(bool visible);
    void setNoFill();
    bool isNoFill() const;

    // Jump target, script id and content.
    void setJumpPageVisible(bool visible);
    void setJumpTarget(int target);
    int getJumpTarget() const;
    void setScriptIdVisible(bool visible);
    void setScriptId(int id);
    int getScriptId() const;
    void showContent(bool scrollOptions);
    void setContent(int shiftLeft, int shiftTop, bool hsbOff, bool vsbOff);
    void content(int *shiftLeft, int *shiftTop, bool *hsbOff, bool *vsbOff);

    // Snap marks.
    void setSnapProps(int mark, int target, const QString &accept, const QString &revoke);
    void getSnapProps(int *mark, int *target, int *acceptKind, int *revokeKind, int *acceptScriptId,
                      int *revokeScriptId) const;

    // Animated images.
    void setGifOptionsVisible(bool visible);
    void setRepeat(int mode, int count);
    int getRepeatMode() const;
    int getRepeatCount() const;
    void setGifStart(int mode);
    int getGifStart() const;
    void setGifOnClick(int mode);
    int getGifOnClick() const;

    // Single-choice image items.
    void setSCIIVisible(bool visible);
    void setSCIIRollout(int mode, int x, int y);
    int getSCIIRollout() const;
    int getSCIIRolloutX() const;
    int getSCIIRolloutY() const;
    void setSCIIMark(bool on);
    bool isSCIIMark() const;
    void setSCIIMarkOKColor(const QColor &colour);
    void setSCIIMarkWrongColor(const QColor &colour);
    QColor getSCIIMarkOKColor() const { return sciiMarkOKColor; }
    QColor getSCIIMarkWrongColor() const { return sciiMarkWrongColor; }
    void setSCIIScriptOK(int id);
    int getSCIIScriptOK() const;
    void setSCIIScriptWrong(int id);
    int getSCIIScriptWrong() const;
    void setSCIIImages(const QStringList &images) { sciiImages = images; }
    QStringList getSCIIImages() const { return sciiImages; }
    void setSCIICorrectIndex(int index) { sciiCorrectIndex = index; }
    int getSCIICorrectIndex() const { return sciiCorrectIndex; }

    // Chains the Tab order of the widgets placed in layouts below root, in
    // layout order; returns the last widget chained.
    static QWidget *setTabOrderByLayout(QWidget *root, QWidget *previous);

public slots:
    void setBgColor(const QColor &colour);
    void setPenColor(const QColor &colour);

protected:
    bool event(QEvent *event) override;

private slots:
    void on_selPrevImg_clicked();
    void on_selSrc_clicked();
    void on_rbJmpPgOrd_toggled(bool checked);
    void on_butBgColor_clicked();
    void on_butBgColorReset_clicked();
    void on_butPenColor_clicked();
    void on_width_valueChanged(int w);
    void on_height_valueChanged(int h);
    void on_scriptId_textEdited(const QString &text);
    void on_zoomPercent_textEdited(const QString &text);
    void on_selPoster_clicked();
    void on_resetPoster_clicked();
    void on_snapMark_valueChanged(int mark);
    void on_cbResizeProp_toggled(bool checked);
    void slot_butOK_clicked();
    void on_comboBoxRepeatMode_currentIndexChanged(int index);
    void on_src_textChanged();
    void on_butFolder_clicked();
    void zoomFractionEdited();
    void on_comboBoxSCIIRollout_currentIndexChanged(int index);
    void on_checkBoxSCIIMark_toggled(bool checked);
    void on_pushButtonSCIIMarkOK_clicked();
    void on_pushButtonSCIIMarkWRONG_clicked();
    void on_pushButtonSCIIImages_clicked();

private:
    void hideSnapRules(bool hidden);
    ItemPropContent *contentWidget(bool scrollOptions);
    // The text resolved below the item's media folder when a file exists there;
    // a text that leaves the media folder gives an empty path.
    QString pathInMediaFolder(const QString &text) const;
    // The source text as a path to check at OK (kinds 1 and 3).
    bool checkSourceAtOk();
    bool chooseSourceFile(QString *fieldText, QSize *imageSize);
    // A source of kind 0 typed by hand, cleaned; one that leaves the media
    // folder is copied in as a chosen file. False (the user was told) when it
    // names no readable file.
    bool takeTypedMediaSource();

    QColor sciiMarkOKColor;
    QColor sciiMarkWrongColor;
    Ui_ItemProp *ui;
    HelpPageFilter helpFilter;
    int itemId;
    QString mediaFolder;
    QString *chooserFolder;
    QString fileFilter;
    QList<int> jumpPageIds;
    bool prevImgChosen = false;
    bool srcChosen = false;
    QString initialPrevImg;
    QString initialSrcShown;
    QString initialSrc;
    QString initialSrcFolder;
    QColor storedBgColor;
    QColor storedPenColor;
    KeptSize sizes;
    QColor scriptIdTextColor;
    QColor zoomNumeratorTextColor;
    QColor zoomDenominatorTextColor;
    QColor zoomPercentTextColor;
    double minZoom = 0;
    double maxZoom = 0;
    QString penColorLabelText;
    OpenedUserFile posterFile;
    OpenedUserFile srcFile;
    QStringList sciiImages;
    int sciiCorrectIndex = -1;
    int srcKind = 0;
    RefPoint *m_refPointSelector = nullptr;
    QString srcFolder;
    ItemPropContent *m_content = nullptr;
    int givenJumpTarget = -8;
};

} // namespace zt
