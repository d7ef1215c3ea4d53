/*
 * Gives a host its view of one CBox. Each COM call passes a member pointer or a lambda to an
 * inherited helper such as Get, Put, Change or Call, often with a Notify that says what to redraw.
 * Changes of outline go through ChangeOutline, which also puts the arrow ends back on the box, and
 * layout settings go through PutLayout. The box may be gone after some of these changes, so
 * put_Style and ChangeOutline ask IsAlive before they go on. Other files get the class only
 * through MakeBoxWrapper.
 */
#include "automation/node_wrapper.h"
#include "nodes/box.h"
#include "nodes/polygon_argument.h"
#include "nodes/predefined_shapes.h"
#include "nodes/shape_instance.h"
#include "platform/late_binding.h"
#include "platform/registration.h"

namespace
{
// The window that a control's "Hwnd" property names, or null.
HWND WindowOf(IDispatch& control)
{
    // A property that cannot be read ends as a failed HRESULT from Guard, so the caller gets a
    // null window and not an exception.
    Variant value;
    if (FAILED(Guard([&] { value = GetProperty(control, L"Hwnd"); })))
        return nullptr;
    // Only the low 32 bits of a window handle count, and controls answer them in many types.
    const std::optional<Variant> number = ChangeType(value, VT_I8);
    // The cast keeps the low 32 bits and LongToHandle extends their sign. A control that answers
    // -2147418112 as a signed number and one that answers 2147549184 as an unsigned one both mean
    // the bits 0x80010000, and both give the same handle.
    return number ? static_cast<HWND>(LongToHandle(static_cast<long>(number->llVal))) : nullptr;
}

// Visual Basic passes a variable by reference.
ComPtr<IDispatch> ObjectIn(const VARIANT& argument)
{
    const Variant value(argument);
    // Anything but an IDispatch counts as no object, which leaves BindToControl with only its
    // handle argument.
    return value.vt == VT_DISPATCH ? value.pdispVal : nullptr;
}

// Adds no fields of its own: what a host reads or sets here lives in the CBox, so two wrappers of
// one box show the same values.
class CBoxItem final : public NodeWrapper<CBox>
{
public:
    using NodeWrapper::NodeWrapper;

    STDMETHODIMP GetCBox(ULONG_PTR* out) override { return GetAddress(out); }
    STDMETHODIMP BeginUndoRecord(VARIANT_BOOL includeLinks) override { return BeginUndo(DependantsIf(includeLinks)); }
    STDMETHODIMP Repaint() override
    {
        // The body is empty because only the notice matters. It invalidates the area of the box
        // and, like every notice but Nothing, marks the document modified.
        return Change(Notify::Repaint, [](CBox&) {});
    }

    // Text

    STDMETHODIMP get_Text(BSTR* out) override { return Get(out, &CBox::Text); }
    // New text may change the area that the box covers, so the old area is redrawn too. With a
    // plain Repaint, remains of the old area could stay on the screen.
    STDMETHODIMP put_Text(BSTR text) override { return Put(&CBox::SetText, text, Notify::OldAndNew); }
    STDMETHODIMP get_PlainText(BSTR* out) override { return Get(out, &CBox::GetPlainText); }
    STDMETHODIMP put_EnableStyledText(VARIANT_BOOL on) override
    {
        // No notice goes out from here, so a redraw or a modified mark can come only from
        // EnableStyledText itself.
        return Put(&CBox::EnableStyledText, on, Notify::Nothing);
    }
    STDMETHODIMP get_TextColor(OLE_COLOR* out) override { return Get(out, &CBox::TextColor); }
    STDMETHODIMP put_TextColor(OLE_COLOR color) override { return Put(&CBox::TextColor, color, Notify::Repaint); }
    STDMETHODIMP get_TextAntiAliasing(ETextAntiAlias* out) override { return Get(out, &CBox::TextAntiAliasing); }
    STDMETHODIMP put_TextAntiAliasing(ETextAntiAlias mode) override
    {
        return PutIfChanged(&CBox::TextAntiAliasing, mode, Notify::Repaint);
    }
    STDMETHODIMP get_TextStyle(ETextStyle* out) override { return Get(out, &CBox::TextStyle); }

