// A path in the temporary folder, whose file is deleted with it.
#pragma once

#include "platform/bstr.h"

#include <string>

class TemporaryFile
{
public:
    explicit TemporaryFile(std::wstring_view name);
    ~TemporaryFile() { DeleteFileW(path); }

    operator BSTR() const { return path; }
    bool Exists() const { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }
    std::string Read() const;
    void Write(std::string_view bytes) const;

private:
    Bstr path;
};
