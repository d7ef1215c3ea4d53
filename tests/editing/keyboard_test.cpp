// Keys, and editing texts in place.
#include "editing/gestures.h"

namespace
{
using Keys = Gestures;

// Switches in-place editing on and reaches the editor from outside, as the EDIT child of the
// control's window.
class InplaceEditing : public Gestures
{
protected:
    InplaceEditing() { diagram->put_InplaceEditAllowed(VARIANT_TRUE); }

    HWND Editor() const { return FindWindowExW(InputWindow(), nullptr, L"EDIT", nullptr); }
    // Without an editor the handle is null, for which IsWindowVisible returns FALSE, so a missing
    // editor and a hidden one count alike.
    bool IsEditing() const { return IsWindowVisible(Editor()); }
    void Retype(std::wstring_view text)
    {
        // 0 to -1 selects the whole text, so that typing replaces it.
        SendMessageW(Editor(), EM_SETSEL, 0, -1);
        Type(text);
    }
};
}  // namespace

TEST_F(Keys, ArrowsScrollOnceWhoeverHandlesThem)
{
    Key(VK_LEFT);
    EXPECT_EQ(ScrollPosition(), Point(0, 0));
    Key(VK_RIGHT);
    SendMessageW(InputWindow(), WM_KEYDOWN, VK_RIGHT, 0);  // the hook is taken to have had it
    EXPECT_EQ(ScrollPosition(), Point(8, 0));

    // Whichever flag decides, a press scrolls by one step of 8: one Down under each setting makes
    // 16.
    diagram->put_KeyboardFlags(fHandleArrowsInTranslAcc, VARIANT_FALSE);
    Key(VK_DOWN);
    diagram->put_KeyboardFlags(fHandleKeyDownInTranslAcc, VARIANT_TRUE);
    Key(VK_DOWN);
    EXPECT_EQ(ScrollPosition(), Point(8, 16));
    EXPECT_EQ(events->Count(evKeyDown), 0);
}

TEST_F(Keys, PageKeysAreReportedOnceWhoeverHandlesThemAndScrollNothing)
{
    Key(VK_NEXT);
    diagram->put_KeyboardFlags(fHandleArrowsInTranslAcc, VARIANT_FALSE);
    Key(VK_PRIOR);
    EXPECT_EQ(events->Take({evKeyDown}), (EventIds{evKeyDown, evKeyDown}));
    EXPECT_EQ(ScrollPosition(), Point(0, 0));
}

TEST_F(Keys, ArrowsMoveTheActiveNodeByTheGridWithoutAnUndoStep)
{
    const auto box = Box(100, 100, 40, 40);
    Select({box.Get()});
    diagram->put_KbdBehavior(kbMoveObjects);
    Key(VK_LEFT);
    Key(VK_DOWN);
    // One grid step is 16 here: 100 - 16 = 84 to the left and 100 + 16 = 116 down. The event list
    // below holds the key releases alone, so no evUndoActionRecorded either.
    EXPECT_EQ(Bounds(box), Rect(84, 116, 124, 156));
    EXPECT_EQ(events->Take(), (EventIds{evKeyUp, evKeyUp}));
}

