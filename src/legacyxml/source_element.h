// An element of an older document that is being read. Names may have any case, and a missing element reads like one
// without attributes and children.
#pragma once

#include "geometry/geometry.h"
#include "storage/xml_tree.h"

#include <optional>
#include <vector>

struct SourceNode
{
    std::wstring Text() const { return GetElementText(node); }

    std::wstring name;
    XmlNode node;
};

class SourceElement
{
public:
    explicit SourceElement(XmlNode node);
    SourceElement(const SourceNode& child) : SourceElement(child.node) {}

    explicit operator bool() const { return static_cast<bool>(node); }
    std::wstring Name() const { return GetNodeName(node); }

    std::wstring Attribute(std::wstring_view name) const { return GetAttributeValue(node, name); }
    long IntAttribute(std::wstring_view name) const;
    Rect SideAttributes() const;

    // Nodes of every kind count, comments too.
    const std::vector<SourceNode>& Children() const { return children; }
    long ChildCount() const { return static_cast<long>(children.size()); }
    bool HasStatedCount() const { return IntAttribute(L"Count") == ChildCount(); }

    // These take the first child of the name.
    const SourceNode* Find(std::wstring_view name) const;
    SourceElement Child(std::wstring_view name) const;
    SourceElement RequiredChild(std::wstring_view name) const;  // throws E_FAIL, and says which is missing
    std::optional<std::wstring> FindText(std::wstring_view name) const;
    std::wstring Text(std::wstring_view name) const { return FindText(name).value_or(std::wstring()); }
    long Integer(std::wstring_view name, long missing = 0) const;

private:
    XmlNode node;
    std::vector<SourceNode> children;
};
