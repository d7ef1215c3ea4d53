// The control as its items, editing, printing and the Overview see it. CDiagrex implements all of it; nothing in the
// item layer knows CDiagrex. An operation that can raise an event can delete any item: see item_ref.h.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "graphics/pictures.h"
#include "platform/class_safety.h"
#include "platform/com_ptr.h"
#include "platform/error.h"
#include "platform/gdi.h"

#include <memory>
#include <string_view>
#include <vector>

class CArrow;
class CChartObject;
class CGroup;
class ChangePropagator;
class ControlDC;
class CrossingCache;
class CSelection;
class DiagramEvents;
class DummyNode;
class Graphics;
class HostedWindows;
class ItemLists;
class IUndoRecorder;
class Node;
class ObjectIdTable;
class SelectionState;
struct Message;
struct Router;
enum class EditedText;
class TextMeasurer;
struct RenderOptions;
struct Settings;
struct ViewNotifications;
namespace _PluginSystem
{
class PluginManager;
}
namespace Tessel
{
class Canvas;
}

// The host's replacements for the buttons that items draw. The sizes are in screen pixels.
struct ButtonPictures
{
    OwnedPicture Expand;
    OwnedPicture Collapse;
    OwnedPicture Scroll;
    Size ExpandSize{};
    Size ScrollSize{};
};

// The view: repainting, mapping between its pixels and the document, drawing, measuring and the window.
class IDocumentView
{
public:
    virtual const Settings& GetSettings() const = 0;

    // Does nothing while NowLoading is set.
    virtual void InvalidateDocRect(const Rect& rect) = 0;
    virtual void InvalidateAll() = 0;
    // From the control's corner; nothing while inactive.
    virtual void InvalidateLocalRect(const RECT& area) = 0;
    virtual void AddShadowExtent(Rect& rect, const CChartObject& item) const = 0;

    // "Client" pixels count from the control's corner, also when it is windowless.
    virtual Rect DocToClientRect(const Rect& rect) = 0;
    virtual Rect ClientToDocRect(const Rect& rect) = 0;
    virtual Point ClientToDocPoint(Point point) = 0;
    virtual Size ClientToDocSize(Size size) = 0;
    virtual Point ScreenToClientPoint(Point point) const = 0;
    virtual Point ScreenToDocPoint(Point point) = 0;
    virtual Point MessagePointToDoc(const Message& message) = 0;
    virtual Point GetCursorDocPoint() = 0;
    virtual void MapToView(Tessel::Canvas& canvas) const = 0;
    virtual Point ScrollPosition() const = 0;
    // The control's rectangle, moved to (0, 0).
    virtual RECT GetLocalRect() const = 0;
    virtual RECT GetClientRect() const = 0;

    virtual Graphics& GetGraphics() = 0;
    // The screen's while the control is inactive.
    virtual ControlDC GetDC() const = 0;
    virtual RenderOptions ScreenRendering() const = 0;

    // `clip` is in document units.
    enum class ScreenExtras
    {
        Omit,
        Draw  // the highlights, and the item being drawn with the mouse
    };
    // The items above their shadows, and the handles of the selection. Every target is drawn through this, once at a
    // time: while it runs for this control, it draws nothing.
    virtual void DrawItemsWithShadows(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options,
                                      ScreenExtras extras) = 0;
    // A picture of the diagram asked for meanwhile, by a sink, would lack the items: it is refused.
    virtual bool IsDrawingItems() const = 0;
    // Plain z-order, without handles.
    virtual void DrawItemsInRect(Tessel::Canvas& canvas, const Rect& clip, const RenderOptions& options) = 0;
    virtual void DrawItemShadow(Tessel::Canvas& canvas, CChartObject& item, const RenderOptions& options) = 0;
    // What stays in place during a drag. It takes a canvas in pixels and leaves it so.
    virtual void DrawViewBackground(Tessel::Canvas& canvas) = 0;
    // The same with every item, and the handles of the selection.
    virtual void DrawView(Tessel::Canvas& canvas) = 0;

    enum class Content
    {
        All,
        Visible,
        Printable  // visible and printable, from the document's corner
    };
    virtual Rect GetContentBounds(Content content) const = 0;

    // Other objects of this module, such as an Overview, follow the view through these.
    virtual ViewNotifications& Notifications() = 0;

    // A canvas of the current engine in the control's unit, at zoom 100 and origin 0, that draws nowhere.
    virtual std::unique_ptr<Tessel::Canvas> CreateMeasuringCanvas() = 0;
    // Measures as the view draws. A null font stands for the control's.
    virtual TextMeasurer CreateTextMeasurer(IUnknown* font) = 0;
    // The bounds that an item needs to show a text in its font.
    virtual Rect GetItemTextBounds(const CChartObject& item, std::wstring_view text, ETextStyle style) = 0;
    // An area of the diagram at a scale in percent, for an item that is being drawn: the paint under way draws it, as
    // part of itself. Null on failure.
    virtual GdiObject<HBITMAP> RenderToBitmap(const Rect& area, int scale, const RenderOptions& options) = 0;
    virtual const ButtonPictures& GetButtonPictures() const = 0;

    // Null for a windowless control, and while the window that it will have is not made yet.
    virtual HWND GetControlWindow() const = 0;

protected:
    ~IDocumentView() = default;
};

class IDocumentSelection
{
public:
    virtual SelectionState& Selection() = 0;
    virtual const SelectionState& Selection() const = 0;

    virtual CChartObject* GetActiveItem() const = 0;
    // Null unless several items are selected.
    virtual CSelection* GetMultiSelection() const = 0;
    // Constant time.
    virtual bool IsItemSelected(const CChartObject& item) const = 0;
    // False when it was not selected.
    virtual bool RemoveItemFromSelection(CChartObject& item) = 0;

