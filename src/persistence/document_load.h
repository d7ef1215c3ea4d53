// The frame around the reading of a whole document, binary or XML.
#pragma once

#include "model/document.h"
#include "platform/scope.h"
#include "platform/win32.h"

#include <functional>

class CDiagrex;
struct Settings;

class DocumentLoad
{
public:
    // Runs `read` with NowLoading set and routing suspended, then repaints. Success leaves the document unmodified. An
    // exception leaves the modified flag as it was and answers E_FAIL, as does a load inside another.
    static HRESULT Run(CDiagrex& control, const std::function<void(DocumentLoad&)>& read) noexcept;

    // An exception in `step` passes on, and leaves an empty diagram with the settings from before the load.
    void AbandonIfFails(const std::function<void()>& step);

    // Lets the view and its observers catch up with settings that were stored past their setters.
    void RefreshView();
    void AnnounceDocBounds();

    CDiagrex& control;
    Settings& settings;

private:
    DocumentLoad(CDiagrex& control, const Settings& formerSettings);
    void Abandon();

    const Settings& formerSettings;
    ScopedValue<bool> running;
    RoutingSuspension routingSuspended;
};
