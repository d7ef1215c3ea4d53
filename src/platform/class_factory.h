// The description of a creatable class, and the class object that makes it.
#pragma once

#include "platform/com_object.h"

// Makes an object and hands over its one reference.
using Creator = ComIdentity* (*)();

template <class T>
ComIdentity* Create()
{
    return new T;
}

struct CreatableClass
{
    const CLSID& clsid;
    Creator create;
    const wchar_t* progId;  // without the version
    const wchar_t* description;
    int toolboxBitmap = 0;  // only controls have one
    const wchar_t* versionedDescription = description;
};

class ClassFactory : public ComObject<IClassFactory>
{
public:
    explicit ClassFactory(Creator create) : create(create) {}

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    Creator create;
};
