/*
 * Exercises COM objects built on a shared base through a sample class whose constructor and
 * destructor keep a count of the live instances. The tests reach the objects by interface queries,
 * through a class factory and by unwrapping an interface pointer to its class. The count is shared
 * by all of them and compared with plain numbers, so a test that leaked a sample would upset the
 * next.
 */
#include "platform/class_factory.h"

#include <gtest/gtest.h>

namespace
{
int liveSamples = 0;

class Sample : public ComObject<IOleWindow, IProvideClassInfo2>
{
public:
    Sample() { ++liveSamples; }
    ~Sample() override
    {
        // Takes and drops a reference to an object already being destroyed. If that drop counted
        // as the last release again, the destructor would run twice and liveSamples would end
        // below zero.
        const ComPtr<Sample> lentOutWhileDying(this);
        --liveSamples;
    }
    STDMETHODIMP GetWindow(HWND*) override { return S_OK; }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return S_OK; }
    STDMETHODIMP GetClassInfo(ITypeInfo**) override { return S_OK; }
    STDMETHODIMP GetGUID(DWORD, GUID*) override { return S_OK; }
};

class Outer : public ComObject<IPersist>
{
public:
    STDMETHODIMP GetClassID(CLSID*) override { return S_OK; }
};

// Says yes to any interface it is asked for, so a successful query proves nothing about the class
// behind the pointer.
struct Careless : IUnknown
{
    STDMETHODIMP QueryInterface(REFIID, void** out) override { return *out = this, S_OK; }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
};
}  // namespace

TEST(ComObjects, HaveOneIdentityAndAnswerInheritedInterfaces)
{
    const auto sample = MakeCom<Sample>();
    const auto inherited = Query<IProvideClassInfo>(sample);
    ASSERT_TRUE(inherited);
    EXPECT_EQ(Query<IUnknown>(inherited).Get(), Query<IUnknown>(Query<IOleWindow>(sample)).Get());
    EXPECT_FALSE(Query<IDispatch>(sample));
}

TEST(ComObjects, LockTheModuleUnlessOnlyTheModuleHoldsThem)
{
    ModuleRef<Sample> kept;
    {
        const auto sample = MakeCom<Sample>();
        kept = sample;
        EXPECT_TRUE(IsModuleLocked());
    }
    // Once the ComPtr is gone only the ModuleRef is left: the sample lives on, but no longer locks
    // the module.
    EXPECT_FALSE(IsModuleLocked());
    EXPECT_EQ(liveSamples, 1);
    kept = {};
    EXPECT_FALSE(IsModuleLocked());
    EXPECT_EQ(liveSamples, 0);
}

TEST(ComObjects, AnswerForTheirOuterObjectWhenAggregated)
{
    const auto factory = MakeCom<ClassFactory>(Create<Sample>);
    const auto outer = Query<IUnknown>(MakeCom<Outer>());
    ComPtr<IUnknown> inner;
    EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IOleWindow, &inner), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, &inner), E_NOINTERFACE);
    EXPECT_EQ(liveSamples, 0);

    ASSERT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, &inner), S_OK);
    // The sample's IOleWindow passes a query for IUnknown to the outer object, while inner stays
    // the sample's own IUnknown, whose release ends it.
    EXPECT_EQ(Query<IUnknown>(Query<IOleWindow>(inner)).Get(), outer.Get());
    inner.Reset();
    EXPECT_EQ(liveSamples, 0);
}

TEST(ComObjects, AreUnwrappedOnlyWhenTheyAreOursAndOfTheKindAsked)
{
    const auto sample = MakeCom<Sample>();
    Careless careless;
    EXPECT_EQ(Unwrap<Sample>(Query<IProvideClassInfo>(sample).Get()), sample.Get());
    EXPECT_EQ(Unwrap<Outer>(Query<IUnknown>(sample).Get()), nullptr);
    EXPECT_EQ(Unwrap<Sample>(&careless), nullptr);
    EXPECT_EQ(Unwrap<Sample>(nullptr), nullptr);
}
