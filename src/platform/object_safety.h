// IObjectSafety, as a base for ComObject. One set of options serves all of an object's interfaces; a class whose
// answers differ from those of a plain scriptable object states its own rules.
#pragma once

#include "platform/com_object.h"

enum class SafetyChange
{
    WithinMask,  // a request sets and clears the options of its mask, which must be supported
    OnlyAdded    // a request only adds options, of any mask; one that names none fails
};

struct SafetyRules
{
    static constexpr DWORD kBothOptions = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

    // The options that an interface of the object supports; 0 where it answers for none.
    DWORD (*supportedBy)(REFIID iid) = [](REFIID) { return kBothOptions; };
    DWORD initialOptions = 0;
    SafetyChange change = SafetyChange::WithinMask;
    HRESULT nullPointerAnswer = E_POINTER;
};

class ObjectSafety : public IObjectSafety
{
public:
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD enabled) override;

    void* CastInterface(REFIID iid) { return CastToBases<IObjectSafety>(this, iid); }

protected:
    // For a class's constructor. The rules must outlive the object.
    void SetSafetyRules(const SafetyRules& own);

    // What GetInterfaceSafetyOptions answers as enabled for an interface that the object implements.
    DWORD EnabledFor(REFIID iid) const { return options & rules->supportedBy(iid); }

    // The host has said, for some interface, that calls may come from an untrusted caller.
    bool ServesUntrustedCallers() const { return options & INTERFACESAFE_FOR_UNTRUSTED_CALLER; }

private:
    bool Implements(REFIID iid);
    HRESULT Change(REFIID iid, DWORD mask, DWORD enabled);

    static constexpr SafetyRules kScriptable{};
    const SafetyRules* rules = &kScriptable;
    DWORD options = kScriptable.initialOptions;
};
