// The data that the control hands to OLE drag and drop, and the face that data has for hosts without IDataObject.
#pragma once

#include "diagrex_idl.h"
#include "platform/dispatch.h"

#include <span>
#include <string>
#include <vector>

// One format, in a stream or in a block of global memory.
class CDataObject final : public ComObject<IDataObject>
{
public:
    // The stream must not be null: Medium() would then answer TYMED_HGLOBAL, and GetData would
    // hand out an empty block.
    CDataObject(CLIPFORMAT format, ComPtr<IStream> stream) : format(format), stream(std::move(stream)) {}
    // Copies the bytes, so the caller's memory may go as soon as the constructor returns.
    CDataObject(CLIPFORMAT format, std::span<const BYTE> block) : format(format), block(block.begin(), block.end()) {}

    STDMETHODIMP GetData(FORMATETC* wanted, STGMEDIUM* medium) override;
    // A consumer cannot bring its own medium; it has to let GetData make one.
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* wanted) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    STDMETHODIMP DAdvise(FORMATETC* wanted, DWORD flags, IAdviseSink* sink, DWORD* cookie) override;
    STDMETHODIMP DUnadvise(DWORD cookie) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** sinks) override;

private:
    // Settled by the constructor, as nothing here replaces the stream afterwards. QueryGetData and
    // GetData both rely on it, so they agree on the medium.
    DWORD Medium() const { return stream ? TYMED_ISTREAM : TYMED_HGLOBAL; }

    CLIPFORMAT format;
    ComPtr<IStream> stream;
    std::vector<BYTE> block;
    // Null until the first DAdvise.
    ComPtr<IDataAdviseHolder> adviseHolder;
};

class DataObjWrapper final : public ComObject<Dual<IVBDataObject>>
{
public:
    // Keeps its own reference to the data object. The creator decides `holdsChartData`, and it is
    // not checked against the data.
    DataObjWrapper(IDataObject& data, bool holdsChartData) : data(&data), holdsChartData(holdsChartData) {}

    STDMETHODIMP get_FileCount(short* count) override;
    STDMETHODIMP GetData(short format, VARIANT* value) override;
    STDMETHODIMP GetFormat(short format, VARIANT_BOOL* offered) override;
    STDMETHODIMP get_Files(short index, BSTR* path) override;
    STDMETHODIMP get_HoldsChartData(VARIANT_BOOL* holds) override;

private:
    // Empty when the data offers no files in global memory, so the count is then 0 and not an
    // error.
    std::vector<std::wstring> Files() const;

    ComPtr<IDataObject> data;
    bool holdsChartData;
};

// In any medium.
bool OffersFormat(IDataObject& data, CLIPFORMAT format);
