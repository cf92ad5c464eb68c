#pragma once
// "Drop pole": turns up to five text items of the current page into a drop
// exercise. The teacher types their ids into five rows and marks the correct
// row; the run makes an empty box picture as large as the largest text, one
// hidden copy of every text on the box (green for the correct row, red for the
// others), a hidden script item, and a drop region over the box that runs it.
// A pupil dropping a text onto the box sees its coloured copy there (a wrong one
// for two seconds) while the text jumps back. The main window keeps one dialog
// for its lifetime, so the rows stay from one use to the next.

#include "common/dialogs/helppagefilter.h"
#include "document/records/fileitem.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPoint>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWebPage;

namespace zt {

class DropField : public QDialog {
    Q_OBJECT
public:
    explicit DropField(QWidget *parent = nullptr);
    ~DropField() override;

    // One answer of the script: the text item's id, its place and its copy.
    struct Answer {
        int itemId = 0;
        QPoint position;
        int copyId = 0;
    };
    // The page script for the answers, the box's id and the index of the correct
    // answer.
    static QString scriptText(const QList<Answer> &answers, int dropFieldId, int correctIndex);
    // The box's layer: one below the lowest answer (never below 0), or its own
    // when that is lower already.
    static int layerBelowAnswers(const QList<int> &answerLayers, int boxLayer);

    // The row check: the colour and the preview of the row's id field.
    void validateRow(int row);

    // The widgets of a row (0 to 4) and the buttons, for the window and tests.
    QRadioButton *rowRadio(int row) const { return m_rows[row].radio; }
    QLineEdit *rowId(int row) const { return m_rows[row].id; }
    QLabel *rowPreview(int row) const { return m_rows[row].preview; }
    QPushButton *generateButton() const { return m_butGen; }

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private slots:
    void slot_enableButGen();
    void onIdTextChanged();
    void on_butGen_clicked();
    void on_butCancel_clicked();

private:
    struct Row {
        QRadioButton *radio = nullptr;
        QLineEdit *id = nullptr;
        QLabel *preview = nullptr;
        int state = 0;   // 0 empty, 1 names a text item of the page, -1 anything else
        int found = -1;  // index into the page texts while the state is 1
    };
    void buildForm();
    static int boxLayerFor(const Row *rows, const QList<FileItem> &texts, int boxLayer);
    // The plain text of item HTML, and the HTML with its body coloured.
    QString plainTextOf(const QString &html);
    QString withBodyColour(const QString &html, const QString &colour);
    void showError(const QString &text);

    HelpPageFilter helpPage;
    QWebPage *m_page = nullptr;
    QColor m_normalColour;
    Row m_rows[5];
    QList<FileItem> m_pageTexts;
    QToolButton *m_keybButton = nullptr;
    QPushButton *m_butCancel = nullptr;
    QPushButton *m_butGen = nullptr;
};

} // namespace zt
