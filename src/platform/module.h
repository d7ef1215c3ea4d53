// The module that this code is linked into: its handle, its path and the lock that keeps it loaded.
#pragma once

#include "platform/win32.h"

#include <string>

HINSTANCE ModuleInstance();
std::wstring ModulePath();

void LockModule();
void UnlockModule();
bool IsModuleLocked();
