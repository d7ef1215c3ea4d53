// The box: a node drawn in one of eleven styles, with a text and a picture. It may also contain other items, hide what
// hangs from it, or carry a window. Its members are defined by topic in the box_*.cpp files.
//
// A field that has a setter here must be changed through it. None of the setters repaints unless it says so.
#pragma once

#include "graphics/pictures.h"
#include "model/node.h"
#include "nodes/fitted_text.h"

#include <span>

class Pin;
class ShapeInstance;
class ShapeTemplate;
struct PercentRect;

// Which of a container's items an arrangement leaves out.
enum class SkipItems
{
    None,
    Selected
};

constexpr bool IsRowLayout(ELayoutStyle style) { return style >= lsHorizontalCentered && style <= lsHorizontalBottom; }

// What the last arrangement of a container measured of all its items, while the version of its group says that nothing
// it depends on has changed since. Every item is then at its place, and the container lies below them all.
struct ContainerMeasure
{
    uint64_t version = 0;
    std::optional<size_t> added;  // the index of the one item that came in since
    ELayoutStyle style = lsCustom;
    long gap = 0;
    Rect caption;  // that of a row as a column's
    size_t count = 0;
    long widest = 1;  // the largest cross extent
    long end = 0;     // where an item that comes last is placed
    Rect covered;     // lsCustom: the union of the items' rotated bounds
};

// What a box has besides what every node has, and what a copy takes over.
struct BoxProperties
{
    EBoxStyle Style;
    std::vector<BYTE> PolyShape;
    CLSID LibShapeId{};
    long LibShapeIndex = -1;
    float RotationAngle = 0;
    bool RotateContents = false;
    bool RotateText = false;

    bool Transparent = false;
    EFillStyle FillStyle;
    OLE_COLOR FillColor2;
    static constexpr OLE_COLOR kFrameColor = 0xFFFFFFFF;
    OLE_COLOR DecorationColor = kFrameColor;
    OwnedPicture Picture;
    EPicturePos PicturePos;

    std::wstring Text;
    OLE_COLOR TextColor;
    ETextStyle TextStyle;
    bool EnableStyledText;
    bool AllowInplaceEdit;

    ESelStyle SelStyle;
    OLE_COLOR FeedbackColor;
    EPenStyle FeedbackPenStyle;
    long FeedbackPenWidth;

    EArrowAnchor IncmAnchor;
    EArrowAnchor OutgAnchor;
    bool Expandable = false;
    bool Expanded = true;

    bool AllowContainment = true;
    bool AutoResizeContainer = true;
    ELayoutStyle LayoutStyle = lsVerticalCentered;
    long LayoutGap;
    long CaptionWidth = 0;  // whoever gives a new box its size sets these two to it
    long CaptionHeight = 0;

    std::wstring AxControlId;
    EControlActivation ControlActivation;
    bool ControlActive = true;
    ECellBorders WindowFrame;
};

class CBox final : public Node, public BoxProperties
{
public:
    // With the control's defaults, and without a size.
    explicit CBox(IDocument& document);
    // The copy hosts no window and contains nothing.
    CBox(const CBox& source);
    ~CBox() override;

    ItemType GetType() const override { return ItemType::Box; }

    // Text
    const std::wstring& GetText() const { return Text; }
    void SetText(std::wstring_view text);
    // Without the tags, when styled text is enabled.
    std::wstring GetPlainText() const { return StyledText(Text, EnableStyledText).GetPlainText(); }

    std::wstring GetEditText() const override { return Text; }
    void SetEditText(std::wstring_view text) override { SetText(text); }
    EditKind GetEditKind() const override { return EditKind::Box; }

    // The box's own picture, else that of its shape.
    IPicture* GetPicture() const;

    // Style and shape. Leaving bsAxControl or bsWindow lets the window go.
    void SetStyle(EBoxStyle style);
    // bsShape also for a hosted control that is drawn over its shape.
    EBoxStyle GetEffectiveStyle() const;
    bool HasPolygonalOutline() const;
    // Pairs of x and y in percent; an odd last byte is dropped.
    void SetPolyShape(std::span<const BYTE> pairs);
    void SetLibShape(REFCLSID library, long index);
    // Also switches to bsShape, unless the box hosts a control, and takes over the template's anchor pattern.
    void SetShapeTemplate(ShapeTemplate& shape);
    ShapeTemplate* GetShapeTemplate() const;
    // Made from the control's DefaultShape when there is none.
    ShapeInstance& GetShapeInstance();
    // That of the instance, or the one that it would be made with. Reading it makes none.
    short GetShapeOrientation() const;
    // Also makes both anchors aaPattern, even for null.
    void SetAnchorPattern(ComPtr<::AnchorPattern> pattern);
    // Follows any change of the bounds, the style or the orientation.
    void UpdateShapeGeometry();
    // Follows a change of the outline that was not a move.
    void UpdateArrowEnds();

