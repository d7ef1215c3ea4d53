// What another program drags: any formats, the control's own in a stream and the others in global memory.
#pragma once

#include "platform/enumerator.h"
#include "platform/handles.h"
#include "platform/stream.h"
#include "support/diagram.h"

// Plays the source's side of a drag without OLE's loop. The Offer methods store bytes per format,
// DropOn calls the target's interface directly, and the target reads the bytes back through
// GetData.
class DraggedData : public ComObject<IDataObject>
{
public:
    STDMETHODIMP GetData(FORMATETC* wanted, STGMEDIUM* medium) override
    {
        // This check must come first, because operator[] below would add an empty entry for an
        // unknown format.
        if (QueryGetData(wanted) != S_OK)
            return DV_E_FORMATETC;
        *medium = {wanted->tymed & TYMED_HGLOBAL ? TYMED_HGLOBAL : TYMED_ISTREAM};
        // Global memory wins when the caller accepts both media. Detach passes ownership of the
        // copy to the caller, who frees it with the medium.
        if (medium->tymed == TYMED_HGLOBAL)
            medium->hGlobal = CopyToGlobalMemory(formats[wanted->cfFormat]).Detach();
        else
            medium->pstm = CreateMemoryStream(formats[wanted->cfFormat]).Detach();
        return S_OK;
    }
    STDMETHODIMP QueryGetData(FORMATETC* wanted) override
    {
        return formats.contains(wanted->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC** out) override
    {
        std::vector<FORMATETC> offered;
        for (const auto& entry : formats)
            offered.push_back({entry.first, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL});
        return ReturnEnumerator(out, offered, [](const FORMATETC& format) { return format; });
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP DUnadvise(DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

    template <class T>
    void Offer(CLIPFORMAT format, const T& value)
    {
        // Copies the object's own bytes, so the value must be flat. A string literal binds as an
        // array and brings its terminator: L"dropped" gives 16 bytes. A pointer would store just
        // the address.
        const auto* bytes = reinterpret_cast<const BYTE*>(&value);
        formats[format].assign(bytes, bytes + sizeof value);
    }

    void OfferText() { Offer(CF_UNICODETEXT, L"dropped"); }

    void OfferPicture()
    {
        const struct
        {
            BITMAPINFOHEADER header{sizeof header, 1, 1, 1, 24};
            // One pixel in the order blue, green, red, plus one byte that pads the row to four.
            BYTE pixel[4]{0, 0, 255};
        } red;
        Offer(CF_DIB, red);
    }

    void OfferSelectionOf(HostedDiagram& source)
    {
        const auto stream = CreateMemoryStream();
        ThrowIfFailed(source.diagram->SaveToStream(reinterpret_cast<IDispatch*>(stream.Get())));
        // Registering a name again returns the same number, so a second selection replaces the
        // first.
        formats[RegisterClipboardFormatW(L"CBF_DIAGREXA")] = StreamContents(*stream);
    }

    // The effects that entering, moving and dropping answer.
    std::array<DWORD, 3> DropOn(HostedDiagram& host, Point point)
    {
        const auto target = Query<IDropTarget>(host.diagram);
        const POINTL screen{host.ToScreen(point).x, host.ToScreen(point).y};
        std::array<DWORD, 3> effects;
        // Each call gets its own value with the permitted effects, so one answer does not limit
        // the next. A target that leaves it untouched shows up as 3.
        effects.fill(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        ThrowIfFailed(target->DragEnter(this, MK_LBUTTON, screen, &effects[0]));
        ThrowIfFailed(target->DragOver(MK_LBUTTON, screen, &effects[1]));
        // Called even when the move was refused, whereas OLE would send DragLeave. A refusal
        // therefore has to hold in Drop itself. The key state is 0 because the button is up by
        // then.
        ThrowIfFailed(target->Drop(this, 0, screen, &effects[2]));
        return effects;
    }

    std::map<CLIPFORMAT, std::vector<BYTE>> formats;
};
