// The frame around the reading of a whole document, binary or XML.
#pragma once

#include "editing/undo_history.h"
#include "model/document.h"
#include "model/item_lists.h"
#include "model/selection_state.h"
#include "model/settings.h"
#include "platform/scope.h"
#include "platform/win32.h"

#include <functional>
#include <optional>

class CDiagrex;

class DocumentLoad
{
public:
    // The diagram that a load replaces: its items, groups, selection, undo steps, extent, settings and modified flag
    // wait aside, untouched, while the load builds the new diagram in their place. A load that fails puts them back
    // exactly as they were; one that succeeds lets them go, silently.
    class FormerDiagram
    {
    public:
        // Leaves the control empty.
        explicit FormerDiagram(CDiagrex& control);
        FormerDiagram(const FormerDiagram&) = delete;
        FormerDiagram& operator=(const FormerDiagram&) = delete;
        ~FormerDiagram();

        // Ends whatever the load made, and repaints and announces what the view then shows.
        void PutBack();

        const Settings& GetSettings() const { return settings; }

    private:
        CDiagrex& control;
        ItemLists items;
        SelectionState selection;
        std::optional<UndoHistory::Steps> undoSteps;
        const Settings settings;
        const SIZEL extent;
        const bool modified;
    };

    // Runs `read` with NowLoading set and routing suspended, then repaints. Success leaves the document unmodified. An
    // exception leaves the diagram and the modified flag as they were and answers E_FAIL, as does a load inside
    // another.
    static HRESULT Run(CDiagrex& control, const std::function<void(DocumentLoad&)>& read) noexcept;

    // Sets the diagram aside, and empties it for what is read.
    void ReplaceDiagram();

    // Lets the view and its observers catch up with settings that were stored past their setters.
    void RefreshView();
    void AnnounceDocBounds();

    CDiagrex& control;
    Settings& settings;

private:
    explicit DocumentLoad(CDiagrex& control);
    static void RefreshView(CDiagrex& control, bool unitChanged);

    ScopedValue<bool> running;
    RoutingSuspension routingSuspended;
    std::optional<FormerDiagram> former;
};
