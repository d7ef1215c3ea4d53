/*
 * Turns the child elements of a stored object into property values on a live one.
 * ReadObjectProperties brings the element names up to date and asks the target what kind of value
 * it takes under a name; ReadProperty then converts the text, and names that the target does not
 * know go on to ReadOtherElement. The measure unit stays in the reader with its two scales, for
 * Rescale to apply. AdmitGrid adds to a running total, so it has to run once for each table.
 */
#include "legacyxml/legacy_reader.h"

#include "legacyxml/renames.h"
#include "nodes/table_grid.h"
#include "storage/value_codecs.h"

namespace
{
constexpr std::pair<std::wstring_view, long> kHandleFlags[] = {
    {L"None", 0},
    {L"ResizeTopLeft", 1},
    {L"ResizeTopRight", 2},
    {L"ResizeBottomRight", 4},
    {L"ResizeBottomLeft", 8},
    {L"ResizeTopCenter", 16},
    {L"ResizeMiddleRight", 32},
    {L"ResizeBottomCenter", 64},
    {L"ResizeMiddleLeft", 128},
    {L"Move", 256},
    {L"All", 0xFFFF},
};

struct StoredUnit
{
    std::wstring_view name;
    EUnit unit;
    float fontScale, lengthScale;
};

// The first entry is also the fallback for unknown names. Inch, Millimeter and Display become
// uPixel, and their factors bring stored values to pixels: a length of 10 millimetres becomes 40,
// while a font of 10 points becomes 34.
constexpr StoredUnit kUnits[] = {
    {L"Pixel", uPixel, 1, 1},        {L"Point", uPoint, 1, 1},         {L"Document", uDocument, 1, 1},
    {L"Inch", uPixel, 76.2f, 76.2f}, {L"Millimeter", uPixel, 3.4f, 4}, {L"Display", uPixel, 0.5f, 0.5f},
};

// A number, or names with a comma and a blank between them.
long HandleMaskOf(std::wstring_view text)
{
    if (const auto digits = text.substr(text.starts_with(L'-')); !digits.empty() && iswdigit(digits.front()))
        return StringToLong(text);

    long mask = 0;
    while (!text.empty())
    {
        const std::wstring_view name = text.substr(0, text.find(L','));
        for (const auto& [flagName, flag] : kHandleFlags)
            if (flagName == name)
                mask |= flag;
        // Takes off the name, the comma and the blank: "Move, ResizeTopLeft" loses 6 characters,
        // and the mask ends as 256 + 1 = 257. The last name has nothing behind it, so the minimum
        // keeps the cut inside the text.
        text.remove_prefix(std::min(text.size(), name.size() + 2));
    }
    return mask;
}

// With these a document could have any COM class created, or end the loading state halfway.
bool IsClosedToDocuments(std::wstring_view name) { return name == L"axcontrolid" || name == L"nowloading"; }

// A number as hosts read it in a sentence: 1,048,576.
std::wstring Grouped(int64_t number)
{
    std::wstring digits = std::to_wstring(number < 0 ? -number : number);
    // Goes from the right, so an inserted comma does not shift the places still to come: 1048576
    // gets commas at 4 and then at 1. The place is signed because it drops below zero for short
    // numbers.
    for (auto place = static_cast<ptrdiff_t>(digits.size()) - 3; place > 0; place -= 3)
        digits.insert(static_cast<size_t>(place), 1, L',');
    return number < 0 ? L'-' + digits : digits;
}
}  // namespace

// From here on, the names of properties are in lower case.
void LegacyReader::ReadObjectProperties(const SourceElement& owner, const LateBound& target, size_t start)
{
    const NameScope scope = target.Is<IDiagrex>() ? NameScope::Settings : NameScope::Item;
    // A text format takes the flag as it stands when its element is reached, so PolyTextLayout
    // acts on a TextFormat that comes after it.
    bool fitToPolygon = false;
    for (size_t index = start; index < owner.Children().size(); ++index)
    {
        const SourceNode& child = owner.Children()[index];
        // Renaming comes before lower case, because the old names are compared exactly:
        // BkgrImagePos turns into PicturePos and then into picturepos.
        const std::wstring name = ToLowerString(CurrentPropertyName(child.name, scope));
        if (IsClosedToDocuments(name))
            continue;
        // The target's own properties go first, so the special names below apply where the object
        // has no property of that name.
        if (const DispMember* property = target.FindProperty(name))
            ReadProperty(child, target, name, property->kind);
        else if (name == L"polytextlayout")
            fitToPolygon = StringToBool(child.Text());
        else if (name == L"textformat")
            target.Put(L"TextStyle", ReadTextFormat(child, fitToPolygon));
        else
            ReadOtherElement(child, target, name);
    }
}

void LegacyReader::ReadProperty(const SourceNode& child, const LateBound& target, std::wstring_view name,
                                DispValueKind kind)
{
    switch (kind)
    {
    case DispValueKind::None: return;
    case DispValueKind::Variant: return target.Put(name, VariantFromText(child.Text(), Encoding(), foreignClasses));
    case DispValueKind::Integer:
    case DispValueKind::Unsigned: return ReadIntegerProperty(child.Text(), target, name);
    case DispValueKind::Float: return target.Put(name, StringToFloat(child.Text()));
    case DispValueKind::String: return target.Put(name, child.Text());
    case DispValueKind::Boolean: return target.Put(name, StringToBool(child.Text()));
    case DispValueKind::Color: return target.Put(name, StringToColor(child.Text()));
    case DispValueKind::Enumeration:
        return name == L"measureunit" ? ReadMeasureUnit(child.Text()) : target.Put(name, EnumValue(child.Text()));
    case DispValueKind::Pointer: return ReadPointerProperty(child, target, name);
    }
}

