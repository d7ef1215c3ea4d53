// What the XML formats keep of a font.
#pragma once

#include "storage/xml_dom.h"

#include <optional>

struct FontDescription
{
    std::optional<std::wstring> name;
    double points = 0;
    int weight = FW_DONTCARE;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// The size is the one that the font was given, and the weight either normal or bold.
FontDescription DescribeFont(IFont& font);

// The names of the element's children may have any case, and the last of a name holds.
FontDescription ReadFontDescription(IXMLDOMNode* element);

// The largest size of any font that the control keeps, in points: 32767 twentieths of a point, the most that the
// system's font dialog and word processors offer. A device draws a glyph as a bitmap of its size, and one of 48,000
// points takes seconds and gigabytes; one of this size, at most some megabytes.
inline constexpr double kLargestFontPoints = 1638;

// Fonts that hosts give and documents hold are brought within the largest size.
void LimitFontSize(IFont& font);
// The font itself when it is within the size, else a copy at the largest size. Null for no font.
ComPtr<IFontDisp> WithinLargestSize(IUnknown* font);

// Null on failure. The size is brought within the largest.
ComPtr<IFontDisp> CreateOleFont(const FontDescription& description);

CY FontSizeOfPoints(float points);
