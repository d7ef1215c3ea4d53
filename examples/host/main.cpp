// A plain window that embeds the diagram control and the Overview. Drag on empty space to draw a box, drag from a box
// to another to draw an arrow, click a box and drag its middle handle to move it, and double-click to edit a text.
//
// It needs only the generated diagrex_idl.h and diagrex_iids.c, and the OLE site of control_site.h.
#include "automation.h"
#include "control_site.h"
#include "flowchart.h"

#include <commdlg.h>
#include <olectl.h>

#include <iterator>

namespace
{
constexpr wchar_t kWindowClass[] = L"DiagrexExampleHost", kTitle[] = L"Diagrex";
constexpr SIZE kOverviewSize{220, 170};
constexpr int kGap = 8;

// Asks for a path and runs the action on it. A cancelled dialog counts as success, so the caller
// shows no warning; an answer of the action other than S_OK becomes E_FAIL, since FAILED would let
// S_FALSE pass.
template <class Action>
HRESULT WithFile(HWND owner, BOOL(WINAPI* ask)(OPENFILENAMEW*), DWORD flags, Action action)
{
    wchar_t path[MAX_PATH]{};
    OPENFILENAMEW request{sizeof request};
    request.hwndOwner = owner;
    // Pairs of a name and a pattern; the list ends with two zeros, the second being the literal's
    // own.
    request.lpstrFilter = L"Diagrams (*.dgr)\0*.dgr\0";
    request.lpstrFile = path;
    request.nMaxFile = MAX_PATH;
    request.Flags = flags;
    // Added to a name typed without an extension: plan becomes plan.dgr.
    request.lpstrDefExt = L"dgr";
    // The control answers S_FALSE for a file that it cannot open.
    return !ask(&request) || action(Text(path)) == S_OK ? S_OK : E_FAIL;
}

HRESULT Open(IDiagrex& diagram, HWND owner)
{
    return WithFile(owner, GetOpenFileNameW, OFN_FILEMUSTEXIST, [&](BSTR path) { return diagram.LoadFromFile(path); });
}

HRESULT Save(IDiagrex& diagram, HWND owner)
{
    return WithFile(owner, GetSaveFileNameW, OFN_OVERWRITEPROMPT,
                    [&](BSTR path) { return diagram.SaveToFile(path, VARIANT_TRUE); });
}

HRESULT Arrange(IDiagrex& diagram, HWND)
{
    const auto layout = CreateObject<ILayeredLayout>(CLSID_LayeredLayout);
    layout->put_IgnoreNodeSize(VARIANT_FALSE);  // else nodes of a layer stand a fixed step apart, whatever their width
    layout->put_NodeDistance(48);
    layout->put_LayerDistance(48);
    layout->put_ArrowAnchoring(ancReassign);
    return diagram.ArrangeDiagram(layout.Get());
}

HRESULT ShowProperties(IDiagrex& diagram, HWND owner)
{
    ComPtr<IOleObject> object;
    const HRESULT result = diagram.QueryInterface(IID_PPV_ARGS(&object));
    return FAILED(result) ? result : object->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, owner, nullptr);
}

// A command's number is its place here.
const struct
{
    const wchar_t* text;
    // A plain function pointer, so the lambdas below cannot capture anything; what they need must
    // come in as an argument.
    HRESULT (*run)(IDiagrex& diagram, HWND owner);
} kCommands[] = {
    {L"&Open", Open},
    {L"&Save", Save},
    {L"&Undo", [](IDiagrex& diagram, HWND) { return diagram.Undo(); }},
    {L"&Redo", [](IDiagrex& diagram, HWND) { return diagram.Redo(); }},
    {L"&Arrange", Arrange},
    {L"Pre&view", [](IDiagrex& diagram, HWND) { return diagram.PreviewDiagram(); }},
    {L"&Properties", ShowProperties},
};

