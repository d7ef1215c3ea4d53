// The frame around the reading of a whole document, binary or XML.
#pragma once

#include "model/document.h"
#include "persistence/stored_control.h"
#include "platform/scope.h"

#include <functional>
#include <memory>
#include <optional>

class DocumentLoad
{
public:
    // Runs `read` with NowLoading set and routing suspended, then repaints. Meanwhile sinks can neither load, save,
    // paste, undo, redo nor delete. Success leaves the document unmodified. An exception leaves the diagram and the
    // modified flag as they were and answers E_FAIL, as does a load inside another, or E_OUTOFMEMORY when memory ran
    // out.
    static HRESULT Run(IStoredControl& control, const std::function<void(DocumentLoad&)>& read) noexcept;

    // Sets the diagram aside, and empties it for what is read.
    void ReplaceDiagram();
    // For a document whose arrows may come without their points: each routes itself as it is made, as its settings say.
    void LetArrowsRoute() { routingSuspended.reset(); }

    // Lets the view and its observers catch up with settings that were stored past their setters.
    void RefreshView();
    static void RefreshView(IStoredControl& control, bool unitChanged);
    void AnnounceDocBounds();

    IStoredControl& control;
    Settings& settings;

private:
    explicit DocumentLoad(IStoredControl& control);

    ScopedValue<bool> running;
    std::optional<RoutingSuspension> routingSuspended;
    std::unique_ptr<FormerDiagram> former;
};
