/*
 * Runs the drawing engine behind the automation interface. Start creates an engine and turns to
 * GDI if it will not start; StartUp and ShutDown repaint after a change. After ShutDown there is
 * no engine until StartUp or GetEngine brings one back.
 */
#include "graphics/graphics.h"

#include "platform/variant.h"

Graphics::Graphics(std::function<void()> repaint, EngineFactory createEngine)
    : repaint(std::move(repaint)), createEngine(createEngine)
{
    Start(geClassic);
}

Tessel::GraphicsEngine& Graphics::GetEngine()
{
    if (!engine)
        ThrowIfFailed(StartUp(geClassic));
    return *engine;
}

void Graphics::Start(EGraphicsEngine type)
{
    engineType = type;
    engine = createEngine(type);
    // The nested call also overwrites engineType, so it names the engine that runs, not the one
    // asked for.
    if (!engine->StartUp())
        Start(geClassic);
}

void Graphics::Repaint()
{
    if (repaint)
        repaint();
}

STDMETHODIMP Graphics::get_EngineType(EGraphicsEngine* type)
{
    if (!type)
        return E_POINTER;
    *type = engineType;
    return S_OK;
}

STDMETHODIMP Graphics::StartUp(EGraphicsEngine type)
{
    return Guard([&] {
        // ShutDown leaves engineType as it was, so the type alone does not show that an engine
        // runs.
        if (engine && type == engineType)
            return;
        engine.reset();
        Start(type);
        Repaint();
    });
}

STDMETHODIMP Graphics::ShutDown()
{
    return Guard([&] {
        if (!engine)
            return;
        engine.reset();
        Repaint();
    });
}

STDMETHODIMP Graphics::get_AntiAliasing(VARIANT_BOOL* on)
{
    if (!on)
        return E_POINTER;
    *on = ToVariantBool(engine && engine->GetAntiAliasing());
    return engine ? S_OK : S_FALSE;
}

STDMETHODIMP Graphics::put_AntiAliasing(VARIANT_BOOL on)
{
    if (!engine)
        return S_FALSE;
    engine->SetAntiAliasing(on != VARIANT_FALSE);
    return Guard([&] { Repaint(); });
}
