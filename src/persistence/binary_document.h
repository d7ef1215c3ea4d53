// The binary document: a signature, the control block (control_record.h), its checksum, and then the archive part with
// what is not plain bytes: pictures, fonts, tags and the states of hosted controls.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <vector>

class CDiagrex;

// Both throw while a load runs. Saving leaves the modified flag to the caller, who knows when the bytes are safe.
std::vector<BYTE> SaveBinaryDocument(CDiagrex& control);
uint64_t GetBinaryDocumentSizeMax(CDiagrex& control);

// Reads no further than the document's end. E_FAIL leaves the diagram unchanged if the signature is wrong, empty if the
// control block is damaged, and with all its items if only the archive part is.
HRESULT LoadBinaryDocument(CDiagrex& control, IStream& stream) noexcept;
