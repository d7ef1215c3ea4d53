/*
 * Takes a control through a whole life, with painting, clipboard, undo and mouse input, and checks
 * that nothing stays behind. Four lives, one for each pairing of hosting and graphics engine, come
 * first; only then are windows and GDI objects counted. Random lives follow, and the counts are
 * compared at the end, when the control must also report that it can be unloaded.
 */
#include "abuse/fuzzing.h"
#include "nodes/boxes.h"

namespace
{
// Of this thread, message-only ones included.
int CountWindows(HWND parent)
{
    int count = 0;
    // Each search continues after the window found last and ends on null. Only this thread's
    // windows are descended into.
    for (HWND window = nullptr; (window = FindWindowExW(parent, window, nullptr, nullptr));)
        if (GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId())
            count += 1 + CountWindows(window);
    return count;
}

// Message-only windows do not hang under the desktop, so they need a walk of their own.
int CountWindows() { return CountWindows(GetDesktopWindow()) + CountWindows(HWND_MESSAGE); }

// As a program that pastes them asks for them: the control draws the pictures then, from a copy of the document.
void TakeClipboardPictures(HWND window)
{
    if (!OpenClipboard(window))
        return;
    GetClipboardData(CF_BITMAP);
    GetClipboardData(CF_ENHMETAFILE);
    CloseClipboard();
}
}  // namespace

using AbuseOfLife = DiagramTest;

// The fixture looks for leaked memory afterwards.
TEST_F(AbuseOfLife, ControlsComeAndGoWithoutLeavingAnything)
{
    const auto live = [&](Hosting hosting, EGraphicsEngine engine) {
        Recreate(hosting);
        Get(diagram, &IDiagrex::get_Graphics)->StartUp(engine);
        diagram->put_UndoDepth(5);
        diagram->put_ShowToolTips(VARIANT_TRUE);
        diagram->put_InplaceEditAllowed(VARIANT_TRUE);
        Arrow(Box(20, 20, 80, 60), Box(200, 20, 80, 60))->put_Text(Bstr(L"label"));
        Table(20, 200, 120, 100)->put_Picture(PlainPicture({8, 8}, RGB(0, 0, 200)).Get());
        const auto pictured = Box(300, 200, 60, 40);
        pictured->put_Picture(PlainPicture({16, 12}, RGB(200, 0, 0)).Get());
        diagram->AddToSelection(pictured.Get());
        diagram->CopyToClipboard();
        TakeClipboardPictures(ContainerWindow());
        diagram->CutToClipboard();
        diagram->PasteFromClipboard();
        diagram->Undo();
        diagram->CopyToClipboard();
        Drag({400, 300}, {480, 380});
        DoubleClick({60, 50});
        Screenshot();
        BeginDrag({400, 100}, {480, 180});
        // Released in the middle of a drag, so the button comes up when the diagram is already
        // gone.
        ReleaseDiagram();
        MouseUp({480, 180});
        events->Clear();
    };
    // The first lives fill the system's caches.
    for (const Hosting hosting : {Hosting::Windowed, Hosting::Windowless})
        live(hosting, geClassic), live(hosting, geGdiPlus);
    const int windows = CountWindows(), gdiObjects = LiveGdiObjects();
    ForEachSeed(10, [&](Dice& dice) {
        live(dice.OneIn(3) ? Hosting::Windowless : Hosting::Windowed, dice.OneIn(2) ? geClassic : geGdiPlus);
    });
    // Fewer objects are fine, since caches may shrink; windows must match exactly.
    EXPECT_LE(LiveGdiObjects(), gdiObjects);
    EXPECT_EQ(CountWindows(), windows);
    EXPECT_EQ(CanUnload(), S_OK);
}
