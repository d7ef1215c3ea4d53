/*
 * Makes a diagram control in the wanted hosting, embeds it in the container and connects the event
 * sink. Recreate can run repeatedly, as it first takes down what the last run built. The remaining
 * functions create items through the control and read the geometry of arrows back.
 */
#include "support/diagram.h"

#include "platform/handles.h"
#include "platform/registration.h"
#include "platform/scope.h"

namespace
{
// The control looks for its two switches while it is being made.
ComPtr<IDiagrex> CreateDiagram(Hosting hosting)
{
    // Declared outside the condition so that the named semaphore still exists when CreateObject
    // runs below.
    KernelHandle windowless;
    if (hosting == Hosting::Windowless)
        windowless = KernelHandle(CreateSemaphoreW(nullptr, 0, 1, L"DGR_windowless"));
    if (hosting != Hosting::SimpleFrame)
        return CreateObject<IDiagrex>(CLSID_Diagrex);

    const std::wstring path = ClassKeyPath(CLSID_Diagrex) + L"\\DGR_simple_frame";
    RegCreateKeyW(HKEY_CLASSES_ROOT, path.c_str(), RegistryKey().Receive());
    // The key is removed after the return value is made, also when creation throws, so later
    // diagrams don't find the switch.
    const ScopeExit removeKey([&] { RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str()); });
    return CreateObject<IDiagrex>(CLSID_Diagrex);
}
}  // namespace

HostedDiagram::HostedDiagram(Hosting hosting, Point screenPosition) : Container(screenPosition) { Recreate(hosting); }

void HostedDiagram::Recreate(Hosting hosting)
{
    ReleaseDiagram();
    diagram = CreateDiagram(hosting);
    if (hosting != Hosting::None)
        Embed(diagram.Get());
    // Connecting comes last, so events raised during embedding are not recorded.
    connection = Connection(diagram.Get(), DIID__IDiagrexEvents, events.Get());
}

// The site is closed here while the members of this class still exist; ~Container then closes it a
// second time.
HostedDiagram::~HostedDiagram() { ReleaseDiagram(); }

void HostedDiagram::UseEngine(EGraphicsEngine engine)
{
    const auto graphics = Get(diagram, &IDiagrex::get_Graphics);
    EXPECT_EQ(graphics->StartUp(engine), S_OK);
    EXPECT_EQ(Get(graphics, &IGraphics::get_EngineType), engine) << "the engine did not start";
}

void HostedDiagram::ReleaseDiagram()
{
    // The sink is disconnected first, so events raised while closing don't reach it. The reference
    // held here goes last.
    connection = {};
    site->Close();
    diagram.Reset();
}

ComPtr<IBoxItem> HostedDiagram::Box(long x, long y, long width, long height)
{
    return Get(diagram, &IDiagrex::CreateBox, x, y, width, height);
}

ComPtr<ITableItem> HostedDiagram::Table(long x, long y, long width, long height)
{
    return Get(diagram, &IDiagrex::CreateTable, x, y, width, height);
}

ComPtr<IArrowItem> HostedDiagram::Arrow(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to)
{
    return Get(diagram, &IDiagrex::CreateArrow, from.Get(), to.Get());
}

ComPtr<IArrowItem> HostedDiagram::Relation(const ComPtr<ITableItem>& from, long fromRow, const ComPtr<ITableItem>& to,
                                           long toRow)
{
    return Get(diagram, &IDiagrex::CreateRelation, from.Get(), fromRow, to.Get(), toRow);
}

std::vector<Point> Points(const ComPtr<IArrowItem>& arrow)
{
    std::vector<Point> points;
    for (long index = 0; index < Get(arrow, &IArrowItem::get_CtrlPtCount); ++index)
        points.emplace_back(Get(arrow, &IArrowItem::get_CtrlPtX, index), Get(arrow, &IArrowItem::get_CtrlPtY, index));
    return points;
}

bool Touches(const ComPtr<IArrowItem>& arrow, const Rect& node)
{
    // The outline is a band from one pixel outside to two inside: a node from 10 to 50 across
    // gives about 9 to 12 and 48 to 51.
    const auto onOutline = [&](Point end) {
        return PointInRect(end, node.Inflated(1)) && !PointInRect(end, node.Inflated(-2));
    };
    const auto points = Points(arrow);
    // Either end will do, so the arrow's direction doesn't matter. The arrow must have at least
    // one point.
    return onOutline(points.front()) || onOutline(points.back());
}
