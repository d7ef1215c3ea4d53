/*
 * Reads how items look: brushes, pens, fonts, text formats and anchor patterns. Brushes and anchor
 * patterns first go into tables under their numbers, and items then refer to them by id, so both
 * lists have to be read before the items that use them. A reference that leads nowhere gives no
 * value, and the item keeps what it has.
 */
#include "legacyxml/legacy_reader.h"

#include "model/anchor_pattern.h"
#include "model/text_alignments.h"
#include "storage/font_description.h"
#include "storage/value_codecs.h"

// GCC 12 at -O2 warns falsely that copying an empty literal into a string reads past its end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overread"
std::optional<LegacyReader::BrushRecord> LegacyReader::ReadBrushEntry(const SourceElement& entry)
{
    const std::wstring type = ToLowerString(entry.Attribute(L"Type"));
    if (type == L"solid")
    {
        const std::wstring text = entry.Children().empty() ? L"" : entry.Children().front().Text();
        return BrushRecord{fsSolid, StringToColor(text), StringToColor(text), StringToAlpha(text)};
    }
    if (type != L"gradient")
        return std::nullopt;

    // The nearest quarter turn, except that the last quarter never comes round to the first.
    const long angle = entry.Integer(L"Angle");
    // An angle of 100 counts as 90, 180 as a half turn and 350 as 270, so the last is vertical
    // with its colours swapped.
    const bool vertical = (angle >= 45 && angle < 135) || angle >= 225;
    const std::wstring first = entry.Text(L"Color1");
    BrushRecord brush{vertical ? fsGradientV : fsGradientH, StringToColor(first), StringToColor(entry.Text(L"Color2")),
                      StringToAlpha(first)};
    // Two styles have to serve four directions, so from 135 degrees on the colours change places
    // instead.
    if (angle >= 135)
        std::swap(brush.color1, brush.color2);
    return brush;
}
#pragma GCC diagnostic pop

void LegacyReader::ReadBrushes(const SourceElement& list)
{
    if (list.IntAttribute(L"Count") == 0)
        return;
    RequireStatedCount(list);
    // The table is sized by the elements that are there. A negative Id turns into a huge unsigned
    // index and is dropped with those past the end; of two entries with one Id, the later counts.
    brushes.resize(list.ChildCount());
    for (const SourceElement entry : list.Children())
        if (const size_t index = entry.IntAttribute(L"Id"); index < brushes.size())
            brushes[index] = ReadBrushEntry(entry);
}

void LegacyReader::ReadBrush(const SourceElement& owner, const LateBound& target, const BrushProperties& names)
{
    const std::wstring id = owner.Child(names.element).Attribute(L"Id");
    const size_t index = StringToLong(id);
    // An empty id is no reference, whatever number it converts to. A slot stays empty when its
    // entry has an unknown type or is missing.
    if (id.empty() || index >= brushes.size() || !brushes[index])
        return;
    const BrushRecord& brush = *brushes[index];
    target.Put(names.color, brush.color1);
    target.Put(names.alpha, brush.alpha);
    target.Put(names.style, brush.style);
    target.Put(names.color2, brush.color2);
}

void LegacyReader::ReadPen(const SourceElement& owner, const LateBound& target, const PenProperties& names)
{
    const SourceElement pen = owner.Child(names.element);
    const auto color = pen.FindText(L"Color");
    // Without a colour the whole pen is left out, dash style and width included. With one, either
    // of those may be absent and the target keeps its own.
    if (!color)
        return;
    target.Put(names.color, StringToColor(*color));
    if (const auto style = pen.FindText(L"DashStyle"))
        target.Put(names.dashStyle, EnumValue(*style));
    if (const auto width = pen.FindText(L"Width"))
        target.Put(names.width, StringToLong(*width));
}

// An empty element stands for no font.
ComPtr<IFontDisp> LegacyReader::ReadFont(const SourceNode& font)
{
    const FontDescription description = ReadFontDescription(font.node);
    return description.name ? CreateOleFont(description) : nullptr;
}

