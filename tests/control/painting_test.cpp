/*
 * Paints diagrams into bitmaps, metafiles and the hosted control, and compares the pixels or the
 * recorded drawing commands with what the geometry predicts. Draw goes through IViewObject into a
 * device context that the test supplies, while HostedDiagram and the fixtures built on it supply
 * the control, its items and its pictures. The tests give items, grid and shadows plain colours,
 * so that counting a colour or taking its bounds measures one part of the picture. The later tests
 * use items of extreme size: RecordedWork measures the figures, pens and fonts handed to the
 * engines, and screenshots check that the visible part is still right.
 */
#include "platform/gdi.h"
#include "support/diagram.h"
#include "support/temporary_file.h"

#include <cmath>
#include <map>

namespace
{
constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 160, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255);

// Fill and frame share one colour, so the bounds and counts of that colour take in the outline
// too. The rectangle is given by its edges, while Box wants a width and a height.
ComPtr<IBoxItem> ColoredBox(HostedDiagram& host, const Rect& rect, COLORREF color)
{
    const auto box = host.Box(rect.left, rect.top, rect.Width(), rect.Height());
    box->put_FillColor(color);
    box->put_FrameColor(color);
    return box;
}

ComPtr<IPictureDisp> BluePicture()
{
    // A row of four 24-bit pixels takes 12 bytes, already a multiple of four, so the rows have no
    // padding and the 16 pixels can be filled as one run.
    const BITMAPINFO format{{sizeof(BITMAPINFOHEADER), 4, 4, 1, 24}};
    void* bits;
    PICTDESC description{sizeof description, PICTYPE_BITMAP};
    description.bmp.hbitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    // RGBTRIPLE stores blue first, so 255, 0, 0 is pure blue here.
    std::fill_n(static_cast<RGBTRIPLE*>(bits), 16, RGBTRIPLE{255, 0, 0});
    ComPtr<IPictureDisp> picture;
    // TRUE hands the bitmap to the picture, which deletes it when it is destroyed; nothing here
    // may delete it too.
    ThrowIfFailed(OleCreatePictureIndirect(&description, IID_IPictureDisp, TRUE, &picture));
    return picture;
}

void Draw(const ComPtr<IDiagrex>& diagram, HDC dc, const RECTL& bounds)
{
    ThrowIfFailed(Query<IViewObject>(diagram)->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds,
                                                    &bounds, nullptr, 0));
}

using Hostings = ServerTest;

TEST_F(Hostings, AllShowTheScrolledAndZoomedDiagramAndItsChanges)
{
    for (Hosting hosting : {Hosting::Windowed, Hosting::Windowless, Hosting::SimpleFrame})
    {
        SCOPED_TRACE(static_cast<int>(hosting));
        HostedDiagram host(hosting);
        host.diagram->put_SelectAfterCreate(VARIANT_FALSE);
        host.diagram->put_BackColor(kGreen);
        host.diagram->put_ZoomFactor(200);
        host.diagram->ScrollTo(100, 50);
        EXPECT_EQ(host.Screenshot().At({1, 1}), kGreen);

        const auto box = ColoredBox(host, {150, 100, 200, 120}, kRed);
        // At 200% a document point lands at twice its distance from the scroll position. The left
        // edge is (150 - 100) * 2 = 100 and the top (100 - 50) * 2 = 100, while the right edge is
        // (200 - 100) * 2 = 200 and the bottom (120 - 50) * 2 = 140.
        const Rect shown = host.Screenshot().BoundsOf(kRed);
        EXPECT_LE(PointDistance(shown.TopLeft(), {100, 100}), 2);  // the outline is two pixels wide
        EXPECT_LE(PointDistance(shown.BottomRight(), {200, 140}), 2);

        host.diagram->DeleteItem(box.Get());
        EXPECT_EQ(host.Screenshot().Count(kGreen, {0, 0, 600, 400}), 600 * 400);
    }
}

