/*
 * Writes the styles of a diagram. Brushes and anchor patterns form lists at the top of the
 * document, in which an entry's number is its position, and WriteBrushes and WriteAnchorPatterns
 * record these numbers for the references that follow. Pens, fonts and text formats are not
 * shared: WritePen, WriteFont and WriteTextFormat put them in place, wherever a setting, an item
 * or a cell has one.
 */
#include "legacyxml/legacy_writer.h"

#include "model/anchor_pattern.h"
#include "model/text_alignments.h"
#include "storage/font_description.h"

void LegacyWriter::WriteBrushes(const TargetElement& root)
{
    // Items do not share brushes, even equal ones. With 4 boxes, 1 table and 2 arrows the count is
    // 7 more than the number of default brushes. It is stated first, so the loops below have to
    // write exactly as many.
    const TargetElement list = root.AddList(
        L"Brushes", static_cast<long>(std::size(kDefaultBrushes) + boxes.size() + tables.size() + arrows.size()));
    long count = 0;
    for (const BrushProperties& names : kDefaultBrushes)
        WriteBrush(list, count++, control, names);
    for (const Objects* items : {&boxes, &tables, &arrows})
        for (const LateBound& item : *items)
        {
            // Has to come before the increment in the next call, so that the recorded number is
            // the one in the entry.
            brushIds.Set(item.Dispatch(), count);
            WriteBrush(list, count++, item, kItemBrush);
        }
}

// A style that is not defined leaves an empty element, which keeps the count right.
void LegacyWriter::WriteBrush(const TargetElement& list, long id, const LateBound& owner, const BrushProperties& names)
{
    const TargetElement entry = list.Add(L"Brush");
    const auto alpha = static_cast<short>(owner.GetLong(names.alpha));
    const long style = owner.GetLong(names.style);
    // The Id is set only inside the two branches, so an entry of another style has no attributes
    // either.
    if (style == fsSolid)
        entry.With(L"Id", id).With(L"Type", L"Solid").AddColor(L"Color", owner.Get(names.color), alpha);
    else if (style == fsGradientH || style == fsGradientV)
    {
        entry.With(L"Id", id).With(L"Type", L"Gradient");
        entry.AddInteger(L"Angle", style == fsGradientH ? 0 : 90);
        entry.AddColor(L"Color1", owner.Get(names.color), alpha);
        entry.AddColor(L"Color2", owner.Get(names.color2), alpha);
    }
}

void LegacyWriter::WritePen(const TargetElement& parent, const LateBound& owner, const PenProperties& names)
{
    const TargetElement pen = parent.Add(names.element);
    pen.AddColor(L"Color", owner.Get(names.color));
    // An empty name means that the owner has no such property to read, and the element is left
    // out.
    if (!names.dashStyle.empty())
        pen.AddInteger(L"DashStyle", owner.Get(names.dashStyle));
    if (!names.width.empty())
        pen.AddInteger(L"Width", owner.Get(names.width));
}

void LegacyWriter::WriteFont(const TargetElement& element, const ComPtr<IFont>& font)
{
    if (!font)
        return;
    const FontDescription description = DescribeFont(*font);
    element.AddText(L"Name", description.name.value_or(std::wstring()));
    element.AddText(L"Size", FloatToString(description.points, 2));
    element.AddBool(L"Bold", description.weight == FW_BOLD);
    element.AddBool(L"Italic", description.italic);
    element.AddBool(L"Underline", description.underline);
    element.AddBool(L"Strikeout", description.strikeout);
    element.AddText(L"Unit", L"World");
}

void LegacyWriter::WriteTextFormat(const TargetElement& parent, std::wstring_view name, long style)
{
    // The style is split into a horizontal and a vertical alignment. XValue keeps the number
    // itself, which tells apart styles that share both.
    const TextAlignments alignments = AlignmentsOfStyle(static_cast<ETextStyle>(style));
    parent.Add(name)
        .With(L"Alignment", kAlignmentNames[alignments.alignment])
        .With(L"LineAlignment", kAlignmentNames[alignments.lineAlignment])
        .With(L"XValue", style);
}

