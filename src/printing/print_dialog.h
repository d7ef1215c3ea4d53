// The standard print dialog.
#pragma once

#include "printing/printer.h"

#include <cstdint>

// Which pages a job holds, and how often.
struct PageSelection
{
    int64_t first = 0;
    int64_t last = INT64_MAX;  // may lie beyond the last page
    int copies = 1;
    bool collate = true;
};

struct PrintChoice
{
    std::optional<Printer> printer;  // with the user's settings; nothing when it cannot be opened
    PageSelection pages;
};

// Nothing when the user cancels.
std::optional<PrintChoice> AskForPrinter(const Printer& preselected);
