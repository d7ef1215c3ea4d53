// The fixture of the tests that edit with mouse and keyboard.
#pragma once

#include "support/diagram.h"

template <Hosting hosting>
class GesturesIn : public DiagramTestIn<hosting>
{
protected:
    // Without the grid, an item goes exactly where the mouse goes.
    GesturesIn()
    {
        this->diagram->put_AlignToGrid(VARIANT_FALSE);
        this->diagram->put_UndoDepth(50);
        SetFocus(this->InputWindow());
        this->events->Clear();
    }

    long BoxCount() { return Get(Get(this->diagram, &IDiagrex::get_boxes), &IBoxes::get_count); }
    long ArrowCount() { return Get(Get(this->diagram, &IDiagrex::get_Arrows), &IArrows::get_count); }
    long SelectedBoxCount() { return Get(Get(this->diagram, &IDiagrex::get_SelectedBoxes), &IBoxes::get_count); }
    ComPtr<IBoxItem> BoxNumber(long index)
    {
        return Get(Get(this->diagram, &IDiagrex::get_boxes), &IBoxes::get_Item, index);
    }
    ComPtr<IBoxItem> ActiveBox() { return Get(this->diagram, &IDiagrex::get_ActiveBox); }
    Point ScrollPosition()
    {
        return {Get(this->diagram, &IDiagrex::get_ScrollX), Get(this->diagram, &IDiagrex::get_ScrollY)};
    }
    bool IsDirty() { return Get(this->diagram, &IDiagrex::get_Dirty); }

    // Selects exactly these, the last one as the active item, and forgets the events so far.
    void Select(std::initializer_list<IDispatch*> items)
    {
        this->diagram->ClearSelection();
        for (IDispatch* item : items)
            this->diagram->AddToSelection(item);
        this->events->Clear();
    }
};

using Gestures = GesturesIn<Hosting::Windowed>;

inline bool IsCursor(const wchar_t* systemCursor) { return GetCursor() == LoadCursorW(nullptr, systemCursor); }
