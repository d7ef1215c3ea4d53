#include "platform/com_object.h"

#include <cstring>

namespace
{
// Far from zero, so that references taken and dropped during destruction cannot start it again.
constexpr ULONG kDying = 1u << 30;

// The private interface behind ComIdentity::Of. The module's address is part of it, so a second copy of the module in
// the process is a stranger too.
IID IdentityIid()
{
    IID iid{0x5d0c7b1e, 0x93a4, 0x4f62, {}};
    const HINSTANCE module = ModuleInstance();
    std::memcpy(iid.Data4, &module, sizeof iid.Data4);
    return iid;
}
}  // namespace

ComIdentity::ComIdentity() { LockModule(); }

ComIdentity::~ComIdentity() { UnlockModule(); }

ComIdentity* ComIdentity::Of(IUnknown* object)
{
    void* answer = nullptr;
    if (!object || FAILED(object->QueryInterface(IdentityIid(), &answer)) || !answer)
        return nullptr;
    ComPtr<IUnknown> unknown;
    unknown.Attach(static_cast<IUnknown*>(answer));

    // A careless object answers every query with itself.
    const auto vtableOf = [](const void* pointer) { return *static_cast<const void* const*>(pointer); };
    static const Inner specimen(nullptr);
    return vtableOf(answer) == vtableOf(&specimen) ? static_cast<Inner*>(unknown.Get())->object : nullptr;
}

STDMETHODIMP ComIdentity::Inner::QueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = iid == IID_IUnknown ? this : object->FindInterface(iid);
    if (!*out && iid == IdentityIid())
        *out = this;
    if (!*out)
        return E_NOINTERFACE;
    static_cast<IUnknown*>(*out)->AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) ComIdentity::Inner::AddRef()
{
    LockModule();
    return ++object->references;
}

STDMETHODIMP_(ULONG) ComIdentity::Inner::Release()
{
    if (const ULONG left = --object->references)
    {
        UnlockModule();
        return left;
    }
    object->references = kDying;
    object->FinalRelease();
    delete object;
    return 0;
}
