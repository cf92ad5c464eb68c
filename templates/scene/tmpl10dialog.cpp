/*
 * Builds the settings form of the scene exercise around a scene editor and carries the exercise
 * between these two and its configuration file. Loading reads the file into one Tmpl10Config,
 * which fills the form fields and then goes to the editor. Saving runs the other way: the form
 * values come first, the editor adds its paths and pictures, and the result becomes XML. The
 * editor has to exist before the form, which embeds its view and info label, and it receives the
 * form's buttons only once they are made. The background is composed from m_bgColor and
 * m_bgPicture, so each place here that changes the picture calls setBgColor afterwards.
 */
#include "templates/scene/tmpl10dialog.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "templates/frame/configformwidgets.h"
#include "templates/scene/tmpl10editor.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QIcon>
#include <QPen>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The returned layout has no parent yet. The caller must add it to the form or to another layout,
// which then takes ownership and gives the widgets their parent.
QHBoxLayout *tmpl10dialogRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    for (QWidget *widget : widgets)
        row->addWidget(widget);
    return row;
}

// A free function has no tr(), so the dialog's translation context is spelled out. Both letter
// cases are listed for platforms where file patterns are case sensitive.
QString tmpl10dialogFilter()
{
    return QCoreApplication::translate("zt::Tmpl10Dialog", "Obrázky (*.png *.PNG *.jpg *.JPG)");
}

// The zoom and hand buttons show the icons of the main window's own zoom and
// hand commands.
QPushButton *tmpl10dialogSmall(const QString &name, const char *icon, const QString &toolTip)
{
    QPushButton *button = configButton(name, QString(), toolTip);
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(21, 21));
    button->setMaximumSize(25, 25);
    return button;
}

} // namespace

// The offsets use integer halves and may be negative: an 800 x 600 picture is drawn at (112, 84),
// a 1600 x 1200 one at (-288, -216), so that its middle part fills the page. A null picture leaves
// the plain colour.
QPixmap tmpl10Background(const QColor &colour, const QImage &picture)
{
    QPixmap pixmap(1024, 768);
    pixmap.fill(colour);
    if (!picture.isNull()) {
        QPainter painter(&pixmap);
        painter.drawImage((1024 - picture.width()) / 2, (768 - picture.height()) / 2, picture);
    }
    return pixmap;
}