TEST_F(Hostings, WithoutAWindowTheDiagramIsDrawnUnscrolledInsideTheGivenBounds)
{
    HostedDiagram host(Hosting::None);
    host.diagram->put_SelectAfterCreate(VARIANT_FALSE);
    host.diagram->put_BackColor(kGreen);
    host.diagram->put_ZoomFactor(300);
    host.diagram->ScrollTo(15, 15);
    ColoredBox(host, {10, 20, 500, 500}, kRed);

    // Neither the zoom nor the scroll position counts here: the box's corner 10, 20 is simply
    // added to the bounds' corner 50, 40, which gives 60, 60. The box would reach far beyond 150,
    // 140, so this also shows that drawing is clipped to the bounds.
    const Pixels pixels({200, 200}, [&](HDC dc) { Draw(host.diagram, dc, {50, 40, 150, 140}); });
    EXPECT_EQ(pixels.BoundsOf(kGreen), Rect(50, 40, 150, 140));
    EXPECT_EQ(pixels.BoundsOf(kRed), Rect(60, 60, 150, 140));
}

class Painting : public DiagramTest
{
protected:
    // New items are not selected, so no handles disturb the colours, and a blue grid can be
    // counted apart from the white background.
    Painting()
    {
        diagram->put_SelectAfterCreate(VARIANT_FALSE);
        diagram->put_GridColor(kBlue);
    }
};

TEST_F(Painting, AMetafileRecordsTheItemsUnscrolled)
{
    ColoredBox(*this, {20, 30, 80, 70}, kRed);
    diagram->ScrollTo(200, 200);
    const HDC recorder = CreateMetaFileW(nullptr);
    Draw(diagram, recorder, {0, 0, 100, 100});
    // Closing the recorder ends the recording and yields the metafile, which is then deleted with
    // this handle. The recorder must not be used afterwards.
    const UniqueHandle<HMETAFILE, DeleteMetaFile> metafile(CloseMetaFile(recorder));

    const Pixels played({100, 100}, [&](HDC dc) { PlayMetaFile(dc, metafile); });
    EXPECT_EQ(played.BoundsOf(kRed).TopLeft(), Point(20, 30));
}

TEST_F(Painting, GridMarksLieHalfAStepAfterTheMultiplesAlsoBelowZero)
{
    diagram->put_ShowGrid(VARIANT_TRUE);
    diagram->put_GridSize(20);
    diagram->ScrollTo(-35, -10);
    const Pixels points = Render();
    // With step 20 the marks lie at 10 plus multiples of 20. Scrolled to -35, the first column is
    // the mark at -30, on pixel 5, and the last is on pixel 625, which makes 32 columns. Scrolled
    // to -10, the rows run from pixel 0 to 460, which makes 24. The right and bottom bounds are
    // exclusive.
    EXPECT_EQ(points.BoundsOf(kBlue), Rect(5, 0, 626, 461));
    EXPECT_EQ(points.Count(kBlue), 32 * 24);

    diagram->put_GridStyle(gsLines);
    // There are 32 vertical lines of 480 pixels and 24 horizontal ones of 640. Their 32 * 24
    // crossings are in both products but are single pixels, so they are taken off once.
    EXPECT_EQ(Render().Count(kBlue), 32 * 480 + 24 * 640 - 32 * 24);

    // The grid disappears when its marks get too close: a step of 16 is 3.52 pixels at 22% and
    // still drawn, but 3.36 pixels at 21% and left out.
    diagram->put_GridSize(16);
    diagram->put_ZoomFactor(22);
    EXPECT_GT(Render().Count(kBlue), 0);
    diagram->put_ZoomFactor(21);
    EXPECT_EQ(Render().Count(kBlue), 0);
}

TEST_F(Painting, AnyPartOfTheViewIsPaintedAsInTheWhole)
{
    diagram->put_ShowGrid(VARIANT_TRUE);
    diagram->put_ZoomFactor(130);
    diagram->SetShadowOffset(25, 25);
    Arrow(Box(20, 20, 60, 40), Box(150, 110, 60, 40));

    for (EGridStyle style : {gsPoints, gsLines})
    {
        diagram->put_GridStyle(style);
        // Each tile paints the whole view through a small clip, as a partial repaint does. The
        // tile sides 37 and 29 do not divide 640 and 480, and at 130% the seams cut through grid
        // marks, shadows and items at varying places.
        const Pixels tiled(kControlSize, [&](HDC dc) {
            for (int x = 0; x < 640; x += 37)
                for (int y = 0; y < 480; y += 29)
                {
                    // Restores the clip after each tile. IntersectClipRect can only shrink it, so
                    // without this the second tile would already have an empty clip.
                    const SavedDC saved(dc);
                    IntersectClipRect(dc, x, y, x + 37, y + 29);
                    Draw(diagram, dc, {0, 0, 640, 480});
                }
        });
        EXPECT_EQ(tiled.DifferenceFrom(Render()), Rect());
    }
}

