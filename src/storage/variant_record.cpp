/*
 * Stores a VARIANT as its type followed by raw bytes, a class and its state, an array of further
 * VARIANTs, or a counted text, and reads it back. Write picks the form from the type, Read picks
 * the same one, and arrays send both round again one level deeper. The record holds no total size,
 * so a reader must take just the bytes that its writer put down, or the values after it are
 * misread. Whether a value has a form shows only while it is written; TryWrite cuts off what a
 * failed one left.
 */
#include "storage/variant_record.h"

#include "platform/bstr.h"
#include "platform/class_safety.h"
#include "platform/error.h"
#include "platform/stream.h"
#include "storage/value_codecs.h"

namespace
{
constexpr VARTYPE kVariantArray = VT_ARRAY | VT_VARIANT;

// Arrays are read by recursion, on the host's stack.
constexpr int kDeepestArray = 64;

// 0 for a type that is not stored as its bytes in memory.
size_t FixedSize(VARTYPE type)
{
    switch (type)
    {
    case VT_I1:
    case VT_UI1: return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL: return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_R4:
    case VT_ERROR: return 4;
    case VT_I8:
    case VT_UI8:
    case VT_R8:
    case VT_CY:
    case VT_DATE: return 8;
    default: return 0;
    }
}

bool IsObject(VARTYPE type) { return type == VT_UNKNOWN || type == VT_DISPATCH; }
bool HasFlags(VARTYPE type) { return (type & ~VT_TYPEMASK) != 0; }

std::span<VARIANT> Elements(const SAFEARRAY& array)
{
    return {static_cast<VARIANT*>(array.pvData), array.rgsabound[0].cElements};
}

// The writers throw when there is no stored form, and may have written a part by then.

template <class Persist>
bool WriteObjectThrough(IStream& stream, IUnknown& object)
{
    const auto persist = Query<Persist>(&object);
    if (!persist)
        return false;
    CLSID clsid{};
    ThrowIfFailed(persist->GetClassID(&clsid));
    if (clsid == CLSID_NULL)  // it would read as a null object, with its state left over
        throw ComError(E_FAIL);
    WriteValue(stream, clsid);
    ThrowIfFailed(persist->Save(&stream, TRUE));
    return true;
}

void WriteObject(IStream& stream, IUnknown* object)
{
    // ReadObject tries the two interfaces in the same order, so an object that has both is loaded
    // through the one that saved it.
    if (!object)
        WriteValue(stream, CLSID_NULL);
    else if (!WriteObjectThrough<IPersistStream>(stream, *object) &&
             !WriteObjectThrough<IPersistStreamInit>(stream, *object))
        throw ComError(E_NOINTERFACE);
}

void WriteText(IStream& stream, BSTR text)
{
    // The size counts the terminator: "ab" is stored as 6 and an empty text as 2, which leaves 0
    // to mean a null BSTR. The length comes from the BSTR, so a NUL inside the text is kept.
    const ULONG sizeWithNul = text ? SysStringByteLen(text) + sizeof(wchar_t) : 0;
    WriteValue(stream, sizeWithNul);
    WriteBytes(stream, {reinterpret_cast<const BYTE*>(text), sizeWithNul});
}

void WriteAsText(IStream& stream, const VARIANT& value)
{
    if (value.vt == VT_BSTR)
        WriteText(stream, value.bstrVal);
    else if (value.vt == VT_DECIMAL)
        WriteText(stream, Bstr(DecimalToString(value.decVal)));
    else if (value.vt == VT_EMPTY)
        WriteText(stream, Bstr(L""));
    else
        throw ComError(DISP_E_BADVARTYPE);
}

void Write(IStream& stream, const VARIANT& value, int depth);

// Leaves nothing of a value that fails.
bool TryWrite(IStream& stream, const VARIANT& value, int depth)
{
    const uint64_t start = StreamPosition(stream);
    try
    {
        Write(stream, value, depth);
        return true;
    }
    catch (const ComError& error)
    {
        // These two tell of the machine and not of the value; storing an empty value instead would
        // lose data unnoticed.
        if (error.result == E_OUTOFMEMORY || error.result == STG_E_MEDIUMFULL)
            throw;
    }
    // Cutting the stream does not move its position, so both steps are needed: without the seek
    // the next write would leave a gap, and without the cut a shorter one would leave old bytes
    // behind it.
    SeekStream(stream, start);
    ThrowIfFailed(stream.SetSize({.QuadPart = start}));
    return false;
}

void WriteArray(IStream& stream, const SAFEARRAY* array, int depth)
{
    // The outermost array has depth 0, so 64 arrays can lie inside one another; the next one fails
    // here and is stored as empty by the array around it.
    if (!array || array->cDims != 1 || depth >= kDeepestArray)
        throw ComError(DISP_E_BADVARTYPE);
    WriteValue(stream, array->rgsabound[0]);
    // A failed element is replaced and not skipped, because the count is already in the stream.
    for (const VARIANT& element : Elements(*array))
        if (!TryWrite(stream, element, depth + 1))
            Write(stream, Variant(), depth + 1);
}

void Write(IStream& stream, const VARIANT& value, int depth)
{
    WriteValue(stream, value.vt);
    if (const size_t size = FixedSize(value.vt))
        WriteBytes(stream, {&value.bVal, size});
    else if (IsObject(value.vt))
        WriteObject(stream, value.punkVal);
    else if (value.vt == kVariantArray)
        WriteArray(stream, value.parray, depth);
    else
        WriteAsText(stream, value);
}

template <class Persist>
bool LoadObjectThrough(IStream& stream, REFCLSID clsid, IUnknown& object)
{
    const auto persist = Query<Persist>(&object);
    if (!persist)
        return false;
    // The object is asked about the very interface that will carry the data, before any of it is
    // loaded.
    if (!IsSafeForInitializing(clsid, object, __uuidof(Persist)))
        throw ComError(E_ACCESSDENIED);
    ThrowIfFailed(persist->Load(&stream));
    return true;
}

// Asking a made object whether it is safe has already run its server's code.
ComPtr<IUnknown> ReadObject(IStream& stream, REFIID iid, ClassTrust trust)
{
    constexpr DWORD kServers =
        CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER | CLSCTX_NO_CODE_DOWNLOAD;
    ComPtr<IUnknown> object;
    const auto clsid = ReadValue<CLSID>(stream);
    if (clsid == CLSID_NULL)
        return object;
    if (trust == ClassTrust::OnlyMarkedSafe && !IsMarkedSafeForInitializing(clsid))
        throw ComError(E_ACCESSDENIED);
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, kServers, iid, &object));
    if (!LoadObjectThrough<IPersistStream>(stream, clsid, *object) &&
        !LoadObjectThrough<IPersistStreamInit>(stream, clsid, *object))
        throw ComError(E_NOINTERFACE);
    return object;
}

