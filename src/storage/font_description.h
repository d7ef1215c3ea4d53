// What the XML formats keep of a font.
#pragma once

#include "graphics/fonts.h"
#include "storage/xml_tree.h"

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
FontDescription ReadFontDescription(XmlNode element);

// Fonts that hosts give and documents hold are brought within the largest size, kLargestFontPoints.
void LimitFontSize(IFont& font);
// The font itself when it is within the size, else a copy at the largest size. Null for no font.
ComPtr<IFontDisp> WithinLargestSize(IUnknown* font);

// Null on failure. The size is brought within the largest.
ComPtr<IFontDisp> CreateOleFont(const FontDescription& description);

CY FontSizeOfPoints(float points);
