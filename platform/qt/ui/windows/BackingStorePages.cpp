#include "BackingStorePages.h"

#include <cstddef>

#include <QBackingStore>
#include <QImage>
#include <QWidget>

PagesPopulatedAhead AfxPopulateBackingStoreAhead(QWidget& window)
{
    if (!window.isWindow())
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
