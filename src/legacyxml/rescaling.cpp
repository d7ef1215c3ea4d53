// Converting a diagram that was stored in inches, millimetres or display units to pixels.
#include "legacyxml/legacy_reader.h"

#include "storage/font_description.h"

namespace
{
// Multiplies the lengths and font sizes of the control and its items by two fixed factors. Values
// are read and put back in place, so a second run over the same object would scale it again.
class Scaler
{
public:
    Scaler(float lengthScale, float fontScale) : lengthScale(lengthScale), fontScale(fontScale) {}

    void ScaleSettings(const LateBound& control) const
    {
        // Read before the document size changes and put back after everything else, so that a
        // scroll position moved by the new size does not get into the result.
        const Variant scrollX = control.Get(L"ScrollX"), scrollY = control.Get(L"ScrollY");
        ScaleRect(control, L"GetDocSize", L"SetDocSize");
        ScaleFont(control);
        ScaleLengths(control, {L"TableColWidth", L"TableRowHeight", L"TableCaptionHeight", L"ArrowHeadSize",
                               L"ArrowBaseSize", L"IntermHeadSize", L"PenWidth", L"GridSize", L"CrossRadius",
                               L"ShadowOffsetX", L"ShadowOffsetY", L"SelHandleSize"});
        control.Put(L"ScrollX", Scaled(scrollX));
        control.Put(L"ScrollY", Scaled(scrollY));
    }

    void ScaleNode(const LateBound& node) const
    {
        ScaleLengths(node, {L"PenWidth", L"CaptionHeight", L"ShadowOffsetX", L"ShadowOffsetY"});
        ScaleRect(node, L"BoundingRect", L"SetRect");
        // Boxes come through here as well as tables, so both kinds are asked for their columns and
        // rows.
        ScaleEach(node, node.GetLong(L"ColumnsCount"), L"GetColWidth", L"SetColWidth");
        ScaleEach(node, node.GetLong(L"RowsCount"), L"GetRowHeight", L"SetRowHeight");
        ScaleFont(node);
        // Counts through the constants, so those from ncMinWidth to ncMaxHeight have to stay
        // without gaps.
        for (long constraint = ncMinWidth; constraint <= ncMaxHeight; ++constraint)
            node.Put(L"Constraints", constraint, Scaled(node.Get(L"Constraints", constraint)));
    }

    void ScaleArrow(const LateBound& arrow) const
    {
        ScaleLengths(arrow, {L"PenWidth", L"ShadowOffsetX", L"ShadowOffsetY", L"ArrowHeadSize", L"ArrowBaseSize",
                             L"IntermHeadSize"});
        ScaleFont(arrow);
    }

    std::vector<Point> ScaledPoints(const LateBound& arrow) const
    {
        std::vector<Point> points;
        for (long index = 0, count = arrow.GetLong(L"CtrlPtCount"); index < count; ++index)
            points.emplace_back(Scaled(arrow.GetLong(L"CtrlPtX", index)), Scaled(arrow.GetLong(L"CtrlPtY", index)));
        return points;
    }

private:
    long Scaled(long length) const { return Truncate(static_cast<float>(length) * lengthScale); }

    // In the type that it came in, and at the end of that type's range when it no longer fits.
    Variant Scaled(const Variant& length) const
    {
        // A float keeps its fraction. A short of 500 inches would come to 38100 and is held at
        // 32767.
        if (length.vt == VT_R4)
            return Variant(length.fltVal * lengthScale);
        const long scaled = Scaled(LongOf(length));
        return Variant(length.vt == VT_I2 ? std::clamp<long>(scaled, SHRT_MIN, SHRT_MAX) : scaled);
    }

    void ScaleLengths(const LateBound& owner, std::initializer_list<std::wstring_view> names) const
    {
        for (const std::wstring_view name : names)
            owner.Put(name, Scaled(owner.Get(name)));
    }

    void ScaleRect(const LateBound& owner, std::wstring_view getter, std::wstring_view setter) const
    {
        // The sides are scaled, not the width and height: two boxes that meet at 25 millimetres
        // both get 100 there and still meet.
        const auto [left, top, right, bottom] = owner.CallForOutputs(getter, {VT_I4, VT_I4, VT_I4, VT_I4});
        owner.Call(setter, Scaled(left), Scaled(top), Scaled(right), Scaled(bottom));
    }

    void ScaleEach(const LateBound& table, long count, std::wstring_view getter, std::wstring_view setter) const
    {
        for (long index = 0; index < count; ++index)
            table.Call(setter, index, Scaled(table.Call(getter, index)));
    }

    void ScaleFont(const LateBound& owner) const
    {
        // A font object held by several owners would be scaled once for each of them if it were
        // changed in place, hence the clone. Without a font, or when cloning fails, the owner
        // keeps what it has.
        const auto font = Query<IFont>(ObjectOf(owner.Get(L"Font")));
        ComPtr<IFont> clone;
        if (!font || FAILED(font->Clone(&clone)))
            return;
        clone->put_Size(FontSizeOfPoints(static_cast<float>(DescribeFont(*font).points) * fontScale));
        owner.Put(L"Font", clone);
    }

    const float lengthScale, fontScale;
};
}  // namespace

// Runs after the unit and the items are read, since it needs the two scales and goes through the
// maps of boxes, tables and arrows.
void LegacyReader::Rescale()
{
    const Scaler scaler(lengthScale, fontScale);
    // Has to live until the last arrow has its points back; let go earlier, routing could replace
    // them.
    const auto unrouted = SuspendRouting();

    // Taken first, because moving a node moves its arrows.
    std::map<long, std::vector<Point>> points;
    for (const auto& [id, arrow] : arrowsById)
        points[id] = scaler.ScaledPoints(arrow);

    scaler.ScaleSettings(control);
    for (const auto& [id, box] : boxesById)
        scaler.ScaleNode(box);
    for (const auto& [id, table] : tablesById)
        scaler.ScaleNode(table);
    // Arrows come after the boxes and tables, which have their final places by now, and take the
    // points worked out at the start.
    for (const auto& [id, arrow] : arrowsById)
    {
        scaler.ScaleArrow(arrow);
        SetControlPoints(arrow, points[id]);
    }
}
