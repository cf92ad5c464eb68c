#pragma once
// "Změna stylu odstavců": gives the paragraphs (div elements) of several text
// items another class of the document's style sheet in one step. Each item's
// HTML is rewritten in an off-screen page through the element API, with
// JavaScript and network access off, and stored when a class changed; the
// current page is then shown again.

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt {

class Ui_ChangeStyle {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QCheckBox *cbAll = nullptr;
    QFormLayout *formLayout = nullptr;
    QLabel *label = nullptr;
    QComboBox *cbOld = nullptr;
    QLabel *label_2 = nullptr;
    QComboBox *cbNew = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;

    void setupUi(QDialog *dialog);
};

class ChangeStyle : public QDialog {
    Q_OBJECT
public:
    ChangeStyle(const QList<int> &ids, QWidget *parent = nullptr);
    ~ChangeStyle() override;

    // The classes of the style sheet's rules that start a line with ".name {".
    static QStringList styleClasses(const QString &styles);
    // Gives the div elements of the HTML the new class: all with a class
    // (allStyles) or those whose class equals oldLower in any case. The new
    // HTML, or a null string when no class changed.
    QString rewrite(const QString &html, bool allStyles);

    Ui_ChangeStyle *form() const { return ui; }

public slots:
    QString getOldLower();
    // The new class; notes that a class is being changed.
    QString chngGetNew();

private slots:
    void on_butOK_clicked();
    void on_cbAll_toggled(bool checked);

private:
    Ui_ChangeStyle *ui = nullptr;
    QList<int> ids;
    QString oldLower;
    QString newStyle;
    bool changed = false;
};

} // namespace zt
