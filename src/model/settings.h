// The values behind the control's properties, under the properties' names and with their defaults. Plain data: the
// control's setters decide what a change triggers. An enumeration may hold any number that a host or a file supplied.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "graphics/pictures.h"
#include "platform/com_ptr.h"
#include "platform/variant.h"

#include <array>
#include <string>
#include <vector>

// The indexed properties accept more indexes than their enumerations name.
inline constexpr size_t kIndexedSettingCount = 10;
inline constexpr short kMinGridSize = 4;

// An octagon, as pairs of x and y in percent.
inline constexpr std::initializer_list<BYTE> kDefaultPolyShape{30, 0,   70, 0,   100, 30, 100, 70,
                                                               70, 100, 30, 100, 0,   70, 0,   30};

using Flags = std::array<bool, kIndexedSettingCount>;

constexpr Flags FlagsWith(std::initializer_list<size_t> raised)
{
    Flags flags{};
    for (size_t index : raised)
        flags[index] = true;
    return flags;
}

struct Settings
{
    // Brings values that were loaded past the setters back within the setters' limits.
    void EnforceLimits();

    // Whether a rectangle breaks RestrObjsToDoc. Touching an edge counts as inside.
    bool IsOutsideDocument(const Rect& rect) const;

    // Appearance
    OLE_COLOR BackColor = 0xFFFFFF;
    EPicturePos PicturePos = picCenter;
    bool ShowGrid = false;
    OLE_COLOR GridColor = 0x968C8C;
    short GridSize = 16;
    EGridStyle GridStyle = gsPoints;
    bool AlignToGrid = true;
    bool ShowShadows = true;
    OLE_COLOR ShadowColor = 0xAAAAAA;
    short ShadowColorAlpha = 150;
    long ShadowOffsetX = 3;
    long ShadowOffsetY = 3;
    EShadowsStyle ShadowsStyle = shdOneLevel;
    float SelHandleSize = 9.0f;
    OLE_COLOR ActiveMnpColor = 0xFFFFFF;
    OLE_COLOR SelMnpColor = 0xAAAAAA;
    OLE_COLOR DisabledMnpColor = 0x0000C8;
    bool ShowDisabledHandles = true;
    bool SelectionOnTop = true;
    OLE_COLOR FeedbackColor = 0x0064C8;
    EPenStyle FeedbackPenStyle = psSolid;
    long FeedbackPenWidth = 3;
    bool ShowFocusFrame = false;
    EShowAnchors ShowAnchors = saAuto;
    EArrowCrossings ArrowCrossings = acStraight;
    long CrossRadius = 8;
    bool RoundedArrows = false;
    float RoundedArrowsRadius = 40.0f;
    bool EnableStyledText = false;
    bool DrawAxBoxShapes = false;
    Flags RenderFlags{};
    ComPtr<IFontDisp> Font;  // null until the control has a client site
    OwnedPicture Picture;    // behind the diagram

    // The view and the document
    EUnit MeasureUnit = uPixel;
    short ZoomFactor = 100;
    long ScrollX = 0;
    long ScrollY = 0;
    Rect DocBounds{0, 0, 1000, 1000};
    Rect MinBounds = DocBounds;  // AutoSizeDoc never shrinks the document below this
    short ScrollRate = 1;
    short ScrollZoneSize = 0;
    bool AutoScroll = true;
    bool DisableNoScroll = true;

    // Tooltips
    bool ShowToolTips = false;
    long ToolTipStyle = 0;
    long ToolTipDelay = static_cast<long>(GetDoubleClickTime());
    long ToolTipAutoPop = -1;  // the system's time

    // New boxes
    EBoxStyle BoxStyle = bsRect;
    OLE_COLOR BoxFillColor = 0xF0CCCC;
    short BoxFillColorAlpha = 255;
    EFillStyle BoxFillStyle = fsSolid;
    OLE_COLOR BoxFillColor2 = 0xF0CCCC;
    OLE_COLOR BoxFrameColor = 0x000000;
    ECustomDraw BoxCustomDraw = cdNone;
    ESelStyle BoxSelStyle = sstSquareHandles;
    EArrowAnchor BoxIncmAnchor = aaNoAnchor;
    EArrowAnchor BoxOutgAnchor = aaNoAnchor;
    OwnedPicture BoxPicture;
    EPicturePos BoxPicturePos = picStretch;
    std::wstring BoxText;
    ECellBorders BoxWindowFrame = cbNone;
    bool BoxesExpandable = false;
    EExpandBtnPos ExpandBtnPos = ebpOuterRight;
    ETextStyle TextStyle = tsCenter;
    long IconTextWidth = 100;
    long IconTextHeight = 50;
    short ShapeOrientation = 0;
    ComPtr<IShapeTemplate> DefaultShape;  // the control keeps it from being null
    std::vector<BYTE> PolyShape = kDefaultPolyShape;
    GUID DefLibShapeLibrary{};
    long DefLibShapeIndex = -1;

