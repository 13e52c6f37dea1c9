/*
 * Looks commands up in a chain of message maps, starting with the table of the most derived class,
 * which GetMessageMap supplies, and following pfnGetBaseMap until a map has no base. OnCmdMsg then
 * runs the handler or only names its target.
 */
#include "CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void*, void* pHandlerInfo)
{
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(WM_COMMAND, nID);
    if (!pEntry)
        return FALSE;
    if (pHandlerInfo) {
        static_cast<AFX_CMDHANDLERINFO*>(pHandlerInfo)->pTarget = this;
        return TRUE;
    }
    // Another notification code still counts as handled, though nothing runs.
    if (nCode == CN_COMMAND)
        (this->*pEntry->pfnCommand)();
    return TRUE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nID) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->nMessage != 0; ++pEntry) {
            if (pEntry->nMessage != nMessage)
                continue;
            // An entry without its function is skipped, so the search goes on to base maps.
            if (nMessage == WM_COMMAND ? pEntry->nID == nID && pEntry->pfnCommand : pEntry->pfnCreate != nullptr)
                return pEntry;
        }
    }
    return nullptr;
}
