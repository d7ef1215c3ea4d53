// The benchmarks drive the registered control through COM, as a host does. Each file adds the rows of one subject:
//
//     const Subject kSaving("Documents", {{"save", "1,000 boxes", 50ms, [](Trial& trial) {
//         ...                  // build the diagram
//         trial.Time([&] { return trial.diagram->SaveToFile(...); });
//     }}});
#pragma once

#include "diagrex_idl.h"
#include "platform/control_site.h"

#include <chrono>
#include <functional>
#include <vector>

using namespace std::chrono_literals;
using Milliseconds = std::chrono::duration<double, std::milli>;

template <class Interface>
ComPtr<Interface> CreateObject(REFCLSID clsid)
{
    ComPtr<Interface> object;
    ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, __uuidof(Interface), &object));
    return object;
}

// One run of a row, with a new control in a window.
class Trial
{
public:
    Trial();
    ~Trial();

    // Anything but S_OK fails the row.
    void Time(const std::function<HRESULT()>& action);

    ComPtr<IBoxItem> Box(long x, long y, long width, long height);
    ComPtr<IArrowItem> Arrow(const ComPtr<IBoxItem>& from, const ComPtr<IBoxItem>& to);

    // Boxes in a square lattice. Each but the first hangs from one of the 30 before it; the further arrows lead forward
    // and have the same reach. It is the same graph every time.
    std::vector<ComPtr<IBoxItem>> BuildGraph(int nodeCount, int furtherArrows);

    // Half boxes with text, in rows, and half arrows between neighbours. The view shows about 400 of them.
    void BuildLattice();
    static constexpr SIZE kView{1280, 900}, kCell{90, 62}, kBox{60, 32};

    const ComPtr<IDiagrex> diagram = CreateObject<IDiagrex>(CLSID_Diagrex);
    Window window{[this](const Message& message) { return site ? site->ProcessWindowMessage(message) : std::nullopt; }};
    Milliseconds elapsed{};
    Milliseconds comparison{};  // what Windows alone needs for like work; a row may take three times as long
    int itemCount = 0;          // asked of a row that is run at two sizes

private:
    ComPtr<ControlSite> site;
};

// Prints what an item costs in memory and in GDI objects.
void ReportMemory();

struct Row
{
    const char* name;
    const char* size;   // null: run it at 2,000 and at 20,000 items
    Milliseconds goal;  // zero: none
    std::function<void(Trial&)> run;
    double mostGrowth = 0;  // from 2,000 to 20,000 items; zero: none
    bool alone = false;     // run in a process of its own, whose peak memory is printed beside the time
};

// Runs the row in a copy of this program, which prints its line with its peak memory, or quietly runs it once: nothing
// that ran before adds to the peak. False when it fails.
inline constexpr const char* kAlone = "--alone";
inline constexpr const char* kAloneQuietly = "--alone-quietly";
bool RunAlone(const char* rowName, bool quietly = false);

struct Subject
{
    Subject(const char* title, std::vector<Row> rows);

    const char* title;
    std::vector<Row> rows;
};
