/*
 * Turns a diagram into a sorted map from property names to printed text, so that two diagrams can
 * be compared as two maps, and builds the sample diagram that the tests store. AllProperties reads
 * the control through PropertiesOf and its items through AddItems, which calls PropertiesOf again
 * and adds the cells of tables; TextOf prints the values. SaveBytes and LoadBytes go through
 * IPersistStreamInit and a memory stream. ExpectLoadIsUndisturbed runs a load given by the caller
 * while a sink tries to interfere with it.
 */
#include "persistence/documents.h"

#include "automation/sample_values.h"
#include "nodes/boxes.h"
#include "platform/stream.h"
#include "support/temporary_file.h"
#include "support/type_library.h"

#include <objsafe.h>

namespace
{
// Prints in the form of gtest, so abc becomes L"abc" with its prefix and quotes. Bare words such
// as ? and none can therefore not be confused with the text of a property.
std::string Narrow(std::wstring_view text) { return testing::PrintToString(std::wstring(text)); }

// An empty result means an object that is neither font, picture nor shape. PropertiesOf then
// leaves the property out, while AddCells writes none.
std::optional<std::string> TextOf(const Variant& value)
{
    // A value that is no object is converted to a string, where a set flag reads -1, as the XML
    // tests expect. What cannot be converted shows as a question mark.
    if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN)
    {
        const auto text = ChangeType(value, VT_BSTR);
        return text ? Narrow(View(text->bstrVal)) : "?";
    }
    // punkVal serves VT_DISPATCH too, because both pointers share the union and IDispatch derives
    // from IUnknown. The size is a CY counted in 1/10000, so 12 points print as 120000.
    if (const auto font = Query<IFont>(value.punkVal))
        return Narrow(Get(font, &IFont::get_Name)) + ' ' + std::to_string(Get(font, &IFont::get_Size).int64) + ' ' +
               std::to_string(Get(font, &IFont::get_Weight)) + (Get(font, &IFont::get_Italic) ? " italic" : "");
    // Pictures are told apart by width alone; two of the same width read the same here.
    if (const auto picture = Query<IPicture>(value.punkVal))
        return "picture " + std::to_string(Get(picture, &IPicture::get_Width));
    if (const auto shape = Query<IShapeTemplate>(value.punkVal))
        return Narrow(Get(shape, &IShapeTemplate::get_ShapeId));
    return {};
}

void AddCells(PropertyTexts& all, const std::string& prefix, const ComPtr<ITableItem>& table)
{
    // The three parameters are column, row and the returned value, which counts as one too. That
    // is why PropertiesOf looks for exactly one.
    for (const Member& member : MembersOf(IID_ITableItem))
        if (member.kind == INVOKE_PROPERTYGET && member.name.starts_with("Cell") && member.parameters.size() == 3)
            for (long row = 0; row < Get(table, &ITableItem::get_RowsCount); ++row)
                for (long column = 0; column < Get(table, &ITableItem::get_ColumnsCount); ++column)
                {
                    // For column 1 and row 0 of the table with z-index 3 the name becomes "table
                    // 3.1,0.CellPicture".
                    const std::string cell = prefix + std::to_string(column) + ',' + std::to_string(row) + '.';
                    Variant value;
                    CallByName(table.Get(), member.name, DISPATCH_PROPERTYGET, {Variant(column), Variant(row)}, &value);
                    all[cell + member.name] = TextOf(value).value_or("none");
                    // The text comes from a method and not from a Cell property, so the loop over
                    // the members would not find it.
                    all[cell + "Text"] = Narrow(Get(table, &ITableItem::GetText, column, row));
                }
}

