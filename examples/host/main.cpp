// A plain window that embeds the diagram control and the Overview. Drag on empty space to draw a box, drag from a box
// to another to draw an arrow, click a box and drag its middle handle to move it, and double-click to edit a text.
//
// The OLE container is the project's ControlSite; a host that has one of its own needs only the generated header.
#include "flowchart.h"
#include "platform/bstr.h"
#include "platform/control_site.h"

#include <commdlg.h>

namespace
{
const WindowClass kWindowClass{.name = L"DiagrexExampleHost", .backgroundColor = COLOR_BTNFACE};
constexpr SIZE kOverviewSize{220, 170};
constexpr int kGap = 8;

template <class Interface>
ComPtr<Interface> CreateObject(REFCLSID clsid)
{
    ComPtr<Interface> object;
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), &object));
    return object;
}

// A child window with one control in it.
class Pane
{
public:
    Pane(HWND parent, IUnknown* control)
    {
        window.Create(kWindowClass, {.parent = parent, .bounds = {0, 0, kOverviewSize.cx, kOverviewSize.cy}});
        site = MakeCom<ControlSite>(window);
        site->Embed(control);
    }
    ~Pane() { site->Close(); }

    ComPtr<ControlSite> site;
    Window window{[this](const Message& message) { return site ? site->ProcessWindowMessage(message) : std::nullopt; }};
};

template <class Action>
HRESULT WithFile(HWND owner, BOOL(WINAPI* ask)(OPENFILENAMEW*), DWORD flags, Action action)
{
    wchar_t path[MAX_PATH]{};
    OPENFILENAMEW request{.lStructSize = sizeof request,
                          .hwndOwner = owner,
                          .lpstrFilter = L"Diagrams (*.dgr)\0*.dgr\0",
                          .lpstrFile = path,
                          .nMaxFile = MAX_PATH,
                          .Flags = flags,
                          .lpstrDefExt = L"dgr"};
    // The control answers S_FALSE for a file that it cannot open.
    return !ask(&request) || action(Bstr(path)) == S_OK ? S_OK : E_FAIL;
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
    return Query<IOleObject>(&diagram)->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, owner, nullptr);
}

// A command's number is its place here.
const struct
{
    const wchar_t* text;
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
        window.Create(
            kWindowClass,
            {.bounds = {80, 80, 1100, 720}, .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, .title = L"Diagrex"});
        diagramPane.emplace(window, diagram.Get());
        overviewPane.emplace(window, overview.Get());
        BuildFlowchart(*diagram);
        overview->put_Document(diagram.Get());
        overview->put_FitAll(VARIANT_TRUE);

        const HMENU menu = CreateMenu();
        for (size_t command = 0; command < std::size(kCommands); ++command)
            AppendMenuW(menu, MF_STRING, command, kCommands[command].text);
        SetMenu(window, menu);
        ShowWindow(window, SW_SHOW);
    }

    void Run()
    {
        for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        {
            if (diagramPane->site->PreTranslate(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

private:
    MessageResult ProcessMessage(const Message& message)
    {
        const size_t command = LOWORD(message.wParam);
        if (message.id == WM_CLOSE)
            PostQuitMessage(0);
        else if (message.id == WM_SIZE && overviewPane)
            PlacePanes(LOWORD(message.lParam), HIWORD(message.lParam));
        else if (message.id != WM_COMMAND || command >= std::size(kCommands))
            return std::nullopt;
        else if (FAILED(kCommands[command].run(*diagram, window)))
            MessageBoxW(window, L"That did not work.", L"Diagrex", MB_ICONWARNING);
        return 0;
    }

    void PlacePanes(int width, int height)
    {
        const int overviewLeft = width - kOverviewSize.cx - kGap;
        MoveWindow(diagramPane->window, 0, 0, overviewLeft - kGap, height, TRUE);
        MoveWindow(overviewPane->window, overviewLeft, kGap, kOverviewSize.cx, kOverviewSize.cy, TRUE);
    }

    const ComPtr<IDiagrex> diagram = CreateObject<IDiagrex>(CLSID_Diagrex);
    const ComPtr<IOverview> overview = CreateObject<IOverview>(CLSID_Overview);
    Window window{[this](const Message& message) { return ProcessMessage(message); }};
    std::optional<Pane> diagramPane, overviewPane;
};
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int)
{
    if (FAILED(OleInitialize(nullptr)))
        return EXIT_FAILURE;
    const HRESULT result = Guard([] { MainWindow().Run(); });
    if (FAILED(result))
        MessageBoxW(nullptr, L"The diagram control could not be shown. Is diagrex.dll registered?", L"Diagrex",
                    MB_ICONERROR);
    OleUninitialize();
    return SUCCEEDED(result) ? EXIT_SUCCESS : EXIT_FAILURE;
}