TEST_F(Painting, ShadowsFallOnLowerItemsOnlyInZOrderStyle)
{
    diagram->put_ShadowColor(kBlue);
    diagram->SetShadowOffset(10, 10);
    ColoredBox(*this, {50, 50, 200, 200}, kGreen);
    ColoredBox(*this, {20, 20, 100, 100}, kRed);
    // The red box ends at 100 and its shadow at 110, so 105, 105 is in that shadow and also inside
    // the green box. Green here means that the shadow lies beneath all items. The point 205, 205
    // is beyond the green box but within its shadow, which ends at 210.
    EXPECT_EQ(Render().At({105, 105}), kGreen);
    EXPECT_EQ(Render().At({205, 205}), kBlue);

    diagram->put_ShadowsStyle(shdZOrder);
    EXPECT_EQ(Render().At({105, 105}), kBlue);
    diagram->put_ShowShadows(VARIANT_FALSE);
    EXPECT_EQ(Render().Count(kBlue), 0);
}

TEST_F(Painting, TheActiveItemIsOnTopOnlyIfAskedButItsHandlesAlways)
{
    diagram->put_ActiveMnpColor(kBlue);
    diagram->AddToSelection(ColoredBox(*this, {20, 20, 100, 100}, kRed).Get());
    ColoredBox(*this, {50, 50, 200, 200}, kGreen);
    // The point 75, 75 is inside both boxes. The green one was made later and would cover the red
    // one, so red shows that the active item has been raised.
    EXPECT_EQ(Render().At({75, 75}), kRed);

    diagram->put_SelectionOnTop(VARIANT_FALSE);
    EXPECT_EQ(Render().At({75, 75}), kGreen);
    // This is the lower right corner of the red box, well inside the green one: the handle is
    // drawn above an item that hides its owner.
    EXPECT_EQ(Render().At({100, 100}), kBlue);
}

TEST_F(Painting, ThePictureCoversTheViewOrScrollsWithTheDocument)
{
    const auto picture = BluePicture();
    diagram->put_Picture(picture.Get());
    // The getter must return an object other than the one that was put.
    EXPECT_FALSE(Same(Get(diagram, &IDiagrex::get_Picture), picture));
    diagram->put_PicturePos(picStretch);
    diagram->SetDocSize(0, 0, 700, 500);
    diagram->ScrollTo(300, 400);
    EXPECT_EQ(Render().BoundsOf(kBlue), Rect(0, 0, 640, 480));

    diagram->put_PicturePos(EPicturePos(picDocument + picStretch));
    // The document ends at 700, 500 and the view starts at 300, 400, so its last column is on
    // pixel 400 and its last row on pixel 100. Counting both, that is 401 by 101 pixels.
    EXPECT_EQ(Render().BoundsOf(kBlue), Rect(0, 0, 401, 101));  // the far edges belong to the document

    // A file that cannot be loaded is not an error for the caller, but the earlier picture must be
    // gone afterwards.
    EXPECT_EQ(diagram->LoadPicture(Bstr(L"C:\\no such picture.bmp")), S_OK);
    EXPECT_EQ(Render().Count(kBlue), 0);
}

TEST_F(Painting, TheFocusFrameShowsOnlyWithTheFocus)
{
    diagram->put_ShowFocusFrame(VARIANT_TRUE);
    for (EGraphicsEngine engine : {geClassic, geGdiPlus})
    {
        UseEngine(engine);
        SetFocus(nullptr);
        const Pixels plain = Render();
        SetFocus(InputWindow());
        const Pixels framed = Render();
        // One-pixel strips, 90 pixels long, along the four edges of the view. Fewer white pixels
        // than in the unfocused picture is enough, so the frame need not be solid or of a certain
        // colour.
        for (const Rect& side : {Rect(0, 9, 1, 99), Rect(639, 9, 640, 99), Rect(9, 0, 99, 1), Rect(9, 479, 99, 480)})
            EXPECT_LT(framed.Count(kWhite, side), plain.Count(kWhite, side)) << engine;
    }
}

