/*
 * Builds a dialog that lists the answer items of the current page, lets the user tick rows and
 * edit right values, and turns the ticked rows into a script. The constructor collects item ids
 * into m_rowIds, which the table model reads through a pointer, and keeps the tick box and editor
 * of row i at index i of m_boxes and m_editors. A negative entry in m_rowIds stands for a
 * single-choice item, a positive one for a text field. on_butGen_clicked reads the three lists
 * together, so their order and length must agree.
 */
#include "assessment/submit/submittest.h"

#include "assessment/submit/submittestscript.h"
#include "assessment/submit/submittestviews.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/centerwidget.h"
#include "dialogs/exercises/exercisehost.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/scenehost.h"
#include "scripting/generators/generatorwindowhost.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

SubmitTest::SubmitTest(bool placeSendButton)
    : QDialog(nullptr), m_placeSendButton(placeSendButton)
{
    setObjectName(QStringLiteral("SubmitTest"));
    setWindowTitle(tr("Odeslání testu"));
    resize(400, 300);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tv = new QTableView;
    tv->setObjectName(QStringLiteral("tv"));
    tv->setSelectionMode(QAbstractItemView::NoSelection);
    tv->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tv->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tv->setShowGrid(false);
    tv->verticalHeader()->hide();
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_4"));
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butCancel = new QPushButton(tr("Zrušit"));
    butCancel->setObjectName(QStringLiteral("butCancel"));
    butGen = new QPushButton(tr("Generuj"));
    butGen->setObjectName(QStringLiteral("butGen"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(keybButton);
    buttons->addWidget(butCancel);
    buttons->addWidget(butGen);
    verticalLayout->addWidget(tv);
    verticalLayout->addLayout(buttons);
    // Slots are matched by object name among the child widgets, so this must follow the naming
    // above and the layouts that make the buttons children of the dialog; called earlier, it would
    // leave both button slots unconnected.
    QMetaObject::connectSlotsByName(this);
    setupGeneratorKeybButton(keybButton);

    // The page's answer fields and single-choice questions, by item id.
    QMap<int, int> ids;
    if (ScrivoFile *document = currentDocument()) {
        const int page = document->actPageId();
        for (const FileItem &row : ScrivoFile::findItems(-1, page, QStringLiteral("textfield"), QString(), QString()))
            ids.insert(row.id, row.id);
        // The sign carries the kind: a single-choice item with id 7 is stored as key 7, value -7.
        // Because the map sorts by key, ids.values() comes out in ascending item id with both
        // kinds mixed, say 3, -7, 12.
        for (const FileItem &row : ScrivoFile::findItems(-1, page, QStringLiteral("singlechoice"), QString(), QString()))
            ids.insert(row.id, -row.id);
    }
    m_rowIds = ids.values();
    m_model = new SubmitTestModel(&m_rowIds, this);
    tv->setModel(m_model);
    connect(tv->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SubmitTest::slot_vsbRangeChanged);

    FreeHandScene *scene = exerciseHost() ? exerciseHost()->pageScene() : nullptr;
    for (int row = 0; row < m_rowIds.size(); ++row) {
        m_boxes << nullptr;
        m_editors << nullptr;
    }
    // This loop runs from the last row up and assigns by index, which is why both lists were
    // padded with null entries first.
    for (int row = m_rowIds.size() - 1; row >= 0; --row) {
        const int entry = m_rowIds.at(row);
        QGraphicsItem *item = scene ? scene->itemById(qAbs(entry)) : nullptr;
        auto *box = new QCheckBox;
        auto *editor = new SubmitTestLE;
        box->setObjectName(QStringLiteral("use%1").arg(row));
        editor->setObjectName(QStringLiteral("value%1").arg(row));
        if (entry < 0) {
            // The right option of a single-choice question is the item's; it
            // is never edited here.
            editor->setEnabled(false);
            if (auto *choice = dynamic_cast<SingleChoiceItem *>(item)) {
                box->setChecked(true);
                editor->setText(choice->correctText());
                if (editor->containsHash())
                    m_hashInRightValue = true;
            }
        } else {
            // A field that is not found in the scene starts unticked with a disabled editor;
            // ticking its box enables the editor through the connection below.
            auto *field = dynamic_cast<TextFieldItem *>(item);
            if (field) {
                box->setChecked(true);
                editor->setText(field->text());
            } else {
                editor->setEnabled(false);
            }
            connect(box, &QCheckBox::toggled, editor, &QWidget::setEnabled);
        }
        tv->setIndexWidget(m_model->index(row, 0), new CenterWidget(box, 0));
        tv->setIndexWidget(m_model->index(row, 2), editor);
        m_boxes[row] = box;
        m_editors[row] = editor;
    }
}

SubmitTest::~SubmitTest()
{
    // The model points to m_rowIds, a member that is destroyed before QObject deletes its
    // children, so the view lets go of the model and the model is deleted here, while the list
    // still exists.
    tv->setModel(nullptr);
    delete m_model;
}

SubmitTestLE *SubmitTest::editor(int row) const
{
    return m_editors.value(row);
}

QAbstractButton *SubmitTest::useBox(int row) const
{
    return m_boxes.value(row);
}

// Columns are first fitted here, and m_shown keeps the resize and scroll-bar handlers idle until
// then. The warning is queued so that this handler returns before the message opens; showing the
// same dialog again repeats neither step.
void SubmitTest::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    fitColumns();
    if (m_hashInRightValue)
        QMetaObject::invokeMethod(this, "slot_showWarning", Qt::QueuedConnection);
}

void SubmitTest::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    if (m_shown)
        fitColumns();
}

