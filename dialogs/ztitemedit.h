#pragma once
// "Odkaz na soubor ZT": the small dialog that edits only the link of a
// linked-document item (its source and its prop tokens), through ZTItemSrc.
// The caller runs it, and after OK takes the two texts from getResult. OK is
// refused for a ".zt" source that is no document of this program.

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zt {

class ZTItemSrc;

class ZTItemEdit : public QDialog {
    Q_OBJECT
public:
    // Parented to dialogParentWindow.
    ZTItemEdit(const QString &src, const QString &prop);
    ~ZTItemEdit() override;

    void getResult(QString &src, QString &prop);

    // OK: a source that names a ".zt" file must name a document of this
    // program; otherwise the user is told what is wrong and the dialog stays.
    void accept() override;

    // What is wrong with the document a source names: empty when it is a
    // document, or when the source names no ".zt" file (an address, nothing).
    static QString targetProblem(const QString &source);

private:
    struct Form;
    Form *form = nullptr;
    ZTItemSrc *itemSrc = nullptr;
};

} // namespace zt
