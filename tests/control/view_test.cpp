/*
 * Tests what part of the document the control shows: conversions between coordinates, zoom
 * commands, scrolling by program and by bar, the document's bounds, and external scroll bars. Most
 * tests set a zoom, scroll position or size and read back the resulting position, bounds or bar
 * state through the small helpers. Some also check which events were raised, since a position that
 * does not change must stay silent. The expected numbers follow from a view of 640 by 480 pixels
 * unless a test resizes it.
 */
#include "support/diagram.h"

namespace
{
using View = DiagramTest;
using WindowlessView = DiagramTestIn<Hosting::Windowless>;

Point ScrollOf(const ComPtr<IDiagrex>& diagram)
{
    return {Get(diagram, &IDiagrex::get_ScrollX), Get(diagram, &IDiagrex::get_ScrollY)};
}

Rect DocOf(const ComPtr<IDiagrex>& diagram)
{
    Rect bounds;
    diagram->GetDocSize(&bounds.left, &bounds.top, &bounds.right, &bounds.bottom);
    return bounds;
}

// Takes the conversion as a member pointer, so one helper serves each direction. A failure throws,
// and the points are only compared after a success.
Point Convert(const ComPtr<IDiagrex>& diagram, HRESULT (IDiagrex::*conversion)(long, long, long*, long*), Point from)
{
    Point to;
    ThrowIfFailed(((*diagram).*conversion)(from.x, from.y, &to.x, &to.y));
    return to;
}

// Pass SB_HORZ with a window that has its own bar, and SB_CTL with the handle of a separate bar.
SCROLLINFO InfoOf(HWND window, int bar)
{
    SCROLLINFO info{sizeof info, SIF_ALL};
    GetScrollInfo(window, bar, &info);
    return info;
}

// The bar starts without WS_VISIBLE, so a test can see whether the control shows it. It is a child
// and goes when its parent is destroyed.
HWND CreateBar(HWND parent)
{
    return CreateWindowW(L"SCROLLBAR", L"", WS_CHILD | SBS_HORZ, 0, 0, 100, 10, parent, nullptr, nullptr, nullptr);
}

using Conversions = ServerTest;

TEST_F(Conversions, FollowScrollZoomAndUnitWithAndWithoutAWindow)
{
    for (Hosting hosting : {Hosting::Windowed, Hosting::Windowless})
    {
        HostedDiagram host(hosting);
        const auto& diagram = host.diagram;
        // Where the view's origin lies in the client area of the window that takes the input. The
        // expected client points are counted from there, so the same numbers serve both kinds of
        // hosting.
        Point corner = host.ToScreen({});
        ScreenToClient(host.InputWindow(), &corner);

        diagram->put_ZoomFactor(200);
        diagram->ScrollTo(30, 60);
        // At 200 percent, (90 - 30) * 2 = 120 across and (90 - 60) * 2 = 60 down.
        EXPECT_EQ(Convert(diagram, &IDiagrex::DocPtToClientPt, {90, 90}), corner + Point(120, 60));
        EXPECT_EQ(Convert(diagram, &IDiagrex::ClientPtToDocPt, corner + Point(120, 60)), Point(90, 90));
        EXPECT_EQ(Convert(diagram, &IDiagrex::ScreenPtToDocPt, host.ToScreen({120, 60})), Point(90, 90));

        diagram->put_MeasureUnit(uPoint);  // 3 points are 4 pixels
        // The scroll position keeps its numbers in the new unit: (90 - 30) * 4 / 3 * 2 = 160 and
        // (90 - 60) * 4 / 3 * 2 = 80.
        EXPECT_EQ(Convert(diagram, &IDiagrex::DocPtToClientPt, {90, 90}), corner + Point(160, 80));
        EXPECT_EQ(diagram->DocPtToClientPt(0, 0, nullptr, nullptr), E_INVALIDARG);
    }
}

TEST_F(View, ZoomCommandsStopNearTheirLimits)
{
    // The limit is tested before the step of 10, not after it. So 499 still goes to 509 and 21 to
    // 11, while 500 and 20 stay.
    const struct
    {
        short from;
        HRESULT (IDiagrex::*command)();
        short to;
    } cases[] = {{499, &IDiagrex::ZoomIn, 509},
                 {500, &IDiagrex::ZoomIn, 500},
                 {21, &IDiagrex::ZoomOut, 11},
                 {20, &IDiagrex::ZoomOut, 20}};
    for (const auto& [from, command, to] : cases)
    {
        diagram->put_ZoomFactor(from);
        ((*diagram).*command)();
        EXPECT_EQ(Get(diagram, &IDiagrex::get_ZoomFactor), to);
    }
}

TEST_F(View, ZoomsToARectangleInAnyUnitWithinTheZoomRange)
{
    diagram->HideScrollers();
    Resize({400, 400});
    diagram->SetDocSize(0, 0, 10'000'000, 10'000'000);
    // The zoom is 5 below the exact fit of the tighter side: 400 / 200 gives 200 percent, hence
    // 195. One pixel would need 40000 and stops at 32767, the largest short. The last rectangle
    // would come out below zero and gets 1.
    const struct
    {
        EUnit unit;
        Rect rect;
        short zoom;
    } cases[] = {{uPixel, {50, 60, 250, 160}, 195},
                 {uDocument, {10, 20, 635, 120}, 195},
                 {uPixel, {5, 5, 6, 6}, 32767},
                 {uPixel, {7, 7, 90'000, 90'000}, 1}};
    for (const auto& [unit, rect, zoom] : cases)
    {
        diagram->put_MeasureUnit(unit);
        diagram->ZoomToRect(rect.left, rect.top, rect.right, rect.bottom);
        EXPECT_EQ(Get(diagram, &IDiagrex::get_ZoomFactor), zoom);
        EXPECT_EQ(ScrollOf(diagram), rect.TopLeft());
    }
    // A rectangle without width is ignored, so the position of the last case stays.
    diagram->ZoomToRect(100, 100, 100, 300);
    EXPECT_EQ(ScrollOf(diagram), Point(7, 7));
}

// What lies under a bar is out of view, for the zoom and scroll commands too.
TEST_F(View, TheViewEndsAtTheScrollBars)
{
    Resize({400, 400});
    diagram->SetDocSize(0, 0, 2000, 2000);
    const Rect client = ClientRectOf(InputWindow());
    ASSERT_LT(client.right, 400);
    // A rectangle as wide as the free area fits at 100 percent, less 5. If the strip under the bar
    // counted as view, the zoom would be higher.
    diagram->ZoomToRect(0, 0, client.right, 10);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ZoomFactor), 95);
}

