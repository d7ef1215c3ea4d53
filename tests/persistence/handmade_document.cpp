/*
 * Writes binary documents for a chosen format version from plain records. Block walks the table of
 * settings, each with the version that introduced it, and writes its value or, at a Block entry,
 * the records that WriteBlock puts there. Writer holds the version and the bytes and leaves out
 * fields that are newer, so one sequence of calls serves many versions. The order of the table and
 * of the calls is the format itself: moving one shifts the bytes after it. ArchivePart writes the
 * pictures and tags that follow, and Sealed adds signature and checksum.
 */
#include "persistence/handmade_document.h"

#include <algorithm>

namespace
{
using enum HandmadeSetting::Width;

// In the order of the block. A value of 0 is made up by the constructor.
// clang-format off
const std::vector<HandmadeSetting> kSettings = {
    {1, Block, "extent"}, {1, Int32, "BoxFillColor"}, {1, Int32, "BoxFrameColor"}, {1, Int32, "ArrowColor"},
    {1, Int32, "BackColor"}, {1, Int32, "ShadowColor"}, {1, Int32, "TextColor"}, {1, Int32, "TextStyle"},
    {1, Int32, "BoxStyle", 2}, {1, Int32, "ArrowStyle", 1}, {1, Int16, "ArrowSegments", 3}, {1, Bool32, "ShowShadows"},
    {1, Int32, "PicturePos"}, {1, Bool32, "AlignToGrid"}, {1, Bool32, "ShowGrid"}, {1, Int32, "GridColor"},
    {1, Int16, "GridSize"}, {1, Bool32, "AllowRefLinks"}, {1, Int32, "PenStyle"}, {1, Int32, "PenWidth"},
    {1, Block, "active"}, {1, Bool32, "StaticMode"}, {1, Int32, "ScrollX"}, {1, Int32, "ScrollY"},
    {1, Int16, "ZoomFactor"}, {1, Int32, "Behavior", 2}, {1, Int32, "ArrowHead", 5}, {1, Block, "boxes and arrows"},
    {1, Bool8, "ShowToolTips"}, {1, Block, "polygon"}, {1, Int32, "ShadowOffsetX"}, {1, Int32, "ShadowOffsetY"},
    {1, Int32, "DocLeft", -10}, {1, Int32, "DocTop", -20}, {1, Int32, "DocRight", 9000}, {1, Int32, "DocBottom", 8000},
    {1, Int32, "BoxCustomDraw"}, {1, Int32, "RestrObjsToDoc"}, {1, Bool32, "DynamicArrows"}, {1, Int32, "ToolTipStyle"},
    {2, Bool8, "AutoScroll"}, {2, Block, "z-order"}, {2, Int32, "TableFillColor"}, {2, Int32, "TableFrameColor"},
    {2, Int32, "TableRowsCount"}, {2, Int32, "TableColumnsCount"}, {2, Int32, "TableRowHeight"},
    {2, Int32, "TableColWidth"}, {2, Int32, "TableCaptionHeight"}, {2, Int32, "MultiSelStyle"},
    {2, Int32, "ModificationStart"}, {2, Int32, "PrpArrowStartOrnt"}, {2, Text, "TableCaption"},
    {2, Block, "tables and groups"}, {39, Block, "lines"}, {2, Int32, "TableCellBorders"},
    {3, Int32, "UndoDepth"}, {3, Bool8, "SelectAfterPaste"}, {3, Int32, "DragDropMode"}, {3, Bool8, "KbdActive"},
    {3, Int32, "ActiveMnpColor"}, {3, Int32, "SelMnpColor"}, {3, Int32, "DisabledMnpColor"},
    {4, Int32, "BoxSelStyle"}, {4, Int32, "TableSelStyle"}, {4, Int16, "ArrowHeadSize"},
    {4, Bool8, "ShowDisabledHandles"}, {4, Bool8, "ExpandOnIncoming"}, {4, Bool8, "BoxesExpandable"},
    {4, Bool8, "TablesScrollable"}, {4, Bool8, "RecursiveExpand"}, {4, Int32, "ShadowsStyle"},
    {4, Bool8, "ArrowEndsMovable"}, {4, Int32, "BoxIncmAnchor"}, {4, Int32, "BoxOutgAnchor"}, {4, Int32, "ArrowBase", 6},
    {4, Int16, "ArrowBaseSize"}, {4, Int32, "IntermArrowHead", 7}, {4, Int16, "IntermHeadSize"},
    {5, Bool8, "ExtrnDragDrop"},
    {6, Block, "library shape"}, {6, Int32, "SnapStyle"}, {6, Int32, "SnapDistance"}, {6, Int32, "BoxFillStyle"},
    {6, Int32, "BoxFillColor2"}, {6, Int32, "ArrowFillColor"},
    {8, Int32, "FeedbackColor"}, {8, Int32, "FeedbackPenStyle"}, {8, Int32, "FeedbackPenWidth"}, {8, Int32, "LayoutGap"},
    {8, Int32, ""}, {8, Bool8, "FeedbackOnDragOver"},
    {9, Block, "minimum bounds"}, {9, Bool8, "AutoSizeDoc"},
    {10, Bool8, "InplaceEditAllowed"}, {10, Bool8, "ShowFocusFrame"}, {10, Bool32, "SelectAfterCreate"},
    {12, Int32, "ExpandBtnPos"}, {12, Bool8, "ArrowsSplittable"}, {12, Int32, "KbdBehavior"}, {12, Bool8, "FireMouseMove"},
    {15, Text, "AxControlId"}, {15, Bool8, "AllowMultiSel"}, {15, Bool8, "AllowLinksRepeat"}, {15, Int32, "GridStyle"},
    {17, Block, "shape"}, {17, Int16, "ShapeOrientation", 270}, {17, Int32, "ShowAnchors", saAlways},
    {17, Int32, "SnapToAnchor"}, {17, Int8, "", 1}, {17, Int32, "IconTextWidth"},
    {18, Int32, "ArrowCrossings"}, {18, Int32, "CrossRadius"}, {18, Bool8, "RouteArrows"}, {18, Int32, "TableLinkStyle"},
    {20, Int32, "HostedAxActivation"}, {20, Bool8, "EnableStyledText"}, {20, Block, "zero"},
    {21, Bool8, "AllowUnconnectedArrows"}, {21, Int16, "ScrollRate"}, {21, Int16, "BoxFillColorAlpha"},
    {21, Int16, "ArrowFillColorAlpha"}, {21, Int16, "TableFillColorAlpha"}, {21, Int16, "ShadowColorAlpha"},
    {22, Int32, "TableStyle"},
    {24, Bool8, "ArrowsSnapToNodeBorders"}, {24, Int32, "", 1}, {24, Block, "zero"}, {24, Int32, "", 16},
    {24, Text, "ArrowText"}, {24, Text, "BoxText"},
    {25, Int32, "ArrowTextStyle"}, {25, Int16, "ScrollZoneSize"}, {26, Int32, "HitTestPriority"},
    {26, Int32, "ArrowSelStyle"}, {27, Int32, "BoxWindowFrame"}, {27, Bool8, "AllowUnanchoredArrows"},
    {28, Int32, "MeasureUnit", uPoint}, {28, Float, "SelHandleSize"}, {29, Bool8, "SelectionOnTop"},
    {30, Int32, "ToolTipDelay"}, {30, Int32, "BoxPicturePos"}, {30, Float, "MergeThreshold"}, {30, Int8, "ControlPadding"},
    {31, Bool8, "RoundedArrows"}, {31, Float, "RoundedArrowsRadius"}, {35, Bool8, "DisableNoScroll"},
    {41, Int32, "ToolTipAutoPop"}, {42, Bool8, "DrawAxBoxShapes"}, {43, Bool8, "InplaceEditAcceptOnEnter"},
    {43, Bool8, "InplaceEditCancelOnEsc"},
};
// clang-format on

constexpr BYTE kNo = 0, kYes = 1;

// Values go out as they lie in memory, so the C++ type of an argument decides the width of the
// field: a plain 0 takes four bytes, short{0} two and kNo one. Changing the type of a literal
// changes the format. As an aggregate it can start empty or with bytes already in it.
struct Writer
{
    // Each value at the width of its type, if the version has it.
    template <class... Values>
    void operator()(long since, const Values&... values)
    {
        // The fold writes the values from left to right, and either all of them or none.
        if (version >= since)
            (Add(values), ...);
    }

