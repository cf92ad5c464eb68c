#pragma once
// "Animované doplňování": the configurator of the animated fill-in exercise.
// The teacher types the question, marks words of it as gaps and lists for
// each gap the choices the pupil picks from, one of them right, each with an
// optional picture; every gap's group has its background, font and
// animation. Title, task, shuffling, the background picture and the picture
// of the area the choices float in complete the exercise. OK writes
// "tmpl17_sample.xml" and accepts only when it was written; over a file
// that did not read whole it first asks "Přepsat konfiguraci?".

#include "templates/frame/configpagedialogframe.h"
#include "templates/animfill/tmpl17config.h"

#include <QFont>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QModelIndex;
class QTableView;
class QTextEdit;

namespace zt {

class Tmpl17ChoiceEditor;

class Tmpl17Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl17Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl17Dialog() override;

    bool buildConfigXml(QString &text) override;
    bool writeConfigFile() override;
    // Reads the file into the dialog; what was read before a failure stays.
    bool readConfigFile();
    // The dialog's settings as the file holds them.
    Tmpl17Config config() const;
    Tmpl17ChoiceEditor *choices() const { return m_choices; }

    // The folder the widened background pictures go to: the document's
    // "swf/images/user_images".
    QString userImagesFolder() const;

protected:
    void showEvent(QShowEvent *event) override;
    // Widens the picture with a white band on the right when the user wants it.
    void chooseBackgroundPicture() override;

private slots:
    void on_selBgChArea_clicked();
    void on_chngQuestionFontBut_clicked();
    void on_questionEdit_cursorPositionChanged();
    void on_resetAllChoicesBut_clicked();
    void on_resetSelChoiceBut_clicked();
    void on_choicesTableView_clicked(const QModelIndex &index);
    void on_addChoiceBut_clicked();
    void on_selChoiceBgColorBut_clicked();
    void on_animationComboBox_currentIndexChanged(int index);
    void on_selChoiceFontBut_clicked();

private:
    void setupUi();

    bool m_home;
    bool m_readDone = false;
    Tmpl17ChoiceEditor *m_choices = nullptr;
    QFont m_questionFont;
    QString m_imageTitle;
    QString m_imageFilter;

public:
    // The form's widgets, by their object names.
    QGroupBox *topGroupBox = nullptr;
    QLineEdit *bgImgEdit = nullptr;
    QPushButton *selBgImg = nullptr;
    QPushButton *clearBgImgBut = nullptr;
    QLineEdit *bgChAreaEdit = nullptr;
    QPushButton *selBgChArea = nullptr;
    QPushButton *clearBgChArea = nullptr;
    QPushButton *selHdrFont = nullptr;
    QLineEdit *todoEdit = nullptr;
    QPushButton *selTodoFontBut = nullptr;
    QCheckBox *shuffle = nullptr;
    QTextEdit *questionEdit = nullptr;
    QPushButton *chngQuestionFontBut = nullptr;
    QPushButton *resetAllChoicesBut = nullptr;
    QPushButton *resetSelChoiceBut = nullptr;
    QGroupBox *choicesGroup = nullptr;
    QPushButton *addChoiceBut = nullptr;
    QLabel *animationLabel = nullptr;
    QComboBox *animationComboBox = nullptr;
    QPushButton *selChoiceFontBut = nullptr;
    QLabel *choiceBgLabel = nullptr;
    QPushButton *selChoiceBgColorBut = nullptr;
    QTableView *choicesTableView = nullptr;
    QPushButton *okBut = nullptr;
};

} // namespace zt
