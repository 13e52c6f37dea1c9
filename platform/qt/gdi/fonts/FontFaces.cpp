#include "Fonts.h"

#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QString>

#include "CacheFile.h"
#include "FontFaceFiles.h"
#include "RememberedFaces.h"

FontFaces::FontFaces() : m_device(1, 1, QImage::Format_RGB32) {}

ResolvedFace FontFaces::Resolve(const DeviceFont& font)
{
    const ResolvedFont resolved = m_fonts.Resolve(font, &m_device);
    const QFont& qfont = resolved.font;
    ResolvedFace face;
    face.family = qfont.family().toStdString();
    face.pixelSize = qfont.pixelSize();
    face.weight = qfont.weight();
    face.italic = qfont.italic();
    face.underline = qfont.underline();
    face.strikeOut = qfont.strikeOut();
    face.stretch = qfont.stretch() == QFont::AnyStretch ? 100 : qfont.stretch();
    // The painter target puts the baseline on this whole pixel below the cell's top.
    face.baseline = static_cast<int>(std::lround(resolved.ascent));
    face.cellHeight = resolved.cellHeight;
    if (const std::string key = remembered_faces::KeyOf(font); !key.empty())
        m_resolved.insert_or_assign(key, face);
    return face;
}

void FontFaces::RememberForLaterRuns()
{
    if (m_resolved.empty() || !fonts::DrawsWithFallbackFacesAlone())
        return;
    std::optional<remembered_faces::Contents> known = remembered_faces::Read();
    remembered_faces::Contents contents;
    for (const std::string& path : fonts::MeasuringFiles()) {
        const std::string identity = AfxFileIdentity(path);
        // An answer that depends on a file with no identity could never be told stale.
        if (identity.empty())
            return;
        contents.files.push_back(identity + "|" + path);
    }
    // Answers of the same files are kept beside the new ones.
    if (known && known->files == contents.files)
        contents.faces = std::move(known->faces);
    bool bNew = false;
    for (const auto& [key, face] : m_resolved) {
        const auto found = contents.faces.find(key);
        if (found == contents.faces.end() || found->second != face) {
            contents.faces.insert_or_assign(key, face);
            bNew = true;
        }
    }
    if (bNew)
        remembered_faces::Write(contents);
}

double FontFaces::Advance(const DeviceFont& font, std::string_view text)
{
    const ResolvedFont resolved = m_fonts.Resolve(font, &m_device);
    const QFontMetricsF metrics(resolved.font, &m_device);
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}
