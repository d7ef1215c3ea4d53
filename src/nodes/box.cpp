/*
 * Implements a box node, whose `Style` decides whether it needs a shape instance. The constructor
 * copies the defaults from the settings, and the setters then keep three things in step with the
 * fields: the shape instance, the box's windows and the document's item lists. UpdateShapeGeometry
 * fits an existing instance to the bounding rectangle or has GetShapeInstance create the default
 * one. A shape whose template names an anchor pattern also replaces the box's anchors.
 */
#include "nodes/box.h"

#include "links/arrow.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/settings.h"
#include "nodes/shape_instance.h"

CBox::CBox(IDocument& document) : Node(document)
{
    const Settings& defaults = GetSettings();
    Style = defaults.BoxStyle;
    PolyShape = kDefaultPolyShape;
    FillStyle = defaults.BoxFillStyle;
    FillColor = defaults.BoxFillColor;
    FillColor2 = defaults.BoxFillColor2;
    FillColorAlpha = defaults.BoxFillColorAlpha;
    FrameColor = defaults.BoxFrameColor;
    PenStyle = defaults.PenStyle;
    PenWidth = defaults.PenWidth;
    CustomDraw = defaults.BoxCustomDraw;
    Picture = defaults.BoxPicture;
    PicturePos = defaults.BoxPicturePos;
    Text = defaults.BoxText;
    TextColor = defaults.TextColor;
    TextStyle = defaults.TextStyle;
    EnableStyledText = defaults.EnableStyledText;
    AllowInplaceEdit = defaults.InplaceEditAllowed;
    SelStyle = defaults.BoxSelStyle;
    FeedbackColor = defaults.FeedbackColor;
    FeedbackPenStyle = defaults.FeedbackPenStyle;
    FeedbackPenWidth = defaults.FeedbackPenWidth;
    IncmAnchor = defaults.BoxIncmAnchor;
    OutgAnchor = defaults.BoxOutgAnchor;
    LayoutGap = defaults.LayoutGap;
    ControlActivation = defaults.HostedAxActivation;
    WindowFrame = defaults.BoxWindowFrame;

    SetExpandable(defaults.BoxesExpandable);
    // Last, because it depends on Style and may create the default shape, whose anchor pattern
    // then overrides the IncmAnchor and OutgAnchor set above.
    UpdateShapeGeometry();
}

CBox::CBox(const CBox& source) : Node(source), BoxProperties(source)
{
    FillColor = source.FillColor;
    FrameColor = source.FrameColor;
    PenStyle = source.PenStyle;
    PenWidth = source.PenWidth;
    SetExpandable(Expandable);
    // Each box needs an instance of its own, since Fit adapts it to the rectangle of one box.
    if (source.shapeInstance)
        shapeInstance = std::make_unique<ShapeInstance>(*source.shapeInstance);
}

CBox::~CBox() { LetWindowsGo(); }

// The destructor lets the windows go as well, so LetWindowsGo must bear being called twice. It
// must not throw either, as that would end the process here.
void CBox::Unhook() noexcept
{
    LetWindowsGo();
    Node::Unhook();
}

IPicture* CBox::GetPicture() const
{
    // The box's own picture comes first. The template's stands in only for bsShape itself, not for
    // a control box that is merely drawn as a shape.
    if (!Picture && Style == bsShape && shapeInstance)
        return shapeInstance->GetTemplate().GetPicture();
    return Picture.Get();
}

void CBox::SetText(std::wstring_view text)
{
    Text = text;
    document.Items().NoteExtentChange(*this);
}

void CBox::SetStyle(EBoxStyle style)
{
    const bool changed = style != Style;
    if (changed)
        LetWindowsGo();
    Style = style;
    NoteOrderChange();
    // Dropping the instance loses the chosen template: a box that goes to another style and back
    // to bsShape gets the default shape.
    if (GetEffectiveStyle() != bsShape)
        shapeInstance.reset();
    UpdateShapeGeometry();
    // Comes after the geometry is updated, so that the links meet the new outline.
    if (changed)
        UpdateLinkEnds(FollowingEnds::OnlyModifying);
}

