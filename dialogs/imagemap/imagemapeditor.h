#pragma once
// Opens the image map editor in the form the request asks for, runs it modally
// the program's usual way and deletes it; true when the map was saved.

namespace zt {

struct ImageMapEditRequest;
class ImageMapDialog;

bool runImageMapEditor(ImageMapEditRequest &request);
// The editor of the request, not yet shown (the caller owns it).
ImageMapDialog *createImageMapEditor(ImageMapEditRequest &request);

} // namespace zt
