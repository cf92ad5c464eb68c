/*
 * Builds a one-row file chooser from a table view whose three cells hold a path field, a select
 * button and a reset button. Typing, choosing and resetting lead to setFile(), which updates the
 * field and the bound value together; a refused typed path instead empties the value and leaves
 * the text standing in red. A path from the dialog is first imported into the target folder, and
 * the field is then read-only until it is cleared.
 */
#include "common/widgets/fileselect.h"

#include "common/files/importfiles.h"
#include "common/files/pathtests.h"
#include "common/pictures/importimage.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace zt {

namespace {

// Shared by all choosers; while it is null, slotSelect() uses QFileDialog.
FileSelect::OpenFileDialog fileselectDialog = nullptr;

// The chooser's path field. A cell leaves it a few letters: while it does not
// have the keyboard, a path too long for it shows its end, the file's name,
// with the cut marked at the left; editing shows the field as usual.
class FileSelectField : public QLineEdit {
public:
    FileSelectField()
    {
        // textChanged also fires for setText() and clear(), unlike textEdited, so the tool tip
        // follows changes made by setFile() too.
        connect(this, &QLineEdit::textChanged, this, [this](const QString &text) { setToolTip(text); });
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QString full = text();
        if (full.isEmpty() || hasFocus()) {
            QLineEdit::paintEvent(event);
            return;
        }
        QStyleOptionFrame option;
        initStyleOption(&option);
        // QLineEdit keeps two pixels beside its text.
        const QRect room = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins())
                               .adjusted(2, 0, -2, 0);
        if (fontMetrics().horizontalAdvance(full) <= room.width()) {
            QLineEdit::paintEvent(event);
            return;
        }
        // Reached just for the shortened view. The cases above return before this painter exists,
        // since the base class opens its own on the same widget.
        QPainter painter(this);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
        // Taking the colour from the palette keeps a refused path red in the shortened view as
        // well, because markRefused() changes the palette's text colour.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter.drawText(room, int(Qt::AlignLeft | Qt::AlignVCenter),
                         fontMetrics().elidedText(full, Qt::ElideLeft, room.width()));
    }
};

// Sets the base brush for all three colour groups, so the background stays see-through when the
// window loses focus or the widget is disabled.
void fileselectTransparentBase(QWidget *widget)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    widget->setPalette(palette);
}

} // namespace

int FileSelectModel::rowCount(const QModelIndex &) const
{
    return 1;
}

int FileSelectModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QModelIndex FileSelectModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column, nullptr);
}

QModelIndex FileSelectModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QVariant FileSelectModel::data(const QModelIndex &, int) const
{
    // The cells have no data of their own; their content is the widgets the view places on them.
    return QVariant();
}

QVariant FileSelectModel::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}

void FileSelect::setOpenFileDialog(OpenFileDialog dialog)
{
    fileselectDialog = dialog;
}

FileSelect::FileSelect(FileSelectValue *value, const QString &caption, QString *lastFolder, const QString &filter,
                       const QDir &targetFolder, const QString &kind, int maxWidth, int maxHeight)
    : m_value(value), m_lineEdit(new FileSelectField), m_selectButton(new QToolButton), m_resetButton(new QToolButton),
      m_caption(caption), m_lastFolder(lastFolder), m_filter(filter), m_targetFolder(targetFolder), m_kind(kind),
      m_maxWidth(maxWidth), m_maxHeight(maxHeight)
{
    for (QHeaderView *header : {horizontalHeader(), verticalHeader()}) {
        // With zero minimum and default sizes, resizeEvent() can make the columns as narrow as it
        // needs.
        header->setMinimumSectionSize(0);
        header->setDefaultSectionSize(0);
        header->hide();
    }
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setShowGrid(false);
    setFrameStyle(0);
    // The model must be set before the setIndexWidget() calls below, which accept indexes of the
    // view's current model. Those calls also hand the three parentless widgets over to the view.
    setModel(&m_model);

    // Named within the chooser ("<chooser>/file", "<chooser>/select") for
    // whoever drives a configurator by its widgets' names.
    m_lineEdit->setObjectName(QStringLiteral("file"));
    m_selectButton->setObjectName(QStringLiteral("select"));
    m_resetButton->setObjectName(QStringLiteral("reset"));
    m_selectButton->setText(QStringLiteral("+"));
    m_selectButton->setFixedSize(26, 26);
    m_resetButton->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    m_resetButton->setFixedSize(26, 26);

    if (m_value)
        setFile(m_value->chosenByDialog, m_value->path);

    connect(m_lineEdit, SIGNAL(textEdited(const QString &)), this, SLOT(slotEdited(const QString &)));
    setIndexWidget(m_model.index(0, 0), m_lineEdit);
    setIndexWidget(m_model.index(0, 1), m_selectButton);
    setIndexWidget(m_model.index(0, 2), m_resetButton);
    connect(m_selectButton, SIGNAL(clicked()), this, SLOT(slotSelect()));
    connect(m_resetButton, SIGNAL(clicked()), this, SLOT(slotClear()));

    fileselectTransparentBase(this);
    fileselectTransparentBase(m_lineEdit);
    // Read at the end of construction. The setFile() call above does not need it yet: m_refused is
    // still false, so markRefused(false) returns before using the colour.
    m_normalText = m_lineEdit->palette().color(QPalette::Text);
}