TEST_F(Keys, DeleteTakesOnlyTheActiveItemAndAsksFirst)
{
    const auto first = Box(10, 10, 40, 40), second = Box(100, 10, 40, 40);
    // The item added last is the active one, so Delete takes second, and first becomes active.
    Select({first.Get(), second.Get()});
    diagram->put_EventFlags(fFireKeyDownOnDelete, VARIANT_TRUE);
    Key(VK_DELETE);
    EXPECT_EQ(events->Take({evKeyDown, evRequestDeleteBox, evBoxDeleted}),
              (EventIds{evKeyDown, evRequestDeleteBox, evBoxDeleted}));
    EXPECT_TRUE(Same(ActiveBox(), first));

    events->Veto(evRequestDeleteBox);
    Key(VK_DELETE);
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(Keys, ShortcutsCutPasteUndoAndRedo)
{
    Select({Box(10, 10, 40, 40).Get(), Box(100, 10, 40, 40).Get()});
    // evBoxSelected and evSelectionChanged are watched to show that they stay out: paste and undo
    // name the joining items with evSelObjAdded.
    const EventIds watched{evSelObjAdded, evSelObjRemoved, evBoxSelected, evSelectionChanged,
                           evDocModified, evItemsPasted,   evActionUndone};
    Key('C', kControlKey);
    events->Clear();
    Key('V', kControlKey);
    EXPECT_EQ(events->Last(evItemsPasted).Number(0), 2);
    // The originals hold 0 and 1 in the drawing order, so the copies come on top at 2 and 3.
    EXPECT_EQ(events->ZIndices(evSelObjAdded), (std::vector<long>{2, 3}));
    EXPECT_EQ(events->Take(watched), (EventIds{evSelObjAdded, evSelObjAdded, evDocModified, evItemsPasted}));
    EXPECT_EQ(BoxCount(), 4);
    Key('X', kControlKey);
    EXPECT_EQ(BoxCount(), 2);

    // The copies come back selected, and say so before undo reports them.
    events->Clear();
    Key('Z', kControlKey);
    EXPECT_EQ(BoxCount(), 4);
    EXPECT_EQ(events->ZIndices(evSelObjAdded), (std::vector<long>{2, 3}));
    EXPECT_EQ(events->Take(watched), (EventIds{evSelObjAdded, evSelObjAdded, evActionUndone, evActionUndone}));
    Key('Y', kControlKey);
    EXPECT_EQ(BoxCount(), 2);
    EXPECT_EQ(events->Count(evKeyPress), 0);
}

TEST_F(Keys, AnInactiveKeyboardOnlyReports)
{
    Box(10, 10, 40, 40);
    diagram->put_KbdActive(VARIANT_FALSE);
    events->Clear();
    Key('Z', kControlKey);
    EXPECT_EQ(events->Last(evKeyDown).Number(1), 2);
    // Ctrl+Z arrives as the control character 26, Z being the 26th letter.
    EXPECT_EQ(events->Last(evKeyPress).Number(0), 26);
    Key(VK_RIGHT);
    Key(VK_DELETE);
    // Ctrl+Z gives down, press and up, Right gives down and up, and Delete gives just up, since
    // fFireKeyDownOnDelete is not set in this test.
    EXPECT_EQ(events->Take(), (EventIds{evKeyDown, evKeyPress, evKeyUp, evKeyDown, evKeyUp, evKeyUp}));
    EXPECT_EQ(BoxCount(), 1);
}

TEST_F(Keys, TabPassesTheFocusOnAndTheFocusFrameGoesWithIt)
{
    // Tab stops beside the control. From the control, Tab goes to the first button and Shift+Tab
    // wraps round to the last.
    const auto button = [&] {
        return CreateWindowW(L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 9, 9, ContainerWindow(), nullptr,
                             nullptr, nullptr);
    };
    const HWND next = button(), last = button();
    diagram->put_ShowFocusFrame(VARIANT_TRUE);
    const Pixels focused = Screenshot();
    Key(VK_TAB);
    EXPECT_EQ(GetFocus(), next);
    EXPECT_EQ(events->Last(evFocusChanged).Number(0), 0);
    EXPECT_NE(Screenshot().DifferenceFrom(focused), Rect());

    SetFocus(InputWindow());
    Key(VK_TAB, kShiftKey);
    EXPECT_EQ(GetFocus(), last);
}

TEST_F(InplaceEditing, AClickElsewhereStoresABoxsTextAsOneUndoStep)
{
    const auto box = Box(50, 50, 100, 60);
    box->put_Text(Bstr(L"old"));
    diagram->put_Dirty(VARIANT_FALSE);
    DoubleClick({100, 80});
    Rect place;
    GetWindowRect(Editor(), &place);
    EXPECT_EQ(place, RectFromPoints(ToScreen({50, 50}), ToScreen({150, 110})));

    // Left puts the caret before the X and Delete removes it, leaving new; Return then adds a line
    // break, because accepting on Enter is not switched on in this test.
    Retype(L"newX");
    Key(VK_LEFT);
    Key(VK_DELETE);  // goes to the editor, not to the box
    Key(VK_RETURN);
    MouseDown({400, 400}, 0, Button::Right);
    EXPECT_FALSE(IsEditing());
    EXPECT_EQ(events->Last(evBoxTextEdited).Text(1), L"old");
    EXPECT_EQ(events->Last(evBoxTextEdited).Text(2), L"new\r\n");
    EXPECT_TRUE(IsDirty());
    diagram->Undo();
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"old");
}

