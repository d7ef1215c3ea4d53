/*
 * Writes the diagram as an XML tree and builds it again from one. Writing puts items, properties,
 * selection, resources and view below one root; reading finds these sections by name and takes
 * them in the order that its steps depend on, resources first. One XmlTables object per run links
 * the sections, as items and selection refer to each other through it. ReadXmlDocument settles
 * root and version before DocumentLoad sets the old diagram aside, and leaves it to that frame to
 * restore it after a failure.
 */
#include "persistence/xml_document.h"

#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "persistence/document_load.h"
#include "persistence/stored_control.h"
#include "persistence/xml_settings.h"
#include "persistence/xml_tables.h"
#include "storage/value_codecs.h"

namespace
{
// Written into each document, and also the lowest version that ReadXmlDocument accepts.
constexpr long kXmlVersion = 12;
constexpr std::wstring_view kRootName = L"Diagram";

struct Section
{
    std::wstring_view name;
    std::wstring_view itemName;
};

// WriteItems pairs these entries with its lists by index, so both must keep the same order.
constexpr Section kSections[] = {{L"Nodes", L"Node"}, {L"Links", L"Link"}, {L"Decorations", L"DecorationLine"}};

void WriteItems(const ElementWriter& root, XmlTables& tables, const ItemLists& items)
{
    // Boxes and tables share one section and are written in drawing order, bottom to top as ZOrder
    // lists them; arrows and decorations keep the order of their own lists.
    std::vector<ItemRef> nodes;
    std::ranges::copy_if(items.ZOrder(), std::back_inserter(nodes), &CChartObject::IsBoxOrTable);
    const std::vector<ItemRef> lists[] = {
        nodes, {items.arrows.begin(), items.arrows.end()}, {items.decorations.begin(), items.decorations.end()}};

    // All items are numbered before the first is written, so that an element can refer to an item
    // that comes later.
    tables.NumberItems();
    for (size_t index = 0; index < std::size(kSections); ++index)
    {
        const ElementWriter section = root.Add(kSections[index].name);
        for (const ItemRef& item : lists[index])
            if (item)  // a sink of SerializeTag may have deleted it
                tables.WriteItemElement(section, kSections[index].itemName, *item);
    }
}

std::vector<ElementReader> ItemElements(const ElementReader& root)
{
    std::vector<ElementReader> elements;
    // Sections that occur more than once are all read, and a missing one adds nothing. The nodes
    // come before the links whatever their order in the document.
    for (const auto& [name, itemName] : kSections)
        for (const ElementReader& section : root.Children(name))
            std::ranges::move(section.Children(itemName), std::back_inserter(elements));
    return elements;
}

void WriteSelection(const ElementWriter& xml, const SelectionState& selection)
{
    for (const CChartObject* item : selection.GetItems())
        xml.WriteItemRef(L"Item", item);
    xml.WriteItemRef(L"ActiveItem", selection.GetActiveItem());
}

void ReadSelection(const ElementReader& xml, XmlTables& tables, SelectionState& selection)
{
    for (const ElementReader& reference : xml.Children(L"Item"))
        if (CChartObject* item = tables.ReadItemRef(reference))
            selection.SelectItemSilently(*item);

    // Where several items are selected, the active one is among them.
    const ItemRef active = xml.ReadItemRef(L"ActiveItem");
    // Covers a document that names an active item but leaves it out of the list. Without multiple
    // selection it only becomes the active item.
    if (active && selection.GetMultiSelection())
        selection.SelectItemSilently(*active);
    selection.SetActiveItemSilently(active.Get());
}

void WriteView(const ElementWriter& xml, const Settings& settings)
{
    xml.WriteInt(L"Behavior", settings.Behavior);
    xml.WriteFloat(L"ScrollX", settings.ScrollX);
    xml.WriteFloat(L"ScrollY", settings.ScrollY);
    xml.WriteFloat(L"ZoomFactor", settings.ZoomFactor);
}

void ReadView(const ElementReader& xml, Settings& settings)
{
    settings.Behavior = xml.ReadEnum<EBehavior>(L"Behavior");
    settings.ScrollX = xml.ReadLength(L"ScrollX");
    settings.ScrollY = xml.ReadLength(L"ScrollY");
    // The file holds a float but the setting is a short, so a zoom of 99.7 is read as 99.
    settings.ZoomFactor = static_cast<short>(Truncate(xml.ReadFloat(L"ZoomFactor")));
}

void ReadDiagram(DocumentLoad& load, XmlNode rootNode)
{
    IDocument& document = load.control.Document();
    XmlTables tables(document);
    const ElementReader root(tables, rootNode);
    const ElementReader properties = root.Child(L"Properties");

    // Resources come first because the settings and items read below can refer to them.
    tables.ReadResources(root.Child(L"Resources"));
    if (properties)
        ReadXmlSettings(properties, tables, load);

    // The root is accepted in any case of its letters, but only this spelling has items.
    if (GetNodeName(rootNode) == kRootName)
        tables.ReadItems(ItemElements(root));
    CheckLoadedGroups(document);
    if (const auto selection = root.Child(L"Selection"))
        ReadSelection(selection, tables, document.Selection());
    if (properties)
        ReadXmlDocBounds(properties, load);
    // Waits until all items are in the diagram, as the drawing order covers them together.
    tables.RestoreZOrder();

    if (const auto view = root.Child(L"View"))
        ReadView(view, load.settings);
    // Raises the zoom notification and enforces the limits of the settings, so it has to follow
    // ReadView.
    load.RefreshView();
    // Only now is the diagram whole that a sink of SelObjAdded finds.
    document.Selection().Announce();
}
}  // namespace

void WriteXmlDocument(IStoredControl& control, XmlOutput& xml)
{
    control.RefuseWhileLoading();
    IDocument& document = control.Document();
    XmlTables tables(document);
    const ElementWriter root(tables, xml.AppendRoot(kRootName));
    root.SetAttribute(L"Version", kXmlVersion);

    WriteItems(root, tables, document.Items());
    WriteXmlSettings(root.Add(L"Properties"), document.GetSettings());
    // Without multiple selection the element is left out, and the active item with it.
    if (document.GetMultiSelection())
        WriteSelection(root.Add(L"Selection"), document.Selection());
    tables.WriteResources(root.Add(L"Resources"));
    WriteView(root.Add(L"View"), document.GetSettings());
}

HRESULT ReadXmlDocument(IStoredControl& control, const XmlTree& document)
{
    const XmlNode root = FindChildElement(document.Root(), kRootName);
    if (!root)
        throw ComError(E_FAIL, L"The document has no \"Diagram\" root.");
    // Version 11 gives S_FALSE. Like the missing root, this is settled before the load begins, so
    // the diagram stays as it is; the missing root, however, throws to the caller.
    if (StringToLong(GetAttributeValue(root, L"Version")) < kXmlVersion)
        return S_FALSE;

    return DocumentLoad::Run(control, [&](DocumentLoad& load) {
        load.ReplaceDiagram();
        // The capture takes the depth before the next line sets it to 0, so a depth of 20 goes to
        // 0 and back to 20. This also happens when ReadDiagram throws, and then before the former
        // diagram is put back.
        const ScopeExit resumeRecording([&control, depth = control.GetUndoDepth()] { control.SetUndoDepth(depth); });
        control.SetUndoDepth(0);
        Explained([&] { ReadDiagram(load, root); }, [] { return L"The document holds a damaged value."; });
    });
}
