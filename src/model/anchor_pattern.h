// Anchor patterns: named lists of the points, in percent of a node's rectangle, at which arrows attach. Setting a
// pattern's identifier registers it for the whole process.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "model/item_types.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"

#include <string>
#include <string_view>
#include <vector>

class CChartObject;
namespace Tessel
{
class Canvas;
}

inline constexpr long kNoColumn = -1;

struct AnchorPoint
{
    bool Allows(ArrowEnd end) const { return end == ArrowEnd::Origin ? outgoing : incoming; }

    float x = 0;
    float y = 0;
    bool incoming = false;
    bool outgoing = false;
    EMarkStyle mark = msNone;
    OLE_COLOR color = 0;
    long column = kNoColumn;  // in a table row, the cell that the point lies in

    // For the arrows that leave the point.
    bool changesArrowStyle = false;
    EArrowStyle arrowStyle = asPolyline;
    short segmentCount = 1;
};

class AnchorPattern : public ComObject<Dual<IAnchorPattern>, ObjectSafety>
{
public:
    static ComPtr<AnchorPattern> CreateInstance(std::vector<AnchorPoint> points = {});

    const std::wstring& GetId() const { return id; }
    // Registers the pattern, in place of any other of that name. It also stays registered under its former names.
    void SetId(std::wstring_view newId);

    bool HasPointFor(ArrowEnd end) const;
    // Null for an index that the pattern does not have.
    const AnchorPoint* FindPoint(long index) const;

    STDMETHODIMP get_PatternId(BSTR* out) override;
    STDMETHODIMP put_PatternId(BSTR newId) override;
    STDMETHODIMP get_AnchorPointCount(long* count) override;
    STDMETHODIMP AddAnchorPoint(short x, short y, VARIANT_BOOL incoming, VARIANT_BOOL outgoing, EMarkStyle mark,
                                OLE_COLOR color) override;
    STDMETHODIMP AddAnchorPointF(float x, float y, VARIANT_BOOL incoming, VARIANT_BOOL outgoing, EMarkStyle mark,
                                 OLE_COLOR color) override;
    STDMETHODIMP GetAnchorPoint(long index, short* x, short* y, VARIANT_BOOL* incoming, VARIANT_BOOL* outgoing,
                                EMarkStyle* mark, OLE_COLOR* color, VARIANT_BOOL* changesStyle, EArrowStyle* style,
                                short* segmentCount) override;
    STDMETHODIMP GetAnchorPointF(long index, float* x, float* y, VARIANT_BOOL* incoming, VARIANT_BOOL* outgoing,
                                 EMarkStyle* mark, OLE_COLOR* color, VARIANT_BOOL* changesStyle, EArrowStyle* style,
                                 short* segmentCount) override;
    STDMETHODIMP SetArrowStyleForPoint(long index, EArrowStyle style, short segmentCount) override;
    STDMETHODIMP SetAnchorPointColumn(long index, long column) override;
    STDMETHODIMP GetAnchorPointColumn(long index, long* column) override;

    std::vector<AnchorPoint> points;

private:
    std::wstring id;
};

void CreateBuiltInAnchorPatterns();
void ReleaseAnchorPatterns();

// Null when nothing is registered under exactly this name.
ComPtr<AnchorPattern> FindAnchorPattern(std::wstring_view id);
// One entry for each registered name, in the order of the names.
std::vector<ComPtr<AnchorPattern>> RegisteredAnchorPatterns();

Point AnchorPointToDocPoint(const AnchorPoint& point, const Rect& rect);

// Draws the mark of a point that is placed in `rect` and turned with it. A custom mark raises DrawMark for the node.
void DrawAnchorMark(Tessel::Canvas& canvas, CChartObject& node, AnchorPattern& pattern, long index, const Rect& rect,
                    float angle);
