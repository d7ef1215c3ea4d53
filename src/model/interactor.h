// A button that an item owns and that takes clicks before the item does.
#pragma once

#include "geometry/geometry.h"

class CChartObject;
namespace Tessel
{
class Canvas;
}

class CInteractor
{
public:
    explicit CInteractor(CChartObject& owner) : owner(owner) {}
    CInteractor(const CInteractor&) = delete;
    CInteractor& operator=(const CInteractor&) = delete;
    virtual ~CInteractor() = default;

    virtual void Draw(Tessel::Canvas& canvas) = 0;

    // Grows the owner's rectangle by the area of the button.
    virtual void AdjustBounds(Rect&) const {}

    // True when the click was taken. A sink may remove the button, so touch no member after raising an event.
    virtual bool OnClick(Point point) = 0;
    virtual bool HitTest(Point point) const = 0;
    // Holds every point at which HitTest can answer true.
    virtual Rect GetHitRect() const = 0;

protected:
    CChartObject& owner;
};
