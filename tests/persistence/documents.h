// What the tests of saving and loading share.
#pragma once

#include "support/description.h"

#include <map>

// Properties by name, as text. Fonts and pictures are described; other objects and indexed properties are left out.
using PropertyTexts = std::map<std::string, std::string>;
PropertyTexts PropertiesOf(const ComPtr<IDispatch>& object, REFGUID type);

// Those of the control, and as "box 0.Text" those of every item, group and table cell.
PropertyTexts AllProperties(const ComPtr<IDiagrex>& diagram);

// A line for each property that differs.
std::string Differences(const PropertyTexts& expected, const PropertyTexts& actual);

ComPtr<IPictureDisp> PictureOfColor(COLORREF color);

// Every kind of item, with groups, nested containers, pictures, fonts and tags, in a mixed drawing order.
void BuildSampleDiagram(HostedDiagram& host);

std::string SaveBytes(const ComPtr<IDiagrex>& diagram);
HRESULT LoadBytes(const ComPtr<IDiagrex>& diagram, std::string_view bytes);

inline bool IsDirty(const ComPtr<IDiagrex>& diagram) { return Get(diagram, &IDiagrex::get_Dirty); }

inline ComPtr<IBoxItem> BoxAt(const ComPtr<IDiagrex>& diagram, long index)
{
    return Elements(diagram, &IDiagrex::get_boxes).at(index);
}

inline ComPtr<IArrowItem> ArrowAt(const ComPtr<IDiagrex>& diagram, long index)
{
    return Elements(diagram, &IDiagrex::get_Arrows).at(index);
}

// Sets the untrusted-caller option, as a browser does.
void DistrustCaller(const ComPtr<IDiagrex>& diagram, REFIID on = IID_IDispatch);

// Checks that a sink of the event, inside `load`, can change nothing that the load relies on, and sees no item drawn.
void ExpectLoadIsUndisturbed(HostedDiagram& host, EventId event, const std::function<HRESULT()>& load);
