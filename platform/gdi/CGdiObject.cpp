/*
 * Empties a created object; further calls return FALSE until it is recreated.
 */
#include "CGdiObject.h"

BOOL CGdiObject::DeleteObject()
{
    if (!m_bCreated) {
        return FALSE;
    }
    ReleaseContents();
    m_bCreated = false;
    return TRUE;
}
