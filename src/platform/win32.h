// The Windows and OLE headers, without the macros that would rename our own members.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <objsafe.h>
#include <ocidl.h>
#include <ole2.h>
#include <olectl.h>

#undef CreateFont
#undef DrawText
#undef GetObject
#undef LoadImage
#undef small