// By z-index where the items have one, because XML lists nodes in drawing order.
template <class Item>
void AddItems(PropertyTexts& all, const std::string& kind, const std::vector<ComPtr<Item>>& items)
{
    for (const auto& item : items)
    {
        const PropertyTexts own = PropertiesOf(item, __uuidof(Item));
        Variant number;
        // An item without a ZIndex goes by its Tag, so those tags have to differ: two items of a
        // kind with one number would overwrite each other's entries. lVal is read without
        // conversion, which needs a VT_I4.
        CallByName(item.Get(), own.contains("ZIndex") ? "ZIndex" : "Tag", DISPATCH_PROPERTYGET, {}, &number);
        const std::string prefix = kind + ' ' + std::to_string(number.lVal) + '.';
        for (const auto& [name, text] : own)
            all[prefix + name] = text;
        // Decided at compile time, since AddCells does not accept the other item types.
        if constexpr (std::is_same_v<Item, ITableItem>)
            AddCells(all, prefix, item);
    }
}
}  // namespace

// Calls the getters by name through IDispatch. One that fails leaves no entry, which Differences
// shows as an empty text if the other side has the property.
PropertyTexts PropertiesOf(const ComPtr<IDispatch>& object, REFGUID type)
{
    PropertyTexts texts;
    for (const Member& member : MembersOf(type))
    {
        // The handle belongs to one window, so a recreated control would differ in it whatever was
        // loaded.
        if (member.name == "hwnd")
            continue;
        Variant value;
        if (member.kind == INVOKE_PROPERTYGET && member.parameters.size() == 1 &&
            SUCCEEDED(CallByName(object.Get(), member.name, DISPATCH_PROPERTYGET, {}, &value)))
            if (const auto text = TextOf(value))
                texts[member.name] = *text;
    }
    return texts;
}

PropertyTexts AllProperties(const ComPtr<IDiagrex>& diagram)
{
    PropertyTexts all = PropertiesOf(diagram, IID_IDiagrex);
    AddItems(all, "box", Elements(diagram, &IDiagrex::get_boxes));
    AddItems(all, "table", Elements(diagram, &IDiagrex::get_tables));
    AddItems(all, "arrow", Elements(diagram, &IDiagrex::get_Arrows));
    AddItems(all, "line", Elements(diagram, &IDiagrex::get_Decorations));
    AddItems(all, "group", Elements(diagram, &IDiagrex::get_Groups));
    // Stands under a single name, so a change in it prints both descriptions whole.
    all["structure"] = Describe(diagram);
    return all;
}

// Pairs the texts by name, so a property that one side lacks is reported with nothing in its
// place. An empty property still differs from that, since it prints as L"".
std::string Differences(const PropertyTexts& expected, const PropertyTexts& actual)
{
    std::map<std::string, std::pair<std::string, std::string>> both;
    for (const auto& [name, text] : expected)
        both[name].first = text;
    for (const auto& [name, text] : actual)
        both[name].second = text;

    std::string lines;
    for (const auto& [name, texts] : both)
        if (texts.first != texts.second)
            lines += name + ": " + texts.first + " became " + texts.second + '\n';
    return lines;
}

ComPtr<IPictureDisp> PictureOfColor(COLORREF color) { return PlainPicture({16, 12}, color); }

