// The control as its documents save and load it.
#pragma once

#include "platform/com_ptr.h"
#include "platform/win32.h"

#include <memory>

class IDocument;
struct Rect;
struct Settings;

// The diagram that a load replaces: its items, groups, selection, undo steps, extent, settings and modified flag wait
// aside, untouched, while the load builds the new diagram in their place. Letting it go ends them, silently.
class FormerDiagram
{
public:
    FormerDiagram() = default;
    FormerDiagram(const FormerDiagram&) = delete;
    FormerDiagram& operator=(const FormerDiagram&) = delete;
    virtual ~FormerDiagram() = default;

    // Ends whatever the load made, puts the diagram back exactly as it was, and repaints and announces what the view
    // then shows.
    virtual void PutBack() = 0;
    virtual const Settings& GetSettings() const = 0;
};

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
    virtual void RepositionHostedControls() = 0;

    // While a document or an item stream is being read, sinks can neither load, save, paste nor delete, and no item is
    // drawn.
    virtual void RefuseWhileLoading() const = 0;  // throws E_FAIL
    virtual bool& LoadRunning() = 0;
    virtual bool& SaveRequired() = 0;
    virtual void SetNowLoading(bool loading) = 0;
    // Ends whatever editing is under way, and leaves the control empty.
    [[nodiscard]] virtual std::unique_ptr<FormerDiagram> SetDiagramAside() = 0;
    // The behaviour, the tooltip and the scroll bars follow settings that were stored past their setters.
    virtual void ApplyLoadedSettings() = 0;
    virtual void RaiseDocBoundsChanged() = 0;

protected:
    ~IStoredControl() = default;
};
