#pragma once
// "Nový odkaz na serveru": a named link with an optional preview picture that
// the web service keeps for the current page of the open title, anchored at
// the page point where the page's menu was opened. OK sends it with the
// signed-in user's account and stays open; a created note comes back with the
// title's next note list, which the window asks for on noteCreated().

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zt {

class Ui_CreateNote {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *leName = nullptr;
    QLabel *label = nullptr;
    QLineEdit *leSrc = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *leImg = nullptr;
    QPushButton *butSelect = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;

    void setupUi(QDialog *dialog);
};

class CreateNote : public QDialog {
    Q_OBJECT
public:
    CreateNote(int x, int y, QWidget *parent = nullptr);
    ~CreateNote() override;

    Ui_CreateNote *form() const { return ui; }

    // The text shown for a negative result code of the service.
    static QString resultCodeText(qint32 code);
    // The title path the request names: the document's folder name, "/" and
    // its file name.
    static QString titlePathOf(const QString &documentPath);

    // The folder the picture choice opens in next (empty: the pictures folder).
    static void setRememberedFolder(const QString &folder);

signals:
    // The service created the note.
    void noteCreated();

private slots:
    void on_butOK_clicked();
    void on_butSelect_clicked();

private:
    Ui_CreateNote *ui = nullptr;
    int x;
    int y;
};

} // namespace zt