    // Geometry
    float GetRotationAngle() const override { return Style == bsShape ? RotationAngle : 0; }
    Rect GetRotatedBoundingRect() const override;
    Rect GetTextRect() const override;
    Rect GetRepaintRect(Dependants dependants) const override;
    GdiObject<HRGN> GetRegion() const override;
    std::vector<Point> GetOutlinePoints() const override;
    Point GetOutlineIntersection(Point p1, Point p2) const override;
    bool HitTest(Point point) const override;
    std::optional<long> HitTestHandles(Point point) override;
    AnchoredPoint GetAnchorPoint(Point point, const CArrow& arrow, ArrowEnd end) override;
    std::unique_ptr<CLink> CreateLink(CArrow& arrow, Point point, ArrowEnd end) override;

    // Changes by a program. Arrows, groups and the hosted window follow, which can raise events.
    void SetRect(const Rect& rect) override { ApplyRect(rect, Contents::Move); }
    void FollowRect(const Rect& rect) override { AskRectChange(rect, Contents::Move); }
    void MoveTo(Point center) override;
    void SetRotationAngle(float angle);  // repaints, and marks the document modified
    void FitSizeToText();
    void FitSizeToPicture();

    // Changes by the mouse
    void UpdateCreate(Interaction& interaction) override;
    void CompleteCreate(Interaction& interaction) override;
    void StartModify(Interaction* interaction) override;
    void UpdateModify(Interaction& interaction) override;
    bool AllowModify(Point point, Interaction& interaction) override;
    void CompleteModify(Interaction& interaction) override;
    void CancelModify(Interaction* interaction) override;

    // Painting
    void Draw(Tessel::Canvas& canvas, const RenderOptions& options) override;
    void DrawShadow(Tessel::Canvas& canvas, COLORREF color, short alpha, const RenderOptions& options) override;
    void DrawSelectionHandles(Tessel::Canvas& canvas, COLORREF color, const RenderOptions& options) override;
    void DrawModifyFeedback(Tessel::Canvas& canvas) override;

    // As a container. Items enter and leave with events and a repaint. AllowContainment is for the callers to test.
    CGroup& GetContainerGroup();
    // For the host to read. One made for that alone is not stored while nothing is attached to it.
    CGroup& GetContainerGroupToRead();
    // False for the box itself and for everything that contains it.
    bool CanContain(const CChartObject& item) const;
    void AddToContainer(CChartObject& item);
    void InsertIntoContainer(CChartObject& item, Point point);
    void RemoveFromContainer(CChartObject& item);
    // Closes the gap that the item, and the selection with it, leaves while it is dragged out.
    void OnItemLeaving(CChartObject& item);
    // For an item that changed its size: it keeps its place in the order.
    void ReinsertContainedItem(CChartObject& item, const Rect& oldBounds, int depth = 1);
    // After a change of LayoutGap or LayoutStyle.
    void RefreshContainer();
    void ResizeToFitChildren(SkipItems skip = SkipItems::None);

    // Showing and hiding what hangs from the box.
    void SetExpandable(bool expandable);
    // One undo step. It repaints the control when the state changes.
    void SetExpanded(bool expanded);

    // The hosted control of a bsAxControl box. One that cannot be made, or is not trusted, leaves the box without.
    void SetAxControlId(std::wstring_view controlId);  // marks the document modified
    void CreateHostedControl();
    void DestroyHostWindow() noexcept;
    void SetWindowFrame(ECellBorders frame);
    HRESULT GetControlUnknown(IUnknown** out) const
    {
        return QueryControl(IID_IUnknown, reinterpret_cast<void**>(out));
    }
    HRESULT GetControlDispatch(IDispatch** out) const
    {
        return QueryControl(IID_IDispatch, reinterpret_cast<void**>(out));
    }

