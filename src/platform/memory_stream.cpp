// The stream behind CreateMemoryStream. The system's stream on global memory reallocates its block at every write,
// which takes seconds for a large document.
#include "platform/com_object.h"
#include "platform/stream.h"

#include <algorithm>
#include <memory>

namespace
{
class MemoryStream final : public ComObject<IStream>
{
public:
    MemoryStream(std::shared_ptr<std::vector<BYTE>> bytes, int64_t position)
        : bytes(std::move(bytes)), position(position)
    {}

    STDMETHODIMP Read(void* buffer, ULONG count, ULONG* read) override
    {
        if (!buffer && count)
            return STG_E_INVALIDPOINTER;
        const std::span<const BYTE> taken = Take(count);
        std::copy_n(taken.data(), taken.size(), static_cast<BYTE*>(buffer));
        if (read)
            *read = static_cast<ULONG>(taken.size());
        return S_OK;
    }

    STDMETHODIMP Write(const void* buffer, ULONG count, ULONG* written) override
    {
        if (written)
            *written = 0;
        if (!buffer && count)
            return STG_E_INVALIDPOINTER;
        if (count == 0)
            return S_OK;
        return Guard([&] {
            const auto source = static_cast<const BYTE*>(buffer);
            const auto at = static_cast<size_t>(position);
            if (at == bytes->size())  // the usual case, where growing need not fill the room first
                bytes->insert(bytes->end(), source, source + count);
            else
            {
                bytes->resize(std::max(bytes->size(), at + count));
                std::copy_n(source, count, bytes->begin() + position);
            }
            position += count;
            if (written)
                *written = count;
        });
    }

    STDMETHODIMP Seek(LARGE_INTEGER distance, DWORD origin, ULARGE_INTEGER* reached) override
    {
        const int64_t origins[] = {0, position, std::ssize(*bytes)};
        if (origin >= std::size(origins) || distance.QuadPart < -origins[origin] ||
            distance.QuadPart > INT64_MAX - origins[origin])
            return STG_E_INVALIDFUNCTION;
        position = origins[origin] + distance.QuadPart;
        if (reached)
            reached->QuadPart = position;
        return S_OK;
    }

    STDMETHODIMP SetSize(ULARGE_INTEGER size) override
    {
        return Guard([&] { bytes->resize(size.QuadPart); });
    }

    STDMETHODIMP CopyTo(IStream* target, ULARGE_INTEGER count, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override
    {
        if (!target)
            return STG_E_INVALIDPOINTER;
        return Guard([&] {
            // The target may be a clone, whose growth would move the bytes.
            const std::span<const BYTE> taken = Take(count.QuadPart);
            WriteBytes(*target, std::vector(taken.begin(), taken.end()));
            for (ULARGE_INTEGER* total : {read, written})
                if (total)
                    total->QuadPart = taken.size();
        });
    }

    STDMETHODIMP Stat(STATSTG* status, DWORD) override
    {
        if (!status)
            return STG_E_INVALIDPOINTER;
        *status = {.type = STGTY_STREAM, .cbSize = {.QuadPart = bytes->size()}, .grfMode = STGM_READWRITE};
        return S_OK;
    }

    STDMETHODIMP Clone(IStream** clone) override
    {
        return Guard([&] { return Return(clone, MakeCom<MemoryStream>(bytes, position)); });
    }

    STDMETHODIMP Commit(DWORD) override { return S_OK; }
    STDMETHODIMP Revert() override { return S_OK; }
    STDMETHODIMP LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
    STDMETHODIMP UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

private:
    // As many of the next bytes as there are.
    std::span<const BYTE> Take(uint64_t count)
    {
        const auto rest = std::span(*bytes).subspan(std::min(position, std::ssize(*bytes)));
        const auto taken = rest.first(std::min(count, rest.size()));
        position += std::ssize(taken);
        return taken;
    }

    std::shared_ptr<std::vector<BYTE>> bytes;  // shared with the clones
    int64_t position;                          // may lie beyond the end
};
}  // namespace

ComPtr<IStream> CreateMemoryStream(std::span<const BYTE> bytes, size_t room)
{
    auto contents = std::make_shared<std::vector<BYTE>>();
    contents->reserve(std::max(room, bytes.size()));
    contents->assign(bytes.begin(), bytes.end());
    return MakeCom<MemoryStream>(std::move(contents), 0);
}
