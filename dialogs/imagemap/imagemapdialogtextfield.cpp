#include "dialogs/imagemap/imagemapdialogtextfield.h"

#include "common/dialogs/modaldialogs.h"
#include "common/widgets/lineeditbg.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "dialogs/imagemap/imagemapdialogdata.h"
#include "dialogs/imagemap/imagemapdialogscene.h"
#include "dialogs/imagemap/imagemapdialogundolog.h"
#include "dialogs/imagemap/text2image.h"
#include "document/regions/answerimages.h"

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>

#include <cmath>

namespace zt {

namespace {

QString imagemaptextfieldTr(const char *text)
{
    return QCoreApplication::translate("ImageMapDialogTextField", text);
}

} // namespace

void setAnswerText(ImageMapDialogUndolog *undoLog, QStringList &values, const QString &text)
{
    if (undoLog)
        undoLog->clear();
    setAnswerText(values, text);
}

void replaceAnswerImages(ImageMapDialogUndolog *undoLog, QStringList &values, const QList<AnswerImage> &images)
{
    if (undoLog)
        undoLog->clear();
    writeAnswerImages(values, images);
}

ImageMapDialogTextField::ImageMapDialogTextField(ImageMapDialog *dialog, int left, int top, int width, int height,
                                                 QStringList *answers)
    : m_dialog(dialog), m_left(left), m_top(top), m_width(width), m_height(qMax(1, height)), m_answers(answers)
{
    QString text;
    const QList<AnswerImage> pictures = answers ? parseAnswerImages(*answers, &text) : QList<AnswerImage>();
    m_edit = new LineEditBG(text);
    setPlainBackground(pictures.isEmpty());
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setFlag(QGraphicsItem::ItemIsSelectable, false);
    setZValue(5);
    setWidget(m_edit);
    adaptToZoom();
    connect(m_edit, &QLineEdit::textChanged, this, &ImageMapDialogTextField::slot_lineEdit_textChanged);
}

void ImageMapDialogTextField::adaptToZoom()
{
    QGraphicsView *view = m_dialog ? m_dialog->graphicsView() : nullptr;
    const double m11 = view ? view->transform().m11() : 1.0;
    const int a = int(std::round(m_height * m11));
    const int b = a > 0 ? a : 1;
    m_edit->setMinimumHeight(b);
    m_edit->setMaximumHeight(b);
    QFont font = m_edit->font();
    font.setPixelSize(a > 0 ? qMax(4, int(std::floor(25.0 * a / 32)) - 4) : 4);
    m_edit->setFont(font);
    const double s = double(m_height) / b;
    const int e = qMax(1, int(std::round(m_width / s)));
    setGeometry(QRectF(m_left, m_top, e, b));
    // Scaled about the item's own origin, the field covers its box in the map.
    setTransform(QTransform::fromScale(s, s));
}

void ImageMapDialogTextField::setPlainBackground(bool plain)
{
    QPalette palette = m_edit->palette();
    const QBrush base(plain ? QColor(255, 255, 255) : QColor(200, 200, 200));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, base);
    m_edit->setPalette(palette);
}

bool ImageMapDialogTextField::checkSize()
{
    if (m_width > 0 && m_height > 0)
        return true;
    modalCritical(m_dialog, imagemaptextfieldTr("Nelze provést"), imagemaptextfieldTr("Políčko má nulový rozměr."));
    return false;
}

void ImageMapDialogTextField::slot_lineEdit_textChanged(const QString &text)
{
    if (!m_answers)
        return;
    setAnswerText(m_dialog ? m_dialog->data().undoLog : nullptr, *m_answers, text);
}

void ImageMapDialogTextField::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsProxyWidget::mousePressEvent(event);
    if (event->buttons() != Qt::RightButton)
        return;
    if (!m_menu) {
        m_menu = new QMenu();
        m_menu->addAction(imagemaptextfieldTr("MathML o obrázky"), this, &ImageMapDialogTextField::slot_math);
        connect(this, &QObject::destroyed, m_menu, &QObject::deleteLater);
    }
    m_menu->popup(event->screenPos());
}

void ImageMapDialogTextField::slot_math()
{
    if (!checkSize() || !m_answers)
        return;
    const QList<AnswerImage> answers = parseAnswerImages(*m_answers);
    int fallbackSize = 20;
    auto *editor = new Text2Image(m_dialog ? m_dialog->formulaFontPixelSize() : &fallbackSize, answers,
                                  2 * m_width, 2 * m_height, m_dialog);
    if (execDialogOnStack(editor) == QDialog::Accepted) {
        const QList<AnswerImage> result = editor->answerImages();
        delete editor;
        replaceAnswerImages(m_dialog ? m_dialog->data().undoLog : nullptr, *m_answers, result);
        setPlainBackground(result.isEmpty());
        return;
    }
    delete editor;
}

} // namespace zt
