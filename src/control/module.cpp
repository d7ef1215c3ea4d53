// The COM server's entry points and its table of creatable classes.
#include "control/diagrex.h"
#include "layout/circular/circular_options.h"
#include "layout/grid/grid_options.h"
#include "layout/layered/layered_options.h"
#include "layout/spring/spring_options.h"
#include "layout/tree/tree_layout_options.h"
#include "legacyxml/xml_reader.h"
#include "legacyxml/xml_writer.h"
#include "model/anchor_pattern.h"
#include "nodes/predefined_shapes.h"
#include "nodes/shape_template.h"
#include "overview/overview.h"
#include "platform/registration.h"
#include "printing/html_builder.h"
#include "proppages/active_item_page.h"
#include "resources/resource_ids.h"

#include <diagrex_version.h>
#include <mutex>

namespace
{
const CreatableClass kClasses[] = {
    {CLSID_Diagrex, Create<CDiagrex>, CDiagrex::kProgId, L"Diagrexa Control (x64)", IDB_DIAGREX_TOOLBOX,
     L"Diagrexa Control " DIAGREX_VERSION_TEXT " (x64)"},
    {CLSID_Overview, Create<Overview>, L"Diagrexon.Overview", L"Overview Control", IDB_OVERVIEW_TOOLBOX},
    {CLSID_PropPageGeneral, Create<CPropPageGeneral>, L"Diagrexon.PropPageGeneral", L"PropPageGeneral Class"},
    {CLSID_PropPageDefaults, Create<CPropPageDefaults>, L"Diagrexon.PropPageDefaults", L"PropPageDefaults Class"},
    {CLSID_PropPageActiveItem, Create<CPropPageActiveItem>, L"Diagrexon.PropPageActiveItem",
     L"PropPageActiveItem Class"},
    {CLSID_TreeLayout, Create<CTreeLayout>, L"Diagrexon.TreeLayout", L"TreeLayout Class"},
    {CLSID_GridLayout, Create<GridLayout>, L"Diagrexon.GridLayout", L"GridLayout Class"},
    {CLSID_SpringLayout, Create<SpringLayout>, L"Diagrexon.SpringLayout", L"SpringLayout Class"},
    {CLSID_CircularLayout, Create<CircularLayout>, L"Diagrexon.CircularLayout", L"CircularLayout Class"},
    {CLSID_LayeredLayout, Create<LayeredLayout>, L"Diagrexon.LayeredLayout", L"LayeredLayout Class"},
    {CLSID_HtmlBuilder, Create<HtmlBuilder>, L"Diagrexon.HtmlBuilder", L"HtmlBuilder Class"},
    {CLSID_ShapeTemplate, Create<ShapeTemplate>, L"Diagrexon.ShapeTemplate", L"ShapeTemplate Class"},
    {CLSID_AnchorPattern, Create<AnchorPattern>, L"Diagrexon.AnchorPattern", L"AnchorPattern Class"},
    {CLSID_XMLReader, Create<XMLReader>, L"Diagrexon.XMLReader", L"XMLReader Class"},
    {CLSID_XMLWriter, Create<XMLWriter>, L"Diagrexon.XMLWriter", L"XMLWriter Class"},
};

const ServerDescription kServer{kClasses, L"" DIAGREX_VERSION_TEXT};

std::mutex classObjectsMutex;
ModuleRef<ClassFactory> classObjects[std::size(kClasses)];

ClassFactory& ClassObject(size_t index)
{
    const std::lock_guard lock(classObjectsMutex);
    if (!classObjects[index])
        classObjects[index] = MakeCom<ClassFactory>(kClasses[index].create);
    return *classObjects[index].Get();
}

// Runs under the loader lock: nothing here may load a library or call OLE.
bool Attach(HINSTANCE instance)
{
    DisableThreadLibraryCalls(instance);
    CreateBuiltInAnchorPatterns();
    BuildPredefinedShapes();
    const INITCOMMONCONTROLSEX toolTips{sizeof toolTips, ICC_TAB_CLASSES};
    return InitCommonControlsEx(&toolTips);
}

void Detach()
{
    FreePredefinedShapes();
    ReleaseAnchorPatterns();
    for (auto& classObject : classObjects)
        classObject = {};
}
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        return SUCCEEDED(Guard([&] { return Attach(instance) ? S_OK : E_FAIL; }));
    if (reason == DLL_PROCESS_DETACH)
        Detach();
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (size_t index = 0; index < std::size(kClasses); ++index)
        if (kClasses[index].clsid == clsid)
            return Guard([&] { return ClassObject(index).QueryInterface(iid, out); });
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() { return IsModuleLocked() ? S_FALSE : S_OK; }

STDAPI DllRegisterServer()
{
    return Guard([] { RegisterServer(kServer); });
}

STDAPI DllUnregisterServer()
{
    return Guard([] { UnregisterServer(kServer); });
}
