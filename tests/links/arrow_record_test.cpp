// The stored forms of arrows and decoration lines, through item streams.
#include "links/arrow_fixture.h"
#include "platform/stream.h"

#include <cstring>

namespace
{
using Bytes = std::vector<BYTE>;

// Strings the raw bytes of the fields together in argument order with no padding between them, so
// the type of an argument fixes its stored width. Packed(2L, L'~', L'~') is eight bytes: a
// four-byte 2 and two wide characters of two bytes. Write 1L or short{21} where a plain 1 or 21
// would give the wrong width.
template <class... Fields>
Bytes Packed(const Fields&... fields)
{
    Bytes bytes;
    (bytes.insert(bytes.end(), reinterpret_cast<const BYTE*>(&fields), reinterpret_cast<const BYTE*>(&fields + 1)),
     ...);
    return bytes;
}

// The label of the arrow under test, as it is stored. The offsets below count from it.
const Bytes kLabel = Packed(2L, L'~', L'~');
// The label takes bytes 0 to 7, so the origin's id follows at 8, the destination's at 12 and the
// point count at 16. Ahead of the label lie the text colour at -4, the segments at -8, the style
// at -12, the colour at -16 and the arrow's own id at -20.
constexpr ptrdiff_t kStyle = -12, kSegments = -8, kOriginId = 8, kDestinationId = 12, kPointCount = 16;
// Two points of eight bytes end at 36, and 34 more bytes of fixed fields lead up to 70. Another
// number of points would shift this offset.
constexpr ptrdiff_t kOriginLinkSize = 70;  // after two points

class ArrowRecord : public ArrowTest
{
protected:
    // Everything, by way of a rubber band.
    Bytes Save()
    {
        // The rubber band spans (0, 0) to (400, 400) and has to begin on empty ground, so keep the
        // items of these tests inside that square and away from its lower right corner.
        diagram->put_Behavior(bhModify);
        diagram->ClearSelection();
        Drag({400, 400}, {0, 0});
        const auto stream = CreateMemoryStream();
        ThrowIfFailed(diagram->SaveToStream(reinterpret_cast<IDispatch*>(stream.Get())));
        return StreamContents(*stream);
    }

    // Two boxes with an arrow from (60, 40) to (220, 40).
    Bytes SaveLinkedBoxes()
    {
        // The text is the mark that At searches for; without it none of the offsets can be used.
        Arrow(Box(20, 20, 40, 40), Box(220, 20, 40, 40))->put_Text(Bstr(L"~~"));
        return Save();
    }

    // Clears the diagram first, so that whatever is found after the call came from the bytes. The
    // result is handed back for tests that expect a failure.
    HRESULT Load(const Bytes& bytes)
    {
        diagram->ClearAll();
        return diagram->LoadFromStream(reinterpret_cast<IDispatch*>(CreateMemoryStream(bytes).Get()));
    }

    // Throws when the load fails, and picks the arrow by index 0, which suits records that hold a
    // single arrow.
    ComPtr<IArrowItem> LoadArrow(const Bytes& bytes)
    {
        ThrowIfFailed(Load(bytes));
        return Get(Get(diagram, &IDiagrex::get_Arrows), &IArrows::get_Item, 0);
    }

    // Finds the first place where the length and both characters of the label stand together, and
    // throws if there is none. The iterator points into the caller's bytes, so inserting or
    // erasing there ends its use.
    static Bytes::iterator At(Bytes& bytes, ptrdiff_t offset)
    {
        const auto label = std::ranges::search(bytes, kLabel);
        ThrowIfFailed(label.empty() ? E_FAIL : S_OK);
        return label.begin() + offset;
    }

