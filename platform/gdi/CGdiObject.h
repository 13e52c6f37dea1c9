// Base of the objects a device context selects: pens, brushes, fonts and bitmaps.
// An object is usable once its Create/Load call succeeded; it is released with the object.
#pragma once

#include "AfxTypes.h"

class CGdiObject {
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() = default;

    // TRUE once a Create/Load call succeeded (stock objects are always created).
    BOOL IsCreated() const { return m_bCreated ? TRUE : FALSE; }
    // Releases the object's contents; it can be created again afterwards.
    BOOL DeleteObject();

protected:
    void SetCreated(bool bCreated) { m_bCreated = bCreated; }
    virtual void ReleaseContents() {}

private:
    bool m_bCreated = false;
};
