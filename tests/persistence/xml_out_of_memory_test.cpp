// Memory that runs out in the middle of saving or loading either XML form: the call answers E_OUTOFMEMORY, the file
// and the diagram are left as they were, and nothing is kept.
#include "persistence/documents.h"
#include "support/temporary_file.h"

#include <climits>

namespace
{
// Where in the blocks that a call takes memory runs out: this many points, spread evenly over them.
constexpr long kPoints = 50;

class XmlOutOfMemory : public DiagramTest
{
protected:
    void SetUp() override
    {
        if (!FailBlocksAfter(-1))
            GTEST_SKIP() << "only the checked build can run out of memory on demand";
        BuildSampleDiagram(*this);
        sample = Describe(diagram);
    }

    // Runs `call` with memory running out at points spread over all that it takes, and once with enough, and hands
    // each result to `check`. `prepare` runs before each, with memory to spare.
    void Sweep(const std::function<void()>& prepare, const std::function<HRESULT()>& call,
               const std::function<void(HRESULT)>& check)
    {
        prepare();
        FailBlocksAfter(LONG_MAX);
        const HRESULT enough = call();
        const long needed = LONG_MAX - FailBlocksAfter(-1).value();
        ASSERT_EQ(enough, S_OK);
        check(S_OK);
        ASSERT_GT(needed, 0);

        for (long count = 0; count < needed; count += std::max(1l, needed / kPoints))
        {
            SCOPED_TRACE(testing::Message() << "memory ran out after " << count << " of " << needed << " blocks");
            prepare();
            FailBlocksAfter(count);
            const HRESULT result = call();
            FailBlocksAfter(-1);
            EXPECT_TRUE(result == S_OK || result == E_OUTOFMEMORY) << std::hex << result;
            check(result);
            if (HasFailure())
                return;
        }
    }

    // Saves by `save`, over a file that holds something else, and expects the bytes that the save with enough memory
    // wrote, or the old file.
    void SweepSave(const std::function<HRESULT(std::string& saved)>& save)
    {
        std::string expected;
        Sweep([&] { file.Write(kOldFile); },
              [&] {
                  std::string saved;
                  const HRESULT result = save(saved);
                  if (result == S_OK && expected.empty())
                      expected = saved;
                  last = saved;
                  return result;
              },
              [&](HRESULT result) {
                  EXPECT_EQ(last, result == S_OK ? expected : "") << "what the call answered";
                  EXPECT_EQ(file.Read(), result == S_OK && saveGoesToFile ? expected : kOldFile);
                  EXPECT_EQ(Describe(diagram), sample);
              });
    }

    // Loads the sample by `load` into a diagram of one box, and expects the sample or that box.
    void SweepLoad(const std::function<HRESULT()>& load)
    {
        ThrowIfFailed(diagram->ClearAll());
        const auto box = Box(5, 5, 30, 20);
        ThrowIfFailed(box->put_Text(Bstr(L"before")));
        ThrowIfFailed(diagram->put_BackColor(RGB(1, 2, 3)));
        const Bstr before(Get(diagram, &IDiagrex::SaveToString, VARIANT_FALSE));
        ThrowIfFailed(diagram->LoadFromString(before));
        const std::string beforeDescribed = Describe(diagram);
        const PropertyTexts beforeProperties = AllProperties(diagram);
        std::string loaded;
        Sweep([&] { ThrowIfFailed(diagram->LoadFromString(before)); }, load,
              [&](HRESULT result) {
                  if (loaded.empty())
                      loaded = Describe(diagram);
                  EXPECT_EQ(Describe(diagram), result == S_OK ? loaded : beforeDescribed);
                  if (result != S_OK)
                  {
                      EXPECT_EQ(Differences(beforeProperties, AllProperties(diagram)), "");
                  }
              });
    }

    static constexpr char kOldFile[] = "<old/>";

    std::string sample;
    std::string last;
    bool saveGoesToFile = true;
    const TemporaryFile file{L"out of memory " + std::to_wstring(GetCurrentProcessId()) + L".xml"};
};

TEST_F(XmlOutOfMemory, SavingTheNativeFormKeepsTheOldFile)
{
    SweepSave([&](std::string& saved) {
        const HRESULT result = diagram->SaveToXml(file);
        if (result == S_OK)
            saved = file.Read();
        return result;
    });
}

TEST_F(XmlOutOfMemory, WritingTheOlderFormKeepsTheOldFileOrAnswersNothing)
{
    const auto writer = CreateObject<IXMLWriter>(CLSID_XMLWriter);
    ThrowIfFailed(writer->put_Document(diagram.Get()));
    SweepSave([&](std::string& saved) {
        const HRESULT result = writer->Write(file);
        if (result == S_OK)
            saved = file.Read();
        return result;
    });

    saveGoesToFile = false;
    SweepSave([&](std::string& saved) {
        Bstr text;
        const HRESULT result = writer->WriteToString(text.Receive());
        const std::wstring_view characters = View(text);
        saved.assign(reinterpret_cast<const char*>(characters.data()), characters.size() * sizeof(wchar_t));
        return result;
    });
}

TEST_F(XmlOutOfMemory, LoadingTheNativeFormLeavesTheDiagram)
{
    ThrowIfFailed(diagram->SaveToXml(file));
    SweepLoad([&] { return diagram->LoadFromXml(file); });
}

TEST_F(XmlOutOfMemory, ReadingTheOlderFormLeavesTheDiagram)
{
    const auto writer = CreateObject<IXMLWriter>(CLSID_XMLWriter);
    const auto reader = CreateObject<IXMLReader>(CLSID_XMLReader);
    ThrowIfFailed(writer->put_Document(diagram.Get()));
    ThrowIfFailed(reader->put_Document(diagram.Get()));
    ThrowIfFailed(writer->Write(file));
    const Bstr text(Get(writer, &IXMLWriter::WriteToString));
    SweepLoad([&] { return reader->Read(file); });
    SweepLoad([&] { return reader->ReadFromString(text); });
}
}  // namespace
