/*
 * Implements the anchor patterns, the process-wide registry that finds them by name, and the
 * drawing of their marks. A pattern enters the registry through SetId, and lookups hand out
 * references of their own, so a pattern found stays alive even if its name is given to another.
 * Points are held in percent and turned into document coordinates for a given rectangle when they
 * are needed.
 */
#include "model/anchor_pattern.h"

#include "geometry/units.h"
#include "graphics/canvas.h"
#include "graphics/colors.h"
#include "model/chart_object.h"
#include "model/document.h"
#include "model/events.h"
#include "model/settings.h"
#include "platform/bstr.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace
{
// Guards the map alone. The names and points inside the patterns are read and written without it.
std::mutex registryMutex;
// The transparent std::less<> lets a string view be looked up without building a string first.
std::map<std::wstring, ModuleRef<AnchorPattern>, std::less<>> registry;

// An OLE_COLOR holds blue in its highest colour byte and red in its lowest.
constexpr OLE_COLOR kBlue = 0xFF0000, kGreen = 0x00FF00, kRed = 0x0000FF;

constexpr AnchorPoint In(float x, float y)
{
    return {.x = x, .y = y, .incoming = true, .mark = msCircle, .color = kBlue};
}

constexpr AnchorPoint Out(float x, float y, OLE_COLOR color)
{
    return {.x = x, .y = y, .outgoing = true, .mark = msRect, .color = color};
}
}  // namespace

void CreateBuiltInAnchorPatterns()
{
    // The pointer made here is gone at the end of the statement; the reference that SetId puts
    // into the registry keeps the pattern alive.
    const auto add = [](std::wstring_view id, std::vector<AnchorPoint> points) {
        AnchorPattern::CreateInstance(std::move(points))->SetId(id);
    };
    // Positions are in percent from the top left: (50, 0) is the middle of the top edge, (100, 50)
    // that of the right one.
    add(L"Decision2In2Out", {In(50, 0), Out(100, 50, kRed), Out(50, 100, kGreen), In(0, 50)});
    add(L"Decision1In3Out", {In(50, 0), Out(100, 50, kRed), Out(50, 100, kGreen), Out(0, 50, kRed)});
    add(L"LeftInRightOut", {In(0, 50), Out(100, 50, kGreen)});
    add(L"TopInBottomOut", {In(50, 0), Out(50, 100, kGreen)});
}

// Without the lock: when a process ends, a thread that held it may have been killed.
void ReleaseAnchorPatterns() { registry.clear(); }

ComPtr<AnchorPattern> FindAnchorPattern(std::wstring_view id)
{
    const std::lock_guard lock(registryMutex);
    const auto found = registry.find(id);
    // The result takes its reference before the lock is released, so another thread cannot replace
    // and free the pattern in between.
    return found == registry.end() ? nullptr : found->second.Get();
}

std::vector<ComPtr<AnchorPattern>> RegisteredAnchorPatterns()
{
    const std::lock_guard lock(registryMutex);
    // Callers get a copy and can walk it without the lock. They may even rename a pattern on the
    // way, which would deadlock if the mutex were still held.
    std::vector<ComPtr<AnchorPattern>> patterns;
    for (const auto& [id, pattern] : registry)
        patterns.emplace_back(pattern.Get());
    return patterns;
}

ComPtr<AnchorPattern> AnchorPattern::CreateInstance(std::vector<AnchorPoint> points)
{
    auto pattern = MakeCom<AnchorPattern>();
    pattern->points = std::move(points);
    return pattern;
}

void AnchorPattern::SetId(std::wstring_view newId)
{
    // Setting the current name again does nothing, even if another pattern has taken over that
    // entry since.
    if (id == newId)
        return;
    id = newId;
    const std::lock_guard lock(registryMutex);
    // The registry shares ownership, so a named pattern outlives its creator's reference until its
    // entries are replaced or the registry is cleared.
    registry[id] = ComPtr<AnchorPattern>(this);
}

bool AnchorPattern::HasPointFor(ArrowEnd end) const
{
    return std::ranges::any_of(points, [&](const AnchorPoint& point) { return point.Allows(end); });
}

const AnchorPoint* AnchorPattern::FindPoint(long index) const
{
    // The size is compared as a signed number, so that a negative index fails the test. The
    // pointer holds until points are added or removed, since the vector may then move them.
    return index >= 0 && index < std::ssize(points) ? &points[index] : nullptr;
}

STDMETHODIMP AnchorPattern::get_PatternId(BSTR* out) { return Return(out, id); }

STDMETHODIMP AnchorPattern::put_PatternId(BSTR newId)
{
    // A null string leaves the name alone and reports S_FALSE, which still counts as success to a
    // caller that tests with SUCCEEDED.
    return newId ? Guard([&] { SetId(View(newId)); }) : S_FALSE;
}

STDMETHODIMP AnchorPattern::get_AnchorPointCount(long* count)
{
    if (!count)
        return E_POINTER;
    *count = static_cast<long>(points.size());
    return S_OK;
}

STDMETHODIMP AnchorPattern::AddAnchorPoint(short x, short y, VARIANT_BOOL incoming, VARIANT_BOOL outgoing,
                                           EMarkStyle mark, OLE_COLOR color)
{
    // A float represents every short exactly, so nothing is lost on the way.
    return AddAnchorPointF(x, y, incoming, outgoing, mark, color);
}

