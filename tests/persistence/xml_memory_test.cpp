// Both XML forms of a wide table in bounded memory.
#include "persistence/documents.h"
#include "support/temporary_file.h"

#include <psapi.h>

namespace
{
constexpr long kRows = 7;
// A DOM of the table took some 4 KB a cell to load and 5 KB to save; the cells themselves take about 400 bytes. The
// margin is for what the process takes besides.
constexpr size_t kMostBytesPerCell = 2048, kMargin = 64 << 20;

size_t PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return std::max(counters.PeakWorkingSetSize, counters.PeakPagefileUsage);
}

std::wstring CellText(long column, long row) { return std::to_wstring(column) + L'/' + std::to_wstring(row); }

class XmlMemory : public DiagramTest
{
protected:
    XmlMemory() : DiagramTest(Hosting::None) {}

    ~XmlMemory() override
    {
        if (columns)
        {
            EXPECT_LT(PeakMemory() - peakAtStart, kMostBytesPerCell * columns * kRows + kMargin);
        }
    }

    // The first and the last columns have texts, and the last cell a tooltip. The checked build, which is unoptimized
    // and checks every block, takes only 2,000 columns.
    void BuildWideTable()
    {
        columns = LiveBlocks() ? 2000 : 100000;
        const auto table = Get(diagram, &IDiagrex::CreateTable, 10l, 10l, 400l, 200l);
        ThrowIfFailed(table->put_ColumnsCount(columns));
        ThrowIfFailed(table->put_RowsCount(kRows));
        for (long row = 0; row < kRows; ++row)
            for (const long column : {0l, columns - 1})
                ThrowIfFailed(table->SetText(column, row, Bstr(CellText(column, row))));
        ThrowIfFailed(table->put_CellToolTip(columns - 1, kRows - 1, Bstr(L"last")));
    }

    // The older form has no tooltips.
    void ExpectWideTable(bool withToolTip)
    {
        const auto tables = Elements(diagram, &IDiagrex::get_tables);
        ASSERT_EQ(tables.size(), 1u);
        const auto& table = tables.front();
        EXPECT_EQ(Get(table, &ITableItem::get_ColumnsCount), columns);
        EXPECT_EQ(Get(table, &ITableItem::get_RowsCount), kRows);
        for (long row = 0; row < kRows; ++row)
            for (const long column : {0l, 1l, columns / 2, columns - 1})
                EXPECT_EQ(Get(table, &ITableItem::GetText, column, row),
                          column % (columns - 1) ? L"" : CellText(column, row));
        EXPECT_EQ(Get(table, &ITableItem::get_CellToolTip, columns - 1, kRows - 1), withToolTip ? L"last" : L"");
    }

    long columns = 0;
    const size_t peakAtStart = PeakMemory();
    const TemporaryFile file{L"memory.xml"};
};

TEST_F(XmlMemory, AWideTableSavesAndLoadsInTheNativeForm)
{
    BuildWideTable();
    ASSERT_EQ(diagram->SaveToXml(file), S_OK);
    ASSERT_EQ(diagram->ClearAll(), S_OK);
    ASSERT_EQ(diagram->LoadFromXml(file), S_OK);
    ExpectWideTable(true);
}

TEST_F(XmlMemory, AWideTableWritesAndReadsInTheOlderForm)
{
    BuildWideTable();
    const auto writer = CreateObject<IXMLWriter>(CLSID_XMLWriter);
    const auto reader = CreateObject<IXMLReader>(CLSID_XMLReader);
    ThrowIfFailed(writer->put_Document(diagram.Get()));
    ThrowIfFailed(reader->put_Document(diagram.Get()));
    ASSERT_EQ(writer->Write(file), S_OK);
    ASSERT_EQ(diagram->ClearAll(), S_OK);
    ASSERT_EQ(reader->Read(file), S_OK);
    ExpectWideTable(false);
}

}  // namespace
