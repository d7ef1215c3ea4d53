/*
 * Turns the stored argument into the VARIANT that a sink receives: items and groups as their
 * wrappers, plain values copied, answers as pointers.
 */
#include "model/event_argument.h"

#include "model/group.h"

Variant EventArgument::ToVariant() const
{
    return std::visit(
        []<class T>(T argument) {
            if constexpr (std::is_same_v<T, CChartObject*> || std::is_same_v<T, CGroup*>)
                return Variant(argument ? argument->GetWrapper() : nullptr);
            else if constexpr (std::is_same_v<T, Reference>)
            {
                Variant reference;
                // The sink writes straight into the caller's variable, which must therefore
                // outlive the call.
                reference.vt = VT_BYREF | argument.type;
                reference.byref = argument.address;
                return reference;
            }
            else
                return Variant(argument);
        },
        value);
}
