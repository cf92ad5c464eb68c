#pragma once
// "Konfigurátor kvízu s tajenkou": the configurator of the quiz whose right
// answers spell a secret word. Its table holds one row per question (the
// order number of the questions with text, the question's text and a button
// that opens its answers); above it the secret word the answers spell now.
// "OK" refuses a word that mixes "CH" with a "C" and an "H" in a row, and
// writes over a file that did not read whole only after asking. It has no
// "Zrušit": Escape or the window's close button leave it. The
// dialog's size and the table's column widths hold for the next dialog of
// the same run of the program.

#include "templates/frame/configpagedialogframe.h"
#include "templates/secretquiz/tmpl14config.h"
#include "templates/secretquiz/tmpl14questiontable.h"

#include <QFont>

class QCheckBox;
class QTableView;

namespace zt {

class Tmpl14Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl14Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl14Dialog() override;

    bool buildConfigXml(QString &text) override;
    bool writeConfigFile() override;
    // Reads the file into the dialog; a failure is shown, and what was read stays.
    bool loadConfig();
    QString solutionText() const;
    // Computes useCh; false (after the error box) when the word mixes "CH"
    // with "C" followed by "H".
    bool checkChUsage();

    const QList<Tmpl14QuestionData *> &questions() const { return m_questions; }
    QTableView *questionTable() const { return tableView; }
    bool useCh() const { return m_useCh; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool maySave() override;

private slots:
    void on_newQuestButton_clicked();
    void slot_vsbRangeChanged(int min, int max);
    void slot_displaySolution();

private:
    void setupForm();

    QList<Tmpl14QuestionData *> m_questions;
    Tmpl14DialogModel *m_model = nullptr;
    Tmpl14QuestionTable *m_rows = nullptr;
    bool m_useCh = false;

    QCheckBox *cbTime = nullptr;
    QCheckBox *cbScore = nullptr;
    QLineEdit *solLabel = nullptr;
    QLineEdit *solution = nullptr;
    QCheckBox *cbOnTheFly = nullptr;
    QTableView *tableView = nullptr;
};

} // namespace zt
