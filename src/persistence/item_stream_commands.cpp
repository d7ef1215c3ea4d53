// The selection into an item stream, and an item stream into the diagram.
#include "control/diagrex.h"
#include "model/chart_object.h"
#include "model/events.h"
#include "persistence/item_stream.h"
#include "platform/scope.h"
#include "platform/stream.h"

namespace
{
// The type library declares a dispatch interface, but only a stream will do. A host that passes another object hears
// what the object answered when it was asked for a stream.
HRESULT QueryStream(IDispatch* argument, ComPtr<IStream>& stream)
{
    if (!argument)
        return E_INVALIDARG;
    const HRESULT result = argument->QueryInterface(IID_IStream, &stream);
    return SUCCEEDED(result) && !stream ? E_NOINTERFACE : result;
}
}  // namespace

STDMETHODIMP CDiagrex::SaveToStream(IDispatch* itemStream)
{
    ComPtr<IStream> stream;
    if (const HRESULT queried = QueryStream(itemStream, stream); FAILED(queried))
        return queried;
    return Command([&] {
        RefuseWhileLoading();
        WriteItemStream(*stream, *this, selection.Lists());
    });
}

STDMETHODIMP CDiagrex::LoadFromStream(IDispatch* itemStream)
{
    ComPtr<IStream> stream;
    if (const HRESULT queried = QueryStream(itemStream, stream); FAILED(queried))
        return queried;
    return Command([&] { PasteItemStream(*stream); });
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
    }
    crossings.InvalidateAll();
    items.NoteAllExtentsChanged();
    InvalidateAll();
    SetModified();
    Events().DocModified();
    undoHistory.RecordPaste(inserted.items, inserted.groups);
}
