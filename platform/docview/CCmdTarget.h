// An object that receives commands through its message map.
#pragma once

#include "CObject.h"
#include "MessageMap.h"

class CCmdTarget;

// Filled by a query (pHandlerInfo of OnCmdMsg): who would handle the command.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // TRUE when this object's message maps hold a handler for nID, which runs unless
    // pHandlerInfo asks only who would handle it; routing classes override it to pass nID on.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first entry for nMessage (and, for WM_COMMAND, nID) in this object's maps, from the
    // most derived class to the root, or nullptr.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMessage, UINT nID = 0) const;
};