void LegacyReader::ReadIntegerProperty(std::wstring_view text, const LateBound& target, std::wstring_view name)
{
    const long value = name == L"mnphandlesmask" ? HandleMaskOf(text) : StringToLong(text);
    // Either count is checked together with the other one that the control has at that moment. A
    // count that fails is passed over without an error.
    if (name == L"tablerowscount" && !IsValidGrid(value, control.GetLong(L"TableColumnsCount")))
        return;
    if (name == L"tablecolumnscount" && !IsValidGrid(control.GetLong(L"TableRowsCount"), value))
        return;
    if (name == L"shapeorientation" && value == PeekShapeOrientation(target, control))
        return;
    target.Put(name, value);
}

void LegacyReader::ReadPointerProperty(const SourceNode& child, const LateBound& target, std::wstring_view name)
{
    // A null font is put as it is, since an empty element means no font, while a pattern that
    // cannot be found leaves the target's own in place. Other pointer properties are passed over.
    if (name == L"font")
        target.Put(name, ReadFont(child));
    else if (name == L"picture")
        target.Put(name, PictureFromText(child.Text(), Encoding()));
    else if (name == L"anchorpattern")
    {
        if (const LateBound pattern = ReadPatternReference(child))
            target.Put(name, pattern);
    }
    else if (name == L"rowanchorpattern" && IsVersion11())
    {
        if (const LateBound pattern = ReadPatternReference(child))
            target.Put(name, kWholeTable, pattern);
    }
}

// The composite elements, and two colours that older versions named alike on all kinds of item.
void LegacyReader::ReadOtherElement(const SourceNode& child, const LateBound& target, std::wstring_view name)
{
    if (name == L"antialias")
        types.Bind<IGraphics>(target.Get(L"Graphics")).Put(L"AntiAliasing", child.Text() == L"AntiAlias");
    else if (name == L"docextents" || name == L"boundingrect")
    {
        const Rect rect = SourceElement(child).SideAttributes();
        target.Call(name == L"docextents" ? L"SetDocSize" : L"SetRect", rect.left, rect.top, rect.right, rect.bottom);
    }
    else if (name == L"captionformat")
        target.Put(L"CaptionStyle", ReadTextFormat(child));
    else if (name == L"textcolor")
        target.Put(L"CaptionColor", StringToColor(child.Text()));
    else if (name == L"framecolor")
        target.Put(L"Color", StringToColor(child.Text()));
}

void LegacyReader::ReadMeasureUnit(std::wstring_view text)
{
    const auto found = std::ranges::find(kUnits, text, &StoredUnit::name);
    const StoredUnit& stored = found == std::end(kUnits) ? kUnits[0] : *found;
    measureUnit = stored.unit;
    fontScale = stored.fontScale;
    lengthScale = stored.lengthScale;
}

// An old name, a present name or a number. Any other text is 0.
long LegacyReader::EnumValue(std::wstring_view text) const
{
    // The search uses the present name, psDash for a stored Dash, but a miss converts the text as
    // it was stored.
    const auto found = enumConstants.find(std::wstring(CurrentConstantName(text)));
    return found == enumConstants.end() ? StringToLong(text) : found->second;
}

// Rows without columns, and columns without rows, take memory too.
bool LegacyReader::IsValidGrid(int64_t rows, int64_t columns)
{
    // The largest of the three is what counts: 3 rows without columns count as 3, although the
    // product is 0. At 64 bits the product of two 32-bit counts cannot overflow.
    return rows >= 0 && columns >= 0 && std::max({rows, columns, rows * columns}) <= TableGrid::kMaxCells;
}

// A table larger than any table may be is damage, as in every other form. Two attributes can ask for millions of cells
// that no element stands for, so those of all tables share one limit.
void LegacyReader::AdmitGrid(const SourceElement& table, int64_t rows, int64_t columns)
{
    const std::wstring name = L"The table \"" + table.Attribute(L"Id") + L'"';
    // A bad count in the settings is skipped, but here it throws. When both are negative, the
    // message names the rows.
    if (rows < 0 || columns < 0)
        throw ComError(E_FAIL,
                       name + L" has " + Grouped(rows < 0 ? rows : columns) + (rows < 0 ? L" rows." : L" columns."));
    const int64_t cells = std::max({rows, columns, rows * columns});
    if (cells > TableGrid::kMaxCells)
        throw ComError(E_FAIL, name + L" has " + Grouped(cells) + L" cells; a table holds at most " +
                                   Grouped(TableGrid::kMaxCells) + L'.');
    // Cells that the Data element has no child for: 10 rows of 4 columns with 30 children add 10,
    // and more children than cells add 0. Without a Data element the whole grid counts.
    const int64_t unbacked = std::max<int64_t>(cells - table.Child(L"Data").ChildCount(), 0);
    if (cellsWithoutData + unbacked > TableGrid::kMaxCells)
        throw ComError(E_FAIL, name + L" would bring the cells without data to " +
                                   Grouped(cellsWithoutData + unbacked) + L"; a document holds at most " +
                                   Grouped(TableGrid::kMaxCells) + L" of them.");
    cellsWithoutData += unbacked;
}