void SubmitTest::slot_vsbRangeChanged()
{
    if (m_shown)
        fitColumns();
}

// Gives the third column what the first two leave. With 380 pixels inside the frame, 60 and 40 for
// the first columns and a 16 pixel scroll bar it gets 264; without a scroll range it gets 280. A
// very narrow view still leaves it 10.
void SubmitTest::fitColumns()
{
    tv->resizeColumnToContents(0);
    tv->resizeColumnToContents(1);
    int w = tv->contentsRect().width() - tv->columnWidth(0) - tv->columnWidth(1);
    if (tv->verticalScrollBar()->maximum() != 0)
        w -= tv->verticalScrollBar()->sizeHint().width();
    tv->setColumnWidth(2, qMax(10, w));
}

void SubmitTest::slot_showWarning()
{
    QMessageBox box(QMessageBox::Warning, tr("Znak # ve správné volbě"),
                    tr("Text u správné volby obsahuje znak #.\nSprávná hodnota nesmí obsahovat znak #.\n"
                       "V tomto formuláři lze jedině takový řádek nezaškrtnout,\n"
                       "spravit by se musela příslušná textová položka."),
                    QMessageBox::Ok, this);
    execDialogOnStack(&box);
}

// Rows that are not ticked are skipped before the hash check, so a bad value in one of them does
// not matter. The first ticked row with "#" stops everything before a script is built, and the
// dialog stays open for a correction.
void SubmitTest::on_butGen_clicked()
{
    QList<SubmitTestRow> rows;
    for (int row = 0; row < m_rowIds.size(); ++row) {
        if (!m_boxes.at(row)->isChecked())
            continue;
        if (m_editors.at(row)->containsHash()) {
            QMessageBox box(QMessageBox::Warning, tr("Nepoužitelná hodnota"),
                            tr("Správná hodnota nesmí obsahovat znak #."), QMessageBox::Ok, this);
            execDialogOnStack(&box);
            return;
        }
        SubmitTestRow r;
        r.id = qAbs(m_rowIds.at(row));
        r.singleChoice = m_rowIds.at(row) < 0;
        r.rightValue = m_editors.at(row)->text();
        rows << r;
    }
    const QString script = submitTestScript(rows);
    if (m_placeSendButton)
        placeSendButton(script);
    else if (GeneratorWindowHost *host = generatorWindowHost())
        host->insertScriptItem(script, true);
    accept();
}

void SubmitTest::placeSendButton(const QString &script)
{
    ScrivoFile *document = currentDocument();
    FreeHandScene *scene = exerciseHost() ? exerciseHost()->pageScene() : nullptr;
    if (!document)
        return;
    const QString picture = QStringLiteral(":/general/resources/images/btn_send.png");
    const QSize button = QImage(picture).size();
    const QSize page = document->pageSize(document->actPageId());
    // The button in the page's bottom-right corner, as large as its picture.
    FileItem row = FileItem::newRow(QStringLiteral("script"),
                                    QRect(QPoint(page.width() - button.width(), page.height() - button.height()),
                                          button),
                                    script);
    row.visible = true;
    row.prevImg = picture;
    // An id of 0 or less counts as failure, and then no scene item is made for a record that does
    // not exist. createdBy is set after this call, so here it reaches only the row handed to the
    // scene item.
    row.id = document->insertItem(row, -1);
    if (row.id <= 0)
        return;
    row.createdBy = sceneHost() ? sceneHost()->userLogin() : QString();
    if (scene)
        scene->addItem(new ScriptItem(scene->view(), row));
}

void SubmitTest::on_butCancel_clicked()
{
    close();
}

} // namespace zt
