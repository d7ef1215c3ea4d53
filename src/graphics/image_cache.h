// GDI+ cannot draw an OLE picture, so each is converted once and kept for all controls of the process. Neither function
// loads GDI+.
#pragma once

#include "platform/win32.h"

// OwnedPicture calls this by itself.
void RemoveCachedImage(IPicture* picture) noexcept;
void ClearImageCache() noexcept;
