// The button beside an expandable box that hides and shows what hangs from it.
#pragma once

#include "model/interactor.h"

class CBox;

class CExpander final : public CInteractor
{
public:
    explicit CExpander(CBox& box);

    void Draw(Tessel::Canvas& canvas) override;
    void AdjustBounds(Rect& rect) const override;
    bool OnClick(Point point) override;
    bool HitTest(Point point) const override;
    Rect GetHitRect() const override;

private:
    // That of the host's pictures if it gave any, else a square of this side.
    Size GetButtonSize(float side) const;
    Point GetButtonPosition(const Rect& itemRect) const;
    Rect GetButtonRect(const Rect& itemRect) const;

    CBox& box;
};
