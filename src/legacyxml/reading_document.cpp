#include "legacyxml/legacy_reader.h"

#include "automation/wrappers.h"
#include "model/document.h"
#include "model/events.h"
#include "model/item_lists.h"
#include "platform/dispatch.h"

namespace
{
// A diagram that is not this object itself says through IObjectSafety whether it serves an untrusted caller.
ClassTrust ForeignClassesOf(IDiagrex& diagram, const IDocument* own)
{
    if (own)
        return own->ForeignClasses();
    DWORD supported = 0, enabled = 0;
    const auto safety = Query<IObjectSafety>(&diagram);
    const bool locked = safety && SUCCEEDED(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled)) &&
                        (enabled & INTERFACESAFE_FOR_UNTRUSTED_CALLER);
    return locked ? ClassTrust::OnlyMarkedSafe : ClassTrust::Any;
}
}  // namespace

LegacyReader::LegacyReader(IDiagrex& diagram, Frame frame)
    : enumConstants(BuildEnumConstantMap(ModuleTypeLibrary())), control(types.Bind<IDiagrex>(&diagram)), frame(frame),
      ownDocument(Unwrap<IDocument>(&diagram)), foreignClasses(ForeignClassesOf(diagram, ownDocument))
{}

void LegacyReader::CheckRoot(const SourceElement& root)
{
    if (!root)
        throw ComError(E_FAIL, L"The document has no \"Diagram\" root.");
    const std::wstring text = root.Attribute(L"Version");
    if (const long version = root.IntAttribute(L"Version");
        text.empty() || version < kOldestLegacyVersion || version > kLastLegacyVersion)
        throw ComError(E_FAIL, L"The document's \"Version\" is " + (text.empty() ? L"missing" : text) +
                                   L"; the older XML format has versions " + std::to_wstring(kOldestLegacyVersion) +
                                   L" to " + std::to_wstring(kLastLegacyVersion) + L'.');
}

void LegacyReader::ReadDocumentElement(const SourceElement& root)
{
    CheckRoot(root);
    version = root.IntAttribute(L"Version");

    if (frame == Frame::Members)
    {
        control.Call(L"ClearAll");
        control.Put(L"NowLoading", true);
    }
    // Kept to be thrown again once all is put back, with the reason that it gives.
    std::exception_ptr failure;
    try
    {
        ReadSections(root);
        RestoreStacking();
        if (lengthScale != 1)
            Rescale();
        control.Put(L"MeasureUnit", measureUnit);
    }
    catch (...)
    {
        failure = std::current_exception();
    }
    for (const SwitchedFlag& flag : switchedFlags)
        flag.owner.Put(flag.name, flag.formerValue);
    if (frame == Frame::Members)
    {
        // The steps hold the items as they were created, so undoing and redoing would lose all that was read into
        // them.
        control.Call(L"ClearUndoBuffer");
        control.Put(L"NowLoading", false);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void LegacyReader::ReadSections(const SourceElement& root)
{
    ReadBrushes(Section(root, L"Brushes"));
    if (IsVersion11())
        if (const auto list = Section(root, L"AnchorPatterns"); list.IntAttribute(L"Count") != 0)
            ReadList(list, &LegacyReader::ReadAnchorPatternEntry);
    ReadSettingsSections(Section(root, L"Environment"));

    ReadList(Section(root, L"Boxes"), &LegacyReader::ReadBox);
    ReadList(Section(root, L"Tables"), &LegacyReader::ReadTable);
    if (version >= kFirstVersionWithContainers)
        ReadList(Section(root, L"Containers"), &LegacyReader::ReadContainer);
    FillContainers();

    // The stored arrows may be older than the setting that would refuse them.
    SwitchWhileReading(control, L"AllowUnanchoredArrows", true);
    ReadList(Section(root, L"Arrows"), &LegacyReader::ReadArrow);
    ReadList(Section(root, L"Groups"), &LegacyReader::ReadGroup);
}

SourceElement LegacyReader::Section(const SourceElement& root, std::wstring_view name)
{
    if (!root.Find(name))
        throw ComError(E_FAIL, L"The document has no \"" + std::wstring(name) + L"\" element.");
    return root.Child(name);
}

void LegacyReader::RequireStatedCount(const SourceElement& list)
{
    if (list.HasStatedCount())
        return;
    const std::wstring count = list.Attribute(L"Count");
    const long entries = list.ChildCount();
    throw ComError(E_FAIL, L"The \"" + list.Name() + L"\" element " +
                               (count.empty() ? L"has no \"Count\"" : L"says \"Count\" " + count) + L" but holds " +
                               std::to_wstring(entries) + (entries == 1 ? L" entry." : L" entries."));
}

void LegacyReader::ReadList(const SourceElement& list, EntryReader readEntry)
{
    RequireStatedCount(list);
    for (const SourceNode& entry : list.Children())
        (this->*readEntry)(entry);
}

void LegacyReader::ReadSettingsSections(const SourceElement& environment)
{
    for (const auto section : {L"Appearance", L"Behaviour", L"Defaults", L"Grid", L"Layout", L"Miscellaneous"})
        ReadObjectProperties(environment.RequiredChild(section), control, 0);
    ReadTag(environment.Child(L"Miscellaneous"), control);
    ReadDefaultPensAndBrushes(environment.RequiredChild(L"DefaultsGDI"));
}

void LegacyReader::ReadDefaultPensAndBrushes(const SourceElement& defaults)
{
    for (const BrushProperties& brush : kDefaultBrushes)
        ReadBrush(defaults, control, brush);
    for (const PenProperties& pen : kDefaultPens)
        ReadPen(defaults, control, pen);
}

void LegacyReader::ReadTag(const SourceElement& owner, const LateBound& target)
{
    if (const auto text = owner.FindText(L"Tag"); text && ownDocument)
        ownDocument->Events().DeserializeTag(*target.Dispatch(), *text);
}

// By rank, because the stored indexes have gaps where the diagram had decoration lines.
void LegacyReader::RestoreStacking()
{
    if (frame == Frame::Load)
        return PlaceAllAtOnce();
    long rank = 0;
    for (const auto& [storedIndex, item] : zOrder)
        if (!item.Get(L"ZIndex").IsEmpty())  // a sink may have deleted it
            item.Put(L"ZIndex", rank++);
}

// The same order as putting the ZIndex of one item after the other, in one pass. Those puts raise no event, so no sink
// can come between them; an item that a sink deleted earlier has no place, and what a sink made comes after the rest.
void LegacyReader::PlaceAllAtOnce()
{
    std::vector<ItemLists::Placement> placements;
    placements.reserve(zOrder.size());
    for (const auto& [storedIndex, item] : zOrder)
        if (CChartObject* listed = ChartObjectFromDispatch(*ownDocument, item.Dispatch()))
            placements.push_back({listed, static_cast<long>(placements.size())});
    ownDocument->Items().Place(std::move(placements));
}

void LegacyReader::SwitchWhileReading(const LateBound& owner, std::wstring_view flag, bool value)
{
    switchedFlags.push_back({owner, flag, owner.GetLong(flag) != 0});
    owner.Put(flag, value);
}

std::optional<RoutingSuspension> LegacyReader::SuspendRouting()
{
    if (!ownDocument)
        return std::nullopt;
    return std::optional<RoutingSuspension>(std::in_place, *ownDocument);
}
