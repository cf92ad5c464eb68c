#pragma once
// The page copier of the page templates: a template page copied onto the open
// document's current page, and the current page saved into the user's template
// document, with items, groups, albums, image maps and media.

namespace zt {

// Makes it the copier of the page templates.
void installTemplatePageCopier();

} // namespace zt
