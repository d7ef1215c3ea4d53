/*
 * Loads gdiplus.dll at run time, binds its functions and keeps one running instance for sharing,
 * with two ready brushes and a cache of converted pictures. `running` is a plain pointer that owns
 * nothing: the callers' shared references decide how long the library lives. The lock covers only
 * that pointer and the cache map, while pictures are converted and released outside it. The two
 * functions at the end never start GDI+, they only reach a cache that already exists.
 */
#include "graphics/gdiplus/gdiplus_library.h"

#include "graphics/gdiplus/native_images.h"
#include "graphics/image_cache.h"
#include "graphics/pictures.h"

#include <mutex>

namespace Tessel
{
namespace
{
constexpr gp::ARGB kBlack = 0xFF000000;
constexpr gp::ARGB kWhite = 0xFFFFFFFF;

// Controls in different apartments share the library. Nothing of a host's is called or released under the lock.
std::mutex sharedState;
GdiPlusLibrary* running = nullptr;

template <class Function>
bool Resolve(HMODULE module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

bool ResolveAll(HMODULE module)
{
    // `&=` does not short-circuit, so the lookup goes on after a miss and one missing export makes
    // the result false.
    bool complete = true;
#define RESOLVE(name) complete &= Resolve(module, #name, name);
    FOR_EACH_GDIPLUS_FUNCTION(RESOLVE)
#undef RESOLVE
    return complete;
}

// One black line rising to the right, on white.
NativeBrush MakeDiagonalBrush()
{
    // Black where x + y is 3: (0,3), (1,2), (2,1), (3,0). The last pixel meets (0,3) of the tile
    // up and to the right, so the line runs on across tiles.
    constexpr int kSide = 4;
    const auto tile = Make<NativeBitmap>(GdipCreateBitmapFromScan0, kSide, kSide, 0, PixelFormat32bppARGB, nullptr);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            GdipBitmapSetPixel(tile, x, y, x + y == kSide - 1 ? kBlack : kWhite);
    return Make<NativeBrush>(GdipCreateTexture, tile, gp::WrapModeTile);
}
}  // namespace

bool GdiPlusLibrary::Session::Open()
{
    module = Library(LoadLibraryExW(L"gdiplus.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    decltype(&gp::GdiplusStartup) startUp;
    const gp::GdiplusStartupInput input;
    // The shutdown function is looked up only once startup has succeeded, so the destructor can
    // take a non-null `shutDown` to mean that `token` is valid.
    return module && ResolveAll(module) && Resolve(module, "GdiplusStartup", startUp) &&
           startUp(&token, &input, nullptr) == gp::Ok && Resolve(module, "GdiplusShutdown", shutDown);
}

GdiPlusLibrary::Session::~Session()
{
    if (shutDown)
        shutDown(token);
}

std::shared_ptr<GdiPlusLibrary> GdiPlusLibrary::Running()
{
    const std::scoped_lock lock(sharedState);
    // The last reference may already be gone while the destructor waits for this lock. lock() then
    // answers null instead of reviving a dying object.
    return running ? running->weak_from_this().lock() : nullptr;
}

std::shared_ptr<GdiPlusLibrary> GdiPlusLibrary::Start()
{
    // Held during the whole start, so a second caller waits and then finds the first one's
    // library. It is separate from `sharedState`, which Running() and the destructor take
    // themselves.
    static std::mutex starting;
    const std::scoped_lock oneAtATime(starting);
    if (std::shared_ptr<GdiPlusLibrary> library = Running())
        return library;

    const auto library = std::make_shared<GdiPlusLibrary>();
    if (!library->session.Open())
        return nullptr;
    library->diagonalBrush = MakeDiagonalBrush();
    library->halftoneBrush = Make<NativeBrush>(GdipCreateHatchBrush, gp::HatchStyle50Percent, kWhite, kBlack);

    const std::scoped_lock lock(sharedState);
    // Published last, so no other thread can get a library whose brushes are not made yet.
    running = library.get();
    return library;
}

GdiPlusLibrary::~GdiPlusLibrary()
{
    const std::scoped_lock lock(sharedState);
    // Start() may have published a successor after the last reference to this one went, and that
    // pointer must stay.
    if (running == this)
        running = nullptr;
}

std::shared_ptr<const NativeImage> GdiPlusLibrary::ImageOf(IPicture& picture)
{
    std::shared_ptr<const CachedImage> entry;
    {
        const std::scoped_lock lock(sharedState);
        if (const auto found = images.find(&picture); found != images.end())
            entry = found->second;
    }
    if (!entry)
    {
        if (!PictureHandle(&picture) || PictureType(&picture) == PICTYPE_NONE)
            return nullptr;
        entry = std::make_shared<const CachedImage>(CachedImage{&picture, ImageFromPicture(picture)});
        const std::scoped_lock lock(sharedState);
        // If another thread has converted the same picture meanwhile, emplace keeps its entry and
        // this caller uses its own.
        images.emplace(&picture, entry);
    }
    // Points at the image but shares ownership of the whole entry, so the image and its picture
    // outlive a removal from the cache.
    return {entry, &entry->image};
}

void GdiPlusLibrary::RemoveImage(IPicture* picture)
{
    // Declared before the lock and so destroyed after it: the picture's Release runs unlocked.
    GdiPlusImageCache::node_type removed;
    const std::scoped_lock lock(sharedState);
    removed = images.extract(picture);
}

void GdiPlusLibrary::RemoveAllImages()
{
    GdiPlusImageCache removed;
    const std::scoped_lock lock(sharedState);
    removed.swap(images);
}
}  // namespace Tessel

void RemoveCachedImage(IPicture* picture) noexcept
{
    if (const auto library = Tessel::GdiPlusLibrary::Running())
        library->RemoveImage(picture);
}

void ClearImageCache() noexcept
{
    if (const auto library = Tessel::GdiPlusLibrary::Running())
        library->RemoveAllImages();
}
