#include "control/diagrex.h"

#include "automation/values.h"
#include "control/font_watch.h"
#include "graphics/back_buffer.h"
#include "graphics/graphics.h"
#include "layout/paths/path_queries.h"
#include "model/change_propagator.h"
#include "model/dummy_node.h"
#include "model/group_walk.h"
#include "model/object_id_table.h"
#include "nodes/shape_template.h"
#include "platform/registration.h"
#include "printing/image_export_options.h"
#include "printing/print_options.h"

namespace
{
constexpr short kMajorVersion = 4;
constexpr short kMinorVersion = 3;

const CLSID* const kPropertyPages[] = {&CLSID_PropPageGeneral,  &CLSID_PropPageDefaults, &CLSID_PropPageActiveItem,
                                       &CLSID_CPicturePropPage, &CLSID_CFontPropPage,    &CLSID_CColorPropPage};

const ControlClass kControlClass{
    CLSID_Diagrex, DIID__IDiagrexEvents, {.name = L"DGR_PRO", .cursor = nullptr}, kPropertyPages};

// A host asks for these two modes by making the semaphore or the key exist before it creates the control.
bool IsWindowlessModeAllowed()
{
    return KernelHandle(OpenSemaphoreW(SEMAPHORE_MODIFY_STATE, FALSE, L"DGR_windowless")).Get() != nullptr;
}

bool IsSimpleFrameModeWanted()
{
    RegistryKey key;
    const std::wstring path = ClassKeyPath(CLSID_Diagrex) + L"\\DGR_simple_frame";
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, key.Receive()) == ERROR_SUCCESS;
}

// The scripting interfaces answer for untrusted callers, the persistence interfaces for untrusted data.
DWORD SafetyOptionsOf(REFIID iid)
{
    if (iid == IID_IDispatch || iid == IID_IDiagrex)
        return INTERFACESAFE_FOR_UNTRUSTED_CALLER;
    if (iid == IID_IPersistStreamInit || iid == IID_IPersistStorage)
        return INTERFACESAFE_FOR_UNTRUSTED_DATA;
    return 0;
}

// A request may name any option for any of the control's interfaces, and no option is ever taken back.
constexpr SafetyRules kSafety{.supportedBy = SafetyOptionsOf,
                              .initialOptions = INTERFACESAFE_FOR_UNTRUSTED_DATA,
                              .change = SafetyChange::OnlyAdded,
                              .nullPointerAnswer = E_FAIL};
}  // namespace

CDiagrex::CDiagrex() : ComBase(kControlClass)
{
    windowOnly = !IsWindowlessModeAllowed();
    SimpleFrameMode = IsSimpleFrameModeWanted();
    SetSafetyRules(kSafety);
    settings.DefaultShape = &ShapeTemplateRegistry::First();

    objectIds = std::make_unique<ObjectIdTable>();
    propagator = std::make_unique<ChangePropagator>();
    pathQueries = std::make_unique<PathQueries>(items);
    printOptions = MakeCom<PrintOptions>(*this);
    exportOptions = MakeCom<ImageExportOptions>();
    graphics = MakeCom<Graphics>([this] { InvalidateAll(); });
}

// Objects that a host may still hold are detached here, so that they never reach the dead control.
void CDiagrex::FinalRelease() noexcept
{
    Guard([&] {
        mouse.Reset();
        inplaceEditor.End(EditedText::Drop);
        DeleteAllItems();
    });
    Discard(std::move(dummyNode));
    fontWatch.reset();
    graphics->Detach();
    printOptions->Detach();
    previewFrame.reset();
}

CDiagrex::~CDiagrex() = default;

DummyNode& CDiagrex::GetDummyNode()
{
    if (!dummyNode)
        dummyNode = std::make_unique<DummyNode>(*this);
    return *dummyNode;
}

void CDiagrex::SetModified()
{
    requiresSave = true;
    if (!HasDataSinks())
        return;
    // The container may look at the diagram, in the middle of a deletion too.
    const ItemsByKind::Pause itemsSettled(items);
    const ItemsByKind::Pause selectedSettled(selection.Lists());
    const GroupWalk::Pause ownWalks;
    SendOnDataChange();
}

// The lock is set for good by a request that leaves a scripting interface enabled for untrusted callers.
STDMETHODIMP CDiagrex::SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled)
{
    const HRESULT result = ObjectSafety::SetInterfaceSafetyOptions(iid, mask, enabled);
    if (result == S_OK && (EnabledFor(iid) & INTERFACESAFE_FOR_UNTRUSTED_CALLER))
        lockedForUntrustedCallers = true;
    return result;
}

STDMETHODIMP CDiagrex::InterfaceSupportsErrorInfo(REFIID iid) { return iid == IID_IDiagrex ? S_OK : S_FALSE; }
STDMETHODIMP CDiagrex::get_MajorVersion(short* result) { return Return(result, kMajorVersion); }
STDMETHODIMP CDiagrex::get_MinorVersion(short* result) { return Return(result, kMinorVersion); }
STDMETHODIMP CDiagrex::GetCDiagrex(ULONG_PTR* result) { return Return(result, reinterpret_cast<ULONG_PTR>(this)); }
STDMETHODIMP CDiagrex::get_Graphics(IGraphics** result) { return Return(result, graphics); }

STDMETHODIMP CDiagrex::get_Dirty(VARIANT_BOOL* result) { return Return(result, requiresSave); }
STDMETHODIMP CDiagrex::put_Dirty(VARIANT_BOOL value) { return Put(requiresSave, value, Then::Nothing); }

STDMETHODIMP CDiagrex::get_NowLoading(VARIANT_BOOL* result) { return Return(result, settings.NowLoading); }
STDMETHODIMP CDiagrex::put_NowLoading(VARIANT_BOOL value)
{
    propagator->enabled = !value;
    return Put(settings.NowLoading, value, Then::Nothing);
}

STDMETHODIMP CDiagrex::get_VariantTag(VARIANT* result) { return Return(result, settings.VariantTag); }
STDMETHODIMP CDiagrex::put_VariantTag(VARIANT value)
{
    return Command([&] { return StoreTag(settings.VariantTag, value); });
}
