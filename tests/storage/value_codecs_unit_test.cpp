/*
 * Checks the conversions between values and the text or bytes that stand for them in stored
 * documents: checksums, Base64 and hexadecimal, numbers, colours and variants. Many cases are
 * tables of a text and its value, and they fix what becomes of input that is cut short, out of
 * range or not of the expected form. A test that changes the locale changes it for the whole
 * process and has to put it back.
 */
#include "platform/bstr.h"
#include "storage/value_codecs.h"
#include "support/bytes.h"

#include <gtest/gtest.h>

namespace
{
std::vector<BYTE> Ascii(std::string_view text) { return {text.begin(), text.end()}; }

TEST(Checksum, IsTheOneThatStoredDocumentsCarry)
{
    EXPECT_EQ(UpdateCrc16(Ascii("abc")), 0x9738u);
    EXPECT_EQ(UpdateCrc16(Hex("f0")), 0x4600u);
    // The second argument carries on from an earlier result, so data can be summed in parts.
    EXPECT_EQ(UpdateCrc16(Ascii("6789"), UpdateCrc16(Ascii("12345"))), 0x593Cu);
}

TEST(ByteCodecs, Base64IsStandardAndForgivesWhiteSpace)
{
    const std::pair<std::string_view, std::wstring_view> exact[] = {
        {"", L""}, {"A", L"QQ=="}, {"AB", L"QUI="}, {"ABC", L"QUJD"}, {"\xFB\xFF\xBE\x01", L"+/++AQ=="}};
    for (const auto& [bytes, text] : exact)
    {
        EXPECT_EQ(BytesToText(Ascii(bytes), ByteEncoding::Base64), text);
        EXPECT_EQ(TextToBytes(text, ByteEncoding::Base64), Ascii(bytes));
    }
    // Missing padding is accepted, and "QUI" still gives two bytes. A lone "Q" has 6 bits, too few
    // for a byte, and gives none.
    const std::pair<std::string_view, std::wstring_view> loose[] = {
        {"ABC", L"QU JD\r\n"}, {"AB", L"QUI=\n"}, {"A", L"QQ=\t=\r\n"}, {"AB", L"QUI"}, {"", L"= "}, {"", L"Q"}};
    for (const auto& [bytes, text] : loose)
        EXPECT_EQ(TextToBytes(text, ByteEncoding::Base64), Ascii(bytes)) << text.data();
}

TEST(ByteCodecs, HexReadsEitherCaseAndWhatItCanOfAPair)
{
    EXPECT_EQ(BytesToText(Hex("0a ff"), ByteEncoding::Hex), L"0AFF");
    // The pairs are 0a, Ff, zz, 7g and a lone 1. A pair counts up to its first bad digit, so zz
    // gives 0 and 7g gives 7, and the lone digit is dropped.
    EXPECT_EQ(TextToBytes(L"0aFfzz7g1", ByteEncoding::Hex), Hex("0a ff 00 07"));
    EXPECT_TRUE(TextToBytes(L"0aFf", ByteEncoding{2}).empty());
}

TEST(ValueCodecs, NumbersAreReadAsFarAsTheyGo)
{
    // Reading stops at the first character that does not fit. Values out of range become the
    // nearest limit, and a sign must touch its digits.
    const std::pair<std::wstring_view, long> integers[] = {
        {L" \t+12px", 12}, {L"-7.9", -7},   {L"", 0},
        {L"--5", 0},       {L"- 5", 0},     {L"-2147483648", LONG_MIN},
        {L"x1", 0},        {L"1\u0131", 1}, {L"99999999999", LONG_MAX}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(StringToLong(text), value) << text.data();
    EXPECT_EQ(StringToULong(L"-1"), 0xFFFFFFFFu);
    EXPECT_EQ(StringToUInt64(L"18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(StringToDouble(L" -1.25e2,5"), -125);
    EXPECT_EQ(StringToDouble(L"1e999"), HUGE_VAL);
    EXPECT_EQ(StringToDouble(L"1e-999"), 0);
    EXPECT_TRUE(StringToBool(L"tRUE"));
    EXPECT_FALSE(StringToBool(L"1") || StringToBool(L" true"));
}

TEST(ValueCodecs, NumbersHaveAFullStopInEveryLocale)
{
    ASSERT_TRUE(_wsetlocale(LC_ALL, L"German"));
    EXPECT_EQ(FloatToString(-0.1234567), L"-0.123457");
    EXPECT_EQ(FloatToString(9.75, 2), L"9.75");
    EXPECT_EQ(StringToFloat(L"2.5"), 2.5f);
    // Later tests in the process would otherwise run with a decimal comma.
    _wsetlocale(LC_ALL, L"C");

    // One sign, 309 digits, the point and 6 decimals make 317.
    EXPECT_EQ(FloatToString(-1.7e308).size(), 317u);
    EXPECT_EQ(DecimalToString(StringToDecimal(L"-1234,50001")), L"-1234.50001");
    EXPECT_THROW(StringToDecimal(L"many"), std::exception);
}

TEST(ValueCodecs, ColoursAreAlphaRedGreenBlue)
{
    EXPECT_EQ(ColorToString(RGB(0x10, 0x20, 0xAB), 128), L"#801020AB");
    EXPECT_EQ(ColorToString(0xFFFFFFFF), L"");
    EXPECT_EQ(ColorToString(0x80000000 | COLOR_BTNFACE), ColorToString(GetSysColor(COLOR_BTNFACE)));

    // The text has red first but an OLE_COLOR has it in the low byte, so 102030 becomes 0x302010.
    // With only six digits the colour is 0, while the alpha still comes from the first two: 0x10
    // is 16.
    const std::tuple<std::wstring_view, OLE_COLOR, short> cases[] = {
        {L"#80102030", 0x302010, 128}, {L"", 0xFFFFFFFF, 255},
        {L"Empty", 0xFFFFFFFF, 0},     {L"empty", 0, 0},
        {L"#102030", 0, 16},           {L"#", 0, 0}};
    for (const auto& [text, color, alpha] : cases)
    {
        EXPECT_EQ(StringToColor(text), color) << text.data();
        EXPECT_EQ(StringToAlpha(text), alpha) << text.data();
    }
}

TEST(ValueCodecs, AVariantIsItsStoredFormAsText)
{
    // Type 8, a length of 4 bytes, "A" and its NUL, without the leading 01 that an archive writes.
    EXPECT_EQ(VariantToText(Variant(L"A"), ByteEncoding::Hex), L"08000400000041000000");
    EXPECT_EQ(VariantFromText(L"AwAFAAAA", ByteEncoding::Base64, ClassTrust::Any).lVal, 5);
    // The value is cut off after one byte, which gives an empty variant and no exception.
    EXPECT_TRUE(VariantFromText(L"030005", ByteEncoding::Hex, ClassTrust::Any).IsEmpty());
}

TEST(ValueCodecs, TextHelpersKnowOnlyAscii)
{
    // "[" comes right after "Z" in ASCII, so it shows a range that is one too long.
    EXPECT_EQ(ToLowerString(L"\u00C4BC["), L"\u00C4bc[");
    // Each character of the second argument separates, and empty pieces are left out.
    EXPECT_EQ(SplitString(L",a, ,bc", L", "), (std::vector<std::wstring_view>{L"a", L"bc"}));
}
}  // namespace
