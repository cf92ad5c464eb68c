#pragma once
// The program's message boxes beyond QMessageBox: one with a check box under the
// text (warnings and questions a user may silence), one with a scrolling text and
// custom buttons (long error lists, import results, extra actions). Their static
// runners build the box, run it under the modal protocol (stay-on-top suspended,
// the box on OpenWindowStack) and return the code of the pressed standard button,
// 0 when none closed the box.
//
// Buttons are QMessageBox::StandardButton codes combined as bits; a box creates
// Yes "Ano", Ok "OK", No "Ne" and Cancel "Storno", in that order, and nothing for
// other bits. Icons are QMessageBox::Icon values (0 none ... 4 question).

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class QLabel;

namespace zt {

// The window flags every box is built with (Qt::Dialog | fixed-size hint).
Qt::WindowFlags messageBoxWindowFlags();

class MessageBoxWithCheckBox : public QDialog {
    Q_OBJECT
public:
    MessageBoxWithCheckBox(QWidget *parent, int icon, const QString &title, const QString &text, int buttons,
                           bool checked, const QString &checkBoxText, int defaultButton,
                           Qt::WindowFlags flags = messageBoxWindowFlags());
    ~MessageBoxWithCheckBox() override;

    // The runners: icon question, information and warning. *checked gives the
    // initial state of the check box and receives its state when the box closed,
    // whatever closed it.
    static int question(bool *checked, const QString &checkBoxText, QWidget *parent, const QString &title,
                        const QString &text, int buttons = QMessageBox::Yes | QMessageBox::No,
                        int defaultButton = QMessageBox::NoButton);
    static int information(bool *checked, const QString &checkBoxText, QWidget *parent, const QString &title,
                           const QString &text, int buttons = QMessageBox::Ok,
                           int defaultButton = QMessageBox::NoButton);
    static int warning(bool *checked, const QString &checkBoxText, QWidget *parent, const QString &title,
                       const QString &text, int buttons = QMessageBox::Ok,
                       int defaultButton = QMessageBox::NoButton);

    // Code of the standard button that closed the box, 0 when none did.
    int pressedButton() const { return m_result; }
    bool isChecked() const;

private slots:
    void slot_buttonClicked();

private:
    static int run(int icon, bool *checked, const QString &checkBoxText, QWidget *parent, const QString &title,
                   const QString &text, int buttons, int defaultButton);

    struct Form;
    Form *ui = nullptr;
    int m_result = 0;
};

// One custom button of a MessageBoxWithSB. Without receiver it closes the box
// (result 0) and leaves its caption in clickedCustomText; with a receiver its
// clicked() goes to receiver's member (a SLOT() signature) and the box stays open.
struct CustomButtonSpec {
    QString text;
    bool after = false; // false: before the standard buttons; true: after them
    QObject *receiver = nullptr;
    QByteArray member;
};

class MessageBoxWithSB : public QDialog {
    Q_OBJECT
public:
    MessageBoxWithSB(QWidget *parent, int icon, const QString &title, const QString &text, int buttons,
                     int defaultButton, const QList<CustomButtonSpec> *customButtons = nullptr,
                     Qt::WindowFlags flags = messageBoxWindowFlags());
    ~MessageBoxWithSB() override;

    // Appends one custom button to the end of the button row.
    void addCustomButton(const QString &text, QObject *receiver = nullptr, const char *member = nullptr);

    // The runners: icon question, information, warning and critical.
    static int question(QWidget *parent, const QString &title, const QString &text, int buttons,
                        int defaultButton = QMessageBox::NoButton,
                        const QList<CustomButtonSpec> *customButtons = nullptr);
    static int information(QWidget *parent, const QString &title, const QString &text, int buttons,
                           int defaultButton = QMessageBox::NoButton,
                           const QList<CustomButtonSpec> *customButtons = nullptr);
    static int warning(QWidget *parent, const QString &title, const QString &text, int buttons,
                       int defaultButton = QMessageBox::NoButton,
                       const QList<CustomButtonSpec> *customButtons = nullptr);
    static int critical(QWidget *parent, const QString &title, const QString &text, int buttons,
                        int defaultButton = QMessageBox::NoButton,
                        const QList<CustomButtonSpec> *customButtons = nullptr);

    int pressedButton() const { return m_result; }
    // Caption of the custom button without receiver that closed the box.
    QString clickedCustomText;

    // The widget whose screen the box is fitted to on its first show (the main
    // window's page view); set by the main window. Unset, or giving null, the
    // primary screen is used.
    static void setScreenWidgetLookup(std::function<QWidget *()> lookup);

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void slot_standardButtonClicked();
    void slot_customButtonClicked();

private:
    static int run(int icon, QWidget *parent, const QString &title, const QString &text, int buttons,
                   int defaultButton, const QList<CustomButtonSpec> *customButtons);
    void addCustomButtonTo(const CustomButtonSpec &spec);

    struct Form;
    Form *ui = nullptr;
    QScrollArea *scrollArea = nullptr;
    bool fitted = false;
    int m_result = 0;
};

} // namespace zt