    void Add(const auto& value) { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    // The length in characters comes first, then UTF-16 without a terminator: L"box" takes 4 + 6 =
    // 10 bytes. The argument must be a std::wstring, hence the s after the literals; a bare
    // literal would go to the template above and be written as a raw array.
    void Add(const std::wstring& text)
    {
        Add(static_cast<long>(text.size()));
        bytes.append(reinterpret_cast<const char*>(text.data()), 2 * text.size());
    }

    long version;
    std::string bytes{};
};

using namespace std::string_literals;

// The part shared by boxes, tables, arrows and the line. A document of version 10 gets the fields
// up to the user text and nothing of 18 and later.
void WriteItem(Writer& out, const Rect& bounds, long id, long zIndex)
{
    out(1, bounds, bounds, bounds, bounds, 1000 + id, 0, 2);
    out(2, zIndex);
    out(3, 4, 5);
    out(4, kNo);
    out(6, 66);
    out(10, L"user"s);
    out(18, kYes);
    out(21, short{200});
    out(38, kYes);
    out(39, 1);
    out(40, short{210}, 0);
}

void WriteNode(Writer& out, const Rect& bounds, long id, long zIndex)
{
    WriteItem(out, bounds, id, zIndex);
    out(23, short{0}, short{11}, short{12}, short{0}, short{0});
    out(30, short{-1});
    // The calls follow the order of the stream and not of the versions: this field from version 1
    // stands behind those from 23 and 30. Do not sort them.
    out(1, id);
}

void WriteBox(Writer& out, const HandmadeDocument::Box& box)
{
    WriteNode(out, box.bounds, box.id, box.zIndex);
    // The name of the shape is written from version 17 on, so an older box cannot refer to one and
    // is a plain rectangle.
    out(1, RGB(0, 200, 0), 0, 0, out.version >= 17 ? bsShape : bsRect, 0, L"box"s, L"box tip"s, tsCenter, psSolid, 0);
    // Writer can only add fields from a version on. One that a later version dropped needs a
    // condition of its own, here and in WriteArrow.
    if (out.version < 40)
        out(1, 0);
    out(3, 511);
    out(4, kNo, kYes, aaNoAnchor, aaNoAnchor, picCenter);
    out(6, fsSolid, 0);
    out(8, 0, psSolid, 3, 14, 0, 60, 40, kNo);
    out(13, kYes);
    out(15, L""s, 0, kYes, 1);
    out(16, kYes);
    out(17, kYes, box.shape, short{0}, kNo);
    out(20, kNo);
    out(22, kYes, L"link"s);
    out(27, 0);
    out(28, 0.0f, kNo);
    out(30, -1);
    out(32, kNo);
    out(41, kYes);
}

// A row below -1 means that the end is at no table row: the first number is 17 and no row follows.
// From -1 up the number is 21 and the row is written last.
void WriteEnd(Writer& out, BYTE end, Point percent, long row)
{
    out(2, row < -1 ? 17 : 21, Point());
    // From version 34 the end comes first and the percentages are floats. Before that they are a
    // Point, and the end follows it.
    if (out.version >= 34)
        out(2, end, static_cast<float>(percent.x), static_cast<float>(percent.y));
    else
        out(2, percent, end);
    if (row >= -1)
        out(2, row);
}

void WriteArrow(Writer& out, const HandmadeDocument::Arrow& arrow)
{
    // The arrow needs at least one point, since front and back are not defined for an empty
    // vector. The bounds span the first and last point and ignore those between.
    const Point first = arrow.points.front(), last = arrow.points.back();
    WriteItem(out, {first.x, first.y, last.x, last.y}, arrow.id, arrow.zIndex);
    out(1, arrow.id, 0, asPolyline, 1, 0, L""s, arrow.origin, arrow.destination,
        static_cast<long>(arrow.points.size()));
    // The number of points went out just before, as the last field of the call above; the reader
    // has no other sign of where they end.
    for (const Point point : arrow.points)
        out(1, point);
    if (out.version < 4)
        out(1, Rect());
    out(1, Size(), Point(), kNo, psSolid, ahTriangle, 0, kNo, 0);
    if (out.version < 2)
        out(1, Rect());
    // The origin alone can be at a table row. The destination gets -2 and so has no row field.
    WriteEnd(out, 0, {100, 50}, arrow.originRow);
    WriteEnd(out, 1, {0, 50}, -2);
    out(2, 0);
    out(4, short{15}, ahNone, short{15}, ahNone, short{10});
    out(12, kYes, kYes);
    out(17, -1, -1);
    out(18, kNo);
    out(22, kNo);
    out(24, kNo);
    out(25, 0);
    out(26, 1);
    out(27, L"arrow tip"s);
    out(37, INT_MAX, 0);
}

void WriteTable(Writer& out, const HandmadeDocument::Table& table)
{
    // Writes the same values once for each of the six cells, as two columns by three rows make
    // them.
    const auto cells = [&](long since, const auto&... values) {
        for (int cell = 0; cell < 6; ++cell)
            out(since, values...);
    };
    WriteNode(out, {20, 200, 120, 290}, table.id, table.zIndex);
    // The row count is taken from the record, but six cells follow whatever it says, so the two
    // agree only for a count of 3.
    out(2, table.rowCount, 2, 20, 20, 20, 50, ctFixedWidth, 50, ctFixedWidth);
    // The cells go row by row, with the letter for the column and the digit for the row. The field
    // from version 7 belongs to each cell here, whereas the later cell fields come in runs of six
    // further down.
    for (const wchar_t* text : {L"a0", L"b0", L"a1", L"b1", L"a2", L"b2"})
    {
        out(2, tsLeft, std::wstring(text));
        out(7, picTopLeft);
    }
    out(2, 0, 0xA0A0B4, 0, tsCenter, short{22}, psSolid, 50, 20, L"caption"s, L""s, cbSimple);
    out(4, kNo, 0, picCenter);
    out(14, 511);
    out(15, 1);
    out(16, kNo);
    out(17, 0xA0A0B4, 0, psSolid, 3);
    out(18, tlsRows);
    cells(19, -1);
    out(22, tsRect, kYes, L""s);
    cells(26, -1);
    out(27, kNo, kNo, kNo, kNo, kNo);
    out(28, kNo);
    cells(28, short{1}, short{1});
    out(29, kNo, kNo, kYes, kNo, kYes, kNo, kYes);
    out(35, kNo);
    cells(36, L"cell tip"s);
}

void WriteGroup(Writer& out, const HandmadeDocument::Group& group)
{
    // The count has to match the entries that follow, one for each attached id.
    out(2, group.master, static_cast<long>(group.attached.size()));
    for (const long id : group.attached)
        out(2, id, atFixedCorner, 0, Rect());
    out(2, kNo);
    out(4, 9);
    out(8, kNo);
    out(28, kNo);
}

// The records carry no count of their own and no end mark, so the caller writes the count first.
template <class Record>
void WriteAll(Writer& out, const std::vector<Record>& records, void (*write)(Writer&, const Record&))
{
    for (const Record& record : records)
        write(out, record);
}

// Narrows to a four-byte long. Writer would store a size_t at its full width, which is eight bytes
// in a 64-bit build.
long CountOf(const auto& records) { return static_cast<long>(records.size()); }

// The names are those of the Block entries in the table of settings. One that matches no branch
// writes nothing, so a misspelt name silently shortens the document. The calls here say version 1
// because Block has already compared the version.
void WriteBlock(Writer& out, const std::string& name, const HandmadeDocument& document)
{
    if (name == "extent")
        out(1, 4000, 3000);
    else if (name == "active")
        out(1, document.activeId);
    else if (name == "polygon")
        out(1, 6, std::array<BYTE, 6>{50, 0, 100, 100, 0, 100});
    else if (name == "z-order")
        out(1, document.zOrderCount);
    else if (name == "library shape")
        out(1, IID_IStream, 4);
    else if (name == "minimum bounds")
        out(1, Rect(1, 2, 300, 400));
    else if (name == "shape")
        out(1, document.defaultShape);
    else if (name == "zero")
        out(1, kNo);
    else if (name == "boxes and arrows")
    {
        // Both counts stand before the first box. For tables and groups each count stands right
        // before its own records.
        out(1, CountOf(document.boxes), CountOf(document.arrows));
        WriteAll(out, document.boxes, WriteBox);
        WriteAll(out, document.arrows, WriteArrow);
    }
    else if (name == "tables and groups")
    {
        out(1, CountOf(document.tables));
        WriteAll(out, document.tables, WriteTable);
        out(1, CountOf(document.groups));
        WriteAll(out, document.groups, WriteGroup);
    }
    else if (name == "lines" && document.lineZIndex < 0)
        out(1, 0);
    else if (name == "lines")
    {
        out(1, 1);
        WriteItem(out, {300, 10, 400, 30}, 99, document.lineZIndex);
        out(1, 99, 2, Point(300, 10), Point(400, 30), RGB(200, 0, 0), psSolid);
    }
}

// A BMP file of one pixel in the persistent form of an OLE picture.
void WritePicture(Writer& out)
{
    // The headers take 14 + 40 = 54 bytes and the pixel row 4, which makes 58. A row of three
    // bytes is padded to four, so the int 0xFF gives one blue pixel and its padding.
    constexpr DWORD kOffset = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER), kSize = kOffset + 4;
    out(1, kYes);
    out(37, 0);
    // The first number counts all that follows it: 8 bytes for the two numbers before the file and
    // 58 for the file, together 66.
    out(1, uint64_t{8 + kSize}, 0x746C, kSize, BITMAPFILEHEADER{0x4D42, kSize, 0, 0, kOffset},
        BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1, 1, 1, 24}, 0xFF);
}