    // New items of any kind
    OLE_COLOR TextColor = 0x000000;
    EPenStyle PenStyle = psSolid;
    long PenWidth = 1;

    // New tables
    OLE_COLOR TableFillColor = 0xA0A0B4;
    short TableFillColorAlpha = 255;
    OLE_COLOR TableFrameColor = 0x000000;
    long TableRowsCount = 4;
    long TableColumnsCount = 2;
    long TableColWidth = 50;
    long TableRowHeight = 22;
    long TableCaptionHeight = 22;
    std::wstring TableCaption = L"Table";
    ECellBorders TableCellBorders = cbSystem3D;
    ESelStyle TableSelStyle = sstDashFrame;
    ETableStyle TableStyle = tsRect;
    bool TablesScrollable = false;

    // New arrows
    EArrowStyle ArrowStyle = asPolyline;
    short ArrowSegments = 1;
    OLE_COLOR ArrowColor = 0x000000;
    OLE_COLOR ArrowFillColor = 0xFFFFFF;
    short ArrowFillColorAlpha = 255;
    EArrowHead ArrowHead = ahArrow;
    short ArrowHeadSize = 15;
    EArrowHead ArrowBase = ahNone;
    short ArrowBaseSize = 15;
    EArrowHead IntermArrowHead = ahNone;
    short IntermHeadSize = 10;
    std::wstring ArrowText;
    EArrowTextStyle ArrowTextStyle = atsCenter;
    ESelStyle ArrowSelStyle = sstSquareHandles;
    EPrpStartOrientation PrpArrowStartOrnt = soAuto;
    bool DynamicArrows = false;
    bool ArrowsSnapToNodeBorders = false;

    // Editing
    EBehavior Behavior = bhDiagrex;
    bool StaticMode = false;
    bool SelectAfterCreate = true;
    bool SelectAfterPaste = true;
    bool AllowMultiSel = true;
    EMultiSelStyle MultiSelStyle = msSelHandles;
    EModificationStyle ModificationStart = mdSelectedOnly;
    ERestrictToDoc RestrObjsToDoc = rdIntersection;
    bool AutoSizeDoc = false;
    ESnapStyle SnapStyle = snpNone;
    long SnapDistance = 20;
    ESnapToAnchor SnapToAnchor = saOnCreate;
    EHitTestPriority HitTestPriority = htpNodesBeforeArrows;
    float MergeThreshold = 0.0f;
    EMouseButtonAction MiddleButtonAction = mbaNone;
    bool FireMouseMove = false;
    bool KbdActive = true;
    EKbdBehavior KbdBehavior = kbScrollView;
    bool InplaceEditAllowed = false;
    bool InplaceEditAcceptOnEnter = false;
    bool InplaceEditCancelOnEsc = true;
    bool ArrowEndsMovable = true;
    bool ArrowsSplittable = false;
    bool AllowRefLinks = true;
    bool AllowLinksRepeat = true;
    bool AllowUnconnectedArrows = false;
    bool AllowUnanchoredArrows = true;
    ETableLinkStyle TableLinkStyle = tlsRows;
    bool ExpandOnIncoming = false;
    bool RecursiveExpand = false;
    long LayoutGap = 14;
    std::array<long, kIndexedSettingCount> Measures{15};  // meArrowHitTestZone
    Flags KeyboardFlags = FlagsWith({fHandleDelInTranslAcc, fHandleArrowsInTranslAcc});
    Flags EventFlags{};

    // Clipboard, drag and drop
    EDragDropMode DragDropMode = drAutoAccept;
    bool ExtrnDragDrop = false;
    bool FeedbackOnDragOver = false;
    Flags ClipboardFlags = FlagsWith({fCopyAsBitmap, fCopyAsEnhancedMetafile});

    // Routing
    bool RouteArrows = false;

    // Hosted controls
    std::wstring AxControlId;
    EControlActivation HostedAxActivation = caAlwaysActive;
    BYTE ControlPadding = 4;

    // The host's own state
    bool NowLoading = false;
    Variant VariantTag;
};

short ClampAlpha(short alpha);
bool IsShapeOrientation(short degrees);
