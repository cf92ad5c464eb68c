// The media list window: its form, its modes, its head row and its life
// (show, close, activation, help).

#include "dialogs/lists/showmedialist.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/helppagehook.h"
#include "common/dialogs/modaldialogs.h"
#include "common/pictures/imagehelpers.h"
#include "common/widgets/centerwidget.h"
#include "config/prefs.h"
#include "dialogs/lists/itemhighlight.h"
#include "dialogs/lists/listpanelwindow.h"
#include "dialogs/lists/searchlettercoords.h"
#include "dialogs/lists/showexclistnamelabel.h"
#include "dialogs/lists/showlistchaptersfilter.h"
#include "dialogs/lists/showmedialistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "dialogs/lists/showmedialisttvh.h"
#include "scene/items/media/abstractaudioplayer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWindow>

namespace zt {

namespace {

// The form class and the free functions here are not ShowMediaList, so the translation context is
// given by name.
QString showmedialistTr(const char *text)
{
    return QCoreApplication::translate("ShowMediaList", text);
}

// Uses the context under which the type tables in the constructor mark their headings with
// QT_TRANSLATE_NOOP; with another context those headings would stay untranslated.
QString showmedialistHeading(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

QPushButton *showmedialistPageButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMaximumSize(26, 26);
    QFont font = button->font();
    font.setPointSize(10);
    font.setWeight(QFont::Normal);
    font.setKerning(false);
    button->setFont(font);
    return button;
}

} // namespace

// Lays out four rows from top to bottom: heading and page label, mode and paging controls, then
// two empty rows. The constructor puts the header view into centralLayoutHead and the table into
// centralLayout, so that both share the window's width.
void Ui_ShowMediaList::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ShowMediaList"));
    dialog->resize(1024, 520);
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dialog->setWindowTitle(showmedialistTr("Média"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    // A margin of -1 keeps the style's default; only the bottom one is set to 0.
    horizontalLayout_2->setContentsMargins(-1, -1, -1, 0);
    verticalLayout->addLayout(horizontalLayout_2);
    label = new QLabel(showmedialistTr("Média"), dialog);
    label->setObjectName(QStringLiteral("label"));
    QFont headingFont = label->font();
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    label->setFont(headingFont);
    horizontalLayout_2->addWidget(label);
    pgLabel = new QLabel(showmedialistTr("Zobrazeno 0-100 z 0"), dialog);
    pgLabel->setObjectName(QStringLiteral("pgLabel"));
    pgLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout_2->addWidget(pgLabel);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    verticalLayout->addLayout(horizontalLayout);
    rbObj = new QRadioButton(showmedialistTr("Objekty "), dialog);
    rbObj->setObjectName(QStringLiteral("rbObj"));
    rbObj->setFixedHeight(26);
    horizontalLayout->addWidget(rbObj);
    rbTxt = new QRadioButton(showmedialistTr("Text učebnice"), dialog);
    rbTxt->setObjectName(QStringLiteral("rbTxt"));
    rbTxt->setFixedHeight(26);
    horizontalLayout->addWidget(rbTxt);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    cbIconsOnly = new QCheckBox(showmedialistTr("Jen ikony"), dialog);
    cbIconsOnly->setObjectName(QStringLiteral("cbIconsOnly"));
    cbIconsOnly->setFixedHeight(26);
    horizontalLayout->addWidget(cbIconsOnly);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butMoreColumns = new QPushButton(showmedialistTr("Podrobnosti"), dialog);
    butMoreColumns->setObjectName(QStringLiteral("butMoreColumns"));
    butMoreColumns->setFixedHeight(26);
    horizontalLayout->addWidget(butMoreColumns);
    horizontalLayout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Preferred, QSizePolicy::Minimum));
    pgLL = showmedialistPageButton("pgLL", QStringLiteral("<<"), dialog);
    pgL = showmedialistPageButton("pgL", QStringLiteral("<"), dialog);
    pgR = showmedialistPageButton("pgR", QStringLiteral(">"), dialog);
    pgRR = showmedialistPageButton("pgRR", QStringLiteral(">>"), dialog);
    for (QPushButton *button : {pgLL, pgL, pgR, pgRR})
        horizontalLayout->addWidget(button);
    centralLayoutHead = new QHBoxLayout;
    centralLayoutHead->setObjectName(QStringLiteral("centralLayoutHead"));
    verticalLayout->addLayout(centralLayoutHead);
    centralLayout = new QHBoxLayout;
    centralLayout->setObjectName(QStringLiteral("centralLayout"));
    verticalLayout->addLayout(centralLayout);
}

