// The pictures that a copy offers to the clipboard without drawing them. Drawing the whole document as a bitmap and a
// metafile takes far longer than the copy itself, and most pastes never ask for either. A program that does ask gets
// the export area as it was at the moment of the copy: a private control, loaded from the document as it was then,
// draws it. So later changes never show, and the pictures outlive the control that copied.
#pragma once

#include "diagrex_idl.h"
#include "editing/export_pictures.h"
#include "geometry/geometry.h"
#include "graphics/render_options.h"
#include "model/settings.h"
#include "platform/window.h"

#include <memory>
#include <vector>

// What the export pictures of a moment depend on. The selection shows in them, and the binary document keeps only its
// active item.
struct ExportSnapshot
{
    std::vector<BYTE> document;  // not yet sealed
    std::vector<long> selected;  // z-indexes, in the order of selection
    long active = -1;
    EGraphicsEngine engine = geClassic;
    bool antiAliasing = false;
    Rect area;
    long scale = 100;
    RenderOptions rendering;
    Flags renderFlags{};  // not kept in the document
};

// Owns a hidden window that is the clipboard's owner while pictures are pending, and draws them when asked. Whatever is
// still pending when it goes is drawn and placed first, so the clipboard never offers a picture that nobody can draw.
class DelayedPictures
{
public:
    // `itemFormat` is the control's own, which is put back when the clipboard must drop a picture that failed.
    // `showSnapshot` makes the private control that draws the pictures.
    DelayedPictures(CLIPFORMAT itemFormat, SnapshotFactory showSnapshot);
    DelayedPictures(const DelayedPictures&) = delete;
    DelayedPictures& operator=(const DelayedPictures&) = delete;
    ~DelayedPictures();

    // The window to open the clipboard for; made on first use.
    HWND Owner();

    // With the clipboard open for Owner() and emptied: offers CF_BITMAP, CF_ENHMETAFILE or both.
    void Offer(ExportSnapshot snapshot, std::vector<UINT> formats);

private:
    MessageResult OnMessage(const Message& message);
    void RenderFormat(UINT format);
    void RenderAllFormats();
    void OfferOnlyTheItems() const;

    CLIPFORMAT itemFormat;
    SnapshotFactory showSnapshot;
    std::shared_ptr<const ExportSnapshot> pending;
    std::vector<UINT> pendingFormats;
    Window window;
};
