// The fixture of most tests: the registered control in a container, with its events recorded.
#pragma once

#include "platform/connection_point.h"
#include "support/container.h"
#include "support/event_recorder.h"
#include "support/printers.h"
#include "support/properties.h"
#include "support/server.h"

enum class Hosting
{
    Windowed,
    Windowless,
    SimpleFrame,
    None  // no site and no window, as in a script; Embed(diagram.Get()) shows it later
};

// A test that needs a second diagram makes one of these.
class HostedDiagram : public Container
{
public:
    explicit HostedDiagram(Hosting hosting = Hosting::Windowed, Point screenPosition = {100, 100});
    ~HostedDiagram();

    ComPtr<IBoxItem> Box(long x, long y, long width, long height);
    ComPtr<ITableItem> Table(long x, long y, long width, long height);
    ComPtr<IArrowItem> Arrow(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to);
    ComPtr<IArrowItem> Relation(const ComPtr<ITableItem>& from, long fromRow, const ComPtr<ITableItem>& to, long toRow);

    // Draws with `engine` from now on. The control would quietly fall back to GDI, and a test meant for both engines
    // would then run twice with one: that fails instead.
    void UseEngine(EGraphicsEngine engine);

    // Closes the control and drops every reference that the fixture has on it.
    void ReleaseDiagram();
    // Puts a new control in its place.
    void Recreate(Hosting hosting = Hosting::Windowed);

    ComPtr<IDiagrex> diagram;
    const ComPtr<EventRecorder> events = MakeCom<EventRecorder>();

private:
    Connection connection;
};

class DiagramTest : public ServerTest, public HostedDiagram
{
protected:
    explicit DiagramTest(Hosting hosting = Hosting::Windowed) : HostedDiagram(hosting) {}
};

// For a suite that runs in another way: using Windowless = DiagramTestIn<Hosting::Windowless>;
template <Hosting hosting>
class DiagramTestIn : public DiagramTest
{
protected:
    DiagramTestIn() : DiagramTest(hosting) {}
};

template <class Item>
Rect Bounds(const ComPtr<Item>& item)
{
    Rect bounds;
    ThrowIfFailed(item ? item->BoundingRect(&bounds.left, &bounds.top, &bounds.right, &bounds.bottom) : E_POINTER);
    return bounds;
}

std::vector<Point> Points(const ComPtr<IArrowItem>& arrow);

// Whether an end of the arrow lies on the outline of a rectangular node, give or take a unit.
bool Touches(const ComPtr<IArrowItem>& arrow, const Rect& node);

template <class Item>
bool Touches(const ComPtr<IArrowItem>& arrow, const ComPtr<Item>& node)
{
    return Touches(arrow, Bounds(node));
}
