/*
 * Embeds an Overview in a container of its own beside the diagram and checks that the two follow
 * each other. Moves made in the diagram are read from the black frame in the Overview's pixels,
 * and mouse moves in the Overview from the diagram's scroll position. The rest covers the scale,
 * repainting, automatic scrolling and the saved record, which goes through streams in memory.
 * Positions convert by the scale: at 20 percent one pixel is 5 document units.
 */
#include "platform/stream.h"
#include "support/diagram.h"

using namespace std::chrono_literals;

namespace
{
constexpr COLORREF kBlack = 0, kRed = RGB(255, 0, 0), kOutside = 0x787878;

// A document of 2000 by 1000 in a view of 400 by 200, beside an Overview of 401 by 401.
class Overviews : public DiagramTest
{
protected:
    // The diagram's scroll bars go first, so that the full 400 by 200 counts as its view. The
    // document is attached last, when both windows have their final sizes.
    Overviews()
    {
        diagram->HideScrollers();
        diagram->SetDocSize(0, 0, 2000, 1000);
        Resize({400, 200});
        pane.Embed(overview.Get());
        pane.Resize({401, 401});
        overview->put_Document(diagram.Get());
    }

    Point Scroll() const { return {Get(diagram, &IDiagrex::get_ScrollX), Get(diagram, &IDiagrex::get_ScrollY)}; }

    // Waits for a drag beyond the edge to move the picture by `steps` of 8 units.
    bool AutoScrolls(int steps)
    {
        // The position is read from the scroll bar, so the bars must be shown before the drag.
        // Gives false if the scrolling does not get that far in time.
        return pane.PumpUntil([&] { return GetScrollPos(pane.InputWindow(), SB_HORZ) >= steps * 8; });
    }
    short Scale() const { return Get(overview, &IOverview::get_ScaleFactor); }

    // Lets pending messages run before looking, then takes the bounds of the black pixels, so
    // nothing else black may be in the picture. Each corner may be off by 1 for rounding.
    void ExpectFrameAt(const Rect& expected)
    {
        Pump();
        const Rect frame = pane.Screenshot().BoundsOf(kBlack);
        EXPECT_LE(std::max(PointDistance(frame.TopLeft(), expected.TopLeft()),
                           PointDistance(frame.BottomRight(), expected.BottomRight())),
                  1)
            << testing::PrintToString(frame);
    }

    // The length comes with the view, because the records contain zero bytes; literals need the sv
    // suffix for the same reason.
    HRESULT Load(std::string_view bytes) const
    {
        return persist->Load(CreateMemoryStream({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()}).Get());
    }

    // TRUE also clears the dirty mark, so a check of IsDirty has to come before this.
    std::string Saved() const
    {
        const auto stream = CreateMemoryStream();
        ThrowIfFailed(persist->Save(stream.Get(), TRUE));
        const auto bytes = StreamContents(*stream);
        return {bytes.begin(), bytes.end()};
    }

    // The declaration order matters: `persist` is queried from `overview`, and the pane is
    // destroyed before both.
    const ComPtr<IOverview> overview = CreateObject<IOverview>(CLSID_Overview);
    const ComPtr<IPersistStreamInit> persist = Query<IPersistStreamInit>(overview);
    Container pane{{800, 100}};
};
}  // namespace

TEST_F(Overviews, FitAllShowsTheWholeDocumentCentredAndGivesTheScaleBack)
{
    diagram->put_BoxFillColor(kRed);
    diagram->put_BoxFrameColor(kRed);
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    Box(1000, 500, 200, 100);
    overview->put_FitAll(VARIANT_TRUE);
    // While everything is fitted, the scale comes from the window, 401 / 2000 or 20 percent. The
    // 40 is kept aside and returns when fitting ends.
    overview->put_ScaleFactor(40);
    EXPECT_EQ(Scale(), 20);
    EXPECT_EQ(overview->ShowScrollers(), S_FALSE);

    // 200 pixels of document in the middle of 401.
    const Pixels pixels = pane.Screenshot();
    // The picture is 1000 * 0.2 = 200 high and so runs from about 100 to 300. The box's middle,
    // (1100, 550), lands at (220, 210), and the view of 400 by 200 becomes a frame of 80 by 40.
    EXPECT_EQ(pixels.At({200, 95}), kOutside);
    EXPECT_EQ(pixels.At({220, 210}), kRed);
    EXPECT_EQ(pixels.At({200, 305}), kOutside);
    ExpectFrameAt({0, 100, 80, 140});

    diagram->SetDocSize(0, 0, 4000, 1000);
    EXPECT_EQ(Scale(), 10);
    overview->put_FitAll(VARIANT_FALSE);
    EXPECT_EQ(Scale(), 40);
}

