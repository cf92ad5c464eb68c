// "Matematický výraz...": a MathML formula written in the code editor becomes
// a "mathml" row of its natural size at the centre of the view.

#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/codeedit/codeedit.h"
#include "document/scrivofile.h"
#include "scene/items/media/mathmlitem.h"

#include <algorithm>
#include <memory>

namespace zt {

// Every way out before the last line returns null and stores no row: no open document, a cancelled
// editor, or a failed storeNewItemRow(). The document is checked first, so neither the notice nor
// the editor appears without one, and the same pointer later supplies the page size. On success
// the result is whatever addNewRowItem() builds, which is null when the window has no page scene,
// although the row is stored by then.
QGraphicsItem *InsertCommands::insertMathMLItem()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return nullptr;
    modalWarning(dialogParentWindow(), tr("Zastaralá metoda"),
                 tr("Tento způsob použití MathML je zastaralý.\nDoporučujeme použít editor MathML,\n"
                    "který je součástí editoru textu."));
    // The definite integral as the limit of its sums.
    const QString sample = QStringLiteral(
        "<math><mrow><msubsup><mo>&#x222B;</mo><msub><mi>x</mi><mn>0</mn></msub><msub><mi>x</mi><mn>1</mn>"
        "</msub></msubsup><mi>f</mi><mo>(</mo><mi>x</mi><mo>)</mo><mi>d</mi><mi>x</mi><mo>=</mo><munder>"
        "<mo>lim</mo><mrow><mi>n</mi><mo>&#x2192;</mo><mi>&#x221E;</mi></mrow></munder><munderover><mo>"
        "&#x2211;</mo><mrow><mi>i</mi><mo>=</mo><mn>1</mn></mrow><mi>n</mi></munderover><mi>f</mi><mo>(</mo>"
        "<msub><mi>c</mi><mi>i</mi></msub><mo>)</mo><mi>&#x394;</mi><msub><mi>x</mi><mi>i</mi></msub></mrow>"
        "</math>");
    std::unique_ptr<CodeEdit> editor(
        new CodeEdit(dialogParentWindow(), sample, CodeEditSource, -1, false, CodeEditMathML, false));
    if (execModalDialog(editor.get()) != QDialog::Accepted)
        return nullptr;
    const QString text = editor->editedText();
    const QSize natural = mathMLSizeHint(text);
    // Each side is capped on its own, so proportions can change: a 1200 x 90 formula on a 1000 x
    // 700 page becomes 1000 x 90.
    const int width = std::min(natural.width(), document->actPageWidth());
    const int height = std::min(natural.height(), document->actPageHeight());
    const QPointF centre = m_window.viewCenterInScene();
    // The halving is integer division and the cast drops the fraction: width 101 around x = 400.5
    // gives 400.5 - 50 = 350.5, stored as 350.
    const int left = int(centre.x() - width / 2);
    const int top = int(centre.y() - height / 2);
    FileItem row = FileItem::newRow(QStringLiteral("mathml"), QRect(left, top, width, height), text);
    if (!storeNewItemRow(row))
        return nullptr;
    return addNewRowItem(row);
}

} // namespace zt