TEST_F(Painting, ItemChangesDoNotRepaintWhileLoading)
{
    // Captures the control before the box exists, so that a first paint still due does not bring
    // the box to the screen later.
    Screenshot();
    diagram->put_NowLoading(VARIANT_TRUE);
    ColoredBox(*this, {20, 20, 100, 100}, kRed);
    EXPECT_EQ(Screenshot().Count(kRed), 0);
    diagram->put_NowLoading(VARIANT_FALSE);
    diagram->Repaint();
    EXPECT_GT(Screenshot().Count(kRed), 0);
}

TEST_F(Painting, SurvivesASinkThatPaintsAgainAndClearsTheDiagram)
{
    diagram->put_BoxCustomDraw(cdAdditional);
    Box(10, 10, 40, 40);
    ColoredBox(*this, {100, 100, 200, 200}, kRed);
    // The handler runs in the middle of a paint, removes the items being painted and starts a
    // second paint. The flag kept in the closure makes it act on the first event only, so any
    // event raised by the inner Render returns at once. The red box existed when the outer paint
    // began, yet must not appear in its result.
    events->On(evCustomDraw, [&, nested = false](const Event&) mutable {
        if (std::exchange(nested, true))
            return;
        diagram->put_BoxCustomDraw(cdNone);
        diagram->ClearAll();
        Render();
    });
    EXPECT_EQ(Render().Count(kRed), 0);
}

// The stem of a capital I in Arial is 0.093 em wide, and the largest font, 1638 points, has an em of 2184 pixels at
// 100%. A letter of that font centred on the view's top left corner reaches far above and below the view, and shows
// half its stem on each row: some hundred pixels at 100%, and the whole width of the view at the largest zoom.
double HalfStem(short zoom) { return 0.093 / 2 * 2184 * zoom / 100; }

// What a paint hands the engines, as a metafile that a host records it into shows it: the extent of the largest
// figure, the widest pen and the tallest font, in pixels. Drawing without a window goes straight to the host's device
// context, and a clip set while recording shows the control what a player will show.
struct EngineWork
{
    long figure = 0, pen = 0, glyphs = 0;  // glyphs: the height of a font whose text is drawn, not outlined

    // A metafile names a font by handle when it is selected, without repeating its height, so the
    // heights are kept from the records that create the fonts.
    std::map<DWORD, long> fonts;  // by handle
    long font = 0;
    // True between the start and the end of a path. Text written there only adds its outlines to
    // the path, so its font height does not count as drawn glyphs.
    bool outlining = false;
};

