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

// MinGW-w64 declares this interface without the identifier that __uuidof asks for.
__CRT_UUID_DECL(IObjectSafety, 0xcb5bdc81, 0x93c1, 0x11cf, 0x8f, 0x20, 0x00, 0x80, 0x5f, 0x2c, 0xd0, 0x64)
