#pragma once
// "Odkaz na soubor ZT": the small dialog that edits only the link of a
// linked-document item (its source and its prop tokens), through ZTItemSrc.
// The caller runs it, and after OK takes the two texts from getResult. The
// source is taken as typed: a document not there yet, an address or nothing.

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

private:
    struct Form;
    Form *form = nullptr;
    ZTItemSrc *itemSrc = nullptr;
};

} // namespace zt
