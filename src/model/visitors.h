// Visitors are handed the items of a walk. A walk can reach an item more than once, by different paths.
#pragma once

#include "geometry/geometry.h"
#include "model/item_types.h"
#include "platform/win32.h"

#include <utility>

class CChartObject;
struct RenderOptions;
enum class DrawPass;
namespace Tessel
{
class Canvas;
}

class CCollectionVisitor
{
public:
    virtual void Visit(CChartObject& item) = 0;

    // True when a selection that is being dragged should hand over all it drags, not only what is selected.
    virtual bool VisitsDraggedItems() const { return false; }

protected:
    ~CCollectionVisitor() = default;
};

//     CMethodCallVisitor add([&](CChartObject& item) { record.AddItem(item); });
template <class Method>
class CMethodCallVisitor final : public CCollectionVisitor
{
public:
    explicit CMethodCallVisitor(Method method) : method(std::move(method)) {}
    void Visit(CChartObject& item) override { method(item); }

private:
    Method method;
};

class CEndModifyVisitor final : public CCollectionVisitor
{
public:
    void Visit(CChartObject& item) override;
};

class CPainterVisitor final : public CCollectionVisitor
{
public:
    CPainterVisitor(Tessel::Canvas& canvas, DrawPass pass, COLORREF shadowColor, short shadowAlpha,
                    const RenderOptions& options)
        : canvas(canvas), pass(pass), shadowColor(shadowColor), shadowAlpha(shadowAlpha), options(options)
    {}

    void Visit(CChartObject& item) override;

private:
    Tessel::Canvas& canvas;
    DrawPass pass;
    COLORREF shadowColor;
    short shadowAlpha;
    const RenderOptions& options;
};

// Unites the repaint rectangles of the items.
class CInvalidAreaUpdater final : public CCollectionVisitor
{
public:
    CInvalidAreaUpdater(const Rect& start, Dependants dependants) : area(start), dependants(dependants) {}

    void Visit(CChartObject& item) override;
    bool VisitsDraggedItems() const override { return true; }

    Rect area;

private:
    Dependants dependants;
};
