// The device context of an enhanced metafile that is being recorded. A recording that is not finished is thrown away.
#pragma once

#include "geometry/geometry.h"
#include "platform/file.h"
#include "platform/gdi.h"

#include <vector>

inline void DiscardRecording(HDC dc) { DeleteEnhMetaFile(CloseEnhMetaFile(dc)); }

using MetafileRecording = UniqueHandle<HDC, DiscardRecording>;

// The frame of a picture of so many pixels of the reference device, in hundredths of a millimetre.
inline Rect MetafileFrame(HDC reference, Size pixels)
{
    const auto convert = [&](long length, int millimetres, int resolution) {
        return Saturate(int64_t{length} * GetDeviceCaps(reference, millimetres) * 100 /
                        std::max(GetDeviceCaps(reference, resolution), 1));
    };
    return {0, 0, convert(pixels.cx, HORZSIZE, HORZRES), convert(pixels.cy, VERTSIZE, VERTRES)};
}

inline EnhMetafile FinishRecording(MetafileRecording recording)
{
    return EnhMetafile(CloseEnhMetaFile(recording.Detach()));
}

// Metafiles are recorded in memory and saved like any other file, so that an old file stays whole until the new one is.
inline bool SaveMetafile(const std::wstring& path, HENHMETAFILE metafile)
{
    std::vector<BYTE> bytes(metafile ? GetEnhMetaFileBits(metafile, 0, nullptr) : 0);
    return !bytes.empty() && GetEnhMetaFileBits(metafile, bytes.size(), bytes.data()) == bytes.size() &&
           SUCCEEDED(SaveFile(path, bytes).result);
}