    // Works on its own copy, so one saved record can serve many damages. Calls may be nested as
    // long as the inner one leaves the label alone: a patch at offset 0 overwrites the label's
    // length, and At would not find it again.
    static Bytes Patched(Bytes bytes, ptrdiff_t offset, long value)
    {
        std::ranges::copy(Packed(value), At(bytes, offset));
        return bytes;
    }
};

TEST_F(ArrowRecord, EveryFieldHasItsPlaceAndComesBack)
{
    const auto arrow = LoadArrow(SaveLinkedBoxes());
    arrow->put_Color(0x010203);
    arrow->put_TextColor(0x040506);
    arrow->put_FillColor(0x070809);
    arrow->put_ToolTip(Bstr(L"t"));
    arrow->put_PenStyle(psDot);
    arrow->put_ArrowHead(ahQuill);
    arrow->put_ArrowBase(ahCircle);
    arrow->put_IntermArrowHead(ahSlash);
    arrow->put_ArrowHeadSize(21);
    arrow->put_ArrowBaseSize(22);
    arrow->put_IntermHeadSize(23);
    arrow->put_Dynamic(VARIANT_TRUE);
    arrow->put_Rigid(VARIANT_TRUE);
    arrow->put_AllowMoveEnd(VARIANT_FALSE);
    arrow->put_PrpStartOrientation(soVertical);
    arrow->put_TextStyle(atsRotate);
    arrow->put_SelStyle(sstDashFrame);
    arrow->put_VariantTag(Variant(L"tag"));
    arrow->SetTextPosition(-1, 7);

    // Each 17 is the size of the link record behind it: a point of 8 bytes, a flag of 1 and a
    // relative place of 8. The places are percentages of the node: (60, 40) is 100 across and 50
    // down the first box, (220, 40) is 0 across and 50 down the second. The flag is false for the
    // origin and true for the destination.
    const Bytes afterLabelExtent = Packed(false, psDot, ahQuill, 0x070809L, true, 1L,  //
                                          17L, Point(), false, PointF{100, 50}, 17L, Point(), true, PointF{0, 50},
                                          soVertical, short{21}, ahCircle, short{22}, ahSlash, short{23}, true, false,
                                          -1L, -1L, false, true, false, atsRotate, sstDashFrame, 1L, L't', -1L, 7L);
    const auto expectFields = [&](Bytes bytes) {
        EXPECT_EQ(Bytes(At(bytes, -16), At(bytes, 0)), Packed(0x010203L, asPolyline, 1L, 0x040506L));
        EXPECT_EQ(Bytes(At(bytes, kPointCount), At(bytes, 36)), Packed(2L, Point(60, 40), Point(220, 40)));
        // The 16 bytes from 36 to 52 are left out of the comparison.
        EXPECT_EQ(Bytes(At(bytes, 52), At(bytes, 52) + std::ssize(afterLabelExtent)), afterLabelExtent);
    };

    const Bytes saved = Save();
    expectFields(saved);
    const auto loaded = LoadArrow(saved);
    // The first check covers the writer. Saving the loaded arrow once more shows that the reader
    // put the same values back.
    expectFields(Save());
    EXPECT_EQ(View(Get(loaded, &IArrowItem::get_VariantTag).bstrVal), L"tag");
}

TEST_F(ArrowRecord, ACountThatRunsPastTheRecordFailsTheLoad)
{
    const Bytes saved = SaveLinkedBoxes();
    // The counts of 1000 and -1 cannot be met by the bytes that follow. The last case is the
    // narrow one: 16 is one byte less than the link's fields need. A failed load must also leave
    // no half-read arrow behind.
    const std::pair<ptrdiff_t, long> damages[] = {
        {0, 1000}, {kPointCount, 1000}, {kPointCount, -1}, {kOriginLinkSize, 1000}, {kOriginLinkSize, 16}};
    for (const auto& [offset, value] : damages)
    {
        EXPECT_TRUE(FAILED(Load(Patched(saved, offset, value)))) << offset;
        EXPECT_EQ(ArrowCount(), 0);
    }
}

TEST_F(ArrowRecord, PointsThatDisagreeWithTheStyleAreRebuilt)
{
    const Bytes saved = SaveLinkedBoxes();
    // Two stored points make one segment, whatever the patched count of 9 says.
    EXPECT_EQ(Get(LoadArrow(Patched(saved, kSegments, 9)), &IArrowItem::get_Segments), 1);
    // A curve of one segment needs four points and the record has two, so the line is divided
    // anew: 160 / 3 puts the inner points at 113 and 166, fractions dropped.
    EXPECT_EQ(Points(LoadArrow(Patched(saved, kStyle, asBezier))), (Line{{60, 40}, {113, 40}, {166, 40}, {220, 40}}));
    // A huge segment count must not be turned into as many points.
    EXPECT_LT(Points(LoadArrow(Patched(Patched(saved, kStyle, asBezier), kSegments, INT32_MAX))).size(), 1000u);
}

TEST_F(ArrowRecord, AnEndOnNothingOrOnAnArrowBecomesFree)
{
    Bytes saved = SaveLinkedBoxes();
    long ownId = 0;
    // Copied byte by byte, because the id may lie at an address that is not aligned for a long.
    std::memcpy(&ownId, &*At(saved, -20), sizeof ownId);

    const auto arrow = LoadArrow(Patched(Patched(saved, kOriginId, 999), kDestinationId, ownId));
    EXPECT_EQ(Get(arrow, &IArrowItem::get_OriginType), aiNone);
    EXPECT_EQ(Get(arrow, &IArrowItem::get_DestinationType), aiNone);
    // Dividing the line again shows that the freed ends still hold their places: the new point is
    // half way, at 140.
    arrow->put_Segments(2);
    EXPECT_EQ(Points(arrow), (Line{{60, 40}, {140, 40}, {220, 40}}));
}

TEST_F(ArrowRecord, AFontIsStoredAndUndoTakesItAwayAgain)
{
    diagram->put_UndoDepth(5);
    const auto arrow = LoadArrow(SaveLinkedBoxes());
    const size_t sizeWithoutFont = Save().size();

    arrow->BeginUndoRecord(VARIANT_FALSE);
    arrow->put_Font(Get(diagram, &IDiagrex::get_Font).Get());
    arrow->EndUndoRecord();
    diagram->Undo();
    // The same size as before means that the font has left the record again, not just the screen.
    EXPECT_EQ(Save().size(), sizeWithoutFont);

    arrow->put_Font(Get(diagram, &IDiagrex::get_Font).Get());
    // The font has to pass through a save and a load before the size is compared, so both
    // directions are covered.
    LoadArrow(Save());
    EXPECT_GT(Save().size(), sizeWithoutFont);
}

TEST_F(ArrowRecord, ADecorationLineMayHaveAnyNumberOfPoints)
{
    const auto line = Get(diagram, &IDiagrex::CreateDecorationLine, 1, 2, 3, 4);
    line->put_Color(kRedLine);

    const Bytes saved = Save();
    const auto withPoints = [&](const Bytes& points) {
        Bytes bytes = saved;
        const auto stored = std::ranges::search(bytes, Packed(2L, Point(1, 2), Point(3, 4)));
        // The iterators from the search are spent once erase has run; the new points go in at the
        // position it returns.
        bytes.insert(bytes.erase(stored.begin(), stored.end()), points.begin(), points.end());
        // The stream holds the record's size at byte 16, and it must match the exchanged points or
        // the load would stop at the wrong place. Three points take 4 + 24 bytes, which makes 123
        // + 28 = 151.
        constexpr size_t kRecordSize = 16, kOtherFields = 111 + 12;
        std::ranges::copy(Packed(static_cast<long>(kOtherFields + points.size())), bytes.begin() + kRecordSize);
        ThrowIfFailed(Load(bytes));
        Click({0, 0});
        return RenderUnselected().BoundsOf(kRedLine);
    };

    const Rect drawn = withPoints(Packed(3L, Point(100, 100), Point(150, 180), Point(200, 100)));
    EXPECT_EQ(drawn.TopLeft(), Point(100, 100));
    EXPECT_EQ(drawn.bottom, 181);
    // One point or none loads without an error and paints nothing, hence the empty rectangle.
    EXPECT_EQ(withPoints(Packed(1L, Point(100, 100))), Rect());
    EXPECT_EQ(withPoints(Packed(0L)), Rect());
}
}  // namespace
