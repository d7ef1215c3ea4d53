/*
 * Gives each trial a live control in a visible window, fills its diagram through COM, and starts
 * rows in processes of their own. BuildLattice takes its size from itemCount, which has to be set
 * beforehand, while BuildGraph is told its size. Both go through Box and Arrow, which throw on
 * failure, so a row never measures half a diagram. Time keeps only its latest result, so a row may
 * time its preparation and then overwrite it.
 */
#include "benchmark.h"

#include "platform/bstr.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
const WindowClass kWindowClass{.name = L"DiagrexBenchmark"};
constexpr int kReach = 30;
constexpr long kLatticeStep = 120;
}  // namespace

Trial::Trial()
{
    // Messages arrive while the window is being created, before there is a site; the window's
    // handler tests for that. The site needs the finished window, so the order is fixed.
    window.Create(kWindowClass,
                  {.bounds = {0, 0, kView.cx, kView.cy}, .style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN});
    site = MakeCom<ControlSite>(window);
    site->Embed(diagram.Get());
    diagram->put_SelectAfterCreate(VARIANT_FALSE);
}

// Closes the site while the window and the diagram, which are destroyed after this body, still
// exist.
Trial::~Trial() { site->Close(); }

void Trial::Time(const std::function<HRESULT()>& action)
{
    const auto start = std::chrono::steady_clock::now();
    const HRESULT result = action();
    elapsed = std::chrono::steady_clock::now() - start;
    // A success code such as S_FALSE would not count as a failure further up, so it is turned into
    // E_UNEXPECTED.
    if (result != S_OK)
        throw ComError(FAILED(result) ? result : E_UNEXPECTED);
}

ComPtr<IBoxItem> Trial::Box(long x, long y, long width, long height)
{
    ComPtr<IBoxItem> box;
    ThrowIfFailed(diagram->CreateBox(x, y, width, height, &box));
    return box;
}

ComPtr<IArrowItem> Trial::Arrow(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to)
{
    ComPtr<IArrowItem> arrow;
    ThrowIfFailed(diagram->CreateArrow(from.Get(), to.Get(), &arrow));
    return arrow;
}

std::vector<ComPtr<IBoxItem>> Trial::BuildGraph(int nodeCount, int furtherArrows)
{
    // 500 nodes give 23 columns, so node 30 stands in column 7 of row 1, at 840, 120.
    const int columns = static_cast<int>(std::ceil(std::sqrt(nodeCount)));
    std::vector<ComPtr<IBoxItem>> boxes;
    for (int node = 0; node < nodeCount; ++node)
        boxes.push_back(Box(node % columns * kLatticeStep, node / columns * kLatticeStep, 40, 30));

    // Default construction uses a fixed seed, which makes the graph the same every time.
    std::mt19937 random;
    // Node 1 can only hang from box 0; node 100 hangs from one of the boxes 70 to 99.
    const auto hang = [&](int node) { Arrow(boxes[node - 1 - random() % std::min(node, kReach)], boxes[node]); };
    for (int node = 1; node < nodeCount; ++node)
        hang(node);
    // Picks from node 1 upwards, since box 0 has nothing before it. Further arrows need at least
    // two nodes, and may join a pair that is already joined.
    for (int arrow = 0; arrow < furtherArrows; ++arrow)
        hang(1 + random() % (nodeCount - 1));
    return boxes;
}

void Trial::BuildLattice()
{
    // 20,000 items make 10,000 boxes in 100 columns, on a document of 9,000 by 6,262. Fewer than
    // two items would leave no columns to divide by.
    const int boxCount = itemCount / 2, columns = static_cast<int>(std::sqrt(boxCount));
    diagram->SetDocSize(0, 0, columns * kCell.cx, (boxCount / columns + 1) * kCell.cy);
    std::vector<ComPtr<IBoxItem>> boxes;
    for (int index = 0; index < boxCount; ++index)
    {
        boxes.push_back(Box(index % columns * kCell.cx, index / columns * kCell.cy, kBox.cx, kBox.cy));
        boxes.back()->put_Text(Bstr(L"box " + std::to_wstring(index)));
        // Box 205 is joined from 204 on its left, and box 200, the first in its row, from 100
        // above it. Box 0 has neither, so its arrow starts and ends at itself, which keeps one
        // arrow for each box.
        Arrow(boxes[std::max(index - (index % columns ? 1 : columns), 0)], boxes.back());
    }
}

bool RunAlone(const char* rowName, bool quietly)
{
    // What is still buffered here would otherwise appear after the output of the new process.
    std::fflush(stdout);
    const auto widened = [](std::string_view text) { return std::wstring(text.begin(), text.end()); };
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    // The quotes keep a row name with spaces together as one argument, so that main sees exactly
    // three.
    std::wstring commandLine = L"\"" + std::wstring(program) + L"\" " + widened(quietly ? kAloneQuietly : kAlone) +
                               L" \"" + widened(rowName) + L"\"";
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    // Handles are inherited so that the new process prints to the same output. CreateProcessW may
    // write to the command line, hence the modifiable buffer.
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return false;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = EXIT_FAILURE;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return exitCode == EXIT_SUCCESS;
}
