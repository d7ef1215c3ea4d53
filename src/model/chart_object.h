// The base of every item: boxes and tables (through Node), arrows, decoration lines, the selection and the dummy node.
//
// How an item ends. A destructor never raises an event. Whoever takes the item out of ItemLists passes it on:
//  - to DestroyItem, when it is deleted on its own. The deletion event sees a whole item, its weak references still
//    answer, and as it is no longer listed a sink can neither delete it again nor clear it away with the diagram;
//  - to Discard (item_ref.h), when it goes silently: the diagram is cleared, or a drawing is cancelled.
// A member function that raises events holds a Pin or a BusyScope. The item then stays readable even if a sink deletes
// it, though without its groups, arrows and wrapper.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "graphics/render_options.h"
#include "graphics/selection_handles.h"
#include "model/group_walk.h"
#include "model/item_grid.h"
#include "model/item_ref.h"
#include "model/item_types.h"
#include "model/object_id_table.h"
#include "model/undo_recorder.h"
#include "platform/com_ptr.h"
#include "platform/gdi.h"
#include "platform/variant.h"
#include "storage/record.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CBox;
class CCollectionVisitor;
class CInteractor;
class ElementReader;
class ElementWriter;
class IDocument;
class Interaction;
class Node;
class StreamArchive;
class XmlRecord;
struct Settings;
namespace Tessel
{
class Canvas;
}

// The base of the records that algorithms attach to items, each under a key of its own.
class RuntimeData
{
public:
    virtual ~RuntimeData() = default;
};

class CChartObject : public Trackable, public ISaveLoad
{
public:
    ~CChartObject() override;

    virtual ItemType GetType() const = 0;
    virtual bool IsNode() const { return false; }  // true for the dummy node too
    bool IsBoxOrTable() const { return GetType() == ItemType::Box || GetType() == ItemType::Table; }
    const Settings& GetSettings() const;

    // The automation object, made on first use and owned by the item; null for kinds that have none.
    IDispatch* GetWrapper();
    // The wrapper of a box or a table only.
    IDispatch* GetComObject() { return IsBoxOrTable() ? GetWrapper() : nullptr; }

    // True only the first time: whoever gets false leaves the deletion to the one that is under way.
    bool BeginDeletion() { return !std::exchange(beingDeleted, true); }
    bool IsBeingDeleted() const { return beingDeleted; }

    static uint32_t NewSerialNumber();

    // State. The setters take the item out of the selection, and so raise events.
    void SetLocked(bool value);
    void SetVisible(bool value);
    bool IsLockedOrHidden() const { return Locked || hidden; }
    bool IsSelected() const;
    virtual const std::wstring& GetToolTipAt(Point) const { return ToolTip; }

    // Drawing order
    bool SetZIndex(long index);
    void ZLevelUp();
    void ZLevelDown();
    void ZTop();
    void ZBottom();

    // Geometry
    void SetBounds(long left, long top, long width, long height);
    void UpdateBounds()
    {
        bounds = RectFromPoints(firstCorner, secondCorner);
        NoteBoundsChange();
    }
    // Whoever changes what a container's arrangement reads of an item tells the groups concerned: its bounds, or its
    // drawing order, style and angle. A container otherwise takes its items to be where it put them.
    void NoteBoundsChange() const;
    void NoteOrderChange() const;
    void SetCornersFromBounds();
    Point GetCenter() const { return bounds.Center(); }
    long GetMeanRadius() const;
    long GetWidth() const { return GetBoundingRect().Width(); }
    long GetHeight() const { return GetBoundingRect().Height(); }
    virtual Rect GetBoundingRect() const { return bounds.Normalized(); }
    virtual Rect GetRotatedBoundingRect() const { return bounds.Normalized(); }
    virtual Rect GetRepaintRect(Dependants dependants) const;
    virtual GdiObject<HRGN> GetRegion() const { return {}; }
    virtual void SetRect(const Rect&) {}
    // The same as a step of the running walk (group_walk.h): what follows the item may still be moving on return.
    virtual void FollowRect(const Rect& rect) { SetRect(rect); }
    virtual void MoveTo(Point) {}