// The type icons every media list shares, made once by the first list.
QPixmap *showmedialistIcons[12] = {};

// Builds the window in a fixed order: form, header view, shared icons, table with its model,
// filter widgets in the header's cells, entries of the type filter, and then the connections of
// the filters, so that filling and presetting them starts no search. The rows are loaded from
// showEvent. Of excludedItemIds_ just the pointer is kept, so the set has to live as long as the
// list uses it. textSearch has no effect in a picker mode.
ShowMediaList::ShowMediaList(bool textSearch, int mode_, int excludedAlbumId_, int fixedPageId_,
                             const QSet<int> *excludedItemIds_)
    : ui(new Ui_ShowMediaList), mode(mode_), excludedAlbumId(excludedAlbumId_), fixedPageId(fixedPageId_),
      excludedItemIds(excludedItemIds_)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // -1 marks a page row with nothing pending; probeText counts the others.
    for (int &pending : pageRows)
        pending = -1;
    columnLimits[0] = {3, 16, 16, INT_MAX};
    columnLimits[1] = {4, 16, 16, INT_MAX};
    columnLimits[2] = {5, 16, 16, INT_MAX};
    columnLimits[3] = {7, 100, 100, INT_MAX};
    columnLimits[4] = {9, 74, 74, INT_MAX};

    headerView = new ShowMediaListTVH(this, ui->rbTxt);
    headerView->setObjectName(QStringLiteral("mediaListHeader"));
    ui->centralLayoutHead->addWidget(headerView);

    tabletMode = prefs().flag(PrefTabletOpt);
    const int toolSize = prefs().tabletToolsSize;
    if (tabletMode) {
        for (QPushButton *button : {ui->pgLL, ui->pgL, ui->pgR, ui->pgRR})
            button->setMaximumSize(toolSize, toolSize / 2);
        // Has to be set before the icons below are scaled, as they take their height from it.
        iconHeight = 37;
    }
    // The destructor takes the window out again, so no pointer to a deleted list is left behind.
    OpenListPanels.append(this);
    typeEntries = mediaTypeEntries(mode);

    ui->cbIconsOnly->hide();
    // Queued, so the search starts from the event loop once the click has been handled, not inside
    // the click itself. The filter and button connections further down do the same.
    connect(ui->cbIconsOnly, &QCheckBox::clicked, this, &ShowMediaList::butApplyFilter_clicked, Qt::QueuedConnection);

    // The first slot stands for all twelve: once it is set, later lists take the icons as they
    // are, at the height the first list gave them. Being shared, they are not deleted with a list.
    if (!showmedialistIcons[0]) {
        showmedialistIcons[0] = new QPixmap(audioIconPixmap()->scaled(1, iconHeight, Qt::KeepAspectRatioByExpanding,
                                                                      Qt::SmoothTransformation));
        showmedialistIcons[1] = new QPixmap(videoIconPixmap()->scaled(1, iconHeight, Qt::KeepAspectRatioByExpanding,
                                                                      Qt::SmoothTransformation));
        // The order counts: file i becomes icon 2 + i, behind the audio and video icons in slots 0
        // and 1.
        const char *files[10] = {":/general/resources/images/jump.png",
                                 ":/general/resources/images/anim.png",
                                 ":/general/resources/images/weblink_gray.png",
                                 ":/graphicstoolbox/resources/images/line.png",
                                 ":/graphicstoolbox/resources/images/point.png",
                                 ":/graphicstoolbox/resources/images/rect.png",
                                 ":/graphicstoolbox/resources/images/poly.png",
                                 ":/graphicstoolbox/resources/images/ellipse.png",
                                 ":/games/game1/resources/images/game1/worm_head.png",
                                 ":/general/resources/images/game.png"};
        for (int i = 0; i < 10; ++i)
            showmedialistIcons[2 + i] = scaledIcon(QLatin1String(files[i]));
    }
    emptyPixmap = new QPixmap(1, 1);
    emptyPixmap->fill(Qt::transparent);

    tableView = new ShowMediaListTV;
    tableView->setObjectName(QStringLiteral("mediaListTable"));
    // The captions and filters sit in headerView, a separate table above this one, so the table's
    // own headers are hidden. The two have to be kept aligned by hand, in column widths and in
    // horizontal scrolling.
    tableView->horizontalHeader()->hide();
    tableView->verticalHeader()->hide();
    ui->centralLayout->addWidget(tableView);
    tableView->setSelectionMode(QAbstractItemView::NoSelection);
    listFont = tableView->font();
    applySansSerifFallback(listFont);
    fontStyle = fontToCss(listFont);
    model = new ShowMediaListModel(ui->rbTxt, listFont);
    tableView->setModel(model);
    // The header's first column is as wide as the table's frame, which moves the header's further
    // columns in by the same amount as the cells.
    headerView->setColumnWidth(0, tableView->frameWidth());

    markText = showmedialistTr("Označit");
    makePageRowWidgets();

    connect(tableView, &ShowMediaListTV::signalColumnExplicitlyResized, this,
            &ShowMediaList::slot_tableView_columnExplicitlyResized);
    connect(tableView, &QAbstractItemView::clicked, this, &ShowMediaList::slot_tableView_clicked);
    connect(tableView, &QAbstractItemView::doubleClicked, this, &ShowMediaList::slot_tableView_doubleClicked);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ShowMediaList::slot_vsbRangeChanged);
    // One way only: the header follows the table when it is scrolled sideways.
    connect(tableView->horizontalScrollBar(), &QScrollBar::valueChanged, headerView->horizontalScrollBar(),
            &QScrollBar::setValue);

    searchEdit = new QLineEdit;
    searchEdit->setObjectName(QStringLiteral("searchEdit"));
    typeFilter = new QComboBox;
    typeFilter->setObjectName(QStringLiteral("typeFilter"));
    typeFilter->setMaxVisibleItems(50);
    createdByFilter = new QComboBox;
    createdByFilter->setObjectName(QStringLiteral("createdByFilter"));
    createdByFilter->setStyleSheet(fontStyle);
    searchButton = new QPushButton(showmedialistTr("Hledat"));
    searchButton->setObjectName(QStringLiteral("butApplyFilter"));
    QFont bold = searchButton->font();
    bold.setWeight(75);
    searchButton->setFont(bold);
    nextButton = new QPushButton(showmedialistTr("Další >"));
    nextButton->setObjectName(QStringLiteral("butNext"));
    if (tabletMode) {
        const QString size = QStringLiteral("font-size: %1px").arg(toolSize / 2);
        searchButton->setStyleSheet(size);
        nextButton->setStyleSheet(size);
    }

    // The arguments are row, column, row span and column span, so the search field placed at
    // column 3 below stretches over columns 3 to 11. The other filters and buttons take odd
    // columns from 13 on, with the even ones between them as gaps.
    headerView->setSpan(0, 0, 2, 3);
    headerView->setSpan(2, 0, 1, 2);
    headerView->setSpan(0, 3, 1, 9);
    headerView->setIndexWidget(headerView->model()->index(0, 3), searchEdit);
    headerView->setIndexWidget(headerView->model()->index(0, 13), typeFilter);
    // With a fixed page there is nothing to choose: no chapter and page filter is made, which is
    // why showEvent tests chaptersFilter before it uses it, and table columns 7 and 8 are hidden.
    if (fixedPageId < 0) {
        chaptersFilter = new ShowListChaptersFilter(listFont);
        headerView->setIndexWidget(headerView->model()->index(0, 15), chaptersFilter->chaptersCombo);
        headerView->setIndexWidget(headerView->model()->index(0, 17), chaptersFilter->pageCombo);
        connect(chaptersFilter, &ShowListChaptersFilter::changedByUser, this, &ShowMediaList::butApplyFilter_clicked,
                Qt::QueuedConnection);
    } else {
        tableView->setColumnHidden(7, true);
        tableView->setColumnHidden(8, true);
    }
    headerView->setIndexWidget(headerView->model()->index(0, 19), createdByFilter);
    headerView->setIndexWidget(headerView->model()->index(0, 21), searchButton);

    // Mode set-up.
    const QString mainHeading = ui->label->text();
    // Mode 1 puts a replace button at column 23 and joins columns 24 to 26 behind it; the other
    // modes join 22 to 26. Both end at column 26, so the next button fits at 27 in either case.
    if (mode == 1) {
        setWindowTitle(showmedialistTr("Vyhledávání"));
        ui->label->setText(showmedialistTr("Vyhledávání"));
        replaceButton = new QPushButton(showmedialistTr("Nahradit"));
        replaceButton->setObjectName(QStringLiteral("butReplace"));
        replaceButton->setEnabled(false);
        headerView->setIndexWidget(headerView->model()->index(0, 23), replaceButton);
        headerView->setSpan(0, 24, 2, 3);
        connect(replaceButton, &QPushButton::clicked, this, &ShowMediaList::butReplace_clicked, Qt::QueuedConnection);
    } else {
        headerView->setSpan(0, 22, 2, 5);
    }
    headerView->setIndexWidget(headerView->model()->index(0, 27), nextButton);
    headerView->setSpan(0, 28, 2, 6);
    // An entry's data is a comma separated list of types, a semicolon and the heading for
    // updateHeading, as in "image;Obrázky"; no types before the semicolon means no restriction.
    // The heading may stay empty in mode 2, because updateHeading leaves modes 2 to 4 alone.
    switch (mode) {
    case 2:
        setWindowTitle(showmedialistTr("Výběr videa"));
        ui->label->setText(showmedialistHeading("Video"));
        typeFilter->addItem(mediaTypeName(QStringLiteral("video")), QStringLiteral("video,jump;"));
        typeFilter->addItem(mediaTypeName(QStringLiteral("jump")), QStringLiteral("jump;"));
        break;
    case 3:
        setWindowTitle(showmedialistTr("Výběr 3D modelu"));
        ui->label->setText(showmedialistHeading("3D model"));
        typeFilter->addItem(mediaTypeName(QStringLiteral("model3d")),
                            QStringLiteral("model3d;") + showmedialistHeading("3D modely"));
        break;
    case 4:
        setWindowTitle(showmedialistTr("Výběr obrázku"));
        ui->label->setText(showmedialistHeading("Obrázek"));
        typeFilter->addItem(mediaTypeName(QStringLiteral("image")),
                            QStringLiteral("image;") + showmedialistHeading("Obrázky"));
        break;
    case 5:
        setWindowTitle(showmedialistTr("Výběr obrázku nebo webstránky"));
        ui->label->setText(windowTitle());
        typeFilter->addItem(showmedialistTr("Vše"), QStringLiteral(";") + windowTitle());
        typeFilter->addItem(mediaTypeName(QStringLiteral("image")),
                            QStringLiteral("image;") + showmedialistHeading("Obrázky"));
        typeFilter->addItem(mediaTypeName(QStringLiteral("web")),
                            QStringLiteral("web;") + showmedialistHeading("Webstránky"));
        break;
    case 6:
        setWindowTitle(showmedialistTr("Výběr položky"));
        ui->label->setText(windowTitle());
        break;
    default:
        break;
    }
    if (mode < 2 || mode > 5) {
        // Modes 1 and 6 have put their own heading into the label by now and keep it for the
        // unrestricted entry. The others get the heading read before the mode was set up.
        const QString allHeading = mode == 0 || mode > 6 || mode < 0 ? mainHeading : ui->label->text();
        typeFilter->addItem(showmedialistTr("Vše"), QStringLiteral(";") + allHeading);
        struct BaseEntry {
            const char *types;
            const char *heading;
        };
        // The positions are used as numbers elsewhere. Behind the unrestricted entry at 0, images
        // come to index 1, which decides whether the icons-only box shows, and "text,note" to
        // index 7, which the text search preset and updateModeRadios test. New entries belong at
        // the end, or those numbers have to change too.
        static const BaseEntry base[] = {
            {"image", QT_TRANSLATE_NOOP("QObject", "Obrázky")},   {"model3d", QT_TRANSLATE_NOOP("QObject", "3D modely")},
            {"audio", QT_TRANSLATE_NOOP("QObject", "Audio")},     {"video,jump", QT_TRANSLATE_NOOP("QObject", "Video")},
            {"flash,jump", QT_TRANSLATE_NOOP("QObject", "Animace")}, {"link", QT_TRANSLATE_NOOP("QObject", "WWW")},
            {"text,note", QT_TRANSLATE_NOOP("QObject", "Texty")}, {"web", QT_TRANSLATE_NOOP("QObject", "Webstránky")},
            {"svg", QT_TRANSLATE_NOOP("QObject", "SVG")},
        };
        static const BaseEntry searchExtra[] = {
            {"script", QT_TRANSLATE_NOOP("QObject", "Skripty")}, {"jump", QT_TRANSLATE_NOOP("QObject", "Skoky")},
        };
        static const BaseEntry shapes[] = {
            {"line", QT_TRANSLATE_NOOP("QObject", "Čáry")},         {"point", QT_TRANSLATE_NOOP("QObject", "Body")},
            {"rect", QT_TRANSLATE_NOOP("QObject", "Obdélníky")},     {"poly", QT_TRANSLATE_NOOP("QObject", "Polygony")},
            {"polyline", QT_TRANSLATE_NOOP("QObject", "Lomené čáry")}, {"arc", QT_TRANSLATE_NOOP("QObject", "Oblouky")},
            {"ellipse", QT_TRANSLATE_NOOP("QObject", "Elipsy")},     {"game", QT_TRANSLATE_NOOP("QObject", "Hry")},
        };
        const auto add = [this](const BaseEntry &entry) {
            const QString types = QLatin1String(entry.types);
            // The first type gives the visible name and the whole list goes into the data:
            // "video,jump" is shown under the name of "video" and stored as "video,jump;" plus the
            // translated heading.
            typeFilter->addItem(mediaTypeName(types.section(QLatin1Char(','), 0, 0)),
                                types + QLatin1Char(';') + showmedialistHeading(entry.heading));
        };
        for (const BaseEntry &entry : base)
            add(entry);
        if (mode == 1 || mode == 6)
            for (const BaseEntry &entry : searchExtra)
                add(entry);
        if (mode == 1)
            for (const BaseEntry &entry : shapes)
                add(entry);
    }
    // In modes 2 to 4 even the first entry restricts the types, so the filter is painted as active
    // from the start. Its change slot is not connected yet and could not do it.
    typeFilter->setStyleSheet(mode >= 2 && mode <= 4 ? fontStyle + QStringLiteral("; background: yellow") : fontStyle);

    if (!pickerMode()) {
        if (textSearch) {
            // Index 7 is the "text,note" entry of the base table. Both settings are made before
            // the slots are connected, so they start no search of their own.
            typeFilter->setCurrentIndex(7);
            ui->rbTxt->setChecked(true);
        } else {
            ui->rbObj->setChecked(true);
        }
    }
    titleText = windowTitle();
    textSearchTitle = showmedialistTr("Vyhledávání v textu učebnice");

    connect(ui->rbTxt, &QRadioButton::toggled, this, &ShowMediaList::slot_rbTxt_toggled);
    connect(searchEdit, &QLineEdit::textChanged, this, &ShowMediaList::slot_enabButReplace, Qt::QueuedConnection);
    connect(typeFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowMediaList::slot_typeFilter_currentIndexChanged);
    connect(createdByFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ShowMediaList::slot_createdByFilter_currentIndexChanged);
    connect(searchButton, &QPushButton::clicked, this, &ShowMediaList::butApplyFilter_clicked, Qt::QueuedConnection);
    connect(nextButton, &QPushButton::clicked, this, &ShowMediaList::butNext_clicked, Qt::QueuedConnection);
    createdByFilter->installEventFilter(this);
    connect(ui->butMoreColumns, &QPushButton::clicked, this, &ShowMediaList::on_butMoreColumns_clicked);
    connect(ui->pgLL, &QPushButton::clicked, this, &ShowMediaList::on_pgLL_clicked);
    connect(ui->pgL, &QPushButton::clicked, this, &ShowMediaList::on_pgL_clicked);
    connect(ui->pgR, &QPushButton::clicked, this, &ShowMediaList::on_pgR_clicked);
    connect(ui->pgRR, &QPushButton::clicked, this, &ShowMediaList::on_pgRR_clicked);

    setInitialColumnWidths();
    if (tabletMode) {
        // Rows 0 and 2 get 0.7 of the tool size each and the header 1.4 in total: a tool size of
        // 50 gives 35, 35 and 70 pixels.
        headerView->setRowHeight(0, int(toolSize * 0.7));
        headerView->setRowHeight(2, int(toolSize * 0.7));
        headerView->setFixedHeight(int(toolSize * 1.4));
        ui->cbIconsOnly->setFixedHeight(toolSize / 2);
        ui->rbObj->setFixedHeight(toolSize / 2);
        ui->butMoreColumns->setFixedHeight(int(toolSize * 0.55));
        ui->butMoreColumns->setStyleSheet(QStringLiteral("font-size:%1px").arg(toolSize / 2));
    }
    updateHeading();
    resetPage();
}

