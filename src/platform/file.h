// Saving a whole file without putting the old one at risk, and reading one.
#pragma once

#include "platform/win32.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct FileResult
{
    bool opened;  // false when the file could be neither created nor opened for writing
    HRESULT result;
};

// Creates or replaces a file. After a failure an old file holds what it held before, and a new one does not exist.
FileResult SaveFile(const std::wstring& path, std::span<const BYTE> bytes);
// The same for bytes in pieces, written one after the other.
FileResult SaveFile(const std::wstring& path, std::span<const std::vector<BYTE>> pieces);

// Nothing when the file cannot be opened. Throws when it cannot be read.
std::optional<std::vector<BYTE>> LoadFile(const std::wstring& path);
