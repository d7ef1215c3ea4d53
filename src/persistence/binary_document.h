// The binary document: a signature, the control block (control_record.h), its checksum, and then the archive part with
// what is not plain bytes: pictures, fonts, tags and the states of hosted controls.
#pragma once

#include "platform/win32.h"

#include <cstdint>
#include <span>
#include <vector>

class IStoredControl;

// A document that is kept in memory, and may never be read, can leave its checksum to SealBinaryDocument: for a large
// one that takes longer than writing its items.
enum class Sealing
{
    Now,
    Later
};

// Both throw while a load runs. Saving leaves the modified flag to the caller, who knows when the bytes are safe.
std::vector<BYTE> SaveBinaryDocument(IStoredControl& control, Sealing sealing = Sealing::Now);
uint64_t GetBinaryDocumentSizeMax(IStoredControl& control);

// Writes the checksum of a document that SaveBinaryDocument wrote.
void SealBinaryDocument(std::span<BYTE> document);

// Reads no further than the document's end. E_FAIL leaves the diagram unchanged if the signature is wrong, empty if the
// control block is damaged, and with all its items if only the archive part is.
HRESULT LoadBinaryDocument(IStoredControl& control, IStream& stream) noexcept;
