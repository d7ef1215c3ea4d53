// Both XML forms read what is well-formed XML with namespaces and refuse the rest, and a name that is neither a file
// nor a URL is refused as such.
#include "legacyxml/legacy_fixture.h"
#include "support/error_object.h"
#include "support/temporary_file.h"

namespace
{
// A box of each form, whose text is what the reader makes of `text`.
std::string NativeDocument(const std::string& text)
{
    return "<Diagram Version='12'><Nodes><Node Class='std:ShapeNode' Id='0'><Text>" + text +
           "</Text><Bounds>10,10,20,20</Bounds><Visible>True</Visible></Node></Nodes></Diagram>";
}

std::wstring LegacyBox(const std::wstring& text)
{
    return LegacyDocument{.boxes = {L"<Box Id='0' ZIndex='0'><Shape/><Brush/><Pen/><Text>" + text + L"</Text></Box>"}}
        .Xml();
}

// The tables are in ASCII.
std::wstring Wide(const std::string& text) { return {text.begin(), text.end()}; }
std::string Ascii(const std::wstring& text) { return {text.begin(), text.end()}; }

// A change to a document that has one box: what comes before its root, in the root's start tag, in the box's text,
// after its text and after the root.
struct Change
{
    std::string before, attributes, inside, after, text = "A";
    std::wstring read = L"A";  // the box's text, when it is read
};

std::string Changed(const std::string& document, const Change& change)
{
    const size_t root = document.find('>');
    const size_t text = document.find("<Text>") + 6, textEnd = document.find("</Text>", text) + 7;
    return change.before + document.substr(0, root) + change.attributes + document.substr(root, text - root) +
           change.text + "</Text>" + change.inside + document.substr(textEnd) + change.after;
}

enum class Verdict
{
    Read,
    Refused
};

// The documents that the two forms must refuse or read alike, as any parser of well-formed XML does.
const std::vector<std::pair<Change, Verdict>>& Documents()
{
    static const std::vector<std::pair<Change, Verdict>> documents = {
        {{.before = "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\n"}, Verdict::Read},
        {{.before = "<?xml version=\"1.0\"?><?xml-stylesheet href='a'?>"}, Verdict::Read},
        {{.before = " <?xml version='1.0'?>"}, Verdict::Refused},
        {{.before = "<!-- c --><?xml version='1.0'?>"}, Verdict::Refused},
        {{.inside = "<?xml version='1.0'?>"}, Verdict::Refused},
        {{.after = "<?xml version='1.0'?>"}, Verdict::Refused},
        {{.before = "<?xml version='1.0'?><?xml version='1.0'?>"}, Verdict::Refused},
        {{.before = "<?xml encoding='UTF-8'?>"}, Verdict::Refused},
        {{.before = "<?xml encoding='UTF-8' version='1.0'?>"}, Verdict::Refused},
        {{.before = "<?xml version='1.0' standalone='yes' encoding='UTF-8'?>"}, Verdict::Refused},
        {{.inside = "<!-- a -- b -->"}, Verdict::Refused},
        {{.inside = "<!-- a --->"}, Verdict::Refused},
        {{.inside = "<!-- a - b -->"}, Verdict::Read},
        {{.text = "a]]>b"}, Verdict::Refused},
        {{.text = "a]]&gt;b]>", .read = L"a]]>b]>"}, Verdict::Read},
        {{.inside = "<a(b/>"}, Verdict::Refused},
        {{.inside = "<a%b/>"}, Verdict::Refused},
        {{.attributes = " a,b='1'"}, Verdict::Refused},
        {{.inside = "<q:Text>B</q:Text>"}, Verdict::Refused},
        {{.attributes = " q:x='1'"}, Verdict::Refused},
        {{.attributes = " xmlns:q='urn:q'", .inside = "<q:Text>B</q:Text>"}, Verdict::Read},
        {{.attributes = " xmlns:p='urn:q' xmlns:q='urn:q' p:x='1' q:x='2'"}, Verdict::Refused},
        {{.text = "&#x0000000041;&#000000000065;", .read = L"AA"}, Verdict::Read},
        {{.text = "&#x00000000110000;"}, Verdict::Refused},
    };
    return documents;
}

class WellFormedXml : public LegacyXmlTest
{
protected:
    WellFormedXml()
    {
        Arrow(Box(10, 10, 40, 40), Box(100, 10, 40, 40));
        before = Describe(diagram);
    }