    // Hit testing
    virtual bool HitTest(Point point) const = 0;
    virtual bool IntersectsRect(const Rect&) const { return false; }
    // Covers every point at which a hit test, the button, the rubber band test, the distance within the line tolerance
    // or the repaint rectangle without dependants can answer; none when that cannot be bounded. Whoever changes what it
    // reads tells the item lists (NoteExtentChange), as NoteBoundsChange and NoteOrderChange do.
    virtual std::optional<Rect> GetSearchExtent() const;
    virtual std::optional<long> HitTestHandles(Point point) = 0;
    virtual void GetHandlePoints(std::vector<Point>&) const {}  // appends
    virtual bool IsHandleEnabled(long) const { return true; }

    // Drawing with the mouse: Start, Update on every move, Allow at the release, then Complete or Discard.
    virtual void StartCreate(Interaction& interaction);
    virtual void UpdateCreate(Interaction& interaction);
    virtual bool AllowCreate(Point point) = 0;
    virtual void CompleteCreate(Interaction& interaction);

    // Dragging: Start, Update on every move, Allow at the release, then Complete or Cancel.
    // An item that another one's drag carries along gets Start, MoveBy for every step, then End or Cancel.
    virtual void StartModify(Interaction* interaction);
    virtual void UpdateModify(Interaction&) {}
    virtual bool AllowModify(Point point, Interaction& interaction) = 0;
    virtual void CompleteModify(Interaction&) { modifying = false; }
    virtual void CancelModify(Interaction* interaction);
    virtual void MoveBy(Point /*offset*/, FollowingEnds) {}
    virtual void EndModify() { modifying = false; }

    // What to show during a drag; nothing leaves the choice to the behaviour.
    virtual std::optional<EMouseCursor> GetAllowedCursor() const = 0;
    virtual std::optional<EMouseCursor> GetForbiddenCursor() const = 0;

    // Painting
    bool IsDrawn(const RenderOptions& options) const { return !hidden && (Printable || !options.Printing); }
    virtual void Draw(Tessel::Canvas& canvas, const RenderOptions& options) = 0;
    virtual void DrawShadow(Tessel::Canvas& canvas, COLORREF color, short alpha, const RenderOptions& options) = 0;
    virtual void DrawSelectionHandles(Tessel::Canvas& canvas, COLORREF color, const RenderOptions& options) = 0;
    virtual void DrawModifyFeedback(Tessel::Canvas&) {}

    // The button
    void SetInteractor(std::unique_ptr<CInteractor> button);
    void DeleteInteractor();
    CInteractor* GetInteractor() const { return interactor.get(); }
    void DrawInteractor(Tessel::Canvas& canvas);
    void AdjustInteractorBounds(Rect& rect) const;
    virtual bool InteractorClick(Point point);
    virtual bool InteractorHitTest(Point point) const;

    // Links and dependants
    virtual void VisitLinks(CCollectionVisitor&) {}
    virtual void VisitHierarchy(CCollectionVisitor& visitor);
    virtual bool IsLinkedTo(const Node&) const { return false; }
    virtual long GetLinkCount() const { return 0; }

    // Groups and containers. Groups can form a cycle; these walks end where it closes.
    bool SetSubordinateGroup(CGroup* group);  // false when it would replace another
    void SetContainedItems(std::unique_ptr<CGroup> group);
    CChartObject* GetMaster() const;
    CChartObject& GetRootMaster();
    CChartObject& GetMarkedMaster();  // the nearest with `reentered` set, starting here; else the topmost
    bool IsContained() const;
    CBox* GetContainer() const;
    CBox* GetTopContainer() const;
    bool IsInsideContainer(const CChartObject& container) const;

    // The host's bracket around its own changes to the item. While it is open, routing records into it.
    void BeginUndoRecord(Dependants links);
    void EndUndoRecord();
    UndoAction* GetOpenUndoAction() const { return undoRecord.Action(); }

    // Runtime data. The item owns the records.
    RuntimeData* GetRuntimeData(long key) const;
    void SetRuntimeData(long key, std::unique_ptr<RuntimeData> record);
    void RemoveRuntimeData(long key);

    // Stored forms. Derived classes call these first and append their own.
    void Transfer(RecordArchive& record) override;
    // The record with its size, then the serial number. The pictures and nested objects are the derived class's.
    virtual void SaveToStream(StreamArchive& archive);
    virtual void LoadFromStream(StreamArchive& archive);
    virtual std::wstring_view GetXmlClassName() const { return {}; }
    void SaveToXml(const ElementWriter& xml);
    void LoadFromXml(const ElementReader& xml);
    // Both of the above, with one call for each child of the element in the order of the file.
    virtual void TransferXml(XmlRecord& xml);