EngineWork RecordedWork(const ComPtr<IDiagrex>& unseen, Size view)
{
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    // The clip must be set before drawing, since it is how the control learns which part of its
    // items will be seen.
    IntersectClipRect(recorder, 0, 0, view.cx, view.cy);
    Draw(unseen, recorder, {0, 0, view.cx, view.cy});
    const UniqueHandle<HENHMETAFILE, DeleteEnhMetaFile> recording(CloseEnhMetaFile(recorder));
    EngineWork work;
    // The callback captures nothing, so that it converts to the plain function pointer the
    // enumeration takes. Its results travel through the last parameter.
    const auto count = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        EngineWork& work = *reinterpret_cast<EngineWork*>(data);
        const auto extent = [&](const RECTL& box) {
            work.figure = std::max({work.figure, std::abs(box.right - box.left), std::abs(box.bottom - box.top)});
        };
        // Text counts twice: here by the height of its font or its bounds, whichever is larger,
        // and in the switch below by its bounds as a figure.
        if (record->iType == EMR_EXTTEXTOUTW && !work.outlining)
        {
            const RECTL& b = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->rclBounds;
            work.glyphs = std::max({work.glyphs, work.font, b.bottom - b.top});
        }
        switch (record->iType)
        {
        case EMR_ELLIPSE:
        case EMR_RECTANGLE:
        case EMR_ROUNDRECT:
        case EMR_ARC:
        case EMR_ARCTO:
        case EMR_CHORD:
        // These records all have their box directly after the common header, so one record type
        // serves to read it from each.
        case EMR_PIE: extent(reinterpret_cast<const EMRELLIPSE*>(record)->rclBox); break;
        case EMR_CREATEPEN:
            work.pen = std::max(work.pen, std::abs(reinterpret_cast<const EMRCREATEPEN*>(record)->lopn.lopnWidth.x));
            break;
        case EMR_EXTCREATEPEN:
            work.pen = std::max<long>(work.pen, reinterpret_cast<const EMREXTCREATEPEN*>(record)->elp.elpWidth);
            break;
        case EMR_EXTCREATEFONTINDIRECTW:
        {
            const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
            // A font height is negative when it means the character height and positive when it
            // means the cell height; only its size matters here.
            work.fonts[font->ihFont] = std::abs(font->elfw.elfLogFont.lfHeight);
            break;
        }
        case EMR_SELECTOBJECT:
        {
            // Pens and brushes are selected by the same record. A handle that is not among the
            // fonts leaves the current height as it was.
            const auto font = work.fonts.find(reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject);
            if (font != work.fonts.end())
                work.font = font->second;
            break;
        }
        case EMR_BEGINPATH: work.outlining = true; break;
        case EMR_ENDPATH:
        case EMR_ABORTPATH: work.outlining = false; break;
        case EMR_POLYBEZIER:
        case EMR_POLYGON:
        case EMR_POLYLINE:
        case EMR_POLYBEZIERTO:
        case EMR_POLYLINETO:
        case EMR_POLYPOLYLINE:
        case EMR_POLYPOLYGON:
        case EMR_POLYBEZIER16:
        case EMR_POLYGON16:
        case EMR_POLYLINE16:
        case EMR_POLYBEZIERTO16:
        case EMR_POLYLINETO16:
        case EMR_POLYPOLYLINE16:
        case EMR_POLYPOLYGON16:
        case EMR_POLYDRAW:
        case EMR_POLYDRAW16:
        case EMR_FILLPATH:
        case EMR_STROKEANDFILLPATH:
        case EMR_STROKEPATH:
        case EMR_FILLRGN:
        case EMR_PAINTRGN:
        case EMR_BITBLT:
        case EMR_STRETCHBLT:
        case EMR_STRETCHDIBITS:
        case EMR_ALPHABLEND:
        case EMR_EXTTEXTOUTW:
        {
            // They begin with the bounds of what they cover on the device, empty when nothing.
            const RECTL& bounds = *reinterpret_cast<const RECTL*>(record->dParm);
            // Empty bounds have their right edge left of their left edge, as in 0, 0, -1, -1.
            // Measured as they are, they would count as a figure one pixel wide.
            if (bounds.right >= bounds.left)
                extent(bounds);
            break;
        }
        }
        // Zero would end the enumeration at this record.
        return 1;
    };
    EnumEnhMetaFile(nullptr, recording.Get(), count, &work, nullptr);
    return work;
}

