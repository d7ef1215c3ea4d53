// Somebody else's in-process server, which no category marks safe. It makes no object: that its code ran at all is what
// a test looks for. It says so in an environment variable of the process, which outlives the DLL.
#include <windows.h>

namespace
{
void LeaveMark() { SetEnvironmentVariableW(L"DIAGREX_STRANGER_LOADED", L"1"); }
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        LeaveMark();
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllGetClassObject(REFCLSID, REFIID, void** out)
{
    LeaveMark();
    *out = nullptr;
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI DllCanUnloadNow() { return S_OK; }
