// Values as text and text as values, the same in every locale. Integers are written with std::to_wstring.
#pragma once

#include "platform/class_safety.h"
#include "platform/com_ptr.h"
#include "platform/variant.h"
#include "storage/byte_codecs.h"

// Numbers are read as the C library reads them: after white space and a sign, up to the first character that does not
// fit. No digits give 0, and an integer that is too large gives the end of its range.
long ParseInteger(std::wstring_view text, int radix);
long StringToLong(std::wstring_view text);
unsigned long StringToULong(std::wstring_view text);
int64_t StringToInt64(std::wstring_view text);
uint64_t StringToUInt64(std::wstring_view text);
float StringToFloat(std::wstring_view text);
double StringToDouble(std::wstring_view text);

std::wstring FloatToString(double value, int decimals = 6);

// These two throw when the conversion is refused. A comma is read like a full stop.
DECIMAL StringToDecimal(std::wstring_view text);
std::wstring DecimalToString(const DECIMAL& value);

// Only "true", in any case, is true.
bool StringToBool(std::wstring_view text);
std::wstring BoolToString(bool value);

// "#AARRGGBB", with a system colour as its present value. No colour (0xFFFFFFFF) is the empty text, or "Empty" when
// read; any other malformed text is black.
std::wstring ColorToString(OLE_COLOR color, short alpha = 255);
OLE_COLOR StringToColor(std::wstring_view text);
short StringToAlpha(std::wstring_view text);

// What cannot be written gives the empty text; what cannot be read gives null or an empty value.
std::wstring PictureToText(IUnknown* picture, ByteEncoding encoding);
ComPtr<IPicture> PictureFromText(std::wstring_view text, ByteEncoding encoding);
std::wstring VariantToText(const VARIANT& value, ByteEncoding encoding);  // arrays have no text form
Variant VariantFromText(std::wstring_view text, ByteEncoding encoding, ClassTrust trust);

// Both know only the letters A to Z.
std::wstring ToLowerString(std::wstring_view text);
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b);

// The pieces between any of the separators, without the empty ones. They point into `text`.
std::vector<std::wstring_view> SplitString(std::wstring_view text, std::wstring_view separators);
