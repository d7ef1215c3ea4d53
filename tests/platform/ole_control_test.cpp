// The control as containers meet it.
#include "platform/gdi.h"
#include "platform/host_window.h"
#include "support/diagram.h"

namespace
{
constexpr COLORREF kBack = RGB(10, 120, 200);
constexpr int kAllPixels = Container::kControlSize.cx * Container::kControlSize.cy;

std::wstring ClassNameOf(HWND window)
{
    wchar_t name[64]{};
    GetClassNameW(window, name, std::size(name));
    return name;
}

// The result of GetWindow is not checked, so the handle starts as null and stays so if the call
// writes nothing.
HWND WindowOf(IUnknown* control)
{
    HWND window = nullptr;
    Query<IOleWindow>(control)->GetWindow(&window);
    return window;
}

COLORREF ColorOnScreen(HWND window)
{
    // RDW_UPDATENOW has the window painted before the call returns; otherwise GetPixel could read
    // what was there before the change.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return GetPixel(WindowDC(window), 20, 20);
}

struct AdviseCounter : ComObject<IAdviseSink>
{
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) override { ++dataChanges; }
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) override {}
    STDMETHODIMP_(void) OnRename(IMoniker*) override {}
    STDMETHODIMP_(void) OnSave() override {}
    STDMETHODIMP_(void) OnClose() override { ++closes; }

    int dataChanges = 0, closes = 0;
};

using Embedding = DiagramTest;
using WindowlessEmbedding = DiagramTestIn<Hosting::Windowless>;
using SimpleFrame = DiagramTestIn<Hosting::SimpleFrame>;
using BeforeEmbedding = DiagramTestIn<Hosting::None>;
}  // namespace

TEST_F(Embedding, ActivatesWithAWindowThatPaintsAndFollowsTheContainer)
{
    EXPECT_EQ(ClassNameOf(InputWindow()), L"DGR_PRO");
    diagram->put_BackColor(kBack);
    Resize({300, 200});
    Rect place;
    GetWindowRect(InputWindow(), &place);
    // GetWindowRect answers in screen coordinates, so the container's corners are converted before
    // they are compared.
    EXPECT_EQ(place, RectFromPoints(ToScreen({0, 0}), ToScreen({300, 200})));
    EXPECT_EQ(Screenshot().At({5, 5}), kBack);
    // The back colour must fill all 60,000 pixels of the new size, not just those of the old one.
    EXPECT_EQ(Render().Count(kBack), 300 * 200);
    EXPECT_TRUE(site->filter->before.empty());
    EXPECT_EQ(LeakedGdiObjects([&] { Render(); }), 0);
}

TEST_F(Embedding, LosesItsWindowWhenDeactivatedAndGetsANewOne)
{
    const HWND first = InputWindow();
    Query<IOleInPlaceObject>(diagram)->InPlaceDeactivate();
    EXPECT_FALSE(IsWindow(first));

    // Activating again must make a new window, since the first was destroyed, and give it the
    // focus. The site is told both when the focus arrives and when SetFocus(nullptr) takes it
    // away.
    ASSERT_EQ(site->Control()->DoVerb(OLEIVERB_UIACTIVATE, nullptr, site.Get(), 0, ContainerWindow(), nullptr), S_OK);
    EXPECT_EQ(ClassNameOf(GetFocus()), L"DGR_PRO");
    EXPECT_TRUE(site->controlHasFocus);
    SetFocus(nullptr);
    EXPECT_FALSE(site->controlHasFocus);
}

TEST_F(Embedding, ShowsOnlyWhatLiesInTheContainersClipRectangle)
{
    const Rect place{10, 20, 310, 220}, clip{0, 0, 110, 500};
    const auto inPlace = Query<IOleInPlaceObject>(diagram);
    EXPECT_EQ(inPlace->SetObjectRects(&place, nullptr), E_POINTER);

    Rect shown;
    inPlace->SetObjectRects(&place, &clip);
    GetWindowRgnBox(InputWindow(), &shown);
    // The region is relative to the window. The clip ends at x = 110 and the window starts at 10,
    // which leaves 100 of its 300 pixels in width; the clip reaches below the window, so the full
    // height of 200 stays.
    EXPECT_EQ(shown, (Rect{0, 0, 100, 200}));
    inPlace->SetObjectRects(&place, &place);
    // A clip that covers the whole control removes the region, and GetWindowRgnBox returns ERROR
    // for a window without one.
    EXPECT_EQ(GetWindowRgnBox(InputWindow(), &shown), ERROR);
}

TEST_F(WindowlessEmbedding, PaintsItsOwnPartOfTheContainer)
{
    EXPECT_TRUE(site->IsWindowless());
    EXPECT_EQ(GetWindow(ContainerWindow(), GW_CHILD), nullptr);
    Screenshot();
    diagram->put_BackColor(kBack);
    // The count catches a control that paints too little, and the container's own pixel below
    // catches one that paints beyond its place.
    EXPECT_EQ(Screenshot().Count(kBack), kAllPixels);
    EXPECT_NE(GetPixel(WindowDC(ContainerWindow()), 5, 5), kBack);
}

TEST_F(SimpleFrame, FiltersMessagesBeforeAndAfterUnlessItConsumesThem)
{
    MessageFilter& filter = *site->filter;
    // Drops what was recorded during activation, so that just the two messages sent here are
    // compared.
    filter.before = filter.after = {};
    filter.consumed = WM_KEYUP;
    EXPECT_EQ(SendMessageW(InputWindow(), WM_KEYUP, 'A', 0), kConsumed);
    SendMessageW(InputWindow(), WM_CHAR, 'a', 0);
    EXPECT_EQ(filter.before, (std::vector<UINT>{WM_KEYUP, WM_CHAR}));
    // The consumed WM_KEYUP gets neither the second call of the filter nor an event; WM_CHAR gets
    // both.
    EXPECT_EQ(filter.after, std::vector<UINT>{WM_CHAR});
    EXPECT_EQ(events->Take(), EventIds{evKeyPress});
}