    STDMETHODIMP put_TextStyle(ETextStyle style) override { return Put(&CBox::TextStyle, style, Notify::OldAndNew); }

    // The box may change size and its arrows with it, hence the old and the new area, both with
    // links.
    STDMETHODIMP FitSizeToText() override { return Change(Notify::OldAndNewWithLinks, &CBox::FitSizeToText); }
    STDMETHODIMP BeginInplaceEdit() override
    {
        // Starting an edit changes no content yet, so no notice is sent. The document runs the
        // edit, not the box.
        return Call([](CBox& box) { box.document.BeginInplaceEdit(box); });
    }

    // Colours

    STDMETHODIMP get_Transparent(VARIANT_BOOL* out) override { return Get(out, &CBox::Transparent); }
    STDMETHODIMP put_Transparent(VARIANT_BOOL on) override { return Put(&CBox::Transparent, on, Notify::Repaint); }
    STDMETHODIMP get_FillStyle(EFillStyle* out) override { return Get(out, &CBox::FillStyle); }
    STDMETHODIMP put_FillStyle(EFillStyle style) override
    {
        return PutIfChanged(&CBox::FillStyle, style, Notify::Repaint);
    }
    STDMETHODIMP get_FillColor2(OLE_COLOR* out) override { return Get(out, &CBox::FillColor2); }
    STDMETHODIMP put_FillColor2(OLE_COLOR color) override
    {
        return PutIfChanged(&CBox::FillColor2, color, Notify::Repaint);
    }
    STDMETHODIMP get_FrameColorAlpha(short* out) override { return Get(out, &CBox::FrameColorAlpha); }
    STDMETHODIMP put_FrameColorAlpha(short alpha) override
    {
        // A host can pass any short, so the value is clamped before it reaches the field.
        return Put(&CBox::FrameColorAlpha, ClampAlpha(alpha), Notify::Repaint);
    }
    STDMETHODIMP get_DecorationColor(OLE_COLOR* out) override { return Get(out, &CBox::DecorationColor); }
    STDMETHODIMP put_DecorationColor(OLE_COLOR color) override
    {
        return Put(&CBox::DecorationColor, color, Notify::Repaint);
    }

    // The outline

    STDMETHODIMP get_Style(EBoxStyle* out) override { return Get(out, &CBox::Style); }

    STDMETHODIMP put_Style(EBoxStyle style) override
    {
        return Call([&](CBox& box) {
            // Worked out before SetStyle runs, since afterwards the style is already bsAxControl.
            // Setting bsAxControl again on a box that has it creates no second control.
            const bool startsHosting = style == bsAxControl && box.Style != bsAxControl;
            // ChangeOutline reports failure as an HRESULT. Turning it into an exception ends the
            // call here, so no control is created for a style that was not applied.
            ThrowIfFailed(ChangeOutline([&](CBox&) { box.SetStyle(style); }));
            if (startsHosting && box.IsAlive())
                box.CreateHostedControl();
        });
    }

    STDMETHODIMP SetPolyShape(short count, BYTE* coordinates) override
    {
        return Call([&](CBox& box) {
            // A bare pointer says nothing about its length, and only the host's count vouches for
            // it. The caller is therefore checked before PolygonBytes reads through it; the
            // SAFEARRAY of the next method carries its own bounds.
            RequireTrustedCaller(box);
            SetPolygon(box, PolygonBytes(count, coordinates));
        });
    }

    STDMETHODIMP SetPolyShapeArray(SAFEARRAY** coordinates) override
    {
        return Call([&](CBox& box) { SetPolygon(box, PolygonBytes(coordinates)); });
    }

