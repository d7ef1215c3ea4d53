// For unit tests that write pieces of native XML to markup, and read them from it.
#pragma once

#include "model/xml_context.h"
#include "model/xml_element.h"
#include "platform/bstr.h"
#include "storage/xml_dom.h"

#include <gtest/gtest.h>

#include <regex>

// Elements of a document that has brushes, but neither images nor items.
class XmlFragments : public XmlContext
{
protected:
    static ComPtr<IXMLDOMNode> Parse(const std::wstring& children)
    {
        const auto document = CreateXmlDocument();
        VARIANT_BOOL loaded = VARIANT_FALSE;
        document->loadXML(Bstr(L"<E>" + children + L"</E>"), &loaded);
        EXPECT_TRUE(loaded) << children;
        return FindChildElement(document.Get());
    }

    ElementReader Read(const std::wstring& children) { return {*this, Parse(children)}; }

    // The markup of the children that `write` adds, without indentation.
    std::wstring Written(const std::function<void(const ElementWriter&)>& write)
    {
        const auto document = CreateXmlDocument();
        const auto element = AppendChildElement(*document, L"E");
        write({*this, element});
        std::wstring markup;
        for (auto child = FindChildElement(element.Get()); child; child = FindNextSibling(child.Get()))
        {
            Bstr text;
            child->get_xml(text.Receive());
            markup += View(text);
        }
        return std::regex_replace(markup, std::wregex(L"\r\n\t*"), L"");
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
};
