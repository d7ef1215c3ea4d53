// OLE pictures as bytes. Their persistent form is a short header and then the picture in its own file format.
// LoadPictureFromBytes takes either.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <vector>

// Both are empty for null and for a picture that cannot be saved.
std::vector<BYTE> PersistPicture(IUnknown* picture);
std::vector<BYTE> PictureToFileBytes(IUnknown* picture);

// Takes one persistent form from a stream. `storedLength` is an upper estimate, used only when there is no header.
std::vector<BYTE> ReadPersistedPicture(IStream& stream, uint64_t storedLength);
