#pragma once
// The link fields of a linked-document dialog: the source field with its choose
// and folder buttons, the page combo and the "open in place" check box. The
// source names a document, as a rule "documents/<folder>/<file>.zt" relative to
// the data root, optionally with "#" and a printed page number; the page list of
// the named document is read on every change of the source. A chosen page is
// kept by its printed number and by its packed sync id, and survives as long as
// the source stays the one its page list belongs to: by sync id first (the same
// page after pages moved), then by number. Writes nothing; the caller stores
// what getResult gives. GUI thread only.

#include <QObject>
#include <QString>
#include <climits>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zt {

class ZTItemSrc : public QObject {
    Q_OBJECT
public:
    // The widgets and the dialog stay the caller's; dialog parents the file
    // chooser and the message box.
    ZTItemSrc(QLineEdit *srcEdit, QPushButton *selSrc, QPushButton *butFolder, QComboBox *cbPage,
              QCheckBox *cbOpenReplace, QString src, const QString &prop, QWidget *dialog);

    // The source (with "#" and the page number when a page of its list is
    // chosen) and the prop text with the page's sync id and the open-in-place
    // token set or removed.
    void getResult(QString &src, QString &prop);

public slots:
    void slot_src_textChanged(const QString &text);
    void slot_selSrc_clicked();
    void slot_butFolder_clicked();

private:
    static constexpr int noPage = INT_MIN;

    // Takes the combo's current entry as the chosen page (none for the empty
    // entry); a disabled combo keeps the choice there is.
    void readPageChoice();

    QLineEdit *srcEdit;
    QPushButton *butFolder;
    QComboBox *cbPage;
    QCheckBox *cbOpenReplace;
    QWidget *dialog;
    QString folder;
    QString prop;
    QString loadedSource;
    QString pageSyncId;
    int pageNumber = noPage;
};

} // namespace zt
