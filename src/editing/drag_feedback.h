// Shows a drag while it is under way. What stays in place is drawn once into a buffer; each move then copies the area
// that the drag has touched out of it, draws the dragged items on top, and puts that on the screen in one piece.
#pragma once

#include "geometry/geometry.h"

#include <memory>

class IDocumentView;
class MouseDrag;
struct Highlights;
namespace Tessel
{
class Canvas;
}

class DragFeedback
{
public:
    DragFeedback(IDocumentView& diagram, const Highlights& highlights);
    ~DragFeedback();

    // Has the buffer drawn anew. Scrolling, zooming and resizing are noticed without this.
    void OnViewChanged() { stale = true; }

    void Draw(const MouseDrag& drag);

private:
    struct Surfaces;

    void Prepare(const MouseDrag& drag, HDC target);
    void DrawDraggedItems(const MouseDrag& drag, Tessel::Canvas& canvas, const Rect& clip);
    void DrawMarks(const MouseDrag& drag, Tessel::Canvas& canvas);

    IDocumentView& diagram;
    const Highlights& highlights;
    std::unique_ptr<Surfaces> surfaces;  // made with the first move, so that a click costs nothing
    Rect shownView;                      // in document units
    bool stale = true;
};
