/*
 * Translates names between the present version and older ones, with one table for writing, one for
 * reading and one for the constants of enumerations. A lookup walks its table from the top and
 * takes the first exact match, which is not looked up again. A match is a view of a literal, but a
 * name without one comes back as the caller's own view, so the text passed in has to outlive the
 * result.
 */
#include "legacyxml/renames.h"

#include <optional>
#include <span>
#include <utility>

namespace
{
struct PropertyRename
{
    std::wstring_view from;
    std::wstring_view to;
    // Empty means that the row holds for the control and for items alike.
    std::optional<NameScope> only = {};
};

// Present names on the left, written names on the right. Picture becomes BackgroundImage for the
// control, while an item's Picture keeps its name. FrameColor and TextColor have no row in the
// reading table; ReadOtherElement turns them back into Color and CaptionColor when the target has
// no property of the stored name.
constexpr PropertyRename kOnWriting[] = {
    {L"PicturePos", L"BkgrImagePos"},
    {L"IntermHeadSize", L"ArrowIntermSize", NameScope::Settings},
    {L"Picture", L"BackgroundImage", NameScope::Settings},
    {L"PenStyle", L"PenDashStyle"},
    {L"ShapeOrientation", L"ShapeRotation"},
    {L"Color", L"FrameColor"},
    {L"Segments", L"SegmentCount"},
    {L"CaptionColor", L"TextColor"},
    {L"Tag", L"NumberTag"},
};

// More is accepted here than is written: AllowInplaceEdit, CrossingRadius and GridSizeX appear in
// no row for writing. ArrowIntermSize and BackgroundImage are taken back in both scopes, although
// the writing table gives those names to the control alone. A new row for writing needs its
// counterpart here or in ReadOtherElement, unless objects have a property of the written name.
constexpr PropertyRename kOnReading[] = {
    {L"BkgrImagePos", L"PicturePos"},
    {L"BackgroundImage", L"Picture"},
    {L"AllowInplaceEdit", L"InplaceEditAllowed", NameScope::Settings},
    {L"ArrowIntermSize", L"IntermHeadSize"},
    {L"PenDashStyle", L"PenStyle"},
    {L"ShapeRotation", L"ShapeOrientation"},
    {L"SegmentCount", L"Segments"},
    {L"CrossingRadius", L"CrossRadius"},
    {L"GridSizeX", L"GridSize"},
    {L"NumberTag", L"Tag"},
};

// One table for all enumerations: a name that several of them had means the one constant given here, whatever the
// property. Stored documents have always been read so.
// clang-format off
constexpr std::pair<std::wstring_view, std::wstring_view> kConstantRenames[] = {
    // EPicturePos
    {L"imgCenter", L"picCenter"}, {L"imgFit", L"picFit"}, {L"imgStretch", L"picStretch"}, {L"imgTile", L"picTile"},
    {L"imgTopLeft", L"picTopLeft"}, {L"imgBottomLeft", L"picBottomLeft"}, {L"imgTopRight", L"picTopRight"},
    {L"imgBottomRight", L"picBottomRight"}, {L"imgDocument", L"picDocument"}, {L"Fit", L"picFit"},
    {L"Stretch", L"picStretch"}, {L"Tile", L"picTile"}, {L"TopLeft", L"picTopLeft"}, {L"BottomLeft", L"picBottomLeft"},
    {L"TopRight", L"picTopRight"}, {L"BottomRight", L"picBottomRight"}, {L"TopCenter", L"picTopCenter"},
    {L"BottomCenter", L"picBottomCenter"}, {L"MiddleLeft", L"picCenterLeft"}, {L"MiddleRight", L"picCenterRight"},
    {L"Document", L"picDocument"},
    // EPenStyle
    {L"Solid", L"psSolid"}, {L"Dash", L"psDash"}, {L"Dot", L"psDot"}, {L"DashDot", L"psDashDot"},
    {L"DashDotDot", L"psDashDotDot"}, {L"Custom", L"psSolid"},
    // EColumnType
    {L"csFixedWidth", L"ctFixedWidth"}, {L"csAutoWidth", L"ctAutoWidth"}, {L"FixedWidth", L"ctFixedWidth"},
    {L"AutoWidth", L"ctAutoWidth"},
    // EBoxStyle
    {L"bsComplex", L"bsShape"},
    // EMarkStyle
    {L"None", L"msNone"}, {L"Circle", L"msCircle"}, {L"Cross", L"msCross"}, {L"X", L"msX"},
    // EAction
    {L"Create", L"acCreate"}, {L"Split", L"acSplit"},
    // EBehavior
    {L"Modify", L"bhModify"}, {L"CreateBox", L"bhCreateBox"}, {L"CreateArrow", L"bhCreateArrow"},
    {L"Diagrex", L"bhDiagrex"}, {L"TableRelations", L"bhTableRelations"}, {L"CreateTable", L"bhCreateTable"},
    {L"DoNothing", L"bhDoNothing"}, {L"CreateControlHost", L"bhCreateBox"}, {L"LinkedControls", L"bhDiagrex"},
    {L"bhCreateControlHost", L"bhCreateBox"}, {L"bhLinkedControls", L"bhDiagrex"},
    // EArrowTextStyle
    {L"Center", L"atsCenter"}, {L"Rotate", L"atsRotate"}, {L"OverLongestSegment", L"atsOverLongestSegment"},
    // EArrowHead
    {L"Arrow", L"ahArrow"}, {L"Triangle", L"ahTriangle"}, {L"Tetragon", L"ahTetragon"}, {L"Rhombus", L"ahRhombus"},
    {L"BowArrow", L"ahBowArrow"}, {L"PointerArrow", L"ahPointerArrow"}, {L"Pentagon", L"ahPentagon"},
    {L"DoubleArrow", L"ahDoubleArrow"}, {L"Reversed", L"ahReversed"}, {L"RevTriangle", L"ahRevTriangle"},
    {L"Quill", L"ahQuill"}, {L"RevWithLine", L"ahRevWithLine"}, {L"RevWithCirc", L"ahRevWithCirc"},
    {L"BackSlash", L"ahBackSlash"}, {L"Slash", L"ahSlash"}, {L"DefaultFlow", L"ahDefaultFlow"},
    // ECustomDraw
    {L"Additional", L"cdAdditional"}, {L"Full", L"cdFull"}, {L"ShadowOnly", L"cdShadowOnly"},
    {L"Additional2", L"cdAdditional"},
    // ERestrictToDoc
    {L"NoRestriction", L"rdNoRestriction"}, {L"Intersection", L"rdIntersection"}, {L"InsideOnly", L"rdInsideOnly"},
    // EMultiSelStyle
    {L"SelectionHandles", L"msSelHandles"}, {L"SemiTransparent", L"msRectangle"},
    // ETableStyle
    {L"Rectangle", L"tsRect"}, {L"RoundedRectangle", L"tsRoundRect"},
    // EModificationStyle
    {L"SelectedOnly", L"mdSelectedOnly"}, {L"AutoHandles", L"mdAutoHandles"},
    // EShowAnchors
    {L"Auto", L"saAuto"}, {L"Always", L"saAlways"}, {L"Never", L"saNever"}, {L"Selected", L"saSelected"},
    // EPrpStartOrientation
    {L"Horizontal", L"soHorizontal"}, {L"Vertical", L"soVertical"},
    // ECellBorders
    {L"Simple", L"cbSimple"}, {L"System3D", L"cbSystem3D"},
    // ESelStyle
    {L"Invisible", L"sstInvisible"}, {L"SquareHandles", L"sstSquareHandles"}, {L"DashFrame", L"sstDashFrame"},
    {L"HatchFrame", L"sstHatchFrame"}, {L"HatchHandles", L"sstHatchHandles"}, {L"HatchHandles2", L"sstHatchHandles2"},
    {L"HatchHandles3", L"sstHatchHandles3"}, {L"MoveOnly", L"sstMoveOnly"}, {L"EasyMove", L"sstEasyMove"},
    {L"SquareHandles2", L"sstSquareHandles2"}, {L"InvisibleMove", L"sstInvisibleMove"},
    // EShadowsStyle
    {L"OneLevel", L"shdOneLevel"}, {L"shdNone", L"shdOneLevel"},
    // EHitTestPriority
    {L"ZOrder", L"htpZOrder"}, {L"NodesBeforeArrows", L"htpNodesBeforeArrows"},
    // EExpandBtnPos
    {L"OuterRight", L"ebpOuterRight"}, {L"OuterLowerRight", L"ebpOuterLowerRight"},
    {L"OuterUpperRight", L"ebpOuterUpperRight"}, {L"OuterBottom", L"ebpOuterBottom"}, {L"OuterLeft", L"ebpOuterLeft"},
    {L"OuterLowerLeft", L"ebpOuterLowerLeft"}, {L"OuterUpperLeft", L"ebpOuterUpperLeft"}, {L"OuterTop", L"ebpOuterTop"},
    // EGridStyle
    {L"Points", L"gsPoints"}, {L"Lines", L"gsLines"},
    // EArrowCrossings
    {L"Straight", L"acStraight"}, {L"Arcs", L"acArcs"}, {L"BreakOff", L"acBreaking"},
    // ETableLinkStyle
    {L"Table", L"tlsTable"}, {L"Rows", L"tlsRows"}, {L"Both", L"tlsBoth"},
    // EAttachType
    {L"FixedCorner", L"atFixedCorner"}, {L"Proportional", L"atProportional"}, {L"ArrowPoint", L"atArrowPoint"},
    {L"ArrowSegment", L"atArrowSegment"}, {L"LongestHSegment", L"atLongestHSegment"},
    {L"SideMiddle", L"atProportional"},
    // EArrowStyle
    {L"Cascading", L"asPerpendicular"}, {L"Polyline", L"asPolyline"}, {L"Bezier", L"asBezier"},
};
// clang-format on

std::wstring_view Renamed(std::span<const PropertyRename> renames, std::wstring_view name, NameScope scope)
{
    // An empty restriction is filled with the scope asked for, which makes the comparison true.
    // IntermHeadSize in the scope Item passes by its row for Settings and reaches the end
    // unchanged.
    for (const PropertyRename& rename : renames)
        if (rename.from == name && rename.only.value_or(scope) == scope)
            return rename.to;
    return name;
}
}  // namespace

// Takes the name in its exact case: Segments gives SegmentCount, but segments stays as it is. The
// scope is that of the object being written, because the control and its items can store one
// property under two names.
std::wstring_view OlderElementName(std::wstring_view property, NameScope scope)
{
    return Renamed(kOnWriting, property, scope);
}

// The way back, from SegmentCount to Segments. PicturePos has no row and BkgrImagePos leads to it,
// so documents with either name are read alike.
std::wstring_view CurrentPropertyName(std::wstring_view element, NameScope scope)
{
    return Renamed(kOnReading, element, scope);
}

// Works in one direction, because the way back is not unique: Solid and Custom both become
// psSolid.
std::wstring_view CurrentConstantName(std::wstring_view text)
{
    // A second row for the same older name would be out of reach. None becomes msNone even where
    // the property is of another enumeration, so a new row changes how that word is read for all
    // of them. The handle mask has a None of its own and does not come through here.
    for (const auto& [older, current] : kConstantRenames)
        if (older == text)
            return current;
    return text;
}