// Once for each use. The patterns that tables have for all their rows are not among them.
LegacyWriter::Objects LegacyWriter::PatternsInUse()
{
    Objects patterns;
    // Values that hold no pattern are skipped, so the result has no null entries.
    const auto add = [&](const Variant& value) {
        if (const LateBound pattern = types.Bind<IAnchorPattern>(value))
            patterns.push_back(pattern);
    };
    for (const LateBound& box : boxes)
        add(box.Get(L"AnchorPattern"));
    for (const LateBound& table : tables)
    {
        add(table.Get(L"AnchorPattern"));
        for (long row = 0, count = table.GetLong(L"RowsCount"); row < count; ++row)
            add(table.Get(L"RowAnchorPattern", row));
    }
    return patterns;
}

void LegacyWriter::WriteAnchorPatterns(const TargetElement& root)
{
    // Numbered first, as the count comes before them.
    std::vector<std::pair<LateBound, std::wstring>> entries;
    // This only collects; the XML follows below. The number is taken before the entry is added and
    // so equals its index: the third pattern gets 2.
    const auto write = [&](const LateBound& pattern, std::wstring_view name) {
        anchorPatternIds.Set(pattern.Dispatch(), static_cast<long>(entries.size()));
        entries.emplace_back(pattern, name);
    };

    for (const auto& registered : RegisteredAnchorPatterns())
        write(types.Bind<IAnchorPattern>(Query<IDispatch>(registered)), registered->GetId());

    Objects used = PatternsInUse();
    // A nameless pattern gets an entry for each use, and Set replaces its number each time. After
    // three registered patterns, one that two boxes use takes entries 3 and 4, and every reference
    // to it says 4.
    for (const LateBound& pattern : used)
        if (StringOf(pattern.Get(L"PatternId")).empty())
            write(pattern, L"");

    // A pattern that the registry has since replaced goes without its name, or reading would put it back there.
    for (const LateBound& table : tables)
        used.push_back(types.Bind<IAnchorPattern>(table.Get(L"RowAnchorPattern", kWholeTable)));
    // By now the registered and the nameless patterns in use have numbers. What is left is added
    // once each, as Find sees the number that the first pass over it has set. The patterns for
    // whole tables may be null, hence the first check.
    for (const LateBound& pattern : used)
        if (pattern && anchorPatternIds.Find(pattern.Dispatch()) == kNoId)
            write(pattern, L"");

    const TargetElement list = root.AddList(L"AnchorPatterns", static_cast<long>(entries.size()));
    for (long id = 0; const auto& [pattern, name] : entries)
    {
        // The attribute is the number that references use, rising in step with the numbers set
        // above. The child element of the same name holds the pattern's name.
        const TargetElement entry = list.Add(L"AnchorPattern").With(L"Id", id++);
        entry.AddText(L"Id", name);
        WriteAnchorPoints(entry, pattern);
    }
}

void LegacyWriter::WriteAnchorPoints(const TargetElement& entry, const LateBound& pattern)
{
    const long count = pattern.GetLong(L"AnchorPointCount");
    const TargetElement list = entry.AddList(L"Points", count);
    for (long index = 0; index < count; ++index)
    {
        // The names have to follow the order of the method's outputs, as the types do. The column
        // is not among them and takes a call of its own.
        const auto [x, y, incoming, outgoing, mark, color, changesStyle, style, segments] = pattern.CallForOutputs(
            L"GetAnchorPoint", {VT_I2, VT_I2, VT_BOOL, VT_BOOL, VT_I4, VT_UI4, VT_BOOL, VT_I4, VT_I2}, index);

        const TargetElement point = list.Add(L"AnchorPoint");
        point.AddBool(L"AllowIncoming", incoming);
        point.AddBool(L"AllowOutgoing", outgoing);
        point.AddColor(L"Color", color);
        point.AddInteger(L"Column", pattern.Call(L"GetAnchorPointColumn", index));
        point.AddInteger(L"MarkStyle", mark);
        point.AddInteger(L"X", x);
        point.AddInteger(L"Y", y);
        point.AddBool(L"ChangeArrowStyle", changesStyle);
        point.AddInteger(L"ArrowStyle", style);
        point.AddInteger(L"SegmentCount", segments);
    }
}
