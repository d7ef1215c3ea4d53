// The control as its documents save and load it.
#pragma once

#include "platform/com_ptr.h"
#include "platform/win32.h"

class IDocument;
struct Rect;
struct Settings;

class IStoredControl
{
public:
    virtual IDocument& Document() = 0;

    // State that a document writes past the setters.
    virtual Settings& StoredSettings() = 0;
    virtual SIZEL& StoredExtent() = 0;  // HIMETRIC
    // Of the binary document, which hands it on unchanged.
    virtual long& ReservedSetting() = 0;
    virtual long GetUndoDepth() const = 0;
    virtual void SetUndoDepth(long depth) = 0;
    virtual void ClearUndoHistory() = 0;

    // Through the host's setters, with their notifications and modified mark.
    virtual HRESULT StorePicture(IPictureDisp* picture) = 0;
    virtual HRESULT StoreFont(IFontDisp* font) = 0;
    virtual HRESULT StoreDocBounds(const Rect& bounds) = 0;

    // Without notifications or modified mark.
    virtual void SetFont(ComPtr<IFontDisp> font) = 0;
    // Also the groups, the selection, whatever editing is under way, and the undo history.
    virtual void DeleteAllItems() = 0;
    virtual void RepositionHostedControls() = 0;

    // While a document or an item stream is being read, sinks can neither load, save, paste nor delete, and no item is
    // drawn.
    virtual void RefuseWhileLoading() const = 0;  // throws E_FAIL
    virtual bool& LoadRunning() = 0;
    virtual bool& SaveRequired() = 0;
    virtual void SetNowLoading(bool loading) = 0;
    // The behaviour, the tooltip and the scroll bars follow settings that were stored past their setters.
    virtual void ApplyLoadedSettings() = 0;
    virtual void RaiseDocBoundsChanged() = 0;

protected:
    ~IStoredControl() = default;
};
