// An object that receives commands through its message map.
#pragma once

#include "platform/CObject.h"
#include "platform/MessageMap.h"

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

    // Looks nID up in this object's message map. With pHandlerInfo set it only reports
    // whether a handler exists (and which object holds it); otherwise it runs the handler.
    // TRUE when a handler was found. Routing classes override it to pass the command on.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The first WM_CREATE entry of this object's maps, or nullptr.
    const AFX_MSGMAP_ENTRY* FindCreateEntry() const;
};