    STDMETHODIMP LoadPredefShape(long number) override
    {
        return Call([&](CBox& box) {
            // A number without a predefined polygon gives an empty span. The host then gets
            // S_FALSE, the box stays as it was and no notice is sent.
            const std::span<const BYTE> polygon = PredefinedPolygon(number);
            if (polygon.empty())
                return S_FALSE;
            return ChangeOutline([&](CBox&) {
                // The points go in before the style, so that the box never becomes a polygon with
                // its previous points, not even if SetPolyShape throws.
                box.SetPolyShape(polygon);
                box.SetStyle(bsPolygon);
            });
        });
    }

    STDMETHODIMP get_shape(IShapeTemplate** out) override
    {
        return Get(out, [](CBox& box) { return ComPtr<ShapeTemplate>(box.GetShapeTemplate()); });
    }

    STDMETHODIMP put_shape(IShapeTemplate* object) override
    {
        return ChangeOutline([&](CBox& box) {
            // When Unwrap finds no ShapeTemplate behind the host's object, the exception leaves
            // the body before SetShapeTemplate, and the box keeps its shape.
            ShapeTemplate* const shape = Unwrap<ShapeTemplate>(object);
            if (!shape)
                throw ComError(E_FAIL);
            box.SetShapeTemplate(*shape);
        });
    }

    STDMETHODIMP get_ShapeOrientation(short* out) override
    {
        return Get(out, [](CBox& box) { return box.GetShapeOrientation(); });
    }

    STDMETHODIMP put_ShapeOrientation(short degrees) override
    {
        return ChangeOutline([&](CBox& box) {
            // Only these four quarter turns are accepted. Values such as 45, -90 or 360 are
            // refused before the shape instance is touched, and are not reduced to an equal angle.
            Require(degrees == 0 || degrees == 90 || degrees == 180 || degrees == 270);
            box.GetShapeInstance().SetOrientation(degrees);
            // Must follow SetOrientation and come before the end of the body: ChangeOutline then
            // calls UpdateArrowEnds, which needs the turned outline.
            box.UpdateShapeGeometry();
        });
    }

    STDMETHODIMP SetShape(BSTR libraryGuid, long index) override
    {
        return Call([&](CBox& box) {
            // Text that is not a GUID gives S_FALSE and leaves the box unchanged.
            const std::optional<GUID> library = ParseGuid(libraryGuid);
            if (!library)
                return S_FALSE;
            box.SetLibShape(*library, index);
            // The style is read after the shape is stored. Only a box of style bsLibShape is
            // repainted; in another style the GUID and index are kept, with no redraw and no
            // modified mark.
            OnItemChanged(box, box.Style == bsLibShape ? Notify::Repaint : Notify::Nothing);
            return S_OK;
        });
    }

    STDMETHODIMP GetShape(BSTR* libraryGuid, long* index) override
    {
        return Call([&](CBox& box) {
            // Both results are required, and both pointers are tested before either is written, so
            // a refused call leaves the host's variables alone.
            if (!libraryGuid || !index)
                return E_INVALIDARG;
            *index = box.LibShapeIndex;
            // By the usual COM rule the returned string belongs to the host, which frees it.
            return Return(libraryGuid, GuidToString(box.LibShapeId));
        });
    }

