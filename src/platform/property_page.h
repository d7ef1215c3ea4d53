// A property page that is a child dialog. A base for ComObject: the page says how its controls are filled and applied,
// and this keeps the site, the objects, the dialog and the dirty flag.
#pragma once

#include "platform/com_object.h"
#include "platform/handles.h"
#include "platform/window.h"

#include <vector>

// Resource numbers; 0 is none.
struct PageDescription
{
    UINT dialog;
    UINT title;
    UINT docString = 0;
};

class PropertyPage : public IPropertyPage
{
public:
    void* CastInterface(REFIID iid) { return CastToBases<IPropertyPage>(this, iid); }

    STDMETHODIMP SetPageSite(IPropertyPageSite* newSite) override;
    STDMETHODIMP SetObjects(ULONG count, IUnknown** newObjects) override;
    STDMETHODIMP GetPageInfo(PROPPAGEINFO* info) override;
    STDMETHODIMP Activate(HWND parent, const RECT* bounds, BOOL modal) override;
    STDMETHODIMP Deactivate() override;
    STDMETHODIMP Show(UINT command) override;
    STDMETHODIMP Move(const RECT* bounds) override;
    STDMETHODIMP IsPageDirty() override { return dirty ? S_OK : S_FALSE; }
    STDMETHODIMP Apply() override;
    STDMETHODIMP Help(LPCOLESTR) override { return E_NOTIMPL; }  // the pages have no help file
    STDMETHODIMP TranslateAccelerator(MSG* message) override;

protected:
    explicit PropertyPage(PageDescription description) : description(description) {}
    ~PropertyPage() = default;

    // The dialog for the first object. It has the size of the one in the description.
    virtual UINT ChooseDialog(IUnknown& /*first*/) { return description.dialog; }
    virtual void Fill(IUnknown& first) = 0;
    virtual void ApplyTo(IUnknown& object) = 0;

    // An override passes on what it does not handle. Here edits, selections and check boxes mark the page dirty.
    virtual MessageResult ProcessMessage(const Message& message);

    HWND Dialog() const { return window; }
    IUnknown* FirstObject() const { return objects.empty() ? nullptr : objects.front().Get(); }
    void SetDirty(bool value);

private:
    PageDescription description;
    ComPtr<IPropertyPageSite> site;
    std::vector<ComPtr<IUnknown>> objects;
    bool dirty = false;
    bool loading = false;
    UniqueHandle<HWND, DestroyWindow> dialog;
    Window window{[this](const Message& message) { return ProcessMessage(message); }};
};
