#pragma once
// The page scripts of the rich-text editor (see pagescripts.cpp).

namespace zt::htmleditscripts {

extern const char *const nbspRule;
extern const char *const renameUserSelect;
extern const char *const restoreUserSelect;
extern const char *const pixelSizesA;
extern const char *const pixelSizesB;
extern const char *const wrapTopLevel;
extern const char *const wavyUnderlines;
extern const char *const nbspAtCaret;
extern const char *const wrapFamily;
extern const char *const fontToSpan;
extern const char *const linkAtSelection;
extern const char *const paragraphStyle;
extern const char *const reduceSample;
extern const char *const previewStart;
extern const char *const paragraphClass;
extern const char *const guardBegin;
extern const char *const guardBackspace;
extern const char *const guardDelete;
extern const char *const guardOther;
extern const char *const guardEnd;
extern const char *const insertLine;
extern const char *const dropMarker;

} // namespace zt::htmleditscripts