    STDMETHODIMP get_RotationAngle(float* out) override { return Get(out, &CBox::RotationAngle); }
    STDMETHODIMP put_RotationAngle(float degrees) override
    {
        // Unlike RotateContents and RotateText below, this sends no notice, so redrawing and the
        // modified mark rest with SetRotationAngle.
        return Put(&CBox::SetRotationAngle, degrees, Notify::Nothing);
    }
    STDMETHODIMP get_RotateContents(VARIANT_BOOL* out) override { return Get(out, &CBox::RotateContents); }
    STDMETHODIMP put_RotateContents(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CBox::RotateContents, on, Notify::OldAndNewWithLinks);
    }
    STDMETHODIMP get_RotateText(VARIANT_BOOL* out) override { return Get(out, &CBox::RotateText); }
    STDMETHODIMP put_RotateText(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CBox::RotateText, on, Notify::OldAndNewWithLinks);
    }

    // Arrows and branches

    STDMETHODIMP get_IncmAnchor(EArrowAnchor* out) override { return Get(out, &CBox::IncmAnchor); }
    STDMETHODIMP put_IncmAnchor(EArrowAnchor anchor) override
    {
        // The setting marks the document modified but redraws nothing; arrows already drawn stay
        // as they are on the screen.
        return PutIfChanged(&CBox::IncmAnchor, anchor, Notify::Modified);
    }
    STDMETHODIMP get_OutgAnchor(EArrowAnchor* out) override { return Get(out, &CBox::OutgAnchor); }
    STDMETHODIMP put_OutgAnchor(EArrowAnchor anchor) override
    {
        return PutIfChanged(&CBox::OutgAnchor, anchor, Notify::Modified);
    }

    STDMETHODIMP put_AnchorPattern(IAnchorPattern* pattern) override
    {
        return Call([&](CBox& box) { box.SetAnchorPattern(AnchorPatternFromHost(pattern)); });
    }

    STDMETHODIMP get_Expandable(VARIANT_BOOL* out) override { return Get(out, &CBox::Expandable); }
    STDMETHODIMP put_Expandable(VARIANT_BOOL on) override
    {
        // Two members are passed: the field that holds the present value, and the setter that
        // applies a new one in place of a plain assignment.
        return PutIfChanged(&CBox::Expandable, &CBox::SetExpandable, on, Notify::OldAndNew);
    }
    STDMETHODIMP get_Expanded(VARIANT_BOOL* out) override { return Get(out, &CBox::Expanded); }
    // Expanding or collapsing can show or hide items far from this box, so no single area would
    // do. RepaintAll also has the extents of all items noted as changed.
    STDMETHODIMP put_Expanded(VARIANT_BOOL on) override { return Put(&CBox::SetExpanded, on, Notify::RepaintAll); }
    STDMETHODIMP Expand() override { return put_Expanded(VARIANT_TRUE); }
    STDMETHODIMP Collapse() override { return put_Expanded(VARIANT_FALSE); }

    // As a container

    STDMETHODIMP get_ContainedItems(IGroupItem** out) override
    {
        return Get(
            out, [](CBox& box) { return WrapperOf(&box.GetContainerGroupToRead()); }, kBadParameter);
    }

    STDMETHODIMP get_LayoutGap(long* out) override { return Get(out, &CBox::LayoutGap); }
    STDMETHODIMP put_LayoutGap(long gap) override { return PutLayout(&CBox::LayoutGap, gap); }
    STDMETHODIMP get_LayoutStyle(ELayoutStyle* out) override { return Get(out, &CBox::LayoutStyle); }
    STDMETHODIMP put_LayoutStyle(ELayoutStyle style) override { return PutLayout(&CBox::LayoutStyle, style); }
    STDMETHODIMP get_AllowContainment(VARIANT_BOOL* out) override { return Get(out, &CBox::AllowContainment); }
    STDMETHODIMP put_AllowContainment(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CBox::AllowContainment, on, Notify::Modified);
    }
    STDMETHODIMP get_AutoResizeContainer(VARIANT_BOOL* out) override { return Get(out, &CBox::AutoResizeContainer); }
    STDMETHODIMP put_AutoResizeContainer(VARIANT_BOOL on) override
    {
        return PutIfChanged(&CBox::AutoResizeContainer, on, Notify::Modified);
    }
    STDMETHODIMP ResizeToFitChildren() override
    {
        return Put(&CBox::ResizeToFitChildren, SkipItems::None, Notify::Nothing);
    }

    // Hosted controls and bound windows

    STDMETHODIMP get_AxControlId(BSTR* out) override { return Get(out, &CBox::AxControlId); }
    STDMETHODIMP put_AxControlId(BSTR id) override { return Put(&CBox::SetAxControlId, id, Notify::Nothing); }
    STDMETHODIMP get_ControlActivation(EControlActivation* out) override { return Get(out, &CBox::ControlActivation); }
    STDMETHODIMP put_ControlActivation(EControlActivation mode) override
    {
        return PutIfChanged(&CBox::ControlActivation, mode, Notify::Modified);
    }
    STDMETHODIMP ActivateControl() override { return Put(&CBox::ControlActive, true, Notify::Nothing); }
    STDMETHODIMP DeactivateControl() override { return Put(&CBox::ControlActive, false, Notify::Nothing); }
    STDMETHODIMP get_WindowFrame(ECellBorders* out) override { return Get(out, &CBox::WindowFrame); }
    STDMETHODIMP put_WindowFrame(ECellBorders frame) override
    {
        return PutIfChanged(&CBox::WindowFrame, &CBox::SetWindowFrame, frame, Notify::Repaint);
    }

    STDMETHODIMP get_AxRawPtr(IUnknown** out) override
    {
        // Unlike the lambdas given to Get, this one does not return the object: GetControlUnknown
        // writes to `out` itself, and its result goes to Answer.
        return Answer(
            out, [&](CBox& box) { return box.GetControlUnknown(out); }, E_FAIL);
    }

    STDMETHODIMP get_AxControl(IDispatch** out) override
    {
        return Answer(
            out, [&](CBox& box) { return box.GetControlDispatch(out); }, E_FAIL);
    }

    STDMETHODIMP BindToControl(VARIANT control, ULONG_PTR handle) override
    {
        return Call([&](CBox& box) {
            // The check comes first, because the host may name any window by its handle.
            RequireTrustedCaller(box);
            const ComPtr<IDispatch> object = ObjectIn(control);
            // A nonzero handle wins over the control's own Hwnd, which is asked for only when the
            // handle is 0 and there is an object. With a handle and an object, the window is the
            // handle's and the object is still passed on; with neither, the window is null and the
            // call ends in S_FALSE.
            const HWND window = handle || !object ? reinterpret_cast<HWND>(handle) : WindowOf(*object);
            // IsAlive is asked after WindowOf, since that calls into the host's control, and code
            // running there could delete the box.
            if (!window || !box.IsAlive())
                return S_FALSE;
            box.BindToControl(window, object.Get());
            return S_OK;
        });
    }

    STDMETHODIMP Unbind() override { return Call(&CBox::UnbindWindow); }

