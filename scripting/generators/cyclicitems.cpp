/*
 * Builds a dialog that copies the listed items to one place of the page and links the copies by
 * scripts. Each edit of the id field is parsed into m_ids, and a run works through that list, not
 * the text. The run makes two passes inside one GeneratorRun: first the copies are inserted, then
 * their scripts are written, because a script needs the id its successor was given. The dialog is
 * accepted only after the run has finished.
 */
#include "scripting/generators/cyclicitems.h"

#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "scripting/generators/generatorids.h"
#include "scripting/generators/generatorrun.h"
#include "scripting/generators/generatorwindowhost.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

CyclicItems::CyclicItems(QWidget *parent)
    : QDialog(parent), helpPage(QStringLiteral("pages/insgen.html#cyclicitems"))
{
    setWindowTitle(tr("Generátor - cyklické zobrazení"));
    resize(400, 300);
    setMinimumSize(400, 300);
    auto *description = new QLabel(
        tr("<html><head/><body><p>Zadejte do pole vpravo nejméně 2 ID položek oddělené mezerami nebo "
           "odřádkováním.</p><p>Nástroj vygeneruje kopie položek na zadané pozici (x, y), přičemž bude "
           "zajištěno cyklické přepínání jejich viditelnosti, pokud na ně uživatel klikne.</p>"
           "<p><br/></p></body></html>"),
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
    auto *xLabel = new QLabel(tr("X:"), this);
    xLabel->setObjectName(QStringLiteral("xLabel"));
    xLabel->setMaximumWidth(20);
    xLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_x = new QSpinBox(this);
    m_x->setObjectName(QStringLiteral("xSpinBox"));
    auto *yLabel = new QLabel(tr("Y:"), this);
    yLabel->setObjectName(QStringLiteral("yLabel"));
    yLabel->setMaximumWidth(20);
    yLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_y = new QSpinBox(this);
    m_y->setObjectName(QStringLiteral("ySpinBox"));
    // The page size is read once, when the dialog is built. Without a document both ranges shrink
    // to 0..0.
    const ScrivoFile *document = currentDocument();
    m_x->setRange(0, document ? document->actPageWidth() : 0);
    m_y->setRange(0, document ? document->actPageHeight() : 0);
    auto *keyb = new QToolButton(this);
    keyb->setObjectName(QStringLiteral("keybButton"));
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    m_generateButton = new QPushButton(tr("Generuj"), this);
    m_generateButton->setObjectName(QStringLiteral("generateButton"));
    m_generateButton->setEnabled(false);
    // Enter in a field generates (once Generate is enabled) and never cancels
    // what was typed.
    cancel->setAutoDefault(false);
    m_generateButton->setDefault(true);

    auto *position = new QHBoxLayout;
    position->addWidget(xLabel);
    position->addWidget(m_x);
    position->addWidget(yLabel);
    position->addWidget(m_y);
    auto *right = new QVBoxLayout;
    right->addWidget(m_idTextEdit);
    right->addLayout(position);
    auto *top = new QHBoxLayout;
    top->addWidget(description);
    top->addWidget(line);
    top->addLayout(right);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(keyb);
    bottom->addWidget(cancel);
    bottom->addWidget(m_generateButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setupGeneratorKeybButton(keyb);
    // Connects the on_idTextEdit_ and on_generateButton_ slots by object name, so it must come
    // after the widgets are created and named; renaming either widget silently cuts its slot off.
    QMetaObject::connectSlotsByName(this);
}

bool CyclicItems::event(QEvent *event)
{
    helpPage.handleEvent(event);
    return QDialog::event(event);
}

void CyclicItems::on_idTextEdit_textChanged()
{
    // Parsed again on every change, so m_ids and the state of the button always belong to the same
    // text.
    m_ids = readGeneratorIds(m_idTextEdit->toPlainText());
    m_generateButton->setEnabled(m_ids.size() >= 2);
}

// The id of the clicked copy is asked for when the script runs, so only the successor is written
// into the text: for nextId 57 the last line reads q.setLayer(57, 200).
QString CyclicItems::cycleScript(int nextId)
{
    return QStringLiteral("// Vygenerovano nastrojem Cyklicke zobrazeni.\n"
                          "q.setLayer(q.id(), 0);\n"
                          "q.setLayer(%1, 200);\n")
        .arg(nextId);
}

void CyclicItems::on_generateButton_clicked()
{
    const int x = m_x->value();
    const int y = m_y->value();
    GeneratorRun run;
    ScrivoFile *document = run.document();
    if (!run.isOpen() || !document) {
        generatorMessage(QMessageBox::Critical, tr("Chyba"), tr("Dokument nelze změnit."));
        return;
    }
    QList<int> copies;
    bool missing = false;
    for (int id : m_ids) {
        FileItem copy = ScrivoFile::selectItemsById(id);
        // An id without a row names nothing: it is left out of the cycle.
        if (copy.id < 1 || copy.type.isEmpty()) {
            missing = true;
            continue;
        }
        // The rest of the record stays as read, so the copy looks like its source. The new id
        // comes from insertItem, and the sync id is cleared so that the copy does not carry the
        // source's.
        copy.id = -1;
        copy.left = x;
        copy.top = y;
        copy.visible = true;
        // All copies start at the bottom; the first is raised to 200 further down, once it is
        // certain that there are enough of them.
        copy.layer = 0;
        copy.syncId.clear();
        const int copyId = document->insertItem(copy, -1);
        if (copyId < 1) {
            generatorMessage(QMessageBox::Critical, tr("Chyba"),
                               tr("Kopii položky %1 se nepodařilo vytvořit.").arg(id));
            return;
        }
        copies.append(copyId);
    }
    // Counts copies, not typed ids: with 7 and 8 typed and no item 8, the button was enabled, yet
    // the single copy has nothing to switch to.
    if (copies.size() < 2) {
        run.cancel();
        generatorMessage(QMessageBox::Warning, tr("Malý počet ID"), tr("Jsou vyžadovány alespoň dvě existující ID."));
        return;
    }
    // Links each copy to the one after it; the last is linked to the first separately below.
    // Copies 11, 12, 13 get scripts raising 12, 13 and 11. The first refused write ends the loop
    // and skips the writes that follow.
    bool written = true;
    for (int k = 0; k + 1 < copies.size() && written; ++k)
        written = document->setItemScript(copies.at(k), cycleScript(copies.at(k + 1)));
    written = written && document->setItemLayer(copies.first(), 200);
    written = written && document->setItemScript(copies.last(), cycleScript(copies.first()));
    // finish() is tried only when every write succeeded. A refused write and a failed finish share
    // this way out, and the dialog stays open with the ids still in the field.
    if (!written || !run.finish()) {
        run.cancel();
        generatorMessage(QMessageBox::Critical, tr("Chyba"), tr("Dokument odmítl zápis skriptu nebo vrstvy kopií."));
        return;
    }
    if (GeneratorWindowHost *host = generatorWindowHost())
        host->showCurrentPage();
    // Left-out ids are reported only now, when the cycle has been made from the remaining ones.
    if (missing)
        generatorMessage(QMessageBox::Information, missingIdsTitle(), missingIdsText());
    accept();
}

} // namespace zt
