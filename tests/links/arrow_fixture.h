// A diagram without grid or shadows, so that points and pixels are the arrows' own.
#pragma once

#include "support/diagram.h"

using Line = std::vector<Point>;

inline constexpr COLORREF kRedLine = RGB(255, 0, 0);
inline constexpr COLORREF kBlueLine = RGB(0, 0, 255);

class ArrowTest : public DiagramTest
{
protected:
    ArrowTest()
    {
        diagram->put_AlignToGrid(VARIANT_FALSE);
        diagram->put_ShowShadows(VARIANT_FALSE);
    }

    void UseStyle(EArrowStyle style, short segments)
    {
        diagram->put_ArrowStyle(style);
        diagram->put_ArrowSegments(segments);
    }

    // An arrow with two free ends. It is the active item.
    ComPtr<IArrowItem> FreeArrow(const Line& points, EArrowStyle style = asPolyline)
    {
        UseStyle(style, static_cast<short>((points.size() - 1) / (style == asBezier ? 3 : 1)));
        const auto arrow = Arrow(nullptr, nullptr);
        SetPoints(arrow, points);
        return arrow;
    }

    static void SetPoints(const ComPtr<IArrowItem>& arrow, const Line& points)
    {
        for (long i = 0; i < std::ssize(points); ++i)
        {
            ThrowIfFailed(arrow->put_CtrlPtX(i, points[i].x));
            ThrowIfFailed(arrow->put_CtrlPtY(i, points[i].y));
        }
        arrow->Update();
    }

    // Anchor points at the middle of the left, the top, the right and the bottom side.
    static ComPtr<IAnchorPattern> GiveSideAnchors(const ComPtr<IBoxItem>& box)
    {
        const auto pattern = CreateObject<IAnchorPattern>(CLSID_AnchorPattern);
        for (auto [x, y] : {std::pair<short, short>(0, 50), {50, 0}, {100, 50}, {50, 100}})
            pattern->AddAnchorPoint(x, y, VARIANT_TRUE, VARIANT_TRUE, msNone, 0);
        ThrowIfFailed(box->put_AnchorPattern(pattern.Get()));
        return pattern;
    }

    // A drag without steps in between.
    void Pull(Point from, Point to)
    {
        MouseDown(from);
        MouseMove(to);
        MouseUp(to);
    }

    long ArrowCount() { return Get(Get(diagram, &IDiagrex::get_Arrows), &IArrows::get_count); }

    Pixels RenderUnselected()
    {
        diagram->ClearSelection();
        return Render();
    }
};
