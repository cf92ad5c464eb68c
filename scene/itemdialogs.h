#pragma once
// The property dialogs of page items, which live in a layer above the scene:
// the dialogs install their implementation at start-up (the main window asks
// them to) and tests install a recorder. Without one the items' "Vlastnosti..."
// entries are disabled and the calls below do nothing.
//
// Each routine runs the dialog on the row (a fresh copy of the stored row) and,
// once it is accepted, writes the columns that changed and applies them to the
// live item, which may be null where the caller has only the row (content
// lists, the preview dock).

#include "document/records/fileitem.h"

namespace zt {

class AlbumItem;
class AnimGifItem;
class AudioItem;
class FlashItem;
class GraphicsFileItem;
class SVGItem;
class TextFieldItem;
class TextItem;
class VideoItem;
class VideoItem2QtAV;
class NoteItem;
class JumpItem;
class ScriptItem;
class LinkItem;
class ExtAppItem;
class ZTItem;
class WebItem;
class CodeQRItem;
class MathMLItem;
class Model3DItem;
class SvgTextItem;
class OCRItem;
class SingleChoiceImageItem;

class ItemDialogs {
public:
    virtual ~ItemDialogs();
    virtual void editTextProperties(const FileItem &row, TextItem *item) = 0;
    virtual void editTextFieldProperties(TextFieldItem *item) = 0;
    virtual void editImageItemProp(const FileItem &row, GraphicsFileItem *item) = 0;
    virtual void editAnimGifProp(const FileItem &row, AnimGifItem *item) = 0;
    virtual void editSvgProp(const FileItem &row, SVGItem *item) = 0;
    virtual void editFlashItemProp(FileItem &row, FlashItem *item) = 0;
    virtual void editAudioItemProp(FileItem &row, AudioItem *item) = 0;
    virtual void editVideoItemProp(FileItem &row, VideoItem *item) = 0;
    // The in-page video ("video2" rows).
    virtual void editVideoProperties(FileItem &row, VideoItem2QtAV *item) = 0;
    virtual void editAlbumProperties(AlbumItem *item) = 0;
    // The icons of notes, jumps, scripts, links, external files and linked
    // documents.
    virtual void editNoteProperties(const FileItem &row, NoteItem *item) = 0;
    virtual void editJumpProperties(const FileItem &row, JumpItem *item) = 0;
    virtual void editScriptProperties(const FileItem &row, ScriptItem *item) = 0;
    virtual void editLinkProperties(const FileItem &row, LinkItem *item) = 0;
    virtual void editExtAppProperties(const FileItem &row, ExtAppItem *item) = 0;
    virtual void editZTItemProperties(const FileItem &row, ZTItem *item) = 0;
    // Web items, glyph-text items (svgItem, item then null) and web rows
    // without an item (both null).
    virtual void editWebItemProps(const FileItem &row, WebItem *item, SvgTextItem *svgItem) = 0;
    // QR codes, formulas and 3D models (item null: the row only). The
    // defaults do nothing.
    virtual void editCodeQRItemProp(const FileItem &row, CodeQRItem *item);
    virtual void editMathMLItemProp(const FileItem &row, MathMLItem *item);
    virtual void editModel3DItemProp(const FileItem &row, Model3DItem *item);
    // The code editor on a formula's MathML; true when it was accepted or saved
    // (src then holds the new text, which a save has already written).
    virtual bool editFormulaSource(int itemId, bool home, QString &src, GraphicsFileItem *item);
    // The handwriting pad (frame, colours, linked item) and the picture
    // question (its single-choice section; item null: the row only). The
    // defaults do nothing.
    virtual void editOcrItemProp(OCRItem *item);
    virtual void editSingleChoiceImageProp(const FileItem &row, SingleChoiceImageItem *item);
};

void setItemDialogs(ItemDialogs *dialogs);
ItemDialogs *itemDialogs();
// Whether "Vlastnosti..." of the items above can open anything.
bool hasItemDialogs();

// The property editing of image and time-line rows (an animated picture runs
// its own); item may be null.
void editImageItemProp(const FileItem &row, GraphicsFileItem *item);
// The first stored item with that id on the window's page (or none), with the
// stored row.
void editImageItemPropById(int itemId);
void editAnimGifProp(const FileItem &row, AnimGifItem *item);
void editSvgProp(const FileItem &row, SVGItem *item);
void editFlashItemProp(FileItem &row, FlashItem *item);
void editAudioItemProp(FileItem &row, AudioItem *item);
void editVideoItemProp(FileItem &row, VideoItem *item);
void editVideoItemPropById(int itemId);
void editVideo2Properties(FileItem &row, VideoItem2QtAV *item);
void editVideo2PropertiesById(int itemId);

// The property dialogs of lines, arcs, curves and points, installed by the
// dialogs as the ones above are. Each runs its dialog on the row (the item,
// when given, runs it as its own dialog) and, once accepted, puts the new
// values into the row and answers true; the item writes and applies the row
// itself. Without them "Vlastnosti..." of these items is disabled and the
// calls answer false.
class GraphicsFileItem;

class ShapeDialogs {
public:
    virtual ~ShapeDialogs();
    virtual bool editLineRow(FileItem &row, GraphicsFileItem *item) = 0;
    // The arc's radius and angles go in and out exactly (its region text keeps
    // six digits).
    virtual bool editArcRow(FileItem &row, double &radius, double &start, double &span,
                            GraphicsFileItem *item) = 0;
    virtual bool editPathRow(FileItem &row, GraphicsFileItem *item) = 0;
    virtual bool editPointRow(FileItem &row, GraphicsFileItem *item) = 0;
};

void setShapeDialogs(ShapeDialogs *dialogs);
bool hasShapeDialogs();
bool editLineRow(FileItem &row, GraphicsFileItem *item);
bool editArcRow(FileItem &row, double &radius, double &start, double &span, GraphicsFileItem *item);
bool editPathRow(FileItem &row, GraphicsFileItem *item);
bool editPointRow(FileItem &row, GraphicsFileItem *item);

} // namespace zt