STDMETHODIMP AnchorPattern::AddAnchorPointF(float x, float y, VARIANT_BOOL incoming, VARIANT_BOOL outgoing,
                                            EMarkStyle mark, OLE_COLOR color)
{
    // Neither the position nor the directions are checked: a point may lie outside the rectangle,
    // or allow no arrow at all.
    return Guard([&] { points.push_back({x, y, incoming != VARIANT_FALSE, outgoing != VARIANT_FALSE, mark, color}); });
}

STDMETHODIMP AnchorPattern::GetAnchorPoint(long index, short* x, short* y, VARIANT_BOOL* incoming,
                                           VARIANT_BOOL* outgoing, EMarkStyle* mark, OLE_COLOR* color,
                                           VARIANT_BOOL* changesStyle, EArrowStyle* style, short* segmentCount)
{
    // Only these two need a check here, because local floats stand in for them below;
    // GetAnchorPointF checks the other pointers.
    if (!x || !y)
        return E_POINTER;
    PointF exact;
    const HRESULT result =
        GetAnchorPointF(index, &exact.x, &exact.y, incoming, outgoing, mark, color, changesStyle, style, segmentCount);
    // On failure x and y are left untouched. AddAnchorPointF accepts positions that a short cannot
    // hold, so they are limited: 40000 is reported as 32767.
    if (SUCCEEDED(result))
    {
        *x = static_cast<short>(std::clamp<long>(Truncate(exact.x), SHRT_MIN, SHRT_MAX));
        *y = static_cast<short>(std::clamp<long>(Truncate(exact.y), SHRT_MIN, SHRT_MAX));
    }
    return result;
}

STDMETHODIMP AnchorPattern::GetAnchorPointF(long index, float* x, float* y, VARIANT_BOOL* incoming,
                                            VARIANT_BOOL* outgoing, EMarkStyle* mark, OLE_COLOR* color,
                                            VARIANT_BOOL* changesStyle, EArrowStyle* style, short* segmentCount)
{
    // All pointers are checked before anything is written, so a failed call changes none of them.
    if (!x || !y || !incoming || !outgoing || !mark || !color || !changesStyle || !style || !segmentCount)
        return E_POINTER;
    const AnchorPoint* point = FindPoint(index);
    if (!point)
        return E_INVALIDARG;
    *x = point->x;
    *y = point->y;
    *incoming = ToVariantBool(point->incoming);
    *outgoing = ToVariantBool(point->outgoing);
    *mark = point->mark;
    *color = point->color;
    *changesStyle = ToVariantBool(point->changesArrowStyle);
    *style = point->arrowStyle;
    *segmentCount = point->segmentCount;
    return S_OK;
}

STDMETHODIMP AnchorPattern::SetArrowStyleForPoint(long index, EArrowStyle style, short segmentCount)
{
    if (!FindPoint(index))
        return E_INVALIDARG;
    // FindPoint returns a pointer to const, so the point is fetched again by its index, which is
    // known to be valid by now.
    AnchorPoint& point = points[index];
    point.changesArrowStyle = true;
    point.arrowStyle = style;
    point.segmentCount = segmentCount;
    return S_OK;
}

STDMETHODIMP AnchorPattern::SetAnchorPointColumn(long index, long column)
{
    if (!FindPoint(index))
        return E_INVALIDARG;
    // The column is stored unchecked; kNoColumn takes an assignment back.
    points[index].column = column;
    return S_OK;
}

STDMETHODIMP AnchorPattern::GetAnchorPointColumn(long index, long* column)
{
    if (!column)
        return E_POINTER;
    if (!FindPoint(index))
        return E_INVALIDARG;
    *column = points[index].column;
    return S_OK;
}

Point AnchorPointToDocPoint(const AnchorPoint& point, const Rect& rect)
{
    // For a rectangle from (10,20) to (110,60), a point at (50,100) percent lands on (60,60), the
    // middle of the bottom edge.
    return RoundPoint(PercentToPointF({point.x, point.y}, rect));
}

void DrawAnchorMark(Tessel::Canvas& canvas, CChartObject& node, AnchorPattern& pattern, long index, const Rect& rect,
                    float angle)
{
    // Throws std::out_of_range for an index that the pattern does not have, unlike FindPoint, so
    // the caller must pass a valid one.
    const AnchorPoint& point = pattern.points.at(index);
    // The point is placed in the unturned rectangle first and then turned about its centre. The
    // mark itself stays upright, as it is built around the turned place.
    const PointF place = RotatePointF(PercentToPointF({point.x, point.y}, rect), ToFloat(rect.Center()), angle);
    const long half = Truncate(HandleSize(node.GetSettings().MeasureUnit) / 2);
    const Point center = TruncatePoint(place);
    const Rect mark(Truncate(place.x - half), Truncate(place.y - half), Truncate(place.x + half),
                    Truncate(place.y + half));
    const Tessel::Pen pen{.color = OleColorToColorref(point.color)};
    switch (point.mark)
    {
    case msCross:
        canvas.DrawHorzLine(pen, center.y, mark.left, mark.right);
        canvas.DrawVertLine(pen, center.x, mark.top, mark.bottom);
        break;
    case msX:
        canvas.DrawLineBetween(pen, mark.TopLeft(), mark.BottomRight());
        canvas.DrawLineBetween(pen, mark.TopRight(), mark.BottomLeft());
        break;
    // The hollow brush leaves what is already drawn inside the mark visible.
    case msCircle: canvas.DrawEllipse(pen, Tessel::HollowBrush(), mark); break;
    case msRect: canvas.DrawRect(pen, Tessel::HollowBrush(), mark); break;
    case msCustom: node.document.Events().DrawMark(canvas.GetHandle(), center, node, &pattern, index); break;
    default: break;
    }
}
