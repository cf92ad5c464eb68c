#pragma once
// "Generování testu": the question bank listed with a "Vložit" button per
// question that lays the question out on the current page, block under block
// (GenTestInsert), and "Hotovo", which settles the chapter the test is
// published under ("Výběr kapitoly" when the questions came from several).

#include "common/widgets/tabledetaildialog.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSize>
#include <QStringList>

#include <functional>
#include <map>

class QCheckBox;
class QComboBox;

namespace zt {

class DataTable;
class DataTableModel;

// The HTML the test's question and answer texts are stored in.
QString testTextHtml(const QString &text);
// The title's style sheet with an empty test_quest rule appended when no such
// rule starts right after a line break.
QString withTestQuestRule(const QString &styles);
// The size a specifying picture of w x h takes beside a question: at most 128
// wide and 150 high, in the picture's proportions.
QSize specifyingPictureSize(int width, int height);
// The height of one line of the test's text under the style sheet, laid out
// in a hidden web page; -1 when it cannot be read.
int measuredTestLineHeight(const QString &styles);

// A locale-aware text order, for the chapters of a test.
struct LocaleLess {
    bool operator()(const QString &a, const QString &b) const;
};

class GenTestInsert : public TableDetailDialog {
    Q_OBJECT
public:
    GenTestInsert(DataTableModel *model, QCheckBox *useChoicesBox, QWidget *parent);

    QString detailButtonText(int row, int column) override;
    bool detailButtonEnabled(int row, int column) override;

    // The answer texts of the question in the store's order; the index of the
    // right one, -1 without one, -2 at a second one.
    int collectAnswers(QStringList &texts, int questionId);

    int nextTop() const { return m_nextTop; }
    QStringList chapters() const;

    // The line height an answer field is made for; the web page's measure by
    // default (tests give their own).
    std::function<int(const QString &styles)> lineHeight = measuredTestLineHeight;

public slots:
    void detailExec();

private:
    bool insertQuestion(int questionId);
    void undo(const QList<int> &created);
    void refuse(const QString &text);

    std::map<QString, bool, LocaleLess> m_chapters;
    DataTableModel *m_model;
    QCheckBox *m_useChoicesBox;
    QHash<int, bool> m_oneRightCache;
    int m_nextTop = 0;
};

class QuestMan : public QDialog {
    Q_OBJECT
public:
    explicit QuestMan(QWidget *parent = nullptr);
    ~QuestMan() override;

    bool hasQuestions() const { return !m_rows.isEmpty(); }
    QString chosenChapter() const { return m_chosenChapter; }
    GenTestInsert *generator() const { return m_generator; }
    DataTable *table() const { return m_table; }
    QCheckBox *useChoicesBox() const { return cbUseChoices; }

private slots:
    void on_doneButton_clicked();

private:
    QCheckBox *cbUseChoices;
    QList<QStringList> m_rows;
    QStringList m_headers;
    DataTable *m_table = nullptr;
    DataTableModel *m_model = nullptr;
    GenTestInsert *m_generator = nullptr;
    QString m_chosenChapter;
};

// "Výběr kapitoly": which of the test's chapters it is published under.
class QuestMoreChaps : public QDialog {
    Q_OBJECT
public:
    QuestMoreChaps(const QStringList &chapters, QWidget *parent = nullptr);
    QString chapter() const;
    QComboBox *comboBox() const { return m_comboBox; }

private:
    QComboBox *m_comboBox;
};

} // namespace zt
