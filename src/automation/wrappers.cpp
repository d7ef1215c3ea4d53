#include "automation/wrapper.h"

#include "links/arrow.h"
#include "links/decoration_line.h"
#include "model/group.h"
#include "model/item_lists.h"
#include "nodes/box.h"
#include "nodes/table.h"

Trackable* WrapperBinding::TargetOf(IUnknown* object)
{
    const auto* const wrapper = Unwrap<WrapperBinding>(object);
    return wrapper ? wrapper->binding.Get() : nullptr;
}

CallScope::CallScope(IUnknown* wrapper, IDocument& document, const Trackable& target)
    : wrapper(wrapper), control(document.HoldControl()), pin(target)
{}

CallScope::~CallScope() = default;

ComPtr<IDispatch> GetItemDispatch(CChartObject* item) { return item ? item->GetWrapper() : nullptr; }

ComPtr<IDispatch> MakeWrapper(CChartObject& item)
{
    switch (item.GetType())
    {
    case ItemType::Box: return MakeBoxWrapper(static_cast<CBox&>(item));
    case ItemType::Table: return MakeTableWrapper(static_cast<CTable&>(item));
    case ItemType::Arrow: return MakeArrowWrapper(static_cast<CArrow&>(item));
    case ItemType::DecorationLine: return MakeLineWrapper(static_cast<DecorationLine&>(item));
    default: return nullptr;
    }
}

CChartObject* ChartObjectFromDispatch(IDocument& document, IUnknown* object)
{
    auto* const item = dynamic_cast<CChartObject*>(WrapperBinding::TargetOf(object));
    return item && item->GetType() != ItemType::DecorationLine && document.Items().Contains(*item) ? item : nullptr;
}

CGroup* GroupFromDispatch(IDocument& document, IUnknown* object)
{
    auto* const group = dynamic_cast<CGroup*>(WrapperBinding::TargetOf(object));
    return group && &group->document == &document ? group : nullptr;
}
