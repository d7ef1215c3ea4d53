// The device context of an enhanced metafile that is being recorded. A recording that is not finished is thrown away.
#pragma once

#include "platform/gdi.h"

inline void DiscardRecording(HDC dc) { DeleteEnhMetaFile(CloseEnhMetaFile(dc)); }

using MetafileRecording = UniqueHandle<HDC, DiscardRecording>;

inline EnhMetafile FinishRecording(MetafileRecording recording)
{
    return EnhMetafile(CloseEnhMetaFile(recording.Detach()));
}
