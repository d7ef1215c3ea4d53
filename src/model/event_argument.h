// One argument of an event, as it is raised. It owns nothing, and becomes a VARIANT only when there is a sink to call.
#pragma once

#include "platform/variant.h"

#include <string_view>
#include <type_traits>
#include <variant>

class CChartObject;
class CGroup;

class EventArgument
{
public:
    EventArgument(long number) : value(number) {}
    EventArgument(short number) : value(number) {}
    // Hosts have always received these as VT_I2, not as VT_BOOL.
    EventArgument(bool flag) : value(ToVariantBool(flag)) {}
    EventArgument(std::wstring_view text) : value(text) {}
    EventArgument(CChartObject* item) : value(item) {}
    EventArgument(CGroup* group) : value(group) {}
    EventArgument(IDispatch* object) : value(object) {}
    EventArgument(IDataObject* object) : value(static_cast<IUnknown*>(object)) {}
    EventArgument(VARIANT_BOOL* answer) : value(Reference{VT_BOOL, answer}) {}
    EventArgument(long* number) : value(Reference{VT_I4, number}) {}
    EventArgument(BSTR* text) : value(Reference{VT_BSTR, text}) {}

    template <class Enum, class = std::enable_if_t<std::is_enum_v<Enum>>>
    EventArgument(Enum constant) : value(static_cast<long>(constant))
    {}

    // An item or a group becomes its wrapper.
    Variant ToVariant() const;

private:
    struct Reference
    {
        VARTYPE type;
        void* address;
    };

    std::variant<long, short, std::wstring_view, CChartObject*, CGroup*, IDispatch*, IUnknown*, Reference> value;
};