Variant ReadText(IStream& stream)
{
    Variant text;
    text.vt = VT_BSTR;
    const auto bytes = ReadBytes(stream, ReadValue<ULONG>(stream));
    if (bytes.empty())
        return text;
    // A single byte cannot hold the terminator, and the subtraction below would wrap round.
    if (bytes.size() < sizeof(wchar_t))
        throw ComError(E_FAIL);
    text.bstrVal = SysAllocStringByteLen(reinterpret_cast<const char*>(bytes.data()), bytes.size() - sizeof(wchar_t));
    if (!text.bstrVal)
        throw std::bad_alloc();
    return text;
}

Variant ReadFromText(IStream& stream, VARTYPE type)
{
    // The text is read even for VT_EMPTY and VT_NULL, which ignore it, so that the next value
    // starts in the right place.
    Variant value = ReadText(stream);
    if (type == VT_BSTR)
        return value;
    Variant converted;
    if (type == VT_DECIMAL)
        converted.decVal = StringToDecimal(View(value.bstrVal));
    else if (type != VT_EMPTY && type != VT_NULL)
        throw ComError(DISP_E_BADVARTYPE);
    converted.vt = type;  // last, because a DECIMAL lies over it
    return converted;
}

Variant Read(IStream& stream, ClassTrust trust, int depth);

Variant ReadArray(IStream& stream, ClassTrust trust, int depth)
{
    auto bound = ReadValue<SAFEARRAYBOUND>(stream);
    // The last index must fit a LONG, and the sum is made in 64 bits so that it cannot wrap:
    // 2147483647 elements from a lower bound of 1 end at 2147483647 and pass, from 2 they end one
    // too high.
    if (depth >= kDeepestArray || int64_t{bound.lLbound} + bound.cElements - 1 > LONG_MAX)
        throw ComError(E_FAIL);

    // The array is made only once its elements have proved the count true.
    std::vector<Variant> elements;
    while (elements.size() < bound.cElements)
        elements.push_back(Read(stream, trust, depth + 1));

    Variant array;
    array.parray = SafeArrayCreate(VT_VARIANT, 1, &bound);
    if (!array.parray)
        throw ComError(E_FAIL);
    array.vt = kVariantArray;
    // Detach hands the VARIANTs over without a copy, so a string or object keeps one owner.
    // SafeArrayCreate zeroes the elements, so nothing is overwritten that needed releasing.
    std::ranges::transform(elements, Elements(*array.parray).begin(), &Variant::Detach);
    return array;
}

Variant Read(IStream& stream, ClassTrust trust, int depth)
{
    const auto type = ReadValue<VARTYPE>(stream);
    if (type == kVariantArray)
        return ReadArray(stream, trust, depth);
    if (HasFlags(type))
        return {};

    Variant value;
    if (const size_t size = FixedSize(type))
        ReadBytes(stream, {&value.bVal, size});
    else if (IsObject(type))
        value.punkVal = ReadObject(stream, type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, trust).Detach();
    else
        return ReadFromText(stream, type);
    // Set last, so that a read that throws leaves an empty VARIANT and no half-read pointer is
    // released.
    value.vt = type;
    return value;
}
}  // namespace

std::optional<std::vector<BYTE>> SaveVariantValue(const VARIANT& value)
{
    const auto stream = CreateMemoryStream();
    if (!TryWrite(*stream, value, 0))
        return {};
    return StreamContents(*stream);
}

Variant ReadVariantValue(IStream& stream, ClassTrust trust) { return Read(stream, trust, 0); }
