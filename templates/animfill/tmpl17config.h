#pragma once
// The configuration file of the animated fill-in exercise,
// "tmpl17_sample.xml": the values its dialog and its wizard write, the text
// they build, the question content made of the question box's marked words
// and their choice groups, and the reader that takes a file back.

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zt {

class Tmpl17Model;

struct Tmpl17Config {
    Tmpl17Config();

    QString background;
    // The dialog writes its title at 10, the wizard at 0 (shown at 10).
    int headerTop = 10;
    QFont titleFont;
    QColor titleColor = Qt::black;
    QString title;
    QFont taskFont;
    QColor taskColor = Qt::black;
    QString task;
    QFont questionFont;
    bool shuffle = false;
    // Built by tmpl17QuestionContent, written as it stands.
    QString questionContent;
    QString choiceArea;
};

// A choice group as the reader found it.
struct Tmpl17ReadGroup {
    int id = 0;
    QString forText;
    // value and picture path of each choice
    QList<QPair<QString, QString>> rows;
    int correctRow = 0;
    QColor background;
    int animation = 0;
    QString fontFamily;
    int fontSize = 40;
};

struct Tmpl17ReadResult {
    // The question box's rich text; set only when the end of the question was read.
    QString questionHtml;
    bool questionRead = false;
    QList<Tmpl17ReadGroup> groups;
    // Warnings that let the reading go on, and the message that stopped it.
    QStringList warnings;
    QString error;
};

// The whole file text.
QString buildTmpl17Xml(const Tmpl17Config &config);

// The question content from the question box's HTML: every marked word
// (a link whose address is its group's id) becomes its group's choices
// element; a link without a group becomes its own text again.
QString tmpl17QuestionContent(const QString &html, const QHash<int, Tmpl17Model *> &groups);

// Reads the file into config and result; the group ids continue from lastId,
// which holds the last one handed out afterwards. False when the reading
// stopped (result.error says why).
bool readTmpl17Xml(const QString &path, Tmpl17Config &config, Tmpl17ReadResult &result, int &lastId);

} // namespace zt