// Hosts and documents may give any size, and the engines take time and memory by the size of a whole figure, pen or
// glyph: minutes or gigabytes for these. Cut to the view, they show what they would show whole.
TEST_F(Painting, ItemsOfAbsurdSizeShowTheirInside)
{
    // At the largest zoom, 15000000 units become about 4.9 billion pixels, more than a 32-bit
    // coordinate can hold.
    constexpr Rect kHuge(-15000000, -47000000, 15000000, 47000000);
    constexpr short kLargestZoom = 32767;
    HostedDiagram unseen(Hosting::None);
    // The cast gives both pointers one type, which the braced list needs. The settings go to the
    // visible control and the windowless one alike, since every item is made in both.
    for (HostedDiagram* host : {static_cast<HostedDiagram*>(this), &unseen})
    {
        host->diagram->put_SelectAfterCreate(VARIANT_FALSE);
        host->diagram->SetDocSize(kHuge.left, kHuge.top, kHuge.right, kHuge.bottom);
        host->diagram->put_BoxFillColor(kRed);
        host->diagram->put_TableFillColor(kRed);
    }
    const auto huge = [&](HostedDiagram& host) {
        return host.Box(kHuge.left, kHuge.top, kHuge.Width(), kHuge.Height());
    };
    // As a damaged item stream makes it: a pen of a billion units, centred on an outline just right of the view.
    const auto hugePen = [&](HostedDiagram& host, EBoxStyle style) {
        auto box = host.Box(0, 0, 10, 10);
        box->put_Style(style);
        box->SetRect(640, -1416049883, 2000, 40);
        box->put_FrameColor(kGreen);
        box->put_PenWidth(-980621013);
        return ComPtr<IUnknown>(box);
    };
    // The size is a currency value, counted in ten-thousandths, so this asks for 48000 points, far
    // above the largest font of 1638.
    FONTDESC description{sizeof description, const_cast<wchar_t*>(L"Arial"), {.int64 = 48000 * 10000LL}};
    ComPtr<IFontDisp> largeFont;
    ThrowIfFailed(OleCreateFontIndirect(&description, IID_IFontDisp, &largeFont));
    FONTDESC ordinary{sizeof ordinary, const_cast<wchar_t*>(L"Arial"), {.int64 = 12 * 10000LL}};
    ComPtr<IFontDisp> ordinaryFont;
    ThrowIfFailed(OleCreateFontIndirect(&ordinary, IID_IFontDisp, &ordinaryFont));
    const struct
    {
        const char* item;
        std::function<ComPtr<IUnknown>(HostedDiagram&)> make;
        // Whether the pixel at 100, 100 is red, the default fill of boxes and tables in this test.
        // Items marked false must not be red there, so the text boxes get a white fill.
        bool filled;
        bool lettered = false;
        // For the small box from -50, -20 to 50, 20, margin and pen take 4 units on each side,
        // which leaves -46, -16 to 46, 16.
        Rect textArea = {};    // the box's, inside its margin of a millimetre and its pen
        bool covered = false;  // by the pen
    } items[] = {
        {"rectangle", [&](HostedDiagram& host) { return ComPtr<IUnknown>(huge(host)); }, true},
        {"ellipse",
         [&](HostedDiagram& host) {
             auto box = huge(host);
             box->put_Style(bsEllipse);
             return ComPtr<IUnknown>(box);
         },
         true},
        {"rounded",
         [&](HostedDiagram& host) {
             auto box = huge(host);
             box->put_Style(bsRoundRect);
             return ComPtr<IUnknown>(box);
         },
         true},
        {"rhombus",
         [&](HostedDiagram& host) {
             auto box = huge(host);
             box->put_Style(bsRhombus);
             return ComPtr<IUnknown>(box);
         },
         true},
        {"delay",
         [&](HostedDiagram& host) {
             auto box = huge(host);
             box->put_Style(bsDelay);
             return ComPtr<IUnknown>(box);
         },
         true},
        {"shape",
         [&](HostedDiagram& host) {
             auto box = huge(host);
             box->put_shape(ComPtr<IShapeTemplate>(Get(host.diagram, &IDiagrex::get_Shapes, Variant(L"Cloud"))).Get());
             return ComPtr<IUnknown>(box);
         },
         true},
        {"table",
         [&](HostedDiagram& host) {
             return ComPtr<IUnknown>(host.Table(kHuge.left, kHuge.top, kHuge.Width(), kHuge.Height()));
         },
         true},
        {"arrow",
         [&](HostedDiagram& host) {
             // The two small boxes sit in opposite corners of the huge area, far outside the view,
             // so the arrow between them is what passes near it.
             return ComPtr<IUnknown>(
                 host.Arrow(host.Box(kHuge.left, kHuge.top, 20, 20), host.Box(kHuge.right, kHuge.bottom, 20, 20)));
         },
         false},
        {"dashed curve",
         [&](HostedDiagram& host) {
             auto arrow =
                 host.Arrow(host.Box(kHuge.left, kHuge.top, 20, 20), host.Box(kHuge.right, kHuge.bottom, 20, 20));
             arrow->put_Style(asBezier);
             arrow->put_PenStyle(psDash);
             return ComPtr<IUnknown>(arrow);
         },
         false},
        {"decoration line",
         [&](HostedDiagram& host) {
             ComPtr<IDecorationLine> line;
             host.diagram->CreateDecorationLine(kHuge.left, kHuge.bottom, kHuge.right, kHuge.top, &line);
             line->put_PenStyle(psDashDot);
             return ComPtr<IUnknown>(line);
         },
         false},
        {"text",
         [&](HostedDiagram& host) {
             auto box = host.Box(-200000, -200000, 400000, 400000);
             box->put_FillColor(kWhite);
             box->put_Text(Bstr(L"I"));
             box->put_TextColor(kGreen);
             box->putref_Font(largeFont.Get());
             return ComPtr<IUnknown>(box);
         },
         false,
         true,
         {-199996, -199996, 199996, 199996}},
        {"ellipse with a huge pen",
         [&](HostedDiagram& host) { return hugePen(host, bsEllipse); },
         false,
         false,
         {},
         true},
        {"rhombus with a huge pen",
         [&](HostedDiagram& host) { return hugePen(host, bsRhombus); },
         false,
         false,
         {},
         true},
        {"delay with a huge pen", [&](HostedDiagram& host) { return hugePen(host, bsDelay); }, false, false, {}, true},
        {"polygon with a huge pen",
         [&](HostedDiagram& host) { return hugePen(host, bsPolygon); },
         false,
         false,
         {},
         true},
        {"table with a huge pen",
         [&](HostedDiagram& host) {
             auto table = host.Table(0, 0, 10, 10);
             table->SetRect(640, -1416049883, 2000, 40);
             table->put_PenWidth(-980621013);
             return ComPtr<IUnknown>(table);
         },
         false},
        {"rounded arrow with a huge pen",
         [&](HostedDiagram& host) {
             // This is a setting of the diagram and not of the arrow; the items after this one
             // make no arrows.
             host.diagram->put_RoundedArrows(VARIANT_TRUE);
             auto arrow = host.Arrow(host.Box(-400, -300, 20, 20), host.Box(300, 200, 20, 20));
             arrow->put_Style(asPerpendicular);
             arrow->put_PenWidth(-980621013);
             return ComPtr<IUnknown>(arrow);
         },
         false},
        {"ordinary text",
         [&](HostedDiagram& host) {
             auto box = host.Box(-50, -20, 100, 40);
             box->put_FillColor(kWhite);
             box->put_Text(Bstr(L"Text"));
             return ComPtr<IUnknown>(box);
         },
         false},
        {"font resized after it was given",
         [&](HostedDiagram& host) {
             auto box = host.Box(-50, -20, 100, 40);
             box->put_FillColor(kWhite);
             box->put_Text(Bstr(L"I"));
             box->put_TextColor(kGreen);
             box->putref_Font(ordinaryFont.Get());
             // The size changes through the font object that the box hands out, after the box was
             // given an ordinary font. The box is not told by any call of its own and must still
             // cut the large text.
             Query<IFont>(Get(box, &IBoxItem::get_Font))->put_Size(description.cySize);
             return ComPtr<IUnknown>(box);
         },
         false,
         true,
         {-46, -16, 46, 16}},
    };
    const TemporaryFile bitmap(L"absurd.bmp"), metafile(L"absurd.emf");
    const ComPtr<IImageExportOptions> options = Get(diagram, &IDiagrex::get_ImageExportOptions);
    for (const auto& [item, make, filled, lettered, textArea, covered] : items)
        for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
        {
            SCOPED_TRACE(testing::Message() << item << ", engine " << engine);
            // Removes the item of the previous round, so that the recorded work belongs to this
            // one alone.
            unseen.diagram->ClearAll();
            unseen.UseEngine(engine);
            make(unseen);
            const EngineWork work = RecordedWork(unseen.diagram, kControlSize);
            // The view and the margins of a cut; a figure drawn whole ends within them.
            EXPECT_LE(work.figure, 1 << 20);
            // The widest pen drawn as it is: twice the distance from the view within which figures are drawn whole.
            EXPECT_LE(work.pen, 32768);
            // Larger text is filled as its outlines, and the text here is either far larger or of an ordinary size.
            EXPECT_LE(work.glyphs, 2048);
            for (const short zoom : {short{100}, short{400}, kLargestZoom})
            {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom);
                diagram->ClearAll();
                UseEngine(engine);
                make(*this);
                diagram->put_ZoomFactor(zoom);
                options->put_ScaleFactor(zoom);
                diagram->ScrollTo(0, 0);
                const Pixels shot = Screenshot();
                // Comparing with the flag tests both ways: filled items must show red here, and
                // the others must not.
                EXPECT_EQ(shot.At({100, 100}) == kRed, filled);
                if (covered)
                {
                    // The area stays short of the right and bottom edges of the view, where scroll
                    // bars may stand.
                    EXPECT_EQ(shot.Count(kGreen, {0, 0, 600, 440}), 600 * 440);
                }
                if (lettered)
                {
                    // Both engines cut the outlines to the box, as they cut their ordinary text.
                    const double scale = zoom / 100.0;
                    // The narrowest of three limits decides: half the stem, the text area and the
                    // view without its scroll bar. For the large text box the stem gives about 102
                    // pixels at 100% and 406 at 400%, and the view decides at the largest zoom.
                    // For the small box the text area gives 46 and 184 pixels first.
                    const double shown = std::min<double>({HalfStem(zoom), textArea.right * scale,
                                                           double(kControlSize.cx - GetSystemMetrics(SM_CXVSCROLL))});
                    // The small box ends at 16 units, which is pixel 16 at 100% and 64 at 400%, so
                    // only row 0 shows the letter there. At the largest zoom it ends beyond pixel
                    // 5000 and all three rows do.
                    for (const long row : {0, 230, 460})
                        EXPECT_NEAR(shot.Count(kGreen, {0, row, 640, row + 1}),
                                    row < textArea.bottom * scale ? shown : 0, shown / 10)
                            << "row " << row;
                }

                // The saved area is twice the reach on each side: 100 pixels at 100%, 400 at 400%,
                // and two units or about 655 pixels at the largest zoom. A reach of 50 would make
                // it 32767 pixels there.
                const long reach = zoom == kLargestZoom ? 1 : 50;  // a bitmap of some hundred pixels
                EXPECT_EQ(diagram->SaveToBitmap(bitmap, -reach, -reach, reach, reach), S_OK);
                EXPECT_EQ(diagram->SaveToMetaFile(metafile, nullptr), S_OK);
            }
        }
}

