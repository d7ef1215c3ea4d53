// A plain window that embeds the diagram control and builds a small flowchart in it. Drag on empty space to draw a
// box, drag from a box to another to draw an arrow, double-click to edit a text, press Ctrl+Z to undo.
//
// The OLE container is the project's ControlSite; a host that has one of its own needs only the generated header.
#include "diagrex_idl.h"
#include "platform/bstr.h"
#include "platform/control_site.h"
#include "platform/scope.h"

namespace
{
const WindowClass kMainWindowClass{L"DiagrexExampleHost"};

ComPtr<IBoxItem> AddStep(IDiagrex& diagram, POINT corner, const wchar_t* text, EBoxStyle style, OLE_COLOR color)
{
    ComPtr<IBoxItem> box;
    ThrowIfFailed(diagram.CreateBox(corner.x, corner.y, 150, style == bsRhombus ? 90 : 50, &box));
    box->put_Style(style);
    box->put_FillColor(color);
    box->put_Text(Bstr(text));
    return box;
}

void Link(IDiagrex& diagram, const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to, const wchar_t* label = L"")
{
    ComPtr<IArrowItem> arrow;
    ThrowIfFailed(diagram.CreateArrow(from.Get(), to.Get(), &arrow));
    arrow->put_Text(Bstr(label));
}

void AddOrderTable(IDiagrex& diagram)
{
    const wchar_t* const rows[][2] = {{L"Number", L"10427"}, {L"Customer", L"Halvorsen"}, {L"Items", L"3"}};
    diagram.put_TableColWidth(100);
    diagram.put_TableFillColor(RGB(240, 240, 245));
    ComPtr<ITableItem> table;
    ThrowIfFailed(diagram.CreateTable(480, 40, 200, 90, &table));
    table->put_Caption(Bstr(L"Order"));
    table->put_RowsCount(std::size(rows));
    for (long row = 0; row < std::ssize(rows); ++row)
        for (long column = 0; column < 2; ++column)
            table->SetText(column, row, Bstr(rows[row][column]));
}

void BuildFlowchart(IDiagrex& diagram)
{
    constexpr OLE_COLOR kGreen = RGB(205, 235, 205), kBlue = RGB(210, 225, 250), kYellow = RGB(255, 240, 190);
    diagram.put_InplaceEditAllowed(VARIANT_TRUE);
    diagram.put_InplaceEditAcceptOnEnter(VARIANT_TRUE);
    diagram.put_SelectAfterCreate(VARIANT_FALSE);

    const auto received = AddStep(diagram, {120, 40}, L"Order received", bsEllipse, kGreen);
    const auto inStock = AddStep(diagram, {120, 150}, L"In stock?", bsRhombus, kYellow);
    const auto reorder = AddStep(diagram, {380, 170}, L"Reorder", bsRect, kBlue);
    const auto pack = AddStep(diagram, {120, 300}, L"Pack", bsRect, kBlue);
    const auto shipped = AddStep(diagram, {120, 410}, L"Shipped", bsEllipse, kGreen);
    Link(diagram, received, inStock);
    Link(diagram, inStock, pack, L"yes");
    Link(diagram, inStock, reorder, L"no");
    Link(diagram, reorder, pack);
    Link(diagram, pack, shipped);
    AddOrderTable(diagram);

    diagram.put_SelectAfterCreate(VARIANT_TRUE);
    diagram.put_UndoDepth(100);
}

void Run()
{
    ComPtr<ControlSite> site;
    Window window([&](const Message& message) -> MessageResult {
        if (message.id == WM_DESTROY)
            PostQuitMessage(0);
        return site ? site->ProcessWindowMessage(message) : std::nullopt;
    });
    window.Create(kMainWindowClass,
                  {.bounds = {80, 80, 880, 660}, .style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, .title = L"Diagrex"});
    site = MakeCom<ControlSite>(window);
    const ScopeExit close([&] { site->Close(); });

    ComPtr<IDiagrex> diagram;
    ThrowIfFailed(CoCreateInstance(CLSID_Diagrex, nullptr, CLSCTX_INPROC_SERVER, IID_IDiagrex, &diagram));
    site->Embed(diagram.Get());
    BuildFlowchart(*diagram);
    ShowWindow(window, SW_SHOW);

    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
    {
        if (site->PreTranslate(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, char*, int)
{
    if (FAILED(OleInitialize(nullptr)))
        return EXIT_FAILURE;
    const HRESULT result = Guard(Run);
    if (FAILED(result))
        MessageBoxW(nullptr, L"The diagram control could not be shown. Is diagrex.dll registered?", L"Diagrex",
                    MB_ICONERROR);
    OleUninitialize();
    return SUCCEEDED(result) ? EXIT_SUCCESS : EXIT_FAILURE;
}
