/*
 * Checks the COM server as a module: the lifetime of its class objects and the registry entries
 * that its entry points write and remove. RegistryText reads one value below HKEY_CLASSES_ROOT,
 * and CallEntry runs an exported function by name. The last test removes the registration and then
 * writes it again.
 */
#include "platform/handles.h"
#include "platform/registration.h"
#include "support/server.h"

namespace
{
// Nullopt means that the key is absent. A key that exists without the asked string gives an empty
// text, because the buffer starts zeroed and the result of the read is not looked at.
std::optional<std::wstring> RegistryText(const std::wstring& path, const wchar_t* name = nullptr)
{
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return std::nullopt;
    wchar_t text[1024]{};
    DWORD size = sizeof text;
    RegGetValueW(key, nullptr, name, RRF_RT_REG_SZ, nullptr, text, &size);
    return text;
}

HRESULT CallEntry(HMODULE server, const char* name)
{
    return reinterpret_cast<HRESULT(WINAPI*)()>(reinterpret_cast<void*>(GetProcAddress(server, name)))();
}

ComPtr<IClassFactory> ClassObject(REFCLSID clsid)
{
    ComPtr<IClassFactory> factory;
    ThrowIfFailed(CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory, &factory));
    return factory;
}
}  // namespace

using Module = ServerTest;

TEST_F(Module, CachesClassObjectsAndStaysLoadedWhileLocked)
{
    // Both temporary pointers live until the end of the statement, so equal addresses mean one
    // object and not reused memory.
    EXPECT_EQ(ClassObject(CLSID_Diagrex).Get(), ClassObject(CLSID_Diagrex).Get());
    EXPECT_EQ(CanUnload(), S_OK);
    // The factory pointer is released at the end of this statement, so only the lock count can
    // keep the module loaded afterwards.
    ClassObject(CLSID_TreeLayout)->LockServer(TRUE);
    EXPECT_EQ(CanUnload(), S_FALSE);
    ClassObject(CLSID_TreeLayout)->LockServer(FALSE);
}

TEST_F(Module, RegistersControlsWithTheirExtraKeys)
{
    const std::wstring control = ClassKeyPath(CLSID_Diagrex), plain = ClassKeyPath(CLSID_XMLWriter);
    EXPECT_EQ(RegistryText(L"Korvane.Diagrexon\\CurVer"), L"Korvane.Diagrexon.4.3.1");
    EXPECT_EQ(RegistryText(control + L"\\InprocServer32", L"ThreadingModel"), L"Apartment");
    EXPECT_EQ(RegistryText(control + L"\\MiscStatus\\1"), L"131473");
    EXPECT_EQ(RegistryText(control + L"\\Version"), L"1.4");
    EXPECT_EQ(RegistryText(control + L"\\ToolboxBitmap32"), *RegistryText(control + L"\\InprocServer32") + L", 101");
    EXPECT_EQ(RegistryText(plain + L"\\ProgID"), L"Diagrexon.XMLWriter.4.3.1");
    EXPECT_EQ(RegistryText(plain + L"\\Control"), std::nullopt);
}

TEST_F(Module, UnregistersWithoutATraceAndRegistersAgain)
{
    // The path has to be read before unregistering deletes the key that holds it.
    const Library server(LoadLibraryW(RegistryText(ClassKeyPath(CLSID_Diagrex) + L"\\InprocServer32")->c_str()));
    const std::wstring keys[] = {ClassKeyPath(CLSID_Diagrex),
                                 ClassKeyPath(CLSID_XMLWriter),
                                 L"Korvane.Diagrexon",
                                 L"Diagrexon.Overview.4.3.1",
                                 L"TypeLib\\" + GuidToString(LIBID_DIAGREXLib),
                                 L"Interface\\" + GuidToString(IID_IDiagrex)};

    EXPECT_EQ(CallEntry(server, "DllUnregisterServer"), S_OK);
    for (const auto& key : keys)
        EXPECT_FALSE(RegistryText(key)) << key;
    // With the keys already gone, unregistering still has to succeed.
    EXPECT_EQ(CallEntry(server, "DllUnregisterServer"), S_OK);

    ASSERT_EQ(CallEntry(server, "DllRegisterServer"), S_OK);
    for (const auto& key : keys)
        EXPECT_TRUE(RegistryText(key)) << key;
}
