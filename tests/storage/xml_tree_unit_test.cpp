#include "storage/xml_tree.h"
#include "support/temporary_file.h"

#include <gtest/gtest.h>

namespace
{
XmlTree ParseBytes(std::string_view bytes)
{
    const TemporaryFile file(L"parsed.xml");
    file.Write(bytes);
    return ParseXmlFile(static_cast<BSTR>(file));
}

XmlNode RootOf(const XmlTree& tree)
{
    XmlNode node = FindChildElement(tree.Root());
    while (node && node.Type() != XmlNodeType::Element)
        node = node.NextSibling();
    return node;
}

std::wstring Nested(size_t depth)
{
    std::wstring markup;
    for (size_t i = 0; i < depth; ++i)
        markup += L"<e>";
    for (size_t i = 0; i < depth; ++i)
        markup += L"</e>";
    return markup;
}

TEST(XmlTree, DamagedMarkupGivesAnEmptyTree)
{
    const std::wstring damaged[] = {
        L"",
        L"  \n",
        L"text",
        L"<a>",
        L"<a></b>",
        L"<a><b></a></b>",
        L"<a/>text",
        L"<a/><b/>",
        L"<a b='1' b='2'/>",
        L"<a b='1'c='2'/>",
        L"<a b=1/>",
        L"<a b='<'/>",
        L"<a b='1/>",
        L"< a/>",
        L"<1a/>",
        L"<a>&unknown;</a>",
        L"<a>&amp</a>",
        L"<a>& b</a>",
        L"<a>&#0;</a>",
        L"<a>&#x0;</a>",
        L"<a>&#1;</a>",
        L"<a>&#xD800;</a>",
        L"<a>&#xDFFF;</a>",
        L"<a>&#xFFFE;</a>",
        L"<a>&#x110000;</a>",
        L"<a>&#4294967361;</a>",
        L"<a>&#x100000041;</a>",
        L"<a>&#99999999999999999999999999999999999999;</a>",
        L"<a>&#X41;</a>",
        L"<a>&#;</a>",
        L"<a>&#x;</a>",
        L"<a>&#12a;</a>",
        L"<a><!-- open</a>",
        L"<a><![CDATA[ open</a>",
        L"<a><? open</a>",
        L"<a><?></a>",
        L"<!-- open",
        L"<a>\x01</a>",
        L"<a>\x1F</a>",
        L"<a b='\x0B'/>",
        L"<a>\xFFFE</a>",
        L"<a>\xFFFF</a>",
        L"<a>\xD800</a>",
        L"<a>\xDC00</a>",
        L"<a>\xDC00\xD800</a>",
        L"<a/>\xD800",
        std::wstring(L"<a>\0</a>", 8),
        std::wstring(L"<a b='\0'/>", 10),
        L"<!DOCTYPE a><a/>",
        L"<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>",
        Nested(257),
    };
    for (const std::wstring& markup : damaged)
    {
        XmlTree tree;
        EXPECT_NO_THROW(tree = ParseXmlText(markup)) << testing::PrintToString(markup);
        EXPECT_TRUE(tree.IsEmpty()) << testing::PrintToString(markup);
    }
    EXPECT_FALSE(ParseXmlText(Nested(256)).IsEmpty());
    EXPECT_EQ(ParseXmlText(L"<!DOCTYPE a><a/>").failure.kind, XmlParseFailure::Kind::DocumentType);
}

TEST(XmlTree, EveryTruncationIsRefused)
{
    const std::wstring document =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--c-->\n<Diagram a='1' b=\"&lt;x&#13;\">\n"
        L"  <A>t&amp;u</A><![CDATA[<d>]]><?p q?><B/>\xD83D\xDE00<C x='y'></C>\n</Diagram>\n";
    const size_t end = document.find(L"</Diagram>") + std::size(L"</Diagram>") - 1;
    for (size_t length = 0; length < document.size(); ++length)
        EXPECT_EQ(ParseXmlText(document.substr(0, length)).IsEmpty(), length < end) << length;

    const std::string bytes = "<a b='\xC3\xA9'>\xE2\x82\xAC\xF0\x9F\x98\x80</a>";
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_TRUE(ParseBytes(bytes.substr(0, length)).IsEmpty()) << length;
    EXPECT_EQ(GetElementText(RootOf(ParseBytes(bytes))), L"\x20AC\xD83D\xDE00");
}

TEST(XmlTree, BadUtf8IsRefused)
{
    const std::string_view damaged[] = {
        "<a>\xFF</a>",                      // no such byte
        "<a>\x80</a>",                      // a continuation alone
        "<a>\xC3</a>",                      // a lead alone
        "<a>\xC0\xAF</a>",                  // an overlong '/'
        "<a>\xE0\x80\xAF</a>",              // another
        "<a>\xED\xA0\x80</a>",              // a high surrogate
        "<a>\xED\xB0\x80</a>",              // a low one
        "<a>\xED\xA0\xBD\xED\xB8\x80</a>",  // a pair, each on its own
        "<a>\xF4\x90\x80\x80</a>",          // beyond U+10FFFF
        "<a>\xEF\xBF\xBE</a>",              // U+FFFE
    };
    for (const std::string_view bytes : damaged)
        EXPECT_TRUE(ParseBytes(bytes).IsEmpty()) << testing::PrintToString(std::string(bytes));
    EXPECT_TRUE(ParseBytes(std::string("<a>\0</a>", 8)).IsEmpty());
}

// XML makes spaces of the line breaks and tabs of an attribute, but keeps those that references give, and makes line
// feeds of the line breaks of a text.
TEST(XmlTree, LineBreaksAndWhiteSpaceAreAsXmlHasThem)
{
    const XmlTree tree = ParseXmlText(L"<a v='1\t2\r\n3\n4\r5' w='&#9;&#10;&#13;'> <b>x\r\ny\rz&#13;</b> <c> </c>"
                                      L"<d xml:space='preserve'> </d>\xD83D\xDE00<e>&#x1F600;&#65;</e></a>");
    const XmlNode root = RootOf(tree);
    EXPECT_EQ(GetAttributeValue(root, L"v"), L"1 2 3 4 5");
    EXPECT_EQ(GetAttributeValue(root, L"w"), L"\t\n\r");
    EXPECT_EQ(GetElementText(FindChildElement(root, L"b")), L"x\ny\nz\r");
    EXPECT_FALSE(FindChildElement(root, L"c").FirstChild());
    EXPECT_EQ(GetElementText(FindChildElement(root, L"d")), L" ");
    EXPECT_EQ(GetElementText(FindChildElement(root, L"e")), L"\xD83D\xDE00"
                                                            L"A");
    EXPECT_EQ(GetNodeValue(FindChildElement(root, L"d").NextSibling()), L"\xD83D\xDE00");
}

// Line breaks, surrogate pairs and characters of several bytes may fall across the blocks in which a file is read.
TEST(XmlTree, WhatFallsAcrossBlocksIsReadWhole)
{
    constexpr size_t kBlock = 1 << 16;
    const std::string start = "<a v='";
    for (size_t at = kBlock - 12; at <= kBlock; ++at)
    {
        const std::string utf8 =
            start + std::string(at - start.size(), 'x') + "\r\n\xF0\x9F\x98\x80\xE2\x82\xAC\r\r\n'>\r\n</a>";
        const XmlTree tree = ParseBytes(utf8);
        const std::wstring value = GetAttributeValue(RootOf(tree), L"v");
        ASSERT_GE(value.size(), 7u) << at;
        EXPECT_EQ(value.substr(value.size() - 7), L"x \xD83D\xDE00\x20AC  ") << at;
        EXPECT_FALSE(RootOf(tree).FirstChild()) << at;
    }
    // After the mark of the order, the first block holds 32,767 characters.
    for (size_t at = kBlock / 2 - 6; at <= kBlock / 2; ++at)
    {
        const std::wstring text = L"<a>" + std::wstring(at - 3, L'x') + L"\r\n\xD83D\xDE00\r</a>";
        std::string utf16 = "\xFF\xFE";
        for (const wchar_t c : text)
            utf16 += {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
        const std::wstring read = GetElementText(RootOf(ParseBytes(utf16)));
        ASSERT_GE(read.size(), 5u) << at;
        EXPECT_EQ(read.substr(read.size() - 5), L"x\n\xD83D\xDE00\n") << at;
    }
}

TEST(XmlTree, LongNamesTextsAndAttributeListsParseInLinearTime)
{
    const std::wstring name(100'000, L'n'), text(1'000'000, L't');
    const XmlTree tree = ParseXmlText(L"<" + name + L">" + text + L"</" + name + L">");
    EXPECT_EQ(GetNodeName(RootOf(tree)), name);
    EXPECT_EQ(GetElementText(RootOf(tree)), text);

    constexpr int kAttributes = 100'000;
    std::wstring many = L"<a";
    for (int i = 0; i < kAttributes; ++i)
        many += L" a" + std::to_wstring(i) + L"=''";
    EXPECT_TRUE(ParseXmlText(many + L" a99999='x'/>").IsEmpty());
    EXPECT_TRUE(ParseXmlText(many + L" a0='x'/>").IsEmpty());
    EXPECT_FALSE(ParseXmlText(many + L" b='x'/>").IsEmpty());
}
// A file that another program wrote may name an encoding of its own; UTF-8 and UTF-16 are read as they always were.
TEST(XmlTree, TheDeclaredEncodingIsReadThroughItsCodePage)
{
    const std::pair<std::string, std::wstring> read[] = {
        {"<?xml version='1.0' encoding='ISO-8859-1'?><a v='\xE9'>\xC0\xFF</a>", L"\xE9|\xC0\xFF"},
        {"<?xml version=\"1.0\" encoding = \"windows-1252\" standalone=\"yes\"?>\r\n<a v='\x80'>\x9C</a>",
         L"\x20AC|\x0153"},
        {"<?xml version='1.0' encoding='us-ascii'?><a v='x'>y</a>", L"x|y"},
        {"<?xml version='1.0' encoding='Shift_JIS'?><a v='\x93\xFA'>\x96\x7B</a>", L"\x65E5|\x672C"},
        {"<?xml version='1.0' encoding='utf-8'?><a v='\xC3\xA9'>\xE2\x82\xAC</a>", L"\xE9|\x20AC"},
        {"<?xml version='1.0'?><a v='\xC3\xA9'>x</a>", L"\xE9|x"},
        {"\xEF\xBB\xBF<?xml version='1.0' encoding='UTF-8'?><a v='\xC3\xA9'>x</a>", L"\xE9|x"},
        {std::string("\xFF\xFE<\0a\0 \0v\0=\0'\0\xE9\0'\0>\0x\0<\0/\0a\0>\0", 30), L"\xE9|x"},
    };
    for (const auto& [bytes, expected] : read)
    {
        const XmlTree tree = ParseBytes(bytes);
        const XmlNode root = RootOf(tree);
        EXPECT_EQ(GetAttributeValue(root, L"v") + L"|" + GetElementText(root), expected) << bytes;
    }
    for (const std::string_view bytes :
         {"<?xml version='1.0' encoding='x-no-such-thing'?><a/>", "<?xml version='1.0' encoding=''?><a/>",
          "<?xml version='1.0' encoding='utf-8'?><a>\xE9</a>"})
        EXPECT_TRUE(ParseBytes(bytes).IsEmpty()) << bytes;
}

// A character of two bytes may fall across the blocks in which the file is read.
TEST(XmlTree, DoubleByteCharactersAcrossBlocksAreReadWhole)
{
    constexpr size_t kBlock = 1 << 16;
    const std::string start = "<?xml version='1.0' encoding='Shift_JIS'?><a>";
    for (size_t at = kBlock - 3; at <= kBlock; ++at)
    {
        const std::string bytes = start + std::string(at - start.size(), 'x') + "\x93\xFA\x96\x7B\r\n</a>";
        const std::wstring text = GetElementText(RootOf(ParseBytes(bytes)));
        ASSERT_GE(text.size(), 4u) << at;
        EXPECT_EQ(text.substr(text.size() - 4), L"x\x65E5\x672C\n") << at;
    }
}
}  // namespace
