// The names that older versions had for properties and for the constants of enumerations. They are compared exactly,
// and a name that was never changed comes back as it is.
#pragma once

#include <string_view>

// A few properties were renamed on the control but not on the items.
enum class NameScope
{
    Settings,
    Item
};

std::wstring_view OlderElementName(std::wstring_view property, NameScope scope);
std::wstring_view CurrentPropertyName(std::wstring_view element, NameScope scope);
std::wstring_view CurrentConstantName(std::wstring_view text);
