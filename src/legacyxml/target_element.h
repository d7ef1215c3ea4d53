// An element of an older document that is being written. Children are appended in the order of the calls, as XmlOutput
// writes them, and failures throw. Values come as a late-bound call gave them: an empty one is written as zero, false
// or no text.
#pragma once

#include "legacyxml/late_bound.h"
#include "storage/value_codecs.h"
#include "storage/xml_output.h"

class TargetElement
{
public:
    explicit TargetElement(XmlOutput::Element element) : element(element) {}

    TargetElement Add(std::wstring_view name) const { return TargetElement(element.AppendChild(name)); }
    TargetElement AddList(std::wstring_view name, long count) const { return Add(name).With(L"Count", count); }
    void AddReference(std::wstring_view name, long id) const { Add(name).With(L"Id", id); }

    void AddText(std::wstring_view name, std::wstring_view text) const { element.AppendExactText(name, text); }
    void AddInteger(std::wstring_view name, long value) const { AddText(name, std::to_wstring(value)); }
    void AddInteger(std::wstring_view name, const VARIANT& value) const { AddInteger(name, LongOf(value)); }
    void AddBool(std::wstring_view name, bool value) const { AddText(name, BoolToString(value)); }
    void AddBool(std::wstring_view name, const VARIANT& value) const { AddBool(name, LongOf(value) != 0); }

    void AddColor(std::wstring_view name, const VARIANT& color, short alpha = 255) const
    {
        AddText(name, ColorToString(LongOf(color), alpha));
    }

    void AddSides(std::wstring_view name, const VARIANT& left, const VARIANT& top, const VARIANT& right,
                  const VARIANT& bottom) const
    {
        const TargetElement sides = Add(name);
        sides.With(L"Left", LongOf(left)).With(L"Top", LongOf(top));
        sides.With(L"Right", LongOf(right)).With(L"Bottom", LongOf(bottom));
    }

    // These set an attribute.
    TargetElement With(std::wstring_view name, long value) const { return With(name, std::to_wstring(value)); }
    TargetElement With(std::wstring_view name, std::wstring_view text) const
    {
        element.With(name, text);
        return *this;
    }

private:
    XmlOutput::Element element;
};