QImage tmpl10LoadDocumentImage(const QDir &exerciseFolder, const QString &relative, bool fit)
{
    if (relative.isEmpty())
        return QImage();
    const QString folder = exerciseFolder.absolutePath();
    // cleanPath resolves the ".." parts before the comparison. The document root lies two levels
    // above the exercise folder: with /doc/a/b as the folder, "../../x.png" becomes /doc/x.png and
    // passes, while "../../../x.png" becomes /x.png and gives a null image. The slash added to the
    // root keeps a sibling such as /doc2 from matching /doc.
    const QString full = QDir::cleanPath(folder + QLatin1Char('/') + relative);
    const QString documentRoot = QDir::cleanPath(folder + QStringLiteral("/../.."));
    if (!full.startsWith(documentRoot + QLatin1Char('/')))
        return QImage();
    QImageReader reader(full);
    // The size is asked for before read(), so a picture over the limit is turned down without its
    // pixels being decoded.
    const QSize size = reader.size();
    const QSize limit = maxImageSize();
    if (size.isValid() && (size.width() > limit.width() || size.height() > limit.height()))
        return QImage();
    QImage image = reader.read();
    // The proportions stay: 2000 x 500 becomes 1024 x 256. Smaller pictures are not enlarged.
    if (fit && !image.isNull() && (image.width() > 1024 || image.height() > 768))
        image = image.scaled(1024, 768, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

Tmpl10Dialog::Tmpl10Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent)
    : ConfigPageDialogFrame(home, exerciseFolder, playerPage, QStringLiteral("tmpl10"), QStringLiteral("tmpl10_sample.xml"),
                            QStringLiteral("pages/instmpl10cfg.html"), parent)
{
    setWindowFlags(windowFlags() | Qt::Window);
    const Tmpl10Config defaults;
    m_hdrFont = defaults.headerFont;
    m_todoFont = defaults.taskFont;
    // The editor gets a function instead of a value, so it sees the mode chosen at the moment it
    // asks. The combo box does not exist until setupForm() has run, so the function must not be
    // called before that.
    m_editor = new Tmpl10SceneEditor(this, exerciseDir(), [this] { return tmpl10ModeName(mode->currentIndex()); });
    setupForm();
    m_editor->setControls(delButton, butHand, butZoomMinus, false);
    connectFormSlots();
    setupFrameButtons(keybButton, prevButton);
    setBgColor(Qt::white);
    showSwatch(selHdrCol, m_hdrColor, Qt::black);
    showSwatch(selTodoCol, m_todoColor, Qt::black);
    // Without a file the defaults set above stay in force, and m_readFailed is left as it was.
    if (QFile::exists(configPath()))
        m_readFailed = !loadConfig();
    // Connected only after loading, so that a file in the move mode does not bring up the message
    // of slot_mode_currentIndexChanged while the dialog is being built.
    connect(mode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Tmpl10Dialog::slot_mode_currentIndexChanged);
}

Tmpl10Dialog::~Tmpl10Dialog()
{
    // Done here, before the base destructors delete the child widgets: the editor deletes its view
    // and info label itself, and they must still exist then.
    delete m_editor;
}

void Tmpl10Dialog::setupForm()
{
    setWindowTitle(tr("Konfigurátor scény"));
    setWriteFailure(tr("Nemohu zapsat soubor %1:\n%2."), false);
    resize(800, 540);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    bgImg = configEdit(QStringLiteral("bgImg"), tr("Obrázek na pozadí"), true);
    selBgCol = configSwatch(QStringLiteral("selBgCol"));
    form->addRow(tr("Pozadí:"), tmpl10dialogRow({bgImg, configButton(QStringLiteral("selBgImg"), tr("Vyber"), tr("Vybrat pozadí")),
                                                configResetButton(QStringLiteral("clearBgImg"), tr("Smazat pozadí")),
                                                selBgCol}));
    mode = new QComboBox;
    mode->setObjectName(QStringLiteral("mode"));
    mode->addItems(tmpl10ModeItems());
    mode->setToolTip(tr("Ražim pohybu v cestách"));
    // Combo indexes serve directly as mode numbers, here, in values() and in loadConfig(), so the
    // order of tmpl10ModeItems() has to agree with the mode constants.
    mode->setCurrentIndex(Tmpl10Click2Mode);
    form->addRow(tr("Režim:"), mode);
    form->addRow(tr("Nadpis:"), makeHeaderRow(tr("Nadpis zobrazený v horní části cvičení")));
    form->addRow(tr("Úkol:"), makeTaskRow());
    outer->addLayout(form);
    auto *layoutGV = new QVBoxLayout;
    layoutGV->setObjectName(QStringLiteral("layoutGV"));
    layoutGV->addWidget(m_editor->view());
    outer->addLayout(layoutGV, 1);

    delButton = configButton(QStringLiteral("delButton"), tr("Smazat"));
    keybButton = new QToolButton;
    keybButton->setObjectName(QStringLiteral("keybButton"));
    butZoomMinus = tmpl10dialogSmall(QStringLiteral("butZoomMinus"), ":/panel/resources/images/zoom_out.png",
                                     tr("Oddálit"));
    butZoomPlus = tmpl10dialogSmall(QStringLiteral("butZoomPlus"), ":/panel/resources/images/zoom_in.png",
                                    tr("Přiblížit"));
    butHand = tmpl10dialogSmall(QStringLiteral("butHand"), ":/graphicstoolbox/resources/images/hand.png", QString());
    prevButton = configButton(QStringLiteral("prevButton"), tr("Náhled"), tr("Náhled v prohlížeči"));
    auto *bottom = tmpl10dialogRow({configButton(QStringLiteral("newPathButton"), tr("Nová cesta")),
                                    configButton(QStringLiteral("newImgButton"), tr("Nový obrázek")), delButton});
    auto *bottomCenterLayout = new QHBoxLayout;
    bottomCenterLayout->setObjectName(QStringLiteral("bottomCenterLayout"));
    bottomCenterLayout->addWidget(m_editor->infoLabel(), 1);
    bottom->addLayout(bottomCenterLayout, 1);
    // The casts give the list a single element type; a loop over a braced list cannot deduce one
    // from QToolButton and QPushButton pointers together.
    for (QWidget *widget : {static_cast<QWidget *>(keybButton), static_cast<QWidget *>(butZoomMinus),
                            static_cast<QWidget *>(butZoomPlus), static_cast<QWidget *>(butHand),
                            static_cast<QWidget *>(prevButton)})
        bottom->addWidget(widget);
    bottom->addWidget(configButton(QStringLiteral("saveButton"), tr("OK")));
    outer->addLayout(bottom);
}

void Tmpl10Dialog::setBgColor(const QColor &colour)
{
    // The swatch comes first, because the pixmap below is made from the stored m_bgColor and not
    // from the argument, which may be invalid.
    showSwatch(selBgCol, m_bgColor, colour);
    m_editor->setBackground(tmpl10Background(m_bgColor, m_bgPicture));
}

Tmpl10Config Tmpl10Dialog::values() const
{
    Tmpl10Config c;
    putPageLook(c);
    c.mode = mode->currentIndex();
    return c;
}

bool Tmpl10Dialog::buildConfigXml(QString &text)
{
    // The pictures are stored before the configuration is collected, since fillConfig is given no
    // list for failures and would pass over them silently. On failure text stays untouched.
    const QString folder = exerciseDir().absolutePath() + QLatin1Char('/');
    if (!m_editor->storePictures(folder, this))
        return false;
    Tmpl10Config c = values();
    m_editor->fillConfig(c, folder, nullptr);
    text = buildTmpl10Xml(c, Tmpl10Writer::Dialog);
    return true;
}

bool Tmpl10Dialog::writeConfigFile()
{
    // The pictures first: a picture that cannot be copied is told once, by its
    // own warning, and nothing is written.
    return m_editor->storePictures(exerciseDir().absolutePath() + QLatin1Char('/'), this)
           && ConfigPageDialogFrame::writeConfigFile();
}

QString Tmpl10Dialog::configXml()
{
    QString text;
    // The result is not checked: when a picture cannot be stored, the caller gets an empty string.
    buildConfigXml(text);
    return text;
}

bool Tmpl10Dialog::loadConfig()
{
    // Reading starts from the values now in the dialog. Whatever was read is applied even when the
    // file was incomplete; the messages follow, and the return value tells the two cases apart.
    Tmpl10Config read = values();
    QStringList messages;
    const bool complete = readTmpl10Xml(configPath(), read, &messages);
    bgImg->setText(read.background);
    // The picture has to be in place before setBgColor, which draws the background from it.
    m_bgPicture = tmpl10LoadDocumentImage(exerciseDir(), read.background, true);
    setBgColor(read.backgroundColor);
    mode->setCurrentIndex(read.mode);
    hdrText->setText(read.header);
    m_hdrFont = read.headerFont;
    showSwatch(selHdrCol, m_hdrColor, read.headerColor);
    todoText->setText(read.task);
    m_todoFont = read.taskFont;
    showSwatch(selTodoCol, m_todoColor, read.taskColor);
    m_editor->loadScene(read);
    for (const QString &message : qAsConst(messages))
        modalInformation(nullptr, tr("Chyba"), message);
    return complete;
}

void Tmpl10Dialog::keyPressEvent(QKeyEvent *event)
{
    // The slots are called directly, which bypasses the disabled state of a button, so the hand
    // and delete keys check it here. For zooming out the editor makes that check itself. Handled
    // keys still go on to the base class.
    switch (event->key()) {
    case Qt::Key_Space:
        if (butHand->isEnabled())
            on_butHand_clicked();
        break;
    case Qt::Key_Plus: on_butZoomPlus_clicked(); break;
    case Qt::Key_Minus: on_butZoomMinus_clicked(); break;
    case Qt::Key_Delete:
        if (delButton->isEnabled())
            on_delButton_clicked();
        break;
    default: break;
    }
    ConfigPageDialogFrame::keyPressEvent(event);
}

void Tmpl10Dialog::on_butZoomMinus_clicked()
{
    m_editor->on_butZoomMinus_clicked();
}

void Tmpl10Dialog::on_butZoomPlus_clicked()
{
    m_editor->on_butZoomPlus_clicked();
}

void Tmpl10Dialog::chooseBackgroundPicture()
{
    const QString chosen = chooseFile(tr("Zvol obrázek pozadí"), lastImageFolder(), tmpl10dialogFilter());
    if (chosen.isEmpty())
        return;
    const QString relative = importImage(chosen, exerciseDir(), QSize(1600, 1200), Qt::KeepAspectRatio);
    const QString error = tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(chosen));
    // A failed import leaves the previous background alone. If the imported file then cannot be
    // read back, the field and the picture are both cleared and only the colour remains.
    if (relative.isEmpty()) {
        modalCritical(this, tr("Chyba"), error);
        return;
    }
    const QImage picture = tmpl10LoadDocumentImage(exerciseDir(), relative, false);
    if (picture.isNull()) {
        modalCritical(this, tr("Chyba"), error);
        bgImg->clear();
    } else {
        bgImg->setText(relative);
    }
    m_bgPicture = picture;
    setBgColor(QColor());
}