ShowMediaList::~ShowMediaList()
{
    // The timer is stopped first, so no loading step can come while the rows are taken apart.
    if (loadTimerId)
        killTimer(loadTimerId);
    loadTimerId = 0;
    clearRows();
    qDeleteAll(textHits);
    textHits.clear();
    OpenListPanels.removeAll(this);
    delete audioPlayer;
    delete emptyPixmap;
    // The table is a child of the dialog and goes only in the base destructor, after the model. It
    // lets go of the model here, so it never holds a deleted one.
    tableView->setModel(nullptr);
    delete model;
    delete ui;
    // The filter's destructor asks its combos for their parent, so it has to run while they still
    // exist. They belong to the header view, which the base destructor deletes later. Deleting ui
    // above frees just the struct of pointers, not the widgets.
    delete chaptersFilter;
}

// A target of 1 by iconHeight that may be exceeded makes the height decide and the width follow: a
// picture of 64 by 32 at height 37 becomes 74 by 37. A picture that cannot be loaded gives an
// empty pixmap, not null, so callers can use the result without a test. The caller owns it.
QPixmap *ShowMediaList::scaledIcon(const QString &path) const
{
    const QPixmap source(path);
    if (source.isNull())
        return new QPixmap;
    return new QPixmap(source.scaled(1, iconHeight, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
}

QWidget *ShowMediaList::hiddenBox(int pageRow) const
{
    // A page has 20 rows, numbered 0 to 19; any other number gives null instead of reading outside
    // the array.
    return pageRow >= 0 && pageRow < 20 ? hiddenBoxes[pageRow] : nullptr;
}

bool ShowMediaList::textMode() const
{
    return ui->rbTxt->isChecked();
}

void ShowMediaList::updateHeading()
{
    // These modes keep the heading the constructor gave them, and the icons-only box stays hidden.
    if (mode >= 2 && mode <= 4)
        return;
    if (textMode())
        ui->label->setText(textSearchTitle);
    else
        ui->label->setText(typeFilter->currentData().toString().section(QLatin1Char(';'), 1));
    // Index 1 is the image entry, both in the full type list and in the short one of mode 5.
    ui->cbIconsOnly->setVisible(!textMode() && typeFilter->currentIndex() == 1);
    updateModeRadios();
}

void ShowMediaList::updateModeRadios()
{
    if (pickerMode()) {
        ui->rbObj->hide();
        ui->rbTxt->hide();
        return;
    }
    // In text mode the radio buttons stay visible whatever the other conditions say, because rbObj
    // is the way back to the objects.
    const bool visible = compactColumns || textMode() || typeFilter->currentIndex() == 7;
    ui->rbObj->setVisible(visible);
    ui->rbTxt->setVisible(visible);
}

// Applies a requested type once and clears the pending mark. Entries are compared by their visible
// name, since their data may hold several types: "video" finds the "video,jump" entry. An empty
// type selects entry 0; a type without a name or an entry leaves the choice as it was.
void ShowMediaList::presetTypeFilter(const QString &type)
{
    typePresetPending = false;
    if (type == QLatin1String("image") && presetIconsOnly)
        ui->cbIconsOnly->setChecked(true);
    int index = typeFilter->currentIndex();
    if (type.isEmpty()) {
        index = 0;
    } else {
        const QString name = mediaTypeName(type);
        for (int i = 0; i < typeFilter->count(); ++i) {
            if (!name.isEmpty() && typeFilter->itemText(i) == name) {
                index = i;
                break;
            }
        }
    }
    if (index != typeFilter->currentIndex()) {
        // The slot runs inside setCurrentIndex, so the flag is up just for that call and marks the
        // change as made by code. showEvent starts the loading itself afterwards.
        typeFilterSilent = true;
        typeFilter->setCurrentIndex(index);
        typeFilterSilent = false;
    }
}

void ShowMediaList::focusTable()
{
    tableView->setFocus(Qt::OtherFocusReason);
}

// Show, close, activation

void ShowMediaList::showEvent(QShowEvent *event)
{
    // A modal window takes the stay-on-top hint off every window and puts it
    // back, showing each window again: the list was never hidden, and keeps
    // its search text, filters and rows.
    if (onScreen) {
        // Nothing below may run in this case, as it would clear the search text and load the rows
        // again. hideEvent and this flag together tell a real new show from a repeated one.
        QDialog::showEvent(event);
        return;
    }
    onScreen = true;
    closeOtherListPanels(this);
    searchEdit->clear();
    if (chaptersFilter) {
        // The ids are read before the refill, which puts the chapter combo back to entry 0 and may
        // rebuild the page combo.
        const int chapter = chaptersFilter->currentChapterId();
        // The page filter survives when the current page was preset or the window was hidden
        // without being closed, as a Close event clears shown. It is dropped when the page is no
        // longer listed. After a close only the chapter is kept.
        if (presetCurrentPage || shown) {
            const int page = chaptersFilter->currentPageId();
            chaptersFilter->fillChapterCombo();
            if (chapter != -1)
                chaptersFilter->selectChapter(chapter);
            if (page == -1) {
                chaptersFilter->resetPageFilter();
            } else {
                chaptersFilter->refillPageCombo();
                if (!chaptersFilter->selectPage(page))
                    chaptersFilter->resetPageFilter();
            }
        } else {
            chaptersFilter->fillChapterCombo();
            if (chapter != -1)
                chaptersFilter->selectChapter(chapter);
            chaptersFilter->resetPageFilter();
        }
    }
    // resizeEvent fits no columns until this is set, so it comes before the base call and the
    // column set-up.
    loaded = true;
    shown = true;
    applyColumnVisibility();
    QDialog::showEvent(event);
    // Read before the preset is applied, so the branches below go by the mode the window had when
    // it was shown.
    const bool text = textMode();
    if (typePresetPending) {
        presetTypeFilter(presetType);
        if (!text) {
            reload(false, false, true);
        } else {
            // Checking rbObj unchecks rbTxt and so runs its toggled slot. The flag marks that as
            // done by code, and the one switch of mode is the explicit call after it. A preset
            // type thus brings the list back from text search to the objects.
            rbTxtSilent = true;
            ui->rbObj->setChecked(true);
            rbTxtSilent = false;
            switchMode(false, true);
        }
    } else if (text) {
        switchMode(true, true);
    } else {
        reload(false, false, true);
    }
    searchEdit->setFocus(Qt::OtherFocusReason);
}

void ShowMediaList::hideEvent(QHideEvent *event)
{
    onScreen = false;
    QDialog::hideEvent(event);
}

void ShowMediaList::closeEvent(QCloseEvent *event)
{
    // Undoes what the list left on the page: the marks of the text hits in text mode, otherwise
    // the highlight of an item, put back from its saved state. The -1 afterwards says that no item
    // is highlighted, so it is not restored twice.
    if (textMode()) {
        clearTextHitMarks();
    } else {
        model->currentRow = -1;
        restoreHighlightedItem(highlightedItem, highlightState);
        highlightedItem = -1;
    }
    QDialog::closeEvent(event);
}

bool ShowMediaList::event(QEvent *event)
{
    // handleEvent stands first in the condition, so the helper gets each event in text mode too;
    // only the request for the page is left out there.
    if (helpPage.handleEvent(event) && !textMode())
        requestHelpPage(mode == 1 ? QStringLiteral("pages/editmenu.html#search")
                                  : QStringLiteral("pages/mainpanel.html#medialist"));
    if (event->type() == QEvent::WindowActivate) {
        const QPoint position = pos();
        // The geometry saved on closing is restored at the first activation afterwards and then
        // cleared, so later activations leave a window the user has moved where it is.
        if (!savedGeometry.isEmpty()) {
            restoreGeometry(savedGeometry);
            savedGeometry.clear();
            const QScreen *screen = windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
            const int available = screen ? screen->availableGeometry().width() : 0;
            const int frame = frameGeometry().width();
            int x = pos().x();
            const int y = pos().y();
            // Moves the window left until its right edge fits: 1920 pixels available, a frame of
            // 1100 and x = 1000 give 820. A frame wider than the screen would give a negative x,
            // which becomes 0, so the left edge stays reachable.
            int newX = x + frame > available ? available - frame : x;
            if (newX < 0)
                newX = 0;
            if (y < 0 || newX != x)
                move(newX, y < 0 ? 0 : y);
        } else if (position.y() < 0) {
            // Without a saved geometry only a top edge above the screen is corrected, which would
            // put the title bar out of reach.
            move(position.x(), 0);
        }
    } else if (event->type() == QEvent::Close) {
        // Tells the next showEvent that this was a close and not a mere hide. The geometry is
        // taken before the base class handles the event, while the window is still in place.
        shown = false;
        savedGeometry = saveGeometry();
    }
    return QDialog::event(event);
}

void ShowMediaList::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The first resize, which comes as the window is first shown, makes its
    // frame as tall as the screen's free area, as the other lists do.
    if (firstResize) {
        // The flag goes down before the fit, because a resize caused by the fit comes back into
        // this handler.
        firstResize = false;
        fitListPanelToScreenHeight(this, tableView);
    }
    if (!loaded)
        return;
    // A new width fits all columns again, even those resized explicitly, so that mark is dropped
    // first. A change of height alone leaves explicitly resized columns as they are.
    if (event->size().width() != event->oldSize().width()) {
        tableView->explicitlyResized = false;
        fitColumns();
    } else if (!tableView->explicitlyResized) {
        fitColumns();
    }
}

QString ShowMediaList::probeText() const
{
    int pending = 0;
    for (const int row : pageRows)
        pending += row != -1 ? 1 : 0;
    int hits = 0;
    for (const SearchLetterCoordsData *hit : textHitRows)
        hits += hit->mark == 0 ? 1 : 0;
    QStringList types;
    for (int row = 0; row < 20; ++row)
        if (const ShowMediaListData *data = model->rowAtPageRow(row))
            types << data->type;
    // The fields are visible or not, number of rows in the order, pending page rows, hits with
    // mark 0 (0 outside text mode) and the types of the page's rows. A visible list of 45 items
    // with 3 pending could give "1,45,3,0,image/audio".
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(isVisible() ? 1 : 0)
        .arg(model->order.size())
        .arg(pending)
        .arg(textMode() ? hits : 0)
        .arg(types.join(QLatin1Char('/')));
}

void ShowMediaList::documentClosed()
{
    // Drops what belonged to the document. The hits are deleted through textHits, so textHitRows
    // is only cleared, and the model is handed the emptied list in place of its old one. The
    // remembered type, search text and snapshot are made void, so a search in the next document is
    // not compared with one from this document.
    clearRows();
    qDeleteAll(textHits);
    textHits.clear();
    textHitRows.clear();
    model->setTextHits(textHitRows);
    lastTypeIndex = -1;
    lastTextSearch.clear();
    textSnapshotValid = false;
    resetPage();
}

} // namespace zt
