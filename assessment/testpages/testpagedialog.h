#pragma once
// "Název a kapitola testu": the name of a test page and the chapter it is
// published under. A name never holds "#" (it separates the chapter).

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace zt {

class ScrivoFile;

class TestPageDialog : public QDialog {
    Q_OBJECT
public:
    TestPageDialog(const QString &name, const QString &chapter, const ScrivoFile *document,
                   QWidget *parent = nullptr);
    // The name, "#" and the chapter when one is chosen.
    QString composedName() const;

    QLineEdit *nameField() const { return leName; }
    QComboBox *chapterBox() const { return cbChap; }

private slots:
    void on_leName_textChanged(const QString &text);

private:
    QLineEdit *leName;
    QComboBox *cbChap;
};

// A test page's name split at its first "#": the test name and the chapter.
QPair<QString, QString> splitTestPageName(const QString &name);

} // namespace zt
