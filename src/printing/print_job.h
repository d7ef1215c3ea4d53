// A whole print run, from the choice of the printer to the last page, on the caller's thread.
#pragma once

class IPrintedDiagram;

struct PrintRequest
{
    bool closePreview = false;  // once the user has agreed to print
    bool scaleToPage = false;
};

// False when there is no printer or it fails. A cancelled dialog and an empty diagram are no failures.
bool PrintDocument(IPrintedDiagram& diagram, const PrintRequest& request);