TEST_F(View, FitsTheVisibleItemsAndFitsTheDocumentToAll)
{
    diagram->FitDocToObjects(10);
    EXPECT_EQ(DocOf(diagram), Rect(0, 0, 1000, 1000));

    // An item reaches a pen width and a handle, 10 units, beyond its bounds, and 32 above for the rotation handle.
    diagram->HideScrollers();
    // With its surroundings the box covers 100 to 420 across, 320 units. 640 / 320 is 200 percent,
    // so the zoom is 195 and the corner (110 - 10, 132 - 32).
    Box(110, 132, 300, 50);
    Box(800, 900, 50, 50)->put_Visible(VARIANT_FALSE);
    diagram->ZoomToFit();
    EXPECT_EQ(Get(diagram, &IDiagrex::get_ZoomFactor), 195);
    EXPECT_EQ(ScrollOf(diagram), Point(100, 100));

    // Here the hidden box counts too: its right edge 850 plus 10 around it and the margin of 10
    // gives 870, and its bottom 950 gives 970.
    diagram->FitDocToObjects(10);
    EXPECT_EQ(DocOf(diagram), Rect(90, 90, 870, 970));
    EXPECT_EQ(ScrollOf(diagram), Point(90, 90));
    EXPECT_EQ(events->Last(evDocBoundsChanged).Number(3), 970);
}

TEST_F(View, ADocumentThatSizesItselfGrowsAndShrinksButNotBelowItsSetSize)
{
    diagram->put_AutoSizeDoc(VARIANT_TRUE);
    // With the grid on, the drop could snap. Moved by exactly 300, the box ends at 450, and the 10
    // units around it make 460.
    diagram->put_AlignToGrid(VARIANT_FALSE);
    diagram->SetDocSize(0, 0, 300, 300);
    const auto box = Box(100, 100, 50, 50);
    Drag({125, 125}, {425, 125});
    EXPECT_EQ(DocOf(diagram), Rect(0, 0, 460, 300));
    Drag({425, 125}, {125, 125});
    EXPECT_EQ(DocOf(diagram), Rect(0, 0, 300, 300));
}

TEST_F(View, ScrollingByProgramMarksTheDocumentAndScrollingByBarDoesNot)
{
    diagram->ScrollTo(0, 0);
    EXPECT_EQ(events->Take(), EventIds{});
    diagram->put_ScrollX(40);
    EXPECT_EQ(events->Take(), EventIds{evScroll});
    EXPECT_TRUE(Get(diagram, &IDiagrex::get_Dirty));

    diagram->put_ScrollRate(7);
    diagram->put_Dirty(VARIANT_FALSE);
    const HWND window = InputWindow();
    const Rect client = ClientRectOf(window);
    // Each step starts where the one before ended. A line moves by the rate, 40 + 7 = 47, and the
    // pages right and left stop at the ends. A step that cannot move, and SB_TOP, raise no event.
    const struct
    {
        UINT message;
        int code;
        Point position;
        int events;
    } steps[] = {{WM_HSCROLL, SB_LINERIGHT, {47, 0}, 1},
                 {WM_HSCROLL, SB_PAGERIGHT, {1001 - client.right, 0}, 1},
                 {WM_HSCROLL, SB_LINERIGHT, {1001 - client.right, 0}, 0},
                 {WM_HSCROLL, SB_PAGELEFT, {0, 0}, 1},
                 {WM_VSCROLL, SB_PAGEDOWN, {0, client.bottom}, 1},
                 {WM_VSCROLL, SB_TOP, {0, client.bottom}, 0}};
    for (const auto& step : steps)
    {
        SendMessageW(window, step.message, step.code, 0);
        EXPECT_EQ(ScrollOf(diagram), step.position);
        EXPECT_EQ(std::ssize(events->Take({evScroll})), step.events);
    }
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_Dirty));
}

