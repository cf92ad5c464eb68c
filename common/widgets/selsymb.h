#pragma once
// A grid of buttons for special characters (Greek letters, arrows, set and
// relation symbols, a few typographic characters), one row per group of the
// user-editable symbol file "symbols.ini" beside zt.ini. A missing file is made
// from the built-in copy. A press reports the symbol's raw value from the file
// ("prefix:code"); the receiver decides what to insert.

#include <QString>
#include <QWidget>

class QAction;

namespace zt {

class SelSymb : public QWidget {
    Q_OBJECT
public:
    explicit SelSymb(QWidget *parent = nullptr);

    // Where the symbol file lies: "symbols.ini" in the folder of zt.ini.
    static QString symbolFilePath();
    // The text a button shows for a raw value: the code after the last colon,
    // an HTML character reference resolved or a hexadecimal code point; the
    // character with code 0 when the code reads as neither.
    static QString buttonText(const QString &rawValue);

signals:
    void symbolChosen(const QString &rawValue);

private slots:
    void fireSymbolChosen(QAction *action);
};

} // namespace zt
