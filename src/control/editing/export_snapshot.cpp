// The state that the clipboard's pictures show, taken at a copy and handed to a private control that draws them later.
#include "control/diagrex.h"
#include "graphics/graphics.h"
#include "links/arrow.h"
#include "model/selection.h"
#include "nodes/box.h"
#include "nodes/table.h"
#include "persistence/binary_document.h"
#include "platform/stream.h"
#include "printing/image_export_options.h"

#include <algorithm>

namespace
{
// Drawn by the host, by a shape library of this control, or by a window: a private control would draw another picture.
bool DrawsWithHelp(const CChartObject* item)
{
    if (item->CustomDraw != cdNone)
        return true;
    if (item->GetType() != ItemType::Box)
        return false;
    const EBoxStyle style = static_cast<const CBox*>(item)->Style;
    return style == bsLibShape || style == bsAxControl || style == bsWindow;
}

bool DrawsHandlesWithHelp(const CChartObject* item)
{
    switch (item->GetType())
    {
    case ItemType::Box: return static_cast<const CBox*>(item)->SelStyle == sstCustom;
    case ItemType::Table: return static_cast<const CTable*>(item)->SelStyle == sstCustom;
    case ItemType::Arrow: return static_cast<const CArrow*>(item)->SelStyle == sstCustom;
    default: return false;
    }
}

// An object in a tag would be saved with the document, and made again, by its own code.
bool IsPlainValue(const VARIANT& value)
{
    const VARTYPE type = value.vt & VT_TYPEMASK;
    return !(value.vt & (VT_ARRAY | VT_BYREF)) && type != VT_UNKNOWN && type != VT_DISPATCH && type != VT_VARIANT;
}

bool HasObjectTags(CChartObject* item)
{
    if (!IsPlainValue(item->VariantTag))
        return true;
    if (item->GetType() != ItemType::Table)
        return false;
    auto& table = static_cast<CTable&>(*item);
    for (long column = 0; column < table.ColumnsCount(); ++column)
        for (long row = 0; const CCell* cell = table.GetCell(column, row); ++row)
            if (!IsPlainValue(cell->VariantTag))
                return true;
    return false;
}

bool HasPictures(const ButtonPictures& pictures)
{
    return pictures.Expand.Get() || pictures.Collapse.Get() || pictures.Scroll.Get();
}
}  // namespace

// A control that is not in place may have no message loop, and a program that asked for a picture would wait for it.
// Keeping the document must run no code of the host's.
bool CDiagrex::CanDrawExportElsewhere()
{
    if (!IsInPlaceActive() || GetInteraction() || HasPictures(GetButtonPictures()) ||
        !IsPlainValue(settings.VariantTag))
        return false;
    if (const CSelection* multi = GetMultiSelection(); multi && multi->MultiSelStyle != settings.MultiSelStyle)
        return false;
    if (exportOptions->rendering.SelHandles && std::ranges::any_of(selection.GetItems(), DrawsHandlesWithHelp))
        return false;
    return std::ranges::none_of(items.ZOrder(),
                                [](CChartObject* item) { return DrawsWithHelp(item) || HasObjectTags(item); });
}

std::optional<ExportSnapshot> CDiagrex::TakeExportSnapshot()
{
    if (!CanDrawExportElsewhere())
        return std::nullopt;
    ExportSnapshot snapshot{.document = SaveBinaryDocument(*this, Sealing::Later)};
    for (const CChartObject* item : selection.GetItems())
        snapshot.selected.push_back(item->ZIndex);
    if (const CChartObject* active = GetActiveItem())
        snapshot.active = active->ZIndex;
    snapshot.engine = graphics->GetEngine().GetType();
    snapshot.antiAliasing = graphics->GetEngine().GetAntiAliasing();
    snapshot.area = exportOptions->area;
    snapshot.scale = exportOptions->ScaleFactor;
    snapshot.rendering = exportOptions->rendering;
    snapshot.renderFlags = settings.RenderFlags;
    return snapshot;
}

void CDiagrex::RestoreExportSnapshot(const ExportSnapshot& snapshot)
{
    std::vector<BYTE> document = snapshot.document;
    SealBinaryDocument(document);
    ThrowIfFailed(Load(CreateMemoryStream(document).Get()));
    ThrowIfFailed(graphics->StartUp(snapshot.engine));
    graphics->GetEngine().SetAntiAliasing(snapshot.antiAliasing);
    exportOptions->area = snapshot.area;
    exportOptions->ScaleFactor = snapshot.scale;
    exportOptions->rendering = snapshot.rendering;
    settings.RenderFlags = snapshot.renderFlags;

    const auto item = [&](long zIndex) -> CChartObject& {
        if (zIndex < 0 || static_cast<size_t>(zIndex) >= items.ZOrder().size())
            throw ComError(E_UNEXPECTED);
        return *items.ZOrder()[zIndex];
    };
    selection.ClearSelectionSilently();
    for (const long zIndex : snapshot.selected)
        selection.SelectItemSilently(item(zIndex));
    selection.SetActiveItemSilently(snapshot.active < 0 ? nullptr : &item(snapshot.active));
    selection.Announce();  // to nobody: this control has no sinks
}

SnapshotControl CDiagrex::ControlShowing(const ExportSnapshot& snapshot)
{
    const auto control = MakeCom<CDiagrex>();
    control->RestoreExportSnapshot(snapshot);
    return {control->HoldControl(), *control};
}
