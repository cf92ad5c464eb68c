/*
 * Builds a dialog that turns typed ids into one script item. Each edit of the text refreshes m_ids
 * and the Generate button; the click filters those ids against the document, has scriptText() join
 * them with two fixed pieces of script, and stores the result through the window host inside a
 * GeneratorRun. The dialog closes only when the item was stored and the run finished.
 */
#include "scripting/generators/randomvisible.h"

#include "scripting/generators/generatorids.h"
#include "scripting/generators/generatorrun.h"
#include "scripting/generators/generatorwindowhost.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Ends in an open assignment, so the text that follows must be a whole list expression with its
// semicolon.
const char *const randomvisibleHead =
    "/** Vygenerovany skript (Verze 2) pro odkryvani skrytych polozek po jedne.\n"
    " * Funkce show_random() vybere nahodnou polozku z pole z parametru\n"
    " * a zobrazi ji. Vrati 0, pokud jsou vsechny uz odkryte.\n"
    " * Pokud nejaka byla prave odkryta, tak vrati 1.\n"
    " * \n"
    " * Pro funkcnost skriptu je treba vyplnit nasledujici pole (idMap)\n"
    " * hodnotami ID polozek, ktere chcete odkryvat.\n"
    " */\n"
    "var idMap = ";

// The script collects the ids that are hidden at that moment and picks one by index. With 3 hidden
// ids and a random value of 0.7, floor(2.1) gives index 2, the last one; the random value stays
// below 1, so the index never reaches the length.
const char *const randomvisibleTail =
    "\n\n"
    "/** Zobrazi nahodnou skrytou polozku ze seznamu.\n"
    " * @return pokud jsou vsechny polozky uz videt, vrati 0. Jinak vrati 1.\n"
    " */\n"
    "function show_random(_idMap)\n"
    "{\n"
    "    var _invisibleIds = new Array();\n"
    "    for (var _i=0; _i<_idMap.length; _i+=1) {\n"
    "        var _id = _idMap[_i];\n"
    "        if(!q.isVisible(_id)) {\n"
    "            _invisibleIds.push(_id);\n"
    "        }\n"
    "    }\n"
    "    // pokud jsou vsechny viditelne, vratime nulu\n"
    "    if(_invisibleIds.length == 0) {\n"
    "        return 0;\n"
    "    }\n"
    "    // vybereme nahodnou polozku ze zbyvajicich neviditelnych\n"
    "    var _rn = Math.floor(Math.random()*_invisibleIds.length);\n"
    "    q.show(_invisibleIds[_rn]);\n"
    "    return 1;\n"
    "}\n"
    "show_random(idMap);\n";

} // namespace

RandomVisible::RandomVisible(QWidget *parent)
    : QDialog(parent), helpPage(QStringLiteral("pages/insgen.html#randomvisible"))
{
    setWindowTitle(tr("Generátor - náhodné odkrývání"));
    resize(400, 300);
    setMinimumSize(400, 300);
    auto *description = new QLabel(
        tr("Vygeneruje skript pro náhodné odkrývání položek. Každé zavolání skriptu odkryje jednu ze skupiny "
           "zadaných položek. Položky musí být na začátku skryté. ")
            + QLatin1String("\n\n")
            + tr("Zadejte prosím do pole vpravo ID jednotlivých položek oddělené mezerami, nebo odřádkováním."),
        this);
    description->setObjectName(QStringLiteral("descriptionLabel"));
    description->setMaximumWidth(180);
    description->setWordWrap(true);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_idTextEdit = new QPlainTextEdit(this);
    m_idTextEdit->setObjectName(QStringLiteral("idTextEdit"));
    m_idTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_idTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *keyb = new QToolButton(this);
    keyb->setObjectName(QStringLiteral("keybButton"));
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_generateButton = new QPushButton(tr("Generuj"), this);
    m_generateButton->setObjectName(QStringLiteral("generateButton"));
    // The field starts empty; on_idTextEdit_textChanged() enables the button once an id can be
    // read.
    m_generateButton->setEnabled(false);
    // Enter in a field generates (once Generate is enabled) and never cancels
    // what was typed.
    cancel->setAutoDefault(false);
    m_generateButton->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(description);
    top->addWidget(line);
    top->addWidget(m_idTextEdit);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(keyb);
    bottom->addWidget(cancel);
    bottom->addWidget(m_generateButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    // Connected by hand, as no slot is named after this button.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setupGeneratorKeybButton(keyb);
    // Finds the on_..._... slots through the object names of the child widgets, so the names
    // idTextEdit and generateButton must match the slots and be set before this call.
    QMetaObject::connectSlotsByName(this);
}

bool RandomVisible::event(QEvent *event)
{
    helpPage.handleEvent(event);
    return QDialog::event(event);
}

void RandomVisible::on_idTextEdit_textChanged()
{
    // Read anew from the whole text, so m_ids always matches the field. Whether the ids exist is
    // checked only at the click.
    m_ids = readGeneratorIds(m_idTextEdit->toPlainText());
    m_generateButton->setEnabled(!m_ids.isEmpty());
}

// Ids 5 and 7 give "new Array(5, 7);" while 5 alone gives "[q.itemId(5)];". The ids are written in
// the order given, repeats included, so an id typed twice is twice as likely to be drawn.
QString RandomVisible::scriptText(const QList<int> &ids)
{
    QString list;
    if (ids.size() == 1) {
        list = QStringLiteral("[q.itemId(%1)];").arg(ids.first());
    } else {
        QStringList numbers;
        for (int id : ids)
            numbers.append(QString::number(id));
        list = QLatin1String("new Array(") + numbers.join(QLatin1String(", ")) + QLatin1String(");");
    }
    return QLatin1String(randomvisibleHead) + list + QLatin1String(randomvisibleTail);
}

void RandomVisible::on_generateButton_clicked()
{
    // Ids that name no item are left out of the list and said so; with none
    // left there is nothing to uncover, and the dialog stays open.
    bool missing = false;
    const QList<int> ids = existingItemIds(m_ids, &missing);
    if (ids.isEmpty()) {
        generatorMessage(QMessageBox::Information, missingIdsTitle(), missingIdsText());
        return;
    }
    GeneratorWindowHost *host = generatorWindowHost();
    // Opened after the check for an empty list, so that nothing is begun when there is nothing to
    // write.
    GeneratorRun run;
    // The order matters: the host is tested before it is used, the insert needs an open run, and
    // finish() comes last so that only a stored item is kept. After a failed insert the run is
    // unfinished, and its destructor rolls back on return.
    if (!host || !run.isOpen() || host->insertScriptItem(scriptText(ids), true) < 1 || !run.finish()) {
        QMessageBox::critical(this, tr("Chyba"), tr("Nepodařilo se vytvořit skriptovou položku."), QMessageBox::Ok);
        return;
    }
    // Said only after the run was kept, since the ids were really left out of a stored script by
    // then.
    if (missing)
        generatorMessage(QMessageBox::Information, missingIdsTitle(), missingIdsText());
    accept();
}

} // namespace zt