TEST_F(InplaceEditing, EnterAcceptsAndEscapeDropsWhenToldTo)
{
    const auto table = Table(50, 50, 100, 110);
    diagram->put_InplaceEditAcceptOnEnter(VARIANT_TRUE);
    DoubleClick({125, 127});
    EXPECT_EQ(events->Count(evTableCellDblClicked), 1);
    Retype(L"cell");
    Key(VK_RETURN);
    EXPECT_EQ(Get(table, &ITableItem::GetText, 1, 2), L"cell");
    // The event gives the indexes of the cell in the opposite order to GetText: 2 and then 1 for
    // the cell read with (1, 2).
    EXPECT_EQ(events->Last(evCellTextEdited).Number(1), 2);
    EXPECT_EQ(events->Last(evCellTextEdited).Number(2), 1);
    EXPECT_EQ(GetFocus(), InputWindow());

    DoubleClick({100, 60});
    Retype(L"dropped");
    Key(VK_ESCAPE);
    EXPECT_EQ(Get(table, &ITableItem::get_Caption), L"Table");

    diagram->put_InplaceEditCancelOnEsc(VARIANT_FALSE);
    DoubleClick({100, 60});
    Retype(L"caption");
    Key(VK_ESCAPE);
    // By the time another edit has begun, the caption must be stored, even though Escape was the
    // last key.
    table->BeginInplaceEdit(0, 0);
    EXPECT_EQ(events->Last(evTableCaptionEdited).Text(2), L"caption");
}

TEST_F(InplaceEditing, EndsSafelyUnderSinksAndDeletions)
{
    const auto box = Box(50, 50, 100, 60);
    // Ends the edit from inside the report of its end; the count of one shows that this does not
    // report it again.
    events->On(evBoxTextEdited, [&](auto&) { box->EndInplaceEdit(VARIANT_TRUE); });
    box->BeginInplaceEdit();
    box->EndInplaceEdit(VARIANT_TRUE);
    EXPECT_EQ(events->Count(evBoxTextEdited), 1);

    box->BeginInplaceEdit();
    // Deleting the box closes the editor without reporting an edit, so the count stays at one.
    diagram->DeleteItem(box.Get());
    EXPECT_FALSE(IsEditing());
    EXPECT_EQ(events->Count(evBoxTextEdited), 1);

    Box(50, 50, 100, 60)->put_Locked(VARIANT_TRUE);
    DoubleClick({100, 80});
    EXPECT_FALSE(IsEditing());
    EXPECT_EQ(events->Count(evBoxDblClicked), 1);
}

using WindowlessEditing = GesturesIn<Hosting::Windowless>;

TEST_F(WindowlessEditing, LeavesTheTextAlone)
{
    const auto box = Box(50, 50, 100, 60);
    // The text is set first, so that an edit that ended by storing an empty one would show.
    box->put_Text(Bstr(L"kept"));
    box->BeginInplaceEdit();
    box->EndInplaceEdit(VARIANT_TRUE);
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"kept");
}
