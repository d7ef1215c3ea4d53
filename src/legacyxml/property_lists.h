// The properties that the writer stores for each settings section and each kind of item, in the order of their
// elements. They are read back in that order, so it matters. A few names stand for composite elements.
#pragma once

#include <string_view>

// clang-format off
inline constexpr std::wstring_view kAppearanceSettings[] = {
    L"AntiAlias", L"BackColor", L"ActiveMnpColor", L"DisabledMnpColor", L"Picture", L"PicturePos", L"Font",
    L"SelMnpColor", L"ShadowColor", L"ShadowColorAlpha", L"ShadowsStyle", L"ShowAnchors", L"ExpandBtnPos",
    L"SelHandleSize",
};

// AllowUnanchoredArrows must be read before the arrows. ReadSections then switches it to true
// while they come in, and ReadDocumentElement puts back the value it had just before the switch,
// so reading this section later would lose the stored setting.
inline constexpr std::wstring_view kBehaviourSettings[] = {
    L"AllowLinksRepeat", L"AllowRefLinks", L"AllowUnanchoredArrows", L"ArrowEndsMovable", L"ArrowsSplittable",
    L"AutoScroll", L"Behavior", L"ExpandOnIncoming", L"ModificationStart", L"PrpArrowStartOrnt", L"RecursiveExpand",
    L"RestrObjsToDoc", L"SelectAfterCreate", L"SnapToAnchor", L"StaticMode", L"ShowToolTips", L"HighSpeedRouting",
    L"SelectAfterPaste", L"AllowUnconnectedArrows", L"MinimizeRouteSegments", L"HitTestPriority", L"SelectionOnTop",
    L"RoundedArrows", L"RoundedArrowsRadius",
};

// The default pens and brushes are not in this run. They have an element of their own,
// DefaultsGDI, which ReadSettingsSections reads after all six sections and so after colours and
// pen values such as BoxFillColor and PenWidth.
inline constexpr std::wstring_view kDefaultSettings[] = {
    L"ArrowBase", L"ArrowBaseSize", L"ArrowColor", L"ArrowFillColor", L"ArrowHead", L"ArrowHeadSize", L"IntermHeadSize",
    L"ArrowsSnapToNodeBorders", L"ArrowSegments", L"ArrowStyle", L"ArrowText", L"BoxCustomDraw", L"BoxesExpandable",
    L"BoxFillColor", L"BoxFrameColor", L"BoxIncmAnchor", L"BoxOutgAnchor", L"BoxSelStyle", L"ArrowSelStyle",
    L"BoxStyle", L"BoxText", L"DynamicArrows", L"IntermArrowHead", L"PenStyle", L"PenWidth", L"RouteArrows",
    L"ShadowOffsetX", L"ShadowOffsetY", L"TableCaption", L"TableCaptionHeight", L"TableCellBorders",
    L"TableColumnsCount", L"TableColWidth", L"TableFillColor", L"TableFrameColor", L"TableLinkStyle", L"TableRowHeight",
    L"TableRowsCount", L"TableSelStyle", L"TablesScrollable", L"TextColor", L"TextFormat", L"TableStyle",
    L"ArrowTextStyle",
};

// As for the other settings sections, the reader skips no children here: the run starts at child
// 0, whereas an item has positional elements in front of it.
inline constexpr std::wstring_view kGridSettings[] = {
    L"AlignToGrid", L"GridColor", L"GridSize", L"ShowGrid", L"GridStyle",
};

// The scroll position and the zoom are put on the control before any item exists, because the
// settings sections are read ahead of the boxes, tables and arrows.
inline constexpr std::wstring_view kLayoutSettings[] = {
    L"DocExtents", L"ScrollX", L"ScrollY", L"ZoomFactor",
};

// MeasureUnit is put once more at the very end of reading, after the items, the stacking and any
// rescaling. The control's own tag is also looked for in this section, although the list does not
// name it: ReadTag takes it from there once the sections are read.
inline constexpr std::wstring_view kMiscellaneousSettings[] = {
    L"MeasureUnit", L"ShowDisabledHandles", L"FeedbackPenStyle", L"FeedbackPenWidth", L"FeedbackOnDragOver",
    L"FeedbackColor", L"EnableStyledText", L"DragDropMode", L"CrossRadius", L"ArrowCrossings", L"AllowMultiSel",
    L"IconTextHeight", L"IconTextWidth",
};

