#include "BackingStorePages.h"

#include <cstddef>

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

namespace {

// Platforms whose backing store is an image in memory from resize() on, without a paint begun:
// elsewhere (Wayland's store has no buffer until its first paint) paintDevice() must not be asked.
bool StoreIsImageBeforePainting()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform == QLatin1String("offscreen");
}

}  // namespace

PagesPopulatedAhead memory::PopulateBackingStoreAhead(QWidget& window)
{
    if (!window.isWindow() || !StoreIsImageBeforePainting())
        return {};
    // The native window is made here rather than by show(), which then finds it made.
    window.winId();
    QBackingStore* pStore = window.backingStore();
    if (pStore == nullptr)
        return {};
    // Painting sizes the store to the window as well, and keeps a store that has the size already.
    pStore->resize(window.size());
    QPaintDevice* pDevice = pStore->paintDevice();
    if (pDevice == nullptr || pDevice->devType() != QInternal::Image)
        return {};
    const auto* pImage = static_cast<const QImage*>(pDevice);
    if (pImage->isNull())
        return {};
    // Read through the const bits, which never copy the image; paging in writes none of its bytes.
    return PagesPopulatedAhead(const_cast<uchar*>(pImage->constBits()),
                               static_cast<std::size_t>(pImage->sizeInBytes()));
}