    // Both bring the lists of selected items up to date, and owe SelObjAdded or SelObjRemoved, which the selection
    // raises once its change is whole.
    virtual void OnSelectionItemAdded(CSelection& selection, CChartObject& item) = 0;
    virtual void OnSelectionItemRemoved(CSelection& selection, CChartObject& item) = 0;

protected:
    ~IDocumentSelection() = default;
};

enum class LockedOrHidden
{
    Include,
    Skip,
    SkipHidden
};

enum class DeleteUndo
{
    None,
    Record
};

class IDocument : public IDocumentView, public IDocumentSelection
{
public:
    virtual DiagramEvents& Events() = 0;
    virtual ItemLists& Items() = 0;
    virtual IUndoRecorder& UndoRecorder() = 0;
    virtual ChangePropagator& Propagator() = 0;
    virtual ObjectIdTable& GetObjectIdTable() = 0;
    virtual DummyNode& GetDummyNode() = 0;
    virtual Router& GetRouter() = 0;
    virtual CrossingCache& Crossings() = 0;

    virtual void SetModified() = 0;

    // A new automation object; null for the selection and the dummy node. Others ask GetWrapper of the item or group.
    virtual ComPtr<IDispatch> CreateWrapper(CChartObject& item) = 0;
    virtual ComPtr<IDispatch> CreateWrapper(CGroup& group) = 0;

    // A sink may release the control. Every entry from outside that can raise an event holds this until it returns.
    [[nodiscard]] virtual ComPtr<IUnknown> HoldControl() = 0;

    // Leaves the host the error object of a result, as the control's members do, and answers the result.
    virtual HRESULT Answer(HRESULT result) const noexcept = 0;

    // For a call from the host: a Guard that also keeps the control alive, through any event that it raises, and
    // leaves the host the error object of its result.
    template <class Body>
    HRESULT Command(Body&& body) noexcept
    {
        const auto keepAlive = HoldControl();
        const HostCall call;
        return Answer(Guard(body));
    }

    // ---- Searching, snapping, and the commands that items give
    virtual CChartObject* GetItemAt(Point point, LockedOrHidden lockedOrHidden) = 0;
    // The topmost box or table that is neither locked nor hidden.
    virtual Node* GetNodeAt(Point point) = 0;
    // What a rubber band over the rectangle selects, bottom first.
    virtual std::vector<CChartObject*> CollectItemsInRect(const Rect& rect) = 0;

    virtual Point SnapPoint(Point point, CChartObject& item) = 0;
    // Highlights the node that dragged items are over, and asks the host. False refuses the point.
    virtual bool TrackDropTarget(CChartObject& item, Point point) = 0;

    // An item that the mouse has finished drawing passes from the drag in progress into the item lists.
    virtual void RegisterItem(CChartObject& item) = 0;
    // Does nothing for an item that is not listed or is being deleted already.
    virtual void DeleteItem(CChartObject& item, DeleteUndo undo) = 0;
    // Marks the document modified when the item moves; false for an index outside the list.
    virtual bool SetItemZIndex(CChartObject& item, long index) = 0;
    virtual void RerouteArrowsNearItem(CChartObject& item) = 0;
    virtual bool NeedsRerouting(const CArrow& arrow) = 0;

    // The node under the end of an arrow that is being dragged shows its anchor points.
    virtual void SetItemUnderMouse(Node* node) = 0;
    // Items that take no part in the drag in progress look different now.
    virtual void MarkViewChanged() = 0;

    // Adds a finished item that is not listed yet: repainted, reported with DocModified, and recorded for undo.
    virtual void AddItemWithUndo(std::unique_ptr<CChartObject> item) = 0;

    // These open the in-place editor: over a box or the caption of a table, and over a cell that exists.
    virtual void BeginInplaceEdit(Node& node) = 0;
    virtual void BeginInplaceEdit(Node& table, long column, long row) = 0;
    virtual void EndInplaceEdit(EditedText text) = 0;
    // Ends the in-place editing of the item, if any, without taking the text.
    virtual void CancelInplaceEdit(CChartObject& item) = 0;

    // While any RoutingSuspension lasts, no single arrow routes itself.
    bool IsRoutingSuspended() const { return routingSuspensions > 0; }

    // ---- Other people's code inside boxes: hosted controls, bound windows and shape libraries
    virtual HostedWindows& GetHostedWindows() = 0;
    virtual _PluginSystem::PluginManager& ShapeLibraries() = 0;
    // Set for good once the host says, through a scripting interface, that calls may come from an untrusted caller.
    // The control then writes no files, takes no raw pointers or handles, loads no shape library, and makes no hosted
    // control or object in a tag of a class that the registry does not mark safe.
    virtual bool IsLockedForUntrustedCallers() const = 0;
    // The classes that may be made for hosted controls and for the objects in tags.
    ClassTrust ForeignClasses() const
    {
        return IsLockedForUntrustedCallers() ? ClassTrust::OnlyMarkedSafe : ClassTrust::Any;
    }

protected:
    ~IDocument() = default;

private:
    friend class RoutingSuspension;

    int routingSuspensions = 0;
};

// Suspensions nest: a layout that a sink starts during a load or a drag leaves routing suspended for the rest of it.
class [[nodiscard]] RoutingSuspension
{
public:
    explicit RoutingSuspension(IDocument& document) : document(document) { ++document.routingSuspensions; }
    RoutingSuspension(const RoutingSuspension&) = delete;
    RoutingSuspension& operator=(const RoutingSuspension&) = delete;
    ~RoutingSuspension() { --document.routingSuspensions; }

private:
    IDocument& document;
};
