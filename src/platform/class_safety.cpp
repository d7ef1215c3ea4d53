/*
 * Judges a class by its registry categories, and a live object by whether IObjectSafety accepts an
 * option. The category checks create nothing, whereas asking an object changes its state.
 */
#include "platform/class_safety.h"

#include "platform/handles.h"
#include "platform/registration.h"

namespace
{
// Creating an object follows the class's TreatAs, so the categories of the class that it leads to count.
bool IsInCategory(REFCLSID requested, REFGUID category)
{
    CLSID clsid = requested;
    // Without a TreatAs entry this succeeds and yields the requested class itself. A failed lookup
    // counts as unmarked.
    if (FAILED(CoGetTreatAsClass(requested, &clsid)))
        return false;
    const std::wstring path = ClassKeyPath(clsid) + L"\\Implemented Categories\\" + GuidToString(category);
    RegistryKey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Receive()) == ERROR_SUCCESS;
}

bool Accepts(IUnknown& object, REFIID iid, DWORD option)
{
    const auto safety = Query<IObjectSafety>(&object);
    // The option is both mask and value, so no other option is touched.
    return safety && SUCCEEDED(safety->SetInterfaceSafetyOptions(iid, option, option));
}
}  // namespace

bool IsMarkedSafeForInitializing(REFCLSID clsid) { return IsInCategory(clsid, CATID_SafeForInitializing); }

bool IsMarkedSafeForScripting(REFCLSID clsid) { return IsInCategory(clsid, CATID_SafeForScripting); }

bool IsSafeForInitializing(REFCLSID clsid, IUnknown& object, REFIID persistence)
{
    return Accepts(object, persistence, INTERFACESAFE_FOR_UNTRUSTED_DATA) || IsMarkedSafeForInitializing(clsid);
}

bool EntersSafeMode(IUnknown& object, REFIID persistence)
{
    // Asked before the return statement, so that a refusal of the caller option cannot skip this
    // request.
    const bool forData = Accepts(object, persistence, INTERFACESAFE_FOR_UNTRUSTED_DATA);
    return Accepts(object, IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER) && forData;
}

ComPtr<IUnknown> CreateOwnObject(REFCLSID clsid)
{
    ComPtr<IClassFactory> factory;
    ComPtr<IUnknown> object;
    // An unserved class leaves the result null, while a failed creation throws.
    if (SUCCEEDED(DllGetClassObject(clsid, IID_IClassFactory, &factory)))
        ThrowIfFailed(factory->CreateInstance(nullptr, IID_IUnknown, &object));
    return object;
}
