#pragma once
// "Generovat Drag&Drop Cvičení": a drag-and-drop exercise over a picture whose
// image map is cut into regions. Every region's cut-out picture (its detail
// item) stands for a field, shown as a tab; the answers are picture buttons,
// and a click toggles an answer for the current tab's field. Ok prepares the
// cards, fields and marks, writes the page scripts and keeps the exercise's
// configuration in the picture's script, from which selecting the picture
// again brings it back. The dialog is modeless while the teacher selects
// items on the page.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QJsonValue>
#include <QList>
#include <QPixmap>
#include <QRect>

class QCheckBox;
class QGridLayout;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace zt {

class ColorDropper;
class DragAndDropDialogAnswerButton;
class DragAndDropDialogPosition;
class ExerciseRun;
struct FileItem;

struct DragAndDropMapField {
    int sourceId = -1;
    QList<int> answerIds;
    int correctId = -1;
    int wrongId = -1;
    QRect highlight;
    QSpinBox *answerFieldSpin = nullptr;
    int detailScriptId = -1;
    int dropScriptId = -1;
};

struct DragAndDropMapAnswer {
    int id = -1;
    QPixmap pixmap;
    DragAndDropDialogAnswerButton *button = nullptr;
    QList<int> copies;
    QString idsText;
    QList<int> details;
};

class DragAndDropDialog2 : public QDialog {
    Q_OBJECT
public:
    explicit DragAndDropDialog2(QWidget *parent = nullptr);
    ~DragAndDropDialog2() override;

    const QList<DragAndDropMapField *> &fieldList() const { return fields; }
    const QList<DragAndDropMapAnswer *> &answerList() const { return answers; }
    int imageId() const { return imageItemId; }
    int layerBase() const { return baseLayer; }
    QRect detailRect() const { return detailArea; }
    QColor colour() const { return fieldColour; }
    int highlightedId() const { return m_highlightedId; }
    int answerColumnCount() const { return answerColumns; }
    // The ids of the shared items: detail, limit, click, drag, drop, decks and
    // reload scripts, then the region frame and the field frame.
    QList<int> sharedIds() const;
    DragAndDropDialogPosition *positionDialog() const { return m_position; }

    static QString qItemIdText(int id);
    // The configuration text of the dialog as it stands.
    QString configurationText() const;
    bool readConfiguration(const QString &script);

public slots:
    void slot_resultFieldSelect_clicked();
    void slot_answer_clicked();
    void slot_answer_deleted();
    void slot_detailPos_accepted();
    void slot_fieldColorSelect(const QColor &color);
    void slot_cloneTab();
    void slot_tabClosed(int tid);
    void slot_showField();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnDetailPosSet_clicked();
    void on_cbAutoMakeFields_toggled(bool checked);
    void on_btnFieldColor_clicked();
    void on_btnSelImageMap_clicked();
    void on_btnSelAnswers_clicked();
    void on_twLevels_currentChanged(int tabId);
    void on_btnEvalIdSel_clicked();
    void on_btnBackIdSel_clicked();
    void on_btnCorrectIdSel_clicked();
    void on_btnWrongIdSel_clicked();

private:
    void buildForm();
    // The picture file of the row (its src under the media folder of its home
    // flag); null for a path that leaves that folder or names no regular file.
    static QImage rowPicture(const FileItem &row);
    void addAnswer(const FileItem &row);
    void layoutAnswerButtons();
    void showAnswerChoice(const DragAndDropMapField *field);
    void deleteAnswer(int id);
    void setFieldColour(const QColor &color);

    // Fields and their tabs.
    void addFieldTab(int id, bool imageMapId);
    void addFieldTabFromRecord(DragAndDropMapField *field);
    QWidget *buildFieldPage(DragAndDropMapField *field, bool preview, bool spinDisabled);
    QSpinBox *newAnswerFieldSpin();
    void renumberFieldTabs();
    void rebuildFieldTabsFromImageMap();
    int currentFieldIndex() const;

    // Configuration.
    void writeConfiguration(ExerciseRun &run);
    int itemIdFromJson(const QJsonValue &value, bool plainNumbers, const QString &type);

    // Generation. 0: done; 1: the evaluation or back item is missing; 2: the
    // document refused the run, which was taken back.
    int generateExercise();
    bool prepareAnswerItem(ExerciseRun &run, int id, int snapMark, bool visible, FileItem *prepared);
    int createHiddenScriptItem(ExerciseRun &run, const QString &text, int column, int row);
    // The script into the item (made when the id is below 1); the id.
    int storeHiddenScript(ExerciseRun &run, int id, const QString &text, int column, int row,
                          const QString &name = QString());
    void makeFieldsByColour(ExerciseRun &run);
    int generateDetailScript(ExerciseRun &run, bool regenerate);
    int generateClickScript(ExerciseRun &run, bool regenerate);
    int generateDecksScript(ExerciseRun &run, bool regenerate);
    int generateDragScript(ExerciseRun &run, bool regenerate);
    int generateDropScript(ExerciseRun &run, bool regenerate);
    int generateReloadScript(ExerciseRun &run, bool regenerate);
    bool answerFactor(double *factor) const;
    QList<int> fieldItemIds() const;
    int layerFor(int offset) const;

    HelpPageFilter m_help;
    QList<DragAndDropMapAnswer *> answers;
    QList<DragAndDropMapField *> fields;
    int answerColumns = -1;
    int imageItemId = -1;
    int baseLayer = -1;
    QRect detailArea;
    int scrDetailId = -1;
    int scrLimitId = -1;
    int scrReloadId = -1;
    int scrClickId = -1;
    int scrDragId = -1;
    int scrDropId = -1;
    int scrDecksId = -1;
    int highlightRectId = -1;
    int fieldRectId = -1;
    QColor fieldColour = Qt::white;
    DragAndDropDialogPosition *m_position = nullptr;
    int m_highlightedId = -1;
    bool m_highlightedReplaced = false;

public:
    // The form.
    QPushButton *btnSelImageMap;
    QCheckBox *cbShowDetails;
    QPushButton *btnDetailPosSet;
    QCheckBox *cbAutoMakeFields;
    QPushButton *btnFieldColor;
    ColorDropper *btnFieldColorDropper;
    QTabWidget *twLevels;
    QGridLayout *layoutAnswers;
    QPushButton *btnSelAnswers;
    QCheckBox *cbKeepLayers;
    QCheckBox *cbKeepSizes;
    QSpinBox *sbEvalId;
    QSpinBox *sbBackId;
    QSpinBox *sbCorrectId;
    QSpinBox *sbWrongId;
    QPushButton *btnOk;
    QPushButton *btnCancel;
};

} // namespace zt