TEST_F(Overviews, TheFrameFollowsTheDiagramUntilAnotherTakesItsPlace)
{
    overview->put_FitAll(VARIANT_TRUE);
    diagram->ScrollTo(500, 250);
    // Scrolling by (500, 250) shifts the frame by (100, 50) from its place at (0, 100). Doubling
    // the zoom halves the frame, as the view then shows half as much each way.
    ExpectFrameAt({100, 150, 180, 190});
    diagram->put_ZoomFactor(200);
    ExpectFrameAt({100, 150, 140, 170});
    Resize({200, 200});
    ExpectFrameAt({100, 150, 120, 170});

    overview->put_Document(nullptr);
    pane.Pump();
    // The diagram is no longer attached, so its scrolling must not bring anything back into the
    // pane.
    diagram->ScrollTo(0, 0);
    Pump();
    EXPECT_EQ(pane.Render().Count(kOutside), 401 * 401);
}

// Nothing in the diagram repaints here, so only the Overview can bring its window up to date.
TEST_F(Overviews, ItsWindowShowsANewDocumentOrStateAtOnce)
{
    using namespace std::string_view_literals;
    constexpr int kAll = 401 * 401;
    ASSERT_LT(pane.Screenshot().Count(kOutside), kAll);

    overview->put_Document(nullptr);
    EXPECT_EQ(pane.Screenshot().Count(kOutside), kAll);
    // The loaded state brings red as the colour of the empty area, so without a document the whole
    // pane turns red.
    EXPECT_EQ(Load("OVW*\26\0\0\0\3\0\0\0\0\0\xC8\x41\0\0\1\1\1\1\xFF\0\0\0"sv), S_OK);
    EXPECT_EQ(pane.Screenshot().Count(kRed), kAll);
    overview->put_Document(diagram.Get());
    EXPECT_LT(pane.Screenshot().Count(kRed), kAll);
}

TEST_F(Overviews, ShowChangesThatTheDiagramsViewDoesNotShow)
{
    diagram->put_BoxFillColor(kRed);
    diagram->put_BoxFrameColor(kRed);
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    overview->put_FitAll(VARIANT_TRUE);
    Pump();
    // Compares a fresh drawing with what the window shows, so a change that was not repainted
    // makes the counts differ.
    const auto redShown = [&] {
        Pump();
        const int drawn = pane.Render().Count(kRed);
        EXPECT_EQ(pane.Screenshot().Count(kRed), drawn);
        return drawn;
    };

    // The diagram shows only its first 400 by 200 units, so none of these changes touches its own
    // window.
    const auto box = Box(1500, 800, 200, 100);
    EXPECT_GT(redShown(), 0);
    box->MoveTo(1000, 700);
    // Called for the comparison inside it; the count itself is not needed.
    redShown();
    diagram->DeleteItem(box.Get());
    EXPECT_EQ(redShown(), 0);
}

TEST_F(Overviews, AClickCentresTheFrameAndADragMovesItWithinTheDocument)
{
    overview->put_FitAll(VARIANT_TRUE);
    // The point is (1200, 600) in the document, as the picture starts at y = 100. Taking off half
    // the view, (200, 100), gives (1000, 500). The allowance of 5 is one pixel.
    pane.Click({240, 220});
    EXPECT_LE(PointDistance(Scroll(), {1000, 500}), 5);
    pane.Drag({240, 220}, {260, 200});
    EXPECT_LE(PointDistance(Scroll(), {1100, 400}), 5);
    // The drag asks for more than there is; the view stops at 2000 - 400 and 1000 - 200.
    pane.Drag({260, 200}, {399, 399});
    EXPECT_LE(PointDistance(Scroll(), {1600, 800}), 5);
}

TEST_F(Overviews, ARightClickTakesBackADragThatAutoScrolled)
{
    // At 50 percent the document is 1000 pixels wide, more than the pane, so there is room to
    // scroll.
    overview->put_ScaleFactor(50);
    overview->ShowScrollers();
    diagram->ScrollTo(100, 60);
    pane.BeginDrag({100, 60}, {450, 60});
    ASSERT_TRUE(AutoScrolls(3));

    pane.MouseDown({450, 60}, 0, Button::Right);
    EXPECT_EQ(Scroll(), Point(100, 60));
    const int position = GetScrollPos(pane.InputWindow(), SB_HORZ);
    // Waits long enough for further steps to show, had the right click not stopped the scrolling.
    pane.Pump(250ms);
    EXPECT_EQ(GetScrollPos(pane.InputWindow(), SB_HORZ), position);
}

TEST_F(Overviews, LettingGoAfterAutoScrollingTakesTheDiagramAlong)
{
    overview->put_ScaleFactor(50);
    overview->ShowScrollers();
    pane.BeginDrag({100, 60}, {450, 60});
    ASSERT_TRUE(AutoScrolls(3));
    const int scrolled = GetScrollPos(pane.InputWindow(), SB_HORZ);
    pane.MouseUp({450, 60});
    // The mouse moved 350 pixels, which is 700 units at this scale, and the picture moved on
    // beneath it by `scrolled` units.
    EXPECT_NEAR(Scroll().x, 2 * (450 - 100) + scrolled, 2);
}