ETextStyle LegacyReader::ReadTextFormat(const SourceElement& format, bool fitToPolygon)
{
    // XValue holds the complete style as a number and overrides both alignments and fitToPolygon.
    if (const std::wstring value = format.Attribute(L"XValue"); !value.empty())
        return static_cast<ETextStyle>(StringToLong(value));
    const auto numberOf = [&](std::wstring_view attribute) {
        const std::wstring text = format.Attribute(attribute);
        // The place in the list is the number of the alignment. A name that is not in it gives the
        // length of the list, so StyleOfAlignments has to take that number too.
        return static_cast<long>(std::ranges::find(kAlignmentNames, text) - std::begin(kAlignmentNames));
    };
    return StyleOfAlignments({numberOf(L"Alignment"), numberOf(L"LineAlignment")}, fitToPolygon);
}

// A named pattern takes the place of the registered one of that name, for the whole process.
void LegacyReader::ReadAnchorPatternEntry(const SourceElement& entry)
{
    const LateBound pattern = ReadAnchorPattern(entry);
    if (!pattern)
        return;
    pattern.Put(L"PatternId", entry.Text(L"Id"));
    // Two things are called Id: the child element holds the name put on the pattern, the attribute
    // holds the number that references use. A later entry replaces an earlier one of the same
    // number.
    anchorPatternsById[entry.IntAttribute(L"Id")] = pattern;
}

LateBound LegacyReader::ReadAnchorPattern(const SourceElement& element)
{
    const SourceElement list = element.Child(L"Points");
    if (!list || !list.HasStatedCount())
        return {};

    const LateBound pattern = types.Bind<IAnchorPattern>(Query<IDispatch>(AnchorPattern::CreateInstance()));
    // One point serves the whole list, and these values hold until an element changes them: when
    // the first point sets a cross as its mark and the second says nothing, both get the cross.
    AnchorPoint point{.incoming = true, .outgoing = true, .mark = msCircle};
    for (const SourceNode& child : list.Children())
    {
        ReadAnchorPoint(child, point);
        pattern.Call(L"AddAnchorPoint", point.x, point.y, point.incoming, point.outgoing, point.mark, point.color);
        // The point just added is the last one. The two calls below need its index, so the adding
        // has to come first.
        const long index = pattern.GetLong(L"AnchorPointCount") - 1;
        if (point.changesArrowStyle)
            pattern.Call(L"SetArrowStyleForPoint", index, point.arrowStyle, point.segmentCount);
        pattern.Call(L"SetAnchorPointColumn", index, point.column);
    }
    return pattern;
}

// What the element leaves out stays as the point before it had it.
void LegacyReader::ReadAnchorPoint(const SourceElement& element, AnchorPoint& point) const
{
    const auto read = [&]<class Value>(std::wstring_view name, Value& value, auto convert) {
        if (const auto text = element.FindText(name))
            value = static_cast<Value>(convert(*text));
    };
    const auto enumValue = [&](std::wstring_view text) { return EnumValue(text); };

    read(L"AllowIncoming", point.incoming, StringToBool);
    read(L"AllowOutgoing", point.outgoing, StringToBool);
    read(L"Color", point.color, StringToColor);
    read(L"Column", point.column, StringToLong);
    read(L"MarkStyle", point.mark, enumValue);
    read(L"X", point.x, StringToLong);
    read(L"Y", point.y, StringToLong);
    read(L"ChangeArrowStyle", point.changesArrowStyle, StringToBool);
    read(L"ArrowStyle", point.arrowStyle, enumValue);
    read(L"SegmentCount", point.segmentCount, StringToLong);
}

// Before the pattern table, an element held its pattern itself, or an index into a registry that is gone.
LateBound LegacyReader::ReadPatternReference(const SourceElement& reference)
{
    if (!IsVersion11())
        return reference.IntAttribute(L"RegIndex") == kNoId ? ReadAnchorPattern(reference) : LateBound();

    const std::wstring id = reference.Attribute(L"Id");
    const auto found = anchorPatternsById.find(StringToLong(id));
    // The end has to be ruled out before the key is read. An entry stored under kNoId does not
    // count as found, since that number means no pattern.
    return id.empty() || found == anchorPatternsById.end() || found->first == kNoId ? LateBound() : found->second;
}
