#pragma once
// "Odpovědi": the answers of one question of the secret-word quiz, edited in a
// table on a working copy: the right mark (at most one answer is right), the
// letter the answer gives to the secret word and the answer's text, with
// buttons that delete a row and move it up or down. "OK" replaces the
// question's answers; "Storno" and closing the window leave them as they were.

#include "common/dialogs/helppagefilter.h"
#include "templates/secretquiz/tmpl14config.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QPixmap>

class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

namespace zt {

// The four arrow pictures of the move buttons: up, down and both greyed for
// the first and the last row.
struct Tmpl14RowArrows {
    QPixmap up;
    QPixmap down;
    QPixmap upDisabled;
    QPixmap downDisabled;
    static Tmpl14RowArrows make();
};

struct Tmpl14AnswerRow {
    Tmpl14AnswerData answer;
    // The radio button that shows the right mark now; not owning.
    QRadioButton *radio = nullptr;
};

class Tmpl14QuestionModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Tmpl14QuestionModel(QList<Tmpl14AnswerRow *> *rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void beginAddRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void endAddRow() { endInsertRows(); }
    void beginTakeRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void endTakeRow() { endRemoveRows(); }

private:
    QList<Tmpl14AnswerRow *> *m_rows;
};

class Tmpl14Question : public QDialog {
    Q_OBJECT
public:
    Tmpl14Question(QList<Tmpl14AnswerData> &answers, const QPixmap &upPixmap, const QPixmap &downPixmap,
                   const QPixmap &upDisabledPixmap, const QPixmap &downDisabledPixmap, QWidget *parent = nullptr);
    ~Tmpl14Question() override;

    QTableView *answerTable() const { return tableView; }
    const QList<Tmpl14AnswerRow *> &rows() const { return m_rows; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void slot_vsbRangeChanged(int min, int max);
    void on_newAnswerButton_clicked();
    void on_cancelButton_clicked();
    void on_saveButton_clicked();
    void slot_radioButton_toggled(bool checked);

private:
    void setupRow(int row);
    void clearRow(int row);
    void fitColumns();
    int senderRow() const;

    QList<Tmpl14AnswerData> &m_answers;
    QList<Tmpl14AnswerRow *> m_rows;
    const QPixmap &m_up;
    const QPixmap &m_down;
    const QPixmap &m_upDisabled;
    const QPixmap &m_downDisabled;
    HelpPageFilter m_help;
    Tmpl14QuestionModel *m_model = nullptr;
    QTableView *tableView = nullptr;
    QToolButton *keybButton = nullptr;
};

} // namespace zt
