/*
 * Opens the control's property pages as a container would, works their controls through window
 * messages and compares the diagram before and after Apply. A page is created, given a site and
 * objects, and activated in a container window; from then on the tests find its dialog among that
 * window's children. An edit makes the page dirty, and only a dirty page writes anything when
 * applied. Modal dialogs opened from a page block the test, so a timer operates and confirms them.
 */
#include "platform/timer.h"
#include "platform/window_text.h"
#include "resources/property_page_ids.h"
#include "support/diagram.h"
#include "support/temporary_file.h"

#include <colordlg.h>
#include <dlgs.h>

namespace
{
struct PageSite : ComObject<IPropertyPageSite>
{
    // Keeps the notifications in order, so a test can see how often the page reported a change of
    // state.
    STDMETHODIMP OnStatusChange(DWORD status) override { return statuses.push_back(status), S_OK; }
    STDMETHODIMP GetLocaleID(LCID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetPageContainer(IUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP TranslateAccelerator(MSG*) override { return S_FALSE; }

    std::vector<DWORD> statuses;
};

class PropertyPages : public DiagramTestIn<Hosting::None>
{
protected:
    // The site and the objects have to be set before Activate, which builds the dialog from them.
    // Activate's result is the one returned, so a page that refuses its objects is noticed there.
    // Assigning the new page lets go of the previous one.
    HRESULT Open(REFCLSID clsid, std::vector<IUnknown*> objects)
    {
        page = CreateObject<IPropertyPage>(clsid);
        page->SetPageSite(pageSite.Get());
        page->SetObjects(objects.size(), objects.data());
        const RECT bounds{0, 0, 420, 240};
        const HRESULT result = page->Activate(ContainerWindow(), &bounds, FALSE);
        page->Show(SW_SHOW);
        return result;
    }
    void Open(REFCLSID clsid) { ThrowIfFailed(Open(clsid, {diagram.Get()})); }

    // Looked up anew on every call, so the helpers below always address the page that is open now.
    // Null if there is none.
    HWND Dialog() const { return FindWindowExW(ContainerWindow(), nullptr, WC_DIALOG, nullptr); }
    HWND Control(int id) const { return GetDlgItem(Dialog(), id); }
    std::wstring TextOf(int id) const { return WindowText(Control(id)); }
    // Reads the control's own style, because IsWindowVisible would also be false for a control
    // within a hidden parent.
    bool IsShown(int id) const { return GetWindowLongW(Control(id), GWL_STYLE) & WS_VISIBLE; }
    LRESULT ChoiceOf(int id) const { return SendMessageW(Control(id), CB_GETCURSEL, 0, 0); }

    void Notify(int id, int code) const
    {
        SendMessageW(Dialog(), WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Control(id)));
    }
    // A multiline edit sends no EN_CHANGE when its text is set from outside, so the page is told
    // explicitly.
    void Enter(int id, const wchar_t* text) const { SetWindowTextW(Control(id), text), Notify(id, EN_CHANGE); }
    void Choose(int id, int index) const
    {
        // CB_SETCURSEL does not notify the parent, unlike a choice made by the user.
        SendMessageW(Control(id), CB_SETCURSEL, index, 0), Notify(id, CBN_SELCHANGE);
    }
    void Toggle(int id) const { SendMessageW(Control(id), BM_CLICK, 0, 0); }

    // Lets `use` work the modal dialog that `open` shows, and confirms that.
    void Confirm(const std::function<void()>& open, std::function<void(HWND)> use) const
    {
        Timer user([&] {
            // Runs on each tick while the modal loop of `open` dispatches messages, and waits
            // until a visible window other than the container is active. `use` is emptied before
            // it is called, so it runs once; it must not be empty from the start, or the dialog is
            // never confirmed. OK is posted, not sent, so the dialog closes only after this
            // callback has returned.
            const HWND modal = GetActiveWindow();
            if (modal != ContainerWindow() && IsWindowVisible(modal) && use)
            {
                std::exchange(use, nullptr)(modal);
                PostMessageW(modal, WM_COMMAND, IDOK, 0);
            }
        });
        user.Start(100);
        open();
    }
    void PressAndConfirm(int id, std::function<void(HWND)> use) const
    {
        Confirm([&] { Notify(id, BN_CLICKED); }, std::move(use));
    }

    const ComPtr<PageSite> pageSite = MakeCom<PageSite>();
    ComPtr<IPropertyPage> page;
};
}  // namespace

TEST_F(PropertyPages, AreListedByTheControlWithTheirTitles)
{
    CAUUID pages{};
    ASSERT_EQ(Query<ISpecifyPropertyPages>(diagram)->GetPages(&pages), S_OK);
    std::vector<std::wstring> titles;
    for (const CLSID& clsid : std::span(pages.pElems, 3))
    {
        PROPPAGEINFO info{};
        ASSERT_EQ(CreateObject<IPropertyPage>(clsid)->GetPageInfo(&info), S_OK);
        // The description may be null, as for the first page, which then gives "General/".
        titles.push_back(info.pszTitle + std::wstring(L"/") + (info.pszDocString ? info.pszDocString : L""));
        EXPECT_GT(info.size.cx, 271);
        CoTaskMemFree(info.pszTitle), CoTaskMemFree(info.pszDocString);
    }
    CoTaskMemFree(pages.pElems);
    EXPECT_EQ(titles, (std::vector<std::wstring>{L"General/", L"Item Defaults/Default settings for new items",
                                                 L"Active item/Properties for the active item"}));
}

TEST_F(PropertyPages, OpenInTheSystemsFrame)
{
    CAUUID pages{};
    Query<ISpecifyPropertyPages>(diagram)->GetPages(&pages);
    IUnknown* object = diagram.Get();
    std::wstring gridSize;
    // The page's windows exist only while the frame is open, so the text is copied out before the
    // frame is confirmed. The list of pages is freed after that, since the frame is created from
    // it.
    Confirm(
        [&] {
            OleCreatePropertyFrame(ContainerWindow(), 0, 0, L"Diagram", 1, &object, 3, pages.pElems, 0, 0, nullptr);
        },
        [&](HWND frame) {
            // The frame may put a dialog of its own around the page.
            const HWND tab = PropSheet_GetCurrentPageHwnd(frame);
            const HWND inner = FindWindowExW(tab, nullptr, WC_DIALOG, nullptr);
            gridSize = WindowText(GetDlgItem(inner ? inner : tab, IDC_GENERAL_GRID_SIZE));
        });
    CoTaskMemFree(pages.pElems);
    EXPECT_EQ(gridSize, L"16");
}

TEST_F(PropertyPages, WriteBackExactlyWhatTheyShow)
{
    // The notification makes the page dirty without changing any text, so Apply writes back every
    // value as the page shows it. A value that suffers on its way through a control then shows up
    // as a difference between the saved diagrams.
    const auto expectNoChange = [&](REFCLSID clsid, int edit) {
        const std::wstring before = Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE);
        Open(clsid);
        Notify(edit, EN_CHANGE);
        ASSERT_EQ(page->IsPageDirty(), S_OK);
        EXPECT_EQ(page->Apply(), S_OK);
        EXPECT_TRUE(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE) == before);
    };
    diagram->put_ArrowHead(ahDefaultFlow);
    expectNoChange(CLSID_PropPageGeneral, IDC_GENERAL_GRID_SIZE);
    expectNoChange(CLSID_PropPageDefaults, IDC_DEFAULT_PEN_WIDTH);

    const auto box = Box(0, 0, 40, 40);
    box->put_shape(Get(diagram, &IDiagrex::get_Shapes, Variant(L"Decision")).Get());
    // Values that are easily damaged: a bare line feed, where an edit control breaks lines with
    // "\r\n", and a negative tag that does not fit into 16 bits.
    box->put_Text(Bstr(L"one\ntwo"));
    box->put_Tag(-70000);
    expectNoChange(CLSID_PropPageActiveItem, IDC_ITEM_TAG);

    // A new item becomes the active one, so the page opened next shows the arrow and, further
    // down, the table.
    const auto arrow = Arrow(box, Box(200, 100, 40, 40));
    arrow->put_Segments(3);
    arrow->put_CtrlPtX(1, 90);
    arrow->Update();
    expectNoChange(CLSID_PropPageActiveItem, IDC_ITEM_TAG);

    Table(100, 200, 90, 90)->put_CaptionStyle(tsRight);
    expectNoChange(CLSID_PropPageActiveItem, IDC_ITEM_TAG);
}

