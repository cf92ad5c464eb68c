#pragma once
// "Konfigurátor šibenice": the configurator of the hangman exercise. Its table
// holds one row per question: the allowed wrong guesses ("Body"), the answer,
// the picture and the hint, with buttons that delete a row and move it up or
// down. The cell widgets write every change straight into the row's record.

#include "templates/frame/cellwidgettable.h"
#include "templates/frame/configpagedialogframe.h"
#include "templates/hangman/tmpl19config.h"

#include <QFont>
#include <QPixmap>
#include <memory>

class QCheckBox;
class QComboBox;
class QTableView;

namespace zt {

struct Ui_Tmpl19Dialog;

// The question table's model: one row per question, seven columns, no cell
// data (every cell shows a widget), the headers of the four edited columns.
class Tmpl19DialogModel : public CellWidgetTableModel<Tmpl19Question> {
    Q_OBJECT
public:
    explicit Tmpl19DialogModel(QList<Tmpl19Question *> *questions);

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class Tmpl19Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl19Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl19Dialog() override;

    bool buildConfigXml(QString &text) override;
    // Reads the file into the dialog; a failure is shown, and what was read stays.
    bool readConfigFile();

    // The dialog's settings as the file holds them.
    Tmpl19Config config() const;
    const QList<Tmpl19Question *> &questions() const { return m_questions; }
    QTableView *questionTable() const { return m_table; }
    Tmpl19DialogModel *model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_newQuestButton_clicked();
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void slot_vsbRangeChanged(int min, int max);

private:
    void setupRowWidgets(int row);
    void showRow(int row);

    std::unique_ptr<Ui_Tmpl19Dialog> m_form;
    QTableView *m_table = nullptr;
    QList<Tmpl19Question *> m_questions;
    Tmpl19DialogModel *m_model = nullptr;
    QString m_imageTitle;
    QString m_imageFilter;
    QPixmap m_upArrow;
    QPixmap m_downArrow;
    QPixmap m_upArrowFaded;
    QPixmap m_downArrowFaded;

    QComboBox *cbPic = nullptr;
    QCheckBox *cbTime = nullptr;
    QCheckBox *cbScore = nullptr;
};

} // namespace zt