TEST_F(Overviews, ALostCaptureEndsTheDragAndLeavesTheFrameWhereItShows)
{
    overview->put_ScaleFactor(50);
    overview->ShowScrollers();
    pane.BeginDrag({190, 60}, {450, 60});
    ASSERT_TRUE(AutoScrolls(3));
    // Takes the capture away without a button message, as another window might. Neither time nor
    // mouse moves may scroll any further after that.
    ReleaseCapture();
    const Point position = Scroll();
    const int scrolled = GetScrollPos(pane.InputWindow(), SB_HORZ);
    pane.MouseMove({300, 60});
    pane.Pump(250ms);
    EXPECT_EQ(GetScrollPos(pane.InputWindow(), SB_HORZ), scrolled);

    // The press is just inside the frame's left edge as drawn. If the frame stood elsewhere than
    // the Overview believes, this click would count as outside and move the diagram.
    pane.Click({pane.Render().BoundsOf(kBlack).left + 2, 60});
    EXPECT_EQ(Scroll(), position) << "a click inside the frame moves nothing";
}

TEST_F(Overviews, ItsOwnScrollBarsMoveThePicture)
{
    overview->put_ScaleFactor(50);
    overview->ShowScrollers();
    diagram->ScrollTo(100, 60);
    // Each line is 4 units, so the frame's left edge at 100 comes to (100 - 20) / 2 = 40 pixels,
    // while the diagram stays put.
    for (int line = 0; line < 5; ++line)
        SendMessageW(pane.InputWindow(), WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(Scroll(), Point(100, 60));
    EXPECT_EQ(pane.Render().BoundsOf(kBlack).left, (100 - 5 * 4) / 2);
}

TEST_F(Overviews, TheWheelAddsOneAtMostAndTheScaleStaysInItsRange)
{
    // Starting from 25, two notches up add just 1, whereas two notches down take off 2. The large
    // turn stops at the lower limit, 5.
    for (const auto& [delta, scale] : {std::pair{120, 26}, {240, 27}, {-240, 25}, {-12000, 5}})
    {
        pane.Wheel({10, 10}, delta);
        EXPECT_EQ(Scale(), scale);
    }
    overview->put_ScaleFactor(200);
    EXPECT_EQ(Scale(), 100);
}

TEST_F(Overviews, ReadsALongerRecordToItsEndAndSurvivesAnyScaleInIt)
{
    using namespace std::string_literals;
    Box(0, 0, 200, 100);
    overview->ShowScrollers();
    for (const std::string& scale : {"\1\0\0\0"s, "\xFF\xFF\x7F\x7F"s})  // the smallest float and the largest
    {
        // The record is 0x2000 bytes longer than the known fields. Load has to pass over the rest
        // and leave the stream exactly at "next", where a host's following data would begin.
        const std::string bytes = "OVW*\16\x20\0\0\1\0\0\0"s + scale + std::string(2 + 0x2000, '\0') + "next";
        const auto stream = CreateMemoryStream({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
        EXPECT_EQ(persist->Load(stream.Get()), S_OK);
        EXPECT_EQ(StreamBytesLeft(*stream), 4u);
        // The scale is saved back bit for bit as it was read, and drawing and dragging still have
        // to cope with it.
        EXPECT_EQ(Saved().substr(12, 4), scale);
        pane.Render();
        pane.Drag({10, 10}, {450, 450});
    }
}

TEST_F(Overviews, SavesItsStateAndReadsOlderRecords)
{
    using namespace std::string_view_literals;
    EXPECT_EQ(Saved(), "OVW*\26\0\0\0\3\0\0\0\0\0\xC8\x41\0\0\1\1\1\1xxx\0"sv);
    overview->put_EnableText(VARIANT_FALSE);
    EXPECT_EQ(persist->IsDirty(), S_OK);

    // The older record has no text setting, so the one switched off above stays off, as the saved
    // state shows. Loading also clears the dirty mark.
    EXPECT_EQ(Load("OVW*\16\0\0\0\1\0\0\0\0\0\x48\x42\0\1"sv), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    const std::string state = Saved();
    EXPECT_EQ(state, "OVW*\26\0\0\0\3\0\0\0\0\0\x48\x42\0\1\1\1\1\0xxx\0"sv);

    const std::pair<std::string_view, HRESULT> changeNothing[] = {
        {"OVX*\16\0\0\0\1\0\0\0\0\0\x20\x42\0\0"sv, S_FALSE},         // another signature
        {"OVW*\16\0\0\0\2\0\0\0\0\0\x20\x42\0\0"sv, S_FALSE},         // too short for its version
        {"OVW*\xFF\xFF\xFF\xFF\1\0\0\0\0\0\x20\x42\0\0"sv, S_FALSE},  // longer than the stream
        {"OVW*\2\0\0\0\1\0\0\0"sv, S_FALSE},                          // shorter than its own header
        {"OVW*\16\0\0\0\4\0\0\0\0\0\x20\x42\0\0"sv, S_OK},            // from a later version
        {"OVW*\16\0\0\0\1\0\0\0\0\0\xC0\x7F\0\1"sv, S_OK},            // a scale that is no number
    };
    // Whatever Load returns, the state must be the same as before, so no field may be taken over
    // until the whole record is accepted.
    for (const auto& [bytes, result] : changeNothing)
    {
        EXPECT_EQ(Load(bytes), result);
        EXPECT_EQ(Saved(), state);
    }
}