TEST_F(PropertyPages, NeedADiagramToOpen)
{
    for (const CLSID& clsid : {CLSID_PropPageGeneral, CLSID_PropPageActiveItem})
    {
        EXPECT_EQ(Open(clsid, {}), E_UNEXPECTED);
        // The site stands in for an object that is not a diagram. It is refused just like an empty
        // list, and no dialog is left behind.
        EXPECT_EQ(Open(clsid, {pageSite.Get()}), E_UNEXPECTED);
        EXPECT_EQ(Dialog(), nullptr);
    }
}

TEST_F(PropertyPages, ShowTheFirstObjectAndWriteToAllButOnlyAfterAnEdit)
{
    HostedDiagram second(Hosting::None);
    diagram->put_GridSize(24);
    diagram->put_Behavior(bhDrawLines);
    // The site among the objects is skipped, and the second diagram after it is still reached.
    ASSERT_EQ(Open(CLSID_PropPageGeneral, {diagram.Get(), pageSite.Get(), second.diagram.Get()}), S_OK);
    EXPECT_EQ(TextOf(IDC_GENERAL_GRID_SIZE), L"24");
    // The list has no entry for this behavior and so shows no choice. Apply must then leave the
    // property alone, as the last line checks.
    EXPECT_EQ(ChoiceOf(IDC_GENERAL_BEHAVIOR), CB_ERR);
    page->Apply();
    // The page showed 24, but nothing had been edited, so the second diagram keeps its own 16.
    EXPECT_EQ(Get(second.diagram, &IDiagrex::get_GridSize), 16);

    Enter(IDC_GENERAL_GRID_SIZE, L"70000");
    Toggle(IDC_GENERAL_SHOW_GRID);
    Choose(IDC_GENERAL_SHADOWS_STYLE, 1);
    EXPECT_EQ(page->IsPageDirty(), S_OK);
    page->Apply();
    // Three edits report dirty only once, and the first Apply, on a clean page, reported nothing.
    EXPECT_EQ(pageSite->statuses, (std::vector<DWORD>{PROPPAGESTATUS_DIRTY, PROPPAGESTATUS_CLEAN}));
    for (const auto& each : {diagram, second.diagram})
    {
        // 70000 is more than the property can hold and is cut to the largest short instead of
        // wrapping around.
        EXPECT_EQ(Get(each, &IDiagrex::get_GridSize), SHRT_MAX);
        EXPECT_TRUE(Get(each, &IDiagrex::get_ShowGrid));
        EXPECT_EQ(Get(each, &IDiagrex::get_ShadowsStyle), shdZOrder);
    }
    EXPECT_EQ(Get(diagram, &IDiagrex::get_Behavior), bhDrawLines);
}