namespace
{
void AddSampleTables(HostedDiagram& host, const ComPtr<IBoxItem>& linked, IPictureDisp* picture)
{
    const auto orders = host.Table(20, 200, 130, 130), lines = host.Table(230, 220, 110, 110);
    orders->put_Caption(Bstr(L"Orders"));
    orders->put_Picture(picture);
    orders->put_Font(MakeFont(host.diagram, L"Courier New").Get());
    orders->put_VariantTag(Variant(2.5));
    orders->SetText(1, 0, Bstr(L"second column"));
    orders->SetText(0, 1, Bstr(L"second row"));
    orders->put_CellPicture(1, 2, PictureOfColor(RGB(200, 0, 0)).Get());
    orders->put_CellFont(0, 1, MakeFont(host.diagram, L"Arial", true).Get());
    orders->put_CellVariantTag(1, 0, Variant(7));
    orders->put_CellFillColor(0, 2, RGB(250, 250, 0));
    orders->put_CellColumnSpan(0, 3, 2);
    orders->put_CellToolTip(1, 1, Bstr(L"tip"));
    lines->put_HeaderRow(2, VARIANT_TRUE);
    lines->put_RowExpanded(2, VARIANT_FALSE);
    lines->put_Scrollable(VARIANT_TRUE);
    // The relation joins the two sample tables, and the link after it joins a table to a box, so
    // both kinds of connection get stored.
    host.Relation(orders, 1, lines, 0)->put_Style(asPerpendicular);
    Get(host.diagram, &IDiagrex::CreateLink, lines.Get(), 1, linked.Get(), VARIANT_TRUE)->put_ArrowHead(ahCircle);
    // Sends the later table below what was drawn before it, so the drawing order no longer follows
    // the order of creation.
    lines->ZBottom();
}

void AddSampleContainers(HostedDiagram& host)
{
    const auto inner = host.Box(0, 0, 60, 20), outer = host.Box(450, 200, 120, 30), held = host.Box(0, 0, 30, 30);
    inner->put_Style(bsContainer);
    outer->put_Style(bsContainer);
    // Nests two levels deep: held lies in inner, and inner lies in outer beside a plain box.
    held->PutInContainer(inner.Get());
    inner->PutInContainer(outer.Get());
    host.Box(0, 0, 40, 20)->PutInContainer(outer.Get());
}

void AddSampleGroups(HostedDiagram& host, const ComPtr<IBoxItem>& box, const ComPtr<IArrowItem>& arrow)
{
    const auto onBox = Get(host.diagram, &IDiagrex::CreateGroup, box.Get());
    // AddItems names groups by this number, so the two groups need different ones.
    onBox->put_Tag(1);
    onBox->AttachToCorner(host.Box(10, 10, 15, 15).Get(), 0);
    onBox->AttachProportional(host.Box(0, 0, 10, 10).Get(), 10, 70, 40, 90);
    const auto onArrow = Get(host.diagram, &IDiagrex::CreateGroup, arrow.Get());
    onArrow->put_Tag(2);
    onArrow->AttachToArrowPoint(host.Box(160, 10, 20, 12).Get(), 1);
}
}  // namespace

void BuildSampleDiagram(HostedDiagram& host)
{
    const ComPtr<IDiagrex>& diagram = host.diagram;
    // One picture object serves the diagram, a box and a table, which lets a test check that it is
    // still shared after a load.
    const auto shared = PictureOfColor(RGB(0, 120, 200));
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
    diagram->putref_Picture(shared.Get());
    diagram->put_VariantTag(Variant(L"document"));

    const auto start = host.Box(20, 20, 110, 70), decision = host.Box(260, 30, 120, 90);
    // Holds what a text format can easily lose: markup characters, quotes, a line break, an
    // umlaut, a surrogate pair and a space at the end. The tooltip below is nothing but spaces.
    start->put_Text(Bstr(L"<Start> & \"go\"\r\nzwölf \U0001F600 "));
    start->put_ToolTip(Bstr(L"  "));
    start->put_TextStyle(tsLeftML);
    start->put_Font(MakeFont(diagram, L"Times New Roman", true).Get());
    // The tags of the sample differ in variant type: int here, and string, double, bool and short
    // elsewhere.
    start->put_VariantTag(Variant(100000));
    start->put_FillStyle(fsGradientV);
    start->put_FillColor2(RGB(255, 200, 0));
    decision->put_shape(Get(diagram, &IDiagrex::get_Shapes, Variant(L"Decision")).Get());
    decision->put_RotationAngle(30);
    decision->put_Picture(shared.Get());
    decision->put_PicturePos(picCenter);
    decision->put_FillColorAlpha(128);
    decision->put_HyperLink(Bstr(L"a?b=1&c=2"));
    decision->put_Constraints(ncMinWidth, 40);

    const auto curve = host.Arrow(start, decision);
    curve->put_Style(asBezier);
    curve->put_Text(Bstr(L"label"));
    curve->put_Font(MakeFont(diagram, L"Arial").Get());
    curve->put_VariantTag(Variant(true));
    curve->put_PenWidth(3);
    host.Arrow(start, start);

    AddSampleTables(host, decision, shared.Get());
    AddSampleContainers(host);
    AddSampleGroups(host, start, curve);

    const auto line = Get(diagram, &IDiagrex::CreateDecorationLine, 400, 20, 600, 90);
    line->put_Color(RGB(0, 150, 0));
    line->put_VariantTag(Variant(short{-3}));
    line->put_ZIndex(2);
    curve->put_ZIndex(1);
    // Building has modified the diagram; from here on the flag tells only of what the test does.
    diagram->put_Dirty(VARIANT_FALSE);
}

