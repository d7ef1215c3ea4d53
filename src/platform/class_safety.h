// Whether somebody else's COM class may be trusted with data or with calls from an untrusted source. A class says so by
// a component category, or, once created, through IObjectSafety. Asking an object also puts it into its safe mode.
#pragma once

#include "platform/com_ptr.h"
#include "platform/win32.h"

// Which classes a caller may have made. Creating an object loads and runs its server, so for an untrusted caller the
// registry alone decides, before anything of the class is loaded.
enum class ClassTrust
{
    Any,
    OnlyMarkedSafe
};

// From the registry's component categories alone, for the class that a request for `clsid` makes (its TreatAs).
bool IsMarkedSafeForInitializing(REFCLSID clsid);
bool IsMarkedSafeForScripting(REFCLSID clsid);

// `persistence` is the interface through which the object is going to be loaded.
bool IsSafeForInitializing(REFCLSID clsid, IUnknown& object, REFIID persistence);

// Puts an object that offers IObjectSafety into its mode for untrusted callers and untrusted data. Answers whether it
// took on both.
bool EntersSafeMode(IUnknown& object, REFIID persistence);

// An object of a class that this module serves, made without the registry, which may name another server for it; null
// for a class that it does not serve.
ComPtr<IUnknown> CreateOwnObject(REFCLSID clsid);
