#include "common/widgets/rememberedheader.h"

#include <QHeaderView>

namespace zt {

void rememberHeaderLayout(QHeaderView *header, QByteArray *state, const QList<int> &widths)
{
    if (!header || !state)
        return;
    if (!state->isEmpty()) {
        header->restoreState(*state);
    } else {
        for (int column = 0; column < widths.size(); ++column)
            header->resizeSection(column, widths.at(column));
        *state = header->saveState();
    }
    QObject::connect(header, &QHeaderView::sectionResized, header,
                     [header, state](int, int, int) { *state = header->saveState(); });
}

} // namespace zt
