// The child window in which another ActiveX control lives. Its class name and its two registered messages are the
// ones by which tools and frameworks know such a window.
#pragma once

#include "platform/class_safety.h"
#include "platform/com_ptr.h"
#include "platform/window.h"

#include <optional>
#include <string>

// The class that "{CLSID}" or a programmatic identifier names. Nothing else is understood: no URL, no markup.
std::optional<CLSID> ClassOfControlId(const std::wstring& controlId);

// Makes a host window, which lives until it is destroyed, and in it the control that the placement's title names, if
// it names one that can be made. Throws when the window cannot be made.
HWND CreateHostWindow(const WindowPlacement& placement);

// Makes a control in a host window, in place of the one it has. The control loads `state` unless that is null. Under
// ClassTrust::OnlyMarkedSafe a class must be marked safe for scripting and for initialising; any other is
// E_ACCESSDENIED, and is not even loaded.
HRESULT CreateHostedControl(HWND hostWindow, const std::wstring& controlId, IStream* state,
                            ClassTrust trust = ClassTrust::Any) noexcept;

// Null when the window hosts nothing.
ComPtr<IUnknown> HostedControlOf(HWND hostWindow);
