// The selection into an item stream, and an item stream into the diagram.
#include "control/diagrex.h"
#include "model/chart_object.h"
#include "model/events.h"
#include "persistence/item_stream.h"
#include "platform/scope.h"
#include "platform/stream.h"

STDMETHODIMP CDiagrex::SaveToStream(IDispatch* itemStream)
{
    return Command([&] {
        const auto stream = Query<IStream>(itemStream);
        if (!stream)
            return E_INVALIDARG;
        RefuseWhileLoading();
        WriteItemStream(*stream, *this, selection.Lists());
        return S_OK;
    });
}

STDMETHODIMP CDiagrex::LoadFromStream(IDispatch* itemStream)
{
    return Command([&] {
        const auto stream = Query<IStream>(itemStream);
        if (!stream)
            return E_INVALIDARG;
        PasteItemStream(*stream);
        return S_OK;
    });
}

ComPtr<IStream> CDiagrex::StreamOfSelection()
{
    RefuseWhileLoading();
    auto stream = CreateMemoryStream({}, selection.GetItems().size() * kLikelyItemRecordSize);
    WriteItemStream(*stream, *this, selection.Lists());
    return stream;
}

void CDiagrex::PasteItemStream(IStream& stream, std::optional<Point> dropPoint)
{
    RefuseWhileLoading();
    mouse.CancelDrag();
    const InsertedItems inserted = [&] {
        const ScopedValue running(loadRunning, true);
        return ReadItemStream(stream, *this, dropPoint);
    }();

    if (dropPoint || settings.SelectAfterPaste)
    {
        ClearSelection();
        const size_t limit = dropPoint && !settings.AllowMultiSel ? 1 : inserted.items.size();
        for (size_t index = 0; index < std::min(limit, inserted.items.size()); ++index)
            if (const ItemRef& item = inserted.items[index])
                selection.SelectItemSilently(*item);
        selection.Announce();
    }
    crossings.InvalidateAll();
    items.NoteAllExtentsChanged();
    InvalidateAll();
    SetModified();
    Events().DocModified();
    undoHistory.RecordPaste(inserted.items, inserted.groups);
}
