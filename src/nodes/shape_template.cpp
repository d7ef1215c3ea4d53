#include "nodes/shape_template.h"

#include "geometry/curves.h"
#include "platform/bstr.h"

#include <map>

namespace
{
constexpr int kArcStepsPerTurn = 36;
constexpr ClosedFigure::Steps kTextAreaSteps{.bezier = 10, .ellipse = 20};
constexpr DISPID kGetDefinitionId = 16;

enum DefinitionPart : short
{
    kOutlinePart,
    kDecorationsPart,
    kTextAreaPart
};

std::vector<ModuleRef<ShapeTemplate>> registeredTemplates;
std::map<std::wstring, ShapeTemplate*, std::less<>> templatesById;

void Append(SegmentList& list, std::initializer_list<int16_t> kinds, std::initializer_list<Point> points)
{
    // In this order, running out of memory leaves no kind without its points.
    list.points.insert(list.points.end(), points);
    list.kinds.insert(list.kinds.end(), kinds);
}

HRESULT GetScale(short scale, short* out)
{
    if (!out)
        return E_POINTER;
    *out = scale;
    return S_OK;
}

HRESULT PutScale(short& scale, short value)
{
    if (value < 1)
        return E_INVALIDARG;
    scale = value;
    return S_OK;
}
}  // namespace

void ClosedFigure::AddStraight(Point start) { Append(segments, {kLineSegment}, {start}); }

void ClosedFigure::AddBezier(Point start, Point control1, Point control2)
{
    Append(segments, {kBezierSegment}, {start, control1, control2});
    polygonal = false;
}

void ClosedFigure::AddArc(Point corner1, Point corner2, short startAngle, short sweep)
{
    Append(segments, {kArcSegment, startAngle, sweep},
           {PointOnEllipse(corner1, corner2, startAngle), corner1, corner2,
            PointOnEllipse(corner1, corner2, startAngle + sweep)});
    polygonal = false;
}

void ClosedFigure::Close()
{
    if (!IsEmpty() && !IsEllipse())
        segments.points.push_back(segments.points.front());
}

std::vector<Point> ClosedFigure::Flatten(Steps steps, int angleOffset) const
{
    const auto& [points, kinds] = segments;
    std::vector<Point> polygon;
    if (IsEllipse())
    {
        FlattenEllipse(polygon, points[0], points[1], steps.ellipse);
        return polygon;
    }

    for (size_t k = 0, i = 0; k < kinds.size(); ++k)
    {
        if (kinds[k] == kLineSegment)
            polygon.push_back(points[i++]);
        else if (kinds[k] == kBezierSegment)
        {
            FlattenBezier(polygon, points[i], points[i + 1], points[i + 2], points[(i + 3) % points.size()],
                          steps.bezier);
            i += 3;
        }
        else
        {
            FlattenArc(polygon, points[i + 1], points[i + 2], kinds[k + 1] + angleOffset, kinds[k + 2],
                       kArcStepsPerTurn);
            i += 4;
            k += 2;
        }
    }
    return polygon;
}

void ShapeTemplate::SetEllipseOutline()
{
    outline = {.segments = {{{0, 0}, {HorizontalScale, VerticalScale}}, {kEllipseSegment}}, .polygonal = false};
}

bool ShapeTemplate::Complete(std::wstring_view shapeId)
{
    if (completed || outline.IsEmpty())
        return false;
    textPolygon = (textArea.IsEmpty() ? outline : textArea).Flatten(kTextAreaSteps, 0);
    completed = true;
    Register(shapeId);
    return true;
}

void ShapeTemplate::Register(std::wstring_view shapeId)
{
    if (shapeId.empty())
        return;
    id = shapeId;
    ShapeTemplateRegistry::Add(*this);
}

Point ShapeTemplate::RotatePoint(Point point, short orientation) const
{
    switch (orientation)
    {
    case 90: return {VerticalScale - point.y, point.x};
    case 180: return {HorizontalScale - point.x, VerticalScale - point.y};
    case 270: return {point.y, HorizontalScale - point.x};
    default: return point;
    }
}

void ShapeTemplate::MapPoints(std::span<Point> points, const Rect& rect, short orientation) const
{
    const bool sideways = orientation == 90 || orientation == 270;
    const Size scale = sideways ? Size(VerticalScale, HorizontalScale) : Size(HorizontalScale, VerticalScale);
    for (Point& point : points)
    {
        const Point turned = RotatePoint(point, orientation);
        point =
            rect.TopLeft() + Point(Scale(rect.Width(), turned.x, scale.cx), Scale(rect.Height(), turned.y, scale.cy));
    }
}

STDMETHODIMP ShapeTemplate::AddOutlineStraight(short x, short y)
{
    return Guard([&] { OpenFigure().AddStraight({x, y}); });
}

STDMETHODIMP ShapeTemplate::AddOutlineBezier(short x, short y, short x1, short y1, short x2, short y2)
{
    return Guard([&] { OpenFigure().AddBezier({x, y}, {x1, y1}, {x2, y2}); });
}

STDMETHODIMP ShapeTemplate::AddOutlineArc(short x1, short y1, short x2, short y2, short startAngle, short sweep)
{
    return Guard([&] { OpenFigure().AddArc({x1, y1}, {x2, y2}, startAngle, sweep); });
}

HRESULT ShapeTemplate::AddDecoration(std::initializer_list<int16_t> kinds, std::initializer_list<Point> points)
{
    return Guard([&] { Append(decorations, kinds, points); });
}

