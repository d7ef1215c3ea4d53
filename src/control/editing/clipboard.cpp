// Copy, cut and paste.
#include "platform/clipboard.h"
#include "control/diagrex.h"
#include "model/chart_object.h"
#include "model/deletion_batch.h"
#include "model/events.h"
#include "platform/stream.h"

namespace
{
// Straight from the stream into the block, without a copy between: a large selection makes megabytes.
GlobalMemory BlockOf(IStream& stream)
{
    // Rewinding first makes the count of bytes left cover the whole stream.
    SeekStream(stream, 0);
    const uint64_t size = StreamBytesLeft(stream);
    // Matters where size_t has 32 bits: the size would be cut down on its way into GlobalAlloc and
    // the block would be too small.
    if (size > SIZE_MAX)
        throw ComError(E_FAIL);
    GlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
    if (!memory)
        throw std::bad_alloc();
    ReadBytes(stream, std::span(LockedMemory(memory).As<BYTE>(), size));
    return memory;
}
}  // namespace

// Nothing that can raise an event runs while the clipboard is open. Pictures that a private control can draw alike are
// only offered, and drawn when a program asks for them.
STDMETHODIMP CDiagrex::CopyToClipboard()
{
    return Command([&] {
        if (!clipboardFormat)
            return E_FAIL;
        std::vector<UINT> pictureFormats;
        if (settings.ClipboardFlags[fCopyAsBitmap])
            pictureFormats.push_back(CF_BITMAP);
        if (settings.ClipboardFlags[fCopyAsEnhancedMetafile])
            pictureFormats.push_back(CF_ENHMETAFILE);
        // Without a snapshot, the pictures asked for are rendered right here, before the clipboard
        // is opened.
        auto snapshot = pictureFormats.empty() ? std::nullopt : TakeExportSnapshot();
        auto bitmap = !snapshot && settings.ClipboardFlags[fCopyAsBitmap] ? RenderExportBitmap() : GdiObject<HBITMAP>();
        auto metafile =
            !snapshot && settings.ClipboardFlags[fCopyAsEnhancedMetafile] ? RenderExportMetafile() : EnhMetafile();
        auto block = BlockOf(*StreamOfSelection());

        // Windows asks the clipboard's owner to render formats that were only offered, so with a
        // snapshot the window of delayedPictures has to open it.
        const Clipboard clipboard(snapshot ? delayedPictures.Owner() : GetContainerWindow());
        // Must precede the offers: it discards the old contents and makes the opening window the
        // owner.
        EmptyClipboard();
        if (snapshot)
            delayedPictures.Offer(std::move(*snapshot), std::move(pictureFormats));
        GiveToClipboard(CF_BITMAP, std::move(bitmap));
        GiveToClipboard(CF_ENHMETAFILE, std::move(metafile));
        // Only the control's own format decides the result, since paste needs that one.
        return GiveToClipboard(clipboardFormat, std::move(block)) ? S_OK : E_FAIL;
    });
}

STDMETHODIMP CDiagrex::CutToClipboard()
{
    return Command([&] {
        mouse.CancelDrag();
        // Leaving here keeps the selection in the document when it could not be copied.
        if (FAILED(CopyToClipboard()))
            return E_FAIL;

        const std::vector<CChartObject*> victims = RequestDeleteSelection();
        // One record covers all victims and is begun while they still exist, which is why
        // DeleteItem is told to record nothing itself.
        UndoRecord record = undoHistory.BeginDelete(victims);
        {
            const DeletionBatch batch(*this);
            // Deleting one victim can take others along; their references then test false and are
            // skipped.
            for (const ItemRef& victim : Snapshot(victims))
                if (victim)
                    DeleteItem(*victim, DeleteUndo::None);
        }
        Events().DocModified();
        record.Commit();
        InvalidateAll();
        SetModified();
        return S_OK;
    });
}

// Asks the host about each unlocked item, from the lowest ZIndex up, and returns those that may
// go. The pointers are raw, so use them before anything else can delete items.
std::vector<CChartObject*> CDiagrex::RequestDeleteSelection()
{
    std::vector<CChartObject*> selected = selection.GetItems();
    std::ranges::sort(selected, {}, &CChartObject::ZIndex);

    std::vector<ItemRef> allowed;
    for (const ItemRef& item : Snapshot(selected))
        if (item && !item->Locked && Events().FireRequestDelete(*item))
            allowed.push_back(item);

    // A second pass, because a sink can delete an item allowed earlier: if A is allowed and the
    // handler for B deletes A, only B may be returned.
    std::vector<CChartObject*> victims;
    for (const ItemRef& item : allowed)
        if (item && !item->IsBeingDeleted())
            victims.push_back(item.Get());
    return victims;
}

STDMETHODIMP CDiagrex::PasteFromClipboard()
{
    return Command([&] {
        if (!clipboardFormat)
            return E_FAIL;
        if (!IsClipboardFormatAvailable(clipboardFormat))
            return S_FALSE;
        // The Clipboard object is a temporary that ends with this statement, so the clipboard is
        // no longer held while the items are pasted.
        const auto stream = Clipboard(GetContainerWindow()).Copy(clipboardFormat);
        PasteItemStream(*stream);
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::CanPasteFromClipboard(VARIANT_BOOL* result)
{
    return Return(result, IsClipboardFormatAvailable(clipboardFormat) != FALSE);
}