void WriteTag(Writer& out, long since, long value) { out(since, kYes, VARTYPE{VT_I4}, value); }

// CRC-16/ARC, but for one entry of its table.
uint32_t Checksum(const std::string& bytes)
{
    uint32_t crc = 0;
    for (const BYTE byte : bytes)
    {
        // Works out the table entry for this index on the spot: 1 becomes 0xC0C1 after its eight
        // shifts.
        const uint32_t index = (crc ^ byte) & 0xFF;
        uint32_t entry = index;
        for (int bit = 0; bit < 8; ++bit)
            entry = entry >> 1 ^ (entry & 1 ? 0xA001 : 0);
        // The deviation touches the 16 indices whose high nibble is F. That is what one changed
        // entry gives in a table looked up by high nibble.
        crc = crc >> 8 ^ entry ^ (index >= 0xF0 ? 0x0200 : 0);
    }
    return crc;
}
}  // namespace

HandmadeDocument::HandmadeDocument(long version) : version(version), settings(kSettings)
{
    // The index counts the Block entries and the settings with a fixed value too, so inserting an
    // entry changes the made-up values after it. BoxFillColor has index 1 and gets 51.
    for (long index = 0; HandmadeSetting & setting : settings)
    {
        // A flag takes one bit of its index, and the version picks the bit: version 43 shifts by 5
        // % 5 = 0 and sets the flags with an odd index, version 44 shifts by 4. Five versions in a
        // row look at the five low bits, so two flags that differ in these are told apart by one
        // of them. The version must not go beyond 48, where the shift could become negative.
        if (setting.width == Bool8 || setting.width == Bool32)
            setting.value = index >> (48 - version) % 5 & 1;
        else if (setting.value == 0)
            setting.value = 50 + index;
        ++index;
    }
}