class MainWindow
{
public:
    MainWindow()
    {
        static const ATOM windowClass = RegisterWindowClass();
        if (!windowClass)
            throw Failure{E_FAIL};
        // Messages arrive before this call returns, so the this pointer travels along and
        // WindowProcedure stores it; the member window is still null during them.
        window = CreateWindowExW(0, kWindowClass, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 80, 80, 1020, 640,
                                 nullptr, CreateCommandMenu(), GetModuleHandleW(nullptr), this);
        if (!window)
            throw Failure{HRESULT_FROM_WIN32(GetLastError())};

        // The diagram goes first, because on WM_SIZE only overviewSite is tested before both sites
        // are moved.
        Check(ControlSite::Embed(window, diagram.Get(), diagramSite));
        Check(ControlSite::Embed(window, overview.Get(), overviewSite));
        BuildFlowchart(*diagram.Get());
        overview->put_Document(diagram.Get());
        overview->put_FitAll(VARIANT_TRUE);
        // The first showing sends WM_SIZE, which places the two sites; until then their windows
        // are empty.
        ShowWindow(window, SW_SHOW);
    }

    ~MainWindow()
    {
        // Closing comes before DestroyWindow, which would otherwise take the sites' windows away
        // from under active controls. It also breaks the references by which site and control keep
        // each other alive.
        for (ControlSite* site : {overviewSite.Get(), diagramSite.Get()})
            if (site)
                site->Close();
        if (window)
            DestroyWindow(window);
    }

    void Run()
    {
        // GetMessageW gives 0 for WM_QUIT and -1 for an error, and both end the loop.
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        {
            // A key that the diagram used must not be dispatched as well, or it could act twice.
            if (diagramSite->PreTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

private:
    static ATOM RegisterWindowClass()
    {
        WNDCLASSEXW windowClass{sizeof windowClass};
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        // A system colour in place of a brush is given as its index plus one.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass);
    }

    static HMENU CreateCommandMenu()
    {
        const HMENU menu = CreateMenu();
        for (size_t command = 0; command < std::size(kCommands); ++command)
            AppendMenuW(menu, MF_STRING, command, kCommands[command].text);
        return menu;
    }

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The first message to carry the creation parameter. Earlier ones find null and get the
        // default treatment, as WM_NCCREATE itself does afterwards: the nonzero answer of
        // DefWindowProcW lets the creation go on.
        if (message == WM_NCCREATE)
            SetWindowLongPtrW(window, GWLP_USERDATA,
                              reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
        auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && self->ProcessMessage(message, wParam, lParam))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    // True when the message was handled.
    bool ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam)
    {
        const size_t command = LOWORD(wParam);
        // Reporting WM_CLOSE as handled keeps DefWindowProcW from destroying the window; the
        // destructor does that after it has closed the sites.
        if (message == WM_CLOSE)
            PostQuitMessage(0);
        else if (message == WM_SIZE && overviewSite)
            PlaceSites(LOWORD(lParam), HIWORD(lParam));
        else if (message != WM_COMMAND || command >= std::size(kCommands))
            return false;
        else if (FAILED(kCommands[command].run(*diagram.Get(), window)))
            MessageBoxW(window, L"That did not work.", kTitle, MB_ICONWARNING);
        return true;
    }

    void PlaceSites(int width, int height)
    {
        // With a client width of 1000, the overview spans 772 to 992 and the diagram 0 to 764,
        // which leaves a gap of 8 between them and at the right edge.
        const int overviewLeft = width - kOverviewSize.cx - kGap;
        diagramSite->Move({0, 0, overviewLeft - kGap, height});
        overviewSite->Move({overviewLeft, kGap, overviewLeft + kOverviewSize.cx, kGap + kOverviewSize.cy});
    }

    // Made before the constructor's body runs and, as members go in reverse order, released after
    // the sites.
    const ComPtr<IDiagrex> diagram = CreateObject<IDiagrex>(CLSID_Diagrex);
    const ComPtr<IOverview> overview = CreateObject<IOverview>(CLSID_Overview);
    HWND window = nullptr;
    ComPtr<ControlSite> diagramSite, overviewSite;
};
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int)
{
    if (FAILED(OleInitialize(nullptr)))
        return EXIT_FAILURE;
    HRESULT result = S_OK;
    try
    {
        // The temporary is destroyed at the end of this statement, or its members while a Failure
        // unwinds, so its COM pointers are released before OleUninitialize.
        MainWindow().Run();
    }
    catch (const Failure& failure)
    {
        result = failure.result;
        MessageBoxW(nullptr, L"The diagram control could not be shown. Is diagrex.dll registered?", kTitle,
                    MB_ICONERROR);
    }
    OleUninitialize();
    return SUCCEEDED(result) ? EXIT_SUCCESS : EXIT_FAILURE;
}
