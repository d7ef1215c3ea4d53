/*
 * Exposes a DecorationLine to Automation hosts. What it shares with other items comes from
 * ItemWrapper; here are its colour and its control points, whose x and y are read and written
 * separately by index.
 */
#include "automation/item_wrapper.h"
#include "links/decoration_line.h"

namespace
{
class DecorationLineCom final : public ItemWrapper<DecorationLine>
{
public:
    using ItemWrapper::ItemWrapper;

    STDMETHODIMP GetDecorationLine(ULONG_PTR* out) override { return GetAddress(out); }
    STDMETHODIMP BeginUndoRecord(VARIANT_BOOL includeLinks) override { return BeginUndo(DependantsIf(includeLinks)); }

    STDMETHODIMP get_Color(OLE_COLOR* out) override { return Get(out, &DecorationLine::FrameColor); }
    // The host's Color is the item's FrameColor.
    STDMETHODIMP put_Color(OLE_COLOR color) override
    {
        return Put(&DecorationLine::FrameColor, color, Notify::Repaint);
    }

    // The index counts from 0, and one beyond the last point throws E_INVALIDARG in ControlPoint,
    // for reading as for writing.
    STDMETHODIMP get_CtrlPtX(long index, long* out) override { return GetCoordinate(index, &Point::x, out); }
    STDMETHODIMP put_CtrlPtX(long index, long x) override { return PutCoordinate(index, &Point::x, x); }
    STDMETHODIMP get_CtrlPtY(long index, long* out) override { return GetCoordinate(index, &Point::y, out); }
    STDMETHODIMP put_CtrlPtY(long index, long y) override { return PutCoordinate(index, &Point::y, y); }
};
}  // namespace

ComPtr<IDispatch> MakeLineWrapper(DecorationLine& line) { return MakeCom<DecorationLineCom>(line); }
