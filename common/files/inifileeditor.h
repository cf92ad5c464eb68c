#pragma once
// Changes one key of "../zt.ini" as text, so that comments and the order of the
// lines survive.

#include <QFile>
#include <QString>

namespace zt {

class IniFileEditor : public QFile {
    Q_OBJECT
public:
    IniFileEditor();
    ~IniFileEditor() override;

    // Loads the file and finds the line "key=value" (matched case-sensitively,
    // at the start of a line); when there is none, prepares a new line at the end,
    // after "; comment" when the comment is not empty. 0: ready for writeValue
    // (the file stays open); 1: a failure was reported to the user; -1: a failure
    // in silent mode. A missing file is reported also in silent mode.
    qint8 setValue(const QString &comment, const QString &key, bool silent);

    // Puts the value in (backslashes doubled) and writes the whole file, lines
    // ending in CR LF, through a temporary file that replaces it, so a failed
    // write leaves the old file whole. A value with a line break is refused.
    // True when the file was written completely; the file is closed afterwards.
    bool writeValue(const QString &value, bool silent);

    // The loaded text and the value's place in it (for inspection).
    const QString &loadedText() const { return text; }
    int currentValuePos() const { return valuePos; }
    int currentValueLength() const { return valueLength; }

private:
    QString text;
    qint32 valuePos = 0;
    qint32 valueLength = 0;
};

} // namespace zt