    IDocument& document;
    uint32_t serialNumber = NewSerialNumber();
    mutable ObjectIdStamp idStamp;  // the document's id table's alone
    long ZIndex = 0;

    Point firstCorner;  // as drawn, so the second corner may lie above or left of the first
    Point secondCorner;
    Rect bounds;  // flipped while a resize drags an edge past its opposite
    Point savedFirstCorner;
    Point savedSecondCorner;
    Rect savedBounds;

    OLE_COLOR FillColor = 0;
    OLE_COLOR FrameColor = 0;
    short FillColorAlpha = 255;
    short FrameColorAlpha = 255;
    long PenWidth = 0;
    EPenStyle PenStyle = psSolid;
    ComPtr<IFontDisp> Font;  // null stands for the control's
    ETextAntiAlias TextAntiAliasing = taaSystemDefault;
    long ShadowOffsetX = 0;
    long ShadowOffsetY = 0;
    ECustomDraw CustomDraw = cdNone;

    std::wstring ToolTip;
    long Tag = 0;
    long UserData = 0;
    Variant VariantTag;
    std::wstring UserString;

    bool Locked = false;
    bool hidden = false;
    bool Printable = true;
    bool IgnoreLayout = false;

    bool created = false;  // complete and part of the diagram; only then is its deletion reported
    bool modifying = false;
    bool busy = false;       // set by BusyScope
    bool reentered = false;  // a start of modification came round to the item while it was busy

    // The groups keep these true.
    CGroup* SubordinateGroup = nullptr;      // the one it masters
    CGroup* MasterGroup = nullptr;           // the one it is attached to
    std::unique_ptr<CGroup> ContainedItems;  // of a container box; replace it with SetContainedItems

    GridSlot gridSlot;  // kept by the item lists' grid

protected:
    explicit CChartObject(IDocument& document);

    // A copy is a new item: it has no groups, button, runtime data or VariantTag, and its own serial number. The
    // colours and the pen are left to the derived class.
    CChartObject(const CChartObject& source);

    virtual void TransferBrushXml(XmlRecord& xml);
    void TransferSubordinateGroupXml(XmlRecord& xml);
    void TransferTagXml(XmlRecord& xml);

    // An override also takes the item out of what its own kind is entered in (nodes' lists, hosted windows).
    void Unhook() noexcept override;

private:
    bool beingDeleted = false;
    ComPtr<IDispatch> wrapper;
    std::unique_ptr<CInteractor> interactor;
    UndoRecord undoRecord;
    std::vector<std::pair<long, std::unique_ptr<RuntimeData>>> runtimeData;
};

// Raises the item's deletion event, dissolves the group it masters (GroupDestroyed), and discards it. Null is ignored.
void DestroyItem(std::unique_ptr<CChartObject> item);

// Marks an item or a group busy, and pins it, for a scope. False once a sink has deleted it.
class [[nodiscard]] BusyScope
{
public:
    template <class T>
    explicit BusyScope(T& object) : pin(object), busy(object.busy), wasBusy(std::exchange(object.busy, true))
    {}
    ~BusyScope() { busy = wasBusy; }

    explicit operator bool() const { return static_cast<bool>(pin); }

private:
    Pin pin;
    bool& busy;
    bool wasBusy;
};

// The same until the steps of the walk that the scope asked for, and all that they asked for, are done (group_walk.h).
class [[nodiscard]] HeldBusy
{
public:
    template <class T>
    explicit HeldBusy(T& object) : scope(std::make_shared<BusyScope>(object))
    {}
    HeldBusy(const HeldBusy&) = delete;
    HeldBusy& operator=(const HeldBusy&) = delete;
    // The scope ends after the steps asked for meanwhile. Without the memory to wait for them, as the operation that
    // held it fails, it ends at once.
    ~HeldBusy()
    {
        try
        {
            GroupWalk::Run([scope = std::move(scope)] {});
        }
        catch (const std::bad_alloc&)
        {}
    }

    explicit operator bool() const { return static_cast<bool>(*scope); }

    // Runs the step after those asked for so far, while the object is still busy, unless a sink has deleted it.
    void Then(std::function<void()> step) const
    {
        GroupWalk::Run([scope = scope, step = std::move(step)] {
            if (*scope)
                step();
        });
    }

private:
    std::shared_ptr<BusyScope> scope;
};
