// The automation object that holds a control's drawing engine. It starts with GDI running.
#pragma once

#include "graphics/engine.h"
#include "platform/dispatch.h"

#include <functional>
#include <memory>

class Graphics : public ComObject<Dual<IGraphics>>
{
public:
    using EngineFactory = std::unique_ptr<Tessel::GraphicsEngine> (*)(EGraphicsEngine);

    explicit Graphics(std::function<void()> repaint, EngineFactory createEngine = Tessel::CreateEngine);

    // The control calls this before it dies. A host that keeps the object can still use it, and repaints nothing.
    void Detach() { repaint = nullptr; }

    // Starts GDI when no engine runs. Any event can replace the engine, so do not keep the reference.
    Tessel::GraphicsEngine& GetEngine();
    bool IsGdiPlusRunning() const { return engine && engine->GetType() == geGdiPlus; }

    STDMETHODIMP get_EngineType(EGraphicsEngine* type) override;
    STDMETHODIMP StartUp(EGraphicsEngine type) override;
    STDMETHODIMP ShutDown() override;
    STDMETHODIMP get_AntiAliasing(VARIANT_BOOL* on) override;
    STDMETHODIMP put_AntiAliasing(VARIANT_BOOL on) override;

private:
    void Start(EGraphicsEngine type);
    void Repaint();

    std::function<void()> repaint;
    EngineFactory createEngine;
    std::unique_ptr<Tessel::GraphicsEngine> engine;
    EGraphicsEngine engineType = geClassic;
};
