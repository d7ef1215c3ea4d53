// Making, storing, copying and undoing large diagrams.
#include "benchmark.h"

#include "platform/bstr.h"
#include "storage/xml_file.h"

namespace
{
const Bstr kFile(L"C:\\windows\\temp\\diagrex_benchmark");

void Create(Trial& trial)
{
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
    SaveBinary(trial);
    trial.diagram->ClearAll();
    trial.Time([&] { return trial.diagram->LoadFromFile(kFile); });
}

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
    trial.diagram->put_UndoDepth(1);
    ThrowIfFailed(trial.diagram->ArrangeDiagram(CreateObject<ITreeLayout>(CLSID_TreeLayout).Get()));
    trial.Time([&] { return trial.diagram->Undo(); });
}

void SaveXml(Trial& trial)
{
    trial.BuildLattice();
    trial.Time([&] { return trial.diagram->SaveToXml(kFile); });
}

void ReadEveryText(IXMLDOMNode& parent)
{
    ComPtr<IXMLDOMNode> child, next;
    for (parent.get_firstChild(&child); child; child = next)
    {
        if (DOMNodeType type; SUCCEEDED(child->get_nodeType(&type)) && type == NODE_ELEMENT)
            ReadEveryText(*child);
        else
            parent.get_text(Bstr().Receive());
        child->get_nextSibling(&next);
    }
}

void LoadXml(Trial& trial)
{
    SaveXml(trial);
    trial.Time([&] {
        const auto document = CreateXmlDocument();
        LoadXmlFile(*document, View(kFile));
        ReadEveryText(*document);
        return S_OK;
    });
    trial.comparison = trial.elapsed;
    trial.diagram->ClearAll();
    trial.Time([&] { return trial.diagram->LoadFromXml(kFile); });
}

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
    trial.diagram->ClearAll();
    trial.Time([&] { return reader->Read(kFile); });
}

constexpr double kMostGrowth = 15;

const Subject kDocuments("Documents",
                         {{"create", nullptr, 300ms, Create, kMostGrowth},
                          {"binary save", nullptr, 300ms, SaveBinary, kMostGrowth},
                          {"binary load", nullptr, 300ms, LoadBinary, kMostGrowth},
                          {"copy all and paste", nullptr, 300ms, CopyAndPaste<true>, kMostGrowth},
                          {"copy and paste, no pictures", nullptr, 300ms, CopyAndPaste<false>, kMostGrowth},
                          {"cut all, no pictures", nullptr, 300ms, CutAll, kMostGrowth},
                          {"undo a whole layout", nullptr, 300ms, UndoLayout, kMostGrowth},
                          {"ClearAll", nullptr, 300ms, Clear, kMostGrowth}});

const Subject kXml("XML", {{"native save", nullptr, 0ms, SaveXml, kMostGrowth},
                           {"native load", nullptr, 0ms, LoadXml},
                           {"older format, write", nullptr, 0ms, WriteOlderXml, kMostGrowth},
                           {"older format, read", nullptr, 0ms, ReadOlderXml, kMostGrowth}});
}  // namespace
