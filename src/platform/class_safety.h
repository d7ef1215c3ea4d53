// Whether somebody else's COM class may be trusted with data or with calls from an untrusted source. A class says so by
// a component category, or, once created, through IObjectSafety. Asking an object also puts it into its safe mode.
#pragma once

#include "platform/win32.h"

// `persistence` is the interface through which the object is going to be loaded.
bool IsSafeForInitializing(REFCLSID clsid, IUnknown& object, REFIID persistence);
bool IsSafeForScripting(REFCLSID clsid, IUnknown& object);
