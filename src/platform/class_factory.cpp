/*
 * Makes objects through a stored creator function and lets clients keep the module loaded through
 * its lock count.
 */
#include "platform/class_factory.h"

STDMETHODIMP ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (outer && iid != IID_IUnknown)
        return CLASS_E_NOAGGREGATION;

    return Guard([&] {
        ComIdentity* object = create();
        ComPtr<IUnknown> inner;
        // Takes over the creation reference, so a failed query destroys the new object on return.
        inner.Attach(object->InnerUnknown());
        if (outer)
            object->Aggregate(outer);
        return inner->QueryInterface(iid, out);
    });
}

STDMETHODIMP ClassFactory::LockServer(BOOL lock)
{
    if (lock)
        LockModule();
    else
        UnlockModule();
    return S_OK;
}
