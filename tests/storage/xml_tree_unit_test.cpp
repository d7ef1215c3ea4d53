/*
 * Checks the XML parser through its two entrances, ParseXmlText for a string in memory and
 * ParseXmlFile for a file's bytes, which must first be decoded. Refused input gives an empty tree
 * whose failure tells the kind, line, column and detail, and DescribeFailure makes a sentence of
 * it. ParseBytes, Utf16, RootOf and Nested build the input and find the root element for the
 * tests. Several tests shift their text around the edge of a block of 65,536 bytes, and their
 * positions depend on that size.
 */
#include "storage/xml_tree.h"
#include "support/temporary_file.h"

#include <gtest/gtest.h>

namespace
{
// Goes by way of a real file, because only that path decodes bytes and reads them in blocks. The
// file object is gone when the caller gets the tree.
XmlTree ParseBytes(std::string_view bytes)
{
    const TemporaryFile file(L"parsed.xml");
    file.Write(bytes);
    return ParseXmlFile(static_cast<BSTR>(file));
}

// Little-endian, without a mark of the byte order.
std::string Utf16(std::wstring_view text)
{
    std::string bytes;
    // The low byte goes first, so U+20AC becomes AC 20. Surrogates are written one by one, which
    // lets a test put the edge of a block between them.
    for (const wchar_t c : text)
        bytes += static_cast<char>(c & 0xFF), bytes += static_cast<char>(c >> 8);
    return bytes;
}

// FindChildElement without a name can return a declaration or an instruction that stands before
// the root, so this walks on to the first real element. If there is none, the result is the null
// node that ended the loop.
XmlNode RootOf(const XmlTree& tree)
{
    XmlNode node = FindChildElement(tree.Root());
    while (node && node.Type() != XmlNodeType::Element)
        node = node.NextSibling();
    return node;
}

// Gives depth elements, one inside the other: Nested(2) is <e><e></e></e>.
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
    // The numbers 4294967361 and 0x100000041 are 2^32 + 65, which would pass for "A" if the value
    // wrapped in 32 bits. The two strings with a NUL state their length, since the conversion from
    // a literal would stop at it. Nested(257) is one level over the limit, and Nested(256) below
    // is the deepest that is read.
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
        // Declared outside the macro so that the result can still be looked at after the parse.
        // For bad markup the parser must return, not throw.
        XmlTree tree;
        EXPECT_NO_THROW(tree = ParseXmlText(markup)) << testing::PrintToString(markup);
        EXPECT_TRUE(tree.IsEmpty()) << testing::PrintToString(markup);
    }
    EXPECT_FALSE(ParseXmlText(Nested(256)).IsEmpty());
    // A document type has its own kind of failure, so that a caller can tell a refused feature
    // from broken markup.
    EXPECT_EQ(ParseXmlText(L"<!DOCTYPE a><a/>").failure.kind, XmlParseFailure::Kind::DocumentType);
}

TEST(XmlTree, EveryTruncationIsRefused)
{
    const std::wstring document =
        L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!--c-->\n<Diagram a='1' b=\"&lt;x&#13;\">\n"
        L"  <A>t&amp;u</A><![CDATA[<d>]]><?p q?><B/>\xD83D\xDE00<C x='y'></C>\n</Diagram>\n";
    // The offset just after the root's end tag; the 1 taken off is the literal's final NUL. Any
    // shorter text lacks part of the root and is refused, and from here on only the last line
    // break can be missing, which does no harm.
    const size_t end = document.find(L"</Diagram>") + std::size(L"</Diagram>") - 1;
    for (size_t length = 0; length < document.size(); ++length)
        EXPECT_EQ(ParseXmlText(document.substr(0, length)).IsEmpty(), length < end) << length;

    // The characters take two, three and four bytes, so some of the cuts fall inside a character.
    const std::string bytes = "<a b='\xC3\xA9'>\xE2\x82\xAC\xF0\x9F\x98\x80</a>";
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_TRUE(ParseBytes(bytes.substr(0, length)).IsEmpty()) << length;
    // The whole text is read, which shows that the cuts above failed for their missing ends and
    // not for the characters.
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
    // The length is given because the NUL would otherwise end the string after "<a>".
    EXPECT_TRUE(ParseBytes(std::string("<a>\0</a>", 8)).IsEmpty());
}