TEST_F(PropertyPages, ATextStyleOutsideTheListStaysUntilTheUserChoosesOne)
{
    diagram->put_TextStyle(tsBelow);
    Open(CLSID_PropPageDefaults);
    // The list falls back to its first entry for a style it does not know. That entry must not be
    // written along with the other edits until the user has really made a choice.
    EXPECT_EQ(ChoiceOf(IDC_DEFAULT_TEXT_STYLE), 0);
    Enter(IDC_DEFAULT_TABLE_ROWS_COUNT, L"many");
    Enter(IDC_DEFAULT_TABLE_CAPTION, L"Orders");
    page->Apply();
    EXPECT_EQ(Get(diagram, &IDiagrex::get_TextStyle), tsBelow);
    // Text that is not a number is taken as 0.
    EXPECT_EQ(Get(diagram, &IDiagrex::get_TableRowsCount), 0);
    EXPECT_EQ(Get(diagram, &IDiagrex::get_TableCaption), L"Orders");

    Choose(IDC_DEFAULT_TEXT_STYLE, 5);
    page->Apply();
    EXPECT_EQ(Get(diagram, &IDiagrex::get_TextStyle), tsLeftML);
}

TEST_F(PropertyPages, TheItemPageFollowsTheKindOfTheActiveItem)
{
    diagram->CreateDecorationLine(0, 0, 9, 9, nullptr);
    Open(CLSID_PropPageActiveItem);
    EXPECT_FALSE(IsShown(IDC_ITEM_TEXT));

    const auto box = Box(0, 0, 40, 40);
    // A system colour, marked by the high bit, has to come back as such and not as the RGB value
    // it currently stands for.
    box->put_FillColor(0x80000000 | COLOR_HIGHLIGHT);
    Open(CLSID_PropPageActiveItem);
    EXPECT_TRUE(IsShown(IDC_ITEM_TRANSPARENT) && !IsShown(IDC_ITEM_DYNAMIC));
    Enter(IDC_ITEM_TEXT, L"one\r\ntwo");
    // The style's value is used as the index in the list, so the list must keep the order of the
    // enumeration.
    Choose(IDC_ITEM_STYLE, bsEllipse);
    page->Apply();
    EXPECT_EQ(Get(box, &IBoxItem::get_Text), L"one\r\ntwo");
    EXPECT_EQ(Get(box, &IBoxItem::get_Style), bsEllipse);
    EXPECT_EQ(Get(box, &IBoxItem::get_FillColor), 0x80000000 | COLOR_HIGHLIGHT);

    // The new arrow is now active, but an open page stays with the item it was opened for.
    const auto arrow = Arrow(box, nullptr);
    Enter(IDC_ITEM_TEXT, L"for a box");
    page->Apply();
    EXPECT_EQ(Get(arrow, &IArrowItem::get_Text), L"") << "the page is still that of the box";
    Open(CLSID_PropPageActiveItem);
    EXPECT_TRUE(IsShown(IDC_ITEM_DYNAMIC) && !IsShown(IDC_ITEM_TRANSPARENT));
    Enter(IDC_ITEM_SEGMENTS, L"3");
    Choose(IDC_ITEM_ARROW_HEAD, ahCircle);
    page->Apply();
    EXPECT_EQ(Get(arrow, &IArrowItem::get_Segments), 3);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_ArrowHead), ahCircle);

    const auto table = Table(100, 0, 90, 90);
    Open(CLSID_PropPageActiveItem);
    EXPECT_EQ(TextOf(IDC_ITEM_TEXT), L"Table");
    Enter(IDC_TABLE_ROWS, L"7");
    page->Apply();
    EXPECT_EQ(Get(table, &ITableItem::get_RowsCount), 7);
}

