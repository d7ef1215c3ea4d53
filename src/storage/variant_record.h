// The stored form of a VARIANT: its type in 16 bits, then the value.
#pragma once

#include "platform/class_safety.h"
#include "platform/variant.h"

#include <optional>
#include <vector>

// Nothing for a value that has no stored form: VT_NULL, a reference, an object that cannot save itself, and any array
// but a one-dimensional one of VARIANTs. Within such an array, those values are stored as VT_EMPTY.
std::optional<std::vector<BYTE>> SaveVariantValue(const VARIANT& value);

// Throws when the data is damaged, or names a class that is not safe for untrusted data (E_ACCESSDENIED). Under
// ClassTrust::OnlyMarkedSafe the registry must say so before the class is loaded.
Variant ReadVariantValue(IStream& stream, ClassTrust trust);