// XML makes spaces of the line breaks and tabs of an attribute, but keeps those that references give, and makes line
// feeds of the line breaks of a text.
TEST(XmlTree, LineBreaksAndWhiteSpaceAreAsXmlHasThem)
{
    const XmlTree tree = ParseXmlText(L"<a v='1\t2\r\n3\n4\r5' w='&#9;&#10;&#13;'> <b>x\r\ny\rz&#13;</b> <c> </c>"
                                      L"<d xml:space='preserve'> </d>\xD83D\xDE00<e>&#x1F600;&#65;</e></a>");
    const XmlNode root = RootOf(tree);
    // The pair \r\n counts as one line break and gives one space, so five digits are parted by
    // four spaces.
    EXPECT_EQ(GetAttributeValue(root, L"v"), L"1 2 3 4 5");
    EXPECT_EQ(GetAttributeValue(root, L"w"), L"\t\n\r");
    EXPECT_EQ(GetElementText(FindChildElement(root, L"b")), L"x\ny\nz\r");
    // A text of white space alone makes no node, unless xml:space='preserve' is in force, as it is
    // for d.
    EXPECT_FALSE(FindChildElement(root, L"c").FirstChild());
    EXPECT_EQ(GetElementText(FindChildElement(root, L"d")), L" ");
    // Two literals, because "A" is a hexadecimal digit and would be taken into the escape before
    // it.
    EXPECT_EQ(GetElementText(FindChildElement(root, L"e")), L"\xD83D\xDE00"
                                                            L"A");
    EXPECT_EQ(GetNodeValue(FindChildElement(root, L"d").NextSibling()), L"\xD83D\xDE00");
}

// Line breaks, surrogate pairs and characters of several bytes may fall across the blocks in which a file is read.
TEST(XmlTree, WhatFallsAcrossBlocksIsReadWhole)
{
    constexpr size_t kBlock = 1 << 16;
    const std::string start = "<a v='";
    // The part after the x's has 2 + 4 + 3 + 1 + 2 = 12 bytes up to the quote. With at = kBlock -
    // 12 it ends exactly at the edge of the block, and with at = kBlock it starts there, so the
    // edge passes through each place between its bytes.
    for (size_t at = kBlock - 12; at <= kBlock; ++at)
    {
        const std::string utf8 =
            start + std::string(at - start.size(), 'x') + "\r\n\xF0\x9F\x98\x80\xE2\x82\xAC\r\r\n'>\r\n</a>";
        const XmlTree tree = ParseBytes(utf8);
        const std::wstring value = GetAttributeValue(RootOf(tree), L"v");
        // A shorter value would make the start of substr wrap to a huge number and throw, which
        // would hide the real failure.
        ASSERT_GE(value.size(), 7u) << at;
        // The 7 characters are x, a space for \r\n, the two surrogates, U+20AC, and a space each
        // for \r and the last \r\n.
        EXPECT_EQ(value.substr(value.size() - 7), L"x \xD83D\xDE00\x20AC  ") << at;
        EXPECT_FALSE(RootOf(tree).FirstChild()) << at;
    }
    // After the mark of the order, the first block holds 32,767 characters.
    for (size_t at = kBlock / 2 - 6; at <= kBlock / 2; ++at)
    {
        const std::wstring text = L"<a>" + std::wstring(at - 3, L'x') + L"\r\n\xD83D\xDE00\r</a>";
        const std::wstring read = GetElementText(RootOf(ParseBytes("\xFF\xFE" + Utf16(text))));
        ASSERT_GE(read.size(), 5u) << at;
        EXPECT_EQ(read.substr(read.size() - 5), L"x\n\xD83D\xDE00\n") << at;
    }
}

