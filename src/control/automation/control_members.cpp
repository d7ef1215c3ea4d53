// The members through which the control hands out its wrappers, collections and helper objects.
#include "automation/button_images.h"
#include "automation/wrappers.h"
#include "control/diagrex.h"

// Turns the control's items and its shared helper objects into the COM objects that a host works
// with. Wrappers for items and groups come from MakeWrapper, and ChartObjectFromDispatch goes the
// other way, from a wrapper back to the item. The collection getters pass on objects that the
// automation member already holds, so repeated calls draw on the same members, and Return reports
// each result to the host.
ComPtr<IDispatch> CDiagrex::CreateWrapper(CChartObject& item) { return MakeWrapper(item); }
ComPtr<IDispatch> CDiagrex::CreateWrapper(CGroup& group) { return MakeWrapper(group); }
// The leading :: is needed: inside the class the bare name finds this member first, which hides
// the free function that also takes the control.
CChartObject* CDiagrex::ChartObjectFromDispatch(IUnknown* wrapper) { return ::ChartObjectFromDispatch(*this, wrapper); }
const ButtonPictures& CDiagrex::GetButtonPictures() const { return automation.buttonImages->Pictures(); }

STDMETHODIMP CDiagrex::get_boxes(IBoxes** result) { return Return(result, automation.boxes); }
STDMETHODIMP CDiagrex::get_tables(ITables** result) { return Return(result, automation.tables); }
STDMETHODIMP CDiagrex::get_Arrows(IArrows** result) { return Return(result, automation.arrows); }
STDMETHODIMP CDiagrex::get_Groups(IGroups** result) { return Return(result, automation.groups); }
STDMETHODIMP CDiagrex::get_Decorations(IDecorations** result) { return Return(result, automation.decorations); }
STDMETHODIMP CDiagrex::get_SelectedBoxes(IBoxes** result) { return Return(result, automation.selectedBoxes); }
STDMETHODIMP CDiagrex::get_SelectedTables(ITables** result) { return Return(result, automation.selectedTables); }
STDMETHODIMP CDiagrex::get_SelectedArrows(IArrows** result) { return Return(result, automation.selectedArrows); }

STDMETHODIMP CDiagrex::get_SelectedDecorations(IDecorations** result)
{
    return Return(result, automation.selectedDecorations);
}

STDMETHODIMP CDiagrex::get_ButtonImages(IButtonImages** result) { return Return(result, automation.buttonImages); }
STDMETHODIMP CDiagrex::get_ScriptHelper(IScriptHelper** result) { return Return(result, automation.scriptHelper); }