TEST_F(View, AViewLargerThanTheDocumentReturnsToItsEdgeAndLosesItsBarsIfAsked)
{
    const auto hasBar = [&] { return GetWindowLongW(InputWindow(), GWL_STYLE) & WS_HSCROLL; };
    diagram->SetDocSize(-50, 0, 550, 1000);
    Resize({300, 300});
    diagram->ScrollTo(100, 100);
    events->Clear();
    // The view is now wider than the 600 units of the document, so it goes back to the left edge
    // at -50 without an event. The vertical position stays.
    Resize({700, 300});
    EXPECT_EQ(ScrollOf(diagram), Point(-50, 100));
    EXPECT_EQ(events->Count(evScroll), 0);
    EXPECT_TRUE(hasBar());

    diagram->put_DisableNoScroll(VARIANT_FALSE);
    Resize({701, 300});
    EXPECT_FALSE(hasBar());
}

TEST_F(Conversions, APositionSetBeforeTheWindowExistsReachesItsBars)
{
    HostedDiagram host(Hosting::None);
    host.diagram->ScrollTo(120, 80);
    host.Embed(host.diagram.Get());
    // One line at the default rate of 1 leads from 120 to 121, so the new bar must have taken over
    // the earlier position.
    SendMessageW(host.InputWindow(), WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(ScrollOf(host.diagram), Point(121, 80));
}

TEST_F(View, ExternalBarsTakeOverFromHiddenOnes)
{
    const HWND bar = CreateBar(ContainerWindow());
    diagram->HideScrollers();
    diagram->RegExtrScrollers(reinterpret_cast<ULONG_PTR>(bar), 0);
    diagram->ScrollTo(200, 30);
    EXPECT_EQ(InfoOf(bar, SB_CTL).nPage, 640u);

    SendMessageW(InputWindow(), WM_HSCROLL, SB_LINERIGHT, 0);
    SendMessageW(InputWindow(), WM_VSCROLL, SB_LINEDOWN, 0);  // has no bar
    EXPECT_EQ(ScrollOf(diagram), Point(201, 30));
    EXPECT_EQ(InfoOf(bar, SB_CTL).nPos, 201);

    diagram->ShowScrollers();
    EXPECT_EQ(InfoOf(InputWindow(), SB_HORZ).nPos, 201);
    EXPECT_LT(ClientRectOf(InputWindow()).right, 640);
}

TEST_F(WindowlessView, ShowsAndKeepsExternalBars)
{
    const HWND bar = CreateBar(ContainerWindow());
    diagram->RegExtrScrollers(0, reinterpret_cast<ULONG_PTR>(bar));
    diagram->ShowScrollers();
    diagram->ScrollTo(0, 90);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_EQ(InfoOf(bar, SB_CTL).nPos, 90);
    EXPECT_EQ(diagram->HideScrollers(), S_FALSE);
}

TEST_F(View, BringsOnlyItsOwnHiddenItemsIntoViewAndStaysInTheDocument)
{
    diagram->HideScrollers();
    diagram->SetDocSize(0, 0, 2000, 1000);
    diagram->BringIntoView(Box(10, 10, 20, 20).Get());
    EXPECT_EQ(events->Count(evScroll), 0);

    HostedDiagram other(Hosting::None);
    diagram->BringIntoView(other.Box(900, 900, 50, 50).Get());
    EXPECT_EQ(events->Count(evScroll), 0);

    // The box is centred on (1000, 920). Across, that gives 1000 - 320. Down, 920 - 240 = 680
    // would pass the end, so the view stops at 1000 - 480 = 520.
    diagram->BringIntoView(Box(980, 900, 40, 40).Get());
    EXPECT_EQ(ScrollOf(diagram), Point(1000 - 320, 1000 - 480));

    // Centring would scroll above the top of a document that the view covers.
    diagram->SetDocSize(0, 0, 2000, 200);
    diagram->BringIntoView(Box(1500, 50, 40, 40).Get());
    EXPECT_EQ(ScrollOf(diagram), Point(1520 - 320, 0));
}

TEST_F(View, SurvivesASinkThatReleasesTheControl)
{
    // A plain pointer, because the sink drops the test's reference in the middle of the call. The
    // control has to live until ZoomToRect returns and be gone right after it, which CanUnload
    // confirms.
    IDiagrex* raw = diagram.Get();
    events->On(evScroll, [&](const Event&) { ReleaseDiagram(); });
    EXPECT_EQ(raw->ZoomToRect(10, 10, 5000, 5000), S_OK);
    EXPECT_EQ(CanUnload(), S_OK);
}
}  // namespace
