#include "scene/freehandview.h"

namespace zt {

FreeHandView::~FreeHandView() = default;

} // namespace zt
