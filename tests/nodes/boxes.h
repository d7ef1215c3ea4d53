// What the tests of boxes share: a diagram that draws nothing but its boxes, and ways to make and ask them.
#pragma once

#include "platform/gdi.h"
#include "support/diagram.h"

inline constexpr COLORREF kPaper = RGB(255, 255, 255);
inline constexpr COLORREF kFill = RGB(0, 200, 0);
inline constexpr COLORREF kInk = RGB(0, 0, 0);
inline constexpr COLORREF kShade = RGB(100, 100, 100);

class BoxTest : public DiagramTest
{
protected:
    explicit BoxTest(Hosting hosting = Hosting::Windowed) : DiagramTest(hosting)
    {
        // Selection, grid and shadows are off so that a new box keeps the exact bounds it was
        // given and a render holds no more than the boxes themselves.
        diagram->put_SelectAfterCreate(VARIANT_FALSE);
        diagram->put_AlignToGrid(VARIANT_FALSE);
        diagram->put_ShowShadows(VARIANT_FALSE);
        diagram->put_ShadowColor(kShade);
        diagram->put_BoxFillColor(kFill);
    }

    ComPtr<IShapeTemplate> Shape(const wchar_t* id) { return Get(diagram, &IDiagrex::get_Shapes, Variant(id)); }

    ComPtr<IBoxItem> StyledBox(EBoxStyle style, const Rect& bounds)
    {
        auto box = Box(bounds.left, bounds.top, bounds.Width(), bounds.Height());
        ThrowIfFailed(box->put_Style(style));
        return box;
    }

    ComPtr<IBoxItem> ShapedBox(const ComPtr<IShapeTemplate>& shape, const Rect& bounds)
    {
        // The box starts as a plain rectangle and gets its template afterwards; a failure in
        // either call throws here, before a test could measure a half-made box.
        auto box = StyledBox(bsRect, bounds);
        ThrowIfFailed(box->put_shape(shape.Get()));
        return box;
    }

    bool Hits(Point point)
    {
        return static_cast<bool>(
            Get(diagram, &IDiagrex::ObjectFromPoint, point.x, point.y, VARIANT_FALSE, VARIANT_FALSE));
    }

    // Changes the box in a step of its own and undoes it, which loads the box in place from its stored form.
    void ReloadInPlace(
        const ComPtr<IBoxItem>& box, const std::function<void()>& change = [] {})
    {
        // The depth is set before the record opens, so that Undo has a step to take back. With the
        // default empty change the step holds nothing but the state of the box itself.
        diagram->put_UndoDepth(10);
        box->BeginUndoRecord(VARIANT_FALSE);
        change();
        box->EndUndoRecord();
        ThrowIfFailed(diagram->Undo());
    }
};

inline testing::AssertionResult IsNear(Point actual, Point expected, long tolerance = 1)
{
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not near "
                                       << testing::PrintToString(expected);
}

inline testing::AssertionResult IsNear(const Rect& actual, const Rect& expected, long tolerance = 1)
{
    // The corners are compared in turn, and a failure at the top left is returned as it is, so the
    // message names the corner that is off.
    auto result = IsNear(actual.TopLeft(), expected.TopLeft(), tolerance);
    return result ? IsNear(actual.BottomRight(), expected.BottomRight(), tolerance) : result;
}

// A bitmap of one colour.
inline ComPtr<IPictureDisp> PlainPicture(Size size, COLORREF color)
{
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), size.cx, size.cy, 1, 24}};
    PICTDESC description{sizeof description, PICTYPE_BITMAP};
    description.bmp.hbitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, nullptr, nullptr, 0);
    {
        const OwnedDC dc(CreateCompatibleDC(nullptr));
        // The inner scope matters: the bitmap must be out of the device context before the picture
        // takes it over, and it is deselected before the context is deleted.
        const SelectedObject selected(dc, description.bmp.hbitmap);
        const Rect all(0, 0, size.cx, size.cy);
        FillRect(dc, &all, GdiObject<HBRUSH>(CreateSolidBrush(color)));
    }
    ComPtr<IPictureDisp> picture;
    // TRUE hands the bitmap to the picture, which deletes it when it is released, so nothing here
    // may delete it as well.
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, &picture));
    return picture;
}
