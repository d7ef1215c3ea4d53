// The area, the scale and the layers of exported pictures. It holds nothing of the control, so a host may keep it.
#pragma once

#include "diagrex_idl.h"
#include "geometry/geometry.h"
#include "graphics/render_options.h"
#include "platform/dispatch.h"
#include "platform/plain_property.h"
#include "platform/variant.h"

// Holds the settings and leaves their use to others. The setters store what they are given, so the
// area may be reversed or lie outside the document; GetExportRect puts that right when the area is
// needed.
class ImageExportOptions : public ComObject<Dual<IImageExportOptions>>
{
public:
    // A mark for "no area chosen", compared as a whole. Setting a single edge ends the match, but
    // the remaining -1 edges still fall back: with a document from 0 to 500 and only left set to
    // 10, the export runs from 10 to 500.
    static constexpr Rect kWholeDocument{0, 0, -1, -1};

    // The area, cut back to the document and normalised.
    Rect GetExportRect(const Rect& document) const;

    STDMETHODIMP get_ScaleFactor(long* percent) override { return Return(percent, ScaleFactor); }
    STDMETHODIMP put_ScaleFactor(long percent) override { return Store(ScaleFactor, percent); }
    STDMETHODIMP get_left(long* edge) override { return Return(edge, area.left); }
    // Edges arrive one at a time, so between calls the rectangle may be half old and half new.
    STDMETHODIMP put_left(long edge) override { return Store(area.left, edge); }
    STDMETHODIMP get_top(long* edge) override { return Return(edge, area.top); }
    STDMETHODIMP put_top(long edge) override { return Store(area.top, edge); }
    STDMETHODIMP get_right(long* edge) override { return Return(edge, area.right); }
    STDMETHODIMP put_right(long edge) override { return Store(area.right, edge); }
    STDMETHODIMP get_bottom(long* edge) override { return Return(edge, area.bottom); }
    STDMETHODIMP put_bottom(long edge) override { return Store(area.bottom, edge); }
    STDMETHODIMP get_EnableBkgrImage(VARIANT_BOOL* on) override { return Return(on, rendering.BkgrImage); }
    STDMETHODIMP put_EnableBkgrImage(VARIANT_BOOL on) override { return Store(rendering.BkgrImage, on); }
    STDMETHODIMP get_EnableBkgrColor(VARIANT_BOOL* on) override { return Return(on, rendering.Background); }
    STDMETHODIMP put_EnableBkgrColor(VARIANT_BOOL on) override { return Store(rendering.Background, on); }
    // The overload of Return for bool turns true into VARIANT_TRUE, which is -1 and not 1.
    STDMETHODIMP get_GdiPlusExtensions(VARIANT_BOOL* on) override { return Return(on, GdiPlusExtensions); }
    STDMETHODIMP put_GdiPlusExtensions(VARIANT_BOOL on) override { return Store(GdiPlusExtensions, on); }
    STDMETHODIMP get_EnableShadows(VARIANT_BOOL* on) override { return Return(on, rendering.Shadows); }
    STDMETHODIMP put_EnableShadows(VARIANT_BOOL on) override { return Store(rendering.Shadows, on); }
    STDMETHODIMP get_EnableSelHandles(VARIANT_BOOL* on) override { return Return(on, rendering.SelHandles); }
    STDMETHODIMP put_EnableSelHandles(VARIANT_BOOL on) override { return Store(rendering.SelHandles, on); }

    long ScaleFactor = 100;
    // Public, since other code reads the fields directly: the image map takes its origin from this
    // area, which is (0, 0) by default.
    Rect area = kWholeDocument;
    RenderOptions rendering = kExportRendering;
    bool GdiPlusExtensions = false;
};
