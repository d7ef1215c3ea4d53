// Keys reach the control twice: the container offers them to the accelerator hook, and what that leaves comes as a
// message. KeyboardFlags says which of the two acts on a key; the other one leaves it alone.
#include "control/diagrex.h"
#include "model/events.h"
#include "model/selection.h"

namespace
{
// Turns keys into scrolling, moves, deletions, clipboard and undo commands, or into events for the
// host. PreTranslateAccelerator and OnKeyDown both lead to HandleKeyDown and share
// IsTakenByAccelerator, so that a key is not acted on twice. HandleKeyDown separates arrows and
// Delete from keys that are merely reported, while Control with a letter arrives as a character in
// OnChar. With the keyboard inactive, keys are reported and not acted on.
constexpr long kKeyScrollStep = 8;

// Windows delivers Control with a letter as a character code from 1 to 26: 'C' gives 3 and 'Z'
// gives 26.
constexpr UINT WithControl(char letter) { return letter - 'A' + 1; }

std::optional<Point> DirectionOf(UINT key)
{
    switch (key)
    {
    case VK_LEFT: return Point(-1, 0);
    case VK_UP: return Point(0, -1);
    case VK_RIGHT: return Point(1, 0);
    case VK_DOWN: return Point(0, 1);
    default: return std::nullopt;
    }
}

// Page Up and Page Down count here but have no direction, so HandleKeyDown reports them as events.
bool IsNavigationKey(UINT key) { return key == VK_PRIOR || key == VK_NEXT || DirectionOf(key); }

// Whether a step keeps the side of the view that it moves towards inside the document.
bool CanScroll(long step, long position, long viewSize, long low, long high)
{
    // Computed in 64 bits so that positions near the limits do not overflow. At position 95 with
    // step 8, a view of 100 and an end of 200, the far side would reach 203, so the step is
    // refused and not shortened.
    const int64_t target = int64_t{position} + step;
    return step < 0 ? target >= low : step > 0 && target + viewSize <= high;
}
}  // namespace

bool CDiagrex::IsTakenByAccelerator(UINT key) const
{
    const Flags& flags = settings.KeyboardFlags;
    return flags[fHandleKeyDownInTranslAcc] || (key == VK_DELETE && flags[fHandleDelInTranslAcc]) ||
           (IsNavigationKey(key) && flags[fHandleArrowsInTranslAcc]);
}

bool CDiagrex::PreTranslateAccelerator(const MSG& message)
{
    const auto key = static_cast<UINT>(message.wParam);
    // Returning false leaves the key to the normal message path; during an edit this lets it reach
    // the editor.
    if (message.message != WM_KEYDOWN || inplaceEditor.IsEditing() || !IsTakenByAccelerator(key))
        return false;
    // A Delete that is taken only for its own flag is not reported while the keyboard is inactive.
    if (key != VK_DELETE || IsKeyboardActive() || settings.KeyboardFlags[fHandleKeyDownInTranslAcc])
        HandleKeyDown(key);
    return true;
}

void CDiagrex::OnKeyDown(UINT key)
{
    if (key == VK_ESCAPE)
        mouse.Reset();
    // Any pressed modifier, not just Shift, makes Tab go backwards. The key is still handled
    // below.
    if (const HWND own = ControlWindow(); own && key == VK_TAB)
        if (const HWND next = GetNextDlgTabItem(GetParent(own), own, PressedModifiers() != 0))
            ::SetFocus(next);

    const bool acts = IsKeyboardActive() && (key == VK_DELETE || DirectionOf(key));
    if (!settings.KeyboardFlags[fHandleKeyDownInTranslAcc] && !(acts && IsTakenByAccelerator(key)))
        HandleKeyDown(key);
}

void CDiagrex::HandleKeyDown(UINT key)
{
    if (const auto direction = DirectionOf(key); direction && IsKeyboardActive())
        OnArrowKey(*direction);
    else if (key == VK_DELETE && IsKeyboardActive())
        DeleteActiveItemByKey();
    else
        Events().KeyDown(key, PressedModifiers());
}

void CDiagrex::OnArrowKey(Point direction)
{
    if (settings.KbdBehavior == kbScrollView)
    {
        const Point step(direction.x * kKeyScrollStep, direction.y * kKeyScrollStep);
        const Size view = GetViewSizeInDoc();
        const Rect bounds = settings.DocBounds;
        // An arrow moves along one axis, so the other step is 0. CanScroll refuses 0, which is how
        // a vertical arrow gets to the second branch.
        if (CanScroll(step.x, settings.ScrollX, view.cx, bounds.left, bounds.right))
            put_ScrollX(settings.ScrollX + step.x);
        else if (CanScroll(step.y, settings.ScrollY, view.cy, bounds.top, bounds.bottom))
            put_ScrollY(settings.ScrollY + step.y);
    }
    else if (CChartObject* item = GetActiveItem();
             settings.KbdBehavior == kbMoveObjects && item && item->IsBoxOrTable())
    {
        const Pin pin(*item);
        item->SetRect(item->GetBoundingRect() + Point(direction.x * GridStep(), direction.y * GridStep()));
        // The bounds of a multiple selection were worked out from the item's old place.
        if (CSelection* several = GetMultiSelection())
            several->InvalidateBounds();
        InvalidateAll();
    }
}

void CDiagrex::DeleteActiveItemByKey()
{
    if (settings.EventFlags[fFireKeyDownOnDelete])
        Events().KeyDown(VK_DELETE, PressedModifiers());
    // Fetched after the KeyDown event, so a sink that changes the active item also changes what is
    // deleted.
    const ItemRef item = GetActiveItem();
    // The item is tested a second time because the host's answer to the request may have removed
    // it.
    if (!item || item->Locked || !Events().FireRequestDelete(*item) || !item)
        return;
    DeleteItem(*item, DeleteUndo::Record);
    InvalidateAll();
    if (settings.AutoSizeDoc)
        FitDocToItems();
}

void CDiagrex::OnChar(UINT character)
{
    // While the keyboard is inactive the switch sees 0, which matches no command, so the real
    // character is reported.
    switch (IsKeyboardActive() ? character : 0)
    {
    case WithControl('C'): CopyToClipboard(); break;
    case WithControl('X'): CutToClipboard(); break;
    case WithControl('Y'): Redo(); break;
    case WithControl('Z'): Undo(); break;
    case WithControl('V'):
    {
        // The count before pasting is the index of the first new item: with 5 items present, it is
        // 5.
        const auto firstPasted = static_cast<long>(items.ZOrder().size());
        PasteFromClipboard();
        Events().ItemsPasted(firstPasted);
        break;
    }
    default: Events().KeyPress(character);
    }
}
