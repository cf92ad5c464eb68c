#pragma once
// "Odpovědi": the answers of one quiz question, edited on a copy. Each row
// holds the right mark (check boxes when several answers may be right, else
// radio buttons of which at most one is on), the text with its font and its
// text and background colours, a picture, a sound and a video, and buttons
// that delete the row or move it. Only "OK" replaces the question's answers.

#include "common/dialogs/helppagefilter.h"
#include "templates/quiz/tmpl11config.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QDir>
#include <QPixmap>

class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace zt {

// One answer being edited, with the radio button that shows its mark (none
// when check boxes show the marks).
struct Tmpl11AnswerRow {
    Tmpl11AnswerData answer;
    QRadioButton *radio = nullptr;
};

class Tmpl11QuestionModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Tmpl11QuestionModel(const QList<Tmpl11AnswerRow *> *rows);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void beginAddRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void endAddRow() { endInsertRows(); }
    void beginTakeRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void endTakeRow() { endRemoveRows(); }

private:
    const QList<Tmpl11AnswerRow *> *m_rows;
};

class Tmpl11Question : public QDialog {
    Q_OBJECT
public:
    // The texts, pixmaps and folder as the configurator holds them; the
    // pixmaps must outlive the dialog.
    Tmpl11Question(bool multiple, QList<Tmpl11AnswerData> *answers, const QString &imageCaption,
                   const QString &imageFilter, const QString &soundCaption, const QString &soundFilter,
                   const QString &videoCaption, const QString &videoFilter, const QPixmap &upPixmap,
                   const QPixmap &downPixmap, const QPixmap &upDisabledPixmap, const QPixmap &downDisabledPixmap,
                   const QDir &exerciseFolder, QWidget *parent = nullptr);
    ~Tmpl11Question() override;

    const QList<Tmpl11AnswerRow *> &rows() const { return m_rows; }
    QTableView *table() const { return m_table; }

public slots:
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void rowButSelFont();
    void rowButSelCol();
    void rowButSelBgCol();
    void slot_vsbRangeChanged(int min, int max);
    void on_newAnswerButton_clicked();
    void on_selAllFont_clicked();
    void on_cancelButton_clicked();
    void on_saveButton_clicked();
    void slot_radioButton_toggled(bool checked);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupForm();
    void setRowWidgets(int row);
    // Takes the row's widgets out of the table before its record goes.
    void clearRowWidgets(int row);
    void showRow(int row);
    void fitColumns();
    // The row the sending button carries; -1 outside the list.
    int senderRow() const;

    HelpPageFilter m_help;
    bool m_multiple;
    QList<Tmpl11AnswerData> *m_answers;
    QList<Tmpl11AnswerRow *> m_rows;
    Tmpl11QuestionModel *m_model = nullptr;
    QString m_imageCaption;
    QString m_imageFilter;
    QString m_soundCaption;
    QString m_soundFilter;
    QString m_videoCaption;
    QString m_videoFilter;
    const QPixmap &m_up;
    const QPixmap &m_down;
    const QPixmap &m_upDisabled;
    const QPixmap &m_downDisabled;
    QDir m_folder;

    QTableView *m_table = nullptr;
    QPushButton *selAllFont = nullptr;
    QToolButton *keybButton = nullptr;
};

// Shows the colour on a colour button: "background: #rrggbb".
void setColorButtonStyle(QWidget *button, const QColor &colour);

// The quiz tables' rows: the cell widgets of a row taken out before its
// record goes (the button being clicked, `clicked`, once its click is over),
// and a row made current and scrolled to without a selection left.
void clearTmpl11RowWidgets(QTableView *table, int row, QObject *clicked);
void showTmpl11Row(QTableView *table, int row);
// The row number the sending button carries; -1 when none or not below count.
int tmpl11SenderRow(const QObject *sender, int count);

} // namespace zt