    // Its state. A state that is loaded while the control has no window waits in the box, and is saved unchanged.
    void SaveControlState(StreamArchive& archive) const;
    uint64_t GetControlStateSize() const;
    void LoadHostedControl(StreamArchive& archive);
    void ResumeHostedControl();
    void SuspendHostedControl();

    // The bound window of a bsWindow box. It stays the host's. The object, if any, is told the size in twips.
    void BindToControl(HWND window, IDispatch* boundObject);
    void UnbindWindow() noexcept;

    HWND GetHostWindowHandle() const;
    void PlaceHostWindow();

    // Stored forms
    void Transfer(RecordArchive& record) override;
    void SaveToStream(StreamArchive& archive) override;
    void LoadFromStream(StreamArchive& archive) override;
    std::wstring_view GetXmlClassName() const override { return L"std:ShapeNode"; }
    void TransferXml(XmlRecord& xml) override;

    HWND BoundWindow = nullptr;  // also the hosted control's own window

private:
    friend class BoxPainter;

    // Whether contained items go along with a change of the bounds.
    enum class Contents
    {
        Stay,
        Move
    };

    void Unhook() noexcept override;
    void OnBoundsChanged() override;
    void NormalizeBounds() override;
    void TransferBrushXml(XmlRecord& xml) override;

    void CreateDefaultShapeInstance();
    void AdoptShapeAnchors();
    bool StoresContainerGroup() const;
    bool CarriesWindow() const { return Style == bsAxControl || Style == bsWindow; }
    bool HasTextBelow() const { return TextStyle == tsBelow || TextStyle == tsFitPolyBelow; }

    // The style that decides the geometry: the effective one, or bsRect for a shape that has no outline.
    EBoxStyle GetOutlineStyle() const;
    std::vector<Point> GetPolygonPoints(const Rect& rect) const;  // of bsRhombus or bsPolygon
    std::vector<Point> GetTextPolygon(float angle) const;
    GdiObject<HRGN> CreateRegion(const Rect& rect, long cornerSize) const;
    GdiObject<HRGN> CreateDeviceRegion(const Rect& rect, Tessel::Canvas& canvas) const;
    long GetHandlesMask() const;
    ESelStyle GetHandlesStyle() const;
    Rect GetRotationHandleRect() const;
    Rect GetTextBelowRepaintRect() const;
    Rect GetShapeTextRepaintRect() const;

    void ApplyRect(const Rect& rect, Contents contents);
    void AskRectChange(const Rect& rect, Contents contents);
    void SetRotationAngleQuiet(float angle);
    bool IsRotatedBy(const Interaction* interaction) const;
    Point ToOwnFrame(Point point, long handle) const;

    Rect GetPolygonalTextBounds(VerticalAlignment alignment);
    const PercentRect* GetShapePictureRect() const;
    void FinishFitting();

    template <class Change>
    void ChangeContents(Change change, int depth);
    void Admit(CChartObject& item, std::optional<Point> point, int depth);
    void FitAround(SkipItems skip, const CChartObject* leaving);

    void ChangeExpansion(bool expanded);
    void SpreadExpansion();
    void RevealOnExpand();
    void HideOnCollapse();

    void StartHostedControl(ComPtr<IStream> state);
    bool ConnectHostedControl();
    void CloseHostWindow() noexcept;
    void LetWindowsGo() noexcept;
    void ApplyWindowFrame();
    Rect GetHostWindowRect() const;
    ComPtr<IUnknown> GetHostedControl() const;
    HRESULT QueryControl(REFIID iid, void** out) const;

    void TransferContainer(RecordArchive& record);
    void TransferShape(RecordArchive& record);
    void TransferShapeXml(XmlRecord& xml);
    void LoadShapeXml(const ElementReader& xml);
    void TransferContainerXml(XmlRecord& xml, const Pin& pin);
    void TransferContainerElement(XmlRecord& xml);
    ShapeTemplate& FindStoredShape(std::wstring_view id);
    void FinishLoading();

    FittedText fittedText;
    std::unique_ptr<ShapeInstance> shapeInstance;
    ItemRef LeavingItem;
    std::optional<ContainerMeasure> containerMeasure;
    bool containerGroupOnlyRead = false;  // made for the host to read, and not asked for since

    HWND HostWindow = nullptr;
    ComPtr<IStream> pendingControlState;
    bool controlAwaitsWindow = false;
};
