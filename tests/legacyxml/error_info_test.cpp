/*
 * Checks which COM error object stands after calls to the XML reader, the XML writer and the
 * control: a failure must leave one with the right source, interface and description, and a
 * success must leave none. Many checks first plant an error object of another source, so that a
 * call which neither sets nor clears one is found out. ErrorLeft then takes what is there and
 * compares it, while InvokeWithText goes the late-bound way, where the same facts come back in
 * EXCEPINFO. The order inside a test matters, because unsetting the document or restricting the
 * writer lasts until the test ends.
 */
#include "legacyxml/legacy_fixture.h"
#include "support/temporary_file.h"

namespace
{
using ConverterErrors = LegacyXmlTest;

constexpr wchar_t kReaderSource[] = L"Diagrexon.XMLReader", kWriterSource[] = L"Diagrexon.XMLWriter";

// What the last call left, as a host reads it: source, interface and description.
std::wstring ErrorLeft(const wchar_t* source, REFIID iid)
{
    const auto left = TakeErrorObject();
    if (!left)
        return L"(no error object)";
    // EXPECT and not ASSERT, which gtest allows only in functions that return void. The
    // description is returned even when source or interface differ, so the caller's own comparison
    // is reported as well.
    EXPECT_EQ(left->source, source);
    EXPECT_TRUE(IsEqualGUID(left->iid, iid));
    return left->description;
}

// As Basic calls a method through IDispatch: the error object comes back in EXCEPINFO.
HRESULT InvokeWithText(IDispatch& object, const wchar_t* name, const std::wstring& text, EXCEPINFO& shown)
{
    LPOLESTR names = const_cast<wchar_t*>(name);
    DISPID id = DISPID_UNKNOWN;
    ThrowIfFailed(object.GetIDsOfNames(IID_NULL, &names, 1, LOCALE_USER_DEFAULT, &id));
    Variant argument{std::wstring_view(text)};
    // One positional argument and no named ones; the variant must outlive the Invoke call, since
    // only its address is passed.
    DISPPARAMS parameters{&argument, nullptr, 1, 0};
    return object.Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, &shown, nullptr);
}
}  // namespace

TEST_F(ConverterErrors, AFailedReadSaysWhyAndASuccessLeavesNoErrorObject)
{
    EXPECT_EQ(Query<ISupportErrorInfo>(reader)->InterfaceSupportsErrorInfo(IID_IXMLReader), S_OK);
    EXPECT_EQ(Query<ISupportErrorInfo>(reader)->InterfaceSupportsErrorInfo(IID_IDiagrex), S_FALSE);
    const std::wstring good = LegacyDocument{}.Xml();
    // Each row spoils one thing in a document. Versions 3 and 12 lie just outside the accepted 4
    // to 11, and the entries of a list are counted whether they are too many (3 for 2) or too few
    // (0 for 1).
    const struct
    {
        std::wstring xml;
        const wchar_t* reason;
    } cases[] = {
        {L"<Drawing Version='11'/>", L"The document has no \"Diagram\" root."},
        {LegacyDocument{3}.Xml(), L"The document's \"Version\" is 3; the older XML format has versions 4 to 11."},
        {LegacyDocument{12}.Xml(), L"The document's \"Version\" is 12; the older XML format has versions 4 to 11."},
        {L"<Diagram/>", L"The document's \"Version\" is missing; the older XML format has versions 4 to 11."},
        {Replaced(good, L"<Boxes Count='0'></Boxes>", L""), L"The document has no \"Boxes\" element."},
        {Replaced(good, L"<Boxes Count='0'></Boxes>", L"<Boxes Count='2'><Box/><Box/><Box/></Boxes>"),
         L"The \"Boxes\" element says \"Count\" 2 but holds 3 entries."},
        {Replaced(good, L"<Brushes Count='0'>", L"<Brushes Count='1'>"),
         L"The \"Brushes\" element says \"Count\" 1 but holds 0 entries."},
        {Replaced(good, L"<Appearance/>", L""), L"The \"Environment\" element has no \"Appearance\" element."},
    };
    for (const auto& [xml, reason] : cases)
    {
        LeaveForeignErrorObject();
        EXPECT_EQ(Read(xml), E_FAIL) << xml;
        EXPECT_EQ(ErrorLeft(kReaderSource, IID_IXMLReader), reason) << xml;
    }

    // What the parser says is its own; it says more than that the call failed.
    const std::wstring generic = (diagram->LoadFromString(Bstr(L"no document at all")), TakeErrorObject())->description;
    // The three texts have no markup at all, markup cut off in the middle, and a document type
    // declaration before a good document. The exact wording is the parser's, so the test only asks
    // that it differs from the general text taken from the control's failed LoadFromString.
    for (const std::wstring& xml :
         {std::wstring(L"no markup"), good.substr(0, good.size() / 2), L"<!DOCTYPE Diagram [<!ENTITY a 'b'>]>" + good})
    {
        EXPECT_EQ(Read(xml), E_FAIL) << xml;
        const std::wstring description = ErrorLeft(kReaderSource, IID_IXMLReader);
        EXPECT_NE(description, generic) << xml;
        EXPECT_NE(description, L"(no error object)") << xml;
    }
    // The file is never written, so the path leads nowhere and the reason has to name it.
    const TemporaryFile missing(L"missing.xml");
    EXPECT_EQ(reader->Read(missing), E_FAIL);
    EXPECT_NE(ErrorLeft(kReaderSource, IID_IXMLReader).find(View(missing)), std::wstring::npos);

    // Zeroed first, so that a string which Invoke does not fill stays null and can still be passed
    // to SysFreeString below.
    EXCEPINFO shown{};
    // Invoke itself answers DISP_E_EXCEPTION; the method's own E_FAIL is found in scode.
    EXPECT_EQ(InvokeWithText(*reader.Get(), L"ReadFromString", L"<Drawing/>", shown), DISP_E_EXCEPTION);
    EXPECT_EQ(shown.scode, E_FAIL);
    EXPECT_EQ(View(shown.bstrSource), kReaderSource);
    EXPECT_EQ(View(shown.bstrDescription), L"The document has no \"Diagram\" root.");
    for (BSTR text : {shown.bstrSource, shown.bstrDescription, shown.bstrHelpFile})
        SysFreeString(text);

    LeaveForeignErrorObject();
    EXPECT_EQ(Read(good), S_OK);
    EXPECT_FALSE(TakeErrorObject());
    LeaveForeignErrorObject();
    EXPECT_EQ(reader->get_Document(nullptr), E_POINTER);
    EXPECT_FALSE(ErrorLeft(kReaderSource, IID_IXMLReader).empty());
    LeaveForeignErrorObject();
    EXPECT_EQ(reader->put_Document(nullptr), S_OK);
    EXPECT_FALSE(TakeErrorObject());
    // Stands last because the reader has had no control since put_Document(nullptr), so even the
    // good document fails from here on.
    EXPECT_EQ(Read(good), E_FAIL);
    EXPECT_EQ(ErrorLeft(kReaderSource, IID_IXMLReader), L"No control is set in the reader's \"Document\".");
}

