/*
 * Runs a property page as a child dialog between Activate and Deactivate. The frame has to supply
 * the objects before Activate, which chooses and fills the dialog from the first of them. Messages
 * of the subclassed dialog pass through ProcessMessage, where an edit marks the page dirty and
 * SetDirty reports the change to the site. Apply then writes the controls to every object and
 * clears the mark. While the page is being filled, the loading flag keeps its own changes from
 * counting as edits.
 */
#include "platform/property_page.h"

#include "platform/gdi.h"
#include "platform/scope.h"
#include "platform/window_text.h"

#include <shlwapi.h>

namespace
{
UniqueHandle<HWND, DestroyWindow> CreateHiddenDialog(UINT dialog, HWND parent)
{
    // Leaves each message to the dialog's default handling; the page sees messages only once
    // Activate has subclassed the window.
    const DLGPROC defaultHandling = [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; };
    UniqueHandle<HWND, DestroyWindow> window(
        CreateDialogParamW(ModuleInstance(), MAKEINTRESOURCEW(dialog), parent, defaultHandling, 0));
    if (!window)
        throw ComError(E_FAIL);
    return window;
}

// Where another font stands in for the dialog's own, a label that just fitted would lose its last word.
void WidenTightLabels(HWND dialog)
{
    const WindowDC dc(dialog);
    const SelectedObject font(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    // Each label found is the starting point of the next search, which ends with null.
    for (HWND label = nullptr; (label = FindWindowExW(dialog, label, WC_STATICW, nullptr));)
    {
        const std::wstring text = WindowText(label);
        const RECT area = ClientRectOf(label);
        // A text of 80 pixels in a label 80 wide makes it 82 wide; a label of 81 is left alone.
        if (SIZE needed; GetTextExtentPoint32W(dc, text.c_str(), text.size(), &needed) && needed.cx >= area.right)
            SetWindowPos(label, nullptr, 0, 0, needed.cx + 2, area.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// In memory that the caller frees with CoTaskMemFree; null when there is no such string.
LPOLESTR ResourceString(UINT id)
{
    // A longer string is cut to 255 characters.
    wchar_t text[256];
    LPOLESTR copy = nullptr;
    if (id && LoadStringW(ModuleInstance(), id, text, std::size(text)))
        SHStrDupW(text, &copy);
    return copy;
}

bool IsEdit(HWND control, WORD notification)
{
    // Push buttons and radio buttons send BN_CLICKED too, but only an automatic check box counts
    // as an edit.
    if (notification == BN_CLICKED)
        return (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX;
    return notification == EN_CHANGE || notification == CBN_SELCHANGE;
}
}  // namespace

STDMETHODIMP PropertyPage::SetPageSite(IPropertyPageSite* newSite)
{
    // A site must be taken away with null before another is set.
    if (site && newSite)
        return E_UNEXPECTED;
    site = newSite;
    return S_OK;
}

STDMETHODIMP PropertyPage::SetObjects(ULONG count, IUnknown** newObjects)
{
    if (count && !newObjects)
        return E_POINTER;
    return Guard([&] {
        objects.assign(newObjects, newObjects + count);
        // Later code dereferences the objects without a test, so nulls are dropped here.
        std::erase(objects, nullptr);
    });
}

STDMETHODIMP PropertyPage::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info)
        return E_POINTER;
    return Guard([&] {
        // The dialog is made only to be measured and is destroyed at the end of this statement.
        // HWND_MESSAGE as parent keeps it off the screen.
        const RECT area = ClientRectOf(CreateHiddenDialog(description.dialog, HWND_MESSAGE));
        *info = {.cb = sizeof *info,
                 .pszTitle = ResourceString(description.title),
                 .size = {area.right, area.bottom},
                 .pszDocString = ResourceString(description.docString)};
    });
}

STDMETHODIMP PropertyPage::Activate(HWND parent, const RECT* bounds, BOOL)
{
    if (!bounds)
        return E_POINTER;
    const ComPtr<IUnknown> first = FirstObject();
    if (!first || Dialog())
        return E_UNEXPECTED;

    const HRESULT result = Guard([&] {
        // Filling the controls sends the same notifications as typing does.
        const ScopedValue filling(loading, true);
        dialog = CreateHiddenDialog(ChooseDialog(*first), parent);
        WidenTightLabels(dialog);
        // Before Move, which refuses to work while Dialog() is null.
        window.Subclass(dialog);
        Move(bounds);
        Fill(*first);
    });
    // Removes a dialog that was only partly set up, so that a later Activate is not turned away.
    if (FAILED(result))
        Deactivate();
    SetDirty(false);
    return result;
}

STDMETHODIMP PropertyPage::Deactivate()
{
    window.Close();
    dialog.Reset();
    return S_OK;
}

STDMETHODIMP PropertyPage::Show(UINT command)
{
    if (!Dialog())
        return E_UNEXPECTED;
    ShowWindow(Dialog(), static_cast<int>(command));
    return S_OK;
}

STDMETHODIMP PropertyPage::Move(const RECT* bounds)
{
    if (!bounds)
        return E_POINTER;
    if (!Dialog())
        return E_UNEXPECTED;
    MoveWindow(Dialog(), bounds->left, bounds->top, bounds->right - bounds->left, bounds->bottom - bounds->top, TRUE);
    return S_OK;
}

STDMETHODIMP PropertyPage::Apply()
{
    // Without the dialog every control would read as empty.
    if (!dirty || !Dialog())
        return S_OK;
    const ComPtr<IPropertyPage> keepAlive = this;
    return Guard([&] {
        // Goes through a copy, since an object's change may lead to SetObjects and replace the
        // list during the loop.
        for (const ComPtr<IUnknown>& object : std::vector(objects))
            ApplyTo(*object);
        // Reached only when each object took its values; after an exception the page stays dirty
        // and can be applied again.
        SetDirty(false);
    });
}

STDMETHODIMP PropertyPage::TranslateAccelerator(MSG* message)
{
    if (!message)
        return E_POINTER;
    const bool isKey = message->message >= WM_KEYFIRST && message->message <= WM_KEYLAST;
    // IsDialogMessageW handles Tab, arrows and the like. Messages other than keys are left to the
    // frame.
    return isKey && Dialog() && IsDialogMessageW(Dialog(), message) ? S_OK : S_FALSE;
}

MessageResult PropertyPage::ProcessMessage(const Message& message)
{
    if (message.id == WM_NCDESTROY)  // with its parent; the handle may soon be another window's
        dialog.Detach();
    // The Tab key finds its way into the page, and out again, only with this style.
    if (message.id == WM_STYLECHANGING && static_cast<int>(message.wParam) == GWL_EXSTYLE)
        reinterpret_cast<STYLESTRUCT*>(message.lParam)->styleNew |= WS_EX_CONTROLPARENT;
    if (message.id == WM_COMMAND && !loading && IsEdit(reinterpret_cast<HWND>(message.lParam), HIWORD(message.wParam)))
        SetDirty(true);
    return std::nullopt;
}

void PropertyPage::SetDirty(bool value)
{
    const ComPtr<IPropertyPageSite> listener = site;  // it may take itself off the page
    // The site hears only of real changes, so typing a second letter reports nothing.
    if (std::exchange(dirty, value) != value && listener)
        listener->OnStatusChange(value ? PROPPAGESTATUS_DIRTY : PROPPAGESTATUS_CLEAN);
}