void FileSelect::setValue(FileSelectValue *value)
{
    m_value = value;
    if (m_value)
        setFile(m_value->chosenByDialog, m_value->path);
}

void FileSelect::setFile(bool chosenByDialog, const QString &path)
{
    // Runs even when no value is bound, so the red mark goes while the field's text stays as it
    // is.
    markRefused(false);
    if (!m_value)
        return;
    m_value->path = path;
    if (!path.isEmpty()) {
        // When the call comes from typing, the field already holds this text; setting it again
        // would move the cursor to the end and drop the undo history.
        if (m_lineEdit->text() != path)
            m_lineEdit->setText(path);
        m_value->chosenByDialog = chosenByDialog;
        m_lineEdit->setReadOnly(chosenByDialog);
    } else {
        m_lineEdit->clear();
        // An empty path stores false whatever was passed in, so setFile(true, "") also leaves the
        // field editable.
        m_value->chosenByDialog = false;
        m_lineEdit->setReadOnly(false);
    }
}

void FileSelect::markRefused(bool refused)
{
    if (m_refused == refused)
        return;
    m_refused = refused;
    QPalette palette = m_lineEdit->palette();
    palette.setColor(QPalette::Text, refused ? QColor(Qt::red) : m_normalText);
    m_lineEdit->setPalette(palette);
}

void FileSelect::slotEdited(const QString &text)
{
    // A typed path names a file inside the exercise folder; any other stays
    // in the field, marked, and the value holds no file.
    if (!text.isEmpty() && !isRelativeWithinDepth(text, 0)) {
        if (m_value) {
            m_value->path.clear();
            m_value->chosenByDialog = false;
        }
        markRefused(true);
        return;
    }
    setFile(false, text);
}

void FileSelect::slotSelect()
{
    const QString folder = m_lastFolder ? *m_lastFolder : QString();
    const QString chosen = fileselectDialog ? fileselectDialog(this, m_caption, folder, m_filter)
                                            : QFileDialog::getOpenFileName(this, m_caption, folder, m_filter);
    if (chosen.isEmpty())
        return;
    // Remembered before the import, so the next dialog starts in this folder whatever the import
    // returns. A cancelled dialog has already returned and changes nothing.
    if (m_lastFolder)
        *m_lastFolder = QFileInfo(chosen).absolutePath();
    const QString stored = (m_maxWidth >= 1 && m_maxHeight >= 1)
        ? importImage(chosen, m_targetFolder, QSize(m_maxWidth, m_maxHeight), Qt::KeepAspectRatio)
        : importFileRelative(chosen, m_targetFolder, m_kind);
    setFile(true, stored);
}

void FileSelect::slotClear()
{
    setFile(false, QString());
}

void FileSelect::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    const int w = event->size().width();
    setRowHeight(0, event->size().height());
    int r = m_resetButton->width();
    int s = m_selectButton->width();
    // The buttons have a fixed size, so r and s start at 26 each time. At width 100 the columns
    // are 48, 26 and 26. At 61, 3 * 26 is too much, so each button gets 61 / 3 = 20 and the field
    // takes the remaining 21.
    if (3 * r < w) {
        s = qMin(s, (w - r) >> 1);
    } else {
        r = w / 3;
        s = w / 3;
    }
    setColumnWidth(0, w - s - r);
    setColumnWidth(1, s);
    setColumnWidth(2, r);
}

FileSelectWithVal::FileSelectWithVal(const QString &caption, QString *lastFolder, const QString &filter,
                                     const QDir &targetFolder, const QString &kind, int maxWidth, int maxHeight)
    : FileSelectValue(), FileSelect(nullptr, caption, lastFolder, filter, targetFolder, kind, maxWidth, maxHeight)
{
    // FileSelectValue is the first base, so it is constructed before the chooser and destroyed
    // after it; the pointer bound here stays valid for the chooser's whole life.
    setValue(this);
}

} // namespace zt