// No time is measured. Work that grows with the square of the length would show as a test that
// hardly ends: comparing 100,000 attributes in pairs takes about five billion comparisons.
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
    // The added name repeats the last attribute here and the first one below, so a check that
    // looks only at neighbours or at part of the list fails. The new name b shows that the number
    // of attributes is not what is refused.
    EXPECT_TRUE(ParseXmlText(many + L" a99999='x'/>").IsEmpty());
    EXPECT_TRUE(ParseXmlText(many + L" a0='x'/>").IsEmpty());
    EXPECT_FALSE(ParseXmlText(many + L" b='x'/>").IsEmpty());
}
// A file that another program wrote may name an encoding of its own, which must be the one that its mark of the byte
// order shows, if it has one.
TEST(XmlTree, TheDeclaredEncodingIsReadThroughItsCodePage)
{
    // Each entry pairs a file's bytes with the value of v and the root's text, joined by a bar.
    // Bytes of UTF-16 are recognised with a mark and also without one. The entry with NULs states
    // its length of 30: 2 bytes of mark and 14 characters of 2 bytes.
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
        {"\xFF\xFE" + Utf16(L"<?xml version='1.0' encoding='utf-16'?><a v='\xE9'>x</a>"), L"\xE9|x"},
        {Utf16(L"<?xml version='1.0' encoding='UTF-16'?><a v='\xE9'>x</a>"), L"\xE9|x"},
    };
    for (const auto& [bytes, expected] : read)
    {
        const XmlTree tree = ParseBytes(bytes);
        const XmlNode root = RootOf(tree);
        EXPECT_EQ(GetAttributeValue(root, L"v") + L"|" + GetElementText(root), expected) << bytes;
    }
    // Refused are names that the platform does not know or that are empty, bytes that are not of
    // the declared encoding, and names that contradict the mark or the width of the characters
    // actually found.
    for (const std::string& bytes : {std::string("<?xml version='1.0' encoding='x-no-such-thing'?><a/>"),
                                     std::string("<?xml version='1.0' encoding=''?><a/>"),
                                     std::string("<?xml version='1.0' encoding='utf-8'?><a>\xE9</a>"),
                                     std::string("\xEF\xBB\xBF<?xml version='1.0' encoding='x-none'?><a/>"),
                                     std::string("\xEF\xBB\xBF<?xml version='1.0' encoding='ISO-8859-1'?><a/>"),
                                     "\xFF\xFE" + Utf16(L"<?xml version='1.0' encoding='x-none'?><a/>"),
                                     "\xFF\xFE" + Utf16(L"<?xml version='1.0' encoding='UTF-8'?><a/>"),
                                     Utf16(L"<?xml version='1.0' encoding='windows-1252'?><a/>")})
        EXPECT_TRUE(ParseBytes(bytes).IsEmpty()) << bytes;

    // What the platform reads as UTF-16 is no encoding that it lacks: these bytes are simply not in it.
    for (const std::string_view name : {"UTF-16", "utf-16le"})
    {
        const XmlTree tree = ParseBytes("<?xml version='1.0' encoding='" + std::string(name) + "'?><a/>");
        EXPECT_EQ(tree.failure.kind, XmlParseFailure::Kind::Malformed) << name;
        // The 30 characters before the name put its first letter in column 31, so the failure
        // points at the encoding's name and not at the start of the declaration.
        EXPECT_EQ(tree.failure.column, 31u) << name;
    }
}

// A character of two bytes may fall across the blocks in which the file is read.
TEST(XmlTree, DoubleByteCharactersAcrossBlocksAreReadWhole)
{
    constexpr size_t kBlock = 1 << 16;
    const std::string start = "<?xml version='1.0' encoding='Shift_JIS'?><a>";
    // The two characters take 4 bytes. At kBlock - 3 the edge splits the second one, at kBlock - 2
    // it falls between them, at kBlock - 1 it splits the first, and at kBlock both lie in the next
    // block. The second byte 7B is also the ASCII code of "{", so a split character cannot be
    // mended by reading its halves alone.
    for (size_t at = kBlock - 3; at <= kBlock; ++at)
    {
        const std::string bytes = start + std::string(at - start.size(), 'x') + "\x93\xFA\x96\x7B\r\n</a>";
        const std::wstring text = GetElementText(RootOf(ParseBytes(bytes)));
        ASSERT_GE(text.size(), 4u) << at;
        EXPECT_EQ(text.substr(text.size() - 4), L"x\x65E5\x672C\n") << at;
    }
}

