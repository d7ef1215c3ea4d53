// For unit tests that write pieces of native XML to markup, and read them from it.
#pragma once

#include "model/xml_context.h"
#include "model/xml_element.h"
#include "platform/bstr.h"
#include "storage/xml_output.h"
#include "storage/xml_tree.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

// The tree of all that the output holds.
inline XmlTree Reparsed(XmlOutput& output) { return ParseXmlText(TextOfUtf8(output.Finish())); }

// Elements of a document that has brushes, but neither images nor items.
class XmlFragments : public XmlContext
{
protected:
    // The element "E" with these children. It lasts as long as the fixture.
    XmlNode Parse(const std::wstring& children)
    {
        const XmlTree& tree = trees.emplace_back(ParseXmlText(L"<E>" + children + L"</E>"));
        EXPECT_FALSE(tree.IsEmpty()) << children;
        return FindChildElement(tree.Root());
    }

    ElementReader Read(const std::wstring& children) { return {*this, Parse(children)}; }

    // The markup of the children that `write` adds.
    std::wstring Written(const std::function<void(const ElementWriter&)>& write)
    {
        XmlOutput output;
        write({*this, output.AppendRoot(L"E")});
        const std::wstring markup = TextOfUtf8(output.Finish());
        constexpr std::wstring_view kStart = L"<E>", kEnd = L"</E>\n";
        if (!markup.starts_with(kStart))
            return {};
        return markup.substr(kStart.size(), markup.size() - kStart.size() - kEnd.size());
    }

    long BrushIndex(const XmlBrush& brush) override { return brushes.push_back(brush), brushes.size() - 1; }
    std::optional<XmlBrush> FindBrush(long index) const override
    {
        return index < std::ssize(brushes) ? std::optional(brushes[index]) : std::nullopt;
    }
    long ImageIndex(IPicture&) override { return 0; }
    ComPtr<IPicture> FindImage(long) const override { return nullptr; }
    void WriteItemRef(const ElementWriter&, const CChartObject&) override {}
    CChartObject* ReadItemRef(const ElementReader&) override { return nullptr; }

    std::vector<XmlBrush> brushes;
    std::deque<XmlTree> trees;
};
