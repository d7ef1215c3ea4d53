/*
 * Writes the HKEY_CLASSES_ROOT entries through which COM finds a server's classes, and takes them
 * out again. RegisterServer reads the attributes of the module's type library once and hands them
 * down, so that each class key names the same library; it writes the keys class by class and
 * registers the library last. UnregisterServer walks the same classes, deletes whole key trees and
 * then drops the library. Both directions build their paths with VersionedProgId and ClassKeyPath,
 * so a change to either helper moves what is written and what is removed together.
 */
#include "platform/registration.h"

#include "platform/dispatch.h"
#include "platform/handles.h"

namespace
{
// RegisterControlKeys writes these flags as decimal text: 1 + 16 + 128 + 256 + 131072 gives
// "131473".
constexpr DWORD kControlStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                                 OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;

// Creates the key, with any parents it lacks, or opens the one that is there. A null name stands
// for the key's default value.
void WriteKey(const std::wstring& path, const std::wstring& value = {}, const wchar_t* name = nullptr)
{
    RegistryKey key;
    ThrowIfFailed(HRESULT_FROM_WIN32(
        RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.Receive(), nullptr)));
    // Keys such as Insertable, Control and Programmable count by being there, so they get no
    // value.
    if (value.empty())
        return;
    // The registry counts bytes and wants the terminator included: "Apartment" has 9 characters
    // and takes 20 bytes.
    const auto size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    const LSTATUS status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), size);
    ThrowIfFailed(HRESULT_FROM_WIN32(status));
}

// Deletes the key with everything below it. A key that is not there counts as removed, so
// unregistering can be repeated.
void RemoveKey(const std::wstring& path)
{
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
    if (status != ERROR_FILE_NOT_FOUND)
        ThrowIfFailed(HRESULT_FROM_WIN32(status));
}

TLIBATTR LibraryAttributes()
{
    TLIBATTR* borrowed = nullptr;
    ThrowIfFailed(ModuleTypeLibrary().GetLibAttr(&borrowed));
    // The structure belongs to the library and must go back to it, so the caller gets a copy that
    // needs no release.
    const TLIBATTR attributes = *borrowed;
    ModuleTypeLibrary().ReleaseTLibAttr(borrowed);
    return attributes;
}

// For example, "Sample.Thing" with version "2" gives "Sample.Thing.2".
std::wstring VersionedProgId(const CreatableClass& entry, const ServerDescription& server)
{
    return std::wstring(entry.progId) + L'.' + server.version;
}

// The extra keys of a class that is a control; they go below keys that RegisterCreatableClass has
// written.
void RegisterControlKeys(const CreatableClass& entry, const std::wstring& versionedProgId, const TLIBATTR& library)
{
    const std::wstring key = ClassKeyPath(entry.clsid);
    WriteKey(versionedProgId + L"\\Insertable");
    WriteKey(key + L"\\Insertable");
    WriteKey(key + L"\\Control");
    WriteKey(key + L"\\ToolboxBitmap32", ModulePath() + L", " + std::to_wstring(entry.toolboxBitmap));
    // The default for drawing aspects without a subkey of their own. The subkey 1 below is
    // DVASPECT_CONTENT, and that is where the real flags go.
    WriteKey(key + L"\\MiscStatus", L"0");
    WriteKey(key + L"\\MiscStatus\\1", std::to_wstring(kControlStatus));
    WriteKey(key + L"\\Version", std::to_wstring(library.wMajorVerNum) + L'.' + std::to_wstring(library.wMinorVerNum));
}

// Links three keys to each other: both identifiers lead to the class through CLSID, the plain one
// names the current version through CurVer, and the class key points back to both.
void RegisterCreatableClass(const CreatableClass& entry, const std::wstring& versionedProgId, const TLIBATTR& library)
{
    const std::wstring progId = entry.progId, clsid = GuidToString(entry.clsid), key = ClassKeyPath(entry.clsid);
    WriteKey(versionedProgId, entry.versionedDescription);
    WriteKey(versionedProgId + L"\\CLSID", clsid);
    WriteKey(progId, entry.description);
    WriteKey(progId + L"\\CLSID", clsid);
    WriteKey(progId + L"\\CurVer", versionedProgId);
    WriteKey(key, entry.versionedDescription);
    WriteKey(key + L"\\ProgID", versionedProgId);
    WriteKey(key + L"\\VersionIndependentProgID", progId);
    WriteKey(key + L"\\Programmable");
    WriteKey(key + L"\\InprocServer32", ModulePath());
    // A second value in the key just written. It tells COM to create the objects in a
    // single-threaded apartment.
    WriteKey(key + L"\\InprocServer32", L"Apartment", L"ThreadingModel");
    WriteKey(key + L"\\TypeLib", GuidToString(library.guid));
    // A bitmap number of 0 marks a class that is not a control.
    if (entry.toolboxBitmap)
        RegisterControlKeys(entry, versionedProgId, library);
}
}  // namespace

void RegisterServer(const ServerDescription& server)
{
    const TLIBATTR library = LibraryAttributes();
    for (const CreatableClass& entry : server.classes)
        RegisterCreatableClass(entry, VersionedProgId(entry, server), library);
    ThrowIfFailed(RegisterTypeLib(&ModuleTypeLibrary(), ModulePath().data(), nullptr));
}

void UnregisterServer(const ServerDescription& server)
{
    for (const CreatableClass& entry : server.classes)
    {
        RemoveKey(VersionedProgId(entry, server));
        RemoveKey(entry.progId);
        RemoveKey(ClassKeyPath(entry.clsid));
    }

    const TLIBATTR library = LibraryAttributes();
    ComPtr<ITypeLib> registered;
    // The library is loaded only to learn whether it is registered. Any answer but "not
    // registered" goes on to UnRegisterTypeLib, whose own failure is then thrown.
    if (LoadRegTypeLib(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid, &registered) !=
        TYPE_E_LIBNOTREGISTERED)
        ThrowIfFailed(
            UnRegisterTypeLib(library.guid, library.wMajorVerNum, library.wMinorVerNum, library.lcid, library.syskind));
}

std::wstring GuidToString(REFGUID guid)
{
    // Two braces, 32 digits and 4 hyphens make 38 characters, and the terminator is the 39th.
    wchar_t text[39];
    StringFromGUID2(guid, text, std::size(text));
    return text;
}

// Null and empty text give no value without reaching IIDFromString, and so does text that it
// rejects.
std::optional<GUID> ParseGuid(const wchar_t* text)
{
    GUID guid;
    return text && *text && SUCCEEDED(IIDFromString(const_cast<wchar_t*>(text), &guid)) ? std::optional(guid)
                                                                                        : std::nullopt;
}

std::wstring ClassKeyPath(REFCLSID clsid) { return L"CLSID\\" + GuidToString(clsid); }
