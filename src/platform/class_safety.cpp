#include "platform/class_safety.h"

#include "platform/handles.h"
#include "platform/registration.h"

namespace
{
bool IsInCategory(REFCLSID clsid, REFGUID category)
{
    const std::wstring path = ClassKeyPath(clsid) + L"\\Implemented Categories\\" + GuidToString(category);
    RegistryKey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Receive()) == ERROR_SUCCESS;
}

bool Accepts(IUnknown& object, REFIID iid, DWORD option)
{
    const auto safety = Query<IObjectSafety>(&object);
    return safety && SUCCEEDED(safety->SetInterfaceSafetyOptions(iid, option, option));
}
}  // namespace

bool IsMarkedSafeForInitializing(REFCLSID clsid) { return IsInCategory(clsid, CATID_SafeForInitializing); }

bool IsMarkedSafeForScripting(REFCLSID clsid) { return IsInCategory(clsid, CATID_SafeForScripting); }

bool IsSafeForInitializing(REFCLSID clsid, IUnknown& object, REFIID persistence)
{
    return Accepts(object, persistence, INTERFACESAFE_FOR_UNTRUSTED_DATA) || IsMarkedSafeForInitializing(clsid);
}

void AskForSafeMode(IUnknown& object, REFIID persistence)
{
    Accepts(object, persistence, INTERFACESAFE_FOR_UNTRUSTED_DATA);
    Accepts(object, IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER);
}