// Documents that XML 1.0 and its namespaces allow are read, and the others refused, each for the rule that it breaks.
TEST(XmlTree, WhatIsWellFormedIsReadAndTheRestRefused)
{
    // The quotes are part of both strings, so they can be set right after an equals sign.
    constexpr wchar_t kXml[] = L"'http://www.w3.org/XML/1998/namespace'", kXmlns[] = L"'http://www.w3.org/2000/xmlns/'";
    // Of the names with surrogates, D800 DC00 is U+10000, which a name may hold, while DB80 DC00
    // is U+F0000, past the last allowed range. DB80 DC30 is U+F0030, whose low 16 bits are those
    // of the digit 0, so a test of 16 bits alone would accept it.
    const std::pair<std::wstring, bool> documents[] = {
        // The declaration comes first, with its version 1.0, then an encoding and standalone, in that order.
        {L"<?xml version='1.0'?><a/>", true},
        {L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?><a/>", true},
        {L"<?xml\nversion = '1.0'\tstandalone='yes'?>\n<a/>", true},
        {L" <?xml version='1.0'?><a/>", false},
        {L"<!-- c --><?xml version='1.0'?><a/>", false},
        {L"<a><?xml version='1.0'?></a>", false},
        {L"<a/><?xml version='1.0'?>", false},
        {L"<?xml version='1.0'?><?xml version='1.0'?><a/>", false},
        {L"<?xml?><a/>", false},
        {L"<?xml encoding='UTF-8'?><a/>", false},
        {L"<?xml encoding='UTF-8' version='1.0'?><a/>", false},
        {L"<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>", false},
        {L"<?xml version='1.0' version='1.0'?><a/>", false},
        {L"<?xml version='1.0'encoding='UTF-8'?><a/>", false},
        {L"<?xml version=1.0?><a/>", false},
        {L"<?xml version='1.1'?><a/>", false},
        {L"<?xml version='1.0' standalone='maybe'?><a/>", false},
        {L"<?xml version='1.0' encoding='8bit'?><a/>", false},
        {L"<?xml version='1.0' encoding='UTF 8'?><a/>", false},
        {L"<?xml version='1.0' encoding=''?><a/>", false},
        // Other instructions: "xml" in any case is reserved, and a target has no colon.
        {L"<?xml-stylesheet href='a'?><?xmlfoo?><a><?p?><?q  data ? ?></a>", true},
        {L"<?XML version='1.0'?><a/>", false},
        {L"<a><?Xml x?></a>", false},
        {L"<a><?p!?></a>", false},
        {L"<a><?p:q x?></a>", false},
        // A string may begin with a mark of the byte order, once.
        {L"\xFEFF<a/>", true},
        {L"\xFEFF<?xml version='1.0'?><a/>", true},
        {L"\xFEFF\xFEFF<a/>", false},
        // Comments hold no "--" and do not end in "-".
        {L"<a><!----><!-- - --></a>", true},
        {L"<a><!-- -- --></a>", false},
        {L"<a><!-- ---></a>", false},
        {L"<a><!---></a>", false},
        // A text holds no "]]>", unless a reference or a CDATA section breaks it.
        {L"<a>]]&gt;]>]<![CDATA[]]]]><![CDATA[>]]></a>", true},
        {L"<a>]]></a>", false},
        {L"<a>x]]]>y</a>", false},
        // Names, as the fifth edition of XML 1.0 has them.
        {L"<a-b.c_d\xB7\x0300:e9 xmlns:a-b.c_d\xB7\x0300='u'/>", true},
        {L"<\xE9t\xE9 \x4E2D='1' _='2'/>", true},
        {L"<\xD800\xDC00/>", true},
        {L"<a(b/>", false},
        {L"<a%b/>", false},
        {L"<a a,b='1'/>", false},
        {L"<a\xD7/>", false},
        {L"<-a/>", false},
        {L"<\x0300/>", false},
        {L"<\xDB80\xDC00/>", false},
        {L"<a\xDB80\xDC30/>", false},
        {L"<a 1b='1'/>", false},
        {L"<a b='1'c='2'/>", false},
        {L"<a b/>", false},
        // Qualified names, and prefixes declared where they are used, by the element itself or one around it.
        {L"<p:a xmlns:p='u'><p:b p:c='1'/></p:a>", true},
        {L"<a p:b='1' xmlns:p='u'/>", true},
        {L"<xml:a xml:lang='en' xml:space='default'/>", true},
        {L"<a xmlns='' xmlns:xml=" + std::wstring(kXml) + L"><b xmlns='u'/></a>", true},
        {L"<a xmlns:p='u'><b xmlns:p='v' p:x='1'/><p:c/></a>", true},
        {L"<a xmlns:p='u' xmlns:q='v' p:x='1' q:x='2' x='3'/>", true},
        {L"<:a/>", false},
        {L"<a:/>", false},
        {L"<a:b:c xmlns:a='u'/>", false},
        {L"<a p:1b='1' xmlns:p='u'/>", false},
        {L"<p:a/>", false},
        {L"<a p:b='1'/>", false},
        {L"<a><b xmlns:p='u'/><p:c/></a>", false},
        {L"<xmlns:a/>", false},
        {L"<a xmlns:xmlns='u'/>", false},
        {L"<a xmlns:p=''/>", false},
        {L"<a xmlns:xml='u'/>", false},
        {L"<a xmlns:p=" + std::wstring(kXml) + L"/>", false},
        {L"<a xmlns:p=" + std::wstring(kXmlns) + L"/>", false},
        {L"<a xmlns=" + std::wstring(kXml) + L"/>", false},
        {L"<a xmlns=" + std::wstring(kXmlns) + L"/>", false},
        {L"<a xmlns:p='u' xmlns:q='u' p:x='1' q:x='2'/>", false},
        {L"<a xmlns:p='u' xmlns:p='u'/>", false},
        // Tags match, attribute values hold no "<", references name a character or an entity of XML's own.
        {L"<a><b c='>\"'/></a \n>", true},
        {L"<a></ a>", false},
        {L"<a></A>", false},
        {L"<a b='&lt;&#x0000000041;&#000000000065;&#0000000000000000000000009;'>&#x10FFFF;</a>", true},
        {L"<a>&#x00000000110000;</a>", false},
        {L"<a>&#xFFFF;</a>", false},
        {L"<a>&a:b;</a>", false},
        // One root, and beside it only comments, instructions and white space.
        {L"\n<a/>\n<!-- c --><?p?>\t", true},
        {L"&amp;<a/>", false},
        {L"<![CDATA[x]]><a/>", false},
        {L"<a/><![CDATA[x]]>", false},
        {L"<a><!DOCTYPE a></a>", false},
        {L"<a/><!DOCTYPE a>", false},
        {L"<a><!ELEMENT a ANY></a>", false},
    };
    for (const auto& [markup, isRead] : documents)
    {
        const XmlTree tree = ParseXmlText(markup);
        EXPECT_EQ(tree.IsEmpty(), !isRead) << testing::PrintToString(markup);
        // A document type inside or after the root is Malformed too. The kind DocumentType belongs
        // to one that stands where XML allows it.
        EXPECT_EQ(tree.failure.kind, isRead ? XmlParseFailure::Kind::None : XmlParseFailure::Kind::Malformed)
            << testing::PrintToString(markup);
    }
}

// A prefix stays in the name, as the DOM's node name keeps it, and a character reference of any length gives its
// character.
TEST(XmlTree, NamesKeepTheirPrefixesAndReferencesTheirValues)
{
    const XmlTree tree = ParseXmlText(L"\xFEFF<p:a xmlns:p='u' p:b='&#x0000000041;'><?xml-stylesheet x?>"
                                      L"&#000000000065;&#x1F600;</p:a>");
    const XmlNode root = RootOf(tree);
    EXPECT_EQ(GetNodeName(root), L"p:a");
    EXPECT_EQ(GetAttributeValue(root, L"p:b"), L"A");
    // Called without a name, FindChildElement stops at the instruction, whose node name is its
    // target. The text is the sibling after it.
    EXPECT_EQ(GetNodeName(FindChildElement(root)), L"xml-stylesheet");
    EXPECT_EQ(GetNodeValue(FindChildElement(root).NextSibling()), L"A\xD83D\xDE00");

    const XmlTree declared = ParseXmlText(L"<?xml version='1.0' standalone='yes'?><a/>");
    // The declaration is kept as a node named xml, and its value is what was written after that
    // name.
    EXPECT_EQ(GetNodeName(FindChildElement(declared.Root())), L"xml");
    EXPECT_EQ(GetNodeValue(FindChildElement(declared.Root())), L"version='1.0' standalone='yes'");
}

// Lines and columns count characters from 1, after line breaks have become line feeds, and a pair of surrogates as
// one character.
TEST(XmlTree, AFailureSaysWhereReadingStoppedAndWhy)
{
    using Kind = XmlParseFailure::Kind;
    // One markup with the failure expected of it. detail is compared word for word, so rewording a
    // message in the parser means changing it here.
    struct Row
    {
        std::wstring markup;
        Kind kind;
        uint32_t line, column;
        std::wstring detail;
    };
    const Row rows[] = {
        {L"<a>\r\n<b>\r<!-- a -- b --></b></a>", Kind::Malformed, 3, 8, L"a comment holds \"--\""},
        {L"<a></b>", Kind::Malformed, 1, 6, L"the end tag \"b\" does not match the start tag \"a\""},
        {L"<a>\n <q:Text/></a>", Kind::Malformed, 2, 3, L"the prefix \"q\" is not declared"},
        {L"<a\n  q:x='1'/>", Kind::Malformed, 2, 3, L"the prefix \"q\" is not declared"},
        {L" <?xml version='1.0'?><a/>", Kind::Malformed, 1, 2, L"an XML declaration must come first"},
        {L"<?xml encoding='UTF-8'?><a/>", Kind::Malformed, 1, 7, L"an XML declaration must begin with the version"},
        {L"<?xml version='1.1'?><a/>", Kind::Malformed, 1, 16, L"the XML version \"1.1\" is not 1.0"},
        {L"<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>", Kind::Malformed, 1, 38,
         L"\"encoding\" is out of place in the XML declaration"},
        {L"<a>&#xD800;</a>", Kind::Malformed, 1, 4, L"the character reference names no XML character"},
        {L"<a>x]]>y</a>", Kind::Malformed, 1, 5, L"a text holds \"]]>\""},
        {L"<a b='1' b='2'/>", Kind::Malformed, 1, 10, L"the attribute \"b\" is given twice"},
        {L"<a xmlns:p='u' xmlns:q='u' p:x='1' q:x='2'/>", Kind::Malformed, 1, 36,
         L"the attributes \"p:x\" and \"q:x\" have the same name in the same namespace"},
        {L"<a xmlns:p=''/>", Kind::Malformed, 1, 4, L"the prefix \"p\" cannot be bound to no namespace"},
        {L"<a>\xD83D\xDE00<(/></a>", Kind::Malformed, 1, 6, L"a name cannot begin with \"(\""},
        {L"<a(b/>", Kind::Malformed, 1, 3, L"a name cannot hold \"(\""},
        {L"<a>\n\x01</a>", Kind::Malformed, 2, 1, L"XML cannot hold the character U+0001"},
        {L"<a>&nbsp;</a>", Kind::Malformed, 1, 4, L"the entity \"nbsp\" is not declared"},
        {L"<a>", Kind::Malformed, 1, 4, L"the element \"a\" is not closed"},
        {L"<a/><b/>", Kind::Malformed, 1, 5, L"a document has only one root element"},
        {L"\n\n  <!DOCTYPE a><a/>", Kind::DocumentType, 3, 3, L"a document type is declared"},
    };
    for (const Row& row : rows)
    {
        const XmlParseFailure failure = ParseXmlText(row.markup).failure;
        EXPECT_EQ(failure.kind, row.kind) << testing::PrintToString(row.markup);
        EXPECT_EQ(std::pair(failure.line, failure.column), std::pair(row.line, row.column))
            << testing::PrintToString(row.markup);
        EXPECT_EQ(failure.detail, row.detail) << testing::PrintToString(row.markup);
    }

    // Where a file's bytes fail, in a later block too, and which encoding it names.
    const auto failureOf = [](const std::string& bytes) {
        // The whole failure becomes one text, so a mismatch prints all four parts side by side.
        // The lambda expected below has to build its tuple in the same order.
        const XmlParseFailure failure = ParseBytes(bytes).failure;
        return testing::PrintToString(std::tuple(failure.kind, failure.line, failure.column, failure.detail));
    };
    const auto expected = [](Kind kind, uint32_t line, uint32_t column, const std::wstring& detail) {
        return testing::PrintToString(std::tuple(kind, line, column, detail));
    };
    // More line breaks than a block has bytes, so the failures after them lie in the second block.
    // Their line of 70,001 shows that the count carries on from one block to the next.
    const std::string lines(70'000, '\n');
    EXPECT_EQ(failureOf("<a>\r\n\xFF</a>"), expected(Kind::Malformed, 2, 1, L"a byte is not of UTF-8"));
    EXPECT_EQ(failureOf("<a>" + lines + "x\xC3\xA9\xC3</a>"),
              expected(Kind::Malformed, 70'001, 3, L"a byte is not of UTF-8"));
    EXPECT_EQ(failureOf("<a>" + lines + "<b></c></a>"),
              expected(Kind::Malformed, 70'001, 6, L"the end tag \"c\" does not match the start tag \"b\""));
    // \r\n counts as one break, and the name starts after the 11 characters of a space, encoding=
    // and the quote. The detail is the bare name, which DescribeFailure puts into its sentence.
    EXPECT_EQ(failureOf("<?xml version='1.0'\r\n encoding='x-none'?><a/>"),
              expected(Kind::UnknownEncoding, 2, 12, L"x-none"));
    // The declaration has 59 characters and the root's tag 3, so byte 81 is column 63 and 01 is
    // column 64. Byte 81 is accepted as a character of ISO-8859-1 and must count as one.
    EXPECT_EQ(failureOf("<?xml version='1.0' encoding='ISO-8859-1' standalone='no'?><a>\x81\x01</a>"),
              expected(Kind::Malformed, 1, 64, L"XML cannot hold the character U+0001"));
    EXPECT_EQ(failureOf("<?xml version='1.0' encoding='UTF-8' standalone='0'?><a/>"),
              expected(Kind::Malformed, 1, 50, L"standalone must be \"yes\" or \"no\""));
}

TEST(XmlTree, AFailureIsDescribedInOneSentence)
{
    using Kind = XmlParseFailure::Kind;
    const std::wstring longName = L"C:\\" + std::wstring(200, L'd') + L"\\diagram.xml";
    EXPECT_EQ(DescribeFailure(ParseXmlFile(longName).failure, longName), L"The file \"C:\\" + std::wstring(56, L'd') +
                                                                             L"\x2026" + std::wstring(47, L'd') +
                                                                             L"\\diagram.xml\" cannot be opened.");
    EXPECT_EQ(DescribeFailure(ParseXmlText(L"<a>\n<!-- -- --></a>").failure, L"x.xml"),
              L"The document is not well-formed XML: line 2, column 6: a comment holds \"--\".");
    EXPECT_EQ(DescribeFailure(ParseXmlText(L"<!DOCTYPE a><a/>").failure, L"x.xml"),
              L"The document declares a document type, which is refused.");
    EXPECT_EQ(DescribeFailure(ParseBytes("<?xml version='1.0' encoding='x-none'?><a/>").failure, L"x.xml"),
              L"The document is in the encoding \"x-none\", which the platform does not have.");
    // Without a failure there is no sentence, so a caller can pass on the result of a parse that
    // went well.
    EXPECT_EQ(DescribeFailure({}, L"x.xml"), L"");

    // Only a URL goes to the platform's reader of URLs, and not one longer than it takes.
    for (const std::wstring& name : {std::wstring(4'000, L'x'), L"C:\\" + std::wstring(4'000, L'x'),
                                     L"file:" + std::wstring(3'000, L'x'), std::wstring(L"no such file.xml")})
        EXPECT_EQ(ParseXmlFile(name).failure.kind, Kind::CannotOpen) << name.size();
    // The same entrance takes a file URL, which here is the plain path set after the scheme and
    // three slashes.
    const TemporaryFile file(L"named.xml");
    file.Write("<a/>");
    EXPECT_FALSE(ParseXmlFile(L"file:///" + std::wstring(static_cast<BSTR>(file))).IsEmpty());
}
}  // namespace
