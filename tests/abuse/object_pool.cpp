#include "abuse/object_pool.h"

#include "automation/sample_values.h"
#include "platform/registration.h"

#include <set>

namespace
{
const std::set<std::string> kLeftOut = {
    "PrintDiagram",     "PrintChart",     "PrintOnDev",           "PreviewDiagram",   "OpenPreviewWindow",
    "CreateBitmap",     "LoadPicFromRes", "LoadPicInCellFromRes", "SetPolyShape",     "SetMouseCursor",
    "RegExtrScrollers", "BindToControl",  "GetDefinition",        "SetPolyShapeArray"};

const wchar_t* const kTexts[] = {L"",
                                 L"a",
                                 L"b.png",
                                 L"Rectangle",
                                 L"Decision",
                                 L"Korvane.Diagrexon",
                                 L"<b>bold <i>and</b> <sub>low</sub>\r\nmore words than fit into a small box",
                                 L"{00000000-0000-0000-0000-000000000000}",
                                 L"%s%n %D %P &\xD800"};

const CLSID* const kCreatable[] = {&CLSID_TreeLayout, &CLSID_LayeredLayout, &CLSID_SpringLayout,  &CLSID_CircularLayout,
                                   &CLSID_GridLayout, &CLSID_ShapeTemplate, &CLSID_AnchorPattern, &CLSID_HtmlBuilder,
                                   &CLSID_XMLReader,  &CLSID_XMLWriter,     &CLSID_Overview};

constexpr size_t kLargestPool = 80;

// Null for an object of somebody else's library.
const std::vector<Member>* AbusableMembersOf(IDispatch& object)
{
    ComPtr<ITypeInfo> info;
    TYPEATTR* attributes = nullptr;
    if (Query<IFont>(&object) || Query<IPicture>(&object) || FAILED(object.GetTypeInfo(0, 0, &info)) ||
        FAILED(info->GetTypeAttr(&attributes)))
        return nullptr;
    const IID iid = attributes->guid;
    info->ReleaseTypeAttr(attributes);

    static std::map<std::wstring, std::vector<Member>> known;
    const auto [entry, isNew] = known.try_emplace(GuidToString(iid));
    if (isNew)
        std::ranges::copy_if(MembersOf(iid), std::back_inserter(entry->second),
                             [](const Member& member) { return !kLeftOut.contains(member.name); });
    return &entry->second;
}

std::string Printed(const std::vector<Variant>& arguments)
{
    std::string text;
    for (const Variant& argument : arguments)
    {
        const auto asText = argument.vt == VT_DISPATCH ? std::nullopt : ChangeType(argument, VT_BSTR);
        text += ' ' + (asText ? testing::PrintToString(std::wstring(View(asText->bstrVal))) : "object");
    }
    return text;
}
}  // namespace

ObjectPool::ObjectPool(HostedDiagram& host, HostedDiagram& other)
{
    const ComPtr<IDiagrex>& diagram = host.diagram;
    values = {Query<IDispatch>(MakeFont(diagram, L"Arial")), Query<IDispatch>(BlueBitmapFile(8).Load(diagram))};
    diagram->put_UndoDepth(20);
    Add(diagram);
    AddItems(host);

    const auto deleted = host.Box(0, 0, 10, 10);
    diagram->DeleteItem(deleted.Get());
    Add(deleted);
    Add(other.Box(0, 0, 10, 10));

    for (const char* part :
         {"boxes", "Arrows", "tables", "Groups", "Decorations", "Graphics", "ButtonImages", "ScriptHelper",
          "RoutingOptions", "PathFindingOptions", "PrintOptions", "ImageExportOptions"})
        if (Variant value; CallByName(diagram.Get(), part, DISPATCH_PROPERTYGET, {}, &value) == S_OK)
            Add(value.pdispVal);
    for (const CLSID* clsid : kCreatable)
    {
        ComPtr<IDispatch> object;
        if (FAILED(CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, &object)))
            continue;
        Add(object);
        if (std::ranges::count(*objects.back().members, "Document", &Member::name))
            CallByName(object.Get(), "Document", DISPATCH_PROPERTYPUT, {Variant(diagram.Get())});
    }
}

// A layout keeps whatever object it is given as a node, even itself.
ObjectPool::~ObjectPool()
{
    for (const Object& object : objects)
        for (const Member& member : *object.members)
            if (member.kind == INVOKE_PROPERTYPUT && (member.name == "Root" || member.name.ends_with("Node")))
                CallByName(object.dispatch.Get(), member.name, DISPATCH_PROPERTYPUT,
                           {Variant(static_cast<IDispatch*>(nullptr))});
}

