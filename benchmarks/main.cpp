// Runs every row a few times and prints the median beside its goal, and for a row at two sizes the growth beside its
// limit. Only a row that fails, not a slow one, is an error.
#include "benchmark.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <psapi.h>

namespace
{
// An odd number, so that the median is one of the trials: the third of five after sorting.
constexpr size_t kTrials = 5;
// The smaller size is a tenth of this. The printed texts "20,000 items" and "at 2,000" have to
// agree with it.
constexpr int kManyItems = 20000;

// Subjects register from several files during static initialisation, whose order between files is
// not defined. A static inside a function is constructed on first use, so the list exists
// whichever file comes first.
std::vector<const Subject*>& Subjects()
{
    static std::vector<const Subject*> subjects;
    return subjects;
}

struct Measurement
{
    Milliseconds time, comparison;
};

Measurement Measure(const Row& row, int itemCount = 0)
{
    std::array<Measurement, kTrials> trials;
    for (Measurement& measurement : trials)
    {
        Trial trial;
        trial.itemCount = itemCount;
        row.run(trial);
        measurement = {trial.elapsed, trial.comparison};
    }
    // Whole measurements are sorted, so the comparison returned belongs to the same trial as the
    // median time.
    std::ranges::sort(trials, {}, &Measurement::time);
    return trials[kTrials / 2];
}

// Both peaks cover the whole life of the process and never fall, so they speak for one row only in
// a process that ran nothing else.
double PeakMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{.cb = sizeof counters};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(std::max(counters.PeakWorkingSetSize, counters.PeakPagefileUsage)) / (1 << 20);
}

bool Report(const Subject& subject, const Row& row, bool alone = false)
{
    // The other process comes back here with alone set and prints the line, so this one must print
    // nothing.
    if (row.alone && !alone)
        return RunAlone(row.name);
    std::printf("%-10s %-32s %-28s", subject.title, row.name, row.size ? row.size : "20,000 items");
    const HRESULT result = Guard([&] {
        const auto [time, comparison] = Measure(row, kManyItems);
        // The more generous limit counts: a goal of 16 ms and a comparison of 10 ms give 30 ms,
        // while a comparison of 2 ms leaves 16 ms. If both are zero there is no goal, and the
        // column stays empty.
        const Milliseconds goal = std::max(row.goal, 3 * comparison);
        std::printf("%10.1f %9s", time.count(), goal.count() ? std::to_string(std::lround(goal.count())).c_str() : "");
        bool slower = goal.count() && time > goal;
        if (!row.size)
        {
            const Milliseconds few = Measure(row, kManyItems / 10).time;
            // 120 ms at 20,000 items and 10 ms at 2,000 make a growth of 12.
            const double growth = time / few;
            std::printf("%12.1f %7.1fx %6s", few.count(), growth,
                        row.mostGrowth ? (std::to_string(std::lround(row.mostGrowth)) + "x").c_str() : "");
            slower |= row.mostGrowth && growth > row.mostGrowth;
        }
        std::printf("%s", slower ? "  slower" : "");
        if (alone)
            std::printf("%29s peak %.0f MB", "", PeakMegabytes());
        std::printf("\n");
    });
    if (FAILED(result))
        std::printf("failed with 0x%08lX\n", result);
    // Rows with a process of their own write to the same output, so this line has to be out before
    // theirs.
    std::fflush(stdout);
    return SUCCEEDED(result);
}
}  // namespace

Subject::Subject(const char* title, std::vector<Row> rows) : title(title), rows(std::move(rows))
{
    // The list keeps the address, so a Subject must stay where it was constructed until main ends,
    // as the constants at namespace scope do.
    Subjects().push_back(this);
}

int main(int argc, char** argv)
{
    // The clipboard rows need OLE, not just COM, on this thread.
    if (FAILED(OleInitialize(nullptr)))
        return EXIT_FAILURE;

    bool allRan = true;
    if (argc == 3 && (!std::strcmp(argv[1], kAlone) || !std::strcmp(argv[1], kAloneQuietly)))
    {
        for (const Subject* subject : Subjects())
            for (const Row& row : subject->rows)
                if (!std::strcmp(row.name, argv[2]))
                {
                    // Any difference from kAlone means the quiet form: one run, no output, and
                    // only the exit code to tell how it went.
                    if (std::strcmp(argv[1], kAlone))
                        allRan &= SUCCEEDED(Guard([&] {
                            Trial trial;
                            row.run(trial);
                        }));
                    else
                        allRan &= Report(*subject, row, true);
                }
        OleUninitialize();
        return allRan ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    const char* wanted = argc > 1 ? argv[1] : "";
    // Registration order can differ between builds, so the titles decide. They are compared as
    // string views because bare pointers would be ordered by address.
    std::ranges::sort(Subjects(), {}, [](const Subject* subject) { return std::string_view(subject->title); });
    // Memory is measured first, while the release build's pools of small blocks hold nothing that a row before has
    // freed: the items must take new memory.
    if (std::strstr("Memory", wanted))
        allRan &= SUCCEEDED(Guard(ReportMemory));
    // The first width of 72 is that of the three text columns in Report with their spaces: 10 + 1
    // + 32 + 1 + 28.
    std::printf("%-72s%10s %9s%12s %8s %6s\n", "", "ms", "goal", "at 2,000", "growth", "most");
    for (const Subject* subject : Subjects())
        for (const Row& row : subject->rows)
            if (std::strstr(subject->title, wanted) || std::strstr(row.name, wanted))
                allRan &= Report(*subject, row);

    OleUninitialize();
    return allRan ? EXIT_SUCCESS : EXIT_FAILURE;
}
