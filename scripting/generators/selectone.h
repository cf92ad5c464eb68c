#pragma once
// "Přepínač": one text item per filled choice (up to four) laid out from the
// page's top-left corner, one under another or side by side, each showing its
// text centred on a coloured background. Every item's script gives the clicked
// item the active colour and the others the inactive one, so exactly one choice
// is marked at a time. The colours, the font and the placement are kept for
// the rest of the process; the choice texts start empty each time.

#include "common/dialogs/helppagefilter.h"
#include "common/tables/constanttables.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QGuiApplication>
#include <QList>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zt {

class SelectOne : public QDialog {
    Q_OBJECT
public:
    explicit SelectOne(QWidget *parent = nullptr);

    // The settings every dialog of the process shares.
    struct Settings {
        QColor active = scriptDialogMarkColor;
        QColor inactive = scriptDialogGrey;
        // The table's font is made before the application runs and names
        // neither a family nor a size; what it leaves unset comes from the
        // application's font, so the label and the items name a real font.
        QFont font = scriptDialogFont.resolve(QGuiApplication::font());
        bool below = true;
    };
    static Settings &settings();

    // The HTML of one item and the script of the item at index k of the ids.
    static QString itemHtml(const QString &text, bool active, const Settings &settings);
    static QString itemScript(const QList<int> &ids, int k, const Settings &settings);

    void updateFontLabel();

    QLineEdit *choice(int i) const { return m_choices[i]; }
    QRadioButton *choiceRadio(int i) const { return m_radios[i]; }
    QRadioButton *nextToRadio() const { return m_nextTo; }
    QRadioButton *belowRadio() const { return m_below; }
    QPushButton *activeColorButton() const { return m_activeButton; }
    QPushButton *inactiveColorButton() const { return m_inactiveButton; }
    QLabel *fontLabel() const { return m_fontLabel; }
    QPushButton *generateButton() const { return m_generateButton; }

protected:
    bool event(QEvent *event) override;

private slots:
    void on_activeColorButton_clicked();
    void on_inactiveColorButton_clicked();
    void on_generateButton_clicked();
    void on_selectFontButton_clicked();
    void slot_belowRadioToggled(bool checked);
    void slot_choicesTextChanged();

private:
    HelpPageFilter helpPage;
    QRadioButton *m_radios[4] = {};
    QLineEdit *m_choices[4] = {};
    QPushButton *m_activeButton = nullptr;
    QPushButton *m_inactiveButton = nullptr;
    QLabel *m_fontLabel = nullptr;
    QRadioButton *m_nextTo = nullptr;
    QRadioButton *m_below = nullptr;
    QPushButton *m_generateButton = nullptr;
};

} // namespace zt
