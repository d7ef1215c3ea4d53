// The pair of buttons at the right end of a scrollable table's caption.
#pragma once

#include "model/interactor.h"

class CTable;
class IDocument;

class CScroller final : public CInteractor
{
public:
    explicit CScroller(CTable& table);

    // That of the host's picture, if there is one.
    static float ButtonWidth(const IDocument& document);

    void Draw(Tessel::Canvas& canvas) override;
    bool OnClick(Point point) override;
    bool HitTest(Point point) const override;
    Rect GetHitRect() const override;

private:
    // The row that one step up (-1) or down (1) leads to, or kNoRow.
    long TargetRow(int step) const;
    void DrawWithPicture(Tessel::Canvas& canvas, IPicture& picture) const;
    void DrawWithTriangles(Tessel::Canvas& canvas) const;

    CTable& table;
};