// The name must be in the table, because the result of the search is used without a check. A
// setting that has to be 0 is set through this after construction, since the constructor replaces
// zeros.
long& HandmadeDocument::operator[](const std::string& setting)
{
    return std::ranges::find(settings, setting, &HandmadeSetting::name)->value;
}

std::string HandmadeDocument::Block() const
{
    Writer out{version};
    // The casts matter, because Writer takes the width from the type. A Text setting of 107
    // becomes a string of three digits.
    for (const auto& [since, width, name, value] : settings)
        switch (width)
        {
        case Int32:
        case Bool32: out(since, value); break;
        case Int16: out(since, static_cast<short>(value)); break;
        case Int8:
        case Bool8: out(since, static_cast<BYTE>(value)); break;
        case Float: out(since, static_cast<float>(value)); break;
        case Text: out(since, std::to_wstring(value)); break;
        // Qualified, because inside this class the bare name means the method. The version is
        // compared here for the whole block.
        case HandmadeSetting::Block:
            if (version >= since)
                WriteBlock(out, name, *this);
        }

    Writer head{1};
    // The size is known only once the rest is written, so the head has a writer of its own. It
    // counts its own two numbers: 100 bytes of settings give 108. Version 1 in that writer lets
    // both through for whatever version the document has.
    head(1, 8 + CountOf(out.bytes), version);
    return head.bytes + out.bytes;
}

