// A font described by the fourteen classic font parameters. Creating one only records them;
// the face is resolved when text is drawn, so fonts can be made before any window exists.
#pragma once

#include <string>

#include "CGdiObject.h"

// The parameters of CFont::CreateFont, kept as given.
struct FontParameters {
    int height = 0;      // > 0: cell height, < 0: character (em) height, 0: default; logical units
    int width = 0;       // average character width in logical units, 0 for the face's own aspect
    int escapement = 0;  // tenths of a degree, counter-clockwise
    int orientation = 0;
    int weight = 0;  // 0 (don't care) or 1..1000, 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    BYTE charSet = 0;
    BYTE outPrecision = 0;
    BYTE clipPrecision = 0;
    BYTE quality = 0;
    BYTE pitchAndFamily = 0;
    std::string faceName;
};

class CFont : public CGdiObject {
public:
    CFont() = default;

    // Records the parameters; FALSE only for a face name longer than 31 bytes.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                    BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                    BYTE nQuality, BYTE nPitchAndFamily, LPCTSTR lpszFacename);

    const FontParameters& GetParameters() const { return m_params; }

    // The default font every device context starts with (16 units cell height); owned by the framework.
    static CFont* GetStockFont();

    // The family a font whose face is not installed is drawn with, as the program names it; set
    // before the first text is drawn. Until then, the system's sans-serif family. Safe on any thread.
    static void SetFallbackFamily(LPCTSTR lpszFamily);
    static std::string GetFallbackFamily();

private:
    void ReleaseContents() override;

    FontParameters m_params;
};
