// A shape template describes a box outline, its decorations and its text area, whatever the size of the box. Completing
// it registers it under its id for the whole process; documents store only that id.
#pragma once

#include "diagrex_idl.h"
#include "graphics/pictures.h"
#include "graphics/segment_list.h"
#include "platform/dispatch.h"
#include "platform/object_safety.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Each element holds its own start and runs to the start of the next; the last one runs to the first point.
struct ClosedFigure
{
    void AddStraight(Point start);
    void AddBezier(Point start, Point control1, Point control2);
    void AddArc(Point corner1, Point corner2, short startAngle, short sweep);

    bool IsEmpty() const { return segments.kinds.empty(); }
    bool IsEllipse() const { return !IsEmpty() && segments.kinds.front() == kEllipseSegment; }

    // Repeats the first point at the end, which makes the segments a path that a canvas can draw.
    void Close();

    struct Steps
    {
        int bezier;
        int ellipse;
    };
    std::vector<Point> Flatten(Steps steps, int angleOffset) const;

    SegmentList segments;
    bool polygonal = true;  // it has straight elements only
};

struct FilledDecoration
{
    OLE_COLOR color;
    ClosedFigure figure;
};

struct PercentRect
{
    float x;
    float y;
    float width;
    float height;
};

class ShapeTemplate : public ComObject<Dual<IShapeTemplate>, ObjectSafety>
{
public:
    // Empty unless the template is registered.
    const std::wstring& GetId() const { return id; }
    const ClosedFigure& GetOutline() const { return outline; }
    const SegmentList& GetDecorations() const { return decorations; }
    const std::vector<FilledDecoration>& GetFilledDecorations() const { return filledDecorations; }
    const std::vector<Point>& GetTextPolygon() const { return textPolygon; }
    IPicture* GetPicture() const { return picture.Get(); }
    const std::optional<PercentRect>& GetPictureRect() const { return pictureRect; }

    void SetEllipseOutline();
    // False, with nothing changed, for a template that is complete already or has no outline.
    bool Complete(std::wstring_view shapeId);

    // Turns points of this template clockwise by 0, 90, 180 or 270 degrees and stretches them over a rectangle.
    void MapPoints(std::span<Point> points, const Rect& rect, short orientation) const;

    STDMETHODIMP AddOutlineStraight(short x, short y) override;
    STDMETHODIMP AddOutlineBezier(short x, short y, short x1, short y1, short x2, short y2) override;
    STDMETHODIMP AddOutlineArc(short x1, short y1, short x2, short y2, short startAngle, short sweep) override;
    STDMETHODIMP AddDecorationLine(short x1, short y1, short x2, short y2) override;
    STDMETHODIMP AddDecorationBezier(short x1, short y1, short x2, short y2, short x3, short y3, short x4,
                                     short y4) override;
    STDMETHODIMP AddDecorationEllipse(short x1, short y1, short x2, short y2) override;
    STDMETHODIMP AddDecorationArc(short x1, short y1, short x2, short y2, short startAngle, short sweep) override;
    STDMETHODIMP AddTextStraight(short x, short y) override;
    STDMETHODIMP AddTextBezier(short x, short y, short x1, short y1, short x2, short y2) override;
    STDMETHODIMP AddTextArc(short x1, short y1, short x2, short y2, short startAngle, short sweep) override;
    STDMETHODIMP StartFilledDecoration(OLE_COLOR color) override;
    STDMETHODIMP EndFilledDecoration() override;
    STDMETHODIMP CompleteDefinition(BSTR shapeId) override;
    STDMETHODIMP GetDefinition(short part, long** segmentList) override;
    STDMETHODIMP get_ShapeId(BSTR* out) override;
    STDMETHODIMP get_AnchorPattern(BSTR* out) override;
    STDMETHODIMP put_AnchorPattern(BSTR name) override;
    STDMETHODIMP get_HorizontalScale(short* out) override;
    STDMETHODIMP put_HorizontalScale(short scale) override;
    STDMETHODIMP get_VerticalScale(short* out) override;
    STDMETHODIMP put_VerticalScale(short scale) override;
    STDMETHODIMP get_Picture(IPictureDisp** out) override;
    STDMETHODIMP put_Picture(IPictureDisp* newPicture) override;
    STDMETHODIMP SetPictureRect(float x, float y, float width, float height) override;

    // Refuses GetDefinition, which writes to an address that the caller names.
    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* arguments, VARIANT* result,
                        EXCEPINFO* exception, UINT* badArgument) override;

    // The pattern that boxes take over with the template.
    std::wstring anchorPatternName;

private:
    ClosedFigure& OpenFigure() { return fillingDecoration ? filledDecorations.back().figure : outline; }
    HRESULT AddDecoration(std::initializer_list<int16_t> kinds, std::initializer_list<Point> points);
    Point RotatePoint(Point point, short orientation) const;
    void Register(std::wstring_view shapeId);

    std::wstring id;
    ClosedFigure outline;
    SegmentList decorations;
    std::vector<FilledDecoration> filledDecorations;
    ClosedFigure textArea;
    std::vector<Point> textPolygon;
    OwnedPicture picture;
    std::optional<PercentRect> pictureRect;
    short HorizontalScale = 100;
    short VerticalScale = 100;
    bool fillingDecoration = false;
    bool completed = false;
};

// The registered templates. Their pointers stay valid until the module is unloaded.
class ShapeTemplateRegistry
{
public:
    static size_t Count();
    // In the order of registration; null outside the list.
    static ShapeTemplate* At(long position);
    // The latest template of exactly this id, or null.
    static ShapeTemplate* Find(std::wstring_view id);
    // What stands in for a template that is missing.
    static ShapeTemplate& First() { return *At(0); }

    static void Add(ShapeTemplate& shape);
    static void Clear();
};
