// Runs every row a few times and prints the median beside its goal. Only a row that fails, not a slow one, is an error.
#include "benchmark.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

namespace
{
constexpr size_t kTrials = 3;

std::vector<const Subject*>& Subjects()
{
    static std::vector<const Subject*> subjects;
    return subjects;
}

Milliseconds Measure(const Row& row)
{
    std::array<Milliseconds, kTrials> times;
    for (Milliseconds& time : times)
    {
        Trial trial;
        row.run(trial);
        time = trial.elapsed;
    }
    std::ranges::sort(times);
    return times[kTrials / 2];
}

bool Report(const Subject& subject, const Row& row)
{
    std::printf("%-10s %-32s %-28s", subject.title, row.name, row.size);
    const HRESULT result = Guard([&] {
        const Milliseconds time = Measure(row);
        std::printf("%10.1f %9.0f%s\n", time.count(), row.goal.count(), time > row.goal ? "  slower" : "");
    });
    if (FAILED(result))
        std::printf("failed with 0x%08lX\n", result);
    std::fflush(stdout);
    return SUCCEEDED(result);
}
}  // namespace

Subject::Subject(const char* title, std::vector<Row> rows) : title(title), rows(std::move(rows))
{
    Subjects().push_back(this);
}

int main(int argc, char** argv)
{
    if (FAILED(OleInitialize(nullptr)))
        return EXIT_FAILURE;

    const char* wanted = argc > 1 ? argv[1] : "";
    bool allRan = true;
    std::ranges::sort(Subjects(), {}, [](const Subject* subject) { return std::string_view(subject->title); });
    std::printf("%-72s%10s %9s\n", "", "ms", "goal");
    for (const Subject* subject : Subjects())
        for (const Row& row : subject->rows)
            if (std::strstr(subject->title, wanted) || std::strstr(row.name, wanted))
                allRan &= Report(*subject, row);

    OleUninitialize();
    return allRan ? EXIT_SUCCESS : EXIT_FAILURE;
}