void Tmpl10Dialog::clearBackgroundPicture()
{
    bgImg->clear();
    m_bgPicture = QImage();
    setBgColor(QColor());
}

void Tmpl10Dialog::on_newPathButton_clicked()
{
    m_editor->newPath();
}

void Tmpl10Dialog::on_newImgButton_clicked()
{
    // The empty name drops a picture still waiting to be placed, the path tool and the selection
    // before the file dialog opens, so cancelling the choice leaves the editor idle.
    m_editor->newImage(QString());
    const QString chosen = chooseFile(tr("Zvol obrázek"), lastImageFolder(), tmpl10dialogFilter());
    if (!chosen.isEmpty())
        m_editor->newImage(chosen);
}

void Tmpl10Dialog::on_delButton_clicked()
{
    m_editor->deleteSelected();
}

void Tmpl10Dialog::on_butHand_clicked()
{
    m_editor->armHand();
}

void Tmpl10Dialog::slot_mode_currentIndexChanged(int index)
{
    // The move mode matters because fillConfig clears the startAll flag of the paths when it
    // collects the scene in that mode. The message is a warning only when some path carries the
    // flag.
    if (index != Tmpl10MoveMode)
        return;
    const int flagged = m_editor->flaggedPaths();
    if (flagged > 0)
        modalWarning(this, tmpl10MoveModeTitle(), tmpl10MoveModeText(flagged));
    else
        modalInformation(this, tmpl10MoveModeTitle(), tmpl10MoveModeText(flagged));
}

} // namespace zt
