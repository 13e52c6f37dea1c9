/*
 * Keeps a list of picture files and builds one QIcon from them at the first call that draws or
 * measures; those calls then forward to that icon. Cloning, the key and the null test work without
 * reading anything.
 */
#include "DeferredIconEngine.h"

#include <utility>

#include <QImage>
#include <QImageReader>
#include <QPixmap>

DeferredIconEngine::DeferredIconEngine(QStringList files) : m_files(std::move(files)) {}

const QIcon& DeferredIconEngine::Read()
{
    if (!m_read) {
        QIcon icon;
        for (const QString& file : std::as_const(m_files)) {
            QImageReader reader(file, "png");
            reader.setAutoDetectImageFormat(false);
            const QImage image = reader.read();
            // A file that cannot be read is skipped. If none can, a null icon is kept and the
            // files are not tried again.
            if (!image.isNull())
                icon.addPixmap(QPixmap::fromImage(image));
        }
        m_read = std::move(icon);
    }
    return *m_read;
}

void DeferredIconEngine::paint(QPainter* pPainter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Read().paint(pPainter, rect, Qt::AlignCenter, mode, state);
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Read().pixmap(size, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    return Read().pixmap(size, scale, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Read().actualSize(size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Read().availableSizes(mode, state);
}

QIconEngine* DeferredIconEngine::clone() const
{
    // The copy shares an icon already read; otherwise it reads the files itself when first needed.
    return new DeferredIconEngine(*this);
}

QString DeferredIconEngine::key() const
{
    return QStringLiteral("DeferredIconEngine");
}

// The answer can turn from false to true once reading finds no usable picture.
bool DeferredIconEngine::isNull()
{
    // Asked while buttons are laid out; the files were there when the icon was made.
    return m_read ? m_read->isNull() : m_files.isEmpty();
}