TEST_F(PropertyPages, ASwatchTakesAColourThatDiffers)
{
    const auto box = Box(0, 0, 40, 40);
    box->put_FrameColor(RGB(10, 20, 30));
    Open(CLSID_PropPageActiveItem);
    PressAndConfirm(IDC_ITEM_FRAME_COLOR, [](HWND) {});
    // Confirming the dialog with the colour it started with is no edit.
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);

    PressAndConfirm(IDC_ITEM_FRAME_COLOR, [](HWND dialog) { SetDlgItemTextW(dialog, COLOR_RED, L"200"); });
    page->Apply();
    // Only red was typed in, so green and blue must have come from the box's old colour.
    EXPECT_EQ(Get(box, &IBoxItem::get_FrameColor), RGB(200, 20, 30));
}

TEST_F(PropertyPages, ThePictureIsReplacedOnlyByOneThatLoads)
{
    const TemporaryFile good(L"well.bmp"), bad(L"broken.bmp");
    diagram->SaveToBitmap(good, 0, 0, 8, 8);
    bad.Write("no picture");
    const auto box = Box(0, 0, 40, 40);
    Open(CLSID_PropPageActiveItem);

    // The good file comes first, so the picture found afterwards is the one that the broken file
    // failed to replace. The field for the file name is cmb13 in some forms of the dialog and edt1
    // in others.
    for (const BSTR file : {BSTR(good), BSTR(bad)})
        PressAndConfirm(IDC_ITEM_PICTURE,
                        [&](HWND dialog) { SetDlgItemTextW(dialog, GetDlgItem(dialog, cmb13) ? cmb13 : edt1, file); });
    page->Apply();
    EXPECT_TRUE(Get(box, &IBoxItem::get_Picture));

    Notify(IDC_ITEM_CLEAR_PICTURE, BN_CLICKED);
    page->Apply();
    EXPECT_FALSE(Get(box, &IBoxItem::get_Picture));
}

TEST_F(PropertyPages, AChosenFontKeepsItsUnderline)
{
    const auto box = Box(0, 0, 40, 40);
    // The size is a currency value, counted in ten-thousandths of a point: 120000 is 12 points.
    // The last TRUE is the underline.
    FONTDESC description{
        sizeof description, const_cast<wchar_t*>(L"Arial"), {.int64 = 120000}, FW_NORMAL, 0, FALSE, TRUE};
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, &font);
    box->putref_Font(font.Get());
    Open(CLSID_PropPageActiveItem);

    PressAndConfirm(IDC_ITEM_FONT, [](HWND) {});
    page->Apply();
    const auto chosen = Query<IFont>(Get(box, &IBoxItem::get_Font));
    // A different object shows that the font really went through the dialog; with the old one
    // still in place, the checks below would pass by themselves.
    EXPECT_FALSE(Same(chosen, font));
    EXPECT_TRUE(Get(chosen, &IFont::get_Underline));
    // The dialog works with a height in whole pixels, so the size may come back up to a point off.
    EXPECT_NEAR(Get(chosen, &IFont::get_Size).int64, 120000, 10000);
}

TEST_F(PropertyPages, TabMovesThroughThePage)
{
    Open(CLSID_PropPageGeneral);
    SetFocus(Control(IDC_GENERAL_GRID_SIZE));
    // The message names the focused control, from which the page finds the next one. No message
    // loop runs here, so the page itself must move the focus and report the key as handled.
    MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB};
    EXPECT_EQ(page->TranslateAccelerator(&tab), S_OK);
    EXPECT_EQ(GetFocus(), Control(IDC_GENERAL_SHOW_GRID));
}
