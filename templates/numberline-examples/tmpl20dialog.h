#pragma once
// "Konfigurátor číselné osy" of the number line with examples: title and task,
// the pictures after a right and a wrong step and at the end, the axis with its
// labelled numbers and font, and the examples, one per row ("3 + 5 – 2").

#include "templates/frame/configdialogframe.h"
#include "templates/numberline-examples/tmpl20config.h"

#include <QFont>
#include <QPalette>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QSpinBox;

namespace zt {

class GameHeaderDialog;

class Tmpl20Dialog : public ConfigDialogFrame {
    Q_OBJECT
public:
    Tmpl20Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl20Dialog() override;

    bool buildConfigXml(QString &text) override;
    // Reads the file into the dialog; a message is shown, and what was read stays.
    bool readConfigFile();
    Tmpl20Config config() const;
    QString labelsKeyword() const;
    void setLabelsFromKeyword(const QString &keyword);
    bool isIntervalValid() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_btnHeader_clicked();
    void on_btnFont_clicked();
    void on_btnFinalImageSel_clicked();
    void on_btnImgRightSel_clicked();
    void on_btnImgWrongSel_clicked();
    void on_cbLabels_currentIndexChanged(int index);
    void on_btnPrev_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnQuestionAdd_clicked();
    void on_btnQuestionDel_clicked();
    void on_questions_itemChanged(QListWidgetItem *item);
    void slot_globalIntervalChanged();

private:
    void setupForm();
    void updateIntervalButtons();
    void showFont();
    void addExampleRow(const QString &text);

    QFont m_font;
    QPalette m_normal;
    QPalette m_warning;
    bool m_loaded = false;
    bool m_editGuard = false;
    // The header block's editor, on the exercise folder, for the dialog's life.
    GameHeaderDialog *m_headerEditor = nullptr;

    QLineEdit *header = nullptr;
    QLineEdit *todo = nullptr;
    QPushButton *btnHeader = nullptr;
    QCheckBox *cbShowHeader = nullptr;
    QLineEdit *finalImage = nullptr;
    QLineEdit *imgRight = nullptr;
    QLineEdit *imgWrong = nullptr;
    QComboBox *cbLabels = nullptr;
    QSpinBox *sbLabels = nullptr;
    QSpinBox *sbStart = nullptr;
    QSpinBox *sbEnd = nullptr;
    QSpinBox *sbStep = nullptr;
    QSpinBox *sbBigStep = nullptr;
    QLabel *lbFont = nullptr;
    QCheckBox *cbQuestRandom = nullptr;
    QCheckBox *cbKeepFirst = nullptr;
    QListWidget *questions = nullptr;
    QLineEdit *question = nullptr;
    QToolButton *btnKeyb = nullptr;
    QPushButton *btnPrev = nullptr;
    QPushButton *btnOk = nullptr;
};

} // namespace zt
