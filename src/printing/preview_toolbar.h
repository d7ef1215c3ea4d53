// The buttons of the preview. Each sends its parent a WM_COMMAND.
#pragma once

#include "platform/handles.h"

class PrintOptions;

enum class PreviewCommand : WORD
{
    Print = 32768,
    ZoomIn = 32769,
    ZoomOut = 32770,
    PrevPage = 32771,
    NextPage = 32772,
    Close = 32773,
    Landscape = 32775,
    Portrait = 32776,
    FitPage = 32777
};

// The window goes with its parent, which must not outlive this object.
class PreviewToolbar
{
public:
    // Takes texts and pictures from the options. Throws when the window cannot be made.
    void Create(HWND parent, const PrintOptions& options);

    // Fits the toolbar to the top of its parent, and answers its height.
    long Dock() const;

    void Enable(PreviewCommand command, bool enabled) const;
    void Check(PreviewCommand command, bool checked) const;

private:
    void LoadImages(const PrintOptions& options);
    void AddButtons(const PrintOptions& options) const;

    UniqueHandle<HIMAGELIST, ImageList_Destroy> images;
    HWND window = nullptr;
};
