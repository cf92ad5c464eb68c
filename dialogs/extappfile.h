#pragma once
// Choosing the file of an external-application item: any file the user picks.
// A file inside the document's "ext" media folder is named by its place there;
// one from elsewhere is, after the user's confirmation, copied into
// "ext/user_ext" under a safe, unique name, or named by its own path when the
// user clears "Kopírovat soubor". GUI thread only.

#include <QDialog>
#include <QString>

namespace zt {

class ExtAppFile : public QDialog {
    Q_OBJECT
public:
    explicit ExtAppFile(QWidget *parent);
    ~ExtAppFile() override;

    // Whether "Kopírovat soubor" is checked.
    bool copyRequested() const;

    // The source text to store for the file the user picks: "ext/" + its place in
    // the ext folder, the media-relative path of its copy, its own path when not
    // copied; empty when cancelled or when the copy failed.
    static QString chooseFile(QWidget *parent);

private:
    struct Form;
    Form *form = nullptr;
};

// The folder the file dialog of chooseFile opens in: the folder of the file
// picked last, or the "ext" folder of the document opened since.
QString lastExtAppDir();

} // namespace zt