TEST_F(BeforeEmbedding, QuickActivationConnectsTheSiteAndTheSinks)
{
    const auto recorder = MakeCom<EventRecorder>();
    QACONTAINER container{.cbSize = sizeof container, .pClientSite = site.Get(), .pUnkEventSink = recorder.Get()};
    QACONTROL answer{sizeof answer};
    // This one call replaces separate calls for setting the client site and connecting the event
    // sink. The checks below look for each: the site is read back, and a change of behavior must
    // reach the recorder.
    ASSERT_EQ(Query<IQuickActivate>(diagram)->QuickActivate(&container, &answer), S_OK);
    EXPECT_EQ(answer.dwMiscStatus, 131473u);
    EXPECT_TRUE(Same(Get(Query<IOleObject>(diagram), &IOleObject::GetClientSite), site->ControllingUnknown()));
    diagram->put_Behavior(bhCreateBox);
    EXPECT_EQ(recorder->Take(), EventIds{evSelectionChanged});
}

TEST_F(BeforeEmbedding, TellsAdviseSinksOfChangesAndOffersAMetafile)
{
    const auto sink = MakeCom<AdviseCounter>();
    const auto data = Query<IDataObject>(diagram);
    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    DWORD cookie;
    ASSERT_EQ(data->DAdvise(&format, ADVF_NODATA, sink.Get(), &cookie), S_OK);
    // The second cookie overwrites the first, which is harmless as neither connection is ended by
    // its cookie here.
    ASSERT_EQ(Query<IOleObject>(diagram)->Advise(sink.Get(), &cookie), S_OK);
    diagram->put_BackColor(kBack);
    // Exactly one: connecting with ADVF_NODATA has not counted as a change.
    EXPECT_EQ(sink->dataChanges, 1);

    StorageMedium medium;
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    // Copies the structure out of the locked memory. The metafile handle in it still belongs to
    // the medium, which must therefore outlive the playing below.
    const METAFILEPICT picture = *LockedMemory(medium.hMetaFilePict).As<METAFILEPICT>();
    // The extent is in hundredths of a millimetre, 2540 to the inch, so 5080 is two inches, or 192
    // pixels at 96 dpi.
    EXPECT_EQ(picture.xExt, 5080);
    EXPECT_EQ(Pixels({50, 50}, [&](HDC dc) { PlayMetaFile(dc, picture.hMF); }).At({20, 20}), kBack);

    Query<IOleObject>(diagram)->Close(OLECLOSE_NOSAVE);
    EXPECT_EQ(sink->closes, 1);
}

TEST_F(BeforeEmbedding, ActivatesAndPaintsInSomebodyElsesContainer)
{
    // Declared first and so destroyed last: the site's code lies in this library, and the site
    // must be released before the library goes.
    const Library atl(LoadLibraryW(L"atl.dll"));
    ASSERT_TRUE(atl);
    using Attach = HRESULT(WINAPI*)(IUnknown*, HWND, IUnknown**);
    const auto attach = reinterpret_cast<Attach>(reinterpret_cast<void*>(GetProcAddress(atl, "AtlAxAttachControl")));
    const UniqueHandle<HWND, DestroyWindow> frame(
        CreateWindowW(L"STATIC", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr, nullptr, nullptr));
    ComPtr<IUnknown> theirSite;
    ASSERT_EQ(attach(diagram.Get(), frame, &theirSite), S_OK);

    diagram->put_BackColor(kBack);
    const HWND window = WindowOf(diagram.Get());
    EXPECT_EQ(GetParent(window), frame.Get());
    EXPECT_EQ(ColorOnScreen(window), kBack);
}

TEST_F(BeforeEmbedding, AHostWindowMakesTheControlOfItsTitleAndEndsItWithItself)
{
    ShowWindow(ContainerWindow(), SW_SHOW);
    const HWND host =
        CreateHostWindow({.parent = ContainerWindow(), .bounds = {0, 0, 200, 100}, .title = L"Korvane.Diagrexon"});
    EXPECT_EQ(ClassNameOf(host), L"AtlAxWin80");
    const auto hosted = Query<IDiagrex>(HostedControlOf(host));
    ASSERT_TRUE(hosted);
    hosted->put_BackColor(kBack);
    const HWND window = WindowOf(hosted.Get());
    EXPECT_EQ(ColorOnScreen(window), kBack);

    // Only the host is resized; the control's window has to follow by itself.
    MoveWindow(host, 0, 0, 300, 150, FALSE);
    Rect place;
    GetWindowRect(window, &place);
    EXPECT_EQ(place.Extent(), Size(300, 150));

    // ATL's own hosting also takes URLs and raw HTML after "MSHTML:", but here a name that is not
    // a registered class is refused.
    for (const wchar_t* id : {L"No.Such.Class", L"http://example.com/", L"MSHTML:<b>", L""})
        EXPECT_EQ(CreateHostedControl(host, id, nullptr), CO_E_CLASSSTRING);
    DestroyWindow(host);
    // The test's own reference keeps the control alive after the host is destroyed, so it can be
    // asked whether it has let go of its site.
    EXPECT_FALSE(Get(Query<IOleObject>(hosted), &IOleObject::GetClientSite));
}
