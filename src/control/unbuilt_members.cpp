// The members of the control that answer E_NOTIMPL.
#include "control/diagrex.h"

STDMETHODIMP CDiagrex::SaveToXml(BSTR) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::LoadFromXml(BSTR) { return E_NOTIMPL; }

STDMETHODIMP CDiagrex::ArrangeDiagram(IDispatch*) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::TreeLayout(IDispatch*, ETreeLayoutType, ETreeLayoutDirection, ETreeLayoutArrows, long, long,
                                  VARIANT_BOOL, VARIANT_BOOL, long, long)
{
    return E_NOTIMPL;
}

STDMETHODIMP CDiagrex::get_PathFindingOptions(IPathFindingOptions**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::get_PathCount(long*) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::get_CycleCount(long*) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::GetPath(long, IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::GetCycle(long, IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::FindShortestPath(IDispatch*, IDispatch*, IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::FindAllPaths(IDispatch*, IDispatch*, IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::FindLongestPath(IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::FindLongestPathBetween(IDispatch*, IDispatch*, IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::FindCycle(IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::DetectCycle(IDispatch*, IArrows**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::IsTree(VARIANT_BOOL*) { return E_NOTIMPL; }

STDMETHODIMP CDiagrex::get_PrintOptions(IPrintOptions**) { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::PrintDiagram() { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::PrintChart(VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, BSTR)
{
    return E_NOTIMPL;
}
STDMETHODIMP CDiagrex::PrintOnDev(BSTR, BSTR, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL,
                                  BSTR)
{
    return E_NOTIMPL;
}
STDMETHODIMP CDiagrex::PreviewDiagram() { return E_NOTIMPL; }
STDMETHODIMP CDiagrex::OpenPreviewWindow(long, long, long, long, IPrintPreview**) { return E_NOTIMPL; }
