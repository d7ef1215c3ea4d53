// The members of an interface as the registered type library describes them, and calls by name as a script makes them.
#pragma once

#include "platform/variant.h"

#include <string>
#include <vector>

struct Member
{
    std::string name;
    INVOKEKIND kind;
    size_t slot;
    // As a VARIANT carries them, the result included: enumerations are VT_I4, and out pointers have VT_BYREF.
    std::vector<VARTYPE> parameters;
};

// In the order of their declaration, without those of IDispatch.
std::vector<Member> MembersOf(REFGUID type);

// The arguments are in the order of their declaration; the value of a put is the last.
HRESULT CallByName(IDispatch* object, const std::string& name, WORD kind, std::vector<Variant> arguments = {},
                   Variant* result = nullptr);
