/*
 * Wraps an XML element and the list of its child elements, which is made once in document order;
 * lookups by name ignore case and give the first match.
 */
#include "legacyxml/source_element.h"

#include "platform/error.h"
#include "storage/value_codecs.h"

SourceElement::SourceElement(XmlNode element) : node(element)
{
    for (auto child = FindChildElement(node); child; child = FindNextSibling(child))
        children.push_back({GetNodeName(child), child});
}

long SourceElement::IntAttribute(std::wstring_view name) const { return StringToLong(Attribute(name)); }

Rect SourceElement::SideAttributes() const
{
    return {IntAttribute(L"Left"), IntAttribute(L"Top"), IntAttribute(L"Right"), IntAttribute(L"Bottom")};
}

const SourceNode* SourceElement::Find(std::wstring_view name) const
{
    for (const SourceNode& child : children)
        if (EqualsIgnoringCase(child.name, name))
            return &child;
    return nullptr;
}

SourceElement SourceElement::Child(std::wstring_view name) const
{
    // A missing child gives an element around an empty node instead of an error, so lookups can be
    // chained; RequiredChild is for those that must be there.
    const SourceNode* child = Find(name);
    return SourceElement(child ? child->node : XmlNode());
}

SourceElement SourceElement::RequiredChild(std::wstring_view name) const
{
    if (!Find(name))
        throw ComError(E_FAIL, L"The \"" + Name() + L"\" element has no \"" + std::wstring(name) + L"\" element.");
    return Child(name);
}

std::optional<std::wstring> SourceElement::FindText(std::wstring_view name) const
{
    // No value means that the element is absent, which an element with empty text is not.
    const SourceNode* child = Find(name);
    return child ? std::optional(child->Text()) : std::nullopt;
}

long SourceElement::Integer(std::wstring_view name, long missing) const
{
    const SourceNode* child = Find(name);
    return child ? StringToLong(child->Text()) : missing;
}
