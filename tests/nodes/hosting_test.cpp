/*
 * Checks boxes that show a live window: an ActiveX control made from an identifier, or a window
 * the host has bound to the box. The tests follow that window as the box moves, scrolls, zooms,
 * changes style or is deleted, and they follow the control's state through undo, saving and
 * loading. To tell states apart they register a small control whose whole state is one number.
 * Others put a foreign server into the registry and check whether a caller declared untrusted can
 * get it loaded. The last group presses the mouse on a bound window and checks who gets the click,
 * the window or the diagram.
 */
#include "nodes/boxes.h"
#include "platform/class_factory.h"
#include "platform/handles.h"
#include "platform/ole_control.h"
#include "platform/registration.h"
#include "platform/stream.h"

namespace
{
constexpr Rect kBounds(100, 100, 300, 200);
// The window lies 4 pixels inside its box on all sides, here at (104, 104) to (296, 196).
constexpr Rect kWindowBounds = kBounds.Inflated(-4);

constexpr CLSID kCounterClass{0xC0074E50, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
// The text must spell the same class as the structure above, as the box finds the control by text
// while the registration uses the structure.
constexpr wchar_t kCounterId[] = L"{C0074E50-0001-0002-0304-05060708090A}";
const ControlClass kCounter{kCounterClass, IID_NULL, {L"Counter"}};

// Somebody else's control, which does not claim to be safe. Its state is a number.
struct Counter : ComObject<OleControl>
{
    Counter() : ComBase(kCounter) {}

    void OnDraw(const DrawInfo&) override {}
    MessageResult ProcessWindowMessage(const Message&) override { return std::nullopt; }
    STDMETHODIMP Load(IStream* stream) override
    {
        return Guard([&] { count = ReadValue<long>(*stream); });
    }
    STDMETHODIMP Save(IStream* stream, BOOL) override
    {
        return Guard([&] { WriteValue(*stream, count); });
    }
    // The control gives no size for its state, so whoever stores it has to find the length by
    // saving.
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

    long count = 0;
};

// A server in a DLL of its own, registered as any other, which no category marks safe.
constexpr CLSID kStrangerClass{0x5E2A7C40, 0x1D3B, 0x4F6E, {0x9A, 0x11, 0x42, 0x7C, 0x0B, 0x3E, 0x55, 0xD2}};
constexpr wchar_t kStrangerLoaded[] = L"DIAGREX_STRANGER_LOADED";
// A class that the registry marks safe, and whose objects are the stranger's.
constexpr CLSID kMaskedStrangerClass{0x5E2A7C41, 0x1D3B, 0x4F6E, {0x9A, 0x11, 0x42, 0x7C, 0x0B, 0x3E, 0x55, 0xD2}};

// Keys below HKEY_CLASSES_ROOT that the test writes, and takes away again.
class ClassKeys
{
public:
    ClassKeys() = default;
    ClassKeys(const ClassKeys&) = delete;
    // Deleting a tree takes the key with everything below it, so a path listed again further on is
    // simply not found, and that result is ignored.
    ~ClassKeys()
    {
        for (const std::wstring& path : written)
            RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
    }

    void Write(const std::wstring& path, const wchar_t* name = nullptr, std::wstring_view value = {})
    {
        RegistryKey key;
        ThrowIfFailed(HRESULT_FROM_WIN32(RegCreateKeyW(HKEY_CLASSES_ROOT, path.c_str(), key.Receive())));
        // The path is noted as soon as the key exists, before the value is written, so the
        // destructor removes it whatever happens next.
        written.push_back(path);
        if (!value.empty())
            RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.data()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    void MarkSafe(REFCLSID clsid)
    {
        for (const GUID& category : {CATID_SafeForScripting, CATID_SafeForInitializing})
            Write(ClassKeyPath(clsid) + L"\\Implemented Categories\\" + GuidToString(category));
        // Creating a category also creates the key above it. That parent is listed after its
        // children, or it would stay behind in the registry.
        written.push_back(ClassKeyPath(clsid) + L"\\Implemented Categories");
    }

    // Creating the class then makes `server`.
    void Redirect(REFCLSID clsid, REFCLSID server)
    {
        // COM follows TreatAs when it creates an object, so the marks of safety sit on one class
        // while the code that runs belongs to another.
        Write(ClassKeyPath(clsid) + L"\\TreatAs", nullptr, GuidToString(server));
        written.push_back(ClassKeyPath(clsid));
    }

    void InstallStranger()
    {
        wchar_t program[MAX_PATH];
        const std::wstring path(program, GetModuleFileNameW(nullptr, program, MAX_PATH));
        const std::wstring key = ClassKeyPath(kStrangerClass) + L"\\InprocServer32";
        Write(key, nullptr, path.substr(0, path.rfind(L'\\') + 1) + L"stranger.dll");
        Write(key, L"ThreadingModel", L"Apartment");
        written.push_back(ClassKeyPath(kStrangerClass));
        // A null value deletes the variable, so a load noted by an earlier test cannot be taken
        // for a new one.
        SetEnvironmentVariableW(kStrangerLoaded, nullptr);
    }

private:
    std::vector<std::wstring> written;  // deleted in this order
};

// With no buffer the call returns the size it would need, terminator included, so the variable
// counts as set even if it is empty, and 0 means that it does not exist.
bool StrangerWasLoaded() { return GetEnvironmentVariableW(kStrangerLoaded, nullptr, 0) != 0; }

// The host's object in a tag, which says that it belongs to the stranger's class.
struct StrangersTag : ComObject<IPersistStream>
{
    // The object lives in the test, but a document that stores it records the class named here,
    // and loading that document then asks for the stranger's server.
    STDMETHODIMP GetClassID(CLSID* clsid) override { return *clsid = kStrangerClass, S_OK; }
    STDMETHODIMP IsDirty() override { return S_OK; }
    STDMETHODIMP Load(IStream*) override { return S_OK; }
    STDMETHODIMP Save(IStream*, BOOL) override { return S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
};

class HostingBoxes : public BoxTest
{
protected:
    HostingBoxes() { InstallCounter(); }
    // The class object is process-wide, so it is revoked after each test; some tests also revoke
    // it halfway and install it again under a new registration.
    ~HostingBoxes() override { CoRevokeClassObject(registration); }

    void DistrustCaller()
    {
        // The constant serves as both mask and value, which switches this one option on and leaves
        // the others as they were.
        constexpr DWORD kOption = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
        ThrowIfFailed(Query<IObjectSafety>(diagram)->SetInterfaceSafetyOptions(IID_IDispatch, kOption, kOption));
    }

    void InstallCounter()
    {
        ThrowIfFailed(CoRegisterClassObject(kCounterClass, MakeCom<ClassFactory>(Create<Counter>).Get(),
                                            CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration));
    }

    static long& CountOf(const ComPtr<IBoxItem>& box)
    {
        // The reference points into the live control, so it must not be kept past a reload, a
        // style change or a deletion. Without a control the helper throws instead of giving a
        // number.
        Counter* const counter = Unwrap<Counter>(Get(box, &IBoxItem::get_AxRawPtr).Get());
        return counter ? counter->count : throw ComError(E_POINTER);
    }

    // Unless told otherwise, it hosts another diagram.
    ComPtr<IBoxItem> HostingBox(const wchar_t* controlId = L"Korvane.Diagrexon")
    {
        auto box = StyledBox(bsAxControl, kBounds);
        ThrowIfFailed(box->put_AxControlId(Bstr(controlId)));
        return box;
    }

    static ComPtr<IDiagrex> ControlOf(const ComPtr<IBoxItem>& box)
    {
        return Query<IDiagrex>(Get(box, &IBoxItem::get_AxControl));
    }

    // The search covers the direct children of the diagram's window and returns the first host
    // window, or null if there is none, which the tests read as no control being hosted.
    HWND HostWindow() const { return FindWindowExW(InputWindow(), nullptr, L"AtlAxWin80", nullptr); }

    Rect PlaceOf(HWND window) const
    {
        Rect rect;
        GetWindowRect(window, &rect);
        // Window rectangles are in screen coordinates; taking off the screen position of (0, 0)
        // makes them comparable with the bounds of boxes.
        return rect - ToScreen({0, 0});
    }

    DWORD registration = 0;
};

TEST_F(HostingBoxes, TheHostWindowFollowsTheBoxTheViewAndThePadding)
{
    const auto box = HostingBox();
    ASSERT_TRUE(ControlOf(box));
    EXPECT_EQ(PlaceOf(HostWindow()), kWindowBounds);
    box->MoveTo(200, 200);
    diagram->ScrollTo(50, 20);
    // The box is now 100 further in both directions, less the scroll of (50, 20), which leaves an
    // offset of (50, 80).
    EXPECT_EQ(PlaceOf(HostWindow()), kWindowBounds + Point(50, 80));
    diagram->ScrollTo(0, 0);
    diagram->put_ZoomFactor(200);
    // Zooming doubles the box to (400, 400) to (800, 600), but the padding stays 4 pixels.
    EXPECT_EQ(PlaceOf(HostWindow()), Rect(400, 400, 800, 600).Inflated(-4));
    diagram->put_ControlPadding(255);
    // Twice 255 is more than the box offers in either direction; the window shrinks to a single
    // pixel and does not get a negative size.
    EXPECT_EQ(PlaceOf(HostWindow()).Extent(), Size(1, 1));
}

TEST_F(HostingBoxes, TheControlLivesAsLongAsItsIdItsStyleAndItsBox)
{
    const auto box = HostingBox();
    const HWND first = HostWindow();
    // Setting the same identifier again must keep the very same window, since a new control would
    // have lost its state.
    box->put_AxControlId(Bstr(L"Korvane.Diagrexon"));
    EXPECT_EQ(HostWindow(), first);

    box->put_Style(bsRect);
    EXPECT_FALSE(HostWindow());
    box->put_Style(bsAxControl);
    EXPECT_TRUE(HostWindow());
    // A box that takes in another becomes a container, and its control has to go.
    Box(0, 0, 20, 20)->PutInContainer(box.Get());
    EXPECT_FALSE(HostWindow());

    diagram->DeleteItem(HostingBox().Get());
    EXPECT_FALSE(HostWindow());
}

TEST_F(HostingBoxes, WhatIsNoControlLeavesNoWindow)
{
    // The ATL host window would by itself turn an address or MSHTML text into a browser. The last
    // name is a class that exists but is no control.
    for (const wchar_t* id : {L"No.Such.Class", L"http://localhost/", L"MSHTML:<p>", L"Diagrexon.ShapeTemplate"})
    {
        ComPtr<IUnknown> control;
        EXPECT_EQ(HostingBox(id)->get_AxRawPtr(&control), S_FALSE) << id;
        EXPECT_FALSE(HostWindow()) << id;
    }
}

TEST_F(HostingBoxes, TheFrameIsABorderOrAnEdge)
{
    diagram->put_BoxWindowFrame(cbSimple);
    const auto box = HostingBox();
    const auto frame = [&] {
        return std::pair((GetWindowLongW(HostWindow(), GWL_STYLE) & WS_BORDER) != 0,
                         (GetWindowLongW(HostWindow(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0);
    };
    EXPECT_EQ(frame(), std::pair(true, false));
    // The frame of the box overrides that of the diagram, and the old border has to disappear when
    // the edge comes.
    box->put_WindowFrame(cbSystem3D);
    EXPECT_EQ(frame(), std::pair(false, true));
    // The sunken edge takes 2 pixels on the left and 2 on the right from the client area.
    EXPECT_EQ(ClientRectOf(HostWindow()).right, kWindowBounds.Width() - 4);
}

TEST_F(HostingBoxes, TheStateOfTheControlComesBackWithItsBox)
{
    diagram->put_UndoDepth(10);
    const auto box = HostingBox(kCounterId);
    CountOf(box) = 42;
    diagram->DeleteItem(box.Get());
    // The deletion destroyed the control, so the undo creates another one, which can know 42 only
    // from the state stored with the box.
    diagram->Undo();
    EXPECT_EQ(CountOf(Get(Get(diagram, &IDiagrex::get_boxes), &IBoxes::get_Item, 0)), 42);
    EXPECT_EQ(PlaceOf(HostWindow()), kWindowBounds);
}

TEST_F(HostingBoxes, TheStateOutlastsTheWindowOfTheDiagramAndTheAbsenceOfTheControl)
{
    const auto box = HostingBox(kCounterId);
    CountOf(box) = 42;
    Query<IOleInPlaceObject>(diagram)->InPlaceDeactivate();
    EXPECT_FALSE(Get(box, &IBoxItem::get_AxRawPtr));
    // The reload happens while no control exists, so the stored state itself has to pass through
    // the undo step unharmed.
    ReloadInPlace(box);
    Embed(diagram.Get());
    EXPECT_EQ(CountOf(box), 42);
    EXPECT_EQ(PlaceOf(HostWindow()), kWindowBounds);

    // With the class revoked the control cannot be made. The box must hold on to the state through
    // that failure, until the class is back and a reload succeeds.
    CoRevokeClassObject(registration);
    ReloadInPlace(box);
    EXPECT_FALSE(HostWindow());
    InstallCounter();
    ReloadInPlace(box);
    EXPECT_EQ(CountOf(box), 42);
}

TEST_F(HostingBoxes, ADocumentKeepsEachStateEvenWhereItIsNeverShown)
{
    CountOf(HostingBox(kCounterId)) = 42;
    // The box in the middle has no control and no state; the two around it must still get their
    // own numbers and not each other's.
    HostingBox(L"No.Such.Class");
    CountOf(HostingBox(kCounterId)) = 43;
    const auto saved = [](const ComPtr<IDiagrex>& of) { return Get(of, &IDiagrex::SaveToString, VARIANT_FALSE); };
    const std::wstring original = saved(diagram);

    // The document passes through a diagram without a window, where no control starts, and is
    // saved again from there. The states have to be copied from one document to the next as they
    // are.
    Recreate(Hosting::None);
    ASSERT_EQ(diagram->LoadFromString(Bstr(original)), S_OK);
    const std::wstring passedOn = saved(diagram);
    Recreate(Hosting::None);
    ASSERT_EQ(diagram->LoadFromString(Bstr(passedOn)), S_OK);
    Embed(diagram.Get());

    const auto boxes = Get(diagram, &IDiagrex::get_boxes);
    EXPECT_EQ(CountOf(Get(boxes, &IBoxes::get_Item, 0)), 42);
    EXPECT_EQ(CountOf(Get(boxes, &IBoxes::get_Item, 2)), 43);
    EXPECT_EQ(PlaceOf(HostWindow()), kWindowBounds);
}

TEST_F(HostingBoxes, ALoadStartsTheControlAtOnceUnlessTheCallerIsUntrusted)
{
    // Loading replaces the boxes, so the first one is fetched anew at each call.
    const auto firstBox = [&] { return Get(Get(diagram, &IDiagrex::get_boxes), &IBoxes::get_Item, 0); };
    CountOf(HostingBox(kCounterId)) = 42;
    const Bstr saved(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE));
    ASSERT_EQ(diagram->LoadFromString(saved), S_OK);
    EXPECT_EQ(CountOf(firstBox()), 42);

    constexpr DWORD kOption = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    Query<IObjectSafety>(diagram)->SetInterfaceSafetyOptions(IID_IDispatch, kOption, kOption);
    ASSERT_EQ(diagram->LoadFromString(saved), S_OK);
    // The load itself succeeds; the control is simply not started, and its state stays with the
    // box.
    EXPECT_FALSE(Get(firstBox(), &IBoxItem::get_AxRawPtr));

    // The state that no control took is still counted.
    const auto persist = Query<IPersistStreamInit>(diagram);
    const auto stream = CreateMemoryStream();
    ASSERT_EQ(persist->Save(stream.Get(), FALSE), S_OK);
    // The size is an upper bound that a host may use to reserve space, so it may exceed what was
    // written but not fall short of it.
    EXPECT_GE(Get(persist, &IPersistStreamInit::GetSizeMax).QuadPart, StreamPosition(*stream));
}

TEST_F(HostingBoxes, AnUntrustedCallerGetsOnlyControlsMarkedSafeAndThoseLocked)
{
    DistrustCaller();
    EXPECT_FALSE(Get(HostingBox(kCounterId), &IBoxItem::get_AxRawPtr));
    EXPECT_TRUE(Get(HostingBox(L"Diagrexon.Overview"), &IBoxItem::get_AxControl));
    const auto control = ControlOf(HostingBox());
    ASSERT_TRUE(control);
    // The diagram inside the box has to inherit the restriction, or a script could load a library
    // through it.
    EXPECT_EQ(Get(control, &IDiagrex::LoadShapeLib, Bstr(L"diamonds.dll")), L"");
}

// The Overview draws the diagram, whose box shows the Overview, which would draw the diagram again.
TEST_F(HostingBoxes, AnOverviewOfItsOwnDiagramIsDrawnOnceWhereverTheDiagramIs)
{
    constexpr UINT kRenderPage = 0x47D;
    struct
    {
        HDC dc;
        uint64_t reserved;
        Rect target;
    } page{.target = {0, 0, 640, 480}};
    const auto overview = Query<IOverview>(Get(HostingBox(L"Diagrexon.Overview"), &IBoxItem::get_AxControl));
    ASSERT_TRUE(overview);
    ASSERT_EQ(overview->put_Document(diagram.Get()), S_OK);
    StyledBox(bsRect, {400, 300, 500, 360});
    // Leaving out 2 more pixels on each side keeps the edge of the window out of the count.
    const Rect overviewWindow = kWindowBounds.Inflated(-2);

    for (const EGraphicsEngine engine : {geClassic, geGdiPlus})
    {
        SCOPED_TRACE(engine);
        UseEngine(engine);
        // The window is marked for repainting so that the screenshot shows the engine just chosen
        // and not what the last one drew.
        InvalidateRect(HostWindow(), nullptr, TRUE);
        EXPECT_GT(Screenshot().Count(kFill, overviewWindow), 0) << "the other box, scaled down";

        // The bitmap comes back as a plain number and belongs to the caller, so the wrapper
        // deletes it.
        const GdiObject<HBITMAP> bitmap(reinterpret_cast<HBITMAP>(Get(diagram, &IDiagrex::CreateBitmap)));
        const Pixels exported({640, 480}, [&](HDC dc) {
            const OwnedDC source(CreateCompatibleDC(dc));
            const SelectedObject selected(source, bitmap);
            BitBlt(dc, 0, 0, 640, 480, source, 0, 0, SRCCOPY);
        });
        // The other box alone covers 100 by 60; the lower limit of 90 by 50 leaves room for its
        // outline.
        EXPECT_GT(exported.Count(kFill), 90 * 50);

        const Pixels printed({640, 480}, [&](HDC dc) {
            // The device context exists just while this callback runs, so the page gets it here,
            // right before its address is sent.
            page.dc = dc;
            SendMessageW(InputWindow(), kRenderPage, 0, 0);
            SendMessageW(InputWindow(), kRenderPage, 0, reinterpret_cast<LPARAM>(&page));
        });
        EXPECT_GT(printed.Count(kFill), 90 * 50);
    }
}

// Making an object to ask it whether it is safe would already have run the code of its server.
TEST_F(HostingBoxes, AnUntrustedCallerLoadsNoServerThatIsNotMarkedSafe)
{
    ClassKeys keys;
    keys.InstallStranger();
    keys.MarkSafe(kMaskedStrangerClass);
    keys.Redirect(kMaskedStrangerClass, kStrangerClass);
    const std::wstring stranger = GuidToString(kStrangerClass);
    DistrustCaller();
    // The server is tried in three ways: by its own class, through the class marked safe that
    // leads to it, and by an identifier given to a plain box that becomes a control afterwards.
    HostingBox(stranger.c_str());
    HostingBox(GuidToString(kMaskedStrangerClass).c_str());
    const auto restyled = StyledBox(bsRect, kBounds);
    restyled->put_AxControlId(Bstr(stranger));
    restyled->put_Style(bsAxControl);
    EXPECT_FALSE(HostWindow());
    EXPECT_FALSE(StrangerWasLoaded());
}

TEST_F(HostingBoxes, AnUntrustedCallerLoadsNoServerForTheObjectInATag)
{
    ClassKeys keys;
    keys.InstallStranger();
    Box(10, 10, 40, 40)->put_VariantTag(Variant(static_cast<IUnknown*>(MakeCom<StrangersTag>().Get())));
    const Bstr saved(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE));

    // A trusted caller's document names classes as it likes, and the class's server is asked whether it is safe.
    Recreate(Hosting::None);
    // The trusted load goes first to show that the saved document does reach the server and that
    // the variable reports it; only then does an absent variable mean anything.
    EXPECT_TRUE(FAILED(diagram->LoadFromString(saved)));
    EXPECT_TRUE(StrangerWasLoaded());

    SetEnvironmentVariableW(kStrangerLoaded, nullptr);
    Recreate(Hosting::None);
    DistrustCaller();
    EXPECT_TRUE(FAILED(diagram->LoadFromString(saved)));
    EXPECT_FALSE(StrangerWasLoaded());
}

// A window of the host's, with an object that stands for it and takes only named arguments.
class BoundWindows : public HostingBoxes
{
protected:
    struct Extender : ComObject<IDispatch>
    {
        STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
        STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
        STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override
        {
            return std::wstring_view(*names) == L"Height" ? (*id = 1, S_OK) : DISP_E_UNKNOWNNAME;
        }
        STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*, UINT*) override
        {
            // COM passes the new value of a property as a named argument, so a call that sends it
            // without a name is turned down here and leaves the height at 0.
            if (arguments->cNamedArgs == 0)
                return DISP_E_PARAMNOTFOUND;
            height = arguments->rgvarg->ulVal;
            return S_OK;
        }

        ULONG height = 0;
    };

    BoundWindows()
    {
        // The window becomes a child of the diagram's window before it is bound, so its place can
        // be compared directly with the box.
        window.Create({L"BoundWindow"}, {.parent = InputWindow()});
        Bind(box);
    }

    void Bind(const ComPtr<IBoxItem>& target)
    {
        target->BindToControl(Variant(static_cast<IDispatch*>(extender.Get())),
                              reinterpret_cast<ULONG_PTR>(window.Handle()));
    }

    // Whether the window itself got the click.
    bool Press(WPARAM keys = 0)
    {
        const int before = clicks;
        // The point (20, 30) is relative to the window at (104, 104), which makes it (124, 134) in
        // the diagram.
        SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, MAKELPARAM(20, 30));
        if (clicks == before)
            MouseUp({124, 134});
        return clicks > before;
    }

    int clicks = 0;
    Window window{[this](const Message& message) {
        clicks += message.id == WM_LBUTTONDOWN;
        // The empty result leaves the message to the default handling, so counting does not change
        // what the window does.
        return MessageResult();
    }};
    const ComPtr<Extender> extender = MakeCom<Extender>();
    const ComPtr<IBoxItem> box = StyledBox(bsWindow, kBounds);
};

TEST_F(BoundWindows, TheWindowAndItsObjectFollowTheBoxUntilItLetsGo)
{
    EXPECT_EQ(PlaceOf(window), kWindowBounds);
    box->SetRect(0, 0, 104, 56);
    EXPECT_EQ(PlaceOf(window), Rect(4, 4, 100, 52));
    // The window is 56 - 2 * 4 = 48 pixels high, and the object is given 15 units for each pixel:
    // 48 * 15 = 720.
    EXPECT_EQ(extender->height, 720u);

    box->put_Style(bsRect);
    // The change to a rectangle ended the binding for good: going back to the window style must
    // not pick it up again, so the move leaves the window in place.
    box->put_Style(bsWindow);
    box->MoveTo(300, 300);
    EXPECT_EQ(PlaceOf(window), Rect(4, 4, 100, 52));
    EXPECT_TRUE(Press());
    EXPECT_FALSE(Get(box, &IBoxItem::get_Selected));
}

TEST_F(BoundWindows, AWindowBelongsToTheBoxThatBoundItLast)
{
    const auto other = StyledBox(bsWindow, kBounds + Point(0, 200));
    Bind(other);
    // Binding twice must not hook the window twice, which the single selection request further
    // down confirms.
    Bind(other);
    box->MoveTo(0, 0);
    diagram->DeleteItem(box.Get());
    EXPECT_EQ(PlaceOf(window), kWindowBounds + Point(0, 200));
    events->Clear();
    EXPECT_TRUE(Press());
    EXPECT_EQ(events->Count(evRequestSelectBox), 1);
    EXPECT_TRUE(Get(other, &IBoxItem::get_Selected));
}

TEST_F(BoundWindows, AnActiveWindowGetsTheClickAndItsBoxIsSelected)
{
    const auto other = Box(400, 100, 40, 40);
    diagram->AddToSelection(other.Get());
    diagram->put_UndoDepth(10);
    // With Control held the click adds to the selection, so the other box stays selected, and the
    // window still takes the focus.
    EXPECT_TRUE(Press(MK_CONTROL));
    EXPECT_TRUE(Get(box, &IBoxItem::get_Selected) && Get(other, &IBoxItem::get_Selected));
    EXPECT_EQ(GetFocus(), window.Handle());

    // Taking back the selection step makes the box unselected again, so the vetoed click below is
    // seen to change nothing. The veto stops the selection but not the click.
    diagram->Undo();
    events->Veto(evRequestSelectBox);
    EXPECT_TRUE(Press());
    EXPECT_FALSE(Get(box, &IBoxItem::get_Selected));

    diagram->put_StaticMode(VARIANT_TRUE);
    EXPECT_FALSE(Press());
}

TEST_F(BoundWindows, TheDiagramGetsTheClicksOfAnInactiveWindow)
{
    box->put_ControlActivation(caWhenSelected);
    EXPECT_FALSE(Press());
    EXPECT_EQ(Point(events->Last(evMouseDown).Number(2), events->Last(evMouseDown).Number(3)), Point(124, 134));
    // The first press went to the diagram and selected the box; that activates the window, so the
    // same press now reaches it.
    EXPECT_TRUE(Press());

    // In this mode the two calls alone decide who gets the click, although the box is still
    // selected from before.
    box->put_ControlActivation(caProgrammatic);
    box->DeactivateControl();
    EXPECT_FALSE(Press());
    box->ActivateControl();
    EXPECT_TRUE(Press());
}

TEST_F(BoundWindows, ASinkMayDeleteTheBoxDuringTheClick)
{
    // The box goes while the click is on its way to the window; the window must still get it, and
    // the box may be deleted just once.
    events->On(evBoxSelected, [&](const Event&) { diagram->DeleteItem(box.Get()); });
    EXPECT_TRUE(Press());
    EXPECT_EQ(events->Count(evBoxDeleted), 1);
}

TEST_F(BoundWindows, AnUntrustedCallerBindsNothing)
{
    constexpr DWORD kOption = INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    Query<IObjectSafety>(diagram)->SetInterfaceSafetyOptions(IID_IDispatch, kOption, kOption);
    // The fixture bound the window before the caller was distrusted. If this second binding took
    // effect, the window would move down by 200.
    Bind(StyledBox(bsWindow, kBounds + Point(0, 200)));
    EXPECT_EQ(PlaceOf(window), kWindowBounds);
}
}  // namespace
