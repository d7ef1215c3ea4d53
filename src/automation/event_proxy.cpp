#include "automation/event_proxy.h"

#include "model/event_argument.h"
#include "model/group_walk.h"
#include "platform/connection_point.h"
#include "platform/error.h"

#include <algorithm>
#include <array>
#include <functional>

namespace
{
constexpr size_t kMostArguments = 8;

// Unlike the copy of a Variant, this leaves a reference a reference.
Variant CopyForSink(Variant& argument)
{
    Variant copy;
    ThrowIfFailed(VariantCopy(&copy, &argument));
    return copy;
}
}  // namespace

void CProxy_IDiagrexEvents::Raise(EventId id, std::initializer_list<EventArgument> arguments)
{
    if (!sinks.HasSinks())
        return;

    // Packed before the first call, because that sink may delete the items and change the texts. Invoke takes the last
    // argument first.
    const auto count = static_cast<UINT>(arguments.size());
    std::array<Variant, kMostArguments> packed;
    std::transform(std::rbegin(arguments), std::rend(arguments), packed.begin(),
                   std::mem_fn(&EventArgument::ToVariant));

    sinks.ForEachSink<IDispatch>([&](IDispatch& sink) {
        std::array<Variant, kMostArguments> copies;
        std::transform(packed.begin(), packed.begin() + count, copies.begin(), CopyForSink);
        DISPPARAMS parameters{count ? copies.data() : nullptr, nullptr, count, 0};
        Variant result;
        const ItemsByKind::Pause itemsSettled(items);
        const ItemsByKind::Pause selectedSettled(selected);
        const GroupWalk::Pause ownWalks;
        sink.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, &result, nullptr, nullptr);
    });
}
