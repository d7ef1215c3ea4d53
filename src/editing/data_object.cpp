/*
 * Offers one piece of data in one format to OLE, and lets automation hosts read any data object.
 * In CDataObject, QueryGetData is the gate that GetData passes first, and the medium follows from
 * whether there is a stream. DataObjWrapper stores no contents: files, text and pictures are
 * fetched from the wrapped object again at each call, while the flag for chart data stays as the
 * constructor got it.
 */
#include "editing/data_object.h"

#include "graphics/data_objects.h"
#include "platform/bstr.h"
#include "platform/enumerator.h"
#include "platform/handles.h"
#include "platform/stream.h"
#include "platform/variant.h"

#include <shellapi.h>

STDMETHODIMP CDataObject::GetData(FORMATETC* wanted, STGMEDIUM* medium)
{
    if (!wanted || !medium)
        return E_POINTER;
    *medium = {};
    if (QueryGetData(wanted) != S_OK)
        return DV_E_FORMATETC;
    return Guard([&] {
        if (stream)
        {
            // Consumers all get the same stream with its one position, so it is wound back for
            // each; otherwise a second reader would begin where the first stopped.
            SeekStream(*stream, 0);
            // Detaching a copy gives the caller a reference of its own, and this object keeps its
            // stream for the next request.
            medium->pstm = ComPtr(stream).Detach();
        }
        else
            medium->hGlobal = CopyToGlobalMemory(block).Detach();
        // Set last: if the copy fails, the medium still says that it holds nothing, and the caller
        // has nothing to release.
        medium->tymed = Medium();
    });
}

STDMETHODIMP CDataObject::QueryGetData(FORMATETC* wanted)
{
    if (!wanted)
        return E_POINTER;
    if (wanted->cfFormat != format)
        return DV_E_FORMATETC;
    // `tymed` is a set of bits, so a caller may offer several media: TYMED_HGLOBAL | TYMED_ISTREAM
    // is 5, and 5 & 4 accepts a stream. Aspect and index are not looked at.
    return wanted->tymed & Medium() ? S_OK : DV_E_TYMED;
}

STDMETHODIMP CDataObject::EnumFormatEtc(DWORD, IEnumFORMATETC** formats)
{
    // Data in a stream cannot be listed. A consumer has to know the format and ask for it by
    // QueryGetData.
    if (stream)
        return E_NOTIMPL;
    return Guard([&] {
        const FORMATETC only{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        return ReturnEnumerator(formats, std::vector{only}, [](const FORMATETC& entry) { return entry; });
    });
}

STDMETHODIMP CDataObject::DAdvise(FORMATETC* wanted, DWORD flags, IAdviseSink* sink, DWORD* cookie)
{
    // The holder is made at the first request, so before that DUnadvise and EnumDAdvise have no
    // connection to find.
    if (!adviseHolder)
        if (const HRESULT result = CreateDataAdviseHolder(&adviseHolder); FAILED(result))
            return result;
    return adviseHolder->Advise(this, wanted, flags, sink, cookie);
}

STDMETHODIMP CDataObject::DUnadvise(DWORD cookie)
{
    return adviseHolder ? adviseHolder->Unadvise(cookie) : OLE_E_NOCONNECTION;
}

STDMETHODIMP CDataObject::EnumDAdvise(IEnumSTATDATA** sinks)
{
    if (!sinks)
        return E_POINTER;
    *sinks = nullptr;
    return adviseHolder ? adviseHolder->EnumAdvise(sinks) : E_FAIL;
}

STDMETHODIMP DataObjWrapper::get_FileCount(short* count)
{
    return Guard([&] { return Return(count, static_cast<short>(std::min<size_t>(Files().size(), SHRT_MAX))); });
}

STDMETHODIMP DataObjWrapper::get_Files(short index, BSTR* path)
{
    if (!path)
        return E_POINTER;
    *path = nullptr;
    return Guard([&] {
        const std::vector<std::wstring> files = Files();
        // A negative index turns into a huge unsigned number and fails the same test as one past
        // the end. Both answer S_OK with a null string.
        return static_cast<size_t>(index) < files.size() ? Return(path, files[index]) : S_OK;
    });
}

std::vector<std::wstring> DataObjWrapper::Files() const
{
    FORMATETC wanted{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    StorageMedium medium;
    if (FAILED(data->GetData(&wanted, &medium)) || medium.tymed != TYMED_HGLOBAL)
        return {};

    const auto drop = static_cast<HDROP>(medium.hGlobal);
    // With UINT_MAX as the index, the call returns the number of files.
    std::vector<std::wstring> files(DragQueryFileW(drop, UINT_MAX, nullptr, 0));
    for (UINT index = 0; index < files.size(); ++index)
    {
        const UINT length = DragQueryFileW(drop, index, nullptr, 0);
        files[index].resize(length);
        // `length` leaves out the closing null but the buffer size must count it. The extra null
        // lands on the string's own terminator.
        DragQueryFileW(drop, index, files[index].data(), length + 1);
    }
    return files;
}

STDMETHODIMP DataObjWrapper::GetData(short format, VARIANT* value)
{
    return Guard([&] {
        switch (format)
        {
        case CF_TEXT:
        case CF_OEMTEXT:
        case CF_UNICODETEXT:
        case CF_DSPTEXT: return Return(value, Variant(TextFromDataObject(data.Get())));
        case CF_BITMAP:
        case CF_DIB:
        case CF_DSPBITMAP: return Return(value, Variant(PictureFromDataObject(data.Get()).Get()));
        // Any other format gives an empty variant and success, so a host learns of files through
        // get_Files instead.
        default: return Return(value, Variant());
        }
    });
}

STDMETHODIMP DataObjWrapper::GetFormat(short format, VARIANT_BOOL* offered)
{
    // Registered formats begin at 0xC000 and reach a short as negative numbers. The cast brings
    // them back: -16384 becomes 0xC000.
    return Return(offered, OffersFormat(*data, static_cast<CLIPFORMAT>(format)));
}

STDMETHODIMP DataObjWrapper::get_HoldsChartData(VARIANT_BOOL* holds) { return Return(holds, holdsChartData); }

bool OffersFormat(IDataObject& data, CLIPFORMAT format)
{
    FORMATETC wanted{format, nullptr, DVASPECT_CONTENT, -1, ~DWORD{0}};
    return data.QueryGetData(&wanted) == S_OK;
}