// The control hands an older document to a reader of its own, whose reason becomes the control's.
TEST_F(ConverterErrors, LoadFromXmlOfAnOlderDocumentSaysWhatTheReaderFound)
{
    const std::wstring xml = Replaced(LegacyDocument{}.Xml(), L"<Boxes Count='0'></Boxes>", L"");
    const TemporaryFile file(L"older without boxes.xml");
    // Copying wide characters one by one into a narrow string keeps the text only because this
    // markup is all ASCII.
    file.Write(std::string(xml.begin(), xml.end()));
    LeaveForeignErrorObject();
    EXPECT_EQ(diagram->LoadFromXml(file), E_FAIL);
    EXPECT_EQ(ErrorLeft(L"Korvane.Diagrexon", IID_IDiagrex), L"The document has no \"Boxes\" element.");
}

TEST_F(ConverterErrors, AFailedWriteSaysWhyAndASuccessLeavesNoErrorObject)
{
    EXPECT_EQ(Query<ISupportErrorInfo>(writer)->InterfaceSupportsErrorInfo(IID_IXMLWriter), S_OK);
    const TemporaryFile file(L"written.xml");
    LeaveForeignErrorObject();
    EXPECT_EQ(writer->Write(file), S_OK);
    EXPECT_FALSE(TakeErrorObject());
    Bstr text;
    LeaveForeignErrorObject();
    EXPECT_EQ(writer->WriteToString(text.Receive()), S_OK);
    EXPECT_FALSE(TakeErrorObject());

    // The path treats the file written above as a folder, so nothing can be created below it.
    const std::wstring unwritable = std::wstring(View(file)) + L"\\no such folder\\x.xml";
    EXPECT_TRUE(FAILED(writer->Write(Bstr(unwritable))));
    EXPECT_EQ(ErrorLeft(kWriterSource, IID_IXMLWriter), L"The file \"" + unwritable + L"\" cannot be written.");
    EXPECT_EQ(writer->WriteToString(nullptr), E_POINTER);
    EXPECT_FALSE(ErrorLeft(kWriterSource, IID_IXMLWriter).empty());

    ASSERT_EQ(Query<IObjectSafety>(writer)->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                                      INTERFACESAFE_FOR_UNTRUSTED_CALLER),
              S_OK);
    // The same call on the same file gave S_OK above; only the safety option has changed since.
    EXPECT_EQ(writer->Write(file), E_FAIL);
    EXPECT_EQ(ErrorLeft(kWriterSource, IID_IXMLWriter), L"The writer writes no file for an untrusted caller.");

    writer->put_Document(nullptr);
    EXPECT_EQ(writer->WriteToString(text.Receive()), E_FAIL);
    EXPECT_EQ(ErrorLeft(kWriterSource, IID_IXMLWriter), L"No control is set in the writer's \"Document\".");
}
