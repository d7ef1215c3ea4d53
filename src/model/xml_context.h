// What the elements of one native XML document share while it is saved or loaded: the tables of brushes, images and
// items, and the unit of its lengths. Items do not call it; they use XmlRecord.
#pragma once

#include "platform/com_ptr.h"

#include "diagrex_idl.h"

#include <optional>

class CChartObject;
class ElementReader;
class ElementWriter;

// An entry of the brush table.
struct XmlBrush
{
    OLE_COLOR color1 = 0;
    OLE_COLOR color2 = 0;
    short alpha = 255;
    EFillStyle style = fsSolid;
};

// The units that a document may state. The control's own three have the same numbers.
enum class XmlUnit : long
{
    Display = 1,
    Pixel,
    Point,
    Inch,
    Document,
    Millimeter
};

class XmlContext
{
public:
    // Saving. The first two enter what is new in its table.
    virtual long BrushIndex(const XmlBrush& brush) = 0;
    virtual long ImageIndex(IPicture& picture) = 0;
    virtual void WriteItemRef(const ElementWriter& reference, const CChartObject& item) = 0;

    // Loading. An item may be referred to before its own element is read; it is then made, but not loaded yet.
    virtual std::optional<XmlBrush> FindBrush(long index) const = 0;
    virtual ComPtr<IPicture> FindImage(long index) const = 0;
    virtual CChartObject* ReadItemRef(const ElementReader& reference) = 0;

    // The document's settings give these, before anything else is read.
    XmlUnit unit = XmlUnit::Pixel;
    EUnit controlUnit = uPixel;
    float unitScale = 1;  // from `unit` to `controlUnit`

protected:
    ~XmlContext() = default;
};