// Dashes are laid out from a line's start, and those of a huge line fall where they would if it were drawn whole: as
// on a short line that starts a whole number of dash cycles before it.
TEST_F(Painting, TheShownPartOfAHugeDashedLineKeepsItsDashes)
{
    // The two starts are 23999952 units apart, which is 999998 times 24. A dash cycle whose length
    // divides 24 is therefore at the same phase on both lines when they enter the view, and at
    // 400% the distance is still a multiple of 24.
    constexpr long kFar = 24000000, kNear = 48, kRow = 25;
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
        for (const short zoom : {100, 400})
        {
            SCOPED_TRACE(testing::Message() << "engine " << engine << ", zoom " << zoom);
            UseEngine(engine);
            diagram->put_ZoomFactor(zoom);
            const auto shown = [&](long from, long to) {
                diagram->ClearAll();
                ComPtr<IDecorationLine> line;
                diagram->CreateDecorationLine(from, kRow, to, kRow, &line);
                line->put_Color(kRed);
                line->put_PenStyle(psDash);
                return Screenshot();
            };
            // Both lines begin left of the view and end far to the right of it, so no line end is
            // visible and only the dashes can differ.
            const Pixels whole = shown(-kNear, kNear * 100), cut = shown(-kFar, kFar);
            // Without this check, two pictures that show no line at all would pass as equal.
            EXPECT_GT(whole.Count(kRed), 0);
            EXPECT_EQ(cut.DifferenceFrom(whole), Rect());
        }
}

TEST_F(Painting, LeaksNoGdiObjects)
{
    diagram->put_ShowGrid(VARIANT_TRUE);
    diagram->put_Picture(BluePicture().Get());
    diagram->AddToSelection(Arrow(Box(20, 20, 60, 40), Box(150, 110, 60, 40)).Get());
    // Zooming is part of the measured step, so objects made for one zoom have to be given back
    // when the next needs others. Painting to the screen and into a bitmap are both covered, with
    // grid, picture, arrow and selection present.
    EXPECT_EQ(LeakedGdiObjects([&] {
                  diagram->ZoomIn();
                  Screenshot();
                  Render();
              }),
              0);
}
}  // namespace