// Neither Style nor Shape is listed, because the Shape element ahead of the run covers both:
// ReadShape turns its name into one or the other.
inline constexpr std::wstring_view kBoxProperties[] = {
    L"AnchorPattern", L"BoundingRect", L"ShapeOrientation", L"CustomDraw", L"Expandable", L"Expanded", L"FillColor",
    L"Font", L"FrameColor", L"IncmAnchor", L"Locked", L"MnpHandlesMask", L"OutgAnchor", L"PenStyle", L"PenWidth",
    L"Picture", L"PicturePos", L"Selected", L"SelStyle", L"ShadowOffsetX", L"ShadowOffsetY", L"Text", L"TextColor",
    L"TextFormat", L"ToolTip", L"Transparent", L"Visible", L"FeedbackColor", L"FeedbackPenStyle", L"FeedbackPenWidth",
    L"EnableStyledText", L"Printable", L"RotationAngle", L"RotateContents", L"RotateText", L"UserData", L"UserString",
    L"Tag", L"AllowInplaceEdit", L"Obstacle", L"Hyperlink", L"IgnoreLayout", L"VariantTag", L"DecorationColor",
    L"AllowIncomingArrows", L"AllowOutgoingArrows",
};

// This is the box list without the three rotation names, DecorationColor, AllowIncomingArrows and
// AllowOutgoingArrows. The two lists are separate, so a name added for boxes does not reach
// containers by itself. LayoutStyle is missing because ReadContainer fetches it by name.
inline constexpr std::wstring_view kContainerProperties[] = {
    L"AnchorPattern", L"BoundingRect", L"ShapeOrientation", L"CustomDraw", L"Expandable", L"Expanded", L"FillColor",
    L"Font", L"FrameColor", L"IncmAnchor", L"Locked", L"MnpHandlesMask", L"OutgAnchor", L"PenStyle", L"PenWidth",
    L"Picture", L"PicturePos", L"Selected", L"SelStyle", L"ShadowOffsetX", L"ShadowOffsetY", L"Text", L"TextColor",
    L"TextFormat", L"ToolTip", L"Transparent", L"Visible", L"FeedbackColor", L"FeedbackPenStyle", L"FeedbackPenWidth",
    L"EnableStyledText", L"Printable", L"UserData", L"UserString", L"Tag", L"AllowInplaceEdit", L"Obstacle",
    L"Hyperlink", L"IgnoreLayout", L"VariantTag",
};

// The numbers of rows and columns are attributes of the entry instead, since the grid must exist
// before its cells can be filled. ReadTable reads this run last, so CurrScrollRow is met when the
// rows are already there.
inline constexpr std::wstring_view kTableProperties[] = {
    L"AnchorPattern", L"RowAnchorPattern", L"BoundingRect", L"Caption", L"CaptionColor", L"CaptionStyle",
    L"CaptionHeight", L"CellBorders", L"CurrScrollRow", L"FillColor", L"Font", L"FrameColor", L"LinkStyle", L"Locked",
    L"MnpHandlesMask", L"PenStyle", L"PenWidth", L"Picture", L"PicturePos", L"Scrollable", L"Selected", L"SelStyle",
    L"ShadowOffsetX", L"ShadowOffsetY", L"ToolTip", L"Visible", L"UserData", L"UserString", L"Printable",
    L"FeedbackPenWidth", L"FeedbackPenStyle", L"FeedbackColor", L"CaptionFillColor", L"Tag", L"AllowInplaceEdit",
    L"Style", L"Obstacle", L"Hyperlink", L"IgnoreLayout", L"VariantTag", L"OffsetHeaderRows", L"AllowIncomingArrows",
    L"AllowOutgoingArrows",
};

// Style has to be read before the control points, because SetControlPoints asks the arrow for it
// to work out the segment count. That count then replaces the Segments value stored here whenever
// the entry has a Data element.
inline constexpr std::wstring_view kArrowProperties[] = {
    L"AnchorPattern", L"AllowMoveEnd", L"AllowMoveStart", L"ArrowBase", L"ArrowBaseSize", L"ArrowHead",
    L"ArrowHeadSize", L"AutoRoute", L"Dynamic", L"FillColor", L"Font", L"Color", L"IntermArrowHead", L"IntermHeadSize",
    L"Locked", L"PenStyle", L"PenWidth", L"PrpStartOrientation", L"PrpHorzFirst", L"SelStyle", L"Segments", L"Selected",
    L"ShadowOffsetX", L"ShadowOffsetY", L"SnapToNodeBorder", L"Style", L"Text", L"TextColor", L"ToolTip", L"Visible",
    L"Printable", L"UserData", L"UserString", L"Tag", L"IgnoreLayout", L"Rigid", L"VariantTag", L"TextStyle",
};
// clang-format on
