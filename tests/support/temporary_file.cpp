/*
 * Turns a name into a path in the temporary folder and reads or writes the file as raw bytes.
 */
#include "support/temporary_file.h"

#include <fstream>
#include <sstream>

TemporaryFile::TemporaryFile(std::wstring_view name)
{
    wchar_t folder[MAX_PATH + 1];
    GetTempPathW(std::size(folder), folder);
    path = Bstr(folder + std::wstring(name));
    // Removes what an earlier run left under that name.
    DeleteFileW(path);
}

std::string TemporaryFile::Read() const
{
    std::ostringstream bytes;
    bytes << std::ifstream(static_cast<BSTR>(path), std::ios::binary).rdbuf();
    return bytes.str();
}

void TemporaryFile::Write(std::string_view bytes) const
{
    std::ofstream(static_cast<BSTR>(path), std::ios::binary) << bytes;
}
