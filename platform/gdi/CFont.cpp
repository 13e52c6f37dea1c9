/*
 * Keeps a font's parameters as plain data, hands out one shared stock font and holds the
 * process-wide fallback family. The stock font goes through the same CreateFont as others. The
 * family is read and written only under its mutex.
 */
#include "CFont.h"

#include <cstring>
#include <mutex>


namespace {

// Classic font descriptions hold at most 31 bytes of face name.
constexpr std::size_t kMaxFaceName = 31;

// The fallback family, read by whichever thread first loads the fallback faces.
std::mutex g_fallbackMutex;
std::string g_fallbackFamily = "sans-serif";

}  // namespace

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename)
{
    const char* face = lpszFacename ? lpszFacename : "";
    // Checked before anything is stored, so a rejected name leaves the font as it was: 31 bytes
    // pass, 32 fail.
    if (std::strlen(face) > kMaxFaceName) {
        return FALSE;
    }
    m_params = FontParameters{nHeight,        nWidth,          nEscapement,     nOrientation, nWeight,
                              bItalic != 0,   bUnderline != 0, cStrikeOut != 0, nCharSet,     nOutPrecision,
                              nClipPrecision, nQuality,        nPitchAndFamily, face};
    SetCreated(true);
    return TRUE;
}

CFont* CFont::GetStockFont()
{
    // Built once, even when threads race to the first call.
    static CFont* const stock = [] {
        static CFont font;
        font.CreateFont(16, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "");
        return &font;
    }();
    return stock;
}

void CFont::SetFallbackFamily(LPCTSTR lpszFamily)
{
    const std::lock_guard lock(g_fallbackMutex);
    // Null or empty restores the default.
    g_fallbackFamily = lpszFamily != nullptr && *lpszFamily != '\0' ? lpszFamily : "sans-serif";
}

std::string CFont::GetFallbackFamily()
{
    const std::lock_guard lock(g_fallbackMutex);
    // The copy is made before the lock is released.
    return g_fallbackFamily;
}

void CFont::ReleaseContents()
{
    m_params = FontParameters{};
}