void ObjectPool::AddItems(HostedDiagram& host)
{
    const auto plain = host.Box(30, 30, 70, 50), shaped = host.Box(200, 40, 80, 60), label = host.Box(140, 130, 40, 20);
    const auto container = host.Box(400, 30, 100, 24), content = host.Box(0, 0, 50, 40);
    const auto table = host.Table(60, 230, 140, 130);
    plain->put_Style(bsRect);
    plain->put_Expandable(VARIANT_TRUE);
    shaped->put_shape(Get(host.diagram, &IDiagrex::get_Shapes, Variant(L"Decision2")).Get());
    shaped->put_Text(Bstr(L"some fitted text"));
    shaped->put_TextStyle(tsFitPolyCenter);
    content->PutInContainer(container.Get());
    table->put_HeaderRow(0, VARIANT_TRUE);
    table->put_Scrollable(VARIANT_TRUE);

    const auto arrow = host.Arrow(plain, shaped), routed = host.Arrow(shaped, content);
    const auto rowLink = Get(host.diagram, &IDiagrex::CreateLink, table.Get(), 1, plain.Get(), VARIANT_FALSE);
    arrow->put_Text(Bstr(L"label"));
    routed->put_Style(asPerpendicular);
    routed->put_AutoRoute(VARIANT_TRUE);
    const auto group = Get(host.diagram, &IDiagrex::CreateGroup, arrow.Get());
    group->AttachToArrowSegment(label.Get(), 0);

    for (const ComPtr<IDispatch>& item : std::initializer_list<ComPtr<IDispatch>>{
             plain, shaped, container, content, table, arrow, routed, rowLink, host.Arrow(plain, plain), group,
             Get(host.diagram, &IDiagrex::CreateDecorationLine, 300, 300, 420, 380)})
        Add(item);
}

void ObjectPool::Add(const ComPtr<IDispatch>& object)
{
    if (const auto* members = object && objects.size() < kLargestPool ? AbusableMembersOf(*object) : nullptr)
        objects.push_back({object, members});
}

void ObjectPool::Call(Object object, const Member& member, Dice& dice, const NumberSource& number)
{
    const auto isOut = [](VARTYPE type) { return (type & VT_BYREF) != 0; };
    const bool hasResult = std::ranges::count_if(member.parameters, isOut) == 1;
    std::vector<Variant> arguments, outs(member.parameters.size());
    for (const VARTYPE type : member.parameters)
        if (!isOut(type))
            arguments.push_back(Argument(type, dice, number));
    Trace(member.name + Printed(arguments));

    for (size_t index = arguments.size(); !hasResult && index < member.parameters.size(); ++index)
    {
        outs[index].vt = member.parameters[index] & ~VT_BYREF;
        Variant& reference = arguments.emplace_back();
        reference.vt = member.parameters[index];
        reference.byref = &outs[index].llVal;
    }

    Variant result;
    CallByName(object.dispatch.Get(), member.name, static_cast<WORD>(member.kind), std::move(arguments), &result);
    if (result.vt == VT_DISPATCH)
        Add(result.pdispVal);
}

Variant ObjectPool::Argument(VARTYPE type, Dice& dice, const NumberSource& number) const
{
    constexpr float kFloats[] = {NAN, INFINITY, -1e30f, 0.001f};
    switch (type)
    {
    case VT_BSTR: return Variant(dice.OneOf(kTexts));
    case VT_BOOL: return Variant(dice.OneIn(2));
    case VT_DISPATCH: return ObjectArgument(dice);
    case VT_VARIANT:
        return Argument(std::array<VARTYPE, 4>{VT_BSTR, VT_I4, VT_R4, VT_BOOL}[dice.Below(4)], dice, number);
    case VT_R4: return Variant(dice.OneIn(4) ? dice.OneOf(kFloats) : static_cast<float>(number()));
    case VT_I2: return Variant(static_cast<short>(std::clamp<long>(number(), SHRT_MIN, SHRT_MAX)));
    }
    Variant value(number());
    if (type == VT_UI1 || type == VT_UI4)
        value.vt = type;
    return value;
}

const ObjectPool::Object& ObjectPool::AnyObject(Dice& dice) const
{
    constexpr size_t kItemsEnd = 14;
    return objects[dice.Below(dice.OneIn(2) ? kItemsEnd : objects.size())];
}

Variant ObjectPool::ObjectArgument(Dice& dice) const
{
    if (dice.OneIn(8))
        return Variant(static_cast<IDispatch*>(nullptr));
    return Variant((dice.OneIn(6) ? dice.OneOf(values) : AnyObject(dice).dispatch).Get());
}

ScratchFolder::ScratchFolder() : previous(std::filesystem::current_path())
{
    const auto folder = std::filesystem::temp_directory_path() / "diagrex_scratch";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
}

ScratchFolder::~ScratchFolder() { std::filesystem::current_path(previous); }