    void ExpectVerdict(HRESULT result, Verdict verdict, const std::wstring& text = L"A")
    {
        if (verdict == Verdict::Read)
        {
            EXPECT_EQ(result, S_OK);
            const auto boxes = Boxes();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(Get(boxes[0], &IBoxItem::get_Text), text);
            StartAfresh();
            Arrow(Box(10, 10, 40, 40), Box(100, 10, 40, 40));
        }
        else
        {
            EXPECT_EQ(result, E_FAIL);
            EXPECT_EQ(Describe(diagram), before);
        }
    }

    HRESULT LoadFile(const std::string& bytes)
    {
        file.Write(bytes);
        return diagram->LoadFromXml(file);
    }

    std::string before;
    const TemporaryFile file{L"well-formed.xml"};
};

TEST_F(WellFormedXml, BothFormsReadWhatIsWellFormedAndRefuseTheRest)
{
    for (const auto& [change, verdict] : Documents())
    {
        const std::string native = Changed(NativeDocument("A"), change);
        SCOPED_TRACE(native);
        ExpectVerdict(LoadFile(native), verdict, change.read);

        const std::string legacy = Changed(Ascii(LegacyBox(L"A")), change);
        ExpectVerdict(Read(Wide(legacy)), verdict, change.read);
        file.Write(legacy);
        ExpectVerdict(reader->Read(file), verdict, change.read);
    }
}

// The encoding is what a file's bytes need; a string is text already, and only the form of the name is checked.
TEST_F(WellFormedXml, AnEncodingNameRunningPastTheFirstBlockIsNoEncodingOfThePlatform)
{
    const std::string declaration = "<?xml version='1.0' encoding='x" + std::string(70'000, 'a') + "'?>";
    ExpectVerdict(LoadFile(declaration + NativeDocument("A")), Verdict::Refused);
    ExpectVerdict(Read(Wide(declaration) + LegacyBox(L"A")), Verdict::Read);
    ExpectVerdict(LoadFile("<?xml version='1.0' encoding='" + std::string(70'000, ' ') + "'?>" + NativeDocument("A")),
                  Verdict::Refused);
    ExpectVerdict(
        LoadFile("<?xml version='1.0'" + std::string(70'000, ' ') + "encoding='UTF-8'?>" + NativeDocument("\xC3\xA9")),
        Verdict::Read, L"\xE9");
}

TEST_F(WellFormedXml, AStringMayBeginWithAMarkOfTheByteOrder)
{
    ExpectVerdict(Read(L"\xFEFF" + LegacyBox(L"A")), Verdict::Read);
    ExpectVerdict(Read(L"\xFEFF<?xml version='1.0'?>" + LegacyBox(L"A")), Verdict::Read);
    ExpectVerdict(Read(L"\xFEFF\xFEFF" + LegacyBox(L"A")), Verdict::Refused);
}

// Only a URL goes to the platform's URL reader, which is no place for a path, however long.
TEST_F(WellFormedXml, ANameThatIsNoFileAndNoUrlIsRefusedWhateverItsLength)
{
    for (const size_t length : {3'000, 4'000, 40'000})
        for (const std::wstring& name : {std::wstring(length, L'x'), L"C:\\" + std::wstring(length, L'x') + L".xml",
                                         L"file:" + std::wstring(length, L'x'), L"http:" + std::wstring(length, L'x')})
        {
            SCOPED_TRACE(testing::Message() << length << ' ' << Ascii(name.substr(0, 8)));
            EXPECT_EQ(diagram->LoadFromXml(Bstr(name)), E_FAIL);
            EXPECT_EQ(reader->Read(Bstr(name)), E_FAIL);
            EXPECT_EQ(Describe(diagram), before);
        }
}

// The host's error object says where a document stops being XML, and a long name is shortened in its middle.
TEST_F(WellFormedXml, AFailedLoadSaysWhyInTheErrorObject)
{
    const auto description = [] {
        const auto left = TakeErrorObject();
        return left ? left->description : L"none";
    };
    EXPECT_EQ(LoadFile("<Diagram Version='12'>\r\n<Nodes>\r\n  <!-- a -- b --></Nodes></Diagram>"), E_FAIL);
    EXPECT_EQ(description(), L"The document is not well-formed XML: line 3, column 10: a comment holds \"--\".");
    EXPECT_EQ(LoadFile("<?xml version='1.0' encoding='x-none'?><Diagram Version='12'/>"), E_FAIL);
    EXPECT_EQ(description(), L"The document is in the encoding \"x-none\", which the platform does not have.");
    EXPECT_EQ(diagram->LoadFromXml(Bstr(std::wstring(3'000, L'x'))), E_FAIL);
    EXPECT_EQ(description(),
              L"The file \"" + std::wstring(59, L'x') + L"\x2026" + std::wstring(59, L'x') + L"\" cannot be opened.");
    EXPECT_EQ(Describe(diagram), before);
}
}  // namespace