// The first box has a picture that the others repeat. Tags count up within each kind, and there are no fonts.
std::string HandmadeDocument::ArchivePart() const
{
    Writer out{version};
    out(1, kNo, kNo);
    // The parts have no ids, so the loops must run over the same records in the same order as
    // those in WriteBlock.
    for (long index = 0; index < CountOf(boxes); ++index)
    {
        index == 0 ? WritePicture(out) : out(1, BYTE{2}, 0);
        out(1, kNo);
        // The third box gets 12, the second arrow 21 and the second table 41, so a tag that lands
        // on the wrong item shows.
        WriteTag(out, 19, 10 + index);
    }
    for (long index = 0; index < CountOf(arrows); ++index)
    {
        out(1, kNo);
        WriteTag(out, 19, 20 + index);
    }
    for (long index = 0; index < CountOf(tables); ++index)
    {
        out(2, kNo);
        // The six cells come before the tag of their table, with 30 to 35 in each table.
        for (long cell = 0; cell < 6; ++cell)
        {
            out(7, kNo);
            WriteTag(out, 19, 30 + cell);
            out(32, kNo);
        }
        out(2, kNo);
        WriteTag(out, 19, 40 + index);
    }
    out(30, kNo);
    WriteTag(out, 33, 50);
    // Tests the sign as WriteBlock does, so the tag is there exactly when a line was written.
    if (lineZIndex >= 0)
        WriteTag(out, 39, 60);
    return out.bytes;
}

// The checksum covers the block alone, without the signature before it and the archive part after
// it. Being static, it can also seal a block that a test has altered.
std::string HandmadeDocument::Sealed(const std::string& block)
{
    Writer out{1, "DgR*" + block};
    out(1, Checksum(block));
    return out.bytes;
}