STDMETHODIMP ShapeTemplate::AddDecorationLine(short x1, short y1, short x2, short y2)
{
    return AddDecoration({kLineSegment}, {{x1, y1}, {x2, y2}});
}

STDMETHODIMP ShapeTemplate::AddDecorationBezier(short x1, short y1, short x2, short y2, short x3, short y3, short x4,
                                                short y4)
{
    return AddDecoration({kBezierSegment}, {{x1, y1}, {x2, y2}, {x3, y3}, {x4, y4}});
}

STDMETHODIMP ShapeTemplate::AddDecorationEllipse(short x1, short y1, short x2, short y2)
{
    return AddDecoration({kEllipseSegment}, {{x1, y1}, {x2, y2}});
}

STDMETHODIMP ShapeTemplate::AddDecorationArc(short x1, short y1, short x2, short y2, short startAngle, short sweep)
{
    return AddDecoration({kArcSegment, startAngle, sweep}, {{x1, y1}, {x2, y2}});
}

STDMETHODIMP ShapeTemplate::AddTextStraight(short x, short y)
{
    return Guard([&] { textArea.AddStraight({x, y}); });
}

STDMETHODIMP ShapeTemplate::AddTextBezier(short x, short y, short x1, short y1, short x2, short y2)
{
    return Guard([&] { textArea.AddBezier({x, y}, {x1, y1}, {x2, y2}); });
}

STDMETHODIMP ShapeTemplate::AddTextArc(short x1, short y1, short x2, short y2, short startAngle, short sweep)
{
    return Guard([&] { textArea.AddArc({x1, y1}, {x2, y2}, startAngle, sweep); });
}

STDMETHODIMP ShapeTemplate::StartFilledDecoration(OLE_COLOR color)
{
    return Guard([&] {
        filledDecorations.push_back({.color = color});
        fillingDecoration = true;
    });
}

STDMETHODIMP ShapeTemplate::EndFilledDecoration()
{
    fillingDecoration = false;
    return S_OK;
}

STDMETHODIMP ShapeTemplate::CompleteDefinition(BSTR shapeId)
{
    return Guard([&] { return !Complete(View(shapeId)) ? E_FAIL : shapeId ? S_OK : S_FALSE; });
}

STDMETHODIMP ShapeTemplate::GetDefinition(short part, long** segmentList)
{
    if (!segmentList)
        return E_POINTER;
    return Guard([&] {
        auto& out = *reinterpret_cast<SegmentList*>(segmentList);
        if (part == kOutlinePart)
        {
            ClosedFigure copy = outline;
            if (completed)
                copy.Close();
            out = std::move(copy.segments);
        }
        else if (part == kDecorationsPart)
            out = decorations;
        else if (part == kTextAreaPart)
            out = textArea.segments;
    });
}

STDMETHODIMP ShapeTemplate::Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments,
                                   VARIANT* result, EXCEPINFO* exception, UINT* badArgument)
{
    if (member == kGetDefinitionId)
        return E_ACCESSDENIED;
    return Dual::Invoke(member, iid, locale, flags, arguments, result, exception, badArgument);
}

STDMETHODIMP ShapeTemplate::get_ShapeId(BSTR* out) { return Return(out, id); }
STDMETHODIMP ShapeTemplate::get_AnchorPattern(BSTR* out) { return Return(out, anchorPatternName); }

STDMETHODIMP ShapeTemplate::put_AnchorPattern(BSTR name)
{
    return Guard([&] { anchorPatternName = View(name); });
}

STDMETHODIMP ShapeTemplate::get_HorizontalScale(short* out) { return GetScale(HorizontalScale, out); }
STDMETHODIMP ShapeTemplate::put_HorizontalScale(short scale) { return PutScale(HorizontalScale, scale); }
STDMETHODIMP ShapeTemplate::get_VerticalScale(short* out) { return GetScale(VerticalScale, out); }
STDMETHODIMP ShapeTemplate::put_VerticalScale(short scale) { return PutScale(VerticalScale, scale); }
STDMETHODIMP ShapeTemplate::get_Picture(IPictureDisp** out) { return Return(out, picture.Dispatch()); }

STDMETHODIMP ShapeTemplate::put_Picture(IPictureDisp* newPicture)
{
    return Guard([&] { SetPictureMember(picture, newPicture); });
}

STDMETHODIMP ShapeTemplate::SetPictureRect(float x, float y, float width, float height)
{
    pictureRect = {x, y, width, height};
    return S_OK;
}

size_t ShapeTemplateRegistry::Count() { return registeredTemplates.size(); }

ShapeTemplate* ShapeTemplateRegistry::At(long position)
{
    return position >= 0 && static_cast<size_t>(position) < Count() ? registeredTemplates[position].Get() : nullptr;
}

ShapeTemplate* ShapeTemplateRegistry::Find(std::wstring_view id)
{
    const auto found = templatesById.find(id);
    return found == templatesById.end() ? nullptr : found->second;
}

void ShapeTemplateRegistry::Add(ShapeTemplate& shape)
{
    registeredTemplates.emplace_back(ComPtr<ShapeTemplate>(&shape));
    templatesById[shape.GetId()] = &shape;
}

void ShapeTemplateRegistry::Clear()
{
    templatesById.clear();
    registeredTemplates = std::vector<ModuleRef<ShapeTemplate>>();
}