EBoxStyle CBox::GetEffectiveStyle() const
{
    // A control box counts as a shape while DrawAxBoxShapes is set, so changing that setting
    // changes the answer without a call to SetStyle.
    return Style == bsAxControl && GetSettings().DrawAxBoxShapes ? bsShape : Style;
}

bool CBox::HasPolygonalOutline() const { return Style == bsPolygon || GetEffectiveStyle() == bsShape; }

void CBox::SetPolyShape(std::span<const BYTE> pairs)
{
    // Drops an odd last byte: of 7 bytes, 7 - 1 = 6 are kept, which makes three pairs.
    PolyShape = std::vector(pairs.begin(), pairs.end() - pairs.size() % 2);
}

void CBox::SetLibShape(REFCLSID library, long index)
{
    LibShapeId = library;
    LibShapeIndex = index;
}

void CBox::SetShapeTemplate(ShapeTemplate& shape)
{
    const bool changed = &shape != GetShapeTemplate();
    // The instance must exist before SetStyle, which would otherwise create the default shape and
    // adopt its anchors.
    if (changed)
        shapeInstance = std::make_unique<ShapeInstance>(shape, GetBoundingRect(), 0);
    if (Style != bsAxControl)
        SetStyle(bsShape);
    // Setting the same template again leaves the box's anchors alone.
    if (changed)
        AdoptShapeAnchors();
}

ShapeTemplate* CBox::GetShapeTemplate() const { return shapeInstance ? &shapeInstance->GetTemplate() : nullptr; }

ShapeInstance& CBox::GetShapeInstance()
{
    if (!shapeInstance)
    {
        // Must come first, because AdoptShapeAnchors finds the template through the instance.
        CreateDefaultShapeInstance();
        AdoptShapeAnchors();
        document.Items().NoteExtentChange(*this);  // its text may reach beyond the box
    }
    return *shapeInstance;
}

short CBox::GetShapeOrientation() const
{
    // Without an instance, this is the orientation that a default one would get.
    return shapeInstance ? shapeInstance->GetOrientation() : GetSettings().ShapeOrientation;
}

void CBox::CreateDefaultShapeInstance()
{
    const Settings& defaults = GetSettings();
    ShapeTemplate* const shape = Unwrap<ShapeTemplate>(defaults.DefaultShape.Get());
    // Without a default shape in the settings, the first registered template is used.
    shapeInstance = std::make_unique<ShapeInstance>(shape ? *shape : ShapeTemplateRegistry::First(), GetBoundingRect(),
                                                    defaults.ShapeOrientation);
}

void CBox::AdoptShapeAnchors()
{
    if (const ShapeTemplate* shape = GetShapeTemplate(); shape && !shape->anchorPatternName.empty())
        SetAnchorPattern(FindAnchorPattern(shape->anchorPatternName));
}

void CBox::SetAnchorPattern(ComPtr<::AnchorPattern> pattern)
{
    // Both anchor modes change along with the pattern, so a caller that wants other modes must set
    // them afterwards.
    AnchorPattern = std::move(pattern);
    IncmAnchor = OutgAnchor = aaPattern;
    document.Items().NoteExtentChange(*this);  // the marks of its anchors may show
}

void CBox::UpdateShapeGeometry()
{
    if (shapeInstance)
        shapeInstance->Fit(GetBoundingRect());
    else if (GetEffectiveStyle() == bsShape)
        GetShapeInstance();
}

void CBox::UpdateArrowEnds()
{
    // Skips entries without an arrow. A reflexive arrow is updated only through its origin entry,
    // the others at whichever end is linked here.
    for (const LinkedArrow& link : GetLinkedArrows())
        if (link.arrow && (link.end == ArrowEnd::Origin || !link.arrow->Reflexive))
            link.arrow->UpdateEndPoint(link.end, EndSnap::ToAnchor);
}
