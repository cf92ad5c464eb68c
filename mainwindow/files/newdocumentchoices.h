#pragma once

// What the new-document dialog leaves besides the documents record: the four
// document preferences it offers, and the picture-map font size of the
// document open before (the preference is written only when either differs
// from the default).

namespace zt {

struct NewDocumentChoices {
    bool basicTools = false;
    bool hidePanels = false;
    bool fullScreen = false;
    int imageMapFontPixelSize = 30;
    int previousImageMapFontPixelSize = 30;
};

} // namespace zt
