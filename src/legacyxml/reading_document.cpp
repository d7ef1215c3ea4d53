#include "legacyxml/legacy_reader.h"

#include "model/document.h"
#include "model/events.h"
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

LegacyReader::LegacyReader(IDiagrex& diagram)
    : enumConstants(BuildEnumConstantMap(ModuleTypeLibrary())), control(types.Bind<IDiagrex>(&diagram)),
      ownDocument(Unwrap<IDocument>(&diagram)), foreignClasses(ForeignClassesOf(diagram, ownDocument))
{}

void LegacyReader::ReadDocumentElement(const SourceElement& root)
{
    version = root.IntAttribute(L"Version");
    if (version < kOldestLegacyVersion || version > kLastLegacyVersion)
        throw ComError(E_FAIL);

    control.Call(L"ClearAll");
    control.Put(L"NowLoading", true);
    const HRESULT result = Guard([&] {
        ReadSections(root);
        RestoreStacking();
        if (lengthScale != 1)
            Rescale();
        control.Put(L"MeasureUnit", measureUnit);
    });
    for (const SwitchedFlag& flag : switchedFlags)
        flag.owner.Put(flag.name, flag.formerValue);
    // The steps hold the items as they were created, so undoing and redoing would lose all that was read into them.
    control.Call(L"ClearUndoBuffer");
    control.Put(L"NowLoading", false);
    if (ownDocument)
        ownDocument->InvalidateAll();
    ThrowIfFailed(result);
}

void LegacyReader::ReadSections(const SourceElement& root)
{
    ReadBrushes(root.RequiredChild(L"Brushes"));
    if (IsVersion11())
        if (const auto list = root.RequiredChild(L"AnchorPatterns"); list.IntAttribute(L"Count") != 0)
            ReadList(list, &LegacyReader::ReadAnchorPatternEntry);
    ReadSettingsSections(root.RequiredChild(L"Environment"));

    ReadList(root.RequiredChild(L"Boxes"), &LegacyReader::ReadBox);
    ReadList(root.RequiredChild(L"Tables"), &LegacyReader::ReadTable);
    if (version >= kFirstVersionWithContainers)
        ReadList(root.RequiredChild(L"Containers"), &LegacyReader::ReadContainer);
    FillContainers();

    // The stored arrows may be older than the setting that would refuse them.
    SwitchWhileReading(control, L"AllowUnanchoredArrows", true);
    ReadList(root.RequiredChild(L"Arrows"), &LegacyReader::ReadArrow);
    ReadList(root.RequiredChild(L"Groups"), &LegacyReader::ReadGroup);
}

void LegacyReader::ReadList(const SourceElement& list, EntryReader readEntry)
{
    if (!list.HasStatedCount())
        throw ComError(E_FAIL);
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
    long rank = 0;
    for (const auto& [storedIndex, item] : zOrder)
        if (!item.Get(L"ZIndex").IsEmpty())  // a sink may have deleted it
            item.Put(L"ZIndex", rank++);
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
