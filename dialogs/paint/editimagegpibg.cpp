/*
 * Holds a pixmap of the given size, which is neither filled nor shown until paintBoard runs.
 */
#include "dialogs/paint/editimagegpibg.h"

#include "common/pictures/checkerboard.h"

namespace zt {

EditImageGPIBG::EditImageGPIBG(int width, int height) : board(width, height) {}

EditImageGPIBG::~EditImageGPIBG() = default;

void EditImageGPIBG::paintBoard()
{
    paintCheckerboard(board);
    setPixmap(board);
}

} // namespace zt
