// Making, storing, copying and undoing large diagrams.
#include "benchmark.h"

#include "platform/bstr.h"
#include "platform/file.h"
#include "platform/variant.h"

#include <msxml.h>

#include <algorithm>

// MinGW-w64 declares the interface without the identifier that __uuidof asks for.
__CRT_UUID_DECL(IXMLDOMDocument, 0x2933bf81, 0x7b36, 0x11d2, 0xb2, 0x0e, 0x00, 0xc0, 0x4f, 0x98, 0x3e, 0x60)

namespace
{
// One path serves the binary and the XML rows alike, and each save overwrites it. A row that loads
// has the file written first, by its own trial or by another process, so it does not depend on
// which rows ran before.
const Bstr kFile(L"C:\\windows\\temp\\diagrex_benchmark");

void Create(Trial& trial)
{
    // BuildLattice returns nothing, so the comma supplies the S_OK that Time asks for. A box or an
    // arrow that cannot be made throws out of the timed action and fails the row. At 20,000 items
    // this makes 10,000 boxes and 10,000 arrows.
    trial.Time([&] { return trial.BuildLattice(), S_OK; });
}

void Clear(Trial& trial)
{
    trial.BuildLattice();
    trial.Time([&] { return trial.diagram->ClearAll(); });
}

void SaveBinary(Trial& trial)
{
    trial.BuildLattice();
    trial.Time([&] { return trial.diagram->SaveToFile(kFile, VARIANT_TRUE); });
}

void LoadBinary(Trial& trial)
{
    // This also times the save, but Time overwrites elapsed on each call, so the row reports only
    // the load below.
    SaveBinary(trial);
    // Emptied before the clock starts, so that removing the old lattice is not counted as loading.
    trial.diagram->ClearAll();
    trial.Time([&] { return trial.diagram->LoadFromFile(kFile); });
}

// The getter comes in as a pointer to member, so that one loop serves boxes and arrows. Indexes
// start at 0, and the first one that get_Item answers with anything but S_OK ends the loop; no
// count is asked for.
template <class Collection, class Item>
void SelectAll(IDiagrex& diagram, HRESULT (IDiagrex::*getCollection)(Collection**))
{
    ComPtr<Collection> collection;
    ThrowIfFailed((diagram.*getCollection)(&collection));
    ComPtr<Item> item;
    for (long index = 0; collection->get_Item(index, &item) == S_OK; ++index)
        diagram.AddToSelection(item.Get());
}

// The pictures that an earlier trial left on the clipboard would be freed by the first copy.
void EmptyTheClipboard()
{
    // While another program holds the clipboard open, OpenClipboard fails and its contents stay as
    // they are.
    if (OpenClipboard(nullptr))
    {
        EmptyClipboard();
        CloseClipboard();
    }
}

// With the control's defaults a copy also puts a bitmap and a metafile of the whole document on the clipboard.
template <bool withPictures>
void CopyAndPaste(Trial& trial)
{
    EmptyTheClipboard();
    trial.BuildLattice();
    SelectAll<IBoxes, IBoxItem>(*trial.diagram, &IDiagrex::get_boxes);
    SelectAll<IArrows, IArrowItem>(*trial.diagram, &IDiagrex::get_Arrows);
    if (!withPictures)
    {
        trial.diagram->put_ClipboardFlags(fCopyAsBitmap, VARIANT_FALSE);
        trial.diagram->put_ClipboardFlags(fCopyAsEnhancedMetafile, VARIANT_FALSE);
    }
    // Copy and paste count as one time. When the copy gives anything but S_OK, the paste is
    // skipped and E_FAIL fails the row.
    trial.Time([&] { return trial.diagram->CopyToClipboard() == S_OK ? trial.diagram->PasteFromClipboard() : E_FAIL; });
}

// Only the deletion counts here: the copy puts no pictures on the clipboard.
void CutAll(Trial& trial)
{
    EmptyTheClipboard();
    trial.BuildLattice();
    SelectAll<IBoxes, IBoxItem>(*trial.diagram, &IDiagrex::get_boxes);
    SelectAll<IArrows, IArrowItem>(*trial.diagram, &IDiagrex::get_Arrows);
    trial.diagram->put_ClipboardFlags(fCopyAsBitmap, VARIANT_FALSE);
    trial.diagram->put_ClipboardFlags(fCopyAsEnhancedMetafile, VARIANT_FALSE);
    trial.Time([&] { return trial.diagram->CutToClipboard(); });
}

void UndoLayout(Trial& trial)
{
    trial.BuildLattice();
    // Set before the layout, so that there is a step for the timed Undo to take back.
    trial.diagram->put_UndoDepth(1);
    ThrowIfFailed(trial.diagram->ArrangeDiagram(CreateObject<ITreeLayout>(CLSID_TreeLayout).Get()));
    trial.Time([&] { return trial.diagram->Undo(); });
}

void SaveXml(Trial& trial)
{
    trial.BuildLattice();
    trial.Time([&] { return trial.diagram->SaveToXml(kFile); });
}

// Walks the tree depth first. Text is asked of the parent when a child that is not an element
// turns up, so an element without children is not asked, and one with two such children is asked
// twice. The strings are dropped at once: only the cost of fetching them matters. The recursion
// goes as deep as the elements are nested.
void ReadEveryText(IXMLDOMNode& parent)
{
    ComPtr<IXMLDOMNode> child, next;
    for (parent.get_firstChild(&child); child; child = next)
    {
        if (DOMNodeType type; SUCCEEDED(child->get_nodeType(&type)) && type == NODE_ELEMENT)
            ReadEveryText(*child);
        else
            parent.get_text(Bstr().Receive());
        // The sibling is fetched into a second pointer while the child is still held. After the
        // last child it is null, which ends the loop.
        child->get_nextSibling(&next);
    }
}

// MSXML's DOM, given the bytes of the file.
void LoadWithMsxml(std::wstring_view path)
{
    constexpr CLSID kDomDocument60 = {0x88D96A05, 0xF192, 0x11D4, {0xA6, 0x5F, 0x00, 0x40, 0x96, 0x32, 0x51, 0xE5}};
    const auto document = CreateObject<IXMLDOMDocument>(kDomDocument60);
    // MSXML loads asynchronously by default; load could then return before the document is parsed,
    // and the time would come out too short.
    document->put_async(VARIANT_FALSE);
    const auto bytes = LoadFile(std::wstring(path)).value();
    Variant source;
    // The Variant is filled by hand as an array of bytes, which load accepts in place of a path.
    // MSXML then works out the encoding from the bytes themselves.
    source.parray = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    source.vt = VT_ARRAY | VT_UI1;
    std::ranges::copy(bytes, static_cast<BYTE*>(source.parray->pvData));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // A document that does not parse makes load return S_FALSE, which is a success code, so the
    // test is for S_OK itself and for the flag as well.
    if (document->load(source, &loaded) != S_OK || !loaded)
        throw ComError(E_FAIL);
    ReadEveryText(*document);
}

// Time runs three times here: for the save, for MSXML and for the control's own load. The second
// result has to be kept as the comparison before the third replaces it. The row's own goal is
// zero, so Report takes three times the comparison: 40 ms for MSXML gives a goal of 120 ms.
void LoadXml(Trial& trial)
{
    SaveXml(trial);
    trial.Time([&] { return LoadWithMsxml(View(kFile)), S_OK; });
    trial.comparison = trial.elapsed;
    trial.diagram->ClearAll();
    trial.Time([&] { return trial.diagram->LoadFromXml(kFile); });
}

// Leaves its output in kFile, where ReadOlderXml picks it up.
void WriteOlderXml(Trial& trial)
{
    trial.BuildLattice();
    const auto writer = CreateObject<IXMLWriter>(CLSID_XMLWriter);
    writer->put_Document(trial.diagram.Get());
    trial.Time([&] { return writer->Write(kFile); });
}

void ReadOlderXml(Trial& trial)
{
    WriteOlderXml(trial);
    const auto reader = CreateObject<IXMLReader>(CLSID_XMLReader);
    reader->put_Document(trial.diagram.Get());
    // The reader fills the same diagram that was written, so the old items go first, outside the
    // timed part.
    trial.diagram->ClearAll();
    trial.Time([&] { return reader->Read(kFile); });
}

// Boxes with text in rows, stored in their drawing order or in the reverse, as other programs may write them.
std::wstring OlderDocumentOfBoxes(long count, bool reversed)
{
    constexpr long kPerRow = 100;
    std::wstring xml = L"<Diagram Version='11'><Brushes Count='0'/><AnchorPatterns Count='0'/><Environment>"
                       L"<Appearance/><Behaviour/><Defaults/><Grid/><Layout/><Miscellaneous/><DefaultsGDI/>"
                       L"</Environment><Boxes Count='" +
                       std::to_wstring(count) + L"'>";
    for (long id = 0; id < count; ++id)
    {
        // Box 250 stands in column 50 of row 2: left is 50 * 90 = 4500 and top is 2 * 62 = 124,
        // which makes right 4560 and bottom 156. Its ZIndex is 250, or 20,000 - 1 - 250 = 19,749
        // when reversed.
        const long left = id % kPerRow * Trial::kCell.cx, top = id / kPerRow * Trial::kCell.cy;
        xml += L"<Box Id='" + std::to_wstring(id) + L"' ZIndex='" + std::to_wstring(reversed ? count - 1 - id : id) +
               L"'><Shape/><Brush/><Pen/><BoundingRect Left='" + std::to_wstring(left) + L"' Top='" +
               std::to_wstring(top) + L"' Right='" + std::to_wstring(left + Trial::kBox.cx) + L"' Bottom='" +
               std::to_wstring(top + Trial::kBox.cy) + L"'/><Text>box " + std::to_wstring(id) + L"</Text></Box>";
    }
    return xml + L"</Boxes><Tables Count='0'/><Containers Count='0'/><Arrows Count='0'/><Groups Count='0'/></Diagram>";
}

// The text is built before the clock starts and read from memory, so neither making it nor reading
// a file is part of the time. The count is fixed, and has to agree with the size printed for the
// row.
template <bool reversed>
void ReadOlderBoxes(Trial& trial)
{
    const Bstr text(OlderDocumentOfBoxes(20000, reversed));
    const auto reader = CreateObject<IXMLReader>(CLSID_XMLReader);
    reader->put_Document(trial.diagram.Get());
    trial.Time([&] { return reader->ReadFromString(text); });
}

// A table of 7 rows and 100,000 columns, the first row with texts: 700,000 cells, as a damaged older file may ask for.
void BuildWideTable(Trial& trial)
{
    constexpr long kColumns = 100000, kRows = 7;
    ComPtr<ITableItem> table;
    ThrowIfFailed(trial.diagram->CreateTable(10, 10, 400, 200, &table));
    ThrowIfFailed(table->put_ColumnsCount(kColumns));
    ThrowIfFailed(table->put_RowsCount(kRows));
    for (long column = 0; column < kColumns; ++column)
        ThrowIfFailed(table->SetText(column, 0, Bstr(L"cell " + std::to_wstring(column))));
}

// Run quietly in another process, this also prepares the file for LoadWideTableXml.
void SaveWideTableXml(Trial& trial)
{
    BuildWideTable(trial);
    trial.Time([&] { return trial.diagram->SaveToXml(kFile); });
}

// The file is written by another process, which leaves the peak of this one to the load.
void LoadWideTableXml(Trial& trial)
{
    // The name has to equal that of a row in kXml letter by letter, since main finds the row with
    // strcmp. The writer runs once for each trial, and its exit code tells whether the file was
    // written.
    if (!RunAlone("native save, wide table", true))
        throw ComError(E_FAIL);
    trial.Time([&] { return trial.diagram->LoadFromXml(kFile); });
}

void WriteWideTableOlderXml(Trial& trial)
{
    BuildWideTable(trial);
    const auto writer = CreateObject<IXMLWriter>(CLSID_XMLWriter);
    writer->put_Document(trial.diagram.Get());
    trial.Time([&] { return writer->Write(kFile); });
}

void ReadWideTableOlderXml(Trial& trial)
{
    // This is likewise the exact name of a row in kXml, the one that runs WriteWideTableOlderXml.
    if (!RunAlone("older format, write wide table", true))
        throw ComError(E_FAIL);
    const auto reader = CreateObject<IXMLReader>(CLSID_XMLReader);
    reader->put_Document(trial.diagram.Get());
    trial.Time([&] { return reader->Read(kFile); });
}

// Work in proportion to the items grows 10 times from 2,000 to 20,000, and n log n about 13 times,
// so both stay below the limit. Quadratic work grows 100 times and is reported as slower.
constexpr double kMostGrowth = 15;

// The constructor enters the subject in the list that main walks; nothing else refers to it. A
// null size runs the row at both sizes, and the goal applies to the larger one.
const Subject kDocuments("Documents",
                         {{"create", nullptr, 300ms, Create, kMostGrowth},
                          {"binary save", nullptr, 300ms, SaveBinary, kMostGrowth},
                          {"binary load", nullptr, 300ms, LoadBinary, kMostGrowth},
                          {"copy all and paste", nullptr, 300ms, CopyAndPaste<true>, kMostGrowth},
                          {"copy and paste, no pictures", nullptr, 300ms, CopyAndPaste<false>, kMostGrowth},
                          {"cut all, no pictures", nullptr, 300ms, CutAll, kMostGrowth},
                          {"undo a whole layout", nullptr, 300ms, UndoLayout, kMostGrowth},
                          {"ClearAll", nullptr, 300ms, Clear, kMostGrowth}});

// A goal of 0ms sets no limit of its own; only the native load gets one, through its comparison.
// The wide tables have a fixed size and so no growth limit, and run in processes of their own for
// the sake of their peak memory. Two of these names are repeated in the RunAlone calls above and
// must change together with them.
const Subject kXml("XML",
                   {{"native save", nullptr, 0ms, SaveXml, kMostGrowth},
                    {"native load", nullptr, 0ms, LoadXml},
                    {"older format, write", nullptr, 0ms, WriteOlderXml, kMostGrowth},
                    {"older format, read", nullptr, 0ms, ReadOlderXml, kMostGrowth},
                    {"older format, read boxes in z-order", "20,000 boxes", 0ms, ReadOlderBoxes<false>},
                    {"older format, read boxes in reversed z-order", "20,000 boxes", 0ms, ReadOlderBoxes<true>},
                    {"native save, wide table", "7 x 100,000 cells", 0ms, SaveWideTableXml, 0, true},
                    {"native load, wide table", "7 x 100,000 cells", 0ms, LoadWideTableXml, 0, true},
                    {"older format, write wide table", "7 x 100,000 cells", 0ms, WriteWideTableOlderXml, 0, true},
                    {"older format, read wide table", "7 x 100,000 cells", 0ms, ReadWideTableOlderXml, 0, true}});
}  // namespace
