#include "platform/file.h"

#include "platform/error.h"
#include "platform/handles.h"

#include <algorithm>

namespace
{
constexpr size_t kLargestTransfer = 16 << 20;

HRESULT LastError()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error);
}

KernelHandle Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    const HANDLE file = CreateFileW(path.c_str(), access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    return KernelHandle(file == INVALID_HANDLE_VALUE ? nullptr : file);
}

size_t SizeOf(HANDLE file)
{
    LARGE_INTEGER size{};
    return GetFileSizeEx(file, &size) ? size.QuadPart : 0;
}

bool MoveTo(HANDLE file, size_t position)
{
    return SetFilePointerEx(file, {.QuadPart = static_cast<LONGLONG>(position)}, nullptr, FILE_BEGIN);
}

bool CutAt(HANDLE file, size_t size) { return MoveTo(file, size) && SetEndOfFile(file); }

using Pieces = std::span<const std::span<const BYTE>>;

size_t TotalSize(Pieces pieces)
{
    size_t size = 0;
    for (const auto piece : pieces)
        size += piece.size();
    return size;
}

// A full disk or a lost connection may show only when the cache is written out, so this waits for that. Writes the
// bytes from `from` to `to` of all the pieces.
bool WriteThrough(HANDLE file, Pieces pieces, size_t from = 0, size_t to = SIZE_MAX)
{
    for (size_t start = 0; const auto piece : pieces)
    {
        const size_t end = start + piece.size();
        std::span<const BYTE> bytes = piece.subspan(std::clamp(from, start, end) - start);
        bytes = bytes.first(std::clamp(to, start, end) - std::clamp(from, start, end));
        start = end;
        for (DWORD written = 0; !bytes.empty(); bytes = bytes.subspan(written))
        {
            const auto count = static_cast<DWORD>(std::min(bytes.size(), kLargestTransfer));
            if (!WriteFile(file, bytes.data(), count, &written, nullptr) || written == 0)
                return false;
        }
    }
    return GetFileType(file) != FILE_TYPE_DISK || FlushFileBuffers(file);
}

// The part that needs new space goes first: a full disk then fails the save before any old byte is touched.
HRESULT Overwrite(HANDLE file, Pieces pieces)
{
    const size_t oldSize = SizeOf(file), newSize = TotalSize(pieces), overlap = std::min(oldSize, newSize);
    if ((overlap > 0 && !MoveTo(file, overlap)) || !WriteThrough(file, pieces, overlap))
    {
        const HRESULT failure = LastError();
        CutAt(file, oldSize);
        return failure;
    }
    if (oldSize == 0)
        return S_OK;
    return MoveTo(file, 0) && WriteThrough(file, pieces, 0, overlap) && CutAt(file, newSize) ? S_OK : LastError();
}

// Swapping the file would leave its other names with the old contents.
bool HasOtherNames(HANDLE file, const std::wstring& path)
{
    BY_HANDLE_FILE_INFORMATION information;
    return !GetFileInformationByHandle(file, &information) || information.nNumberOfLinks > 1 ||
           (GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Writes a draft beside the file and lets it take the file's place. S_FALSE, with nothing changed, where that is not
// allowed, as in a folder whose files may be written but not created or deleted.
HRESULT SwapIn(const std::wstring& path, Pieces pieces)
{
    const std::wstring draftPath =
        path + L'.' + std::to_wstring(GetCurrentThreadId()) + L'-' + std::to_wstring(GetTickCount()) + L".tmp";
    KernelHandle draft = Open(draftPath, GENERIC_WRITE, CREATE_NEW);
    if (!draft)
        return S_FALSE;
    const HRESULT written = WriteThrough(draft, pieces) ? S_OK : LastError();
    draft.Reset();

    // ReplaceFile keeps the rights and attributes of the old file, but not every file system can do it.
    if (SUCCEEDED(written) &&
        (ReplaceFileW(path.c_str(), draftPath.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
         MoveFileExW(draftPath.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)))
        return S_OK;

    // A swap that broke off halfway leaves the draft as the only copy.
    if (SUCCEEDED(written) && GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return E_FAIL;
    DeleteFileW(draftPath.c_str());
    return FAILED(written) ? written : S_FALSE;
}

FileResult SavePieces(const std::wstring& path, Pieces pieces)
{
    KernelHandle file = Open(path, GENERIC_WRITE, OPEN_ALWAYS);
    if (!file)
        return {false, LastError()};
    const bool isNew = GetLastError() != ERROR_ALREADY_EXISTS && GetFileType(file) == FILE_TYPE_DISK;

    if (SizeOf(file) > 0 && !HasOtherNames(file, path))
    {
        file.Reset();
        if (const HRESULT swapped = SwapIn(path, pieces); swapped != S_FALSE)
            return {true, swapped};
        file = Open(path, GENERIC_WRITE, OPEN_EXISTING);
        if (!file)
            return {false, LastError()};
    }

    const HRESULT written = Overwrite(file, pieces);
    file.Reset();
    if (FAILED(written) && isNew)
        DeleteFileW(path.c_str());
    return {true, written};
}
}  // namespace

FileResult SaveFile(const std::wstring& path, std::span<const BYTE> bytes)
{
    return SavePieces(path, Pieces(&bytes, 1));
}

FileResult SaveFile(const std::wstring& path, std::span<const std::vector<BYTE>> pieces)
{
    const std::vector<std::span<const BYTE>> spans(pieces.begin(), pieces.end());
    return SavePieces(path, spans);
}

std::optional<std::vector<BYTE>> LoadFile(const std::wstring& path)
{
    const KernelHandle file = Open(path, GENERIC_READ, OPEN_EXISTING);
    if (!file)
        return {};
    std::vector<BYTE> bytes(SizeOf(file));
    DWORD read = 0;
    for (std::span<BYTE> rest = bytes; !rest.empty(); rest = rest.subspan(read))
    {
        const auto count = static_cast<DWORD>(std::min(rest.size(), kLargestTransfer));
        if (!ReadFile(file, rest.data(), count, &read, nullptr) || read == 0)
            throw ComError(E_FAIL);
    }
    return bytes;
}