std::string SaveBytes(const ComPtr<IDiagrex>& diagram)
{
    const auto stream = CreateMemoryStream();
    // FALSE asks Save to leave the modified flag as it is, so taking the bytes does not disturb a
    // test that looks at the flag.
    ThrowIfFailed(Query<IPersistStreamInit>(diagram)->Save(stream.Get(), FALSE));
    const auto bytes = StreamContents(*stream);
    return {bytes.begin(), bytes.end()};
}

// Hands the result back instead of throwing, so that a test can expect a failure.
HRESULT LoadBytes(const ComPtr<IDiagrex>& diagram, std::string_view bytes)
{
    const auto stream = CreateMemoryStream({reinterpret_cast<const BYTE*>(bytes.data()), bytes.size()});
    return Query<IPersistStreamInit>(diagram)->Load(stream.Get());
}

void DistrustCaller(const ComPtr<IDiagrex>& diagram, REFIID on)
{
    // The same bit is passed as mask and as value: the first says which option to change, the
    // second sets it.
    ThrowIfFailed(Query<IObjectSafety>(diagram)->SetInterfaceSafetyOptions(on, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                                           INTERFACESAFE_FOR_UNTRUSTED_CALLER));
}

void ExpectLoadIsUndisturbed(HostedDiagram& host, EventId event, const std::function<HRESULT()>& load)
{
    const ComPtr<IDiagrex>& diagram = host.diagram;
    // The calls of the sink get valid material: a document that would load, a file and a filled
    // clipboard. A refusal is then due to the load and not to bad input.
    const Bstr text(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE));
    const TemporaryFile file(L"nested.dgr");
    file.Write("kept");
    diagram->AddToSelection(BoxAt(diagram, 0).Get());
    ThrowIfFailed(diagram->CopyToClipboard());
    const COLORREF fill = Get(BoxAt(diagram, 0), &IBoxItem::get_FillColor);

    std::vector<std::vector<HRESULT>> answers;
    host.events->On(event, [&](const Event&) {
        EXPECT_TRUE(Get(diagram, &IDiagrex::get_NowLoading));
        // The sink takes the loading flag away, and the refusals and the empty picture have to
        // hold all the same. It is set again before the sink returns.
        diagram->put_NowLoading(VARIANT_FALSE);
        EXPECT_EQ(host.Render().Count(fill), 0);
        const auto boxes = Elements(diagram, &IDiagrex::get_boxes);
        Bstr saved;
        // A braced list is evaluated from left to right, so the calls run as written. DeleteItem
        // gets null while no box has been read yet.
        answers.push_back({diagram->ClearAll(), diagram->DeleteItem(boxes.empty() ? nullptr : boxes[0].Get()),
                           diagram->LoadFromString(text), diagram->LoadFromFile(file), diagram->LoadFromXml(file),
                           diagram->SaveToString(VARIANT_TRUE, saved.Receive()), diagram->SaveToXml(file),
                           diagram->SaveToFile(file, VARIANT_TRUE), diagram->PasteFromClipboard(), diagram->Undo(),
                           diagram->Redo()});
        diagram->put_NowLoading(VARIANT_TRUE);
    });
    EXPECT_EQ(load(), S_OK);
    // The handler refers to locals of this function, so it has to be gone before they are.
    host.events->On(event, nullptr);

    // Without this the checks below would pass even if the event had not come.
    EXPECT_FALSE(answers.empty());
    for (const auto& results : answers)
        EXPECT_EQ(results, std::vector(results.size(), E_FAIL));
    EXPECT_EQ(file.Read(), "kept");
    EXPECT_FALSE(Get(diagram, &IDiagrex::get_NowLoading));
    // The colour shows once the load is over, which gives the count of 0 inside the event its
    // meaning.
    EXPECT_GT(host.Render().Count(fill), 0);
}