private:
    // Shared by both polygon setters. The points are stored in any style, but only a bsPolygon box
    // is repainted; otherwise neither a redraw nor a modified mark follows.
    static void SetPolygon(CBox& box, std::span<const BYTE> coordinates)
    {
        box.SetPolyShape(coordinates);
        OnItemChanged(box, box.Style == bsPolygon ? Notify::Repaint : Notify::Nothing);
    }

    // The arrows are put on the new outline.
    template <class Body>
    HRESULT ChangeOutline(Body body)
    {
        // The arrow ends move inside the change, before the notice is sent, so the new area is
        // measured with the arrows in their final places. The body may end with the box deleted,
        // and its arrows are then left alone.
        return Change(Notify::OldAndNewWithLinks, [&](CBox& box) {
            body(box);
            if (box.IsAlive())
                box.UpdateArrowEnds();
        });
    }

    template <class Field, class Value>
    HRESULT PutLayout(Field field, Value value)
    {
        return Call([&](CBox& box) {
            // The new value is stored first and the old one compared afterwards. Setting a gap of
            // 5 to 5 returns S_OK with no layout and no notice; setting it to 8 leaves 8 in the
            // field by the time RefreshContainer lays out the container.
            if (std::exchange(box.*field, value) == value)
                return S_OK;
            return Change(Notify::Modified, &CBox::RefreshContainer);
        });
    }
};
}  // namespace

// Makes a new wrapper at each call and does not look for an existing one.
ComPtr<IDispatch> MakeBoxWrapper(CBox& box) { return MakeCom<CBoxItem>(box); }
