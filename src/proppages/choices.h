// The names that the pages offer for enumerations, each list in the order of the values.
#pragma once

// The position of a name is the value that is read from and written to the property: ahCircle, at
// index 3, stands for 3. Inserting or moving a name would therefore change what the pages store.
inline constexpr const wchar_t* kArrowHeads[] = {
    L"ahNone",     L"ahArrow",        L"ahTriangle",    L"ahCircle",      L"ahTetragon", L"ahRhombus",
    L"ahBowArrow", L"ahPointerArrow", L"ahPentagon",    L"ahDoubleArrow", L"ahReversed", L"ahRevTriangle",
    L"ahQuill",    L"ahRevWithLine",  L"ahRevWithCirc", L"ahBackSlash",   L"ahSlash"};
inline constexpr const wchar_t* kBehaviors[] = {L"bhModify",  L"bhCreateBox",      L"bhCreateArrow",
                                                L"bhDiagrex", L"bhTableRelations", L"bhCreateTable"};
// These names are only labels. A value past the end, such as 8 here, leaves the combo box without
// a selection, and applying the page then leaves the property alone.
inline constexpr const wchar_t* kBoxStyles[] = {L"bsRect",    L"bsEllipse", L"bsRoundRect", L"bsRhombus",
                                                L"bsPolygon", L"bsDelay",   L"bsLibShape",  L"bsContainer"};
inline constexpr const wchar_t* kArrowStyles[] = {L"asBezier", L"asPolyline", L"asPerpendicular"};
// Boxes, tables, arrows and the diagram's defaults all share this list, so a change to it reaches
// each of their pages.
inline constexpr const wchar_t* kPenStyles[] = {L"psSolid", L"psDash", L"psDot", L"psDashDot", L"psDashDotDot"};
inline constexpr const wchar_t* kMultiSelStyles[] = {L"msSelHandles", L"msRectangle"};
inline constexpr const wchar_t* kModificationStarts[] = {L"mdSelectedOnly", L"mdAutoHandles"};
inline constexpr const wchar_t* kPerpendicularStarts[] = {L"soAuto", L"soHorizontal", L"soVertical"};
inline constexpr const wchar_t* kDragDropModes[] = {L"drAutoAccept", L"drRequestAccept", L"drProgrControl"};
inline constexpr const wchar_t* kAnchors[] = {L"aaNoAnchor",    L"aaHorzCenter", L"aaVertCenter",  L"aaLeftCenter",
                                              L"aaRightCenter", L"aaTopCenter",  L"aaBottomCenter"};
inline constexpr const wchar_t* kShadowsStyles[] = {L"shdOneLevel", L"shdZOrder"};
// The last index here is 7, for picBottomRight. Text styles have no list in this header, since
// they are translated through a table of values instead of by position.
inline constexpr const wchar_t* kPicturePositions[] = {L"picCenter",   L"picFit",        L"picStretch",
                                                       L"picTile",     L"picTopLeft",    L"picBottomLeft",
                                                       L"picTopRight", L"picBottomRight"};
